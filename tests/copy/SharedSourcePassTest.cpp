// Drives that copy one project together read its source once: readers in threads of their
// own and real drive workers on folders and loop sticks, with drives that stop, are
// pulled or come late.
#include "copy/SharedSourcePass.h"
#include "copy/DriveCommands.h"
#include "copy/FileCopy.h"
#include "copy/TmpfsMount.h"
#include "copy/WorkerFixture.h"
#include "drives/LoopVolume.h"
#include "project/FileHasher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/mount.h>
#include <thread>
#include <vector>

namespace talvo {
namespace {

using test::LoopVolume;
using test::ReadFile;
using test::RecordingLink;
using test::TmpfsMount;
using test::WriteFile;

constexpr int64_t kMiB = int64_t{1} << 20;

// A window of two chunks: the pass must keep reading while copies take what it read.
const SourcePassOptions kSmallWindow{2 * kSourceChunkBytes, std::chrono::milliseconds(0)};

QByteArray Pattern(int64_t size, char seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(seed + (i * 7 + i / 4093) % 251);
    return bytes;
}

class SharedSourcePassTest : public test::WorkerFixture {
protected:
    SharedSourcePassTest() {
        // Files of several chunks, one that ends on a chunk's edge, and small ones.
        WriteFile(Library("Album/04 Long.mp3"), Pattern(9 * kMiB + 123, 'e'));
        WriteFile(Library("Album/05 Even.mp3"), Pattern(kSourceChunkBytes, 'f'));
        WriteFile(Library("Album/06 Longer.mp3"), Pattern(6 * kMiB + 5, 'g'));
    }

    static int64_t CopiedBytes(const TTalvoProject& project) {
        int64_t bytes = 0;
        for (const auto& item : project.FSourceList)
            if (!item->Omitted() && !item->DerivePath.endsWith(u'\\'))
                bytes += item->FileSize;
        return bytes;
    }

    // A destination on a volume of its own, as a stick is: the kernel cannot copy onto it
    // from the source's volume itself. None without root.
    std::unique_ptr<TmpfsMount> OwnVolume(const QString& name) {
        auto volume = std::make_unique<TmpfsMount>(Destination(name), 64 * 1024);
        return volume->Mounted() ? std::move(volume) : nullptr;
    }

