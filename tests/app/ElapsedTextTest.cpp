/*
 * Checks the text helpers for elapsed time, on/off flags and hash method names; each case table
 * pairs an input with the exact text expected.
 */
#include "app/ProgramSettings.h"

#include <QDateTime>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace talvo;

namespace {

constexpr qint64 kSecond = 1000;
constexpr qint64 kHour = 3600 * kSecond;

} // namespace

// Below an hour the text is minutes and seconds, and from an hour on it gains an hour field taken
// within a day: 3725 s is 1 h 2 min 5 s, giving "1:02:05", and 25 h wraps to "1:00:00.000".
TEST(ElapsedText, FormatElapsedSwitchesToHoursAtOneHour) {
    const struct {
        qint64 milliseconds;
        bool withMilliseconds;
        const char* expected;
    } cases[] = {
        {65250, true, "1:05.250"},
        {3725 * kSecond, false, "1:02:05"},
        {3725 * kSecond + 7, true, "1:02:05.007"},
        {0, false, "0:00"},
        {0, true, "0:00.000"},
        {59999, true, "0:59.999"},
        {kHour - 1, true, "59:59.999"},
        {kHour, false, "1:00:00"},
        {10 * kHour + 61 * kSecond, false, "10:01:01"},
        // The hour field is the hour of the day.
        {24 * kHour + 5 * kSecond, false, "0:00:05"},
        {25 * kHour, true, "1:00:00.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.milliseconds);
        EXPECT_EQ(FormatElapsed(c.milliseconds, c.withMilliseconds),
                  QString::fromLatin1(c.expected));
    }
}

TEST(ElapsedText, ElapsedSuffixMeasuresFromStartToNow) {
    // The start lies 65 s back, and a slow run may pass into the 66th second before ElapsedSuffix
    // reads the clock, so both 1:05 and 1:06 are accepted.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-65);
    const QString suffix = ElapsedSuffix(start);
    static const QRegularExpression form(QStringLiteral("^ in 1:0[56]\\.\\d{3} seconds$"));
    EXPECT_TRUE(form.match(suffix).hasMatch()) << suffix.toStdString();
}

TEST(ElapsedText, OnOffText) {
    EXPECT_EQ(OnOffText(true), QStringLiteral("On"));
    EXPECT_EQ(OnOffText(false), QStringLiteral("Off"));
}

// Codes 0 to 3 are named; anything above or below them gives empty text.
TEST(ElapsedText, HashMethodNameIsEmptyOutsideTheFourMethods) {
    const struct {
        int method;
        const char* expected;
    } cases[] = {
        {0, "32-bit Hash"},
        {1, "64-bit Hash"},
        {2, "128-bit Hash"},
        {3, "128-bit MD5"},
        {4, ""},
        {7, ""},
        {-1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        EXPECT_EQ(HashMethodName(c.method), QString::fromLatin1(c.expected));
    }
}
