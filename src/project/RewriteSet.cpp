/*
 * Compiles "pattern=template" lines into ordered rules and rewrites a path with the first rule
 * that matches.
 */
#include "project/RewriteSet.h"

namespace talvo {

void RewriteSet::Load(const QString& name, const QStringList& lines) {
    name_ = name;
    rules_.clear();
    for (const QString& line : lines) {
        // Split at the first "=", so a template may hold "=" but a pattern cannot; a line without
        // "=" becomes both pattern and template.
        const qsizetype eq = line.indexOf(u'=');
        rules_.push_back({Regex(line.left(eq)), line.mid(eq + 1)});
    }
}

int RewriteSet::Apply(QString& path, QString (*transform)(const QString&),
                      const std::function<void(int, const QString&)>& reportBadRule) const {
    for (size_t i = 0; i < rules_.size(); ++i) {
        bool failed = false;
        const auto match = rules_[i].pattern.Match(path, &failed);
        // A broken rule is reported and skipped, and later rules still get their turn.
        if (failed) {
            reportBadRule(int(i + 1), rules_[i].pattern.ErrorText());
            continue;
        }
        if (match) {
            path = FillGroups(rules_[i].replacement, match->groups, transform);
            return int(i + 1);
        }
    }
    return 0;
}

} // namespace talvo
