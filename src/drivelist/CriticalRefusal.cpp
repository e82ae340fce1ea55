/*
 * Words the refusal of a project marked with a critical error: a fixed English line for the logs,
 * and a dialog that joins the title, the translated critical-error message and the rule check
 * report turned from HTML into plain text.
 */
#include "drivelist/CriticalRefusal.h"

#include "project/TalvoProject.h"
#include "support/MessageDialogs.h"
#include "support/TextUtils.h"
#include "support/Translation.h"

namespace talvo {

QString CriticalRefusalLine(const TTalvoProject& project) {
    return QStringLiteral("Project %1: Project contains one or more critical errors, and cannot "
                          "be attached or copied to any device")
        .arg(project.FProjectTitle);
}

void ShowCriticalRefusal(const TTalvoProject& project) {
    ShowErrorMesgText(project.FProjectTitle + QStringLiteral("\n\n") +
                      MesgText(Msg::CriticalError) + QStringLiteral("\n\n") +
                      HtmlToPlainText(project.RuleCheckText));
}

} // namespace talvo
