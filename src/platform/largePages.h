// Asks the system for pages of two megabytes under a large buffer about to
// be written from its start: each first write to a page of four kilobytes
// otherwise takes a fault of its own, and tens of megabytes written at once
// spend more time in those faults than in the work that fills them.
#pragma once

#include <cstddef>

namespace plat {

// Only a hint, for the whole two-megabyte pages that lie within the bytes
// from data on: a buffer that holds none is left as it is without a system
// call, and where the system has no large pages nothing changes.
void AdviseLargePages(void* data, size_t bytes);

}  // namespace plat
