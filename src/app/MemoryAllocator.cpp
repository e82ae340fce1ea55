#include "app/MemoryAllocator.h"

#ifdef TALVO_MIMALLOC
#include <mimalloc.h>
#endif

namespace talvo {

void TuneMemoryAllocator() {
#ifdef TALVO_MIMALLOC
    // Memory in 2 MiB pages, committed when reserved: a large library's records then cost a
    // few hundred page faults instead of tens of thousands, which on a virtual machine
    // take longer than the scan's own work.
    mi_option_set(mi_option_large_os_pages, 1);
    mi_option_set(mi_option_eager_commit_delay, 0);
#endif
}

} // namespace talvo
