#pragma once
// Where the support library sends its "ERROR: " and "WARNING: " lines. The program log
// installs itself here when it starts; before that, and in tools without a log, the
// lines go nowhere.
#include <QString>
#include <functional>

namespace talvo {

using LogHook = std::function<void(const QString& text)>;

void SetErrorHook(LogHook hook);
void SetInfoHook(LogHook hook);
bool HasInfoHook();
void CallErrorHook(const QString& text);
void CallInfoHook(const QString& text);

} // namespace talvo
