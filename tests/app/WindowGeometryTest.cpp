// The main window opens on this screen however it was stored, and its areas keep sizes
// that leave room for the others.
#include "app/WindowGeometry.h"

#include "TestEnvironment.h"
#include "app/ProgramSettings.h"

#include <gtest/gtest.h>

using namespace talvo;

// On a 1920 by 1080 desktop an oversize window shrinks to the desktop, a negative origin moves to
// zero, and both moved origins land at three quarters of the desktop: 1440 of 1920 and 810 of
// 1080.
TEST(WindowGeometry, AStoredWindowIsKeptOnThisScreen) {
    const QSize desktop(1920, 1080);
    const struct {
        QRect stored;
        QRect shown;
    } cases[] = {
        {{5000, 100, 984, 661}, {1440, 100, 984, 661}},
        {{100, 100, 3000, 2000}, {100, 100, 1920, 1080}},
        {{-40, -10, 800, 600}, {0, 0, 800, 600}},
        {{200, 900, 800, 600}, {200, 810, 800, 600}},
    };
    // The stored left edge tells the failing case apart.
    for (const auto& c : cases)
        EXPECT_EQ(ClampedWindowRect(c.stored, desktop), c.shown) << c.stored.left();
}

TEST(WindowGeometry, AreasStayWithinTheirShareOfTheWindow) {
    EXPECT_EQ(ProjectListWidth(226, 984), 226);
    EXPECT_EQ(ProjectListWidth(10, 984), 123) << "at least an eighth";
    EXPECT_EQ(ProjectListWidth(900, 984), 492) << "at most a half";
    EXPECT_EQ(LogAreaHeight(74, 20, 661, 31), 80) << "at least four header heights";
    // These cases match a room of 599, that is 661 less twice 31: a tenth of it rounds down to 59,
    // and nine tenths of it rounds down to 539.
    EXPECT_EQ(LogAreaHeight(40, 5, 661, 31), 59) << "at least a tenth of the room";
    EXPECT_EQ(LogAreaHeight(900, 20, 661, 31), 539) << "at most nine tenths";
}

TEST(WindowGeometry, StoredInTheWindowsSection) {
    const test::ScopedFolders folders;
    LoadProgramSettings();
    const WindowGeometry defaults{{10, 20, 800, 600}, 226, 74};
    // Nothing has been written yet, so the defaults come back.
    EXPECT_EQ(ReadWindowGeometry("TestForm", defaults).window, defaults.window);
    WriteWindowGeometry("TestForm", {{30, 40, 1000, 700}, 300, 120});
    // Disabled drives are kept as one string of paths, each ended by a bar, and are read back
    // unchanged.
    WriteDisabledDrives("TestForm", "/media/A/|/media/B/|");
    const WindowGeometry read = ReadWindowGeometry("TestForm", defaults);
    EXPECT_EQ(read.window, QRect(30, 40, 1000, 700));
    EXPECT_EQ(read.projectListWidth, 300);
    EXPECT_EQ(read.logHeight, 120);
    EXPECT_EQ(ReadDisabledDrives("TestForm"), "/media/A/|/media/B/|");
    ReleaseProgramSettings();
}
