/*
 * Checks loading, saving and releasing the settings file: defaults for a missing or unreadable
 * file, ProjectDir as the fallback folder, the summary line, the format maximum that goes to the
 * shared format limiter, the archived players section, and how a language is chosen from the
 * settings file, the installer's control file and the language files present. A run goes
 * LoadProgramSettings, then SaveProgramSettings only on a normal end, then ReleaseProgramSettings,
 * with the control file and language closed after. Settings() and FormatLimiter() serve the whole
 * process, so every test puts their values back.
 */
#include "app/ProgramSettings.h"

#include "TestEnvironment.h"
#include "TestFiles.h"
#include "app/FormatLimiter.h"
#include "support/FolderMacros.h"
#include "support/IniDocument.h"
#include "support/OrvoIniFile.h"
#include "support/Translation.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace talvo;

namespace {

// Section names as they appear in the files, used to read the written files back.
const QString kOptions = QStringLiteral("TalvoCopy Options");
const QString kProgramOptions = QStringLiteral("ProgramOptions");
const QString kApplication = QStringLiteral("Application");

// The settings values as a test found them: other tests read them (last player, hash
// method), so every test here puts them back.
struct SavedSettings {
    // The format maximum lives in the limiter rather than the settings, so it is read from
    // FormatLimiter and set back there.
    explicit SavedSettings(const ProgramSettings& s)
        : openProjectDir(s.OpenProjectDir), saveProjectDir(s.SaveProjectDir),
          addFolderDir(s.AddFolderDir), lastSourceDir(s.LastSourceDir),
          lastTargetPlayer(s.LastTargetPlayer), lastTargetStruct(s.LastTargetStruct),
          showUSBDetails(s.ShowUSBDetails), hideAbsentDrives(s.HideAbsentDrives),
          hideMasterDrives(s.HideMasterDrives), hashMethod(s.HashMethod),
          soundNotifications(s.SoundNotifications), announceDriveStates(s.AnnounceDriveStates),
          mountArrivingDrives(s.MountArrivingDrives), debug(s.Debug), logToDevice(s.LogToDevice),
          archivedPlayers(s.ArchivedPlayers), languageName(s.LanguageName),
          maxConcurrentFormats(FormatLimiter().MaxConcurrentActions()) {}

    void RestoreTo(ProgramSettings& s) const {
        s.OpenProjectDir = openProjectDir;
        s.SaveProjectDir = saveProjectDir;
        s.AddFolderDir = addFolderDir;
        s.LastSourceDir = lastSourceDir;
        s.LastTargetPlayer = lastTargetPlayer;
        s.LastTargetStruct = lastTargetStruct;
        s.ShowUSBDetails = showUSBDetails;
        s.HideAbsentDrives = hideAbsentDrives;
        s.HideMasterDrives = hideMasterDrives;
        s.HashMethod = hashMethod;
        s.SoundNotifications = soundNotifications;
        s.AnnounceDriveStates = announceDriveStates;
        s.MountArrivingDrives = mountArrivingDrives;
        s.Debug = debug;
        s.LogToDevice = logToDevice;
        s.ArchivedPlayers = archivedPlayers;
        s.LanguageName = languageName;
        FormatLimiter().SetMaxConcurrentActions(maxConcurrentFormats);
    }

    QString openProjectDir, saveProjectDir, addFolderDir, lastSourceDir, lastTargetPlayer;
    int lastTargetStruct;
    bool showUSBDetails, hideAbsentDrives, hideMasterDrives;
    int hashMethod;
    bool soundNotifications, announceDriveStates, mountArrivingDrives;
    int debug;
    bool logToDevice;
    QStringList archivedPlayers;
    QString languageName;
    int maxConcurrentFormats;
};

// Closes the settings file, the control file and the language file that a start opens.
void EndOfRun() {
    // Release closes without saving, as an abnormal end does.
    ReleaseProgramSettings();
    CloseApplicationControlFile();
    UnloadLanguage();
}

class ProgramSettingsTestBase : public ::testing::Test {
protected:
    explicit ProgramSettingsTestBase(bool withProgFiles) : folders_(withProgFiles) {}
    // The control file is closed before each test so none stays open from an earlier one.
    void SetUp() override { CloseApplicationControlFile(); }
    // The run is ended and then the values found are restored, so the next test starts with no
    // files open and the settings as they were.
    void TearDown() override {
        EndOfRun();
        saved_.RestoreTo(Settings());
    }

