// Hands the heap's free pages back to the system.
#pragma once

namespace plat {

// After a large piece of work has freed its buffers (a file opened, read,
// segmented and copied), the allocator keeps their pages for reuse; the
// process then looks as large as the work was at its peak. This returns
// every whole free page, at the cost of a walk over the heap's free lists.
void ReturnFreeMemory();

}  // namespace plat
