/*
 * Checks the mapping from a drive state and panel facts to how a panel looks, without creating any
 * widget. LookOfState returns a panel colour, a bar rule, a sound and a progress rule for a state;
 * ApplyLook folds such a look onto what is already shown, so parts a state leaves Unchanged keep
 * their earlier values; StateSortGroup gives each state the group used when sorting by state. Each
 * test compares returned values against a table of expected cases.
 */
#include "drivelist/DriveStateLook.h"
#include "drivelist/DriveStateGroups.h"

#include <gtest/gtest.h>

namespace talvo {
namespace {

TEST(DriveStateLookTest, EachStateHasItsColourSoundAndProgressRule) {
    // Default PanelFacts; the next test shows that the facts change the colour only for empty and
    // unconnected drives among the cases checked there.
    const PanelFacts plain;
    const struct {
        TDriveState state;
        PanelColour panel;
        BarRule bar;
        PanelSound sound;
        ProgressRule progress;
    } cases[] = {
        {dsUnknown,
         {PanelColour::ButtonFace},
         BarRule::Hidden,
         PanelSound::None,
         ProgressRule::ResetBoth},
        {dsStarting,
         {PanelColour::Unchanged},
         BarRule::Unchanged,
         PanelSound::None,
         ProgressRule::Keep},
        {dsTesting,
         {PanelColour::Rgb, 0xFFD080},
         BarRule::Hidden,
         PanelSound::None,
         ProgressRule::Keep},
        {dsWaiting,
         {PanelColour::Rgb, 0xC0B8FF},
         BarRule::Restart,
         PanelSound::None,
         ProgressRule::Keep},
        {dsCopying,
         {PanelColour::Rgb, 0xA6CAF0},
         BarRule::Restart,
         PanelSound::None,
         ProgressRule::Keep},
        {dsVerifying,
         {PanelColour::Rgb, 0xA6CAF0},
         BarRule::KeepWidth,
         PanelSound::None,
         ProgressRule::Keep},
        {dsFailed,
         {PanelColour::Rgb, 0xFFB0B0},
         BarRule::Hidden,
         PanelSound::Hand,
         ProgressRule::CountZero},
        {dsDriveTooBig,
         {PanelColour::Rgb, 0xFF80FF},
         BarRule::Hidden,
         PanelSound::Exclamation,
         ProgressRule::CountZero},
        {dsWrongFormat,
         {PanelColour::Rgb, 0x80FFD0},
         BarRule::Hidden,
         PanelSound::Hand,
         ProgressRule::CountToTotal},
        {dsComplete,
         {PanelColour::Rgb, 0xC0FF80},
         BarRule::Hidden,
         PanelSound::Asterisk,
         ProgressRule::CountToTotal},
        {dsRemoved,
         {PanelColour::ButtonFace},
         BarRule::Hidden,
         PanelSound::None,
         ProgressRule::ResetBoth},
        {dsLost,
         {PanelColour::Rgb, 0xFFB0B0},
         BarRule::Hidden,
         PanelSound::None,
         ProgressRule::ResetBoth},
    };
    for (const auto& c : cases) {
        // Names the state in any failure raised inside this loop body.
        SCOPED_TRACE(DriveStateName(c.state).toStdString());
        const DriveStateLook look = LookOfState(c.state, plain);
        EXPECT_EQ(look.panel, c.panel);
        EXPECT_EQ(look.bar, c.bar);
        EXPECT_EQ(look.sound, c.sound);
        EXPECT_EQ(look.progress, c.progress);
    }
    // Copying and verifying share a panel colour but have different bar colours.
    EXPECT_EQ(LookOfState(dsCopying, plain).barRgb, 0xB8FFFFu);
    EXPECT_EQ(LookOfState(dsVerifying, plain).barRgb, 0xFFFFA0u);
}

TEST(DriveStateLookTest, EmptyAndUnconnectedDrivesDependOnTheProject) {
    const struct {
        TDriveState state;
        PanelFacts facts;
        uint32_t rgb;
    } cases[] = {
        {dsEmpty, {false, false, false}, 0xE8E8E8},
        {dsEmpty, {true, true, false}, 0xFFE0E0},
        {dsEmpty, {true, false, false}, 0xE8FFD0},
        {dsNotConnected, {false, false, true}, 0xFFFFFF},
        {dsNotConnected, {false, false, false}, 0xE8E8E8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LookOfState(c.state, c.facts).panel.rgb, c.rgb);
}

// A state that leaves the colours alone (starting, cancelling) shows what the one before
// it showed: a copy being cancelled stays blue with its bar.
TEST(DriveStateLookTest, ShownLookKeepsWhatAStateLeavesUnchanged) {
    const PanelFacts plain;
    ShownLook shown;
    // dsCancelling leaves panel and bar unchanged, so after copying and then cancelling, the shown
    // look is still the copying one.
    for (TDriveState state : {dsCopying, dsCancelling})
        shown = ApplyLook(shown, LookOfState(state, plain));
    EXPECT_EQ(shown, (ShownLook{{PanelColour::Rgb, 0xA6CAF0}, true, 0xB8FFFF}));
    // Verifying keeps the bar shown (KeepWidth) but changes its colour.
    shown = ApplyLook(shown, LookOfState(dsVerifying, plain));
    EXPECT_EQ(shown, (ShownLook{{PanelColour::Rgb, 0xA6CAF0}, true, 0xFFFFA0}));
    // Complete hides the bar but the last bar colour is still held in ShownLook.
    shown = ApplyLook(shown, LookOfState(dsComplete, plain));
    EXPECT_EQ(shown, (ShownLook{{PanelColour::Rgb, 0xC0FF80}, false, 0xFFFFA0}));
    EXPECT_EQ(ApplyLook(ShownLook{}, LookOfState(dsStarting, plain)), ShownLook{})
        << "a new panel starts in the button face";
}

TEST(DriveStateLookTest, SortGroupsPutFailuresFirstAndRunningDrivesLast) {
    const struct {
        TDriveState state;
        int group;
    } cases[] = {
        {dsFailed, 1},     {dsRemoved, 1},  {dsLost, 1},       {dsComplete, 2},
        {dsDifferent, 2},  {dsEmpty, 3},    {dsUnknown, 3},    {dsCopying, 4},
        {dsCancelling, 4}, {dsOverSize, 0}, {dsDirOverlap, 0}, {dsShuttingDown, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StateSortGroup(c.state), c.group) << DriveStateName(c.state).toStdString();
}

} // namespace
} // namespace talvo
