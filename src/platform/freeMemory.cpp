/*
 * Trims the heap through glibc's malloc_trim.
 */
#include "platform/freeMemory.h"

#include <malloc.h>

namespace plat {

void ReturnFreeMemory() {
    // 0 keeps no spare room at the heap's top.
    malloc_trim(0);
}

}  // namespace plat
