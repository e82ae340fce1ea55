/*
 * Formats a device that is reachable only through an open descriptor. An in-memory file the size
 * of the device is created; the mkfs tool formats it through its /proc path; for a full format the
 * device is zeroed; and the data ranges of the file are then copied onto the device and flushed.
 * The image is made before the device is touched, so a failing tool leaves the device as it was.
 * Zeroing comes before the copy so that it cannot wipe what was copied.
 */
#include "drives/ImageFormat.h"

#include "drives/DeviceResult.h"
#include "drives/DriveJob.h"
#include "drives/ExternalProgram.h"
#include "drives/VolumeLabel.h"
#include "support/FileDescriptor.h"

#include <QByteArray>
#include <cerrno>
#include <sys/mman.h>
#include <unistd.h>

namespace talvo {

namespace {

// One MiB (1,048,576 bytes), used both as the zeroing chunk and as the copy buffer.
constexpr int64_t kChunkBytes = 1 << 20;

QString ImagePath(const FileDescriptor& image) {
    // Through this process's own entry: the tool does not inherit the descriptor.
    return QStringLiteral("/proc/%1/fd/%2").arg(getpid()).arg(image.Get());
}

QString SerialText(const QString& fileSystem, uint32_t serial) {
    // Eight lowercase hex digits, zero-padded: serial 0x1A2B gives "00001a2b". exFAT additionally
    // gets a "0x" prefix.
    const QString hex = QStringLiteral("%1").arg(serial, 8, 16, QLatin1Char('0'));
    return fileSystem == u"exFAT" ? QStringLiteral("0x") + hex : hex;
}

// The label (and for FAT the serial) go in as the tool makes the volume; the label as the
// new file system takes it.
QStringList IdentityArguments(const QString& fileSystem, const VolumeIdentity& identity) {
    QStringList arguments;
    // VolumeLabelFor fits the old label to the new file system; an empty result adds no label
    // option.
    const QString label = VolumeLabelFor(identity.label, fileSystem);
    if (!label.isEmpty())
        arguments << (fileSystem.startsWith(u"FAT") ? "-n" : "-L") << label;
    // Only FAT takes the serial at creation; exFAT gets it afterwards from exfatlabel, and NTFS is
    // never given one.
    if (identity.serial != 0 && fileSystem.startsWith(u"FAT"))
        arguments << "-i" << SerialText(fileSystem, identity.serial);
    return arguments;
}

// A tool writing a file cannot see where the partition begins, which FAT and NTFS boot
// sectors record (firmware that boots from the volume needs it).
QStringList PlaceArguments(const QString& fileSystem, const FormatTarget& target) {
    // Example: a partition starting at 1 MiB on 512-byte sectors gives 2048 hidden sectors.
    const QString hidden = QString::number(target.startBytes / target.sectorSize);
    // A whole disk starts at 0 and needs no offset; exFAT gets no option here.
    if (target.startBytes == 0 || fileSystem == u"exFAT")
        return {};
    return {fileSystem == u"NTFS" ? "-p" : "-h", hidden};
}

bool MakeImage(DriveJob& job, const QString& root, const FormatRequest& request,
               const FormatTarget& target, const VolumeIdentity& identity, const QString& path) {
    FormatRequest quick = request;
    // The full format is done later by ZeroDevice, not by the tool.
    quick.quick = true; // a full format is the zeroing of the device itself
    FormatTarget image = target;
    image.device = path;
    // This also makes NtfsCommand add -F, which an image needs because it has no partition table.
    image.wholeDisk = true; // a file has no partition table around it
    QString why;
    std::optional<FormatCommand> command = BuildFormatCommand(quick, image, &why);
    if (!command) {
        job.Log(QStringLiteral("Format [FAILED] %1").arg(why));
        return false;
    }
    QStringList arguments = command->arguments;
    // The image path is taken off and put back last, so the identity and placement options come
    // before it.
    const QString imagePath = arguments.takeLast();
    arguments << IdentityArguments(command->fileSystem, identity)
              << PlaceArguments(command->fileSystem, target) << imagePath;
    job.Log(QStringLiteral("Format %1: %2 %3 (an image written onto %4)")
                .arg(root, command->program, CommandLineText(arguments), target.device));
    if (!ExecAndWait(job, command->program, arguments))
        return false;
    // Only exFAT with a kept serial needs the second tool run.
    if (command->fileSystem != u"exFAT" || identity.serial == 0)
        return true;
    return ExecAndWait(job, QStringLiteral("exfatlabel"),
                       {"-i", path, SerialText(command->fileSystem, identity.serial)});
}

DeviceResult WriteAll(int fd, const char* data, int64_t size, int64_t offset) {
    while (size > 0) {
        // A short write advances data, size and offset, and the loop writes the rest.
        const ssize_t written = pwrite(fd, data, size_t(size), offset);
        if (written < 0 && errno == EINTR)
            continue;
        // A return of 0 becomes EIO so the loop cannot spin without progress.
        if (written <= 0)
            return DeviceResult::FromErrno(written < 0 ? errno : EIO);
        data += written;
        size -= written;
        offset += written;
    }
    return {};
}

// A full format leaves nothing of the old contents.
DeviceResult ZeroDevice(DriveJob& job, int device, int64_t size) {
    const QByteArray zeros(kChunkBytes, '\0');
    // The stop request is checked before each chunk, and the last chunk is shorter: 2.5 MiB is
    // written as 1, 1 and 0.5 MiB.
    for (int64_t offset = 0; offset < size && !job.StopRequested(); offset += kChunkBytes) {
        const DeviceResult result =
            WriteAll(device, zeros.constData(), std::min(kChunkBytes, size - offset), offset);
        if (!result.Ok())
            return result;
        job.PumpMessages();
    }
    // A stopped job reports ECANCELED, so the caller logs a failure and skips the copy.
    return job.StopRequested() ? DeviceResult::FromErrno(ECANCELED) : DeviceResult{};
}

DeviceResult CopyRange(int image, int device, off_t start, off_t end, QByteArray& buffer) {
    while (start < end) {
        // Each read is bounded by the buffer and by what remains of the range.
        const auto length = size_t(std::min<off_t>(buffer.size(), end - start));
        const ssize_t got = pread(image, buffer.data(), length, start);
        // A read that hits the end of the image before the end of the range gives 0 and becomes
        // EIO.
        if (got <= 0)
            return DeviceResult::FromErrno(got < 0 ? errno : EIO);
        const DeviceResult result = WriteAll(device, buffer.constData(), got, start);
        if (!result.Ok())
            return result;
        start += got;
    }
    return {};
}

// Copies the ranges the tool wrote; the holes between them were never touched.
DeviceResult CopyWrittenRanges(int image, int device, int64_t size) {
    QByteArray buffer(kChunkBytes, Qt::Uninitialized);
    // Returns -1 with ENXIO when the image holds no data at all.
    off_t start = lseek(image, 0, SEEK_DATA);
    for (; start >= 0 && start < size; start = lseek(image, start, SEEK_DATA)) {
        // The hole after start ends the range; clipping to size keeps the copy within the device.
        const off_t end = std::min<off_t>(lseek(image, start, SEEK_HOLE), size);
        const DeviceResult copied = CopyRange(image, device, start, end, buffer);
        if (!copied.Ok())
            return copied;
        // The next SEEK_DATA search resumes from the end of the copied range.
        start = end;
    }
    // ENXIO: no data after the last range.
    if (start < 0 && errno != ENXIO)
        return DeviceResult::FromErrno(errno);
    // Without this fsync, true could be returned while the data still sits in the page cache.
    return fsync(device) == 0 ? DeviceResult{} : DeviceResult::FromErrno(errno);
}

} // namespace

bool FormatThroughDescriptor(DriveJob& job, const QString& root, const FormatRequest& request,
                             const FormatTarget& target, const VolumeIdentity& identity,
                             const FileDescriptor& device) {
    // ftruncate to the device's size gives a sparse file; only the ranges the tool writes take
    // memory.
    const FileDescriptor image(memfd_create("talvocopy-format", MFD_CLOEXEC));
    if (!image.IsValid() || ftruncate(image.Get(), target.sizeBytes) != 0)
        return LogDeviceResult(job, QStringLiteral("Format %1: image in memory").arg(root),
                               DeviceResult::FromErrno(errno));
    if (!MakeImage(job, root, request, target, identity, ImagePath(image)))
        return false;
    // Only a full format zeroes the device; a quick format leaves the old contents in the ranges
    // the tool did not write.
    if (!request.quick) {
        const DeviceResult zeroed = ZeroDevice(job, device.Get(), target.sizeBytes);
        if (!LogDeviceResult(job, QStringLiteral("Format %1: zero %2").arg(root, target.device),
                             zeroed))
            return false;
    }
    return LogDeviceResult(job, QStringLiteral("Format %1: write %2").arg(root, target.device),
                           CopyWrittenRanges(image.Get(), device.Get(), target.sizeBytes));
}

} // namespace talvo
