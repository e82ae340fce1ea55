// The comparison range of a source entry, hashes of source and target files, and the
// cached source hash that concurrent drive workers share.
#include "ProjectFixture.h"
#include "project/FileHasher.h"

#include <QMutexLocker>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <latch>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace talvo;
using talvo::test::WriteFile;

namespace {

class SourceHashesTest : public test::ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        project_ = std::make_unique<TTalvoProject>(QStringLiteral("Hashes"));
        project_->FVerifyFileHash = ContentCheck::WholeFile;
        project_->FHashMethod = kHashMd5;
    }

    // Adds an entry for the file, with the file's own size unless one is given.
    int AddEntry(const QString& path, int64_t fileSize = -1) {
        if (fileSize < 0)
            fileSize = QFileInfo(path).size();
        project_->FSourceList.push_back(std::make_unique<TSourceRec>(
            0, path, QStringLiteral("Album\\") + QFileInfo(path).fileName(), fileSize, QDateTime(),
            QString(), false, false));
        return int(project_->FSourceList.size()) - 1;
    }

    QString Write(const QString& name, const QByteArray& content) {
        const QString path = folders_.Path("/src/" + name);
        WriteFile(path, content);
        return path;
    }

    std::unique_ptr<TTalvoProject> project_;
};

QByteArray Bytes(qsizetype size) {
    QByteArray data(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        data[i] = char(i * 7 + i / 251);
    return data;
}

} // namespace

TEST_F(SourceHashesTest, RangesOfAnEntry) {
    const int64_t fiveGB = int64_t(5) << 30;
    struct Case {
        int range;
        int64_t fileSize;
        int64_t bytes;
        const char* explain;
    } cases[] = {
        {0, 100, 0, ""},
        {1, 100, 100, " in first 4KB"},
        {1, 10000, 4096, " in first 4KB"},
        {1, 0, 0, " in first 4KB"},
        {2, 100000, 100000, " in first 512KB"},
        {2, 1000000, 524288, " in first 512KB"},
        {2, fiveGB, 524288, " in first 512KB"},
        {3, 100, -1, ""},
        {3, fiveGB, -1, ""},
        {9, 100, -1, ""},
    };
    for (const Case& c : cases) {
        project_->FSourceList.clear();
        project_->FVerifyFileHash = ChoiceOf<ContentCheck>(c.range);
        const int index = AddEntry(QStringLiteral("/srv/a.mp3"), c.fileSize);
        EXPECT_EQ(project_->BytesToCompare(index), c.bytes) << c.range << " " << c.fileSize;
        EXPECT_EQ(project_->BytesExplain(), c.explain) << c.range;
    }
}

// The range follows the source entry's size, also for a target of another length.
TEST_F(SourceHashesTest, TargetHashCoversTheEntrysRangeWithTheProjectsMethod) {
    const QByteArray data = Bytes(10000);
    const int small = AddEntry(Write("small.mp3", data.left(100)));
    const int large = AddEntry(Write("large.mp3", data));
    const QString target = folders_.Path("/target.mp3");
    WriteFile(target, data + "appended");
    struct Case {
        int range;
        int index;
        qsizetype hashed;
    } cases[] = {
        {1, small, 100}, {1, large, 4096}, {2, large, 10000}, {3, large, 10008}, {3, small, 10008}};
    for (int method = kHashXxh32; method <= kHashMd5; ++method)
        for (const Case& c : cases) {
            project_->FHashMethod = method;
            project_->FVerifyFileHash = ChoiceOf<ContentCheck>(c.range);
            EXPECT_EQ(project_->CalcFileHash(c.index, target),
                      HashFile(target, method, c.hashed).hash)
                << "method " << method << ", range " << c.range << ", entry " << c.index;
        }
}

TEST_F(SourceHashesTest, EmptySourceFile) {
    const int index = AddEntry(Write("empty.mp3", QByteArray()));
    const std::pair<int, const char*> cases[] = {{kHashXxh32, "02CC5D05"},
                                                 {kHashMd5, "D41D8CD98F00B204E9800998ECF8427E"}};
    for (const auto& [method, hash] : cases) {
        project_->FHashMethod = method;
        EXPECT_EQ(project_->CalcSourceFileHash(index), hash);
    }
}

