/*
 * Gives pugixml an allocator with a running total, g_used, that refuses a block once the total
 * would pass kMaxXmlMemory.
 */
#include "xmlMemory.h"

#include <cstdlib>
#include <pugixml.hpp>

namespace {

// Each block carries its size before it, so that a release gives it back.
constexpr size_t kHeader = alignof(std::max_align_t);

size_t g_used = 0;

void* Allocate(size_t size) {
    // The total never exceeds the bound, so this subtraction cannot wrap, whereas adding a huge
    // size to it could.
    if (size > kMaxXmlMemory - g_used) {
        return nullptr;
    }
    void* block = std::malloc(kHeader + size);
    if (block == nullptr) {
        return nullptr;
    }
    *static_cast<size_t*>(block) = size;
    g_used += size;
    return static_cast<char*>(block) + kHeader;
}

void Release(void* pointer) {
    if (pointer == nullptr) {
        return;
    }
    void* block = static_cast<char*>(pointer) - kHeader;
    g_used -= *static_cast<size_t*>(block);
    std::free(block);
}

}  // namespace

void BoundXmlMemory() {
    pugi::set_memory_management_functions(&Allocate, &Release);
}
