/*
 * Gathers a drive's facts in one look. It gives up when the drive is not ready, its folder is
 * gone, or its mounted volume has left; space, cluster size and USB details may each fail alone
 * and then stay zero or empty.
 */
#include "drives/DriveFacts.h"

#include "drives/DriveIdentity.h"
#include "drives/UsbDetails.h"
#include "drives/VolumeInfo.h"

#include <QFileInfo>

namespace talvo {

std::optional<DriveFacts> LookAtDrive(const DriveLook& look) {
    const bool volumeGone = look.mountedVolume && !IsVolumeRoot(look.drive);
    if (!DriveReady(look.root) || volumeGone || !QFileInfo(look.drive).isDir())
        return std::nullopt;
    const std::optional<VolumeFacts> volume = QueryVolume(look.root);
    // Without the volume query there is nothing to report, unlike space or cluster size.
    if (!volume)
        return std::nullopt;
    DriveFacts facts;
    facts.fileSystem = volume->fileSystem;
    facts.serial = FormatVolumeSerial(volume->serial);
    facts.label = volume->label;
    if (const std::optional<DriveSpace> space = GetDriveSpace(look.root)) {
        facts.size = space->total;
        facts.used = space->used;
    }
    facts.clusterSize = GetClusterSize(look.drive);
    if (look.withUsbDetails) {
        if (const std::optional<UsbDetails> usb = GetUSBDetails(look.drive)) {
            facts.usbModel = usb->model;
            facts.usbSerial = usb->serial;
        }
    }
    return facts;
}

} // namespace talvo
