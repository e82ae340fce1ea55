#pragma once
// Making sure that what verification reads comes from the medium, not from the copies of its
// pages that the kernel still holds in memory.
#include <QString>

namespace talvo {

// Writes every dirty page of the file system that holds path out to its device. 0 or errno.
int FlushFileSystem(const QString& path);

// Drops the cached pages of one file so that the next read comes from the device. Only clean
// pages can go: flush the file system first. Best effort; 0 or errno.
int DropCachedPages(const QString& file);
// The same for a file the caller has open.
int DropCachedPages(int fd);

// Writes out and drops the cached pages of a block device: FUSE drivers reach their device
// through its page cache, so this is how their volumes are read afresh. Best effort; 0 or
// errno (EACCES without read access to the device node).
int DropDeviceCache(const QString& deviceNode);

} // namespace talvo
