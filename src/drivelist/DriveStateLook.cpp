/*
 * Maps each drive state to the look its panel takes. Busy states show a bar with a restart rule;
 * Stopped hides the bar and sets a sound and a progress rule. ApplyLook folds a look into what was
 * shown before, so the Unchanged parts carry the earlier values forward.
 */
#include "drivelist/DriveStateLook.h"

namespace talvo {

namespace {

constexpr PanelColour kButtonFace{PanelColour::ButtonFace, 0};
// A state with this colour leaves the panel's colour as it was.
constexpr PanelColour kUnchanged{PanelColour::Unchanged, 0};
constexpr uint32_t kBusyBar = 0xB8FFFF;

constexpr PanelColour Rgb(uint32_t rgb) {
    return {PanelColour::Rgb, rgb};
}

DriveStateLook Busy(uint32_t panel) {
    return {Rgb(panel), BarRule::Restart, kBusyBar, PanelSound::None, ProgressRule::Keep};
}

DriveStateLook Stopped(PanelColour panel, PanelSound sound, ProgressRule progress) {
    return {panel, BarRule::Hidden, 0, sound, progress};
}

PanelColour EmptyColour(const PanelFacts& facts) {
    // Three cases: no project, a project with targets, and a project without targets.
    if (!facts.hasProject)
        return Rgb(0xE8E8E8);
    return Rgb(facts.projectHasTargets ? 0xFFE0E0 : 0xE8FFD0);
}

} // namespace

ShownLook ApplyLook(const ShownLook& before, const DriveStateLook& look) {
    ShownLook shown = before;
    // dsStarting after dsCopying keeps the copying colour.
    if (look.panel.kind != PanelColour::Unchanged)
        shown.panel = look.panel;
    // Unchanged keeps both the bar's visibility and its colour, and Hidden keeps the old colour
    // while hiding the bar. Restart and KeepWidth differ only for the painter; here both show the
    // bar in the look's colour.
    switch (look.bar) {
    case BarRule::Unchanged:
        break;
    case BarRule::Hidden:
        shown.barVisible = false;
        break;
    case BarRule::Restart:
    case BarRule::KeepWidth:
        shown.barVisible = true;
        shown.barRgb = look.barRgb;
        break;
    }
    return shown;
}

DriveStateLook LookOfState(TDriveState state, const PanelFacts& facts) {
    switch (state) {
    case dsUnknown:
    case dsRemoved:
        return Stopped(kButtonFace, PanelSound::None, ProgressRule::ResetBoth);
    case dsStarting:
    case dsCancelling:
    case dsShuttingDown:
        // These three states alter nothing shown and keep the counters.
        return {kUnchanged, BarRule::Unchanged, 0, PanelSound::None, ProgressRule::Keep};
    case dsTesting:
        return Stopped(Rgb(0xFFD080), PanelSound::None, ProgressRule::Keep);
    case dsWaiting:
    case dsFormatting:
        return Busy(0xC0B8FF);
    case dsEmptying:
    case dsDeletingDirs:
    case dsCopying:
        return Busy(0xA6CAF0);
    case dsVerifying:
        // Verifying shows the bar under KeepWidth, with its own bar colour.
        return {Rgb(0xA6CAF0), BarRule::KeepWidth, 0xFFFFA0, PanelSound::None, ProgressRule::Keep};
    case dsEmpty:
        return Stopped(EmptyColour(facts), PanelSound::None, ProgressRule::CountZero);
    case dsNotConnected:
        // Only the isMaster fact changes this colour.
        return Stopped(Rgb(facts.isMaster ? 0xFFFFFF : 0xE8E8E8), PanelSound::None,
                       ProgressRule::ResetBoth);
    case dsFailed:
    case dsDifferent:
    case dsUnverified:
        return Stopped(Rgb(0xFFB0B0), PanelSound::Hand, ProgressRule::CountZero);
    case dsOverSize:
    case dsFileTooBig:
    case dsDriveTooBig:
    case dsDirOverlap:
        return Stopped(Rgb(0xFF80FF), PanelSound::Exclamation, ProgressRule::CountZero);
    case dsWrongFormat:
        return Stopped(Rgb(0x80FFD0), PanelSound::Hand, ProgressRule::CountToTotal);
    case dsComplete:
        return Stopped(Rgb(0xC0FF80), PanelSound::Asterisk, ProgressRule::CountToTotal);
    case dsLost:
        return Stopped(Rgb(0xFFB0B0), PanelSound::None, ProgressRule::ResetBoth);
    }
    // A value outside the cases gets the default look, which keeps the colour, hides the bar and
    // keeps the progress.
    return {};
}

QString SoundName(PanelSound sound) {
    switch (sound) {
    case PanelSound::Hand:
        return QStringLiteral("hand");
    case PanelSound::Exclamation:
        return QStringLiteral("exclamation");
    case PanelSound::Asterisk:
        return QStringLiteral("asterisk");
    case PanelSound::None:
        break;
    }
    // An empty name means no sound.
    return QString();
}

bool ClearsTimer(TDriveState state) {
    return state == dsNotConnected || state == dsRemoved;
}

} // namespace talvo
