// Windows scheduled for destruction stay while a hold is on. Some toolkit
// calls run a loop of their own before they return (a web view's script
// run waits so for its answer), and in that loop the idle pass would delete
// windows the close scheduled: among them, perhaps, the very view whose call
// is still on the stack, which then reads freed memory when it returns.
#pragma once

#include "platform/wx/pendingEventSliceWx.h"

namespace platwx {

// Held by whoever calls into a toolkit call that may run such a loop.
class DestructionHold {
  public:
    DestructionHold();
    ~DestructionHold();
    DestructionHold(const DestructionHold&) = delete;
    DestructionHold& operator=(const DestructionHold&) = delete;

    static bool IsOn();
};

// An application whose idle passes delete no scheduled window while a hold
// is on: those are deleted in the first pass after it.
class DestructionHoldApp : public SlicedPendingEventsApp {
  public:
    bool ProcessIdle() override;
};

}  // namespace platwx
