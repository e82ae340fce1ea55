#pragma once
// Template projects: the ones that come with the program are copied into
// "{ProgData}/Template Projects" (older ones into its "Archive"), where the operator may
// keep more; the New Project menu offers them.
#include <QString>
#include <QStringList>

namespace talvo {

QString TemplateFolder();
QString ArchivedTemplateFolder();
// Copies each template of the shipped folder that the template folder lacks; a template
// there is never replaced, as the operator may have changed it.
void InstallTemplateProjects(const QString& shippedFolder);
// The project files of the template folder, by file name.
QStringList TemplateProjectFiles();
bool HasArchivedTemplates();

} // namespace talvo
