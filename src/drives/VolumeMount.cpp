/*
 * Takes volumes off their folders and mounts them again, either by direct system calls or through
 * the UDisks2 block object. MountVolume probes the device's file system and tries each kernel type
 * for it with the owner options kept by PlaceOfMount. It falls back to a FUSE program, found on
 * PATH or in the system folders, only when the kernel knows none of those types. UnmountVolume
 * retries while the volume is busy, pausing and pumping messages between tries.
 * WaitForDeviceRelease polls /proc until no process holds the device open.
 */
#include "drives/VolumeMount.h"

#include "drives/DriveJob.h"
#include "drives/ExternalProgram.h"
#include "drives/UDisksBlock.h"
#include "drives/VolumeProbe.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <sys/mount.h>

namespace talvo {

namespace {

constexpr int kUnmountPauseMs = 500;
constexpr int kReleasePollMs = 100;

struct FileSystemDrivers {
    QStringList kernelTypes; // tried in order
    QString kernelOptions;   // added to the owner options
    QString fuseProgram;
};

// ntfs3 is tried before ntfs. A type not listed here is tried under its own name with no extra
// options and no FUSE program, so if the kernel lacks it MountWithFuse logs that there is no
// driver.
FileSystemDrivers DriversFor(const QString& type) {
    if (type == u"vfat")
        return {{"vfat"}, "shortname=mixed,utf8", "fusefat"};
    if (type == u"exfat")
        return {{"exfat"}, "iocharset=utf8", "mount.exfat-fuse"};
    if (type == u"ntfs")
        return {{"ntfs3", "ntfs"}, "iocharset=utf8", "ntfs-3g"};
    return {{type}, QString(), QString()};
}

QString JoinOptions(const QString& a, const QString& b) {
    // Example: "uid=1000" and "iocharset=utf8" give "uid=1000,iocharset=utf8". When either side is
    // empty, the other is returned alone.
    return a.isEmpty() || b.isEmpty() ? a + b : a + u',' + b;
}

// errno of the first kernel type that exists; ENODEV when the kernel knows none of them.
int MountWithKernel(const VolumePlace& place, const FileSystemDrivers& drivers) {
    const QString options = JoinOptions(place.ownerOptions, drivers.kernelOptions);
    for (const QString& type : drivers.kernelTypes) {
        if (mount(QFile::encodeName(place.device).constData(),
                  QFile::encodeName(place.mountPoint).constData(), type.toUtf8().constData(),
                  MS_NOSUID | MS_NODEV, options.toUtf8().constData()) == 0)
            return 0;
        // Only ENODEV, meaning the kernel lacks this type, moves on to the next type. Any other
        // failure is returned at once, read straight after the failed mount call.
        if (errno != ENODEV)
            return errno;
    }
    return ENODEV;
}

QStringList FuseArguments(const QString& driver, const VolumePlace& place) {
    // fusefat takes no ownership options; it names the device so the mount table shows it.
    if (driver == u"fusefat")
        return {"-o", "rw+", "-o", "fsname=" + place.device, place.device, place.mountPoint};
    QStringList arguments{place.device, place.mountPoint};
    if (!place.ownerOptions.isEmpty())
        arguments << "-o" << place.ownerOptions;
    return arguments;
}

QString FindTool(const QString& name) {
    const QString onPath = QStandardPaths::findExecutable(name);
    // PATH is searched first; the fixed system folders are searched only when PATH has no such
    // program.
    return onPath.isEmpty()
               ? QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin", "/usr/bin", "/bin"})
               : onPath;
}

bool MountWithFuse(DriveJob& job, const VolumePlace& place, const FileSystemDrivers& drivers) {
    const QString program =
        drivers.fuseProgram.isEmpty() ? QString() : FindTool(drivers.fuseProgram);
    if (program.isEmpty()) {
        job.Log(QStringLiteral("Mount %1 on %2: no driver for this file system")
                    .arg(place.device, place.mountPoint),
                ENODEV);
        return false;
    }
    const QStringList arguments = FuseArguments(drivers.fuseProgram, place);
    // Nothing is logged here when the program fails; the success line comes only after it returns
    // success.
    if (!ExecAndWait(job, program, arguments))
        return false;
    job.Log(QStringLiteral("Mount %1 on %2: %3 %4")
                .arg(place.device, place.mountPoint, program, CommandLineText(arguments)),
            0);
    return true;
}

DeviceResult UnmountDirectly(const QString& mountPoint) {
    // Flags 0 ask for neither a forced nor a lazy unmount, so a volume in use fails with EBUSY,
    // which UnmountVolume retries.
    const bool done = umount2(QFile::encodeName(mountPoint).constData(), 0) == 0;
    return DeviceResult::FromErrno(done ? 0 : errno);
}

bool IsOpenByAnyProcess(const QString& device) {
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Only numeric entries of /proc are processes. An fd folder this process may not read
        // yields no entries, so that process counts as not holding the device.
        if (!pid.front().isDigit())
            continue;
        const QDir fds(proc.filePath(pid + QStringLiteral("/fd")));
        for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
            if (fd.symLinkTarget() == device)
                return true;
        }
    }
    return false;
}

} // namespace

