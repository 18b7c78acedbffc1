/*
 * Shrinks a buffer to the whole two-megabyte pages inside it and advises the kernel about those.
 */
#include "platform/largePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace plat {

void AdviseLargePages(void* data, size_t bytes) {
    constexpr uintptr_t kPage = uintptr_t{2} << 20;
    const auto begin = reinterpret_cast<uintptr_t>(data);
    // A buffer spanning 1 MB to 5 MB is cut to 2 MB to 4 MB.
    const uintptr_t first = (begin + kPage - 1) & ~(kPage - 1);
    const uintptr_t last = (begin + bytes) & ~(kPage - 1);
    if (last > first) {
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
}

}  // namespace plat