    static void WriteSettingsFile(const QByteArray& content) {
        test::WriteFile(SettingsFilePath(), content);
    }
    static IniDocument OnDisk(const QString& path) {
        IniDocument doc;
        // The check sits in the helper, so a file that cannot be loaded fails the test while the
        // document is still returned.
        EXPECT_TRUE(LoadIniDocument(path, doc));
        return doc;
    }
    static QString OptionOnDisk(const QString& key) {
        return OnDisk(SettingsFilePath()).Value(kOptions, key).trimmed();
    }

    test::ScopedFolders folders_;

private:
    // Built with the fixture, before SetUp or the test body run, so it holds the values as the
    // test found them.
    SavedSettings saved_{Settings()};
};

class ProgramSettingsFile : public ProgramSettingsTestBase {
protected:
    ProgramSettingsFile() : ProgramSettingsTestBase(false) {}
};

// A program folder of its own, holding only the language files a test writes.
class ProgramSettingsLanguage : public ProgramSettingsTestBase {
protected:
    ProgramSettingsLanguage() : ProgramSettingsTestBase(true) {}

    // Each language file names itself in one text, so the test sees which file was loaded.
    static void AddLanguageFile(const QString& name) {
        // Deutsch.lng, for one, holds Error=Deutsch-Error under [Dialogs], so LangText names the
        // file that was loaded.
        test::WriteFile(ProgFilesDir() + u'/' + name + QStringLiteral(".lng"),
                        "[Dialogs]\r\nError=" + name.toUtf8() + "-Error\r\n");
    }
    static void WriteControlFile(const QString& language) {
        test::WriteFile(ProgDataDir() + QStringLiteral("/application.ctl"),
                        "[Application]\r\nLanguage=" + language.toUtf8() + "\r\n");
    }
    static QString LoadedLanguage() {
        QString text = LangText(QStringLiteral("Dialogs"), QStringLiteral("Error"));
        // chopped(6) removes "-Error": "Deutsch-Error" gives "Deutsch"; a text without that ending
        // comes back as it is.
        return text.endsWith(QStringLiteral("-Error")) ? text.chopped(6) : text;
    }
};

} // namespace

TEST_F(ProgramSettingsFile, MissingFileGivesDefaultsAndCreatesTheFolder) {
    // The user data folder points two levels into folders that do not exist yet, so the load must
    // create the whole path.
    qputenv("TALVOCOPY_USERDATA", folders_.Path(QStringLiteral("/a/b/UserData")).toUtf8());
    // Values left from an earlier load must not survive a load without a file.
    ProgramSettings& s = Settings();
    s.LastTargetPlayer = QStringLiteral("Old");
    s.LastTargetStruct = 4;
    s.ShowUSBDetails = s.HideAbsentDrives = true;
    s.HideMasterDrives = s.SoundNotifications = s.LogToDevice = false;
    s.MountArrivingDrives = false;
    s.AnnounceDriveStates = true;
    s.HashMethod = 0;
    s.Debug = 3;
    s.ArchivedPlayers = QStringList{QStringLiteral("Old=1")};

    LoadProgramSettings();
    EXPECT_TRUE(QFileInfo(folders_.Path(QStringLiteral("/a/b/UserData"))).isDir());
    // Without a file the open folder gets a non-empty default and the save, add and source folders
    // copy it.
    EXPECT_FALSE(s.OpenProjectDir.isEmpty());
    EXPECT_EQ(s.SaveProjectDir, s.OpenProjectDir);
    EXPECT_EQ(s.AddFolderDir, s.OpenProjectDir);
    EXPECT_EQ(s.LastSourceDir, s.OpenProjectDir);
    EXPECT_EQ(s.LastTargetPlayer, QString());
    EXPECT_EQ(s.LastTargetStruct, -1);
    EXPECT_FALSE(s.ShowUSBDetails);
    EXPECT_FALSE(s.HideAbsentDrives);
    EXPECT_TRUE(s.HideMasterDrives);
    EXPECT_EQ(s.HashMethod, 3);
    EXPECT_TRUE(s.SoundNotifications);
    EXPECT_TRUE(s.MountArrivingDrives);
    EXPECT_FALSE(s.AnnounceDriveStates);
    EXPECT_EQ(s.Debug, 0);
    EXPECT_TRUE(s.LogToDevice);
    EXPECT_TRUE(s.ArchivedPlayers.isEmpty());
    // A missing file gives the limiter a maximum of 2, not the limiter's own starting value of 1.
    EXPECT_EQ(FormatLimiter().MaxConcurrentActions(), 2);
}

