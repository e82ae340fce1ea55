#pragma once
// The start and end of the engine, in the order every program over it needs: settings
// and format limiter, program log, language, player profiles; and the reverse at the end.
namespace talvo {

void StartEngine();
void EndEngine();

// Starts the engine for the lifetime of a scope.
class EngineSession {
public:
    EngineSession() { StartEngine(); }
    ~EngineSession() { EndEngine(); }
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;
};

} // namespace talvo
