// The project editor over a working copy: the profile decides which options the operator
// may change, options that exclude each other, files added together, Cancel, structures and
// the pages that come and go with the working copy's results once its scan has ended.
#include "gui/ProjectForm.h"

#include "EventLoop.h"
#include "ScriptedDialogs.h"
#include "TestFiles.h"
#include "project/ProjectFixture.h"
#include "session/EditingSession.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>

namespace talvo {
namespace {

// Player profiles for these tests: Locked has no EnabledOptions and locks its options to its own
// values, Free's empty list leaves them all to the operator, Two frees just the two it names and
// fills them, and Shelf offers two structures.
const QByteArray kEditorProfiles = "[Common]\n"
                                   "[Locked]\n"
                                   "Title=Locked Stick\n"
                                   "MultiLevelFolders=2\n"
                                   "SequenceFileNames=1\n"
                                   "[Free]\n"
                                   "Title=Free Stick\n"
                                   "EnabledOptions=\n"
                                   "MultiLevelFolders=1\n"
                                   "[Two]\n"
                                   "Title=Two Options\n"
                                   "EnabledOptions=OnlyExts;MaxDriveSize\n"
                                   "OnlyExts=mp3\n"
                                   "MaxDriveSize=32\n"
                                   "[Shelf]\n"
                                   "Title=Shelf Player\n"
                                   "EnabledOptions=\n"
                                   "Structure0=Books\n"
                                   "Structure1=Music\n"
                                   "[Custom]\n"
                                   "Title=Custom\n"
                                   "EnabledOptions=\n";

class ProjectEditorTest : public test::ProjectFixture {
protected:
    // Writes three mp3 files in /talks and loads a project for the Free player with three folder
    // levels and one specification of that folder; the editor then works on a copy of it, reached
    // through Session().
    void SetUp() override {
        test::ProjectFixture::SetUp();
        LoadProfiles(kEditorProfiles);
        for (const char* name : {"01 One.mp3", "02 Two.mp3", "03 Three.mp3"})
            test::WriteFile(folders_.Path("/talks/") + name, "audio");
        project_ = Load("TargetPlayer=Free\nMultiLevelFolders=3\n",
                        folders_.Path("/talks").toUtf8() + " | =\n");
        editor_.SetProject(project_.get());
    }
    template <typename T> T* Find(const char* name) const { return editor_.findChild<T*>(name); }
    // The combo holds each profile's code as item data; an unknown code gives findData -1, which
    // leaves the combo with no current item.
    void ChoosePlayer(const char* code) {
        auto* players = Find<QComboBox>("TargetDeviceCombo");
        players->setCurrentIndex(players->findData(QString::fromLatin1(code)));
    }
    TTalvoProject& WorkingCopy() const { return editor_.Session().WorkingCopy(); }
    // Scans run through the event loop; RunUntil keeps it turning for up to 20000 ms and gives
    // false on timeout, which is why callers assert on it.
    bool WaitForScan() const {
        return test::RunUntil([this] { return editor_.Session().IsScanned(); }, 20000);
    }
    QString GridText(int row, int column) const {
        const QAbstractItemModel* specs = Find<QTableView>("FileSpecGrid")->model();
        return specs->index(row, column).data().toString();
    }

