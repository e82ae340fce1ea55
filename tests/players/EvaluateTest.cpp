// Test expressions of check rules: text in, text out, never an exception or a hang.
#include "players/Evaluate.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QStringList>
#include <gtest/gtest.h>

using namespace talvo;

namespace {

// One expression and the exact text EvaluateExpression must give back; an expected "" means the
// result is empty.
struct Case {
    const char* expression;
    const char* expected;
};

// Comparing as std::string makes failures print both texts; EXPECT_EQ keeps going, so every
// failing row of a table is reported, each tagged with its expression.
void ExpectResults(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c)
        EXPECT_EQ(EvaluateExpression(QString::fromUtf8(c->expression)).toStdString(), c->expected)
            << "expression: " << c->expression;
}

// Deduces the table's length from the array type, so tables need no separate count.
template <size_t N> void ExpectResults(const Case (&cases)[N]) {
    ExpectResults(cases, cases + N);
}

// Number formats follow the user's locale; these tests read the C locale's.
class CLocale {
public:
    // Saves the default locale and makes C the default; the destructor restores it, so only the
    // FORMAT cases see C separators, whatever main or an earlier test set.
    CLocale() : saved_(QLocale()) { QLocale::setDefault(QLocale::c()); }
    ~CLocale() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

} // namespace

TEST(Evaluate, ComparisonsOfNumbersAndTexts) {
    // Operands that are not both numbers are compared as texts without regard to case: "10 > 9a"
    // is False because "10" sorts before "9a". BETWEEN excludes its bounds and WITHIN includes
    // them.
    const Case cases[] = {
        {"3 > 2", "True"},          {"'abc' = 'ABC'", "True"},
        {"abc < abd", "True"},      {"10 > 9", "True"},
        {"10 > 9a", "False"},       {"2 >= 2", "True"},
        {"2 <= 1", "False"},        {"2 <> 2.0", "False"},
        {"a <> b", "True"},         {"1e3 = 1000", "True"},
        {"'it''s' = IT'S", "True"}, {" = 0", "True"},       // the empty text is 0
        {"'' = 0", "False"},                                // a quoted empty text is a text
        {"'a>b' = x", "False"},     {"'a = b'", "'a = b'"}, // operators inside quotes are not seen
        {"x IN a,b,x", "True"},     {"x IN a,b", "False"},
        {"x OUT a,b", "True"},      {"2 IN 1, 2.0 ,3", "True"},
        {"5 BETWEEN 1,5", "False"}, {"5 WITHIN 1,5", "True"},
        {"3 between 1,5", "True"},  {"0 WITHIN 1,5", "False"},
    };
    ExpectResults(cases);
}

TEST(Evaluate, ArithmeticAndItsGrouping) {
    // Chains group from the right: 10 - 2 - 3 is 10 - (2 - 3) = 11, and 8 / 2 / 2 is 8 / (2 / 2) =
    // 8. An expression without a value, such as 5 / 0 or a + 1, comes back exactly as given.
    const Case cases[] = {
        {"2 ^ 10", "1024"},
        {"2 ^ -2", "0.25"},
        {"0 ^ -1", "99999999"},
        {"2 ^ 0", "1"},
        {"4 ^ 0.5", "2"},
        {"5!", "120"},
        {"0!", "1"},
        {"5!3", "5!3"},
        {"5 / 0", "5 / 0"},
        {"-5 + 3", "-2"},
        {"3 * -2", "-6"},
        {"5 - -3", "8"},
        {"10 - 2 - 3", "11"},
        {"8 / 2 / 2", "8"},
        {"2 * 3 + 4", "10"},
        {"1 / 3", "0.333333"},
        {"5 / 2", "2.5"},
        {"0.1 + 0.2", "0.3"},
        {"-0.0000001 * 1", "0"},
        {"1e-5 + 1", "1.00001"},
        {"(1e-5) * 2", "0.00002"}, // the sign of an exponent belongs to its number
        {"1.5E+3 - 1", "1499"},
        {"e-1", "e-1"},
        {"a + 1", "a + 1"},
        {"(a + 1) * 2", "(a + 1) * 2"}, // unchanged as given, brackets included
        {"+", "+"},
        {"-", "-"},
        {"007", "007"}, // a value that needs no computing keeps its form
    };
    ExpectResults(cases);
}

