#include "players/EvaluateOperators.h"

#include "support/TextUtils.h"

#include <QLatin1StringView>

namespace talvo {

namespace {

// Upper case; word operators are recognised without regard to case, and only with the
// blanks shown.
const QLatin1StringView kOperatorTexts[kOperatorRows] = {
    QLatin1StringView(" AND "), QLatin1StringView(" OR "),      QLatin1StringView("NOT "),
    QLatin1StringView(" IN "),  QLatin1StringView(" OUT "),     QLatin1StringView(">="),
    QLatin1StringView("<="),    QLatin1StringView("<>"),        QLatin1StringView(">"),
    QLatin1StringView("<"),     QLatin1StringView(" BETWEEN "), QLatin1StringView(" WITHIN "),
    QLatin1StringView("="),     QLatin1StringView("+"),         QLatin1StringView("-"),
    QLatin1StringView("*"),     QLatin1StringView("/"),         QLatin1StringView("^"),
    QLatin1StringView("!"),
};

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool OperatorAt(QStringView text, qsizetype at, QLatin1StringView op) {
    if (at + op.size() > text.size())
        return false;
    for (qsizetype i = 0; i < op.size(); ++i)
        if (AsciiUpper(text[at + i]).unicode() != char16_t(op[i].unicode()))
            return false;
    return true;
}

// The next place from 'from' on where op is written; -1 when there is none.
qsizetype IndexOfOperator(QStringView text, QLatin1StringView op, qsizetype from) {
    const QChar first(op[0]);
    const bool letter = first >= u'A' && first <= u'Z';
    for (qsizetype at = from; at + op.size() <= text.size(); ++at) {
        if (!letter) {
            at = text.indexOf(first, at);
            if (at < 0 || at + op.size() > text.size())
                return -1;
        }
        if (OperatorAt(text, at, op))
            return at;
    }
    return -1;
}

// A "+" or "-" at the very start, or after another arithmetic operator, is a sign.
bool IsSign(QStringView text, qsizetype at) {
    qsizetype before = at - 1;
    while (before >= 0 && text[before].isSpace())
        --before;
    return at == 0 || (before >= 0 && QLatin1StringView("*+-/^").contains(text[before]));
}

// The start of the digits that end just before 'end'.
qsizetype DigitsStart(QStringView text, qsizetype end) {
    while (end > 0 && IsDigit(text[end - 1]))
        --end;
    return end;
}

// The sign of an exponent ("1.5E-3", "1.23E+03" as FORMAT writes it) belongs to its
// number: splitting there would turn every such number into two texts that are not.
bool IsExponentSign(QStringView text, qsizetype at) {
    if (at < 2 || AsciiUpper(text[at - 1]) != u'E' || at + 1 >= text.size() ||
        !IsDigit(text[at + 1]))
        return false;
    qsizetype start = DigitsStart(text, at - 1);
    if (start == at - 1)
        return false;
    if (start > 1 && text[start - 1] == u'.' && IsDigit(text[start - 2]))
        start = DigitsStart(text, start - 1);
    return start == 0 || !(text[start - 1].isLetterOrNumber() || text[start - 1] == u'.' ||
                           text[start - 1] == u'_');
}

// The first occurrence outside single quotes; -1 when there is none.
qsizetype FindOperator(QStringView text, Op op) {
    const QLatin1StringView written = kOperatorTexts[int(op)];
    const bool signs = op == Op::Add || op == Op::Subtract;
    qsizetype counted = 0;
    bool quoted = false;
    for (qsizetype at = IndexOfOperator(text, written, 0); at >= 0;
         at = IndexOfOperator(text, written, at + 1)) {
        for (; counted < at; ++counted)
            if (text[counted] == u'\'')
                quoted = !quoted;
        if (!quoted && !(signs && (IsSign(text, at) || IsExponentSign(text, at))))
            return at;
    }
    return -1;
}

} // namespace

std::optional<FoundOperator> FindLoosestOperator(QStringView text, int firstRow) {
    for (int row = firstRow; row < kOperatorRows; ++row) {
        const qsizetype at = FindOperator(text, Op(row));
        if (at >= 0)
            return FoundOperator{Op(row), at, kOperatorTexts[row].size()};
    }
    return std::nullopt;
}

bool IsArithmetic(Op op) {
    return op >= Op::Add;
}

} // namespace talvo
