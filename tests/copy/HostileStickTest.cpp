// Drive workers on sticks someone else prepared, as hostile as a source can be: links out
// of the volume and back up its own tree, a crowded folder, names that are no UTF-8, a file
// that changes while it is verified, and a volume that turns read-only or goes while it is
// emptied. The scan, the emptying, the copy and the verification must stay on the stick,
// end, and say what they met. The sticks are ext4, which holds what FAT cannot.
#include "copy/DriveCommands.h"
#include "copy/WorkerFixture.h"
#include "drives/LoopVolume.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace talvo {
namespace {

using test::LoopVolume;
using test::ReadFile;
using test::RecordingLink;
using test::WriteFile;

constexpr int kCrowd = 100000;
// Enough that emptying them takes a while after the state is reported.
constexpr int kEmptyingTakesAWhile = 20000;

QByteArray Local(const QString& path) {
    return QFile::encodeName(path);
}

bool MakeLink(const QString& target, const QString& link) {
    QDir().mkpath(QFileInfo(link).absolutePath());
    return symlink(Local(target).constData(), Local(link).constData()) == 0;
}

// count empty files in one folder, one system call each.
bool MakeEmptyFiles(const QString& folder, int count) {
    QDir().mkpath(folder);
    const int dir = open(Local(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int made = 0;
    for (char name[16]; made < count; ++made) {
        snprintf(name, sizeof name, "%06d.mp3", made);
        if (mknodat(dir, name, S_IFREG | 0644, 0) != 0)
            break;
    }
    close(dir);
    return made == count;
}

// Changes a file the moment something opens it, before the open returns: after the
// verification has looked at the file's size, before it has read a byte. The change goes
// through a descriptor opened before the watch, which the watch does not see.
class ChangeOnOpen {
public:
    ChangeOnOpen(const QString& path, std::function<void(int fd)> change)
        : change_(std::move(change)), file_(open(Local(path).constData(), O_RDWR | O_CLOEXEC)),
          watch_(fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_LARGEFILE)) {
        armed_ = file_ >= 0 && watch_ >= 0 &&
                 fanotify_mark(watch_, FAN_MARK_ADD, FAN_OPEN_PERM, AT_FDCWD,
                               Local(path).constData()) == 0;
        if (armed_)
            thread_ = std::thread([this] { Answer(); });
    }
    ~ChangeOnOpen() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        close(watch_);
        close(file_);
    }
    ChangeOnOpen(const ChangeOnOpen&) = delete;
    ChangeOnOpen& operator=(const ChangeOnOpen&) = delete;

    bool Armed() const { return armed_; }
    bool Fired() const { return fired_; }

private:
    void Answer() {
        while (!stop_) {
            pollfd ready{watch_, POLLIN, 0};
            if (poll(&ready, 1, 50) <= 0)
                continue;
            fanotify_event_metadata events[8];
            ssize_t length = read(watch_, events, sizeof events);
            for (auto* event = events; FAN_EVENT_OK(event, length);
                 event = FAN_EVENT_NEXT(event, length)) {
                if (!fired_.exchange(true))
                    change_(file_);
                const fanotify_response allow{event->fd, FAN_ALLOW};
                EXPECT_EQ(write(watch_, &allow, sizeof allow), ssize_t(sizeof allow));
                close(event->fd);
            }
        }
    }

    std::function<void(int)> change_;
    int file_;
    int watch_;
    bool armed_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

class HostileStickTest : public test::WorkerFixture {
protected:
    std::unique_ptr<LoopVolume> Stick(int sizeMiB = 64) {
        auto stick = std::make_unique<LoopVolume>("ext4", 0, QString(), sizeMiB);
        EXPECT_TRUE(stick->Ready());
        return stick;
    }
    // A place on the system's own disk, which no job on a stick may change.
    QString Outside(const QString& sub = QString()) const {
        return folders_.Path("/outside/") + sub;
    }
    static TDriveStates Commands(const TTalvoProject& project, const LoopVolume& stick) {
        return CopyCommandsFor(project, stick.Root(), DRIVE_REMOVABLE, true).commands;
    }
    static void Run(RecordingLink& link, TDriveStates commands, TTalvoProject* project,
                    const LoopVolume& stick) {
        link.Run(commands, project, stick.Root());
    }
};

TEST_F(HostileStickTest, LinksAreDeletedAsLinksAndNothingTheyPointAtIsFollowedOrTouched) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    const auto stick = Stick();
    ASSERT_TRUE(stick->Ready());
    const QString root = stick->Root();
    WriteFile(Outside("keep.mp3"), "not the stick's");
    WriteFile(root + "Old/song.mp3", "old");
    ASSERT_TRUE(MakeLink("/", root + "up"));
    ASSERT_TRUE(MakeLink(Outside(), root + "outside"));
    ASSERT_TRUE(MakeLink(Outside("keep.mp3"), root + "tune.mp3"));
    ASSERT_TRUE(MakeLink("..", root + "Old/loop"));
    ASSERT_TRUE(MakeLink("self", root + "Old/self"));
    ASSERT_TRUE(MakeLink("../..", root + "Old/deep/back"));
    RecordingLink link(root);

    Run(link, {dsVerifying}, nullptr, *stick);

    EXPECT_EQ(link.Final(), dsNotConnected) << link.Log();
    EXPECT_EQ(link.dirCount, 2) << "Old and Old/deep; no link is walked";
    EXPECT_EQ(link.fileCount, 7) << "every link counts as a file of its own";

    const auto project = Project();
    Run(link, Commands(*project, *stick), project.get(), *stick);

    EXPECT_EQ(link.Final(), dsComplete) << link.Log();
    EXPECT_EQ(
        QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList{"Music"})
        << link.Log();
    EXPECT_EQ(ReadFile(Outside("keep.mp3")), "not the stick's");
}

TEST_F(HostileStickTest, NothingIsCopiedOrVerifiedThroughALinkedFolder) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    const auto stick = Stick();
    ASSERT_TRUE(stick->Ready());
    const QString root = stick->Root();
    const auto project = Project("InitializeDrive=0\n");
    RecordingLink link(root);
    // A copy onto a stick whose music folder leads off it, into a folder that has the
    // album's folder already.
    WriteFile(Outside("Album/liner.txt"), "notes");
    ASSERT_TRUE(MakeLink(Outside(), root + "Music"));

