// The project list opens each project file once, collects dropped folders into one new
// project, and closes a project only when it agrees and no drive works on it.
#include "drivelist/ProjectList.h"
#include "ScriptedDialogs.h"
#include "copy/WorkerFixture.h"
#include "project/OpenProjects.h"
#include "project/TalvoProject.h"

#include <gtest/gtest.h>

namespace talvo {
namespace {

class ProjectListTest : public test::WorkerFixture {
protected:
    QString SavedProject(const QString& name) {
        const auto project = Project();
        const QString file = Library() + name + ".talvo";
        EXPECT_TRUE(project->SaveToFile(file));
        return file;
    }
    static int Flashes(TProjectList& list, const std::function<void()>& action) {
        int flashes = 0;
        const auto connection =
            QObject::connect(&list, &TProjectList::FlashWanted, [&] { ++flashes; });
        action();
        QObject::disconnect(connection);
        return flashes;
    }
};

TEST_F(ProjectListTest, AProjectFileIsOpenedOnceAndFlashedAfterwards) {
    const QString file = SavedProject("Stories");
    TProjectList list;
    bool modifiedWhenLastAnnounced = true;
    const auto announced = QObject::connect(
        &OpenProjects(), &OpenProjectList::ProjectChanged,
        [&](TTalvoProject* project) { modifiedWhenLastAnnounced = project->Modified; });
    TTalvoProject* first = list.OpenProjectFromFile(file);
    QObject::disconnect(announced);
    EXPECT_FALSE(modifiedWhenLastAnnounced) << "views learn of the project as loaded, unchanged";
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->FFileName, file);
    EXPECT_TRUE(OpenProjects().contains(first));
    EXPECT_EQ(list.PanelName(first), "ProjectFrame1");

    TTalvoProject* again = nullptr;
    EXPECT_EQ(Flashes(list, [&] { again = list.OpenProjectFromFile(file); }), 1);
    EXPECT_EQ(again, first);
    EXPECT_EQ(Flashes(list, [&] { again = list.OpenProjectFromFile(file.toUpper()); }), 1)
        << "file names are compared without regard to case";
    EXPECT_EQ(list.Projects().size(), 1u);
}

TEST_F(ProjectListTest, FoldersDroppedTogetherBecomeOneProjectTitledAfterTheFirst) {
    const QString a = Destination("A");
    const QString b = Destination("B");
    const QString c = Destination("C");
    TProjectList list;
    TTalvoProject* project = list.OpenProjectFromFile(a);
    EXPECT_EQ(list.OpenProjectFromFile(b), project);
    EXPECT_EQ(project->FProjectTitle, a.chopped(1)) << "the folder without its trailing slash";
    EXPECT_EQ(project->FFileSpecList.size(), 2u);

    list.OpenProjectFromFile(SavedProject("Between"));
    TTalvoProject* next = list.OpenProjectFromFile(c);
    EXPECT_NE(next, project) << "a project opened in between ends the collecting";
    EXPECT_EQ(list.Projects().size(), 3u);
}

TEST_F(ProjectListTest, ClosingAsksTheProjectAndWaitsForItsDrives) {
    TProjectList list;
    TTalvoProject* project = list.CreateProject("Talks", QString(), QString());
    bool working = true;
    list.SetWorkingTest([&](const TTalvoProject*) { return working; });
    EXPECT_FALSE(list.CloseProject(project)) << "a drive works on it";

    working = false;
    project->Modified = true;
    {
        test::ScriptedDialogs dialogs(mrCancel);
        EXPECT_FALSE(list.CloseProject(project)) << "the operator cancelled saving";
    }
    test::ScriptedDialogs dialogs(mrNo);
    EXPECT_TRUE(list.CloseProject(project));
    EXPECT_TRUE(list.Projects().empty());
    EXPECT_TRUE(OpenProjects().isEmpty());
}

} // namespace
} // namespace talvo
