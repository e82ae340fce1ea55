#pragma once
// Human-readable sizes and numbers in the locale's separators (QLocale()).
#include <QString>
#include <cstdint>

namespace talvo {

QString FormatSize(int64_t bytes);
QString FormatNumber(double value, int decimals);
QString FormatThousands(int64_t value);
int64_t ParseSize(const QString& text);
// An allocation unit as a format command takes it: "4096", "32K", "1M" (either case).
// 0 for an empty text or one that is no positive size.
int64_t ParseAllocationUnit(const QString& text);
// size taken up to a whole number of units; the size itself for a unit of 0 or less.
int64_t SizeOnDiskOf(int64_t size, int64_t unit);

} // namespace talvo
