// The scheduling weight of the calling thread.
#pragma once

namespace plat {

// Lets the calling thread give way to the program's other threads when the
// processors are busy: a dictionary read in the background at the start
// then leaves the processor to the thread that builds the window. Without
// contention the thread runs as fast as before. Failure changes nothing.
void YieldToOtherThreads();

}  // namespace plat
