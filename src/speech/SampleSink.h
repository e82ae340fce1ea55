#pragma once
// Where synthesised speech goes while it is made: a file writer or the audio output.
#include <QString>
#include <cstddef>
#include <cstdint>

namespace talvo {

class SampleSink {
public:
    virtual ~SampleSink() = default;
    // 16-bit mono samples at the engine's rate. False stops the synthesis; Error() says why.
    virtual bool Write(const int16_t* samples, size_t count) = 0;
    virtual QString Error() const = 0;
};

// Sets *error (when given) and returns false, so failures read as one statement.
inline bool SpeechFailed(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return false;
}

} // namespace talvo
