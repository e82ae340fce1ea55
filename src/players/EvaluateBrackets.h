#pragma once
// The first step of every evaluation: each pair of brackets, then each pair of bars, is
// evaluated and its value put in its place before operators are looked for. One pass
// over the text, whatever the depth of the pairs.
#include <QString>
#include <optional>

namespace talvo {

// Pairs are taken as they close, innermost first; a function name right before the "("
// applies that function to the value. Replacing ends at a ")" without a "(" before it.
// Nothing when no pair is replaced.
std::optional<QString> ReplaceBrackets(QStringView text);
// Pairs of "|" from the left, without functions; nothing when there is no pair.
std::optional<QString> ReplaceBars(QStringView text);

} // namespace talvo
