/*
 * Runs FlushFileSystem on its own thread through std::async and hands back its errno through a
 * future.
 */
#include "copy/BackgroundFlush.h"

#include "copy/CachedPages.h"

namespace talvo {

void BackgroundFlush::Start(const QString& path) {
    result_ = std::async(std::launch::async, [path] { return FlushFileSystem(path); });
}

int BackgroundFlush::Wait() {
    return result_.valid() ? result_.get() : 0;
}

} // namespace talvo
