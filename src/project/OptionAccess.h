#pragma once
// Which option controls of the project editor the operator may change. A player's profile
// names the structure options it leaves free ("EnabledOptions": missing or "0" locks them
// all, empty frees them all, a list frees those); some options exclude each other, and the
// copy options depend on how the drive is prepared.
#include "project/OptionChoices.h"

#include <QString>

namespace talvo {

struct OutputOptionAccess {
    bool folderLevels = false;
    bool sequenceNames = false;
    bool sequenceStylesEnabled = false;
    bool sequenceStylesVisible = false;
    bool allInOneFolder = false;
    bool projectAsTopFolder = false;
    bool hiddenFiles = false;
    bool emptyFolders = false;
    bool onlyExts = false;
    bool onlyExtsNotRootVisible = false;
    bool stripTitleTags = false;
    bool spaceFree = false;
    bool spaceWarn = false;
    bool maxDriveSize = false;
};

// What the output options' controls hold now, as far as the access depends on it.
struct OutputOptionTicks {
    bool sequenceNames = false;
    bool projectAsTopFolder = false;
    bool onlyExtsEmpty = true;
};

OutputOptionAccess OutputOptionAccessOf(const QString& enabledOptions,
                                        const OutputOptionTicks& ticks);

struct CopyOptionAccess {
    bool fileSystem = false;
    int volumeLabelLength = 32;
    bool volumeLabel = false;
    bool fatAllocationVisible = false;
    bool fatAllocationEnabled = false;
    bool exfatAllocationVisible = false;
    bool ntfsAllocationVisible = false;
    bool overwrite = false;
};

// fileSystem: the chosen file system's name, empty for no change.
CopyOptionAccess CopyOptionAccessOf(DriveInitialization init, const QString& fileSystem,
                                    bool writeVolume);

} // namespace talvo
