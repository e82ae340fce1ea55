#include "drives/DeviceMonitor.h"

#include "drives/ArrivingVolume.h"
#include "drives/OfflineVolumes.h"
#include "drives/RemovableVolumes.h"
#include "drives/UdevLock.h"

#include <QFile>
#include <QSocketNotifier>
#include <algorithm>
#include <libudev.h>

namespace talvo {

namespace {

struct UdevUnref {
    void operator()(udev* context) const { udev_unref(context); }
    void operator()(udev_monitor* monitor) const { udev_monitor_unref(monitor); }
    void operator()(udev_device* device) const { udev_device_unref(device); }
};

template <typename T> using UdevPointer = std::unique_ptr<T, UdevUnref>;

const MountEntry* EntryAt(const MountTable& table, const QString& root) {
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [&](const MountEntry& e) { return e.mountPoint == root; });
    return entry == table.end() ? nullptr : &*entry;
}

// The UDisks2 service mounts a volume at a folder named after its label: after a new label
// the device is at another folder. The drive's job tells its panel; for the monitor the
// move is neither a removal nor an arrival.
void DropOwnMoves(VolumeChanges& changes, const MountTable& volumes, const MountTable& before,
                  uint64_t since) {
    const QStringList arrived = changes.arrived;
    for (const QString& root : arrived) {
        const MountEntry* now = EntryAt(volumes, root);
        if (!now || !WasOfflineSince(now->source, since))
            continue;
        for (const MountEntry& earlier : before) {
            if (earlier.source == now->source && changes.removed.contains(earlier.mountPoint)) {
                changes.removed.removeAll(earlier.mountPoint);
                changes.arrived.removeAll(root);
            }
        }
    }
}

// A format or a label takes a volume off its folder and mounts it again as a new mount:
// that is no removal and arrival. A volume still off is kept as it was known.
void DropOwnChanges(VolumeChanges& changes, MountTable& volumes, const MountTable& before,
                    uint64_t since) {
    const QStringList removed = changes.removed;
    for (const QString& root : removed) {
        if (changes.arrived.contains(root) && WasOfflineSince(root, since)) {
            changes.removed.removeAll(root);
            changes.arrived.removeAll(root);
        } else if (IsOfflineForChange(root)) {
            changes.removed.removeAll(root);
            volumes.append(*EntryAt(before, root));
        }
    }
}

// Without udevd nobody sends on the udev netlink group; the mount table still tells.
bool UdevdRuns() {
    return QFile::exists(QStringLiteral("/run/udev/control"));
}

} // namespace

// Block-device events as udevd announces them once it has processed them.
class DeviceMonitor::UdevBlockEvents {
public:
    // None where udevd does not run or the monitor cannot be set up.
    static std::unique_ptr<UdevBlockEvents> Open() {
        if (!UdevdRuns())
            return nullptr;
        const std::lock_guard lock(UdevLock());
        UdevPointer<udev> context(udev_new());
        if (!context)
            return nullptr;
        UdevPointer<udev_monitor> monitor(udev_monitor_new_from_netlink(context.get(), "udev"));
        if (!monitor ||
            udev_monitor_filter_add_match_subsystem_devtype(monitor.get(), "block", nullptr) < 0 ||
            udev_monitor_enable_receiving(monitor.get()) < 0)
            return nullptr;
        return std::unique_ptr<UdevBlockEvents>(
            new UdevBlockEvents(std::move(context), std::move(monitor)));
    }

    int Descriptor() const { return udev_monitor_get_fd(monitor_.get()); }

    // The socket does not block: this takes what is queued and returns the nodes of
    // the devices that appeared or changed.
    QStringList Drain() {
        const std::lock_guard lock(UdevLock());
        QStringList nodes;
        while (UdevPointer<udev_device> device{udev_monitor_receive_device(monitor_.get())}) {
            const QByteArray action(udev_device_get_action(device.get()));
            const char* node = udev_device_get_devnode(device.get());
            if ((action == "add" || action == "change") && node)
                nodes.append(QString::fromLocal8Bit(node));
        }
        return nodes;
    }

