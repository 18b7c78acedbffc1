// Heap bytes held by the program's C++ allocations, counted by the global
// operator new and delete of heapCounter.cpp (link it into the benchmark
// that reads them). Resident-set figures of the whole process mix in the
// allocator's pools and everything done before; these count only what a
// measured step holds.
#pragma once

#include <cstddef>

namespace benchsupport {

// Bytes held now.
size_t HeapBytesNow();
// Highest HeapBytesNow() since the last ResetHeapPeak().
size_t HeapBytesPeak();
void ResetHeapPeak();

}  // namespace benchsupport