TEST(Evaluate, LogicBracketsBarsAndConstant) {
    // AND binds looser than OR here: 1 AND 0 OR 1 is 1 AND (1) = True. Bars group like brackets.
    // PI alone keeps its full text, while 2 * PI is computed and shown with six decimals.
    const Case cases[] = {
        {"1 AND 0", "False"},
        {"1 and 2", "True"},
        {"0 OR 0.5", "True"},
        {"1 AND 0 OR 1", "True"}, // 1 AND (0 OR 1)
        {"NOT 0", "True"},
        {"NOT 1", "False"},
        {"not True", "False"},
        {"1 NOT 0", ""},
        {"(1 + 2) * 3", "9"},
        {"((2))", "2"},
        {"|1 + 2| * 3", "9"},
        {"PI", "3.1415926535897932385"},
        {"pi", "3.1415926535897932385"},
        {"(PI)", "3.1415926535897932385"},
        {"2 * PI", "6.283185"},
        {"(1 > 0) ? yes : no", "yes"},
        {"(1 < 0) ? yes : no", "no"},
        {"0 ? a : 1 ? b : c", "1 ? b : c"}, // only the first " :" counts
        {"1 ? 0 ? a : b", "b"},             // the condition ends at the last " ?"
        {"??fallback", "fallback"},
        {"value ?? fallback", "value "},
        {"?? ?? last", " last"},
        {"AND", "AND"},
    };
    ExpectResults(cases);
}

TEST(Evaluate, Functions) {
    // ROUND rounds halves to even (2.5 to 2, 3.5 to 4, -2.5 to -2). INC and DEC count in the
    // text's own digits and letters and keep its width, growing it on a carry: zz becomes aaa and
    // 009 becomes 010.
    const CLocale locale;
    const Case cases[] = {
        {"SQRT(16)", "4"},
        {"SQRTI(16)", "4"},
        {"SQRTI(2)", "square root of 2"},
        {"SQR(1.5)", "2.25"},
        {"SIN(0)", "0"},
        {"COS(0)", "1"},
        {"TAN(0)", "0"},
        {"ABS(-3)", "3"},
        {"EXP(0)", "1"},
        {"LOG(1000)", "3"},
        {"LN(1)", "0"},
        {"ROUND(2.5, 0)", "2"},
        {"ROUND(3.5, 0)", "4"},
        {"ROUND(-2.5, 0)", "-2"},
        {"ROUND(3.14159, 2)", "3.14"},
        {"ROUND(1250, -2)", "1200"},
        {"ROUND(1234, $1)", "1234"},
        {"ROUND(2.5, x)", ""},
        {"ROUND(2.5, 1.5)", ""},
        {"INC(009)", "010"},
        {"DEC(10)", "09"},
        {"DEC(0)", "-1"},
        {"DEC(000)", "-01"},
        {"INC(a9)", "b0"},
        {"INC(zz)", "aaa"},
        {"INC(Z9)", "AA0"},
        {"INC(__)", "1__"},
        {"INC()", "1"},
        {"DEC(a0)", "z9"},
        {"FILEEXT(Track 01.MP3)", ".mp3"},
        {"FILEEXT(Album\\Song.Flac)", ".flac"},
        {"FILEEXT(Album.d\\Song)", ""},
        {"FORMAT(255, X4)", "00FFh"},
        {"FORMAT(255, x)", "FFh"},
        {"FORMAT(-255, X4)", "-00FFh"},
        {"FORMAT(1, Y)", "Yes"},
        {"FORMAT(0, y)", "No"},
        {"FORMAT(2, T)", "True"},
        {"FORMAT(2.5, F2)", "2.50"},
        {"FORMAT(1234567.5, N1)", "1,234,567.5"},
        {"FORMAT(1234.5, E2)", "1.23E+03"},
        {"FORMAT(0.1, G)", "0.1"},
        {"FORMAT(1, Q)", ""},
        {"FORMAT(x, F2)", ""},
        {"SQRT(x)", ""},
        {"sqrt(4) + 1", "3"},
        {"SQRT(SQRT(16))", "2"},
        {"x = ABS(-2)", "False"},
        {"FILEEXT(a.MP3) IN .mp3,.wav", "True"},
    };
    ExpectResults(cases);
}

