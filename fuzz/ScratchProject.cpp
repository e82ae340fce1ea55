#include "ScratchProject.h"

#include "FuzzSetup.h"
#include "project/CheckRules.h"
#include "project/TalvoProject.h"

namespace talvo::fuzz {

void ScanScratchProject(const ScratchProjectOptions& options) {
    TTalvoProject project(QStringLiteral("Fuzz"));
    project.SetTargetPlayer(options.player, options.structure);
    project.FSourceRewriteRules = options.sourceRewriteSet;
    project.FTargetRewriteRules = options.targetRewriteSet;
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
