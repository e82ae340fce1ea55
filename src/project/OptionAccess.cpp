/*
 * Works out which output option controls are free from a profile's enabled-option list and the
 * current ticks. It also works out which copy controls apply from the drive preparation and the
 * chosen file system.
 */
#include "project/OptionAccess.h"

#include "support/TextUtils.h"

namespace talvo {

OutputOptionAccess OutputOptionAccessOf(const QString& enabledOptions,
                                        const OutputOptionTicks& ticks) {
    // A control is free when InOptionList finds its name in enabledOptions.
    const auto free = [&](const char* name) {
        return InOptionList(QLatin1String(name), enabledOptions);
    };
    OutputOptionAccess access;
    access.folderLevels = free("MultiLevelFolders");
    // Numbered names and the project's name as the top folder exclude each other.
    access.sequenceNames = free("SequenceFileNames") && !ticks.projectAsTopFolder;
    // The styles can be changed only while numbered names are free and ticked. They stay visible
    // while either holds, so a ticked but locked choice still shows.
    access.sequenceStylesEnabled = access.sequenceNames && ticks.sequenceNames;
    access.sequenceStylesVisible = access.sequenceNames || ticks.sequenceNames;
    access.allInOneFolder = free("AllInOneFolder");
    // The reverse of sequenceNames: it is locked while numbered names are ticked.
    access.projectAsTopFolder = free("ProjectAsTopFolder") && !ticks.sequenceNames;
    access.hiddenFiles = free("IncludeHiddenFiles");
    access.emptyFolders = free("IncludeEmptyDirs");
    access.onlyExts = free("OnlyExts");
    // Depends only on the ticks, not on the profile.
    access.onlyExtsNotRootVisible = !ticks.onlyExtsEmpty;
    access.stripTitleTags = free("StripTitleTags");
    access.spaceFree = free("DestinationSpaceFree");
    access.spaceWarn = free("DestinationSpaceWarn");
    access.maxDriveSize = free("MaxDriveSize");
    return access;
}

CopyOptionAccess CopyOptionAccessOf(DriveInitialization init, const QString& fileSystem,
                                    bool writeVolume) {
    const bool formats = FormatsDrive(init);
    // FAT and FAT32 share the FAT allocation sizes. Labels are limited to 11 characters for them
    // and exFAT, and to 32 for any other file system.
    const bool fat = SameText(fileSystem, QStringLiteral("FAT")) ||
                     SameText(fileSystem, QStringLiteral("FAT32"));
    CopyOptionAccess access;
    access.fileSystem = formats;
    access.volumeLabelLength = fat || SameText(fileSystem, QStringLiteral("exFAT")) ? 11 : 32;
    access.volumeLabel = writeVolume;
    // Shown also when no file system is chosen, but editable only when formatting to FAT.
    access.fatAllocationVisible = fileSystem.isEmpty() || fat;
    access.fatAllocationEnabled = formats && fat;
    access.exfatAllocationVisible = formats && SameText(fileSystem, QStringLiteral("exFAT"));
    access.ntfsAllocationVisible = formats && SameText(fileSystem, QStringLiteral("NTFS"));
    // Offered for Keep and DeleteFolders only, since emptying or formatting deletes everything
    // first.
    access.overwrite = init <= DriveInitialization::DeleteFolders;
    return access;
}

} // namespace talvo
