#pragma once
// libudev sets up process-wide state (the key of its hash tables) on first use without a
// lock, and drive workers and the event loop ask it at the same time: every use of libudev
// in this program holds this lock, up to the release of what it got from the library.
#include <mutex>

namespace talvo {

std::mutex& UdevLock();

} // namespace talvo
