#include "players/EvaluateChain.h"

#include "players/EvaluateArithmetic.h"
#include "players/EvaluateOperators.h"
#include "players/EvaluatePart.h"
#include "players/EvaluatePlain.h"
#include "players/EvaluateValues.h"
#include "support/TextUtils.h"

#include <QList>
#include <vector>

namespace talvo {

namespace {

const QString kPi = QStringLiteral("3.1415926535897932385");

// A value on its way up the chain. Arithmetic that cannot be computed stands for the text
// it was found in, as given; that text is copied only when an operator above reads it.
struct ChainValue {
    ChainValue(QString value) : text(std::move(value)) {}
    static ChainValue Uncomputed(QStringView original) {
        ChainValue value{QString()};
        value.uncomputed = original;
        return value;
    }

    QString text;
    std::optional<QStringView> uncomputed;
    QString Text() const { return uncomputed ? uncomputed->toString() : text; }
};

// An operator waiting for the value of its right side, with what its left side gave.
struct PendingOperator {
    PendingOperator(Op op, QStringView original) : op(op), original(original) {}

    Op op;
    QStringView original; // the text it was found in, as given
    QString left;         // the left side's value, for comparisons and IN
    double number = 0;    // the left side's number, for arithmetic
};

bool Compares(Op op, int order) {
    switch (op) {
    case Op::AtLeast:
        return order >= 0;
    case Op::AtMost:
        return order <= 0;
    case Op::Unequal:
        return order != 0;
    case Op::Greater:
        return order > 0;
    case Op::Less:
        return order < 0;
    case Op::Out:
        return order != 0;
    default: // IN, "="
        return order == 0;
    }
}

ChainValue Combine(const PendingOperator& pending, const ChainValue& right) {
    switch (pending.op) {
    case Op::And: // the left side held
    case Op::Or:  // it did not
        return {TruthText(IsTrueValue(right.Text()))};
    case Op::Not:
        return {TruthText(!IsTrueValue(right.Text()))};
    default:
        break;
    }
    if (!IsArithmetic(pending.op))
        return {TruthText(Compares(pending.op, CompareEvaluated(pending.left, right.Text())))};
    const std::optional<double> b = right.uncomputed ? std::nullopt : ParseNumber(right.text);
    const std::optional<double> result = b ? Calculate(pending.op, pending.number, *b) : b;
    return result ? ChainValue{FormatNumber(*result)} : ChainValue::Uncomputed(pending.original);
}

bool InList(const QString& value, QStringView list) {
    for (QStringView item : list.split(u','))
        if (CompareEvaluated(value, EvaluatePart(item.trimmed())) == 0)
            return true;
    return false;
}

// BETWEEN and WITHIN: bounds written "a,b".
bool InRange(const QString& value, QStringView bounds, bool inclusive) {
    const qsizetype comma = bounds.indexOf(u',');
    const QStringView low = comma < 0 ? bounds : bounds.first(comma).trimmed();
    const QStringView high = comma < 0 ? QStringView() : bounds.sliced(comma + 1).trimmed();
    const int fromLow = CompareEvaluated(value, EvaluatePart(low));
    const int fromHigh = CompareEvaluated(value, EvaluatePart(high));
    return inclusive ? fromLow >= 0 && fromHigh <= 0 : fromLow > 0 && fromHigh < 0;
}

// Where brackets and commas stand in the text, asked about right sides that begin
// further and further to the right.
class RightSides {
public:
    explicit RightSides(QStringView text) : text_(text) {}

    // Whether text[from..] has no bracket pair to replace: its first ")" has no "("
    // before it. The text itself had none before its first unpaired ")", and has at most
    // one bar left.
    bool AreReplaced(qsizetype from) {
        const qsizetype close = Next(u')', close_, from);
        return close == text_.size() || Next(u'(', open_, from) > close;
    }
    bool HasComma(qsizetype from, qsizetype end) { return Next(u',', comma_, from) < end; }

private:
    qsizetype Next(char16_t c, qsizetype& known, qsizetype from) const {
        if (known < from) {
            known = text_.indexOf(QChar(c), from);
            if (known < 0)
                known = text_.size();
        }
        return known;
    }

    QStringView text_;
    qsizetype close_ = -1;
    qsizetype open_ = -1;
    qsizetype comma_ = -1;
};

class Chain {
public:
    Chain(QStringView original, QStringView text, int firstRow)
        : text_(text), sides_(text), original_(original), firstRow_(firstRow), end_(text.size()) {}

    QString Evaluate();

private:
    struct Split {
        FoundOperator found;
        QStringView left;
        QStringView right;
        qsizetype rightStart;
    };

