#pragma once
// Copying one file onto a destination drive, as the drive worker does for every item.
#include "copy/SourceChunk.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace talvo {

// Called after every chunk with the bytes done so far; returns false to cancel the copy.
using CopyProgressFn = std::function<bool(int64_t bytesDone)>;

// Copies the regular file source to target in chunks of 8 MiB, calling progress (when given)
// after each chunk, and gives the target the source's modification time. An existing target
// is replaced; a symbolic link at the target is replaced by the file, never followed. A target
// that is the source itself is refused with EINVAL and left as it is. Returns 0 or an errno:
// ECANCELED when progress asked to stop. After any failure no partial target is left behind.
// Nothing is forced out to the medium here: the worker flushes the whole volume once.
// With shared, the bytes come in chunks of kSourceChunkBytes from the chunks it gives for
// this file as the source now is, and from the source itself where it gives none.
int CopyFileWithProgress(const QString& source, const QString& target,
                         const CopyProgressFn& progress, const SharedChunkFn& shared = {});

} // namespace talvo
