#pragma once
// How long a hint stays: long texts need time to be read, by eye or by a screen reader.
#include <QString>

namespace talvo {

// A balloon shown without its own display time.
inline int HintTimeoutShort(const QString& text) {
    return 50 * int(text.size()) + 5000;
}

// An ordinary tooltip.
inline int HintTimeoutLong(const QString& text) {
    return 50 * int(text.size()) + 20000;
}

} // namespace talvo