    // Declared before editor_, so the editor, which was given a pointer to this project, is
    // destroyed first.
    std::unique_ptr<TTalvoProject> project_;
    TProjectForm editor_;
};

TEST_F(ProjectEditorTest, TheProfileLocksAndFillsNoneAllOrTheNamedOptions) {
    auto* levels = Find<QComboBox>("MultiLevelCombo");
    auto* onlyExts = Find<QLineEdit>("OnlyExtsEdit");
    auto* maxSize = Find<QSpinBox>("MaxDriveSizeEdit");
    EXPECT_EQ(levels->currentText(), "3") << "the project's own value";
    EXPECT_TRUE(levels->isEnabled());

    ChoosePlayer("Locked");
    EXPECT_EQ(levels->currentText(), "2") << "the profile's value";
    EXPECT_TRUE(Find<QCheckBox>("SequenceFileNamesBox")->isChecked());
    EXPECT_FALSE(levels->isEnabled());
    EXPECT_FALSE(onlyExts->isEnabled());
    EXPECT_EQ(WorkingCopy().FMultiLevelFolders, 2) << "the working copy follows";

    // setCurrentIndex works on the disabled combo, so the value changes while Locked still holds
    // it; Free must then keep 5 rather than bring back the project's 3.
    levels->setCurrentIndex(5);
    ChoosePlayer("Free");
    EXPECT_EQ(levels->currentText(), "5") << "a free profile leaves the values alone";
    EXPECT_TRUE(levels->isEnabled());

    ChoosePlayer("Two");
    // Only the two options Two names are freed and take the profile's values; the folder levels
    // stay locked.
    EXPECT_TRUE(onlyExts->isEnabled());
    EXPECT_TRUE(maxSize->isEnabled());
    EXPECT_FALSE(levels->isEnabled());
    EXPECT_EQ(onlyExts->text(), "mp3");
    EXPECT_EQ(maxSize->value(), 32);
}

TEST_F(ProjectEditorTest, NumberedNamesAndTheProjectAsTopFolderExcludeEachOther) {
    auto* numbered = Find<QCheckBox>("SequenceFileNamesBox");
    auto* projectAsTop = Find<QCheckBox>("ProjectAsTopFolderBox");
    projectAsTop->click();
    EXPECT_FALSE(numbered->isEnabled());
    EXPECT_TRUE(WorkingCopy().FProjectAsTopFolder);
    // Unticking re-enables the other box: a click on a disabled box does nothing, so without it
    // the next click would not tick numbered names.
    projectAsTop->click();
    numbered->click();
    EXPECT_FALSE(projectAsTop->isEnabled());
    EXPECT_TRUE(WorkingCopy().FSequenceFileNames);
}

TEST_F(ProjectEditorTest, FilesAddedTogetherBecomeOnePatternWhenItFindsExactlyThem) {
    const QString pair = folders_.Path("/pair/");
    test::WriteFile(pair + "Track01.mp3", "a");
    test::WriteFile(pair + "Track02.mp3", "b");
    // The two files become row 1, beside the folder's row 0, as one pattern; after the scan the
    // project has 3 plus 2 target files, and column 2 counts the pattern's 2.
    editor_.AddPaths({pair + "Track01.mp3", pair + "Track02.mp3"});
    EXPECT_EQ(GridText(1, 0), pair + "Track0*.mp3");
    EXPECT_EQ(WorkingCopy().FFileSpecList.size(), 2u);
    ASSERT_TRUE(WaitForScan());
    EXPECT_EQ(WorkingCopy().TargetFileCount(), 5);
    EXPECT_EQ(GridText(1, 2), "2") << "the files the pattern found";
}

TEST_F(ProjectEditorTest, CancelLeavesTheProjectAsItWas) {
    const int levels = project_->FMultiLevelFolders;
    const QStringList changes = project_->FChangeResultList;
    const bool critical = project_->CriticalError;
    Find<QComboBox>("MultiLevelCombo")->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt sends only for the operator's choices, so
    // the signal is sent by hand as a pick from the list would send it.
    Q_EMIT Find<QComboBox>("MultiLevelCombo")->activated(0);
    Find<QCheckBox>("IncludeEmptyDirsBox")->click();
    ChoosePlayer("Locked");
    // Every change above reached only the working copy, so after reject each field recorded at the
    // start, and Modified, must be as it was.
    editor_.reject();
    EXPECT_EQ(project_->FMultiLevelFolders, levels);
    EXPECT_FALSE(project_->FIncludeEmptyDirs);
    EXPECT_EQ(project_->FTargetPlayer, "Free");
    EXPECT_EQ(project_->FChangeResultList, changes);
    EXPECT_EQ(project_->CriticalError, critical);
    EXPECT_FALSE(project_->Modified);
}

TEST_F(ProjectEditorTest, OkGivesTheProjectTheWorkingCopysOptionsAndResults) {
    ChoosePlayer("Locked");
    // Waits for the scan so the change results the project takes are those of the Locked options.
    ASSERT_TRUE(WaitForScan());
    editor_.accept();
    EXPECT_EQ(project_->FTargetPlayer, "Locked");
    EXPECT_EQ(project_->FMultiLevelFolders, 2);
    EXPECT_EQ(project_->FChangeResultList, WorkingCopy().FChangeResultList);
    EXPECT_TRUE(project_->Modified);
}

// OK while the working copy is being scanned still gives the project what the operator set,
// with results that answer it.
TEST_F(ProjectEditorTest, OkWhileAScanRunsCommitsWhatTheOperatorSet) {
    Find<QLineEdit>("OnlyExtsEdit")->setText("wav");
    // setText alone does not emit editingFinished, so it is sent as leaving the field would; OK
    // follows while that change's scan may still run, and as the sources hold only mp3 files the
    // project ends with no target file.
    Q_EMIT Find<QLineEdit>("OnlyExtsEdit")->editingFinished();
    editor_.accept();
    EXPECT_EQ(project_->FOnlyExts, "wav");
    EXPECT_EQ(project_->TargetFileCount(), 0);
    EXPECT_TRUE(project_->Modified);
}

// The window answers while the working copy is scanned: the source line says so at once
// and shows the totals when the scan ends.
TEST_F(ProjectEditorTest, TheSourceLineShowsTheScanUntilItsTotalsArrive) {
    auto* info = Find<QTextBrowser>("SourceInfo");
    // The first wait lets the scan started by SetProject end, so the text checked next comes from
    // the scan the wav filter starts, read before any event is processed.
    ASSERT_TRUE(WaitForScan());
    Find<QLineEdit>("OnlyExtsEdit")->setText("wav");
    Q_EMIT Find<QLineEdit>("OnlyExtsEdit")->editingFinished();
    EXPECT_TRUE(info->toPlainText().startsWith("Checking project..."))
        << info->toPlainText().toStdString();
    ASSERT_TRUE(WaitForScan());
    EXPECT_TRUE(info->toPlainText().startsWith("Project totals: "))
        << info->toPlainText().toStdString();
}

// Two specifications of one folder give every file twice: the check reports the duplicates
// once the scan that the button asked for has ended, and only then.
TEST_F(ProjectEditorTest, CheckProjectShowsItsDialogWhenTheNewestScanHasEnded) {
    test::ScriptedDialogs dialogs(mrOk);
    // A second specification of /talks gives each of its three files twice; the dialogs are
    // recorded and answered OK.
    editor_.AddPaths({folders_.Path("/talks")});
    ASSERT_TRUE(WaitForScan());
    EXPECT_TRUE(dialogs.shown.isEmpty()) << "no dialog without the button";
    Find<QPushButton>("CheckButton")->click();
    // The click starts a scan and the report waits for its end, so nothing is shown straight after
    // it.
    EXPECT_TRUE(dialogs.shown.isEmpty()) << "not before the scan has ended";
    ASSERT_TRUE(WaitForScan());
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.contains("3 files have the same target"))
        << dialogs.shown[0].text.toStdString();
    // A change after the report starts another scan, which must not bring the dialog back.
    Find<QCheckBox>("IncludeEmptyDirsBox")->click();
    ASSERT_TRUE(WaitForScan());
    EXPECT_EQ(dialogs.shown.size(), 1) << "the next change shows no dialog";
}

TEST_F(ProjectEditorTest, APlayerWithoutStructuresHidesTheStructureList) {
    auto* structures = Find<QComboBox>("TargetStructCombo");
    // Free names no structures; Shelf's Structure0 and Structure1 become the list's two entries.
    EXPECT_TRUE(structures->isHidden());
    ChoosePlayer("Shelf");
    EXPECT_FALSE(structures->isHidden());
    EXPECT_EQ(structures->count(), 2);
    EXPECT_EQ(structures->itemText(1), "Music");
}

TEST_F(ProjectEditorTest, TheChangesPageShowsOnlyWhileThereAreChanges) {
    auto* tabs = Find<QTabWidget>("PageControl");
    // The page's index is taken once: a hidden tab keeps its index, so the same number serves both
    // while the page is shown and while it is hidden.
    const int changes = tabs->indexOf(Find<QTextBrowser>("ChangeReport"));
    Find<QLineEdit>("OnlyExtsEdit")->setText("wav");
    Q_EMIT Find<QLineEdit>("OnlyExtsEdit")->editingFinished();
    ASSERT_TRUE(WaitForScan());
    // The wav filter leaves out every mp3 file, which gives change results; an empty filter takes
    // them back and the list empties.
    ASSERT_FALSE(WorkingCopy().FChangeResultList.isEmpty()) << "mp3 files left out";
    EXPECT_TRUE(tabs->isTabVisible(changes));
    Find<QLineEdit>("OnlyExtsEdit")->clear();
    Q_EMIT Find<QLineEdit>("OnlyExtsEdit")->editingFinished();
    ASSERT_TRUE(WaitForScan());
    EXPECT_TRUE(WorkingCopy().FChangeResultList.isEmpty());
    EXPECT_FALSE(tabs->isTabVisible(changes));
}

// The order of the specifications is the order of the grid's rows.
TEST_F(ProjectEditorTest, ARowDraggedOntoAnotherMovesThere) {
    const QString more = folders_.Path("/more");
    test::WriteFile(more + "/04 Four.mp3", "audio");
    // The added folder becomes row 1; dragging it onto row 0 must put its specification first.
    editor_.AddPaths({more});
    editor_.show();
    auto* grid = Find<QTableView>("FileSpecGrid");
    // A point 20 pixels in, inside the first column, halfway down the row in viewport coordinates.
    const auto rowCentre = [grid](int row) {
        return QPoint(20, grid->rowViewportPosition(row) + grid->rowHeight(row) / 2);
    };
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, rowCentre(1));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, rowCentre(0));
    ASSERT_EQ(WorkingCopy().FFileSpecList.size(), 2u);
    const auto specOf = [this](size_t row) {
        return WorkingCopy().FFileSpecList[row]->SourceSpec();
    };
    EXPECT_TRUE(specOf(0).startsWith(more)) << specOf(0).toStdString();

    grid->setCurrentIndex(grid->model()->index(0, 0));
    // With the /more row selected at row 0, Down moves it to row 1; a second Down leaves it there,
    // as row 2 is the grid's empty last row and not a specification.
    Find<QPushButton>("DownButton")->click();
    EXPECT_TRUE(specOf(1).startsWith(more));
    Find<QPushButton>("DownButton")->click();
    EXPECT_TRUE(specOf(1).startsWith(more)) << "the empty last row does not take part";
}