    ChainValue Walk();
    Split SplitAt(const FoundOperator& found) const;
    bool WaitsForRight(const Split& split);
    std::optional<ChainValue> ReadLeft(PendingOperator& pending, const Split& split) const;
    ChainValue Compute(const Split& split) const;

    QStringView text_;
    RightSides sides_;
    QStringView original_; // the part being split, as given
    int firstRow_;
    qsizetype from_ = 0; // the part being split is text_[from_, end_)
    qsizetype end_;
    std::vector<PendingOperator> pending_;
};

QString Chain::Evaluate() {
    ChainValue value = Walk();
    for (auto it = pending_.rbegin(); it != pending_.rend(); ++it)
        value = Combine(*it, value);
    return value.Text();
}

ChainValue Chain::Walk() {
    for (;;) {
        const QStringView part = text_.sliced(from_, end_ - from_);
        if (CompareText(part, u"PI") == 0)
            return {kPi};
        const std::optional<FoundOperator> found = FindLoosestOperator(part, firstRow_);
        if (!found)
            return {EvaluateWithoutOperators(part).toString()};
        const Split split = SplitAt(*found);
        if (!WaitsForRight(split))
            return Compute(split);
        PendingOperator pending{split.found.op, original_};
        if (std::optional<ChainValue> decided = ReadLeft(pending, split))
            return *decided;
        pending_.push_back(std::move(pending));
        original_ = split.right;
        if (!sides_.AreReplaced(split.rightStart))
            return {EvaluatePart(split.right)};
        from_ = split.rightStart;
        end_ = split.rightStart + split.right.size();
        firstRow_ = int(split.found.op);
    }
}

Chain::Split Chain::SplitAt(const FoundOperator& found) const {
    const qsizetype at = from_ + found.at;
    qsizetype rightStart = at + found.length;
    while (rightStart < end_ && text_[rightStart].isSpace())
        ++rightStart;
    qsizetype rightEnd = end_;
    while (rightEnd > rightStart && text_[rightEnd - 1].isSpace())
        --rightEnd;
    return {found, text_.sliced(from_, at - from_).trimmed(),
            text_.sliced(rightStart, rightEnd - rightStart), rightStart};
}

// Whether the operator needs the value of its whole right side, which is then evaluated
// in the same loop.
bool Chain::WaitsForRight(const Split& split) {
    switch (split.found.op) {
    case Op::Not:
        return split.left.isEmpty();
    case Op::In:
    case Op::Out:
        return !sides_.HasComma(split.rightStart, split.rightStart + split.right.size());
    case Op::Between:
    case Op::Within:
    case Op::Factorial:
        return false;
    default:
        return true;
    }
}

// Evaluates the left side; its value alone may decide the operator.
std::optional<ChainValue> Chain::ReadLeft(PendingOperator& pending, const Split& split) const {
    // The left side lies before the first occurrence of the loosest operator.
    const int leftRow = int(split.found.op) + 1;
    switch (pending.op) {
    case Op::Not:
        return std::nullopt;
    case Op::And:
        if (!IsTrueValue(EvaluatePart(split.left, leftRow)))
            return ChainValue{TruthText(false)};
        return std::nullopt;
    case Op::Or:
        if (IsTrueValue(EvaluatePart(split.left, leftRow)))
            return ChainValue{TruthText(true)};
        return std::nullopt;
    default:
        break;
    }
    if (!IsArithmetic(pending.op)) {
        pending.left = EvaluatePart(split.left, leftRow);
        return std::nullopt;
    }
    const std::optional<double> number = ParseNumber(EvaluatePart(split.left, leftRow));
    if (!number)
        return ChainValue::Uncomputed(original_);
    pending.number = *number;
    return std::nullopt;
}

// The operators that read their right side in their own way end the chain.
ChainValue Chain::Compute(const Split& split) const {
    const int leftRow = int(split.found.op) + 1;
    switch (split.found.op) {
    case Op::Not: // with a left side
        return {QString()};
    case Op::In:
        return {TruthText(InList(EvaluatePart(split.left, leftRow), split.right))};
    case Op::Out:
        return {TruthText(!InList(EvaluatePart(split.left, leftRow), split.right))};
    case Op::Between:
        return {TruthText(InRange(EvaluatePart(split.left, leftRow), split.right, false))};
    case Op::Within:
        return {TruthText(InRange(EvaluatePart(split.left, leftRow), split.right, true))};
    default: // "!": only with an empty right side
        break;
    }
    const std::optional<double> number =
        split.right.isEmpty() ? ParseNumber(EvaluatePart(split.left, leftRow)) : std::nullopt;
    return number ? ChainValue{FormatNumber(Factorial(*number))}
                  : ChainValue::Uncomputed(original_);
}

} // namespace

QString EvaluateChain(QStringView original, QStringView text, int firstRow) {
    return Chain(original, text, firstRow).Evaluate();
}

} // namespace talvo
