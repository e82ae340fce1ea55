/*
 * Turns byte counts into short texts with binary units and the locale's separators, and reads such
 * texts back. FormatSize picks a unit by magnitude and hands the figure to FormatNumber, which
 * rounds, drops trailing zeros and drops a minus sign on a value that rounds to zero. ParseSize
 * and ParseAllocationUnit strip a unit suffix and pass the rest to ParseCount, which parses
 * strictly and returns 0 for malformed text or a product too large for int64.
 */
#include "support/SizeFormat.h"

#include "support/TextUtils.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace talvo {

namespace {

constexpr int64_t kKiB = 1024;
constexpr int64_t kMiB = kKiB * 1024;
constexpr int64_t kGiB = kMiB * 1024;

// A copy of the default locale that always writes group separators, even when the default locale's
// options omit them.
QLocale GroupingLocale() {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale;
}

// Strict on purpose: "1.5mb" or "12abc" must not pass as a leading number.
bool ParseInteger(const QString& text, int64_t& value) {
    qsizetype pos = 0;
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        pos = 1;
    // A lone sign, like an empty text, is no number.
    if (pos == text.size())
        return false;
    uint64_t magnitude = 0;
    // A negative number may go one higher, so that the int64 minimum, whose magnitude is 2^63, is
    // accepted.
    const uint64_t limit = uint64_t(std::numeric_limits<int64_t>::max()) + (negative ? 1 : 0);
    for (; pos < text.size(); ++pos) {
        const QChar c = text.at(pos);
        if (c < u'0' || c > u'9')
            return false;
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        if (magnitude > limit)
            return false;
    }
    // Negating in unsigned arithmetic keeps 2^63 from overflowing a signed value; it converts to
    // the int64 minimum.
    value = negative ? int64_t(0 - magnitude) : int64_t(magnitude);
    return true;
}

int64_t ParseCount(const QString& text, int64_t unit) {
    int64_t count = 0;
    if (!ParseInteger(text.trimmed(), count))
        return 0;
    // A count whose product with unit would leave int64 gives 0, like unparsable text: 9000000000
    // with kGiB is about 9.66e18, above the int64 maximum of about 9.22e18.
    if (count > std::numeric_limits<int64_t>::max() / unit ||
        count < std::numeric_limits<int64_t>::min() / unit)
        return 0;
    return count * unit;
}

} // namespace

QString FormatSize(int64_t bytes) {
    // Zero is shown as a word, which ParseSize reads back as 0.
    if (bytes == 0)
        return QStringLiteral("none");
    // The unit is chosen by absolute value, so a negative size gets the same unit as its positive
    // counterpart.
    const double n = double(bytes);
    const double m = std::fabs(n);
    if (m < kKiB)
        return QString::number(bytes) + QStringLiteral(" bytes");
    // Fewer decimals as the unit grows: 1600 bytes is 1.5625 KiB and shows as "2KB", while 1572864
    // bytes shows as "1.5MB".
    if (m < kMiB)
        return FormatNumber(n / kKiB, 0) + QStringLiteral("KB");
    if (m < kGiB)
        return FormatNumber(n / kMiB, 1) + QStringLiteral("MB");
    // Below 100 GiB two decimals, below 1000 GiB one, and none above.
    if (m < 100.0 * kGiB)
        return FormatNumber(n / kGiB, 2) + QStringLiteral("GB");
    if (m < 1000.0 * kGiB)
        return FormatNumber(n / kGiB, 1) + QStringLiteral("GB");
    return FormatNumber(n / kGiB, 0) + QStringLiteral("GB");
}

QString FormatNumber(double value, int decimals) {
    const QLocale locale = GroupingLocale();
    const int places = qMax(decimals, 0);
    QString text = locale.toString(value, 'f', places);
    // A value that rounds to nothing should not show a sign: "-0" reads as an error.
    if (locale.toDouble(text) == 0.0)
        text = locale.toString(0.0, 'f', places);
    // With no decimals there are no trailing zeros to drop; otherwise "1.50" becomes "1.5" and
    // "2.00" becomes "2".
    if (places == 0)
        return text;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(locale.decimalPoint()))
        text.chop(locale.decimalPoint().size());
    return text;
}

QString FormatThousands(int64_t value) {
    return GroupingLocale().toString(qlonglong(value));
}

int64_t ParseSize(const QString& text) {
    // Suffixes are compared after ASCII lowering, so "2GB", "2Gb" and "2gb" all read as 2 GiB.
    // ParseCount trims the blanks between the number and the suffix.
    const QString t = AsciiLower(text.trimmed());
    if (t.isEmpty() || t == u"0" || t == u"none")
        return 0;
    static const struct {
        const char16_t* suffix;
        int64_t unit;
    } units[] = {{u"gb", kGiB}, {u"mb", kMiB}, {u"kb", kKiB}, {u"bytes", 1}};
    for (const auto& u : units) {
        const QString suffix = QString::fromUtf16(u.suffix);
        if (t.endsWith(suffix))
            return ParseCount(t.chopped(suffix.size()), u.unit);
    }
    return ParseCount(t, 1);
}

int64_t ParseAllocationUnit(const QString& text) {
    const QString t = AsciiLower(text.trimmed());
    int64_t unit = 1;
    // The suffix is tested after lowering, so "32K" gives 32 × 1024 = 32768.
    if (t.endsWith(u'k'))
        unit = kKiB;
    else if (t.endsWith(u'm'))
        unit = kMiB;
    const int64_t bytes = ParseCount(unit == 1 ? t : t.chopped(1), unit);
    // A zero or negative count and text that fails to parse all give 0.
    return bytes > 0 ? bytes : 0;
}

int64_t SizeOnDiskOf(int64_t size, int64_t unit) {
    // Rounds up to whole units: a size of 5000 with a unit of 4096 gives (5000 + 4095) / 4096 = 2
    // units, which is 8192.
    return unit > 0 ? (size + unit - 1) / unit * unit : size;
}

} // namespace talvo