    Run(link, Commands(*project, *stick), project.get(), *stick);

    EXPECT_EQ(link.Final(), dsFailed) << link.Log();
    EXPECT_EQ(link.LogLines("Check Dir \"").join('\n'),
              "Check Dir \"" + root + "Music\" [FAILED] - Error 20 - Not a directory")
        << link.Log();
    EXPECT_EQ(QDir(Outside("Album")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"liner.txt"})
        << "nothing was written off the stick";

    // A copied stick whose album was swapped for a link to the same files elsewhere holds
    // no album.
    ASSERT_TRUE(QFile::remove(root + "Music"));
    Run(link, Commands(*project, *stick), project.get(), *stick);
    ASSERT_EQ(link.Final(), dsComplete) << link.Log();
    ASSERT_EQ(test::RunTool("cp", {"-a", root + "Music/Album", Outside("Copied")}), 0);
    ASSERT_TRUE(QDir(root + "Music/Album").removeRecursively());
    ASSERT_TRUE(MakeLink(Outside("Copied"), root + "Music/Album"));

    Run(link, {dsVerifying}, project.get(), *stick);

    EXPECT_EQ(link.Final(), dsDifferent) << link.Log();
    EXPECT_EQ(link.LogLines("Check Dir: " + root + "Music/Album-").join('\n'),
              "Check Dir: " + root + "Music/Album- directory does not exist [UNMATCHED]")
        << link.Log();
}

TEST_F(HostileStickTest, AHundredThousandEntriesInOneFolderAreCountedAndEmptied) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    const auto stick = Stick(160);
    ASSERT_TRUE(stick->Ready());
    ASSERT_TRUE(MakeEmptyFiles(stick->Root() + "Crowd", kCrowd));
    RecordingLink link(stick->Root());

    Run(link, {dsVerifying}, nullptr, *stick);

    EXPECT_EQ(link.Final(), dsNotConnected) << link.Log();
    EXPECT_EQ(link.fileCount, kCrowd);
    EXPECT_EQ(link.dirCount, 1);

    const auto project = Project();
    Run(link, Commands(*project, *stick), project.get(), *stick);

    EXPECT_EQ(link.Final(), dsComplete) << link.Log();
    EXPECT_EQ(link.LogLines("Directory \"Crowd\" removed. [OK]").size(), 1) << link.Log();
    EXPECT_FALSE(QFileInfo::exists(stick->Root() + "Crowd"));
}

TEST_F(HostileStickTest, NamesWithControlCharactersOrNoUtf8AreShownReadablyAndEmptied) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    const auto stick = Stick();
    ASSERT_TRUE(stick->Ready());
    const QByteArray root = Local(stick->Root());
    const struct {
        QByteArray local;
        QString shown;
    } names[] = {
        {"bell\x07.mp3", R"(bell\x07.mp3)"},
        {"line\nbreak.mp3", R"(line\x0Abreak.mp3)"},
        {"latin1-\xE9t\xE9.mp3", R"(latin1-\xE9t\xE9.mp3)"},
        {"\xC3(.mp3", R"(\xC3(.mp3)"},
    };
    for (const auto& name : names)
        ASSERT_EQ(mknod((root + name.local).constData(), S_IFREG | 0644, 0), 0);
    ASSERT_EQ(mkdir((root + "esc\x1B[31m").constData(), 0755), 0);
    ASSERT_EQ(mknod((root + "esc\x1B[31m/x\xFF.mp3").constData(), S_IFREG | 0644, 0), 0);
    const auto project = Project("VerifyDontHalt=1\n");
    RecordingLink link(stick->Root());
    const auto expectNoControlCharacters = [&link] {
        for (const QString& line : link.deviceLog) {
            EXPECT_FALSE(std::any_of(line.begin(), line.end(), [](QChar c) { return c < u' '; }))
                << "a control character in the log: " << line.toStdString();
        }
    };

    Run(link, {dsVerifying}, project.get(), *stick);

    EXPECT_EQ(link.Final(), dsDifferent) << link.Log();
    expectNoControlCharacters();
    for (const auto& name : names) {
        EXPECT_EQ(
            link.LogLines("File " + stick->Root() + name.shown + " - not in Project [UNMATCHED]")
                .size(),
            1)
            << link.Log();
    }
    EXPECT_EQ(link.LogLines("Dir " + stick->Root() +
                            R"(esc\x1B[31m - containing 1 files and 0 folders not in Project)")
                  .size(),
              1)
        << link.Log();

    Run(link, Commands(*project, *stick), project.get(), *stick);

    EXPECT_EQ(link.Final(), dsComplete) << link.Log();
    EXPECT_EQ(link.LogLines(R"(Directory "esc\x1B[31m" removed. [OK])").size(), 1) << link.Log();
    EXPECT_EQ(QDir(stick->Root())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"Music"});
    expectNoControlCharacters();
}

