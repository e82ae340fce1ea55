#pragma once
// A small tmpfs mounted on a folder for a test's lifetime: a destination that runs full or
// refuses every write, the way a real medium does. Needs root; tests skip without it.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <sys/mount.h>

namespace talvo::test {

class TmpfsMount {
public:
    TmpfsMount(const QString& folder, int sizeKiB) : folder_(QFile::encodeName(folder)) {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(sizeKiB) + 'k';
        mounted_ = mount("tmpfs", folder_.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~TmpfsMount() {
        if (mounted_)
            umount2(folder_.constData(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool Mounted() const { return mounted_; }
    // From now on the volume refuses every write, as a write-protected stick does.
    bool MakeReadOnly() {
        return mount("tmpfs", folder_.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

} // namespace talvo::test
