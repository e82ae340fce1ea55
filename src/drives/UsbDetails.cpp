/*
 * Finds the USB device behind a path. The path's mount gives a device node, the node gives a block
 * device number, and udev walks up from that block device to its USB parent. The model comes from
 * the SCSI disk's vendor and model, or else from the USB descriptor. The serial comes from the USB
 * descriptor, or else from the disk's ID_SERIAL_SHORT property.
 */
#include "drives/UsbDetails.h"

#include "drives/BlockDevice.h"
#include "drives/MountTable.h"
#include "drives/UdevLock.h"

#include <libudev.h>
#include <memory>

namespace talvo {

namespace {

struct UdevDeleter {
    void operator()(udev* context) const { udev_unref(context); }
};
struct UdevDeviceDeleter {
    void operator()(udev_device* device) const { udev_device_unref(device); }
};

QString Attribute(udev_device* device, const char* name) {
    const char* value = device ? udev_device_get_sysattr_value(device, name) : nullptr;
    // simplified() trims the value and collapses inner runs of blanks. A null device or a missing
    // attribute gives an empty string.
    return value ? QString::fromUtf8(value).simplified() : QString();
}

QString Property(udev_device* device, const char* name) {
    const char* value = device ? udev_device_get_property_value(device, name) : nullptr;
    return value ? QString::fromUtf8(value).simplified() : QString();
}

QString JoinNonEmpty(const QString& a, const QString& b) {
    // ("A", "B") gives "A B", and ("", "B") gives "B" with no stray blank.
    return a.isEmpty() || b.isEmpty() ? a + b : a + u' ' + b;
}

// The SCSI disk names what the stick reports to the system; the USB descriptor is the
// fallback for devices whose disk says nothing.
QString ModelOf(udev_device* disk, udev_device* usb) {
    udev_device* scsi = udev_device_get_parent_with_subsystem_devtype(disk, "scsi", "scsi_device");
    const QString scsiModel = JoinNonEmpty(Attribute(scsi, "vendor"), Attribute(scsi, "model"));
    if (!scsiModel.isEmpty())
        return scsiModel;
    return JoinNonEmpty(Attribute(usb, "manufacturer"), Attribute(usb, "product"));
}

QString SerialOf(udev_device* disk, udev_device* usb) {
    const QString serial = Attribute(usb, "serial");
    return serial.isEmpty() ? Property(disk, "ID_SERIAL_SHORT") : serial;
}

} // namespace

std::optional<UsbDetails> GetUSBDetails(const QString& path) {
    const std::optional<MountEntry> mount =
        MountContaining(ReadMountTable(), NormalFolderPath(path));
    const std::optional<BlockDevice> block =
        mount ? BlockDeviceOfNode(mount->source) : std::nullopt;
    // The lock is taken before udev_new and declared before the smart pointers, so their unrefs at
    // return also run under it.
    const std::lock_guard lock(UdevLock());
    std::unique_ptr<udev, UdevDeleter> context(udev_new());
    if (!block || !context)
        return std::nullopt;
    std::unique_ptr<udev_device, UdevDeviceDeleter> device(
        udev_device_new_from_devnum(context.get(), 'b', block->number));
    // Parents belong to the child: they are not unreferenced.
    udev_device* usb =
        device ? udev_device_get_parent_with_subsystem_devtype(device.get(), "usb", "usb_device")
               : nullptr;
    if (!usb)
        return std::nullopt;
    UsbDetails details{ModelOf(device.get(), usb), SerialOf(device.get(), usb)};
    // A USB parent that names neither a model nor a serial counts as nothing found.
    if (details.model.isEmpty() && details.serial.isEmpty())
        return std::nullopt;
    return details;
}

} // namespace talvo
