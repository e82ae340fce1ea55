#pragma once
// Loading a project named on the command line, with a clear refusal for a file that is
// missing or cannot be read (a missing file would otherwise load as an empty project).
#include "project/TalvoProject.h"

#include <QCommandLineParser>
#include <memory>

namespace talvo::cli {

// Null, with the reason printed, when the file cannot be read.
std::unique_ptr<TTalvoProject> LoadProjectArgument(const QString& path);

// A project with a critical error is copied and verified nowhere: the refusal is printed
// and the exit code for it returned; 0 for any other project.
int RefuseCriticalProject(const TTalvoProject& project, const QString& path);

// For commands that take one project file: adds the PROJECT argument to the parser the
// command has set up, parses and loads the project. Null when the command must end now
// (help shown, usage error, unreadable file), with exitCode set.
std::unique_ptr<TTalvoProject> LoadProjectCommand(QCommandLineParser& parser,
                                                  const QStringList& arguments, int& exitCode);

} // namespace talvo::cli
