/*
 * Holds one error and one info callback in function-local statics and forwards texts to them;
 * while a hook is empty, its texts are dropped without a trace.
 */
#include "support/Hooks.h"

namespace talvo {

namespace {

LogHook& ErrorHook() {
    static LogHook hook;
    return hook;
}

LogHook& InfoHook() {
    static LogHook hook;
    return hook;
}

} // namespace

void SetErrorHook(LogHook hook) {
    ErrorHook() = std::move(hook);
}
void SetInfoHook(LogHook hook) {
    InfoHook() = std::move(hook);
}
bool HasInfoHook() {
    return bool(InfoHook());
}

void CallErrorHook(const QString& text) {
    if (ErrorHook())
        ErrorHook()(text);
}

void CallInfoHook(const QString& text) {
    if (InfoHook())
        InfoHook()(text);
}

} // namespace talvo
