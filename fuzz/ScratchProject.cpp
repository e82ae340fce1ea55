/*
 * Builds one fixed project over the scratch folder's music for the given player and structure and
 * the given rewrite sets, scans it, then has each of its summaries made.
 */
#include "ScratchProject.h"

#include "FuzzSetup.h"
#include "project/CheckRules.h"
#include "project/TalvoProject.h"

namespace talvo::fuzz {

void ScanScratchProject(const QString& player, int structure, const QString& sourceRewriteSet,
                        const QString& targetRewriteSet) {
    TTalvoProject project(QStringLiteral("Fuzz"));
    project.SetTargetPlayer(player, structure);
    project.FSourceRewriteRules = sourceRewriteSet;
    project.FTargetRewriteRules = targetRewriteSet;
    // Two file specifications over the music: all of it with a target folder, then Album Two's wav
    // files again with none.
    project.AddFileSpec(MusicFolder() + QStringLiteral("/*.*"), QStringLiteral("Books\\"),
                        QString());
    project.AddFileSpec(MusicFolder() + QStringLiteral("/Album Two/*.wav"), QString(), QString());
    project.UpdateSourceList();
    RuleStatusReport(project, false);
    CheckResultSummary(project, true);
    ChangeResultSummary(project, false);
    CriticalErrorSummary(project, false);
}

} // namespace talvo::fuzz
