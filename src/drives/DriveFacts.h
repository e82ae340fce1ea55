#pragma once
// What a look at a drive tells: its volume's file system, serial and label, its size and
// use, its cluster size and, when asked for, the USB model and serial of its device. The
// look reads the mount table, the device and udev, which may block on a busy or failing
// stick, so panels and workers take it off the event loop.
#include <QString>
#include <cstdint>
#include <optional>

namespace talvo {

struct DriveFacts {
    QString fileSystem;
    QString serial;
    QString label;
    int64_t size = 0;
    int64_t used = 0;
    uint32_t clusterSize = 0;
    // Empty unless asked for and found.
    QString usbModel;
    QString usbSerial;
};

struct DriveLook {
    QString drive;
    // The root of the drive's volume; for a drive on a mounted volume its mount folder.
    QString root;
    // The drive stands for a mounted volume: once that is gone, the folder left behind
    // on the disk below is not the drive.
    bool mountedVolume = false;
    bool withUsbDetails = false;
};

// Nothing when the drive cannot be read now: not ready, not there, or its volume gone.
std::optional<DriveFacts> LookAtDrive(const DriveLook& look);

} // namespace talvo
