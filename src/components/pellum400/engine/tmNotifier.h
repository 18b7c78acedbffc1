// Where the library reports to the program: the search notifications of the
// main frame ("search started" 1, "search ended" 2) and the refresh of the
// result pane. The pane's toolkit side implements it; none means nobody is
// told.
#pragma once

#include <string>
#include <vector>

#include "components/pellum400/engine/tmResultRow.h"

namespace pellum {

class CtmNotifier {
  public:
    static constexpr int kSearchStarted = 1;
    static constexpr int kSearchEnded = 2;

    virtual ~CtmNotifier() = default;
    // Called on the search thread; must only queue the notification.
    virtual void Notify(int code) = 0;
    // New rows for the pane, called on the search thread; must only queue.
    // inUse names the files (program text) of the memories another program
    // held locked for longer than the search waits: left out this time.
    virtual void ShowResults(std::vector<TmResultRow> rows, std::vector<std::string> inUse) = 0;
    // Memories were opened read-only until their lists are rebuilt
    // (CtmEngine::AwaitingRebuild); called on the opening thread, with the
    // engine's lock held: must only queue.
    virtual void RebuildWanted() {}
    // The memory files (program text) another program held locked for
    // longer than an opening on the window's thread waits were left out of
    // the memories opened; called on the opening thread, with the engine's
    // lock held: must only queue.
    virtual void MemoriesInUse(std::vector<std::string> files) = 0;
};

}  // namespace pellum
