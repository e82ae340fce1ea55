// Template fields: names between "{{" and "}}" in rewrite rules, check rules and profile
// values, replaced by the values of the project, an entry or a folder.
#include "project/SourceRecords.h"
#include "project/TalvoProject.h"
#include "support/FolderMacros.h"
#include "support/TextUtils.h"

#include <utility>
#include <vector>

namespace talvo {

namespace {

using Fields = std::vector<std::pair<const char*, QString>>;

// Replaces the fields in the order given, each only when it occurs.
QString Fill(const QString& text, const QString& prefix, const Fields& fields) {
    if (text.isEmpty())
        return text;
    QString result = text;
    for (const auto& [name, value] : fields) {
        const QString field =
            QStringLiteral("{{") + prefix + QLatin1String(name) + QStringLiteral("}}");
        if (ContainsText(result, field))
            result = ReplaceText(result, field, value);
    }
    return result;
}

qsizetype LastDelimiter(const QString& path) {
    return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
}

QString FolderOf(const QString& path) {
    const qsizetype at = LastDelimiter(path);
    return at < 0 ? QString() : path.left(at);
}

QString NameOf(const QString& path) {
    return path.mid(LastDelimiter(path) + 1);
}

QString ExtensionOf(const QString& path) {
    const QString name = NameOf(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

QString Component(const QString& folder, int n) {
    return n == 1 ? FirstToken(QStringLiteral("\\"), folder)
                  : NthToken(QStringLiteral("\\"), folder, n);
}

} // namespace

QString TSourceRec::ParseRecord(const QString& s, const QString& prefix) const {
    if (s.isEmpty() || !s.contains(QLatin1String("{{")))
        return s;
    const QString fileDir = FolderOf(TargetPath);
    return Fill(s, prefix,
                {
                    {"FileSpecId", QString::number(FileSpecId)},
                    {"SorsPath", SourcePath},
                    {"SorsDir", FolderOf(SourcePath)},
                    {"SorsName", NameOf(SourcePath)},
                    {"SorsExt", ExtensionOf(SourcePath)},
                    {"FilePath", TargetPath},
                    {"FileDir", fileDir},
                    {"FileDir1", Component(fileDir, 1)},
                    {"FileDir2", Component(fileDir, 2)},
                    {"FileDir3", Component(fileDir, 3)},
                    {"FileName", NameOf(TargetPath)},
                    {"FileExt", ExtensionOf(TargetPath)},
                    {"Dir1Seq", FormatSeq3(Dir1Id)},
                    {"Dir2Seq", FormatSeq3(Dir2Id)},
                    {"Dir3Seq", FormatSeq3(Dir3Id)},
                    {"NameSeq", FormatSeq3(NameId)},
                    {"FileSize", QString::number(FileSize)},
                    {"FileDate", FileTime.toString(QStringLiteral("yyyy-MM-dd"))},
                    {"FileTime", FileTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))},
                });
}

QString TSourceDirRec::ParseRecord(const QString& s, const QString& prefix) const {
    if (s.isEmpty() || !s.contains(QLatin1String("{{")))
        return s;
    return Fill(s, prefix,
                {
                    {"Path", TargetDir},
                    {"Dir", ParentDir()},
                    {"Dir1", Component(TargetDir, 1)},
                    {"Dir2", Component(TargetDir, 2)},
                    {"Dir3", Component(TargetDir, 3)},
                    {"Dir1Seq", FormatSeq3(Dir1Id)},
                    {"Dir2Seq", FormatSeq3(Dir2Id)},
                    {"Dir3Seq", FormatSeq3(Dir3Id)},
                    {"FolderCount", QString::number(DirCount)},
                    {"FileCount", QString::number(FileCount)},
                    {"TrackCount", QString::number(TrackCount)},
                    {"FileSize", QString::number(FileSize)},
                });
}

QString TTalvoProject::ParseRecord(const QString& text) const {
    if (text.isEmpty() || !text.contains(QLatin1String("{{")))
        return text;
    const QString first = FSourceList.empty() ? QString() : FSourceList.front()->DerivePath;
    const qsizetype slash = first.indexOf(u'/');
    return Fill(text, QString(),
                {
                    {"ProgFiles", ProgFilesDir()},
                    {"ProgData", ProgDataDir()},
                    {"UserData", UserDataDir()},
                    {"FirstTop", (slash < 0 ? first : first.left(slash)).trimmed()},
                    {"FirstDir", FolderOf(first)},
                });
}

} // namespace talvo
