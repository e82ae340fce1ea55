// Reading and writing the project file: an INI document with an options section, read
// in a fixed key order so that the player profile supplies the defaults of later keys,
// and a files section with one line per file specification.
#include "app/ProgramSettings.h"
#include "players/PlayerProfiles.h"
#include "project/ProjectOptions.h"
#include "project/TalvoProject.h"
#include "support/FileUtils.h"
#include "support/FolderMacros.h"
#include "support/Hooks.h"
#include "support/NameCleaning.h"
#include "support/OrvoIniFile.h"

#include <QFileInfo>

namespace talvo {

namespace {

// The one section every option key is read from and written to; all the helpers below go through
// it.
const QString& Options() {
    return TTalvoProject::kOptionsSection;
}

// Tells a key that is absent from one that is present with a default-looking value, which the
// legacy branches need: they fall back to an old key only when the new one is missing.
bool Has(const TOrvoIniFile& ini, const char* key) {
    return ini.ValueExists(Options(), QString::fromLatin1(key));
}

bool ReadBool(const TOrvoIniFile& ini, const char* key, bool def) {
    return ini.ReadBool(Options(), QString::fromLatin1(key), def);
}

// Reads one option with the field's current value as the default.
void ReadCurrent(const TOrvoIniFile& ini, TTalvoProject& project, const ProjectOption& option) {
    // The field's current value is the default, so a key missing from the file leaves whatever
    // earlier reads or the constructor put there. Integer and choice fields share one integer
    // read: StoredNumber turns the current value into the default and SetFromNumber turns the
    // stored number back into the field's type.
    std::visit(
        [&](auto member) {
            auto& value = project.*member;
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>)
                value = ini.ReadBool(Options(), option.key, value);
            else if constexpr (std::is_same_v<T, QString>)
                value = ini.ReadString(Options(), option.key, value);
            else
                SetFromNumber(value, ini.ReadInteger(Options(), option.key, StoredNumber(value)));
        },
        option.member);
}

// Splits "source | target=description".
void SplitFileSpecLine(const QString& line, QString& source, QString& target,
                       QString& description) {
    // The '=' is searched from the bar onward, so an '=' inside the source part is not taken as
    // the description's start. For "D:\Music | Songs=Road trip", source is "D:\Music", target
    // "Songs", description "Road trip". For "D:\Music=Road trip", the source ends at the '=' and
    // the target is empty. With neither sign, sourceEnd is -1, left(-1) returns the whole line,
    // and target and description stay empty.
    const qsizetype bar = line.indexOf(u'|');
    const qsizetype eq = line.indexOf(u'=', bar < 0 ? 0 : bar);
    const qsizetype sourceEnd = bar >= 0 ? bar : eq;
    source = line.left(sourceEnd).trimmed();
    target = bar >= 0 ? line.mid(bar + 1, eq < 0 ? -1 : eq - bar - 1).trimmed() : QString();
    description = eq >= 0 ? line.mid(eq + 1).trimmed() : QString();
}

} // namespace

// A missing file is only reported through the error hook; reading then goes on with an empty
// document, so every option keeps its default. Afterwards the voice change time comes from the
// file and the project counts as unmodified.
void TTalvoProject::LoadFromFile(const QString& fileName, const ProjectCallback& callback) {
    SetFileName(fileName);
    if (!QFileInfo::exists(fileName))
        CallErrorHook(QStringLiteral("ERROR: The project file %1 does not exist: a new project "
                                     "with default options is opened")
                          .arg(fileName));
    const TOrvoIniFile ini(fileName);
    FLoading = true;
    LoadFromIniFile(ini, callback);
    FLoading = false;
    FVoiceChangeTime = FileTimeOrZero(fileName);
    Modified = false;
}