TEST_F(SourceHashesTest, NothingToCompareGivesEmptyTextWithoutOpeningTheFile) {
    const int missing = AddEntry(folders_.Path("/src/missing.mp3"), 100);
    const int emptyFile = AddEntry(folders_.Path("/src/also-missing.mp3"), 0);
    project_->FVerifyFileHash = ContentCheck::None;
    EXPECT_EQ(project_->GetSourceFileHash(missing), QString());
    project_->FVerifyFileHash = ContentCheck::First4KiB;
    EXPECT_EQ(project_->GetSourceFileHash(emptyFile), QString());
    for (const int index : {-1, 2, 1000})
        EXPECT_EQ(project_->GetSourceFileHash(index), QString()) << index;
    EXPECT_TRUE(project_->SourceItem(missing)->FileHash.isEmpty());
}

// Once computed, the hash is kept for the life of the source list: a source that changes
// afterwards is not read again.
TEST_F(SourceHashesTest, SourceHashIsComputedOnceAndKept) {
    const QString path = Write("song.mp3", "first content");
    const int index = AddEntry(path);
    const QString first = project_->GetSourceFileHash(index);
    EXPECT_EQ(first, HashFile(path, kHashMd5, -1).hash);
    EXPECT_EQ(project_->SourceItem(index)->FileHash, first);
    WriteFile(path, "other content");
    EXPECT_EQ(project_->GetSourceFileHash(index), first);
    EXPECT_NE(project_->CalcSourceFileHash(index), first);
}

// A pipe can be read only once: when every thread gets the hash of all that was written,
// one thread read it and the others took it from the cache. A request that opened the
// pipe again would wait for a writer; the test releases such a request and fails.
TEST_F(SourceHashesTest, ConcurrentRequestsReadTheSourceOnce) {
    const QString path = folders_.Path("/src/stream.mp3");
    QDir().mkpath(folders_.Path("/src"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const int index = AddEntry(path, 1000000);
    const QByteArray data = Bytes(1000000);
    constexpr int kThreads = 4;
    QString results[kThreads];
    std::atomic<int> finished{0};
    std::latch started(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            started.count_down();
            results[t] = project_->GetSourceFileHash(index);
            ++finished;
        });
    started.wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // all inside the request
    WriteFile(path, data); // waits for the reader, writes once, closes
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (finished < kThreads && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(finished, kThreads) << "a request opened the source a second time";
    while (finished < kThreads) { // release requests that wait for a second writer
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (std::thread& thread : threads)
        thread.join();
    const QString expected = HashFile(Write("copy.mp3", data), kHashMd5, -1).hash;
    for (const QString& result : results)
        EXPECT_EQ(result.toStdString(), expected.toStdString());
}

// The failure reaches the caller with the entry unlocked and its cache empty, so that a
// later request tries again.
TEST_F(SourceHashesTest, UnreadableSourceFailsAndIsTriedAgain) {
    const QString path = folders_.Path("/src/late.mp3");
    const int index = AddEntry(path, 5);
    try {
        project_->GetSourceFileHash(index);
        ADD_FAILURE() << "no error for a missing source";
    } catch (const FileHashError& error) {
        EXPECT_EQ(error.Error(), ENOENT);
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(path + ": "));
    }
    TSourceRec& entry = *project_->SourceItem(index);
    EXPECT_TRUE(entry.FileHash.isEmpty());
    ASSERT_TRUE(entry.RecordLock.tryLock());
    entry.Unlock();
    WriteFile(path, "later");
    EXPECT_EQ(project_->GetSourceFileHash(index), HashFile(path, kHashMd5, -1).hash);
}

TEST_F(SourceHashesTest, UnreadableTargetFails) {
    const int index = AddEntry(Write("song.mp3", "content"));
    for (const QString& target : {folders_.Path("/missing.mp3"), folders_.Path("/src")}) {
        EXPECT_THROW(project_->CalcFileHash(index, target), FileHashError) << target.toStdString();
    }
}