// The change lands after the size was found right and before the content is read, which
// a verification that trusts the size it found reports complete.
TEST_F(HostileStickTest, AFileThatChangesWhileItIsVerifiedIsReportedAsChanged) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    const auto stick = Stick();
    ASSERT_TRUE(stick->Ready());
    WriteFile(Library("Album/00 Big.mp3"), QByteArray(1 << 20, 'd'));
    const QString target = stick->Root() + "Music/Album/00 Big.mp3";
    const auto grow = [](int fd) { ASSERT_EQ(pwrite(fd, "more", 4, 1 << 20), 4); };
    const auto shrink = [](int fd) { ASSERT_EQ(ftruncate(fd, (1 << 20) - 1), 0); };
    const struct {
        const char* range;
        std::function<void(int)> change;
    } cases[] = {
        {"VerifyFileMD5=1\n", grow},
        {"VerifyFileMD5=2\n", shrink},
        {"VerifyFileMD5=3\n", grow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        const auto project = Project(c.range);
        RecordingLink link(stick->Root());
        Run(link, Commands(*project, *stick), project.get(), *stick);
        ASSERT_EQ(link.Final(), dsComplete) << link.Log();
        const ChangeOnOpen change(target, c.change);
        ASSERT_TRUE(change.Armed()) << "fanotify: " << strerror(errno);

        Run(link, {dsVerifying}, project.get(), *stick);

        EXPECT_TRUE(change.Fired());
        EXPECT_EQ(link.Final(), dsDifferent) << link.Log();
        EXPECT_EQ(link.LogLines("Verify: " + target).join('\n'),
                  "Verify: " + target + "- changed while it was verified [UNMATCHED]")
            << link.Log();
    }
}

// The emptying is under way in a folder of many files when the stick turns
// read-only or goes; the job must stop there and say why, and whatever the stick's mount
// folder has on the disk below (here a file of the stick's own name) stays.
TEST_F(HostileStickTest, AStickThatTurnsReadOnlyOrGoesWhileItIsEmptiedStopsTheJob) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    const struct {
        const char* name;
        std::function<void(LoopVolume&)> strike;
        QString failure;
    } cases[] = {
        {"read-only",
         [](LoopVolume& stick) {
             EXPECT_EQ(test::RunTool("mount", {"-o", "remount,ro", stick.Root()}), 0);
         },
         " [FAILED] - Error 30 - Read-only file system"},
        {"unmounted",
         [](LoopVolume& stick) {
             EXPECT_EQ(umount2(Local(stick.Root()).constData(), MNT_DETACH), 0);
         },
         " [FAILED] - Error 19 - No such device"},
        {"unmounted and detached",
         [](LoopVolume& stick) {
             EXPECT_EQ(umount2(Local(stick.Root()).constData(), MNT_DETACH), 0);
             EXPECT_EQ(test::RunTool("losetup", {"--detach", stick.Device()}), 0);
         },
         " [FAILED] - Error 19 - No such device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto stick = Stick();
        ASSERT_TRUE(stick->Ready());
        const QString root = stick->Root();
        ASSERT_TRUE(MakeEmptyFiles(root + "Crowd", kEmptyingTakesAWhile));
        stick->Unmount();
        WriteFile(root + "Crowd/019999.mp3", "below the stick");
        ASSERT_TRUE(stick->Mount());
        const auto project = Project();
        RecordingLink link(root);
        link.onState = [&](TDriveState state, TDriveCopyThread&) {
            if (state == dsEmptying)
                c.strike(*stick);
        };

        Run(link, Commands(*project, *stick), project.get(), *stick);

        EXPECT_EQ(link.Final(), dsFailed) << link.Log();
        EXPECT_EQ(link.LogLines(c.failure).size(), 1) << link.Log();
        EXPECT_TRUE(link.LogLines("Copying project").isEmpty()) << link.Log();
        stick->Unmount();
        EXPECT_EQ(ReadFile(root + "Crowd/019999.mp3"), "below the stick");
        QDir(root + "Crowd").removeRecursively();
    }
}

} // namespace
} // namespace talvo
