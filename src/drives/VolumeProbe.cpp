/*
 * Reads a device's file-system signature. It first opens the device with libblkid's safe probe,
 * and when that cannot open or identify it, reads the properties udev stored for the device
 * number. Both readers fill the same four fields and pass the label's raw bytes through
 * ReadableLocalName. FileSystemName and SerialFromUuid turn a signature's type, version and UUID
 * into the names and serial used elsewhere.
 */
#include "drives/VolumeProbe.h"

#include "drives/BlockDevice.h"
#include "drives/UdevLock.h"
#include "support/ReadableNames.h"

#include <QFile>
#include <blkid/blkid.h>
#include <libudev.h>
#include <memory>

namespace talvo {

namespace {

// These deleters let unique_ptr free the blkid probe and the udev objects on every return path.
struct ProbeDeleter {
    void operator()(blkid_probe probe) const { blkid_free_probe(probe); }
};
struct UdevDeleter {
    void operator()(udev* context) const { udev_unref(context); }
};
struct UdevDeviceDeleter {
    void operator()(udev_device* device) const { udev_device_unref(device); }
};

QByteArray ProbeBytes(blkid_probe probe, const char* name) {
    const char* data = nullptr;
    // A value the probe lacks gives an empty array. QByteArray(data) reads up to the first NUL.
    if (blkid_probe_lookup_value(probe, name, &data, nullptr) != 0)
        return QByteArray();
    return QByteArray(data);
}

QString ProbeValue(blkid_probe probe, const char* name) {
    return QString::fromUtf8(ProbeBytes(probe, name));
}

std::optional<VolumeSignature> ProbeWithBlkid(const QString& node) {
    std::unique_ptr<blkid_struct_probe, ProbeDeleter> probe(
        blkid_new_probe_from_filename(QFile::encodeName(node).constData()));
    if (!probe)
        return std::nullopt;
    blkid_probe_enable_superblocks(probe.get(), 1);
    // Only type, label, UUID and version are asked for.
    blkid_probe_set_superblocks_flags(probe.get(), BLKID_SUBLKS_TYPE | BLKID_SUBLKS_LABEL |
                                                       BLKID_SUBLKS_UUID | BLKID_SUBLKS_VERSION);
    // Any non-zero result gives none, so ProbeVolume goes on to udev. That covers nothing found,
    // conflicting signatures and an error.
    if (blkid_do_safeprobe(probe.get()) != 0)
        return std::nullopt;
    return VolumeSignature{ProbeValue(probe.get(), "TYPE"), ProbeValue(probe.get(), "VERSION"),
                           ReadableLocalName(ProbeBytes(probe.get(), "LABEL")),
                           ProbeValue(probe.get(), "UUID")};
}

QString UdevProperty(udev_device* device, const char* name) {
    return QString::fromUtf8(udev_device_get_property_value(device, name));
}

// Where udevd runs, it has probed every device as root and keeps what it found.
std::optional<VolumeSignature> ProbeWithUdev(const QString& node) {
    const std::optional<BlockDevice> block = BlockDeviceOfNode(node);
    // The guard is declared before context and device, so it is released only after both are
    // unreferenced. All libudev use therefore stays under UdevLock.
    const std::lock_guard lock(UdevLock());
    std::unique_ptr<udev, UdevDeleter> context(udev_new());
    if (!block || !context)
        return std::nullopt;
    std::unique_ptr<udev_device, UdevDeviceDeleter> device(
        udev_device_new_from_devnum(context.get(), 'b', block->number));
    // A device udev knows but holds no ID_FS_TYPE for counts as not probed.
    if (!device || UdevProperty(device.get(), "ID_FS_TYPE").isEmpty())
        return std::nullopt;
    return VolumeSignature{
        UdevProperty(device.get(), "ID_FS_TYPE"), UdevProperty(device.get(), "ID_FS_VERSION"),
        ReadableLocalName(udev_device_get_property_value(device.get(), "ID_FS_LABEL")),
        UdevProperty(device.get(), "ID_FS_UUID")};
}

} // namespace

std::optional<VolumeSignature> ProbeVolume(const QString& node) {
    if (std::optional<VolumeSignature> signature = ProbeWithBlkid(node))
        return signature;
    return ProbeWithUdev(node);
}

QString FileSystemName(const VolumeSignature& signature) {
    if (signature.type == u"vfat")
        return signature.version == u"FAT32" ? QStringLiteral("FAT32") : QStringLiteral("FAT");
    if (signature.type == u"exfat")
        return QStringLiteral("exFAT");
    if (signature.type == u"ntfs")
        return QStringLiteral("NTFS");
    return signature.type;
}

uint32_t SerialFromUuid(const QString& uuid) {
    QString digits = uuid;
    digits.remove(u'-');
    // "AFD1-7F81" becomes "AFD17F81", 8 digits, giving 0xAFD17F81. "634AF3903B1E2310" has 16
    // digits, so its last 8, "3B1E2310", are used. Any other length, or a non-hex digit, gives 0.
    if (digits.size() != 8 && digits.size() != 16)
        return 0;
    bool ok = false;
    const uint32_t serial = digits.right(8).toUInt(&ok, 16);
    return ok ? serial : 0;
}

} // namespace talvo
