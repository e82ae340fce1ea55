/*
 * Tests the file helpers against real files in a temporary folder: skip-file names such as
 * Thumbs.db and .DS_Store, wildcard counting, file and folder counts with and without recursion,
 * emptiness, forced deletion of read-only entries and links, file times, and the program version.
 * Each fixture test builds its entries with Make below a QTemporaryDir that lasts as long as the
 * fixture. One test creates names that are not valid UTF-8 and reaches them only through
 * DecodeFileName, so each helper it calls is shown to accept the escaped form.
 */
#include "support/FileUtils.h"
#include "TestFiles.h"
#include "support/FileNameBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

using namespace talvo;

namespace {

class FileUtils : public ::testing::Test {
protected:
    // The tests that follow are skipped if no temporary folder could be made.
    void SetUp() override { ASSERT_TRUE(temp_.isValid()); }

    QString PathOf(const QString& relative) const { return temp_.filePath(relative); }

    // Creates the files and folders (names ending in "/") below the temporary folder.
    void Make(const std::vector<const char*>& entries) const {
        for (const char* entry : entries) {
            const QString path = PathOf(QString::fromUtf8(entry));
            // A trailing "/" marks a folder to create; everything else is a file.
            if (path.endsWith(u'/')) {
                ASSERT_TRUE(QDir().mkpath(path)) << entry;
                continue;
            }
            // Parent folders are made first, so an entry like "one/two/c.mp3" needs no separate
            // folder entries.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path())) << entry;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << entry;
            // Every file gets a single byte.
            file.write("x");
        }
    }