TEST(Evaluate, ValuesThatAreNoFiniteNumbersStayReadable) {
    // Results that are not finite numbers come back as NaN, INF or -INF; "NaN" is no number, so
    // NaN > 1 compares the texts "NaN" and "1".
    const Case cases[] = {
        {"SQRT(-1)", "NaN"},   {"LN(0)", "-INF"},   {"1e400 + 1", "INF"},
        {"(-8) ^ 0.5", "NaN"}, {"NaN > 1", "True"}, // not a number, so compared as texts
    };
    ExpectResults(cases);
}

TEST(Evaluate, IsTrueText) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"True", true},  {"1", true},   {"0.5", true},  {" True ", true}, {"2 > 1", true},
        {"true", false}, {"0", false},  {"-1", false},  {"", false},      {"False", false},
        {"abc", false},  {"1a", false}, {"INF", false},
    };
    // Only the exact text "True" after trimming, a positive number, or an expression that
    // evaluates to True counts: "true", "-1" and "INF" do not.
    for (const auto& c : cases)
        EXPECT_EQ(IsTrueText(c.text), c.expected) << c.text;
}

TEST(Evaluate, CompareValuesGivesTheSign) {
    const struct {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"10", "9", 1},  {"10", "9a", -1},  {"2", "2.000", 0},
        {"'B'", "a", 1}, {"abc", "ABC", 0}, {"1 + 1", "2", 0},
        {"", "0", 0},    {"-1", "", -1},    {"'O''Neil'", "o'neil", 0},
    };
    // Both sides are evaluated first, so "1 + 1" equals "2"; quotes are removed with '' read as
    // one quote, case is ignored, and the empty text equals 0.
    for (const auto& c : cases)
        EXPECT_EQ(CompareValues(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(Evaluate, MalformedInputComesBackUnchanged) {
    // Unbalanced brackets, bars or quotes give the text back unchanged; ROUND() instead gives an
    // empty result, as a function missing its arguments.
    const Case cases[] = {
        {"", ""},
        {"(1 + 2", "(1 + 2"},
        {"1 + 2)", "1 + 2)"},
        {")(", ")("},
        {"|1 + 2", "|1 + 2"},
        {"'unclosed > 1", "'unclosed > 1"},
        {"FORMAT(", "FORMAT("},
        {"ROUND()", ""},
        {"((", "(("},
    };
    ExpectResults(cases);
}

TEST(Evaluate, HugeNumbersEndQuickly) {
    // One timer spans every case: each huge exponent, factorial or precision must end in INF, 0, 1
    // or an empty text within 2 seconds in all.
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(EvaluateExpression("1.0000001 ^ 1e15"), "INF");
    EXPECT_EQ(EvaluateExpression("1 ^ 99999999999"), "1");
    EXPECT_EQ(EvaluateExpression("(-1) ^ 3"), "-1");
    EXPECT_EQ(EvaluateExpression("1e300!"), "INF");
    EXPECT_EQ(EvaluateExpression("ROUND(1, 99999999999)"), "INF");
    EXPECT_EQ(EvaluateExpression("ROUND(1, -99999999999)"), "0");
    EXPECT_EQ(EvaluateExpression("ROUND(1, 999999999999999999999999)"), "");
    // 65 characters, hex digits plus the h suffix, so the padding width is capped far below the
    // 999999999 asked for.
    EXPECT_EQ(EvaluateExpression("FORMAT(1, X999999999)").size(), 65);
    EXPECT_EQ(EvaluateExpression("FORMAT(1e30, X)"), "");
    EXPECT_EQ(EvaluateExpression("99999999999999999999 > 1"), "True");
    EXPECT_LT(timer.elapsed(), 2000);
}

// Hostile texts: long chains and deep brackets get their value, in time that grows with
// their length only.
TEST(Evaluate, LongAndDeepTextsHaveTheirValue) {
    // With n = 20000 the inputs run to tens of thousands of characters. Worked values: the sum of
    // n + 1 ones is 20001; the n + 1 ones of the difference group from the right and alternate, 1
    // - (1 - 1) = 1, so an odd count gives 1; the n + 1 NOTs, an odd count, negate 1 to False; and
    // n terms of 1 * 2 give 2n + 1 = 40001.
    const int n = 20000;
    const QString chain = QStringLiteral("1 + ").repeated(n) + "a";
    const struct {
        const char* name;
        QString expression;
        QString expected;
    } cases[] = {
        {"bracketed terms", QStringList(n, "(1 OR 0)").join(" AND "), "True"},
        {"deep brackets", QString(n, u'(') + "1 + 1" + QString(n, u')'), "2"},
        {"unclosed brackets", QString(5 * n, u'('), QString(5 * n, u'(')},
        {"unopened brackets", QString(5 * n, u')'), QString(5 * n, u')')},
        {"empty brackets", QStringLiteral("()").repeated(n), ""},
        {"brackets the wrong way", QStringLiteral(")(").repeated(n),
         QStringLiteral(")(").repeated(n)},
        {"bars", QString(5 * n, u'|'), ""},
        {"functions", QStringLiteral("SQRT(").repeated(n) + "1" + QString(n, u')'), "1"},
        {"sums", QStringLiteral("1 + ").repeated(n) + "1", QString::number(n + 1)},
        {"differences", QStringLiteral("1 - ").repeated(n) + "1", "1"},
        {"conditions", QStringLiteral("1 AND ").repeated(n) + "1", "True"},
        {"alternatives", QStringLiteral("0 OR ").repeated(n) + "1", "True"},
        {"negations", QStringLiteral("NOT ").repeated(n + 1) + "1", "False"},
        {"comparisons", QStringLiteral("1 < ").repeated(n) + "1", "True"},
        {"memberships", QStringLiteral("x IN ").repeated(n) + "x", "False"},
        {"mixed operators", QStringLiteral("1 * 2 + ").repeated(n) + "1",
         QString::number(2 * n + 1)},
        {"a sum that cannot be computed", chain, chain},
        {"defaults", QStringLiteral("?? ").repeated(n) + "x", " x"},
        {"conditionals", QStringLiteral("1 ? ").repeated(n) + "a : b", "b"},
        {"a long list", "x IN " + QStringLiteral("a,").repeated(n) + "x", "True"},
    };
    // Each case names itself in a failure, since the expressions are too long to print usefully.
    for (const auto& c : cases)
        EXPECT_EQ(EvaluateExpression(c.expression), c.expected) << c.name;
}

// Both EvaluateExpression and IsTrueText must throw ExpressionTooDeep for these inputs rather than
// return a value.
TEST(Evaluate, TextsBuiltToNestHaveNoValue) {
    const struct {
        const char* name;
        QString expression;
    } cases[] = {
        // Each range's upper bound is the next range: one level deeper each.
        {"nested ranges", QStringLiteral("5 BETWEEN 1,").repeated(400) + "9"},
        // Each bracket reads the whole sum inside it again.
        {"growing brackets", QString(3000, u'(') + "a" + QStringLiteral(" + 1)").repeated(3000)},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(EvaluateExpression(c.expression), ExpressionTooDeep) << c.name;
        EXPECT_THROW(IsTrueText(c.expression), ExpressionTooDeep) << c.name;
    }
    // Just below the limit the same shapes still evaluate: 300 nested ranges give True, whereas
    // 400 throw, and 100 growing brackets come back unchanged, whereas 3000 throw.
    EXPECT_EQ(EvaluateExpression(QStringLiteral("5 BETWEEN 1,").repeated(300) + "9"), "True");
    EXPECT_EQ(EvaluateExpression(QString(100, u'(') + "a" + QStringLiteral(" + 1)").repeated(100)),
              QString(100, u'(') + "a" + QStringLiteral(" + 1)").repeated(100));
}
