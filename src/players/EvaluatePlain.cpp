#include "players/EvaluatePlain.h"

#include "players/EvaluatePart.h"
#include "players/EvaluateValues.h"

namespace talvo {

namespace {

// The condition is the text before the last " ?" ahead of the first " :" after the first
// " ?"; both branches are trimmed.
QStringView ApplyConditional(QStringView text) {
    const qsizetype firstMark = text.indexOf(u" ?");
    const qsizetype colon = firstMark < 0 ? -1 : text.indexOf(u" :", firstMark + 2);
    if (colon < 0)
        return text;
    const qsizetype mark = text.lastIndexOf(u" ?", colon - 2);
    const QStringView chosen = IsTrueValue(EvaluatePart(text.first(mark)))
                                   ? text.sliced(mark + 2, colon - mark - 2)
                                   : text.sliced(colon + 2);
    return chosen.trimmed();
}

// The value unless it is empty.
QStringView ApplyDefault(QStringView text) {
    for (;;) {
        const QStringView trimmed = text.trimmed();
        const qsizetype marks = trimmed.indexOf(u"??");
        if (marks < 0)
            return text;
        if (marks > 0)
            return trimmed.first(marks);
        text = trimmed.sliced(2);
    }
}

} // namespace

QStringView EvaluateWithoutOperators(QStringView text) {
    return ApplyDefault(ApplyConditional(text));
}

} // namespace talvo
