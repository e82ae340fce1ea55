#include "app/MemoryAllocator.h"

#ifdef TALVO_MIMALLOC
#include <mimalloc.h>
#endif

namespace talvo {

void TuneMemoryAllocator() {
#ifdef TALVO_MIMALLOC
    // Segments committed whole when they are reserved (and in 2 MiB pages where the
    // system gives them): a scan of a large library then takes half the page faults,
    // which on a virtual machine cost more than the scan's own work.
    mi_option_set(mi_option_large_os_pages, 1);
    mi_option_set(mi_option_eager_commit_delay, 0);
#endif
}

} // namespace talvo
