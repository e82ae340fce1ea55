#pragma once
// A real volume for tests: an image file on a loop device, made with the system's mkfs
// tools and mounted below /media through the FUSE drivers, which work whether or not the
// kernel has a driver of its own; ext4, which holds what FAT cannot (links, any byte in a
// name), through the kernel's. Needs root, loop devices and /dev/fuse; tests skip
// without them unless TALVO_REQUIRE_LOOP_DEVICES is set, when they fail instead.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <gtest/gtest.h>

namespace talvo::test {

// Runs a tool; its exit code, or -1 when it could not start. Output is discarded.
int RunTool(const QString& program, const QStringList& arguments);

// Empty when loop volumes can be made here, else why not.
QString LoopVolumesUnavailable();

#define SKIP_WITHOUT_LOOP_VOLUMES()                                                                \
    do {                                                                                           \
        const QString why = ::talvo::test::LoopVolumesUnavailable();                               \
        if (!why.isEmpty()) {                                                                      \
            if (qEnvironmentVariableIsSet("TALVO_REQUIRE_LOOP_DEVICES"))                           \
                FAIL() << "loop volumes are required here: " << why.toStdString();                 \
            GTEST_SKIP() << "no loop volumes on this machine: " << why.toStdString();              \
        }                                                                                          \
    } while (false)

class LoopVolume {
public:
    // fileSystem: "FAT", "FAT32", "exFAT", "NTFS" or "ext4"; clusterBytes 0 for the tool's choice
    // (4 KiB for FAT).
    // parent: the folder the volume is mounted in, below /media.
    explicit LoopVolume(const QString& fileSystem, uint32_t clusterBytes = 0,
                        const QString& label = QString(), int sizeMiB = 64,
                        const QString& parent = QStringLiteral("/media"));
    ~LoopVolume();
    LoopVolume(const LoopVolume&) = delete;
    LoopVolume& operator=(const LoopVolume&) = delete;

    bool Ready() const { return !device_.isEmpty() && mounted_; }
    QString Device() const { return device_; }
    QString Image() const { return image_; }
    // The mount folder with a trailing "/".
    QString Root() const { return folder_ + u'/'; }
    QString FileSystem() const { return fileSystem_; }

    bool Mount();
    void Unmount();
    // The loop device still serves this test's image.
    bool Attached() const;

private:
    QString fileSystem_;
    QString image_;
    QString folder_;
    QString device_;
    bool mounted_ = false;
};

} // namespace talvo::test