// A folder where the file should be: it can be neither read nor written.
TEST_F(ProgramSettingsFile, UnreadableFileGivesDefaultsAndSavingIsHarmless) {
    // mkpath makes a directory at the settings file's own path.
    ASSERT_TRUE(QDir().mkpath(SettingsFilePath()));
    Settings().HashMethod = 0;
    LoadProgramSettings();
    EXPECT_EQ(Settings().HashMethod, 3);
    EXPECT_EQ(FormatLimiter().MaxConcurrentActions(), 2);
    // Saving and releasing leave the directory in place instead of replacing it with a file.
    SaveProgramSettings();
    ReleaseProgramSettings();
    EXPECT_TRUE(QFileInfo(SettingsFilePath()).isDir());
}

TEST_F(ProgramSettingsFile, DefaultSummary) {
    LoadProgramSettings();
    // An empty name with no language files at all gives English, which opens the summary.
    SetLanguage(QString());
    EXPECT_EQ(SettingsSummary(),
              QStringLiteral("Language: English; Max Concurrent Formats: 2; Hash Method: 128-bit "
                             "MD5; Sound Notifications: On; Announce Drive States: Off; Show USB "
                             "Details: Off; Hide Absent Drives: Off; Hide Master Drives: On; Mount "
                             "Arriving Drives: On; Debug Mode: 0; Log To Device: On"));
}

