/*
 * Replaces the global operator new and delete so that C++ allocations are counted as they come and
 * go. Every form ends in Allocate or Release, which keep two shared atomics, the bytes held and
 * their peak, for the query functions to read. Direct malloc calls bypass the count.
 */
#include "support/heapCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> g_now{0};
std::atomic<size_t> g_peak{0};

void* Allocate(size_t size, size_t alignment) {
    void* p = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
        // malloc(0) may return null, which would be thrown below as bad_alloc; asking for 1 byte
        // avoids that.
        p = std::malloc(size == 0 ? 1 : size);
    } else if (posix_memalign(&p, alignment, size == 0 ? 1 : size) != 0) {
        p = nullptr;
    }
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    // Counts the block's usable size, not the requested one, so Release can subtract the same
    // amount without a stored size. With 100 held and a 24-byte block, now is 124.
    const size_t now = g_now.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    size_t peak = g_peak.load();
    // A failed exchange reloads peak, so the loop ends once another thread has recorded as much.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void Release(void* p) {
    if (p != nullptr) {
        // Must precede free, since the size is read from the live block.
        g_now.fetch_sub(malloc_usable_size(p));
        std::free(p);
    }
}

}  // namespace

namespace benchsupport {

size_t HeapBytesNow() {
    return g_now.load();
}

size_t HeapBytesPeak() {
    return g_peak.load();
}

void ResetHeapPeak() {
    // Restarts at the bytes still held, not at 0.
    g_peak.store(g_now.load());
}

}  // namespace benchsupport

void* operator new(size_t size) {
    return Allocate(size, 0);
}
void* operator new[](size_t size) {
    return Allocate(size, 0);
}
void* operator new(size_t size, std::align_val_t a) {
    return Allocate(size, static_cast<size_t>(a));
}
void* operator new[](size_t size, std::align_val_t a) {
    return Allocate(size, static_cast<size_t>(a));
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, size_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
    Release(p);
}
