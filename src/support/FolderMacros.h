#pragma once
// The program's folders, the "{ProgData}"-style macros that name them in texts, and the
// application control file through which other programs find them. Every folder can be
// set through an environment variable (TALVOCOPY_PROGFILES, TALVOCOPY_PROGDATA,
// TALVOCOPY_USERDATA, TALVOCOPY_DOCS), so tests and portable installs never touch the
// user's home. Folders are native paths without a trailing delimiter.
#include <QString>

namespace talvo {

const QString& AppTitle();
void SetAppTitle(const QString& title);

QString ProgFilesDir();
QString ProgDataDir();
QString UserDataDir();
QString ProgDocsDir();
QString UserDocsDir();
QString ProgTempDir();
QString UserTempDir();

QString ExpandFolderMacros(const QString& text);
// True when a project file lies in a template folder: {ProgData}/Template…
bool IsTemplatePath(const QString& path);

QString ReadApplicationValue(const QString& key);
void WriteApplicationValue(const QString& key, const QString& value);
// Clears the changed mark of the control file, so values written since stay in memory.
void ForgetApplicationFileChanges();
// Writes the control file if it changed and closes it (program end).
void CloseApplicationControlFile();

} // namespace talvo
