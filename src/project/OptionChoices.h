#pragma once
// The project options that choose one of several behaviours. Project files and settings
// keep them as numbers.
#include "support/MessageNumbers.h"

#include <algorithm>

namespace talvo {

// "InitializeDrive": what a copy does to the destination first.
enum class DriveInitialization {
    Keep = 0,          // keep the content
    DeleteFolders = 1, // delete the folders, leave the files of the root
    Empty = 2,         // delete everything
    QuickFormat = 3,
    FullFormat = 4,
};

// "OverwriteFiles": which targets a copy writes.
enum class OverwriteRule {
    SkipExisting = 0, // a target that exists is kept
    SkipMatching = 1, // a target that exists and verifies is kept
    Always = 2,
    UpdateOnly = 3, // only targets that exist are written; no folders are made
};

// "VerifyFileMD5": how much of each file the verification compares.
enum class ContentCheck {
    None = 0,
    First4KiB = 1,
    First512KiB = 2,
    WholeFile = 3,
};

// "SpeechFileType": what spoken announcements are written as.
enum class SpeechFileType {
    Mp3 = 0,
    Wav = 1,
};

// The choice a stored number stands for. Numbers nobody wrote read as the harmless
// choice: a drive is never emptied or formatted for a number out of range, while
// "OverwriteFiles" of 3 or more has always meant updating only.
template <class Choice> constexpr Choice ChoiceOf(int number);
template <> constexpr DriveInitialization ChoiceOf(int number) {
    return number >= 0 && number <= 4 ? DriveInitialization(number) : DriveInitialization::Keep;
}
template <> constexpr OverwriteRule ChoiceOf(int number) {
    return OverwriteRule(std::clamp(number, 0, 3));
}
template <> constexpr ContentCheck ChoiceOf(int number) {
    return ContentCheck(std::clamp(number, 0, 3));
}
template <> constexpr SpeechFileType ChoiceOf(int number) {
    return number == 1 ? SpeechFileType::Wav : SpeechFileType::Mp3;
}

// The number a choice is stored as.
template <class Choice> constexpr int NumberOf(Choice choice) {
    return int(choice);
}

// The drive's content is deleted (emptied or formatted) before the copy.
constexpr bool ClearsDrive(DriveInitialization init) {
    return init >= DriveInitialization::Empty;
}

constexpr bool FormatsDrive(DriveInitialization init) {
    return init >= DriveInitialization::QuickFormat;
}

// The summary's words for what is done to the drive first (not for Keep, which says
// nothing) and for the overwrite rule.
constexpr Msg ClearingStepText(DriveInitialization init) {
    return Msg(int(Msg::FirstClearingStep) + NumberOf(init) -
               NumberOf(DriveInitialization::DeleteFolders));
}

constexpr Msg OverwriteRuleText(OverwriteRule rule) {
    return Msg(int(Msg::FirstOverwriteRule) + NumberOf(rule));
}

static_assert(ClearingStepText(DriveInitialization::FullFormat) == Msg::LastClearingStep);
static_assert(OverwriteRuleText(OverwriteRule::UpdateOnly) == Msg::LastOverwriteRule);

} // namespace talvo
