/*
 * Picks the message pair that shows a drive state and formats it in the chosen language. A table
 * indexed by the state value gives a word and an explanation. ShownMessages swaps in other pairs
 * for a cancelled check and for a full format. StateText then fills in the drive and, for the
 * too-big state, the size limit.
 */
#include "copy/DriveStateText.h"

#include "support/Translation.h"

#include <array>

namespace talvo {

namespace {

// A short word and a longer explanation; one word may serve several states, as the two deleting
// states show.
struct StateMessages {
    Msg word;
    Msg explanation;
};

// In the order of TDriveState.
constexpr std::array<StateMessages, 23> kStateMessages = {{
    {Msg::StateUnknown, Msg::StateUnknownExplained},
    {Msg::StateStarting, Msg::StateStartingExplained},
    {Msg::StateTesting, Msg::StateTestingExplained},
    {Msg::StateWaiting, Msg::StateWaitingExplained},
    {Msg::StateFormatting, Msg::StateQuickFormatExplained},
    {Msg::StateDeleting, Msg::StateEmptyingExplained},
    {Msg::StateDeleting, Msg::StateDeletingFoldersExplained},
    {Msg::StateCopying, Msg::StateCopyingExplained},
    {Msg::StateVerifying, Msg::StateVerifyingExplained},
    {Msg::StateCancelling, Msg::StateCancellingExplained},
    {Msg::StateEmpty, Msg::StateEmptyExplained},
    {Msg::StateNoProject, Msg::StateNoProjectExplained},
    {Msg::StateFailed, Msg::StateFailedExplained},
    {Msg::StateTooSmall, Msg::StateTooSmallExplained},
    {Msg::StateFileTooBig, Msg::StateFileTooBigExplained},
    {Msg::StateOverMaximumSize, Msg::StateOverMaximumSizeExplained},
    {Msg::StateOverlap, Msg::StateOverlapExplained},
    {Msg::StateDifferent, Msg::StateDifferentExplained},
    {Msg::StateWrongFormat, Msg::StateWrongFormatExplained},
    {Msg::StateComplete, Msg::StateCompleteExplained},
    {Msg::StateNotVerified, Msg::StateNotVerifiedExplained},
    {Msg::StateRemoved, Msg::StateRemovedExplained},
    {Msg::StateLost, Msg::StateLostExplained},
}};

// A check that ends in a difference after a cancel says so instead.
StateMessages ShownMessages(TDriveState state, const DriveStateContext& context) {
    // A job counts as cancelled when its commands include dsCancelling, so a dsDifferent or
    // dsUnverified ending reads as cancelled instead.
    const bool cancelled = context.commands.Contains(dsCancelling);
    if ((state == dsDifferent || state == dsUnverified) && cancelled)
        return {Msg::StateCancelled, Msg::StateCancelledExplained};
    if (state == dsFormatting && context.initializeDrive == DriveInitialization::FullFormat)
        return {Msg::StateFormatting, Msg::StateFullFormatExplained};
    return kStateMessages[state];
}

} // namespace

DriveStateText StateText(TDriveState state, const DriveStateContext& context,
                         bool fallbackLanguage) {
    // dsShuttingDown has the value 23, which lies past the table's 23 entries (0 to 22), so it and
    // any larger value get empty texts.
    if (state >= kStateMessages.size())
        return {};
    const auto [word, explanation] = ShownMessages(state, context);
    // With maxDriveSize 32, the word gets 32 as its only argument, and the explanation gets the
    // drive and then 32.
    if (state == dsDriveTooBig)
        return {MesgFormat(word, {context.maxDriveSize}, fallbackLanguage),
                MesgFormat(explanation, {context.drive, context.maxDriveSize}, fallbackLanguage)};
    return {MesgText(word, fallbackLanguage),
            MesgFormat(explanation, {context.drive}, fallbackLanguage)};
}

} // namespace talvo
