#pragma once
// A block device as the UDisks2 service on the system bus sees it. A desktop user is not
// root: mounting, unmounting, labelling, opening and ejecting a removable volume go
// through the service, and polkit decides (it may ask the operator once).
#include "drives/DeviceResult.h"
#include "support/FileDescriptor.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace talvo {

class UDisksBlock {
public:
    // None, with *why set when given, when the service does not run or does not know
    // the device node.
    static std::optional<UDisksBlock> ForDevice(const QString& node, DeviceResult* why = nullptr);

    // The folders the service sees the device mounted on, with a trailing "/".
    QStringList MountPoints() const;
    // Mounts the volume where the service chooses and sets *mountPoint (trailing "/").
    DeviceResult Mount(QString* mountPoint);
    // EINVAL when the service knows of no mount.
    DeviceResult Unmount();
    // The volume must not be mounted: the service refuses to label some that are.
    DeviceResult SetLabel(const QString& label);
    // open(2) flags: O_RDONLY, O_WRONLY or O_RDWR, with O_EXCL or O_SYNC. polkit asks
    // for an administrator's password unless a rule allows it: a look that is no
    // operator's action fails instead of asking.
    DeviceResult Open(int flags, FileDescriptor* device, bool mayAsk = true);
    // A stick is powered off, a disc ejected, a loop device lets go of its image.
    DeviceResult PowerOff();
    // A loop device this user attached an image to through the service.
    bool IsLoopSetUpByThisUser() const;

private:
    explicit UDisksBlock(QString objectPath) : path_(std::move(objectPath)) {}

    QString path_;
};

// True when the service is running on the system bus now.
bool UDisksRuns();

} // namespace talvo
