#pragma once
// The operators of test expressions and the search for the one that binds loosest in a
// text: the table is searched row by row, and in each row the first occurrence outside
// single quotes counts.
#include <QStringView>
#include <optional>

namespace talvo {

// In the order they are looked for: the first rows bind loosest.
enum class Op {
    And,
    Or,
    Not,
    In,
    Out,
    AtLeast,
    AtMost,
    Unequal,
    Greater,
    Less,
    Between,
    Within,
    Equal,
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,
    Factorial,
};

constexpr int kOperatorRows = int(Op::Factorial) + 1;

struct FoundOperator {
    Op op;
    qsizetype at;     // where its text starts
    qsizetype length; // of its text
};

// The first row from firstRow on that occurs in text, and its first occurrence there.
// Rows before firstRow are taken to be absent: the caller knows they are.
std::optional<FoundOperator> FindLoosestOperator(QStringView text, int firstRow = 0);

bool IsArithmetic(Op op);

} // namespace talvo
