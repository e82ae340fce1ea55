// Printing from the desktop: the size window, then, on a machine without a printer, a PDF
// file the operator names; the project panel's Print action starts it.
#include "gui/ProjectPrinting.h"

#include "AnsweredFileDialog.h"
#include "ModalWindows.h"
#include "ScriptedDialogs.h"
#include "app/ProgramLog.h"
#include "drivelist/DriveListFrame.h"
#include "drivelist/ProjectList.h"
#include "gui/PrintSizeForm.h"
#include "gui/ProjectListView.h"
#include "gui/ProjectPanel.h"
#include "project/SourceScanFixture.h"
#include "report/PdfText.h"

#include <QAbstractButton>
#include <QAction>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace talvo {
namespace {

using test::AnsweredFileDialog;

// Clicks a button of the print size window once it is open.
void ChooseSizeLater(const char* button) {
    // Printing waits while the size window is open, so the click is arranged before the call that
    // opens it.
    test::WhenOpen<TPrintSizeForm>(
        [button](TPrintSizeForm& form) { form.findChild<QAbstractButton*>(button)->click(); });
}

class ProjectPrintingTest : public test::SourceScanFixture {
protected:
    void SetUp() override {
        // Checked before the fixture's own SetUp, so a skipped test makes no source files.
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            GTEST_SKIP() << "a printer is installed: printing would open the print dialog";
        SourceScanFixture::SetUp();
        Make({"Talk One/a.mp3", "Talk Two/b.mp3"});
    }

    // Each call scans a new project titled Talks over both source folders, one specification line
    // each; the caller owns what it returns.
    std::unique_ptr<TTalvoProject> Talks() {
        return Scan("ProjectTitle=Talks", Source("/Talk One").toUtf8() + " | A\\1\\=\n" +
                                              Source("/Talk Two").toUtf8() + " | A\\2\\=\n");
    }

    QString Pdf() const { return folders_.Path("/Talks.pdf"); }
};

TEST_F(ProjectPrintingTest, WithoutAPrinterTheReportGoesIntoTheFileTheOperatorNames) {
    // The file dialog is answered with Pdf(); the checks below expect a file name from the title
    // Talks, the pdf suffix and the project file's folder.
    AnsweredFileDialog fileDialog(Pdf());
    const auto project = Talks();
    EXPECT_TRUE(Print(*project, PrintSize::Narrow));
    EXPECT_EQ(fileDialog.name, "Talks.pdf");
    EXPECT_EQ(fileDialog.suffix, "pdf");
    EXPECT_EQ(fileDialog.folder, project->GetFileDir());
    const QString text = test::PdfText(Pdf());
    // The report is read back from the PDF; each folder appears with its number.
    EXPECT_TRUE(text.contains("1 Talk One")) << text.toStdString();
    EXPECT_TRUE(text.contains("2 Talk Two")) << text.toStdString();
}

TEST_F(ProjectPrintingTest, NoFileNamedPrintsNothing) {
    // An empty answer, as a cancelled file dialog gives: the dialog is asked once and no file
    // appears.
    AnsweredFileDialog fileDialog{QString()};
    EXPECT_FALSE(Print(*Talks(), PrintSize::Medium));
    EXPECT_EQ(fileDialog.asked, 1);
    EXPECT_FALSE(QFileInfo::exists(Pdf()));
}

TEST_F(ProjectPrintingTest, AFileThatCannotBeWrittenIsReportedAsAFailure) {
    // /plain is a file, so a PDF inside it cannot be created, and the failure comes back as one
    // error dialog.
    test::WriteFile(folders_.Path("/plain"), "x");
    AnsweredFileDialog fileDialog(folders_.Path("/plain/Talks.pdf"));
    test::ScriptedDialogs dialogs(mrOk);
    EXPECT_FALSE(Print(*Talks(), PrintSize::FullPage));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, dkError);
    EXPECT_EQ(dialogs.shown[0].caption, "Print Failed");
    EXPECT_EQ(dialogs.shown[0].text, "The project could not be printed.");
}

TEST_F(ProjectPrintingTest, ThePrintSizeWindowComesFirst) {
    AnsweredFileDialog fileDialog(Pdf());
    const auto project = Talks();
    // No project gives false before anything opens; a cancelled size window gives false without
    // reaching the file dialog.
    EXPECT_FALSE(PrintProject(nullptr));
    ChooseSizeLater("CancelButton");
    EXPECT_FALSE(PrintProject(project.get()));
    EXPECT_EQ(fileDialog.asked, 0) << "a cancelled size window prints nothing";
    ChooseSizeLater("MediumButton");
    EXPECT_TRUE(PrintProject(project.get()));
    EXPECT_TRUE(test::PdfText(Pdf()).contains("1 Talk One"));
}

TEST_F(ProjectPrintingTest, TheProjectPanelsPrintActionPrintsItsProject) {
    StartProgramLog();
    AnsweredFileDialog fileDialog(Pdf());
    TProjectList projects;
    TDriveListFrame drives;
    ProjectListView view(projects, drives);
    // The returned project is freed at once; the list then opens the same project from its file,
    // so the view makes a panel for it.
    Talks(); // the project file with its sources
    TTalvoProject* project = projects.OpenProjectFromFile(ProjectPath());
    ASSERT_NE(project, nullptr);
    auto* print = view.PanelOf(project)->findChild<QAction*>("PrintAction");
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->isEnabled());
    ChooseSizeLater("FullPageButton");
    print->trigger();
    // The program log, started above, records the action with the project's title at the end of a
    // line.
    EXPECT_FALSE(ProgramLogLines().filter(QRegularExpression(" Print Talks selected$")).isEmpty());
    EXPECT_TRUE(test::PdfText(Pdf()).contains("2 Talk Two"));
    EndProgramLog();
}

} // namespace
} // namespace talvo
