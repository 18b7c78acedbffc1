// An allocator for arrays of megabytes: such an array lies on pages of two
// megabytes where the system gives them, so that reading it out of order
// does not miss the processor's table of pages at each read, and filling it
// does not take a fault for every four kilobytes written (which in a virtual
// machine costs more than the work that fills them). Smaller arrays come from
// the usual heap. Elements grown without a value are not zeroed.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

#include "platform/largePages.h"

namespace plat {

template <class T>
struct LargePageAllocator {
    using value_type = T;
    static constexpr size_t kPage = size_t{2} << 20;

    LargePageAllocator() = default;
    template <class U>
    explicit LargePageAllocator(const LargePageAllocator<U>&) {}

    T* allocate(size_t count) {
        const size_t bytes = count * sizeof(T);
        if (bytes < kPage) {
            return static_cast<T*>(::operator new(bytes));
        }
        const size_t whole = (bytes + kPage - 1) / kPage * kPage;
        void* memory = std::aligned_alloc(kPage, whole);
        if (memory == nullptr) {
            throw std::bad_alloc();
        }
        // Only a hint: without large pages the array works as well.
        AdviseLargePages(memory, whole);
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, size_t count) {
        if (count * sizeof(T) < kPage) {
            ::operator delete(memory);
        } else {
            std::free(memory);
        }
    }
    // Elements are left as they are when made without a value: an array
    // made to size is filled at once, and zeroing it first would cost a
    // pass over memory as large as itself.
    template <class U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const LargePageAllocator<U>&) const {
        return true;
    }
};

}  // namespace plat
