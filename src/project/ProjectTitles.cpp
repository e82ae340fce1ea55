/*
 * Makes a project title that no other open project uses, adding a counter in parentheses that runs
 * across the whole session when needed.
 */
#include "project/OpenProjects.h"
#include "project/TalvoProject.h"
#include "support/TextUtils.h"

namespace talvo {

namespace {

// Never reset: numbers are not reused within a run.
int g_titleCounter = 0;

bool TitleInUse(const QString& title, const TTalvoProject* self) {
    for (const TTalvoProject* project : OpenProjects())
        if (project != self && SameText(project->FProjectTitle, title))
            return true;
    return false;
}

} // namespace

QString UniqueTitle(const QString& title, bool force, const TTalvoProject* self) {
    if (title.isEmpty())
        return title;
    // The default title is always numbered, even when unused, and force numbers any title; for
    // example, with the counter at 4 and "Mix" taken, the result is "Mix (5)".
    if (title != QLatin1String("New Project") && !force && !TitleInUse(title, self))
        return title;
    QString numbered;
    do {
        numbered = title + QStringLiteral(" (") + QString::number(++g_titleCounter) + u')';
    } while (TitleInUse(numbered, self));
    return numbered;
}

} // namespace talvo
