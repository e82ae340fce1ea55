#include "copy/DriveStateText.h"

#include "support/Translation.h"

#include <array>

namespace talvo {

namespace {

// The message of each state's word; its explanation is the next message.
constexpr std::array<int, 23> kStateMessages = {1000, 1010, 1020, 1030, 1040, 1050, 1050, 1060,
                                                1070, 1080, 1090, 1180, 1100, 1110, 1210, 1120,
                                                1130, 1150, 1220, 1170, 1160, 1190, 1200};

constexpr int kCancelledMessage = 1140;
constexpr int kQuickFormatExplanation = 1041;
constexpr int kFullFormatExplanation = 1042;
constexpr int kEmptyingExplanation = 1051;
constexpr int kDeletingFoldersExplanation = 1052;

int WordMessage(TDriveState state, const DriveStateContext& context) {
    const bool cancelled = context.commands.Contains(dsCancelling);
    if ((state == dsDifferent || state == dsUnverified) && cancelled)
        return kCancelledMessage;
    return kStateMessages[state];
}

int ExplanationMessage(TDriveState state, const DriveStateContext& context) {
    if (state == dsFormatting)
        return context.initializeDrive == DriveInitialization::FullFormat ? kFullFormatExplanation
                                                                          : kQuickFormatExplanation;
    if (state == dsEmptying)
        return kEmptyingExplanation;
    if (state == dsDeletingDirs)
        return kDeletingFoldersExplanation;
    return WordMessage(state, context) + 1;
}

} // namespace

DriveStateText StateText(TDriveState state, const DriveStateContext& context,
                         bool fallbackLanguage) {
    if (state >= kStateMessages.size())
        return {};
    const int word = WordMessage(state, context);
    const int explanation = ExplanationMessage(state, context);
    if (state == dsDriveTooBig)
        return {MesgFormat(word, {context.maxDriveSize}, fallbackLanguage),
                MesgFormat(explanation, {context.drive, context.maxDriveSize}, fallbackLanguage)};
    return {MesgText(word, fallbackLanguage),
            MesgFormat(explanation, {context.drive}, fallbackLanguage)};
}

} // namespace talvo
