// An allocator for the token cache's large arrays, which a similar search
// reads out of order: an array of megabytes lies on pages of two megabytes
// where the system gives them, so that its reads do not each miss the
// processor's table of pages. Smaller arrays come from the usual heap.
// Elements grown without a value are not zeroed.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

#include "platform/largePages.h"

namespace pellum {

template <class T>
struct CtmLargePages {
    using value_type = T;
    static constexpr size_t kPage = size_t{2} << 20;

    CtmLargePages() = default;
    template <class U>
    explicit CtmLargePages(const CtmLargePages<U>&) {}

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
        plat::AdviseLargePages(memory, whole);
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
    bool operator==(const CtmLargePages<U>&) const {
        return true;
    }
};

}  // namespace pellum