    ~UdevBlockEvents() {
        const std::lock_guard lock(UdevLock());
        monitor_.reset();
        context_.reset();
    }

private:
    UdevBlockEvents(UdevPointer<udev> context, UdevPointer<udev_monitor> monitor)
        : context_(std::move(context)), monitor_(std::move(monitor)) {}

    UdevPointer<udev> context_;
    UdevPointer<udev_monitor> monitor_;
};

DeviceMonitor::DeviceMonitor(QObject* parent) : QObject(parent) {}

DeviceMonitor::~DeviceMonitor() = default;

bool DeviceMonitor::Start() {
    Stop();
    // Watch first: a change made while the table is read below is reported afterwards.
    if (!WatchMountTable())
        return false;
    WatchUdev();
    volumes_ = RemovableVolumes(ReadMountTable());
    offlineChangesSeen_ = OfflineChangesEnded();
    return true;
}

void DeviceMonitor::Stop() {
    udevNotifier_.reset();
    udev_.reset();
    mountTableNotifier_.reset();
    mountInfo_.reset();
}

bool DeviceMonitor::IsRunning() const {
    return mountTableNotifier_ != nullptr;
}

bool DeviceMonitor::IsWatchingUdev() const {
    return udevNotifier_ != nullptr;
}

QStringList DeviceMonitor::VolumeRoots() const {
    QStringList roots;
    for (const MountEntry& volume : volumes_)
        roots.append(volume.mountPoint);
    return roots;
}

void DeviceMonitor::Rescan() {
    // Read first: a change that ends while the table is read is looked at next time.
    const uint64_t offlineChanges = OfflineChangesEnded();
    MountTable volumes = RemovableVolumes(ReadMountTable());
    VolumeChanges changes = CompareVolumes(volumes_, volumes);
    DropOwnMoves(changes, volumes, volumes_, offlineChangesSeen_);
    DropOwnChanges(changes, volumes, volumes_, offlineChangesSeen_);
    offlineChangesSeen_ = offlineChanges;
    // Known before anyone hears of it, so a receiver that looks again sees no change twice.
    volumes_ = volumes;
    if (!changes.removed.isEmpty())
        Q_EMIT VolumesRemoved(changes.removed);
    if (!changes.arrived.isEmpty())
        Q_EMIT VolumesArrived(changes.arrived);
}

// The kernel flags a changed table with POLLPRI and POLLERR on an open mountinfo file,
// and each poll takes the flag down, so the notifier fires once per change without the
// file being read; the table itself is read afresh.
bool DeviceMonitor::WatchMountTable() {
    auto mountInfo = std::make_unique<QFile>(MountInfoPath());
    if (!mountInfo->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    mountTableNotifier_ =
        std::make_unique<QSocketNotifier>(mountInfo->handle(), QSocketNotifier::Exception);
    mountInfo_ = std::move(mountInfo);
    connect(mountTableNotifier_.get(), &QSocketNotifier::activated, this, &DeviceMonitor::Rescan);
    return true;
}

void DeviceMonitor::WatchUdev() {
    udev_ = UdevBlockEvents::Open();
    if (!udev_)
        return;
    udevNotifier_ = std::make_unique<QSocketNotifier>(udev_->Descriptor(), QSocketNotifier::Read);
    connect(udevNotifier_.get(), &QSocketNotifier::activated, this, &DeviceMonitor::OnUdevEvents);
}

// A device that appears is not yet a mounted volume (a desktop mounts it a moment later,
// which the mount table reports), so udev events are only one more reason to look.
void DeviceMonitor::OnUdevEvents() {
    const QStringList changed = udev_->Drain();
    Rescan();
    if (!mountArriving_())
        return;
    for (const QString& node : changed)
        MountIfArrivedUnmounted(node);
}

void DeviceMonitor::SetMountArrivingVolumes(std::function<bool()> wanted) {
    mountArriving_ = std::move(wanted);
}

} // namespace talvo
