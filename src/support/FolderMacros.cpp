/*
 * Works out the program's folders and expands "{Name}" macros in texts to those folders and a few
 * other values. It also keeps one shared control file under ProgDataDir that records the folders.
 * Each folder can be overridden by an environment variable. The control file is opened lazily on
 * the first read, write or clear, always behind one mutex, and stays open until
 * CloseApplicationControlFile drops it; any later access opens it again and writes the folders
 * once more. ControlFile calls the folder functions, and the folder paths use AppTitle, so a title
 * set later does not reach folders already recorded.
 */
#include "support/FolderMacros.h"

#include "support/OrvoIniFile.h"
#include "support/TextUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <memory>

namespace talvo {

namespace {

const QString kApplicationSection = QStringLiteral("Application");

// A function-local static, so the title is built on first use rather than during static
// initialisation; SetAppTitle assigns through the same reference.
QString& Title() {
    static QString title = QStringLiteral("TalvoCopy");
    return title;
}

// cleanPath drops a trailing slash and doubled delimiters, so "/opt/tc/" becomes "/opt/tc",
// keeping folders without a trailing delimiter.
QString FromEnvironment(const char* name) {
    return QDir::cleanPath(qEnvironmentVariable(name));
}

// An empty variable counts as unset, so "TALVOCOPY_PROGDATA=" falls through to the default folder.
bool HasEnvironment(const char* name) {
    return !qEnvironmentVariableIsEmpty(name);
}

// Without a QCoreApplication, the program's folder is read from the /proc link to the running
// executable, which exists on Linux.
QString ExecutableDir() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

// A folder that does not exist yet counts as writable when its direct parent exists and is
// writable, since it can then be created there.
bool CanWriteIn(const QString& folder) {
    if (QFileInfo(folder).isDir())
        return QFileInfo(folder).isWritable();
    const QString parent = QFileInfo(folder).absolutePath();
    return QFileInfo(parent).isDir() && QFileInfo(parent).isWritable();
}

QMutex& ControlFileMutex() {
    static QMutex mutex;
    return mutex;
}

// Holds the open control file; CloseApplicationControlFile resets it, and the next access through
// ControlFile reopens it.
std::unique_ptr<TOrvoIniFile>& ControlFileSlot() {
    static std::unique_ptr<TOrvoIniFile> file;
    return file;
}

// Opens the control file on first use and records the folders in it. Caller holds the
// mutex.
TOrvoIniFile& ControlFile() {
    auto& slot = ControlFileSlot();
    if (!slot) {
        // mkpath creates any missing parents and does nothing when the folder already exists.
        QDir().mkpath(ProgDataDir());
        slot = std::make_unique<TOrvoIniFile>(ProgDataDir() + QStringLiteral("/application.ctl"));
        slot->WriteString(kApplicationSection, QStringLiteral("ProgFiles"), ProgFilesDir());
        slot->WriteString(kApplicationSection, QStringLiteral("ProgData"), ProgDataDir());
        slot->WriteString(kApplicationSection, QStringLiteral("UserData"), UserDataDir());
        slot->WriteString(kApplicationSection, QStringLiteral("ProgTemp"), ProgTempDir());
        slot->WriteString(kApplicationSection, QStringLiteral("UserTemp"), UserTempDir());
        // Written at once: the language choice clears the changed mark later, and the
        // folders must reach the disk for other programs all the same.
        slot->UpdateFileIfPossible();
    }
    return *slot;
}

} // namespace

const QString& AppTitle() {
    return Title();
}
void SetAppTitle(const QString& title) {
    Title() = title;
}

// The environment wins; otherwise the executable's folder is used, unless it lacks English.lng and
// a share/talvocopy folder exists one level up, so /usr/bin gives /usr/share/talvocopy.
QString ProgFilesDir() {
    if (HasEnvironment("TALVOCOPY_PROGFILES"))
        return FromEnvironment("TALVOCOPY_PROGFILES");
    const QString dir = ExecutableDir();
    // Installed: the data files live in <prefix>/share/talvocopy, not beside the program.
    const QString shared = QDir::cleanPath(dir + QStringLiteral("/../share/talvocopy"));
    if (!QFileInfo::exists(dir + QStringLiteral("/English.lng")) && QFileInfo(shared).isDir())
        return shared;
    return dir;
}

QString ProgDataDir() {
    if (HasEnvironment("TALVOCOPY_PROGDATA"))
        return FromEnvironment("TALVOCOPY_PROGDATA");
    // The system-wide /var/lib/<title> is used only when CanWriteIn accepts it; otherwise the
    // per-user generic data location with the title appended.
    const QString system = QStringLiteral("/var/lib/") + AppTitle();
    if (CanWriteIn(system))
        return system;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' +
           AppTitle();
}

QString UserDataDir() {
    if (HasEnvironment("TALVOCOPY_USERDATA"))
        return FromEnvironment("TALVOCOPY_USERDATA");
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
           AppTitle();
}

QString ProgDocsDir() {
    if (HasEnvironment("TALVOCOPY_DOCS"))
        return FromEnvironment("TALVOCOPY_DOCS");
    return ProgDataDir() + QStringLiteral("/Documents");
}

// Shares TALVOCOPY_DOCS with ProgDocsDir, so that one variable points both document folders to the
// same place.
QString UserDocsDir() {
    if (HasEnvironment("TALVOCOPY_DOCS"))
        return FromEnvironment("TALVOCOPY_DOCS");
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u'/' + AppTitle();
}

QString ProgTempDir() {
    return ProgDataDir() + QStringLiteral("/temp");
}
QString UserTempDir() {
    return UserDataDir() + QStringLiteral("/temp");
}

QString ExpandFolderMacros(const QString& text) {
    // A text without any brace skips the table and every folder lookup.
    if (!text.contains(u'{'))
        return text;
    // Each value is computed only when its macro occurs, so {Language} reads the control file, and
    // takes its mutex, only when the text names it.
    const std::pair<const char*, QString (*)()> macros[] = {
        {"{ProgFiles}", ProgFilesDir},
        {"{ProgData}", ProgDataDir},
        {"{UserData}", UserDataDir},
        {"{ProgDocs}", ProgDocsDir},
        {"{UserDocs}", UserDocsDir},
        {"{ProgTemp}", ProgTempDir},
        {"{UserTemp}", UserTempDir},
        {"{Language}",
         [] {
             const QString language = ReadApplicationValue(QStringLiteral("Language"));
             // An unset or empty Language key yields "English".
             return language.isEmpty() ? QStringLiteral("English") : language;
         }},
        {"{AppName}", [] { return AppTitle(); }},
    };
    QString result = text;
    for (const auto& [macro, value] : macros) {
        const QString name = QString::fromLatin1(macro);
        if (ContainsText(result, name))
            result = ReplaceText(result, name, value());
    }
    return result;
}

bool IsTemplatePath(const QString& path) {
    return StartsWithText(ProgDataDir() + QStringLiteral("/Template"), path, true);
}

QString ReadApplicationValue(const QString& key) {
    // Every access to the control file, including its lazy opening, runs under this mutex, so two
    // threads never open it twice or interleave reads and writes.
    QMutexLocker lock(&ControlFileMutex());
    return ControlFile().ReadString(kApplicationSection, key, QString());
}

void WriteApplicationValue(const QString& key, const QString& value) {
    QMutexLocker lock(&ControlFileMutex());
    ControlFile().WriteString(kApplicationSection, key, value);
}

void ForgetApplicationFileChanges() {
    QMutexLocker lock(&ControlFileMutex());
    ControlFile().ClearModified();
}

void CloseApplicationControlFile() {
    QMutexLocker lock(&ControlFileMutex());
    // A Read or Write after this reopens the file, and ControlFile records the folders again.
    ControlFileSlot().reset();
}

} // namespace talvo
