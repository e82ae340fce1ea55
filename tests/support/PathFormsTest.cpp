/*
 * Each path in the table is checked against all five path form predicates, with one expected
 * result for each.
 */
#include "support/PathForms.h"

#include <gtest/gtest.h>

namespace talvo {
namespace {

// One expected result for each predicate, in the order they are checked.
struct PathFormCase {
    const char* path;
    bool driveLetter;
    bool driveRoot;
    bool unc;
    bool nt;
    bool rootOrEmpty;
};

// "E:" without a delimiter is a drive letter path but not a drive root, yet it counts as root. A
// UNC share counts as root only without a folder. "1:\" is a drive root but not a drive letter
// path. The empty path and "/" are root or empty.
TEST(PathFormsTest, RecognisesEachForm) {
    const PathFormCase cases[] = {
        {"E:\\", true, true, false, false, true},
        {"E:", true, false, false, false, true},
        {"e:\\Music\\", true, false, false, false, false},
        {"\\\\server\\share\\dir\\", false, false, true, false, false},
        {"\\\\server\\share\\", false, false, true, false, true},
        {"\\??\\Volume{1234}\\", false, false, false, true, true},
        {"/media/stick/", false, false, false, false, false},
        {"/", false, false, false, false, true},
        {"", false, false, false, false, true},
        {"1:\\", false, true, false, false, false},
    };
    for (const PathFormCase& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsDriveLetterPath(path), c.driveLetter);
        EXPECT_EQ(IsDriveRoot(path), c.driveRoot);
        EXPECT_EQ(IsUncPath(path), c.unc);
        EXPECT_EQ(IsNtPath(path), c.nt);
        EXPECT_EQ(IsRootOrEmpty(path), c.rootOrEmpty);
    }
}

} // namespace
} // namespace talvo
