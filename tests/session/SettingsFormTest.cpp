// The settings the operator changes while the program runs: the languages offered, the
// values read into the dialog and applied from it.
#include "session/SettingsForm.h"

#include "TestEnvironment.h"
#include "TestFiles.h"
#include "app/FormatLimiter.h"
#include "app/ProgramSettings.h"
#include "support/Translation.h"

#include <gtest/gtest.h>

using namespace talvo;

namespace {

class SettingsFormTest : public ::testing::Test {
protected:
    // The settings as they were, to be restored, read once they are loaded in the temporary
    // folders; the other tests run in English, whichever language a test chose.
    SettingsFormTest() {
        LoadProgramSettings();
        saved_ = ReadSettingsForm();
        saved_.language = QStringLiteral("English");
    }
    ~SettingsFormTest() override {
        ApplySettingsForm(saved_);
        ReleaseProgramSettings();
    }
    test::ScopedFolders folders_;
    SettingsForm saved_;
};

TEST(SettingsFormNames, LanguagesAreListedByNameInProperCase) {
    const struct {
        const char* file;
        const char* shown;
    } cases[] = {
        {"english", "English"},
        {"CHINESE TRADITIONAL", "Chinese Traditional"},
        {"ÉCOLE dU nord", "école Du Nord"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProperCaseName(QString::fromUtf8(c.file)), QString::fromUtf8(c.shown));

    const test::ScopedFolders folders(true);
    for (const char* file : {"english.lng", "CHINESE TRADITIONAL.lng", "Deutsch.lng", "notes.txt"})
        test::WriteFile(folders.ProgFiles() + "/" + file, "");
    EXPECT_EQ(AvailableLanguages(folders.ProgFiles()),
              (QStringList{"Chinese Traditional", "Deutsch", "English"}));
}

TEST_F(SettingsFormTest, AppliedValuesTakeEffectAtOnce) {
    Settings().Debug = 2;
    SettingsForm form = ReadSettingsForm();
    EXPECT_TRUE(form.debug) << "any debug level shows the box ticked";
    form.maxConcurrentFormats = 0;
    form.hashMethod = 1;
    form.soundNotifications = false;
    form.mountArrivingDrives = false;
    form.announceDriveStates = true;
    form.language = QStringLiteral("Deutsch");
    ApplySettingsForm(form);

    EXPECT_EQ(Settings().Debug, 1) << "a ticked box stores 1";
    EXPECT_EQ(FormatLimiter().MaxConcurrentActions(), 0) << "0: no limit";
    EXPECT_EQ(Settings().HashMethod, 1);
    EXPECT_FALSE(Settings().SoundNotifications);
    EXPECT_TRUE(Settings().AnnounceDriveStates);
    EXPECT_FALSE(Settings().MountArrivingDrives) << "the device monitor asks it each time";
    Settings().MountArrivingDrives = true;
    EXPECT_EQ(Settings().LanguageName, "Deutsch");
    EXPECT_NE(MesgText(Msg::StateComplete), "Complete") << "the German texts are loaded";
    EXPECT_EQ(MesgText(Msg::StateComplete, true), "Complete") << "logs stay English";
}

} // namespace
