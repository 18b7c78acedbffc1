// The scheduling weight of the calling thread, and the hold that keeps
// background work off the processors while the program starts.
#pragma once

#include <chrono>

namespace plat {

// Lets the calling thread give way to the program's other threads when the
// processors are busy: a dictionary read in the background at the start
// then leaves the processor to the thread that builds the window. Without
// contention the thread runs as fast as before. Failure changes nothing.
void YieldToOtherThreads();

// The longest a background thread waits for a start that holds it.
inline constexpr std::chrono::milliseconds kLongestBackgroundHold{5000};

// Background loaders started while the hold is on wait in
// WaitForBackgroundTurn until it is released: the program holds them from
// before its first loader until its window takes input, so they do not
// take processors from the thread that builds the window. Whoever needs a
// loader's result before then releases the hold first, so nothing waits on
// a thread that waits for it. Releasing twice, or without a hold, changes
// nothing.
void HoldBackgroundWork();
void ReleaseBackgroundWork();
// The program ends: the hold goes, and loaders that have not finished stop
// at their next look at BackgroundWorkEnded rather than keep the end waiting
// for work nobody will use (at a low weight on a busy machine, for tens of
// seconds). A later hold begins a new start and clears the end.
void EndBackgroundWork();
bool BackgroundWorkEnded();
// Returns at once without a hold; else when the hold is released, or after
// limit, so that a start that never lets go does not starve the work. False
// when the limit ran out.
bool WaitForBackgroundTurn(std::chrono::milliseconds limit = kLongestBackgroundHold);

}  // namespace plat
