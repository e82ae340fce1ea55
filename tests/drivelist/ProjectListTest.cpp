// The project list opens each project file once, collects dropped folders into one new
// project, and closes a project only when it agrees and no drive works on it.
#include "drivelist/ProjectList.h"
#include "AnsweredFileDialog.h"
#include "EventLoop.h"
#include "ScriptedDialogs.h"
#include "copy/WorkerFixture.h"
#include "project/OpenProjects.h"
#include "project/TalvoProject.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace talvo {
namespace {

// Fixture built on WorkerFixture; both helpers rely on its Project() and Library(), and each test
// constructs its own TProjectList.
class ProjectListTest : public test::WorkerFixture {
protected:
    // Saves the fixture's project as <name>.talvo inside Library() and returns that path. It uses
    // EXPECT_TRUE rather than ASSERT_TRUE because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    QString SavedProject(const QString& name) {
        const auto project = Project();
        const QString file = Library() + name + ".talvo";
        EXPECT_TRUE(project->SaveToFile(file));
        return file;
    }
    // Counts only the FlashWanted signals raised while action runs. The connection is made just
    // before the action and removed right after, so flashes from earlier or later calls are not
    // counted and the lambda never outlives the local it captures by reference.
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
    // Starts as true, so the check below also fails if ProjectChanged is never emitted during the
    // open.
    bool modifiedWhenLastAnnounced = true;
    const auto announced = QObject::connect(
        &OpenProjects(), &OpenProjectList::ProjectChanged,
        [&](TTalvoProject* project) { modifiedWhenLastAnnounced = project->Modified; });
    TTalvoProject* first = list.OpenProjectFromFile(file);
    // Disconnected before the repeated opens, so the flag reflects only the first load.
    QObject::disconnect(announced);
    EXPECT_FALSE(modifiedWhenLastAnnounced) << "views learn of the project as loaded, unchanged";
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->FFileName, file);
    EXPECT_TRUE(OpenProjects().contains(first));
    EXPECT_EQ(list.PanelName(first), "ProjectFrame1");

    TTalvoProject* again = nullptr;
    // A second open of the same file returns the existing project and asks for exactly one flash
    // instead of adding an entry.
    EXPECT_EQ(Flashes(list, [&] { again = list.OpenProjectFromFile(file); }), 1);
    EXPECT_EQ(again, first);
    EXPECT_EQ(Flashes(list, [&] { again = list.OpenProjectFromFile(file.toUpper()); }), 1)
        << "file names are compared without regard to case";
    // Three opens of the same file leave a single entry in the list.
    EXPECT_EQ(list.Projects().size(), 1u);
}

TEST_F(ProjectListTest, FoldersDroppedTogetherBecomeOneProjectTitledAfterTheFirst) {
    const QString a = Destination("A");
    const QString b = Destination("B");
    const QString c = Destination("C");
    TProjectList list;
    // A folder path opens as a new project that collects the folder, and the next folder opened
    // joins that same project.
    TTalvoProject* project = list.OpenProjectFromFile(a);
    EXPECT_EQ(list.OpenProjectFromFile(b), project);
    // Destination() paths end in a slash, so chopped(1) drops exactly that one character: ".../A/"
    // becomes ".../A".
    EXPECT_EQ(project->FProjectTitle, a.chopped(1)) << "the folder without its trailing slash";
    EXPECT_EQ(project->FFileSpecList.size(), 2u);

    // Opening a saved project file between two folder drops ends the collecting. A+B, Between and
    // C therefore make three entries.
    list.OpenProjectFromFile(SavedProject("Between"));
    TTalvoProject* next = list.OpenProjectFromFile(c);
    EXPECT_NE(next, project) << "a project opened in between ends the collecting";
    EXPECT_EQ(list.Projects().size(), 3u);
}

// Reading a pipe would block the window until someone writes to it, a device like
// /dev/zero would never end: neither opens, and the operator is told why.
TEST_F(ProjectListTest, APipeOrADeviceIsNoProjectAndSaysSo) {
    const QString pipe = Library("Waiting.talvo");
    // A named pipe in the library. mkfifo returns 0 on success, and a failure would make the rest
    // of the test meaningless.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Every dialog raised from here on is answered OK and recorded in dialogs.shown.
    test::ScriptedDialogs dialogs(mrOk);
    TProjectList list;
    for (const QString& name : {pipe, QStringLiteral("/dev/zero")}) {
        EXPECT_EQ(list.OpenProjectFromFile(name), nullptr) << name.toStdString();
        ASSERT_FALSE(dialogs.shown.isEmpty());
        EXPECT_EQ(dialogs.shown.last().text,
                  name + " is neither a project file nor a folder, so it cannot be opened.");
    }
    // Exactly one message per refused name.
    EXPECT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(list.Projects().empty()) << "no empty \"New Project (1)\"";
}

