/*
 * Checks size and number formatting, and the parsers that read sizes back, under a fixed English
 * (United States) default locale. The fixture sets that locale before each test and restores the
 * earlier default afterwards, so the switch to German in one test leaks into no other.
 */
#include "support/SizeFormat.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>

using namespace talvo;

namespace {

constexpr int64_t kGiB = int64_t(1) << 30;

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

class SizeFormat : public ::testing::Test {
protected:
    // saved_ is built before SetUp runs, so it holds the default that was in force before this
    // change.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

} // namespace

TEST_F(SizeFormat, FormatSizePicksUnitAndDecimals) {
    // Sizes below 1KB show in bytes, and sizes below 1MB as whole KB: 1536 gives 2KB and 1048575
    // gives 1,024KB. Larger sizes drop trailing zeros, and 1234.6GB shows as 1,235GB. The minimum
    // int64 is -2^63 bytes, which is exactly -2^33 GB.
    const struct {
        int64_t bytes;
        const char* expected;
    } cases[] = {
        {0, "none"},
        {1, "1 bytes"},
        {1023, "1023 bytes"},
        {-1023, "-1023 bytes"},
        {1024, "1KB"},
        {2048, "2KB"},
        {-2048, "-2KB"},
        {1536, "2KB"},
        {1048575, "1,024KB"},
        {1048576, "1MB"},
        {1572864, "1.5MB"},
        {kGiB, "1GB"},
        {kGiB + kGiB / 4, "1.25GB"},
        {100 * kGiB - 1, "100GB"},
        {150 * kGiB + kGiB / 2, "150.5GB"},
        {1000 * kGiB, "1,000GB"},
        {1234 * kGiB + kGiB * 6 / 10, "1,235GB"},
        {std::numeric_limits<int64_t>::min(), "-8,589,934,592GB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(FormatSize(c.bytes), Q(c.expected));
    }
}

TEST_F(SizeFormat, FormatNumberDropsTrailingZerosOfDecimalsOnly) {
    // Negative decimals act like zero, -0.4 loses its minus sign, and -1.25 rounds away from zero
    // to -1.3.
    const struct {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {1.5, 2, "1.5"},
        {2.0, 2, "2"},
        {100.0, 2, "100"},
        {10.04, 1, "10"},
        {1234567.891, 2, "1,234,567.89"},
        {1234.4, 0, "1,234"},
        {1234.5, -1, "1,235"},
        {0.004, 2, "0"},
        {-0.4, 0, "0"},
        {-1.25, 1, "-1.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " / " + std::to_string(c.decimals));
        EXPECT_EQ(FormatNumber(c.value, c.decimals), Q(c.expected));
    }
}

TEST_F(SizeFormat, NumbersUseTheDefaultLocaleSeparators) {
    EXPECT_EQ(FormatThousands(1234567), Q("1,234,567"));
    EXPECT_EQ(FormatThousands(-1234), Q("-1,234"));
    EXPECT_EQ(FormatThousands(0), Q("0"));

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatNumber(1234.5, 2), Q("1.234,5"));
    EXPECT_EQ(FormatNumber(12.0, 2), Q("12"));
    EXPECT_EQ(FormatThousands(1234567), Q("1.234.567"));
    EXPECT_EQ(FormatSize(1572864), Q("1,5MB"));
}

TEST_F(SizeFormat, ParseSizeReadsIntegerWithUnit) {
    // Zero also marks unreadable text: decimals, trailing text, a unit alone, or overflow. (2^33 -
    // 1) GB fits in int64, but 2^33 GB is 2^63 bytes and does not.
    const struct {
        const char* text;
        int64_t expected;
    } cases[] = {
        {"", 0},
        {"0", 0},
        {"none", 0},
        {" None ", 0},
        {"5", 5},
        {"5 bytes", 5},
        {"5Bytes", 5},
        {"2kb", 2048},
        {"2 KB", 2048},
        {"3mb", 3 * 1048576},
        {" 1GB ", kGiB},
        {"-2kb", -2048},
        {"8589934591 gb", 8589934591 * kGiB},
        {"1.5mb", 0},
        {"12abc", 0},
        {"abc", 0},
        {"kb", 0},
        {"1 2kb", 0},
        {"8589934592gb", 0},
        {"99999999999999999999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseSize(Q(c.text)), c.expected);
    }
}

TEST_F(SizeFormat, ParseAllocationUnitReadsWhatFormatTakes) {
    // Only an optional K or M suffix, in either case, is taken. "KB" and negative values give 0.
    const struct {
        const char* text;
        int64_t expected;
    } cases[] = {
        {"4096", 4096}, {"32K", 32768}, {"64k", 65536}, {"1M", 1048576}, {" 2m ", 2097152},
        {"", 0},        {"0", 0},       {"-4K", 0},     {"32KB", 0},     {"K", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseAllocationUnit(Q(c.text)), c.expected);
    }
}
