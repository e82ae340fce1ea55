/*
 * These tests pin down the pure naming helpers that build the target layout: flattening folder
 * levels into one name, finding the level at which two successive target folders differ, and
 * giving folders and files numbered names. Each test walks a table of inputs against the exact
 * string or number expected, and the failure message names the input so a broken row is easy to
 * find. No project or file system is involved, so the cases can be read as a specification of the
 * helpers.
 */
#include "project/LayoutNaming.h"

#include <gtest/gtest.h>

using namespace talvo;

// The cases show that only the levels past the limit are joined with spaces. With "A\B\C\" and 2
// levels, "A" and "B" stay separate and "C" joins "B" to give "A\B C\". A path with no more levels
// than the limit comes back unchanged, an empty path stays empty, and 0 levels leaves just the
// separator.
TEST(LayoutNaming, FlattenFolderLevel) {
    struct Case {
        const char* path;
        int levels;
        const char* expected;
    } cases[] = {
        {"A\\B\\C\\", 2, "A\\B C\\"},
        {"A\\B\\C\\D", 1, "A B C D"},
        {"A\\B\\", 3, "A\\B\\"},
        {"A\\B\\C\\", 0, "\\"},
        {"", 2, ""},
        {"A", 1, "A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlattenFolderLevel(c.path, c.levels), c.expected) << c.path << " " << c.levels;
}

// The result is the index of the first level that differs, and "*" as the previous path always
// gives 0. Identical paths give their level count, so "A\B C\" twice gives 2, and going one level
// deeper from "A\" gives 1. A top-level move from "10\" to "2\" expects -1, while the same move
// one level down expects 0.
TEST(LayoutNaming, LevelOfChange) {
    struct Case {
        const char* previous;
        const char* next;
        int expected;
    } cases[] = {
        {"*", "A\\", 0},
        {"A\\", "B\\", 0},
        {"A\\B\\", "A\\C\\", 1},
        {"A\\B\\C\\", "A\\B\\D\\", 2},
        {"10\\", "2\\", -1},
        {"A\\10\\", "A\\2\\", 0},
        {"A\\B C\\", "A\\B C\\", 2},
        {"A\\", "A\\B\\", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelOfChange(c.previous, c.next), c.expected) << c.previous << " > " << c.next;
}

// Each id replaces one leading folder level with a three-digit number, and -1 leaves that level as
// it is. For example, ids 1 and 2 on "Album\Disc 1\" give "001\002\". The six-digit form appends
// "000" to the number. With the before flag the old name follows an underscore, after any
// six-digit prefix it already had is removed first, so "000001_Old\" becomes "002_Old\".
TEST(LayoutNaming, SequenceFolderPath) {
    struct Case {
        int id1, id2, id3;
        const char* dir;
        bool six, before;
        const char* expected;
    } cases[] = {
        {1, 2, -1, "Album\\Disc 1\\", false, false, "001\\002\\"},
        {1, 2, -1, "Album\\Disc 1\\", false, true, "001_Album\\002_Disc 1\\"},
        {5, -1, -1, "Album\\", true, false, "005000\\"},
        {1, -1, -1, "Album\\Deeper\\", false, false, "001\\Deeper\\"},
        {-1, -1, -1, "Album\\", false, false, "Album\\"},
        {0, -1, -1, "Album\\", false, false, "000\\"},
        {3, 1, 1, "A\\B\\C\\D\\", false, false, "003\\001\\001\\D\\"},
        {2, -1, -1, "000001_Old\\", false, true, "002_Old\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SequenceFolderPath(c.id1, c.id2, c.id3, c.dir, c.six, c.before), c.expected)
            << c.dir;
}

// The file number follows the folder numbers and the extension is kept, so folder 5 and file 12 in
// six-digit form give "005012.mp3". With the before flag the old name follows an underscore. A
// six-digit prefix is stripped first, but a three-digit one like "123_" stays part of the name.
TEST(LayoutNaming, SequenceFileName) {
    struct Case {
        int id1, id2, id3, nameId;
        const char* name;
        bool six, before;
        const char* expected;
    } cases[] = {
        {1, -1, -1, 12, "Song.mp3", false, false, "012.mp3"},
        {1, -1, -1, 12, "Song.mp3", false, true, "012_Song.mp3"},
        {5, -1, -1, 12, "Song.mp3", true, false, "005012.mp3"},
        {3, 2, -1, 7, "Song.mp3", true, true, "003002007_Song.mp3"},
        {1, -1, -1, 1, "000123_Song.mp3", false, true, "001_Song.mp3"},
        {1, -1, -1, 1, "123_Song.mp3", false, true, "001_123_Song.mp3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SequenceFileName(c.id1, c.id2, c.id3, c.nameId, c.name, c.six, c.before),
                  c.expected)
            << c.name;
}

// Only a six-digit, nonzero prefix followed by an underscore is removed: all zeros, a hyphen or
// three digits leave the name as it is. NextSeq wraps 999 back to 0 and turns -1 into 0.
TEST(LayoutNaming, StripSequencePrefixAndNextSeq) {
    EXPECT_EQ(StripSequencePrefix("000012_Song.mp3"), "Song.mp3");
    EXPECT_EQ(StripSequencePrefix("000000_Song.mp3"), "000000_Song.mp3");
    EXPECT_EQ(StripSequencePrefix("000012-Song.mp3"), "000012-Song.mp3");
    EXPECT_EQ(StripSequencePrefix("012_Song.mp3"), "012_Song.mp3");
    EXPECT_EQ(NextSeq(999), 0);
    EXPECT_EQ(NextSeq(-1), 0);
    EXPECT_EQ(NextSeq(7), 8);
}