    void SetTime(const QString& path, const QDateTime& time) const {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

private:
    QTemporaryDir temp_;
};

} // namespace

TEST(FileUtilsNames, IsSkipFileIgnoresAsciiCase) {
    const struct {
        const char* name;
        bool expected;
    } cases[] = {
        {"thumbs.DB", true},   {".DS_Store", true}, {"._.ds_store", true}, {"Thumbs.db2", false},
        {" Thumbs.db", false}, {"a.mp3", false},    {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsSkipFile(QString::fromUtf8(c.name)), c.expected);
    }
}

TEST_F(FileUtils, CountFilesMatchesWildcardWithoutCase) {
    // "*" counts 4: a.mp3, B.MP3, c.wav and noext; the hidden file, the skip file, the folder
    // named d.mp3 and the file in sub are left out.
    Make({"a.mp3", "B.MP3", "c.wav", "noext", ".hidden.mp3", "Thumbs.db", "d.mp3/", "sub/e.mp3"});
    const struct {
        const char* pattern;
        int expected;
    } cases[] = {
        {"*.mp3", 2}, {"*", 4},  {"*.*", 4},       {"?.mp3", 2},        {"a*", 1},
        {"*.MP?", 2}, {"x*", 0}, {"thumbs.db", 0}, {"nosuch/*.mp3", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(CountFiles(PathOf(QString::fromUtf8(c.pattern))), c.expected);
    }
}

TEST_F(FileUtils, CountFilesAndFoldersCoversTreeWhenRecursing) {
    Make({"a.mp3", "Thumbs.db", ".hidden/", ".hidden/x.mp3", "one/b.mp3", "one/two/c.mp3",
          "one/two/d.mp3", "three/"});
    // A link inside "one" that points back to the top, which a recursive walk must not follow.
    ASSERT_TRUE(QFile::link(PathOf(QStringLiteral(".")), PathOf(QStringLiteral("one/up"))));

    int files = 99;
    int folders = 99;
    // Without recursion: the one file a.mp3 (Thumbs.db is skipped) and the folders one and three;
    // .hidden is not counted.
    CountFilesAndFolders(PathOf(QStringLiteral(".")), false, files, folders);
    EXPECT_EQ(files, 1);
    EXPECT_EQ(folders, 2);

    // The link back to the top counts as a folder but is not walked into.
    CountFilesAndFolders(PathOf(QStringLiteral(".")), true, files, folders);
    EXPECT_EQ(files, 4);
    EXPECT_EQ(folders, 4);
}

TEST_F(FileUtils, FolderIsEmptyIgnoresOnlySkipFiles) {
    const struct {
        const char* folder;
        std::vector<const char*> entries;
        bool expected;
    } cases[] = {
        {"empty/", {"empty/"}, true},
        {"litter/", {"litter/.DS_Store", "litter/Thumbs.db", "litter/._.DS_Store"}, true},
        {"hidden/", {"hidden/.x"}, false},
        {"folder/", {"folder/sub/"}, false},
        {"file/", {"file/a.mp3", "file/.DS_Store"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        // All cases share one temporary folder, each under its own folder name.
        Make(c.entries);
        EXPECT_EQ(FolderIsEmpty(PathOf(QString::fromUtf8(c.folder))), c.expected);
    }
}

TEST_F(FileUtils, NamesInNoValidUtf8AreReachedByTheirBytes) {
    // The root is turned into bytes, so the raw Latin-1 and 0xFF bytes can be added to it below.
    const QByteArray root = EncodeFileName(PathOf(QStringLiteral("latin1")));
    for (const char* name : {"/Caf\xe9/Cr\xe8me.mp3", "/Caf\xe9/Sub\xff/x.mp3", "/\xe9t\xe9.mp3"})
        ASSERT_TRUE(test::WriteFileBytes(root + name, "song"));
    int files = 0;
    int folders = 0;
    CountFilesAndFolders(DecodeFileName(root), true, files, folders);
    // Three files (Crème, x and été) in two folders (Café and Sub\xff).
    EXPECT_EQ(files, 3);
    EXPECT_EQ(folders, 2);
    // Only été.mp3 sits at the top, and the upper-case pattern still matches it.
    EXPECT_EQ(CountFiles(DecodeFileName(root + "/*.MP3")), 1);
    EXPECT_FALSE(FolderIsEmpty(DecodeFileName(root + "/Caf\xe9/Sub\xff")));
    EXPECT_TRUE(IsFolder(DecodeFileName(root + "/Caf\xe9")));

    const QString file = DecodeFileName(root + "/\xe9t\xe9.mp3");
    EXPECT_TRUE(PathExists(file));
    EXPECT_FALSE(IsFolder(file));
    EXPECT_TRUE(FileTimeOrZero(file).isValid());
    ASSERT_TRUE(RegularFileFacts(file));
    EXPECT_EQ(RegularFileFacts(file)->size, 4);
    EXPECT_TRUE(DeleteFileForced(file));
    EXPECT_FALSE(PathExists(file));
}

TEST_F(FileUtils, ForcedDeletionOfReadOnlyEntries) {
    Make({"ro.mp3", "ro/", "full/a.mp3"});
    const QString file = PathOf(QStringLiteral("ro.mp3"));
    const QString folder = PathOf(QStringLiteral("ro"));
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
    // A folder with read and execute permission but no write permission is still removed, since
    // only its parent needs to be writable.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    EXPECT_TRUE(DeleteFileForced(file));
    EXPECT_FALSE(QFileInfo::exists(file));
    // A second deletion of the same file fails, because it is gone.
    EXPECT_FALSE(DeleteFileForced(file));
    EXPECT_TRUE(RemoveFolderForced(folder));
    EXPECT_FALSE(QFileInfo::exists(folder));
    // A folder that still holds a file is not removed, even when forced.
    EXPECT_FALSE(RemoveFolderForced(PathOf(QStringLiteral("full"))));
}

TEST_F(FileUtils, DeleteFileForcedLeavesLinkTargetAlone) {
    Make({"outside.mp3"});
    const QString target = PathOf(QStringLiteral("outside.mp3"));
    const QString link = PathOf(QStringLiteral("link.mp3"));
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner));
    ASSERT_TRUE(QFile::link(target, link));

    // Deleting the link removes only the link: the target stays, and its permissions stay
    // read-only.
    EXPECT_TRUE(DeleteFileForced(link));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_FALSE(QFile::permissions(target) & QFileDevice::WriteOwner);
}

TEST_F(FileUtils, FileTimesAreReadAndCopied) {
    Make({"source.mp3", "target.mp3"});
    const QString source = PathOf(QStringLiteral("source.mp3"));
    const QString target = PathOf(QStringLiteral("target.mp3"));
    // The milliseconds show that times are kept below whole seconds.
    const QDateTime time(QDate(2021, 3, 4), QTime(5, 6, 7, 890));
    SetTime(source, time);

    EXPECT_EQ(FileTimeOrZero(source), time);
    // The time read back is local time.
    EXPECT_EQ(FileTimeOrZero(source).timeSpec(), Qt::LocalTime);
    EXPECT_TRUE(FileTimeOrZero(PathOf(QStringLiteral("missing"))).isNull());

    // SetFileTimeFrom returns 0 on success, 2 when the source is missing and ENOENT when the
    // target is missing.
    EXPECT_EQ(SetFileTimeFrom(target, source), 0);
    EXPECT_EQ(FileTimeOrZero(target), time);
    EXPECT_EQ(SetFileTimeFrom(target, PathOf(QStringLiteral("missing"))), 2);
    EXPECT_EQ(SetFileTimeFrom(PathOf(QStringLiteral("missing")), source), ENOENT);
}

TEST(FileUtilsProgram, ProgramVersionHasFourNumbers) {
    // The version must be four dot-separated integers that begin with TALVO_VERSION.
    const QStringList parts = ProgramVersion().split(u'.');
    ASSERT_EQ(parts.size(), 4);
    for (const QString& part : parts) {
        bool ok = false;
        part.toInt(&ok);
        EXPECT_TRUE(ok) << part.toStdString();
    }
    EXPECT_TRUE(ProgramVersion().startsWith(QStringLiteral(TALVO_VERSION)));
}
