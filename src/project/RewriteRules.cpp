// Rewrite rules of a project: its source set rewrites found files before they get their
// first target path, its target set rewrites the final paths after the layout.
#include "players/PlayerProfiles.h"
#include "project/TalvoProject.h"
#include "support/PathUtils.h"
#include "support/Translation.h"

namespace talvo {

namespace {

// A captured part of a source path becomes part of a target path: no drive, no root, and
// the "\" delimiters of target paths in place of the "/" of Linux source paths.
QString SourceGroupForTarget(const QString& group) {
    QString part = ForwardToBackslash(StripDrive(group));
    while (part.startsWith(u'\\'))
        part.remove(0, 1);
    return part;
}

QStringList RuleLines(const QString& setName) {
    return setName.isEmpty() ? QStringList() : RewriteSetDocument().SectionValues(setName);
}

} // namespace

void TTalvoProject::UpdateRewriteRules() {
    FSourceRewriteList = RuleLines(FSourceRewriteRules);
    FTargetRewriteList = RuleLines(FTargetRewriteRules);
    fSourceRewriteSet.Load(FSourceRewriteRules, FSourceRewriteList);
    fTargetRewriteSet.Load(FTargetRewriteRules, FTargetRewriteList);
}

int TTalvoProject::ApplyRewriteSet(const RewriteSet& set, QString& path,
                                   QString (*transform)(const QString&)) {
    return set.Apply(path, transform, [&](int rule, const QString& why) {
        ReportMessage(Msg::BadRewriteRule, {QString::number(rule), set.Name(), why});
    });
}

bool TTalvoProject::RewritePath(QString& path) {
    const QString old = path;
    const int rule = ApplyRewriteSet(fSourceRewriteSet, path, SourceGroupForTarget);
    if (rule == 0 || path == old)
        return false;
    ReportMessage(Msg::SourceRewritten, {old, path, QString::number(rule)});
    return true;
}

void TTalvoProject::RewriteTargetList() {
    if (fTargetRewriteSet.IsEmpty())
        return;
    for (auto& entry : FSourceList) {
        const QString old = entry->DerivePath;
        const int rule = ApplyRewriteSet(fTargetRewriteSet, entry->DerivePath, nullptr);
        if (rule > 0 && entry->DerivePath != old)
            ReportMessage(Msg::TargetRewritten, {old, entry->DerivePath, QString::number(rule)});
    }
}

} // namespace talvo