TEST_F(ProjectListTest, ClosingWaitsForTheProjectsDrivesAndAsksBeforeLosingChanges) {
    TProjectList list;
    TTalvoProject* project = list.OpenProjectFromFile(SavedProject("Talks"));
    bool working = true;
    // Replaces the list's check for a working drive. The lambda reads working by reference, so
    // flipping the flag below changes the answer without installing a new test.
    list.SetWorkingTest([&](const TTalvoProject*) { return working; });
    test::ScriptedDialogs dialogs(mrNo);
    EXPECT_FALSE(list.CloseProject(project)) << "a drive works on it";

    working = false;
    // A new file spec leaves the project changed, so closing now needs the operator's answer.
    project->AddFileSpec("/srv/x/*.*", "X\\", "");
    EXPECT_FALSE(list.CloseProject(project)) << "the call returns before the answer";
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, dkYesNoCancel);
    EXPECT_TRUE(OpenProjects().contains(project));
    // The scripted No is applied from the event loop. RunUntil spins the loop until no project is
    // open.
    EXPECT_TRUE(test::RunUntil([] { return OpenProjects().isEmpty(); })) << "No closes it";
    EXPECT_TRUE(list.Projects().empty());

    TTalvoProject* unchanged = list.OpenProjectFromFile(SavedProject("Songs"));
    // An unchanged project closes at once with true, and the dialog count stays at 1.
    EXPECT_TRUE(list.CloseProject(unchanged)) << "nothing to ask";
    EXPECT_EQ(dialogs.shown.size(), 1);
}

// Closing the window asks for each changed project in turn, up to the first the operator
// keeps open; Yes saves it into its file first.
TEST_F(ProjectListTest, AllProjectsMayCloseOnceEachChangedOneIsSavedOrLetGo) {
    // One case per possible answer to the single dialog. Cancel keeps the window open and writes
    // nothing, No lets it close unsaved, and Yes lets it close after writing the file.
    struct Case {
        ModalResult answer;
        bool mayClose;
        bool savedToDisk;
    } cases[] = {{mrCancel, false, false}, {mrNo, true, false}, {mrYes, true, true}};
    for (const Case& c : cases) {
        // A fresh list for each case. SavedProject rewrites Talks, so every case starts from an
        // unedited file.
        TProjectList list;
        const QString file = SavedProject("Talks");
        list.OpenProjectFromFile(SavedProject("Unchanged"));
        // Only the second project is changed, so it is the only one that should be asked about.
        list.OpenProjectFromFile(file)->AddFileSpec("/srv/x/*.*", "X\\", "");
        test::ScriptedDialogs dialogs(c.answer);
        std::optional<bool> mayClose;
        // AskToCloseAll reports through its callback, possibly later from the event loop. The
        // optional stays empty until that answer arrives.
        list.AskToCloseAll([&](bool answer) { mayClose = answer; });
        ASSERT_TRUE(test::RunUntil([&] { return mayClose.has_value(); })) << c.answer;
        EXPECT_EQ(*mayClose, c.mayClose) << c.answer;
        EXPECT_EQ(dialogs.shown.size(), 1) << "only the changed project is asked for";
        // The spec's path "/srv/x/" appears in the file only if Yes saved the edit.
        EXPECT_EQ(test::ReadFile(file).contains("/srv/x/"), c.savedToDisk) << c.answer;
    }
}

// A template is never saved over: saving asks for a new file, and without one nothing is
// saved.
TEST_F(ProjectListTest, SavingATemplateAsksForANewFile) {
    const QString templateFile = folders_.ProgData() + "/Template Projects/Stick.talvo";
    QDir().mkpath(QFileInfo(templateFile).path());
    ASSERT_TRUE(Project()->SaveToFile(templateFile));
    TProjectList list;
    TTalvoProject* project = list.OpenProjectFromFile(templateFile);
    // A file opened from the Template Projects folder is flagged FTemplate.
    ASSERT_TRUE(project->FTemplate);
    // Two rounds: an empty answer from the file dialog, then a real file name.
    for (const QString& answer : {QString(), Library() + "Copy.talvo"}) {
        test::AnsweredFileDialog fileDialog(answer);
        std::optional<bool> saved;
        list.SaveProject(project, [&](bool done) { saved = done; });
        ASSERT_TRUE(test::RunUntil([&] { return saved.has_value(); }));
        // Each save asks for a file exactly once, so the template's own file is never written.
        EXPECT_EQ(fileDialog.asked, 1);
        // An empty answer makes the save report false, and a file name makes it report true.
        EXPECT_EQ(*saved, !answer.isEmpty());
    }
    // Only the accepted name becomes the project's file name.
    EXPECT_EQ(project->FFileName, Library() + "Copy.talvo");
}

} // namespace
} // namespace talvo
