#pragma once
// One named set of rewrite rules ("pattern=template" lines), compiled once per scan.
// The first rule whose pattern matches replaces the whole path by its filled template;
// "{{n}}" in a template stands for capture group n.
#include "support/Regex.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace talvo {

class RewriteSet {
public:
    void Load(const QString& name, const QStringList& lines);
    bool IsEmpty() const { return rules_.empty(); }
    // Rewrites path with the first matching rule; returns its number (from 1), 0 when no
    // rule matched. transform, when given, is applied to every captured group. A rule
    // whose pattern is bad or runs into the match limits is passed over and named to
    // reportBadRule with its number and the reason.
    int Apply(QString& path, QString (*transform)(const QString&),
              const std::function<void(int rule, const QString& why)>& reportBadRule) const;
    const QString& Name() const { return name_; }

private:
    struct Rule {
        Regex pattern;
        QString replacement;
    };
    QString name_;
    std::vector<Rule> rules_;
};

} // namespace talvo
