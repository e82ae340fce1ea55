// The settings dialog shows the settings, changes nothing when cancelled, and on OK
// applies them: a new language reaches the open main window at once.
#include "gui/SettingsDialog.h"
#include "drivelist/DriveListFrame.h"
#include "gui/DriveListView.h"
#include "gui/DrivePanel.h"

#include "TestEnvironment.h"
#include "app/ProgramSettings.h"
#include "drivelist/ProjectList.h"
#include "drivelist/Station.h"
#include "gui/MainWindow.h"
#include "support/FolderMacros.h"
#include "support/Translation.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace talvo {
namespace {

class SettingsDialogTest : public ::testing::Test {
protected:
    // The settings as they were, to be restored, read once they are loaded in the temporary
    // folders; the other tests run in English, whichever language a test chose.
    SettingsDialogTest() {
        LoadProgramSettings();
        saved_ = ReadSettingsForm();
        saved_.language = QStringLiteral("English");
    }
    ~SettingsDialogTest() override {
        ApplySettingsForm(saved_);
        ReleaseProgramSettings();
    }
    // Opens the dialog and answers it with OK or Cancel after changing its controls.
    static bool AnswerDialog(bool ok, const std::function<void(SettingsDialog&)>& change) {
        QTimer::singleShot(0, [ok, change] {
            auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            change(*dialog);
            ok ? dialog->accept() : dialog->reject();
        });
        return ShowSettingsDialog(nullptr);
    }

    test::ScopedFolders folders_;
    SettingsForm saved_;
};

TEST_F(SettingsDialogTest, ShowsTheSettingsAndTheLanguagesBesideTheProgram) {
    Settings().Debug = 2;
    SettingsDialog dialog(ReadSettingsForm(), AvailableLanguages(ProgFilesDir()));
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("DebugBox")->isChecked());
    const auto* languages = dialog.findChild<QComboBox*>("LanguageCombo");
    EXPECT_GE(languages->findText("Deutsch"), 0);
    EXPECT_GE(languages->findText("English"), 0);
    EXPECT_EQ(dialog.Form().debug, true);
}

TEST_F(SettingsDialogTest, CancelChangesNothing) {
    const int hashMethod = Settings().HashMethod;
    EXPECT_FALSE(AnswerDialog(false, [](SettingsDialog& dialog) {
        dialog.findChild<QComboBox*>("HashMethodCombo")->setCurrentIndex(0);
        dialog.findChild<QSpinBox*>("MaxFormatEdit")->setValue(7);
        dialog.findChild<QComboBox*>("LanguageCombo")->setCurrentText("Deutsch");
    }));
    EXPECT_EQ(Settings().HashMethod, hashMethod);
    EXPECT_NE(Settings().LanguageName, "Deutsch");
}

// Off until the operator ticks it; the box speaks the program's language.
TEST_F(SettingsDialogTest, AnnouncingDriveStatesIsShownAndTakenOnOk) {
    const struct {
        const char* language;
        const char* text;
    } cases[] = {{"English", "Announce drive states"}, {"Deutsch", "Laufwerkszustände ansagen"}};
    for (const auto& c : cases) {
        SetLanguage(c.language);
        Settings().AnnounceDriveStates = false;
        EXPECT_TRUE(AnswerDialog(true, [&c](SettingsDialog& dialog) {
            auto* box = dialog.findChild<QCheckBox*>("AnnounceDriveStatesBox");
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), QString::fromUtf8(c.text));
            EXPECT_FALSE(box->isChecked());
            box->setChecked(true);
        }));
        EXPECT_TRUE(Settings().AnnounceDriveStates) << c.language;
    }
}

TEST_F(SettingsDialogTest, ANewLanguageReachesTheOpenWindowAtOnce) {
    TProjectList projects;
    TStation station(projects);
    MainWindow window(station, projects);
    auto* standard = window.findChild<QAction*>("StandardModeAction");
    EXPECT_EQ(standard->text(), "Standard Mode");

    EXPECT_TRUE(AnswerDialog(true, [](SettingsDialog& dialog) {
        dialog.findChild<QComboBox*>("LanguageCombo")->setCurrentText("Deutsch");
    }));
    EXPECT_EQ(standard->text(), "Standardmodus");
    EXPECT_EQ(window.windowTitle(), "TalvoCopy-Dienstprogramm");

    // A drive that arrives afterwards gets a panel in the new language too.
    const QTemporaryDir folder;
    station.DriveList().AddFrame(folder.path(), 1);
    DrivePanel* panel = window.DriveList().PanelOf(station.DriveList().FindFrame(folder.path()));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->findChild<QAction*>("CopyAction")->text(), "&Kopieren");
    EXPECT_EQ(panel->findChild<QAction*>("MoreActionsAction")->text(),
              "Weitere Aktionen für das Laufwerk");
}

} // namespace
} // namespace talvo
