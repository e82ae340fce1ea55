/*
 * Table-driven checks of the path helpers, which read both backslash paths and POSIX ones. The
 * helpers join paths, resolve them against a base, find roots and top folders, strip delimiters
 * and drives, climb to an existing folder and map backslash target paths inside a native
 * destination. Each case runs under SCOPED_TRACE, so a failure names its inputs. Only the
 * NearestExistingFolder test touches the disk, through a QTemporaryDir.
 */
#include "support/PathUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvo;

namespace {

struct BinaryCase {
    const char* a;
    const char* b;
    const char* expected;
};

struct UnaryCase {
    const char* path;
    const char* expected;
};

struct PredicateCase {
    const char* path;
    bool expected;
};

// Converts a UTF-8 literal so that inputs and expected values both compare as QString.
QString Q(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

TEST(PathUtils, PathJoinChoosesSeparatorByStyleOfInputs) {
    // The separator follows the first part: '/' if that part holds one, otherwise a backslash. The
    // second part is never converted, so "a/b" + "c\d" gives "a/b\c\d". Only a delimiter at the
    // end of the first part stops a separator being added, which is why "a" + "/b" keeps both
    // slashes.
    const BinaryCase cases[] = {
        {"C:\\Music\\", "a.mp3", "C:\\Music\\a.mp3"},
        {"C:\\Music", "a.mp3", "C:\\Music\\a.mp3"},
        {"a", "b", "a\\b"},
        {"a/b", "c", "a/b/c"},
        {"a/b", "c\\d", "a/b\\c\\d"},
        {"/home/p", "x.mp3", "/home/p/x.mp3"},
        {"a", "/b", "a//b"},
        {"a/", "\\b", "a/\\b"},
        {"C:\\A", "\\b", "C:\\A\\\\b"},
        {"", "x", "x"},
        {"a", "", "a"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " + " + c.b);
        EXPECT_EQ(PathJoin(Q(c.a), Q(c.b)), Q(c.expected));
    }
}

TEST(PathUtils, PathJoinDirEndsFolderWithBackslash) {
    // An empty second part turns the first into a folder: "A" gains a backslash, while "A\" and
    // "A/" stay as they are.
    const BinaryCase cases[] = {
        {"A", "", "A\\"}, {"A\\", "", "A\\"}, {"A/", "", "A/"},
        {"", "x", "x"},   {"", "", ""},       {"A", "b.mp3", "A\\b.mp3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " + " + c.b);
        EXPECT_EQ(PathJoinDir(Q(c.a), Q(c.b)), Q(c.expected));
    }
}

TEST(PathUtils, ResolvePathAgainstBaseFolder) {
    // A path that starts with a backslash takes only the base's drive, so "D:\Proj\" + "\Music"
    // gives "D:\Music". A drive-relative "C:Music" borrows the base folder only when the base has
    // no drive of its own. A bare "D:" base gets no separator.
    const BinaryCase cases[] = {
        // base, path, result
        {"D:\\Proj\\", "Music", "D:\\Proj\\Music"},
        {"D:\\Proj", "Music\\a.mp3", "D:\\Proj\\Music\\a.mp3"},
        {"D:\\Proj\\", "\\Music", "D:\\Music"},
        {"\\Proj", "\\Music", "\\Music"},
        {"", "Music", "Music"},
        {"D:", "Music", "D:Music"},
        {"D:\\Proj", "C:\\x", "C:\\x"},
        {"D:\\Proj", "C:/x", "C:/x"},
        {"D:\\Proj", "\\\\srv\\share\\x", "\\\\srv\\share\\x"},
        {"\\Proj", "C:Music", "C:\\Proj\\Music"},
        {"D:\\Proj", "C:Music", "C:Music"},
        // POSIX sources: "/" makes a path absolute, and "\" in a relative one reads as "/".
        {"/home/p", "/abs/x.mp3", "/abs/x.mp3"},
        {"D:\\Proj", "/abs", "/abs"},
        {"/home/p", "Music\\Rock\\a.mp3", "/home/p/Music/Rock/a.mp3"},
        {"/home/p/", "a.mp3", "/home/p/a.mp3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " , " + c.b);
        EXPECT_EQ(ResolvePath(Q(c.a), Q(c.b)), Q(c.expected));
    }
}

TEST(PathUtils, PathTopFolderKeepsRootPrefix) {
    // The root prefix (drive, server and share, or a leading delimiter) stays attached to the
    // first folder. A path with nothing below its root, such as "C:\", comes back whole.
    const UnaryCase cases[] = {
        {"A\\B\\C", "A"},  {"C:\\A\\B", "C:\\A"}, {"\\\\srv\\share\\x", "\\\\srv\\share"},
        {"\\A\\B", "\\A"}, {"/home/x", "/home"},  {"a/b", "a"},
        {"A", "A"},        {"C:\\", "C:\\"},      {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PathTopFolder(Q(c.path)), Q(c.expected));
    }
}

TEST(PathUtils, StripTrailingDelimiterSparesRoots) {
    // At most one delimiter is removed, so "a\\" keeps one. A path that is itself a root is left
    // unchanged.
    const UnaryCase cases[] = {
        {"C:\\", "C:\\"}, {"C:\\A\\", "C:\\A"}, {"\\", "\\"}, {"/", "/"},
        {"a/", "a"},      {"a\\\\", "a\\"},     {"a", "a"},   {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(StripTrailingDelimiter(Q(c.path)), Q(c.expected));
    }
}

TEST(PathUtils, TrailingDelimiterTests) {
    // An empty path is expected to count as ending in a backslash but not as ending in a
    // delimiter.
    const struct {
        const char* path;
        bool anyDelimiter;
        bool backslash;
    } cases[] = {{"", false, true}, {"a\\", true, true}, {"a/", true, false}, {"a", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(EndsWithPathDelimiter(Q(c.path)), c.anyDelimiter);
        EXPECT_EQ(EndsWithBackslash(Q(c.path)), c.backslash);
    }
}

TEST(PathUtils, ForwardToBackslashAndLongPathName) {
    EXPECT_EQ(ForwardToBackslash(Q("a/b\\c/")), Q("a\\b\\c\\"));
    // "/x" repeated 200 times gives a 400-character path, which must come back unchanged.
    const QString longPath = QStringLiteral("/x").repeated(200);
    EXPECT_EQ(LongPathName(longPath), longPath);
}

TEST(PathUtils, StripDriveAndTargetFolderOf) {
    // StripDrive drops a drive letter with its colon, then one leading backslash, so "\\a" keeps
    // one. TargetFolderOf gives the folder of what remains: empty for a bare name, and for "A\B\"
    // the path without its last backslash.
    const struct {
        const char* path;
        const char* stripped;
        const char* folder;
    } cases[] = {
        {"C:\\A\\b.mp3", "A\\b.mp3", "A"},
        {"\\A\\B\\c.mp3", "A\\B\\c.mp3", "A\\B"},
        {"x.mp3", "x.mp3", ""},
        {"C:x.mp3", "x.mp3", ""},
        {"\\\\a", "\\a", ""},
        {"A\\B\\", "A\\B\\", "A\\B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(StripDrive(Q(c.path)), Q(c.stripped));
        EXPECT_EQ(TargetFolderOf(Q(c.path)), Q(c.folder));
    }
}

TEST(PathUtils, PathRootOfEachPathForm) {
    const UnaryCase cases[] = {
        {"\\\\srv\\share\\x\\y", "\\\\srv\\share\\"},
        {"\\\\srv\\share", "\\\\srv\\share"},
        {"\\??\\C:\\x", "\\??\\C:\\x"},
        {"C:\\x", "C:\\"},
        {"c:x", "c:\\"},
        {"1:\\x", ""},
        {"x\\y", ""},
        {"\\x", ""},
        {"/home/x", "/"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PathRoot(Q(c.path)), Q(c.expected));
    }
}

TEST(PathUtils, IsRootFolderOfEachPathForm) {
    // A UNC root needs a server, a non-empty share and the trailing backslash.
    const PredicateCase cases[] = {
        {"\\", true},
        {"/", true},
        {"C:\\", true},
        {"z:\\", true},
        {"1:\\", false},
        {"C:", false},
        {"C:\\A", false},
        {"\\\\srv\\share\\", true},
        {"\\\\srv\\share", false},
        {"\\\\srv\\share\\x", false},
        {"\\\\srv\\", false},
        {"\\\\srv\\\\", false},
        {"\\??\\Volume{1}\\x", true},
        {"/home", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsRootFolder(Q(c.path)), c.expected);
    }
}

TEST(PathUtils, NearestExistingFolderClimbsToExistingParent) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(QDir(temp.path()).mkpath(QStringLiteral("a")));
    const QString existing = temp.filePath(QStringLiteral("a"));

    // An existing folder comes back as given. A path below it climbs to it, and that result ends
    // in '/'.
    EXPECT_EQ(NearestExistingFolder(existing, false), existing);
    EXPECT_EQ(NearestExistingFolder(existing + QStringLiteral("/b/c/d.mp3"), false),
              existing + u'/');
    EXPECT_EQ(NearestExistingFolder(existing + QStringLiteral("/b/c/"), false), existing + u'/');
}

TEST(PathUtils, NearestExistingFolderStopsAtRoots) {
    // With false, a path whose folders are not found gives an empty string, unless climbing
    // reaches "/". With true, the result is the application's folder.
    EXPECT_EQ(NearestExistingFolder(QStringLiteral("C:\\no\\such\\folder"), false), QString());
    EXPECT_EQ(NearestExistingFolder(QStringLiteral("no-such-folder/x"), false), QString());
    EXPECT_EQ(NearestExistingFolder(QString(), false), QString());
    EXPECT_EQ(NearestExistingFolder(QStringLiteral("/no-such-folder/x"), false), u"/");
    EXPECT_EQ(NearestExistingFolder(QStringLiteral("C:\\no\\such"), true),
              QCoreApplication::applicationDirPath());
}

TEST(PathUtils, NativeTargetPathJoinsInsideDestination) {
    // Each backslash part is appended under the destination with '/'. Empty parts, "." parts and a
    // leading backslash are dropped, and a trailing backslash becomes a trailing '/'. "..." and
    // "a..b" are ordinary names.
    const BinaryCase cases[] = {
        // destination, target path, native path
        {"/media/u/", "Music\\a.mp3", "/media/u/Music/a.mp3"},
        {"/media/u/", "\\Music\\a.mp3", "/media/u/Music/a.mp3"},
        {"/media/u/", "Music\\.\\a.mp3", "/media/u/Music/a.mp3"},
        {"/media/u/", "Music\\\\a.mp3", "/media/u/Music/a.mp3"},
        {"/media/u/", "Music\\", "/media/u/Music/"},
        {"/media/u/", "", "/media/u/"},
        {"/media/u/", "\\", "/media/u/"},
        {"/media/u", "Music", "/media/u/Music"},
        {"/media/u/", "...\\a..b", "/media/u/.../a..b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " + " + c.b);
        QString error;
        EXPECT_EQ(NativeTargetPath(Q(c.a), Q(c.b), &error), Q(c.expected));
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
}

TEST(PathUtils, NativeTargetPathRefusesEscapes) {
    // Each target holds a ".." part, a root, a UNC prefix or a drive. The result must be empty and
    // the error must quote the target, with or without an error pointer.
    const char* const targets[] = {
        "..\\x",   "Music\\..\\..\\etc", "a/../../b", "Music\\..",    "/etc/passwd",
        "//srv/x", "\\\\srv\\x",         "\\/etc",    "C:\\Music\\a", "C:a.mp3",
        "\\C:\\x",
    };
    for (const char* target : targets) {
        SCOPED_TRACE(target);
        QString error;
        EXPECT_EQ(NativeTargetPath(QStringLiteral("/media/u/"), Q(target), &error), QString());
        EXPECT_TRUE(error.contains(Q(target))) << error.toStdString();
        EXPECT_EQ(NativeTargetPath(QStringLiteral("/media/u/"), Q(target)), QString());
    }
    // An empty destination is refused with an error even for a plain file name.
    QString error;
    EXPECT_EQ(NativeTargetPath(QString(), QStringLiteral("a.mp3"), &error), QString());
    EXPECT_FALSE(error.isEmpty());
}
