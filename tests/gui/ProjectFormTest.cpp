// The project editor over a working copy: the profile decides which options the operator
// may change, options that exclude each other, files added together, Cancel, structures and
// the pages that come and go with the working copy's results.
#include "gui/ProjectForm.h"

#include "TestFiles.h"
#include "project/ProjectFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

namespace talvo {
namespace {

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
    void ChoosePlayer(const char* code) {
        auto* players = Find<QComboBox>("TargetDeviceCombo");
        players->setCurrentIndex(players->findData(QString::fromLatin1(code)));
    }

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
    EXPECT_EQ(editor_.TempProject().FMultiLevelFolders, 2) << "the working copy follows";

    levels->setCurrentIndex(5);
    ChoosePlayer("Free");
    EXPECT_EQ(levels->currentText(), "5") << "a free profile leaves the values alone";
    EXPECT_TRUE(levels->isEnabled());

    ChoosePlayer("Two");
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
    EXPECT_TRUE(editor_.TempProject().FProjectAsTopFolder);
    projectAsTop->click();
    numbered->click();
    EXPECT_FALSE(projectAsTop->isEnabled());
    EXPECT_TRUE(editor_.TempProject().FSequenceFileNames);
}

TEST_F(ProjectEditorTest, FilesAddedTogetherBecomeOnePatternWhenItFindsExactlyThem) {
    const QString pair = folders_.Path("/pair/");
    test::WriteFile(pair + "Track01.mp3", "a");
    test::WriteFile(pair + "Track02.mp3", "b");
    editor_.AddPaths({pair + "Track01.mp3", pair + "Track02.mp3"});
    auto* grid = Find<QTableWidget>("FileSpecGrid");
    EXPECT_EQ(grid->item(1, 0)->text(), pair + "Track0*.mp3");
    EXPECT_EQ(editor_.TempProject().FFileSpecList.size(), 2u);
    EXPECT_EQ(editor_.TempProject().TargetFileCount(), 5);
}

TEST_F(ProjectEditorTest, CancelLeavesTheProjectAsItWas) {
    const int levels = project_->FMultiLevelFolders;
    const QStringList changes = project_->FChangeResultList;
    const bool critical = project_->CriticalError;
    Find<QComboBox>("MultiLevelCombo")->setCurrentIndex(0);
    Q_EMIT Find<QComboBox>("MultiLevelCombo")->activated(0);
    Find<QCheckBox>("IncludeEmptyDirsBox")->click();
    ChoosePlayer("Locked");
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
    editor_.accept();
    EXPECT_EQ(project_->FTargetPlayer, "Locked");
    EXPECT_EQ(project_->FMultiLevelFolders, 2);
    EXPECT_EQ(project_->FChangeResultList, editor_.TempProject().FChangeResultList);
    EXPECT_TRUE(project_->Modified);
}

TEST_F(ProjectEditorTest, APlayerWithoutStructuresHidesTheStructureList) {
    auto* structures = Find<QComboBox>("TargetStructCombo");
    EXPECT_TRUE(structures->isHidden());
    ChoosePlayer("Shelf");
    EXPECT_FALSE(structures->isHidden());
    EXPECT_EQ(structures->count(), 2);
    EXPECT_EQ(structures->itemText(1), "Music");
}

TEST_F(ProjectEditorTest, TheChangesPageShowsOnlyWhileThereAreChanges) {
    auto* tabs = Find<QTabWidget>("PageControl");
    const int changes = tabs->indexOf(Find<QTextBrowser>("ChangeReport"));
    Find<QLineEdit>("OnlyExtsEdit")->setText("wav");
    Q_EMIT Find<QLineEdit>("OnlyExtsEdit")->editingFinished();
    ASSERT_FALSE(editor_.TempProject().FChangeResultList.isEmpty()) << "mp3 files left out";
    EXPECT_TRUE(tabs->isTabVisible(changes));
    Find<QLineEdit>("OnlyExtsEdit")->clear();
    Q_EMIT Find<QLineEdit>("OnlyExtsEdit")->editingFinished();
    EXPECT_TRUE(editor_.TempProject().FChangeResultList.isEmpty());
    EXPECT_FALSE(tabs->isTabVisible(changes));
}

// The order of the specifications is the order of the grid's rows.
TEST_F(ProjectEditorTest, ARowDraggedOntoAnotherMovesThere) {
    const QString more = folders_.Path("/more");
    test::WriteFile(more + "/04 Four.mp3", "audio");
    editor_.AddPaths({more});
    editor_.show();
    auto* grid = Find<QTableWidget>("FileSpecGrid");
    const auto rowCentre = [grid](int row) {
        return QPoint(20, grid->rowViewportPosition(row) + grid->rowHeight(row) / 2);
    };
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, rowCentre(1));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, rowCentre(0));
    ASSERT_EQ(editor_.TempProject().FFileSpecList.size(), 2u);
    const auto specOf = [this](size_t row) {
        return editor_.TempProject().FFileSpecList[row]->SourceSpec();
    };
    EXPECT_TRUE(specOf(0).startsWith(more)) << specOf(0).toStdString();

    grid->setCurrentCell(0, 0);
    Find<QPushButton>("DownButton")->click();
    EXPECT_TRUE(specOf(1).startsWith(more));
    Find<QPushButton>("DownButton")->click();
    EXPECT_TRUE(specOf(1).startsWith(more)) << "the empty last row does not take part";
}

// A screen reader hears what the link under the keyboard focus does.
TEST_F(ProjectEditorTest, TheDetailListIsNamedByTheLinkWithTheKeyboardFocus) {
    editor_.show();
    auto* tabs = Find<QTabWidget>("PageControl");
    auto* view = Find<QTextBrowser>("DetailInfo");
    tabs->setCurrentWidget(view->parentWidget());
    EXPECT_EQ(tabs->accessibleName(), "Detail file list.");
    view->setFocus();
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
        int part, low, high, denominator;
    } cases[] = {{"BrowserSplitter", 0, 1, 4, 8},
                 {"FolderSplitter", 0, 2, 9, 12},
                 {"PlayerSplitter", 1, 1, 3, 4}};
    for (const auto& c : cases) {
        auto* splitter = Find<QSplitter>(c.name);
        const QList<int> before = splitter->sizes();
        const int total = before[0] + before[1];
        ASSERT_GT(total, 0) << c.name;
        for (const int pulled : {1, total - 1}) {
            QList<int> sizes{0, 0};
            sizes[c.part] = pulled;
            sizes[1 - c.part] = total - pulled;
            splitter->setSizes(sizes);
            editor_.resize(editor_.width() + 1, editor_.height());
            QApplication::processEvents();
            const QList<int> after = splitter->sizes();
            const int length = after[0] + after[1];
            EXPECT_GE(after[c.part], length * c.low / c.denominator - 1) << c.name << pulled;
            EXPECT_LE(after[c.part], length * c.high / c.denominator + 1) << c.name << pulled;
        }
    }
}

} // namespace
} // namespace talvo
