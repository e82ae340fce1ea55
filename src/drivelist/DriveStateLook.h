#pragma once
// How a drive panel shows a state: the colour of the panel and of its progress bar, the
// sound it plays and what happens to the progress counters. The desktop program paints
// these; the model only decides them.
#include "copy/DriveState.h"

#include <QString>
#include <cstdint>

namespace talvo {

enum class PanelSound { None, Hand, Exclamation, Asterisk };
enum class ProgressRule { Keep, ResetBoth, CountZero, CountToTotal };
enum class BarRule { Unchanged, Hidden, Restart, KeepWidth };

// A colour as 0xRRGGBB, or one of the two that are not fixed.
struct PanelColour {
    enum Kind { Unchanged, ButtonFace, Rgb } kind = Unchanged;
    uint32_t rgb = 0;
    bool operator==(const PanelColour&) const = default;
};

struct DriveStateLook {
    PanelColour panel;
    BarRule bar = BarRule::Hidden;
    uint32_t barRgb = 0;
    PanelSound sound = PanelSound::None;
    ProgressRule progress = ProgressRule::Keep;
};

// What decides the colour of an empty or unconnected drive.
struct PanelFacts {
    bool hasProject = false;
    bool projectHasTargets = false;
    bool isMaster = false;
};

DriveStateLook LookOfState(TDriveState state, const PanelFacts& facts);
// The notification sound ("hand", "exclamation", "asterisk"); empty for none.
QString SoundName(PanelSound sound);
// The states in which a panel's timer shows nothing and forgets the last job's time.
bool ClearsTimer(TDriveState state);

// What a panel shows after a look is applied to what it showed before: colours that a
// state leaves unchanged are the earlier ones, so a view paints this and keeps nothing.
struct ShownLook {
    PanelColour panel{PanelColour::ButtonFace, 0};
    bool barVisible = false;
    uint32_t barRgb = 0;
    bool operator==(const ShownLook&) const = default;
};

ShownLook ApplyLook(const ShownLook& before, const DriveStateLook& look);

} // namespace talvo
