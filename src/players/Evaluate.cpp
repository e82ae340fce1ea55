#include "players/Evaluate.h"

#include "players/EvaluateBrackets.h"
#include "players/EvaluateChain.h"
#include "players/EvaluatePart.h"
#include "players/EvaluateValues.h"

namespace talvo {

namespace {

// How far one expression may take the evaluator. Brackets, bars and the sides of
// operators are evaluated one level deeper than their text (a chain of one operator is
// walked in a loop and does not nest), and each level reads its part again. A written
// test stays far below both limits; a text built to nest ends with no value instead of
// running out of stack or time.
constexpr int kMaxNesting = 400;
constexpr qsizetype kReadsPerCharacter = 64;
constexpr qsizetype kReadsOfShortTexts = 1 << 20;

thread_local int nesting = 0;
thread_local qsizetype readsLeft = 0;

void CountReading(qsizetype characters) {
    readsLeft -= characters;
    if (readsLeft < 0)
        throw ExpressionTooDeep();
}

class NestingLevel {
public:
    explicit NestingLevel(QStringView part) {
        if (nesting == 0)
            readsLeft = kReadsPerCharacter * part.size() + kReadsOfShortTexts;
        if (nesting >= kMaxNesting)
            throw ExpressionTooDeep();
        CountReading(part.size());
        ++nesting;
    }
    ~NestingLevel() { --nesting; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
};

} // namespace

void ReadAgain(QStringView text) {
    CountReading(text.size());
}

QString EvaluatePart(QStringView part, int firstRow) {
    const NestingLevel level(part);
    QString bracketsReplaced;
    QString barsReplaced;
    QStringView text = part;
    if (std::optional<QString> replaced = ReplaceBrackets(text)) {
        bracketsReplaced = std::move(*replaced);
        text = bracketsReplaced;
        firstRow = 0;
    }
    if (std::optional<QString> replaced = ReplaceBars(text)) {
        barsReplaced = std::move(*replaced);
        text = barsReplaced;
        firstRow = 0;
    }
    return EvaluateChain(part, text, firstRow);
}

QString EvaluateExpression(const QString& expression) {
    return EvaluatePart(expression);
}

bool IsTrueText(const QString& expression) {
    return IsTrueValue(EvaluatePart(expression));
}

int CompareValues(const QString& a, const QString& b) {
    return CompareEvaluated(EvaluatePart(a), EvaluatePart(b));
}

} // namespace talvo
