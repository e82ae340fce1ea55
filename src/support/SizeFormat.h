#pragma once
// Human-readable sizes and numbers in the locale's separators (QLocale()).
#include <QString>
#include <cstdint>

namespace talvo {

QString FormatSize(int64_t bytes);
QString FormatNumber(double value, int decimals);
QString FormatThousands(int64_t value);
int64_t ParseSize(const QString& text);

} // namespace talvo
