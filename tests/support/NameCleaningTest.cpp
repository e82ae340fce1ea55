/*
 * These tests check that each name cleaner replaces only its own set of characters, how the
 * collapse flag trims and folds blanks, the per-file-system volume label rules, and how
 * CleanTargetSpec tightens a target path.
 */
#include "support/NameCleaning.h"

#include <gtest/gtest.h>

using namespace talvo;

namespace {

// The test literals are UTF-8, so they are decoded that way into QString.
QString Q(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

// Each cleaner turns every character of its set into one space. The path cleaner keeps "/" and
// "\". The file name cleaner also replaces those two. The FAT label cleaner also replaces ". , ; +
// = [ ]". The plain label cleaner replaces only tab, LF and CR.
TEST(NameCleaning, EachCleanerReplacesItsOwnCharacterSet) {
    using Cleaner = QString (*)(const QString&, bool);
    const QString input = Q("a:b?c*d<e>f\"g|h\ti\nj\rk/l\\m.n,o;p+q=r[s]t");
    const struct {
        const char* name;
        Cleaner clean;
        const char* expected;
    } cases[] = {
        {"path", SanitizePath, "a b c d e f g h i j k/l\\m.n,o;p+q=r[s]t"},
        {"file name", SanitizeFileName, "a b c d e f g h i j k l m.n,o;p+q=r[s]t"},
        {"FAT label", SanitizeFatLabel, "a b c d e f g h i j k l m n o p q r s t"},
        {"plain label", SanitizePlainLabel, "a:b?c*d<e>f\"g|h i j k/l\\m.n,o;p+q=r[s]t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.clean(input, false), Q(c.expected));
    }
}

// Without collapse, the replacement is one space per character, so " a ::  b? " becomes " a" plus
// 1+2+2 spaces, "b" and two spaces. With collapse, the ends are trimmed and each blank run becomes
// one space.
TEST(NameCleaning, CollapseTrimsAndFoldsBlankRuns) {
    EXPECT_EQ(SanitizeFileName(Q(" a ::  b? "), true), Q("a b"));
    EXPECT_EQ(SanitizeFileName(Q(" a ::  b? "), false), Q(" a     b  "));
    EXPECT_EQ(SanitizePlainLabel(Q("\tLabel\r\n"), true), Q("Label"));
}

// The file system name matches in any case, and exFAT follows the FAT rules. The dot is replaced
// only on FAT. Labels are cut to 11 characters on FAT and 32 on NTFS, and a tab becomes a space
// everywhere.
TEST(NameCleaning, VolumeLabelFollowsFileSystemRules) {
    const QString forty = QStringLiteral("0123456789").repeated(4);
    const struct {
        QString label;
        const char* fileSystem;
        QString expected;
    } cases[] = {
        {Q("My Vol.1"), "FAT32", Q("My Vol 1")}, {Q("My Vol.1"), "fat", Q("My Vol 1")},
        {Q("My Vol.1"), "exFAT", Q("My Vol 1")}, {Q("My Vol.1"), "NTFS", Q("My Vol.1")},
        {forty, "NTFS", forty.left(32)},         {forty, "FAT32", forty.left(11)},
        {Q("A\tB"), "NTFS", Q("A B")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label.toStdString() + " on " + c.fileSystem);
        EXPECT_EQ(SanitizeVolumeLabel(c.label, Q(c.fileSystem), true), c.expected);
    }
}

// "/" becomes "\", and blanks next to delimiters and before a dot are removed. A trailing
// delimiter is kept. Characters that are not allowed become spaces first, so "x:y?.mp3" becomes "x
// y.mp3".
TEST(NameCleaning, CleanTargetSpecTightensDelimitersAndDots) {
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"My Music / Vol. 2 .mp3", "My Music\\Vol.2.mp3"},
        {"a  \\  b", "a\\b"},
        {"a/b/c\\", "a\\b\\c\\"},
        {"x:y?.mp3", "x y.mp3"},
        {" a . . b ", "a..b"},
        {"Disc 1 \\ Track .mp3", "Disc 1\\Track.mp3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(CleanTargetSpec(Q(c.input)), Q(c.expected));
    }
}
