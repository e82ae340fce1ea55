// The project list on screen: its New Project menu offers an empty project, the templates
// of the program data folder and their archive; a template opens as a new project.
#include "gui/ProjectListView.h"

#include "ModalWindows.h"
#include "TestEnvironment.h"
#include "app/ProgramSettings.h"
#include "copy/WorkerFixture.h"
#include "drivelist/DriveListFrame.h"
#include "drivelist/ProjectList.h"
#include "gui/ProjectForm.h"
#include "gui/ProjectPanel.h"
#include "project/TalvoProject.h"
#include "project/TemplateProjects.h"
#include "session/EditingSession.h"
#include "support/Translation.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

namespace talvo {
namespace {

class ProjectListViewTest : public test::WorkerFixture {
protected:
    ProjectListViewTest() {
        LoadLanguage(QStringLiteral(TALVO_SOURCE_DIR "/data/English.lng"), QString());
    }
    ~ProjectListViewTest() override { UnloadLanguage(); }
    QString Summary(const TTalvoProject* project) const {
        return view_.PanelOf(project)->findChild<QLabel*>("SummaryView")->text();
    }

    const test::ScopedFolders folders_;
    TProjectList projects_;
    TDriveListFrame drives_;
    ProjectListView view_{projects_, drives_};
};

TEST_F(ProjectListViewTest, TheNewProjectMenuOffersTheTemplates) {
    InstallTemplateProjects(QStringLiteral(TALVO_SOURCE_DIR "/data/templates"));
    auto* menu = view_.findChild<QMenu*>("NewProjectMenu");
    ASSERT_NE(menu, nullptr);
    Q_EMIT menu->aboutToShow();
    QStringList captions;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            captions << action->text();
    EXPECT_EQ(captions, (QStringList{"Empty Project", "Templates:", "Audiobook Stick",
                                     "Talking Book Player", "Archived Templates..."}));

    // The editor opens on the new project, whose panel says meanwhile that it is being
    // edited; the operator cancels it.
    QString editorTitle;
    QString summaryWhileEditing;
    QTimer::singleShot(0, [&] {
        if (auto* editor = qobject_cast<TProjectForm*>(QApplication::activeModalWidget())) {
            editorTitle = editor->Session().WorkingCopy().FProjectTitle;
            summaryWhileEditing = Summary(projects_.Projects().front());
            editor->reject();
        }
    });
    menu->actions()[3]->trigger(); // Audiobook Stick
    ASSERT_EQ(projects_.Projects().size(), 1u);
    TTalvoProject* project = projects_.Projects().front();
    EXPECT_TRUE(project->FTemplate);
    EXPECT_TRUE(project->FProjectTitle.startsWith("Audiobook Stick ("))
        << "a template is numbered, to be saved under a name of its own";
    EXPECT_EQ(editorTitle, project->FProjectTitle);
    ProjectPanel* panel = view_.PanelOf(project);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->findChild<QLabel*>("TitleLabel")->text(), project->FProjectTitle);
    EXPECT_EQ(view_.findChild<QLabel*>("ListLabel")->text(), "Projects List (1 open)");
    EXPECT_EQ(summaryWhileEditing, "Loading or editing project, please wait...");
    EXPECT_TRUE(Summary(project).contains("files")) << Summary(project).toStdString();
}

// A template chosen with Open Project opens as a new project in the editor, as one from
// the New Project menu does.
TEST_F(ProjectListViewTest, ATemplateOpenedFromAFileOpensTheEditor) {
    const QString file = QStringLiteral(TALVO_SOURCE_DIR "/data/templates/Audiobook Stick.talvo");
    Settings().OpenProjectDir = QFileInfo(file).path();
    test::WhenOpen<QFileDialog>([&file](QFileDialog& dialog) {
        dialog.selectFile(file);
        QMetaObject::invokeMethod(&dialog, "accept"); // as the Open button does
    });
    bool edited = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* editor = qobject_cast<TProjectForm*>(QApplication::activeModalWidget())) {
            edited = true;
            editor->reject();
        }
    });
    poll.start(10);
    view_.findChild<QAction*>("OpenProjectAction")->trigger();
    EXPECT_TRUE(edited);
    ASSERT_EQ(projects_.Projects().size(), 1u);
    EXPECT_TRUE(projects_.Projects().front()->FTemplate);
}

} // namespace
} // namespace talvo