// Text lines become an in-memory INI document. Nothing is on disk, so the voice change time is now
// and the project counts as modified. FLoading is not set here, unlike LoadFromFile.
void TTalvoProject::LoadFromList(const QStringList& lines, const ProjectCallback& callback) {
    const auto ini = TOrvoIniFile::FromText(lines.join(u'\n'));
    LoadFromIniFile(*ini, callback);
    FVoiceChangeTime = QDateTime::currentDateTime();
    Modified = true;
}

// The callback runs after the options are read and before any file specification is added, so it
// sees the options but an empty specification list.
void TTalvoProject::LoadFromIniFile(const TOrvoIniFile& ini, const ProjectCallback& callback) {
    ReadOptions(ini);
    if (callback)
        callback();
    LoadFileSpecsFromIniFile(ini);
}

// The table order matters. Template comes before ProjectTitle because the title read uses
// FTemplate. TargetStruct is skipped because ReadPlayer reads it together with TargetPlayer. Keys
// with a legacy form or a special default go to ReadLegacyAwareOptions.
void TTalvoProject::ReadOptions(const TOrvoIniFile& ini) {
    for (const ProjectOption& option : ProjectOptions()) {
        const QString& key = option.key;
        // A template path makes the project a template even when the file has no Template key.
        if (key == QLatin1String("Template"))
            FTemplate = ReadBool(ini, "Template", false) || IsTemplatePath(FFileName);
        else if (key == QLatin1String("ProjectTitle"))
            FProjectTitle = UniqueTitle(
                ini.ReadString(Options(), key, QStringLiteral("New Project")), FTemplate, this);
        else if (key == QLatin1String("TargetPlayer"))
            ReadPlayer(ini);
        else if (key == QLatin1String("TargetStruct"))
            continue; // read together with the player
        else
            ReadLegacyAwareOptions(ini, key);
    }
}

void TTalvoProject::ReadPlayer(const TOrvoIniFile& ini) {
    // An old file that has no TargetPlayer key but TalvoStyleCopy=1 gets player "Talvo" with
    // structure 0. Otherwise the player falls back to the last target player in the program
    // settings, and the structure falls back to -1 when its key is absent.
    if (!Has(ini, "TargetPlayer") && ReadBool(ini, "TalvoStyleCopy", false)) {
        SetTargetPlayer(QStringLiteral("Talvo"), 0);
        return;
    }
    const QString player =
        ini.ReadString(Options(), QStringLiteral("TargetPlayer"), Settings().LastTargetPlayer);
    SetTargetPlayer(player, ini.ReadInteger(Options(), QStringLiteral("TargetStruct"), -1));
}

// The keys that have a legacy form or a default of their own; the rest read plainly.
void TTalvoProject::ReadLegacyAwareOptions(const TOrvoIniFile& ini, const QString& key) {
    // The dereference relies on the key coming from the option table itself, as ReadOptions passes
    // it.
    const ProjectOption& option = *FindProjectOption(key);
    // MultiLevelFolders missing and SingleLevelFolders=1 gives one level. In any other case for
    // this key, the branches below do not match, and the final else reads it plainly.
    if (key == QLatin1String("MultiLevelFolders") && !Has(ini, "MultiLevelFolders") &&
        ReadBool(ini, "SingleLevelFolders", false)) {
        FMultiLevelFolders = 1;
    } else if (key == QLatin1String("IncludeEmptyDirs") && !Has(ini, "IncludeEmptyDirs")) {
        FIncludeEmptyDirs = ReadBool(ini, "IncludeEmptySubdirs", FIncludeEmptyDirs);
    } else if (key == QLatin1String("OnlyExts") || key == QLatin1String("ReportExts")) {
        ReadCurrent(ini, *this, option);
        QString& list = key == QLatin1String("OnlyExts") ? FOnlyExts : FReportExts;
        list = CleanExtList(list);
    } else if (key == QLatin1String("SourceRewriteRules")) {
        FSourceRewriteRules = ini.ReadString(Options(), key, QString());
    } else if (key == QLatin1String("TargetRewriteRules")) {
        FTargetRewriteRules = ini.ReadString(Options(), key, QString());
    } else if (key == QLatin1String("InitializeDrive") && Has(ini, "DeleteExistingFiles") &&
               !Has(ini, "InitializeDrive")) {
        FInitializeDrive = !ReadBool(ini, "DeleteExistingFiles", false) ? DriveInitialization::Keep
                           : ReadBool(ini, "LeaveRootFiles", false)
                               ? DriveInitialization::DeleteFolders
                               : DriveInitialization::Empty;
    } else if (key == QLatin1String("DriveVolume")) {
        // The label is cleaned against FFileSystem, which FileSystem's earlier place in the table
        // has already set.
        FDriveVolume =
            SanitizeVolumeLabel(ini.ReadString(Options(), key, FDriveVolume), FFileSystem, true);
    } else if (key == QLatin1String("SetDriveVolume")) {
        // Without the key, setting the label is on exactly when a label was read just before.
        FSetDriveVolume = ReadBool(ini, "SetDriveVolume", !FDriveVolume.isEmpty());
    } else {
        ReadCurrent(ini, *this, option);
    }
}

