// The verdict over all result lines of a check: the level, and the one-line summaries
// of the project editor.
#include "project/CheckRules.h"
#include "project/TalvoProject.h"
#include "support/Regex.h"
#include "support/Translation.h"

namespace talvo {

namespace {

QString BoldInColour(const QString& text, const char* colour) {
    return QStringLiteral("<font color=\"%1\"><b>%2</b></font>").arg(QLatin1String(colour), text);
}

} // namespace

int CheckResultLevel(const TTalvoProject& project) {
    if (project.FFileSpecList.empty())
        return 0;
    int level = 1;
    for (const QString& line : project.FCheckResultList) {
        // Notes, and rules that could not run, do not count.
        if (line.isEmpty() || line.startsWith(u'!') || line == kBadRegex)
            continue;
        if (!line.startsWith(u'?'))
            return 3;
        level = 2;
    }
    return level;
}

QString CheckResultSummary(const TTalvoProject& project, bool asHtml) {
    const int level = CheckResultLevel(project);
    if (level == 1)
        return QString();
    const QString text = MesgText(level == 0 ? Msg::NoFilesInProject : Msg::PlayerChecksFailed);
    if (!asHtml)
        return text;
    return BoldInColour(text, level == 2 ? "#b05000" : "#a00000");
}

QString CriticalErrorSummary(const TTalvoProject& project, bool asHtml) {
    if (!project.CriticalError)
        return QString();
    const QString text = MesgText(Msg::CriticalError);
    return asHtml ? BoldInColour(text, "#a00000") : text;
}

QString ChangeResultSummary(const TTalvoProject& project, bool asHtml) {
    if (project.FChangeResultList.isEmpty())
        return QString();
    const QString text = MesgText(Msg::ChangesMade);
    return asHtml ? BoldInColour(text, "#b05000") : text;
}

} // namespace talvo