VolumePlace PlaceOfMount(const MountEntry& mount) {
    QStringList owner;
    // Only these five ownership options are carried over from the super-block options, in this
    // order. For example, uid 1000 and fmask 0022 give "uid=1000,fmask=0022".
    for (const char* name : {"uid", "gid", "umask", "fmask", "dmask"}) {
        const QString value = mount.SuperOption(QString::fromLatin1(name));
        if (!value.isEmpty())
            owner << QStringLiteral("%1=%2").arg(QLatin1String(name), value);
    }
    return {mount.source, mount.mountPoint, owner.join(u',')};
}

DeviceResult UnmountVolume(DriveJob& job, UDisksBlock* service, const QString& mountPoint,
                           int attempts) {
    DeviceResult result;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        result = service ? service->Unmount() : UnmountDirectly(mountPoint);
        // EINVAL: nothing is mounted there any more. The service learns of a mount a moment
        // after it was made, and until then calls it not mounted too.
        if (result.code == EINVAL && !MountAt(ReadMountTable(), mountPoint))
            return {};
        // Any other code, success included, ends the loop. EBUSY is retried, and so is EINVAL
        // while the mount table still lists the folder.
        if (result.code != EBUSY && result.code != EINVAL)
            return result;
        // After the last attempt the last busy result is returned unchanged.
        job.Pause(kUnmountPauseMs);
        job.PumpMessages();
    }
    return result;
}

bool WaitForDeviceRelease(DriveJob& job, const QString& device, int limitMs) {
    // The device is checked before the first pause, so a free device returns true at once. Pauses
    // are counted in steps and the /proc scans add no time. With limitMs 250, the checks fall at
    // 0, 100, 200 and 300 ms, and false comes on the fourth busy check.
    for (int waited = 0; IsOpenByAnyProcess(device); waited += kReleasePollMs) {
        if (waited >= limitMs)
            return false;
        job.Pause(kReleasePollMs);
    }
    return true;
}

bool MountVolume(DriveJob& job, const VolumePlace& place) {
    const std::optional<VolumeSignature> signature = ProbeVolume(place.device);
    const FileSystemDrivers drivers = DriversFor(signature ? signature->type : QString());
    // The folder is made first because mount needs an existing mount point. If making it fails,
    // that shows up as the mount's error.
    QDir().mkpath(place.mountPoint);
    const int kernelResult = MountWithKernel(place, drivers);
    // Only ENODEV, meaning no kernel type exists, leads to FUSE. Any other result is logged with
    // its errno and decides the outcome.
    if (kernelResult != ENODEV) {
        job.Log(QStringLiteral("Mount %1 on %2").arg(place.device, place.mountPoint), kernelResult);
        return kernelResult == 0;
    }
    return MountWithFuse(job, place, drivers);
}

bool MountVolume(DriveJob& job, UDisksBlock& volume, const QString& device, QString* mountPoint) {
    const DeviceResult result = volume.Mount(mountPoint);
    // On success *mountPoint, as Mount set it, is read for the log, so the pointer must not be
    // null.
    const QString where = result.Ok() ? QStringLiteral(" on %1").arg(*mountPoint) : QString();
    return LogDeviceResult(job, QStringLiteral("Mount %1 through UDisks2%2").arg(device, where),
                           result);
}

} // namespace talvo
