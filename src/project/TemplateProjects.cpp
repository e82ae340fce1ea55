/*
 * Places the template folders under the program-data folder and fills them from a shipped folder,
 * copying only the "*.talvo" files they lack; the listing functions read the same folders
 * afterwards.
 */
#include "project/TemplateProjects.h"

#include "support/FolderMacros.h"

#include <QDir>
#include <QFile>

namespace talvo {

namespace {

const QStringList kProjectFiles = {QStringLiteral("*.talvo")};

void CopyMissing(const QString& from, const QString& to) {
    const QStringList files = QDir(from).entryList(kProjectFiles, QDir::Files);
    if (files.isEmpty())
        return;
    // The target folder, with any missing parents, is made only when there is something to copy;
    // copy failures are ignored.
    QDir().mkpath(to);
    for (const QString& file : files)
        if (!QFile::exists(to + u'/' + file))
            QFile::copy(from + u'/' + file, to + u'/' + file);
}

} // namespace

QString TemplateFolder() {
    return ProgDataDir() + QStringLiteral("/Template Projects");
}

QString ArchivedTemplateFolder() {
    return TemplateFolder() + QStringLiteral("/Archive");
}

void InstallTemplateProjects(const QString& shippedFolder) {
    CopyMissing(shippedFolder, TemplateFolder());
    CopyMissing(shippedFolder + QStringLiteral("/Archive"), ArchivedTemplateFolder());
}

QStringList TemplateProjectFiles() {
    return QDir(TemplateFolder()).entryList(kProjectFiles, QDir::Files, QDir::Name);
}

bool HasArchivedTemplates() {
    return !QDir(ArchivedTemplateFolder()).entryList(kProjectFiles, QDir::Files).isEmpty();
}

} // namespace talvo
