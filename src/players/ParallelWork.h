#pragma once
// Work shared among the processor's cores: the same function runs once on each of as
// many threads as there are cores, and they take their pieces from a common source.
#include <functional>

namespace talvo {

// Waits for all threads; the first exception one of them threw is thrown again here.
// The calling thread only waits, so the memory the work allocates comes from the
// threads' own arenas rather than from the caller's, which a scan has just churned.
void RunOnAllCores(const std::function<void()>& work);

} // namespace talvo