// Every specification is added before the source list is updated once, at the end.
void TTalvoProject::LoadFileSpecsFromIniFile(const TOrvoIniFile& ini) {
    for (const QString& line : ini.ReadSectionValues(kFilesSection)) {
        QString source, target, description;
        SplitFileSpecLine(line, source, target, description);
        AddFileSpec(source, target, description);
    }
    UpdateSourceList();
}

// Returns false with a reason in *error when error is non-null. The Template key is written only
// for a template path. After a successful save, the in-memory project is no longer a template and
// counts as unmodified.
bool TTalvoProject::SaveToFile(const QString& fileName, QString* error) {
    const QFileInfo info(fileName);
    // The file is updated in place: keys of other programs in it must survive, so a file
    // that cannot be read is not overwritten, and only a regular file is read at all.
    if (info.exists() && (!info.isFile() || !info.isReadable())) {
        if (error)
            *error = info.isFile() ? QStringLiteral("cannot read the existing file")
                                   : QStringLiteral("it is not a regular file");
        return false;
    }
    TOrvoIniFile ini(fileName);
    if (IsTemplatePath(fileName))
        ini.WriteBool(kOptionsSection, QStringLiteral("Template"), true);
    WriteOptions(ini);
    WriteFileSpecs(ini);
    if (!ini.UpdateFile(error)) {
        ini.ClearModified();
        return false;
    }
    SetFileName(fileName);
    FTemplate = false;
    Modified = false;
    return true;
}

// Template is not in the save order, so it reaches the file only through SaveToFile. The two old
// keys are removed when OnlyExts is reached, just before it is written.
void TTalvoProject::WriteOptions(TOrvoIniFile& ini) const {
    for (const QString& key : ProjectOptionSaveOrder()) {
        if (key == QLatin1String("OnlyExts")) {
            ini.DeleteKey(kOptionsSection, QStringLiteral("IncludeEmptySubdirs"));
            ini.DeleteKey(kOptionsSection, QStringLiteral("ZedavirerOffSignal"));
        }
        // Every key in the save order is in the option table, so FindProjectOption never returns
        // null here.
        ini.WriteString(kOptionsSection, key, OptionValueText(*this, *FindProjectOption(key)));
    }
}

// The section is erased first, so removed specifications do not linger. Each one is written with
// "source | target" as the key and the description as the value, the shape SplitFileSpecLine takes
// apart when the file is read.
void TTalvoProject::WriteFileSpecs(TOrvoIniFile& ini) const {
    ini.EraseSection(kFilesSection);
    for (const auto& spec : FFileSpecList)
        ini.WriteString(kFilesSection,
                        spec->SourceSpec() + QStringLiteral(" | ") + spec->TargetSpec(),
                        spec->Description);
}

} // namespace talvo
