// "talvocopy-cli hash" run as a real process, next to md5sum.
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "cli/CliProcess.h"
#include "project/FileHasher.h"

#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::WriteFile;

namespace {

// SetUp fills files_ with two paths in a fixed order, and the other tests pass those paths on the
// command line. One name contains a space, so each output line must keep the whole path after the
// hash.
class HashCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each file is 300000 copies of the first letter of its name followed by the name. The two
        // contents therefore differ, and each file is larger than the 4096 bytes that --range 1
        // hashes.
        for (const char* name : {"a.mp3", "b c.mp3"})
            files_ << Write(name, QByteArray(300000, name[0]) + name);
    }

    QString Write(const QString& name, const QByteArray& content) {
        const QString path = folders_.Path("/" + name);
        WriteFile(path, content);
        return path;
    }

    test::CliRun Hash(const QStringList& arguments) {
        return test::RunCli(QStringList{"hash"} + arguments);
    }

    // The lines the command must print for the files with HashFile's results.
    std::string ExpectedLines(const QStringList& files, int method, int64_t byteCount) {
        QString lines;
        for (const QString& file : files)
            lines += HashFile(file, method, byteCount).hash + "  " + file + "\n";
        return lines.toStdString();
    }

    test::ScopedFolders folders_;
    QStringList files_;
};

} // namespace

TEST_F(HashCommandTest, PrintsTheLinesOfMd5sumInUpperCase) {
    const test::CliRun ours = Hash(QStringList{"--method", "3"} + files_);
    QString expected;
    // The first 32 characters of each md5sum line are the hex digest. Only they are upper-cased,
    // while the two spaces and the path stay as they are, so the command must match md5sum apart
    // from letter case.
    for (const QString& line :
         test::RunProgram("md5sum", files_).out.split('\n', Qt::SkipEmptyParts))
        expected += line.left(32).toUpper() + line.mid(32) + '\n';
    EXPECT_EQ(ours.exitCode, 0);
    EXPECT_EQ(ours.out.toStdString(), expected.toStdString());
}

TEST_F(HashCommandTest, MethodsAndRanges) {
    struct Case {
        QStringList options;
        int method;
        int64_t byteCount;
    } cases[] = {
        {{}, kHashMd5, -1},
        {{"--method", "0"}, kHashXxh32, -1},
        {{"--method", "1", "--range", "3"}, kHashXxh64, -1},
        {{"--method=2", "--range=2"}, kHashMurmur128, 524288},
        {{"--range", "1"}, kHashMd5, 4096},
        {{"--method", "0", "--range", "0"}, kHashXxh32, 0},
    };
    // With no options the command hashes whole files with MD5 (byteCount -1). --method 0, 1 and 2
    // pick XXH32, XXH64 and Murmur128. --range 0, 1, 2 and 3 hash 0 bytes, 4096 bytes, 524288
    // bytes and the whole file. Both "--opt value" and "--opt=value" are accepted, and stderr must
    // stay empty.
    for (const Case& c : cases) {
        const test::CliRun run = Hash(c.options + files_);
        const std::string name = c.options.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 0) << name;
        EXPECT_EQ(run.out.toStdString(), ExpectedLines(files_, c.method, c.byteCount)) << name;
        EXPECT_EQ(run.err, "") << name;
    }
}

TEST_F(HashCommandTest, DefaultMethodIsTheProgramSetting) {
    // Without --method, the HashMethod entry of the user-data ini file chooses the method. 1 gives
    // XXH64, while 7, a value --method itself rejects, falls back to MD5.
    const std::pair<const char*, int> cases[] = {{"1", kHashXxh64}, {"7", kHashMd5}};
    for (const auto& [setting, method] : cases) {
        // The ini file is rewritten before each run, so the second case does not see the first
        // one's setting.
        WriteFile(folders_.UserData() + "/TalvoCopy.ini",
                  QByteArray("[TalvoCopy Options]\r\nHashMethod=") + setting + "\r\n");
        const test::CliRun run = Hash(files_);
        EXPECT_EQ(run.exitCode, 0) << setting;
        EXPECT_EQ(run.out.toStdString(), ExpectedLines(files_, method, -1)) << setting;
    }
}

TEST_F(HashCommandTest, UnreadableFileIsReportedAfterTheOthers) {
    const QString missing = folders_.Path("/missing.mp3");
    // A missing file and a folder sit between the two readable files. The readable files must
    // still be printed, in order. Each failure goes to stderr with the system's text for ENOENT or
    // EISDIR, and the exit code becomes 1.
    const test::CliRun run = Hash({files_[0], missing, folders_.Path(), files_[1]});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out.toStdString(), ExpectedLines(files_, kHashMd5, -1));
    EXPECT_TRUE(run.err.contains(missing + ": " + qt_error_string(ENOENT)))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(folders_.Path() + ": " + qt_error_string(EISDIR)))
        << run.err.toStdString();
}

TEST_F(HashCommandTest, HelpAndUsageErrors) {
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* inOut;
        const char* inErr;
    } cases[] = {
        {{"--help"}, 0, "--method", ""},
        {{}, 2, "", "wrong number of arguments"},
        {{"--method", "4", "x"}, 2, "", "--method"},
        {{"--method", "one", "x"}, 2, "", "--method"},
        {{"--range", "-1", "x"}, 2, "", "--range"},
        {{"--range"}, 2, "", "range"},
        {{"--bogus", "x"}, 2, "", "bogus"},
    };
    // Every usage error exits with 2 and names the offending option on stderr. The cases cover
    // --method 4, which is out of range, a non-numeric method, a negative range, --range with no
    // value and an unknown option. Only --help exits 0 and writes to stdout.
    for (const Case& c : cases) {
        const test::CliRun run = Hash(c.arguments);
        const std::string name = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << name;
        EXPECT_TRUE(run.out.contains(c.inOut)) << name << ": " << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(c.inErr)) << name << ": " << run.err.toStdString();
    }
}
