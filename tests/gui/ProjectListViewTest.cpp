// The project list on screen: its New Project menu offers an empty project, the templates
// of the program data folder and their archive; a template opens as a new project.
#include "gui/ProjectListView.h"

#include "TestEnvironment.h"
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

    // The editor opens on the new project; the operator cancels it.
    QString editorTitle;
    QTimer::singleShot(0, [&editorTitle] {
        if (auto* editor = qobject_cast<TProjectForm*>(QApplication::activeModalWidget())) {
            editorTitle = editor->Session().WorkingCopy().FProjectTitle;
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
}

} // namespace
} // namespace talvo