    // Every copied file of the project is at its place below root, byte for byte.
    static void ExpectCopied(const TTalvoProject& project, const QString& root) {
        for (const auto& item : project.FSourceList) {
            if (item->Omitted() || item->DerivePath.endsWith(u'\\'))
                continue;
            const QString target = root + QString(item->DerivePath).replace(u'\\', u'/');
            EXPECT_EQ(ReadFile(target), ReadFile(item->SourcePath)) << target.toStdString();
        }
    }
};

// Copies every file of the project below root, as a drive worker does, through a seat.
void CopyThroughSeat(const TTalvoProject& project, SourcePassMember& seat, const QString& root) {
    for (int i = 0; i < int(project.FSourceList.size()); ++i) {
        const TSourceRec& item = *project.SourceItem(i);
        if (item.Omitted() || item.DerivePath.endsWith(u'\\'))
            continue;
        seat.MoveTo(i);
        const QString target = root + QString(item.DerivePath).replace(u'\\', u'/');
        QDir().mkpath(QFileInfo(target).path());
        EXPECT_EQ(CopyFileWithProgress(item.SourcePath, target, nullptr, seat.ChunksOf(i)), 0);
    }
}

TEST_F(SharedSourcePassTest, ThreeReadersGetEveryByteFromOneReadingWithTheComparedRangesHash) {
    for (const char* range : {"VerifyFileMD5=1", "VerifyFileMD5=2", "VerifyFileMD5=3"}) {
        SCOPED_TRACE(range);
        const auto project = Project(range);
        const auto snapshot = project->JobSnapshot();
        auto pass = SharedSourcePass::ForProject(snapshot, kSmallWindow);
        std::vector<std::unique_ptr<SourcePassMember>> seats;
        for (int r = 0; r < 3; ++r)
            seats.push_back(std::make_unique<SourcePassMember>(pass, [] { return false; }));
        std::vector<std::thread> readers;
        const QString dest = folders_.Path(QStringLiteral("/readers/%1/").arg(range));
        for (int r = 0; r < 3; ++r)
            readers.emplace_back([&, r] {
                CopyThroughSeat(*snapshot, *seats[size_t(r)], dest + QString::number(r) + u'/');
                seats[size_t(r)].reset();
            });
        for (std::thread& reader : readers)
            reader.join();

        EXPECT_EQ(pass->BytesRead(), CopiedBytes(*snapshot));
        EXPECT_EQ(pass->ChunksReadAlone(), 0);
        pass.reset(); // and with it what it does with the last chunk
        for (int r = 0; r < 3; ++r)
            ExpectCopied(*snapshot, dest + QString::number(r) + u'/');
        for (int i = 0; i < int(snapshot->FSourceList.size()); ++i) {
            const TSourceRec& item = *snapshot->SourceItem(i);
            if (!item.DerivePath.endsWith(u'\\')) {
                EXPECT_EQ(item.FileHash, snapshot->CalcSourceFileHash(i))
                    << item.SourcePath.toStdString();
            }
        }
    }
}

// A file that changes while the pass reads it gives no hash: the verification reads the
// source itself and finds a copy different, as it always did. A copy that sees the file
// changed takes none of the chunks read before and copies what the file holds now.
TEST_F(SharedSourcePassTest, AFileChangedWhileItIsReadIsCopiedAsItIsNowAndGetsNoHash) {
    const auto project = Project();
    const auto snapshot = project->JobSnapshot();
    auto pass = SharedSourcePass::ForProject(snapshot, kSmallWindow);
    int longFile = -1;
    for (int i = 0; i < int(snapshot->FSourceList.size()); ++i)
        if (snapshot->SourceItem(i)->SourcePath.endsWith("04 Long.mp3"))
            longFile = i;
    ASSERT_GE(longFile, 0);
    const QString source = snapshot->SourceItem(longFile)->SourcePath;
    auto first = std::make_unique<SourcePassMember>(pass, [] { return false; });
    ASSERT_TRUE(first->ChunksOf(longFile)(0));
    first.reset();
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(1000);
    file.write("changed");
    file.close();

    auto second = std::make_unique<SourcePassMember>(pass, [] { return false; });
    const QString target = folders_.Path("/changed.mp3");
    EXPECT_EQ(CopyFileWithProgress(source, target, nullptr, second->ChunksOf(longFile)), 0);
    EXPECT_EQ(ReadFile(target), ReadFile(source));
    EXPECT_GE(pass->BytesRead(), snapshot->SourceItem(longFile)->FileSize);
    // Gone, the pass has done all it does with what it read.
    second.reset();
    pass.reset();
    EXPECT_TRUE(snapshot->SourceItem(longFile)->FileHash.isEmpty());
}

// Sticks plugged one after another in Fast Copy mode: a pass that gathers keeps its first
// chunks for a drive that joins while the first one already copies.
TEST_F(SharedSourcePassTest, APassThatGathersKeepsItsStartForADriveThatJoinsLater) {
    const auto project = Project();
    const auto snapshot = project->JobSnapshot();
    const auto pass = SharedSourcePass::ForProject(
        snapshot, {kSmallWindow.windowBytes, std::chrono::milliseconds(5000)});
    const QString dest = folders_.Path("/gathered/");
    auto first = std::make_unique<SourcePassMember>(pass, [] { return false; });
    std::thread early([&] {
        CopyThroughSeat(*snapshot, *first, dest + "first/");
        first.reset();
    });
    // The first drive copies while the window fills; then the second joins.
    while (pass->BytesRead() <= kSourceChunkBytes)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    auto second = std::make_unique<SourcePassMember>(pass, [] { return false; });
    CopyThroughSeat(*snapshot, *second, dest + "second/");
    second.reset();
    early.join();

    EXPECT_EQ(pass->ChunksReadAlone(), 0);
    ExpectCopied(*snapshot, dest + "first/");
    ExpectCopied(*snapshot, dest + "second/");
}

TEST_F(SharedSourcePassTest, DrivesStartedTogetherShareTheReadingAndEachVerifies) {
    const auto project = Project();
    const auto pass = SharedSourcePass::ForProject(project->JobSnapshot(), kSmallWindow);
    std::vector<std::unique_ptr<TmpfsMount>> volumes;
    std::vector<std::unique_ptr<RecordingLink>> drives;
    for (const char* name : {"one", "two", "three"}) {
        volumes.push_back(OwnVolume(name));
        if (!volumes.back())
            GTEST_SKIP() << "needs root for volumes of their own";
        drives.push_back(std::make_unique<RecordingLink>(Destination(name)));
    }
    const TDriveStates commands =
        CopyCommandsFor(*project, Destination("one"), DRIVE_FIXED, false).commands;
    for (auto& drive : drives)
        drive->Start(commands, project.get());
    for (auto& drive : drives)
        drive->Wait();

    for (auto& drive : drives)
        EXPECT_EQ(drive->Final(), dsComplete) << drive->Log();
    EXPECT_EQ(pass->BytesRead(), CopiedBytes(*project->JobSnapshot()));
    EXPECT_EQ(pass->ChunksReadAlone(), 0);
}

TEST_F(SharedSourcePassTest, ADriveStartedLateReadsAloneAndStillVerifies) {
    const auto project = Project();
    const auto pass = SharedSourcePass::ForProject(project->JobSnapshot(), kSmallWindow);
    const auto firstVolume = OwnVolume("first");
    const auto lateVolume = OwnVolume("late");
    if (!firstVolume || !lateVolume)
        GTEST_SKIP() << "needs root for volumes of their own";
    RecordingLink first(Destination("first"));
    RecordingLink late(Destination("late"));
    const TDriveStates commands =
        CopyCommandsFor(*project, Destination("first"), DRIVE_FIXED, false).commands;
    // The late drive starts once the first is past the window: the chunks it wants first
    // are gone.
    first.onProgress = [&](TDriveCopyThread&) {
        if (!late.worker && pass->BytesRead() > kSmallWindow.windowBytes + kSourceChunkBytes)
            late.Start(commands, project.get());
    };
    first.Start(commands, project.get());
    first.Wait();
    late.Wait();

    EXPECT_EQ(first.Final(), dsComplete) << first.Log();
    ASSERT_FALSE(late.states.empty()) << "the late drive never started";
    EXPECT_EQ(late.Final(), dsComplete) << late.Log();
    EXPECT_GT(pass->ChunksReadAlone(), 0);
}

// The kernel copies within one volume without the bytes passing through the program:
// a destination on the source's own volume takes no part in the shared reading.
TEST_F(SharedSourcePassTest, ADestinationOnTheSourcesVolumeIsCopiedByTheKernelAlone) {
    const auto project = Project();
    const auto pass = SharedSourcePass::ForProject(project->JobSnapshot(), kSmallWindow);
    RecordingLink drive(Destination("beside"));
    drive.Run(CopyCommandsFor(*project, Destination("beside"), DRIVE_FIXED, false).commands,
              project.get());

    EXPECT_EQ(drive.Final(), dsComplete) << drive.Log();
    EXPECT_EQ(pass->BytesRead(), 0);
    ExpectCopied(*project->JobSnapshot(), Destination("beside"));
}

TEST_F(SharedSourcePassTest, APulledAndACancelledStickLeaveTheThirdToFinishTheReading) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    const auto project = Project();
    const auto snapshot = project->JobSnapshot();
    const auto pass = SharedSourcePass::ForProject(snapshot, kSmallWindow);
    std::vector<std::unique_ptr<LoopVolume>> sticks;
    std::vector<std::unique_ptr<RecordingLink>> drives;
    for (int s = 0; s < 3; ++s) {
        sticks.push_back(std::make_unique<LoopVolume>(QStringLiteral("exFAT")));
        ASSERT_TRUE(sticks.back()->Ready());
        drives.push_back(std::make_unique<RecordingLink>(sticks.back()->Root()));
    }
    RecordingLink& pulled = *drives[0];
    RecordingLink& cancelled = *drives[1];
    const QString pulledRoot = sticks[0]->Root();
    bool wasPulled = false;
    bool wasCancelled = false;
    // Both go once the pass has read past its window, in the middle of a file.
    pulled.onProgress = [&](TDriveCopyThread&) {
        if (!wasPulled && pass->BytesRead() > kSmallWindow.windowBytes)
            wasPulled = umount2(QFile::encodeName(pulledRoot).constData(), MNT_DETACH) == 0;
    };
    cancelled.onProgress = [&](TDriveCopyThread& worker) {
        if (!wasCancelled && pass->BytesRead() > kSmallWindow.windowBytes) {
            worker.Terminate();
            wasCancelled = true;
        }
    };
    for (size_t s = 0; s < 3; ++s)
        drives[s]->Start(
            CopyCommandsFor(*project, sticks[s]->Root(), DRIVE_REMOVABLE, true).commands,
            project.get(), sticks[s]->Root());
    for (auto& drive : drives)
        drive->Wait();

    ASSERT_TRUE(wasPulled);
    ASSERT_TRUE(wasCancelled);
    EXPECT_EQ(pulled.Final(), dsFailed) << pulled.Log();
    EXPECT_FALSE(cancelled.Reported(dsComplete)) << cancelled.Log();
    EXPECT_EQ(drives[2]->Final(), dsComplete) << drives[2]->Log();
    ExpectCopied(*snapshot, sticks[2]->Root());
    EXPECT_EQ(pass->BytesRead(), CopiedBytes(*snapshot));
    EXPECT_EQ(pass->ChunksReadAlone(), 0);
    QDir(pulledRoot).removeRecursively();
}

} // namespace
} // namespace talvo
