// Template fields: names between "{{" and "}}" in rewrite rules, check rules and profile
// values, replaced by the values of the project, an entry or a folder.
#include "project/ProjectOptions.h"
#include "project/SourceRecords.h"
#include "project/TalvoProject.h"
#include "support/FolderMacros.h"
#include "support/TemplateText.h"
#include "support/TextUtils.h"

#include <QHash>

namespace talvo {

namespace {

// Either delimiter counts; -1 when the path has neither.
qsizetype LastDelimiter(const QString& path) {
    return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
}

// "C:\a\b.mp3" gives "C:\a"; a path with no delimiter gives an empty folder.
QString FolderOf(const QString& path) {
    const qsizetype at = LastDelimiter(path);
    return at < 0 ? QString() : path.left(at);
}

// With no delimiter the index is -1 + 1 = 0, so the whole path is the name.
QString NameOf(const QString& path) {
    return path.mid(LastDelimiter(path) + 1);
}

// The extension keeps its dot: "b.mp3" gives ".mp3", "b" gives empty; a dot in a folder name is
// not considered, as only the name part is searched.
QString ExtensionOf(const QString& path) {
    const QString name = NameOf(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

// Component 1 comes from FirstToken, later ones from NthToken, both split on "\".
QString Component(const QString& folder, int n) {
    return n == 1 ? FirstToken(QStringLiteral("\\"), folder)
                  : NthToken(QStringLiteral("\\"), folder, n);
}

// Field names as text keys, numbered in the order of their table.
QHash<QString, int> FieldIndex(std::initializer_list<const char*> names) {
    // Each name's value is its position in the list, so the list must follow the order of the
    // matching enum.
    QHash<QString, int> index;
    int i = 0;
    for (const char* name : names)
        index.insert(TextKey(QString::fromLatin1(name)), i++);
    return index;
}

// The order must match the names passed to FieldIndex in TSourceRec::ParseRecord, since the enum
// values are those positions.
enum FileField {
    fFileSpecId,
    fSorsPath,
    fSorsDir,
    fSorsName,
    fSorsExt,
    fFilePath,
    fFileDir,
    fFileDir1,
    fFileDir2,
    fFileDir3,
    fFileName,
    fFileExt,
    fDir1Seq,
    fDir2Seq,
    fDir3Seq,
    fNameSeq,
    fFileSize,
    fFileDate,
    fFileTime
};

// The order must match the names passed to FieldIndex in TSourceDirRec::ParseRecord.
enum FolderField {
    dPath,
    dDir,
    dDir1,
    dDir2,
    dDir3,
    dDir1Seq,
    dDir2Seq,
    dDir3Seq,
    dFolderCount,
    dFileCount,
    dTrackCount,
    dFileSize
};

} // namespace

QString TSourceRec::ParseRecord(const QString& s, const QString& prefix) const {
    // Built once on the first call and shared by all entries.
    static const QHash<QString, int> fields =
        FieldIndex({"FileSpecId", "SorsPath", "SorsDir", "SorsName", "SorsExt", "FilePath",
                    "FileDir", "FileDir1", "FileDir2", "FileDir3", "FileName", "FileExt", "Dir1Seq",
                    "Dir2Seq", "Dir3Seq", "NameSeq", "FileSize", "FileDate", "FileTime"});
    return FillTemplateFields(s, prefix, [&](const QString& name) -> std::optional<QString> {
        // An unknown name maps to -1 and reaches default, returning nullopt so that
        // FillTemplateFields decides what becomes of it.
        switch (fields.value(name, -1)) {
        case fFileSpecId:
            return QString::number(FileSpecId);
        case fSorsPath:
            return SourcePath;
        case fSorsDir:
            return FolderOf(SourcePath);
        case fSorsName:
            return NameOf(SourcePath);
        case fSorsExt:
            return ExtensionOf(SourcePath);
        case fFilePath:
            return TargetPath;
        case fFileDir:
            return FolderOf(TargetPath);
        case fFileDir1:
            // The numbered components come from the target folder, not from the target path, so
            // the file name is never one of them.
            return Component(FolderOf(TargetPath), 1);
        case fFileDir2:
            return Component(FolderOf(TargetPath), 2);
        case fFileDir3:
            return Component(FolderOf(TargetPath), 3);
        case fFileName:
            return NameOf(TargetPath);
        case fFileExt:
            return ExtensionOf(TargetPath);
        case fDir1Seq:
            return FormatSeq3(Dir1Id);
        case fDir2Seq:
            return FormatSeq3(Dir2Id);
        case fDir3Seq:
            return FormatSeq3(Dir3Id);
        case fNameSeq:
            return FormatSeq3(NameId);
        case fFileSize:
            return QString::number(FileSize);
        case fFileDate:
            // FileDate and FileTime both format FileTime, the first without the clock time.
            return FileTime.toString(QStringLiteral("yyyy-MM-dd"));
        case fFileTime:
            return FileTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        default:
            return std::nullopt;
        }
    });
}

QString TSourceDirRec::ParseRecord(const QString& s, const QString& prefix) const {
    static const QHash<QString, int> fields =
        FieldIndex({"Path", "Dir", "Dir1", "Dir2", "Dir3", "Dir1Seq", "Dir2Seq", "Dir3Seq",
                    "FolderCount", "FileCount", "TrackCount", "FileSize"});
    return FillTemplateFields(s, prefix, [&](const QString& name) -> std::optional<QString> {
        switch (fields.value(name, -1)) {
        case dPath:
            return TargetDir;
        case dDir:
            // Dir uses ParentDir(), while Path is the folder itself.
            return ParentDir();
        case dDir1:
            return Component(TargetDir, 1);
        case dDir2:
            return Component(TargetDir, 2);
        case dDir3:
            return Component(TargetDir, 3);
        case dDir1Seq:
            return FormatSeq3(Dir1Id);
        case dDir2Seq:
            return FormatSeq3(Dir2Id);
        case dDir3Seq:
            return FormatSeq3(Dir3Id);
        case dFolderCount:
            return QString::number(DirCount);
        case dFileCount:
            return QString::number(FileCount);
        case dTrackCount:
            return QString::number(TrackCount);
        case dFileSize:
            return QString::number(FileSize);
        default:
            return std::nullopt;
        }
    });
}

QString TTalvoProject::ParseRecord(const QString& text) const {
    return FillTemplateFields(text, QString(), [&](const QString& name) -> std::optional<QString> {
        // Taken from the first entry's DerivePath on each field lookup; empty when the source list
        // is empty, which makes FIRSTTOP and FIRSTDIR empty too.
        const QString first = FSourceList.empty() ? QString() : FSourceList.front()->DerivePath;
        if (name == u"PROGFILES")
            return ProgFilesDir();
        if (name == u"PROGDATA")
            return ProgDataDir();
        if (name == u"USERDATA")
            return UserDataDir();
        // The part before the first "/", trimmed: "Rock/Album/x.mp3" gives "Rock"; a path without
        // "/" is used whole.
        if (name == u"FIRSTTOP") {
            const qsizetype slash = first.indexOf(u'/');
            return (slash < 0 ? first : first.left(slash)).trimmed();
        }
        // FolderOf splits at the last "\" or "/", so "Rock/Album/x.mp3" gives "Rock/Album".
        if (name == u"FIRSTDIR")
            return FolderOf(first);
        return std::nullopt;
    });
}

QString TTalvoProject::ParseProjectOptions(const QString& text) const {
    // Options with an empty field name are not offered as template fields; built once on first
    // use.
    static const QHash<QString, const ProjectOption*> fields = [] {
        QHash<QString, const ProjectOption*> index;
        for (const ProjectOption& option : ProjectOptions())
            if (!option.field.isEmpty())
                index.insert(TextKey(option.field), &option);
        return index;
    }();
    return FillTemplateFields(text, QString(), [&](const QString& name) -> std::optional<QString> {
        const ProjectOption* option = fields.value(name, nullptr);
        if (!option)
            return std::nullopt;
        // AllocationSize reports TargetAllocationSize() rather than the option's stored text.
        if (option->key == QLatin1String("AllocationSize"))
            return QString::number(TargetAllocationSize());
        return OptionValueText(*this, *option);
    });
}

} // namespace talvo