// A screen reader hears what the link under the keyboard focus does.
TEST_F(ProjectEditorTest, TheDetailListIsNamedByTheLinkWithTheKeyboardFocus) {
    editor_.show();
    ASSERT_TRUE(WaitForScan());
    auto* tabs = Find<QTabWidget>("PageControl");
    auto* view = Find<QTextBrowser>("DetailInfo");
    tabs->setCurrentWidget(view->parentWidget());
    EXPECT_EQ(tabs->accessibleName(), "Detail file list.");
    view->setFocus();
    // In a text browser Tab moves the keyboard focus to the next link and selects it, which is
    // what the selection check looks for.
    QTest::keyClick(view, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(view->textCursor().hasSelection()) << "a link has the focus";
    EXPECT_TRUE(view->accessibleName().startsWith("Folder "))
        << view->accessibleName().toStdString();
    EXPECT_TRUE(view->accessibleName().endsWith(".")) << view->accessibleName().toStdString();
}

// However far a splitter is pulled, its kept part stays between its fractions.
TEST_F(ProjectEditorTest, SplittersKeepTheirPartsWithinTheirLimits) {
    editor_.show();
    const struct {
        const char* name;
        // part is the index of the kept pane, which must stay between low/denominator and
        // high/denominator of both panes' length; for BrowserSplitter at length 800, pane 0 must
        // lie within 100-1 and 400+1 pixels.
        int part, low, high, denominator;
    } cases[] = {{"BrowserSplitter", 0, 1, 4, 8},
                 {"FolderSplitter", 0, 2, 9, 12},
                 {"PlayerSplitter", 1, 1, 3, 4}};
    for (const auto& c : cases) {
        auto* splitter = Find<QSplitter>(c.name);
        const QList<int> before = splitter->sizes();
        const int total = before[0] + before[1];
        ASSERT_GT(total, 0) << c.name;
        // Pulls the kept pane to its smallest and its largest: 1 pixel, then all but 1.
        for (const int pulled : {1, total - 1}) {
            QList<int> sizes{0, 0};
            sizes[c.part] = pulled;
            sizes[1 - c.part] = total - pulled;
            splitter->setSizes(sizes);
            // Widening the form by one pixel sends a resize, after which the limits are checked;
            // processEvents lets the layout settle first.
            editor_.resize(editor_.width() + 1, editor_.height());
            QApplication::processEvents();
            const QList<int> after = splitter->sizes();
            const int length = after[0] + after[1];
            // The one pixel of slack on each side allows for rounding in the integer division.
            EXPECT_GE(after[c.part], length * c.low / c.denominator - 1) << c.name << pulled;
            EXPECT_LE(after[c.part], length * c.high / c.denominator + 1) << c.name << pulled;
        }
    }
}

} // namespace
} // namespace talvo
