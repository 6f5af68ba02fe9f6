#include "platform/heap_guard.h"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zelvora {

namespace {

#if defined(__GLIBC__)
// glibc's own defaults, restored afterwards.
constexpr int kDefaultTrimThreshold = 128 * 1024;
constexpr int kDefaultTopPad = 128 * 1024;
constexpr int kDefaultMmapThreshold = 128 * 1024;
// Enough for the pages of a job to come and go without the heap shrinking.
constexpr int kBusyTrimThreshold = 256 * 1024 * 1024;
constexpr int kBusyTopPad = 64 * 1024 * 1024;
// Setting any of these stops glibc from raising its mmap threshold by itself, so a page's large
// buffers would be mapped and unmapped every time: keep them on the heap too.
constexpr int kBusyMmapThreshold = 32 * 1024 * 1024;
int activeGuards = 0;  // guards nest; only the outermost one restores
#endif

}  // namespace

HeapReuseGuard::HeapReuseGuard() {
#if defined(__GLIBC__)
    if (activeGuards++ == 0) {
        mallopt(M_TRIM_THRESHOLD, kBusyTrimThreshold);
        mallopt(M_TOP_PAD, kBusyTopPad);
        mallopt(M_MMAP_THRESHOLD, kBusyMmapThreshold);
    }
#endif
}

HeapReuseGuard::~HeapReuseGuard() {
#if defined(__GLIBC__)
    if (--activeGuards == 0) {
        mallopt(M_TRIM_THRESHOLD, kDefaultTrimThreshold);
        mallopt(M_TOP_PAD, kDefaultTopPad);
        mallopt(M_MMAP_THRESHOLD, kDefaultMmapThreshold);
        malloc_trim(0);
    }
#endif
}

}  // namespace zelvora