// An empty or missing OpenProjectDir or SaveProjectDir falls back to ProjectDir, whatever the
// order of keys: in the second case Open is empty and takes D:\Projects while Save keeps its own
// E:\Saved.
TEST_F(ProgramSettingsFile, ProjectDirIsTheFallbackForOpenAndSave) {
    const struct {
        const char* file;
        const char* open;
        const char* save;
    } cases[] = {
        {"ProjectDir=D:\\Projects", "D:\\Projects", "D:\\Projects"},
        {"ProjectDir=D:\\Projects\r\nOpenProjectDir=\r\nSaveProjectDir=E:\\Saved", "D:\\Projects",
         "E:\\Saved"},
        {"OpenProjectDir=/srv/open\r\nProjectDir=D:\\Projects", "/srv/open", "D:\\Projects"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case writes a fresh file and releases after, so no value carries into the next
        // case.
        WriteSettingsFile(QByteArray("[TalvoCopy Options]\r\n") + c.file + "\r\n");
        LoadProgramSettings();
        EXPECT_EQ(Settings().OpenProjectDir, QString::fromUtf8(c.open));
        EXPECT_EQ(Settings().SaveProjectDir, QString::fromUtf8(c.save));
        ReleaseProgramSettings();
    }
}

TEST_F(ProgramSettingsFile, SaveWritesBothProjectFoldersAndLeavesProjectDir) {
    // Saving writes the fallback value into both OpenProjectDir and SaveProjectDir and keeps the
    // ProjectDir key as it was.
    WriteSettingsFile("[TalvoCopy Options]\r\nProjectDir=D:\\Projects\r\n");
    LoadProgramSettings();
    SaveProgramSettings();
    ReleaseProgramSettings();
    EXPECT_EQ(OptionOnDisk(QStringLiteral("OpenProjectDir")), QStringLiteral("D:\\Projects"));
    EXPECT_EQ(OptionOnDisk(QStringLiteral("SaveProjectDir")), QStringLiteral("D:\\Projects"));
    EXPECT_EQ(OptionOnDisk(QStringLiteral("ProjectDir")), QStringLiteral("D:\\Projects"));
}

// Only a Debug value above 0 is debug mode; -1 and a missing key are not.
TEST_F(ProgramSettingsFile, DebugModeWhenDebugIsAboveZero) {
    const struct {
        const char* line;
        bool debugMode;
    } cases[] = {
        {"Debug=2", true}, {"Debug=1", true}, {"Debug=0", false}, {"Debug=-1", false}, {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        WriteSettingsFile(QByteArray("[TalvoCopy Options]\r\n") + c.line + "\r\n");
        LoadProgramSettings();
        EXPECT_EQ(IsDebugMode(), c.debugMode);
        ReleaseProgramSettings();
    }
}

TEST_F(ProgramSettingsFile, MaxConcurrentFormatsGoesToTheLimiter) {
    const struct {
        const char* line;
        int maximum;
    } cases[] = {
        {"", 2},
        {"MaxConcurrentFormats=0", 0},
        {"MaxConcurrentFormats=5", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The limiter is set to 1 before each load, so the maximum seen must come from the load:
        // no key gives 2, and 0 stays 0, which the limiter reads as no limit.
        FormatLimiter().SetMaxConcurrentActions(1);
        WriteSettingsFile(QByteArray("[TalvoCopy Options]\r\n") + c.line + "\r\n");
        LoadProgramSettings();
        EXPECT_EQ(FormatLimiter().MaxConcurrentActions(), c.maximum);
        EXPECT_TRUE(SettingsSummary().contains(
            QStringLiteral("; Max Concurrent Formats: %1; ").arg(c.maximum)));
        ReleaseProgramSettings();
    }
}

// A HashMethod outside 0 to 3 is kept as loaded, not replaced by the default 3, and the summary
// shows its name as empty text between the separators.
TEST_F(ProgramSettingsFile, UnknownHashMethodHasAnEmptyName) {
    WriteSettingsFile("[TalvoCopy Options]\r\nHashMethod=7\r\n");
    LoadProgramSettings();
    EXPECT_EQ(Settings().HashMethod, 7);
    EXPECT_TRUE(
        SettingsSummary().contains(QStringLiteral("; Hash Method: ; Sound Notifications: ")))
        << SettingsSummary().toStdString();
}

// Every field is saved, the fields are cleared, and a reload must bring each value back; flags
// appear on disk as 1 and 0.
TEST_F(ProgramSettingsFile, SavedValuesLoadBackUnchanged) {
    LoadProgramSettings();
    ProgramSettings& s = Settings();
    s.OpenProjectDir = QStringLiteral("/srv/open");
    s.SaveProjectDir = QStringLiteral("/srv/save");
    s.AddFolderDir = QStringLiteral("/srv/add");
    s.LastSourceDir = QStringLiteral("/srv/music");
    s.LastTargetPlayer = QStringLiteral("Tivo5");
    s.LastTargetStruct = 2;
    s.ShowUSBDetails = s.HideAbsentDrives = true;
    s.HideMasterDrives = s.SoundNotifications = s.LogToDevice = false;
    s.MountArrivingDrives = false;
    s.AnnounceDriveStates = true;
    s.HashMethod = 1;
    s.SourceReadWindowMB = 128;
    s.Debug = 2;
    s.ArchivedPlayers = QStringList{QStringLiteral("Tivo4=1"), QStringLiteral("Tivo3=0")};
    FormatLimiter().SetMaxConcurrentActions(4);
    SaveProgramSettings();
    ReleaseProgramSettings();

    EXPECT_EQ(OptionOnDisk(QStringLiteral("ShowUSBDetails")), QStringLiteral("1"));
    EXPECT_EQ(OptionOnDisk(QStringLiteral("HideMasterDrives")), QStringLiteral("0"));
    EXPECT_EQ(OptionOnDisk(QStringLiteral("MountArrivingDrives")), QStringLiteral("0"));
    EXPECT_EQ(OptionOnDisk(QStringLiteral("AnnounceDriveStates")), QStringLiteral("1"));
    // SourceReadWindowMB and the limiter are cleared too, since they travel through the file as
    // well.
    s.OpenProjectDir = s.SaveProjectDir = s.AddFolderDir = s.LastSourceDir = QString();
    s.LastTargetPlayer = QString();
    s.AnnounceDriveStates = false;
    s.SourceReadWindowMB = 0;
    FormatLimiter().SetMaxConcurrentActions(1);

    LoadProgramSettings();
    EXPECT_EQ(s.OpenProjectDir, QStringLiteral("/srv/open"));
    EXPECT_EQ(s.SaveProjectDir, QStringLiteral("/srv/save"));
    EXPECT_EQ(s.AddFolderDir, QStringLiteral("/srv/add"));
    EXPECT_EQ(s.LastSourceDir, QStringLiteral("/srv/music"));
    EXPECT_EQ(s.LastTargetPlayer, QStringLiteral("Tivo5"));
    EXPECT_EQ(s.LastTargetStruct, 2);
    EXPECT_TRUE(s.ShowUSBDetails);
    EXPECT_TRUE(s.HideAbsentDrives);
    EXPECT_FALSE(s.HideMasterDrives);
    EXPECT_FALSE(s.SoundNotifications);
    EXPECT_FALSE(s.MountArrivingDrives);
    EXPECT_TRUE(s.AnnounceDriveStates);
    EXPECT_FALSE(s.LogToDevice);
    EXPECT_EQ(s.HashMethod, 1);
    EXPECT_EQ(s.SourceReadWindowMB, 128);
    EXPECT_EQ(s.Debug, 2);
    EXPECT_EQ(s.ArchivedPlayers,
              (QStringList{QStringLiteral("Tivo4=1"), QStringLiteral("Tivo3=0")}));
    EXPECT_EQ(FormatLimiter().MaxConcurrentActions(), 4);
}

// Only the ArchivedPlayers section is rewritten on save: OldA and OldB give way to New=1, while
// Left=10 under TalvoCopyForm survives.
TEST_F(ProgramSettingsFile, ArchivedPlayersSectionIsReplacedOnSave) {
    WriteSettingsFile("[ArchivedPlayers]\r\nOldA=1\r\nOldB=1\r\n\r\n"
                      "[TalvoCopyForm]\r\nLeft=10\r\n");
    LoadProgramSettings();
    EXPECT_EQ(Settings().ArchivedPlayers,
              (QStringList{QStringLiteral("OldA=1"), QStringLiteral("OldB=1")}));
    Settings().ArchivedPlayers = QStringList{QStringLiteral("New=1")};
    SaveProgramSettings();
    ReleaseProgramSettings();

    const IniDocument disk = OnDisk(SettingsFilePath());
    EXPECT_EQ(disk.SectionValues(QStringLiteral("ArchivedPlayers")),
              QStringList{QStringLiteral("New=1")});
    EXPECT_EQ(disk.Value(QStringLiteral("TalvoCopyForm"), QStringLiteral("Left")).trimmed(),
              QStringLiteral("10"));
}

// An abnormal end never saves: the file keeps the state of the previous normal end.
TEST_F(ProgramSettingsFile, ReleaseWithoutSaveLeavesTheFileAlone) {
    const QByteArray content = "[TalvoCopy Options]\r\nHashMethod=1\r\n";
    WriteSettingsFile(content);
    LoadProgramSettings();
    Settings().HashMethod = 2;
    ReleaseProgramSettings();
    // The bytes on disk match what was written, so HashMethod=2 was never saved.
    EXPECT_EQ(test::ReadFile(SettingsFilePath()), content);
}

// The cases trace the choice: installed French maps to the file Français and Spanish to Española;
// lower-case french matches nothing and falls to English; Nederlands is used as written; an
// installed name without its file, or no name at all, gives English. A stored Deutsch wins when
// Deutsch.lng exists, otherwise the installed language is used.
TEST_F(ProgramSettingsLanguage, EmptyNameChoosesStoredThenInstalledThenEnglish) {
    const struct {
        const char* installed; // [Application] Language of the control file
        const char* stored;    // [ProgramOptions] Language of the settings file
        std::vector<const char*> files;
        const char* expected;
    } cases[] = {
        {"French", "", {"Français"}, "Français"},
        {"French", "", {}, "English"},
        {"Spanish", "", {"Española"}, "Española"},
        {"ChineseSimplified", "", {"简体中文"}, "简体中文"},
        {"french", "", {"Français"}, "English"},
        {"Nederlands", "", {"Nederlands"}, "Nederlands"},
        {"", "", {"Français"}, "English"},
        {"French", "Deutsch", {"Français", "Deutsch"}, "Deutsch"},
        {"French", "Deutsch", {"Français"}, "Français"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.installed) + " / " + c.stored + " -> " + c.expected);
        // Fresh folders per case keep one case's language and control files out of the next.
        test::ScopedFolders folders(true);
        AddLanguageFile(QStringLiteral("English"));
        for (const char* file : c.files)
            AddLanguageFile(QString::fromUtf8(file));
        if (*c.installed)
            WriteControlFile(QString::fromUtf8(c.installed));
        if (*c.stored)
            WriteSettingsFile(QByteArray("[ProgramOptions]\r\nLanguage=") + c.stored + "\r\n");

        LoadProgramSettings();
        SetLanguage(QString());
        const QString expected = QString::fromUtf8(c.expected);
        EXPECT_EQ(Settings().LanguageName, expected);
        EXPECT_EQ(LoadedLanguage(), expected);
        // The {Language} folder macro expands to the chosen name as well.
        EXPECT_EQ(ExpandFolderMacros(QStringLiteral("{Language}")), expected);
        // The run is ended so the next case loads its language afresh.
        EndOfRun();
    }
}

// Choosing the installed language leaves the control file's French as written, rather than putting
// the shown name Français there.
TEST_F(ProgramSettingsLanguage, InstalledLanguageStaysAsTheInstallerWroteIt) {
    AddLanguageFile(QStringLiteral("Français"));
    WriteControlFile(QStringLiteral("French"));
    LoadProgramSettings();
    SetLanguage(QString());
    ASSERT_EQ(Settings().LanguageName, QStringLiteral("Français"));
    EndOfRun();

    const IniDocument control = OnDisk(ProgDataDir() + QStringLiteral("/application.ctl"));
    EXPECT_EQ(control.Value(kApplication, QStringLiteral("Language")).trimmed(),
              QStringLiteral("French"));
    // The control file also holds the five program folders by key, as the folder functions return
    // them.
    const struct {
        const char* key;
        QString folder;
    } folders[] = {
        {"ProgFiles", ProgFilesDir()}, {"ProgData", ProgDataDir()}, {"UserData", UserDataDir()},
        {"ProgTemp", ProgTempDir()},   {"UserTemp", UserTempDir()},
    };
    for (const auto& f : folders) {
        SCOPED_TRACE(f.key);
        EXPECT_EQ(control.Value(kApplication, QString::fromLatin1(f.key)).trimmed(), f.folder);
    }
    EXPECT_FALSE(OnDisk(SettingsFilePath()).KeyExists(kProgramOptions, QStringLiteral("Language")))
        << "only a language the user chose is remembered";
}

// A language set by name is stored under [ProgramOptions] in the settings file, not in the control
// file, and the next load with an empty name picks it up.
TEST_F(ProgramSettingsLanguage, ChosenLanguageIsRememberedForTheNextStart) {
    AddLanguageFile(QStringLiteral("English"));
    AddLanguageFile(QStringLiteral("Deutsch"));
    LoadProgramSettings();
    SetLanguage(QStringLiteral("Deutsch"));
    EXPECT_EQ(Settings().LanguageName, QStringLiteral("Deutsch"));
    EXPECT_EQ(LoadedLanguage(), QStringLiteral("Deutsch"));
    EndOfRun();
    EXPECT_EQ(
        OnDisk(SettingsFilePath()).Value(kProgramOptions, QStringLiteral("Language")).trimmed(),
        QStringLiteral("Deutsch"));
    EXPECT_FALSE(OnDisk(ProgDataDir() + QStringLiteral("/application.ctl"))
                     .KeyExists(kApplication, QStringLiteral("Language")));

    // A second load in the same folders reads the stored Deutsch back.
    LoadProgramSettings();
    SetLanguage(QString());
    EXPECT_EQ(Settings().LanguageName, QStringLiteral("Deutsch"));
}
