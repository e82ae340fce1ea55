/*
 * Checks MasterProjectOf, which builds a project's title, source folder and volume label from a
 * drive path, its mount point and its volume label. A mounted drive with a label uses the label as
 * title and label; without a label, the path without its trailing slash becomes the title and the
 * last folder name the label; a folder with no mount point ignores the label it is given.
 */
#include "drivelist/MasterProject.h"

#include <gtest/gtest.h>

namespace talvo {
namespace {

TEST(MasterProjectTest, TitleAndLabelComeFromTheVolumeLabelOrTheFolder) {
    struct Case {
        const char* drive;
        const char* mountPoint;
        const char* label;
        MasterProject expected;
    };
    const Case cases[] = {
        {"/media/op/AUDIO/", "/media/op/AUDIO/", "AUDIO", {"AUDIO", "/media/op/AUDIO/", "AUDIO"}},
        {"/media/op/disk/", "/media/op/disk/", "", {"/media/op/disk", "/media/op/disk/", "disk"}},
        {"/srv/Copies/Stick 1/",
         "",
         "DATA",
         {"/srv/Copies/Stick 1", "/srv/Copies/Stick 1/", "Stick 1"}},
    };
    for (const Case& c : cases) {
        const MasterProject made = MasterProjectOf(c.drive, c.mountPoint, c.label);
        EXPECT_EQ(made.title, c.expected.title) << c.drive;
        EXPECT_EQ(made.sourceFolder, c.expected.sourceFolder) << c.drive;
        EXPECT_EQ(made.volumeLabel, c.expected.volumeLabel) << c.drive;
    }
}

} // namespace
} // namespace talvo
