#pragma once
// The test expression of a check rule (key "Check<i>Test"): filled in for each matching
// entry with the entry's fields, the project's options and the groups the pattern
// captured, then evaluated. The evaluator is pure, so each distinct text is evaluated
// once per check.
#include "support/Regex.h"

#include <QHash>
#include <QString>

namespace talvo {

class CheckEntries;
class TTalvoProject;

class RuleTest {
public:
    // groupCount: the groups of the rule's pattern.
    RuleTest(const TTalvoProject& project, const QString& test, const CheckEntries& entries,
             int groupCount);

    bool IsEmpty() const { return test_.isEmpty(); }
    // The test for an entry whose match gave groups; valid until the next call.
    const QString& Expand(int entry, const RegexGroups& groups);
    // Whether an expanded test holds: it is empty, or its value is true. Throws
    // CheckRuleError when it nests too deeply to have a value.
    bool Holds(const QString& expanded);

private:
    const TTalvoProject& project_;
    const CheckEntries& entries_;
    QString test_;
    int groupCount_;
    bool namesEntryFields_;
    // When it names none: the test with the project's options filled in, read once.
    GroupTemplate withOptions_;
    QHash<QString, bool> values_;
    QString expanded_;
};

// The captured group made literal for use inside another pattern, written at the end of
// text.
void AppendGroup(QString& text, const RegexGroups& groups, int n);

} // namespace talvo
