/*
 * Turns a project path from the command line into a loaded project, refusing anything that is not
 * a readable regular file before loading. Commands also get one call that adds the argument,
 * parses the command line and loads the project.
 */
#include "cli/ProjectInput.h"

#include "cli/Commands.h"

#include <QFile>
#include <QFileInfo>

namespace talvo::cli {

std::unique_ptr<TTalvoProject> LoadProjectArgument(const QString& path) {
    QFile file(path);
    const QFileInfo info(path);
    // A folder is no project, and a device or pipe could be read without end.
    const QString notFile = info.isDir() ? QStringLiteral("it is a folder")
                                         : QStringLiteral("it is not a regular file");
    // The file is opened only to prove it can be read; loading reads it again through its absolute
    // path.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        Fail(kUsageError,
             QStringLiteral("cannot read the project file %1: %2")
                 .arg(path, info.exists() && !info.isFile() ? notFile : file.errorString()));
        return nullptr;
    }
    // The project is created with an empty path and then filled by LoadFromFile.
    auto project = std::make_unique<TTalvoProject>(QString());
    project->LoadFromFile(QFileInfo(path).absoluteFilePath());
    return project;
}

int RefuseCriticalProject(const TTalvoProject& project, const QString& path) {
    if (!project.CriticalError)
        return kSuccess;
    return Fail(kCriticalError, QStringLiteral("%1 has a critical error and cannot be copied; see "
                                               "'talvocopy-cli check %1'")
                                    .arg(path));
}

std::unique_ptr<TTalvoProject> LoadProjectCommand(QCommandLineParser& parser,
                                                  const QStringList& arguments, int& exitCode) {
    parser.addPositionalArgument("PROJECT", "The project file (.talvo or .plvcopy).");
    if (const auto done = ParseArguments(parser, arguments, 1, 1)) {
        exitCode = *done;
        return nullptr;
    }
    auto project = LoadProjectArgument(parser.positionalArguments()[0]);
    // A null project means its reason was already printed; the exit code becomes a usage error.
    exitCode = project ? kSuccess : kUsageError;
    return project;
}

} // namespace talvo::cli
