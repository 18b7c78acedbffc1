/*
 * Owns the runs of the translation windows, one per frame, and lends out the run ids. Add claims a
 * free slot and registers the run; Remove frees the slot and takes the run out of reach at once. A
 * run removed while one of its operations is still on the stack is parked, and Settle frees it
 * once its depth is back to 0. The pointers handed out stay owned here.
 */
#include "client/modules/cmd/trs/cmdTrsRegistry.h"

#include <algorithm>
#include <new>

CcmdTrsRegistry& CcmdTrsRegistry::Instance() {
    static CcmdTrsRegistry registry;
    return registry;
}

DcmdTrsFrameRun* CcmdTrsRegistry::Find(CquorinChildFrameApi* frame) const {
    auto found = runs_.find(frame);
    return found != runs_.end() ? found->second.get() : nullptr;
}

// Returns the id of the first free row in the direction's block, or 0 for a bad direction or a
// full block. It reserves nothing; Add does that.
int CcmdTrsRegistry::AllocRunId(int direction) const {
    if (direction < 0 || direction > 1) {
        return 0;
    }
    const int first = direction * kSlotsPerDirection;
    for (int row = first; row < first + kSlotsPerDirection; ++row) {
        if (slots_[static_cast<size_t>(row)] == nullptr) {
            return kFirstSlotRunId + row;
        }
    }
    return 0;
}

DcmdTrsFrameRun* CcmdTrsRegistry::Add(CquorinChildFrameApi* frame, int direction,
                                      bool multiServer) {
    if (frame == nullptr || Find(frame) != nullptr) {
        return nullptr;
    }
    // Multi-server runs share one id and occupy no slot, so the slots do not limit them.
    const int runId = multiServer ? kMultiServerRunId : AllocRunId(direction);
    if (runId == 0) {
        return nullptr;
    }
    auto run = std::unique_ptr<DcmdTrsFrameRun>(new (std::nothrow) DcmdTrsFrameRun);
    if (run == nullptr) {
        return nullptr;
    }
    run->frame = frame;
    run->direction = direction;
    run->runId = runId;
    if (!multiServer) {
        slots_[static_cast<size_t>(runId - kFirstSlotRunId)] = frame;
    }
    DcmdTrsFrameRun* added = run.get();
    runs_[frame] = std::move(run);
    return added;
}

bool CcmdTrsRegistry::Remove(CquorinChildFrameApi* frame) {
    auto found = runs_.find(frame);
    if (found == runs_.end()) {
        return false;
    }
    std::replace(slots_.begin(), slots_.end(), frame, static_cast<CquorinChildFrameApi*>(nullptr));
    // Moved out before the erase, which would otherwise destroy a run whose operation may still be
    // using it.
    std::unique_ptr<DcmdTrsFrameRun> run = std::move(found->second);
    runs_.erase(found);
    run->closed = true;
    run->DropSink();
    if (run->depth > 0) {
        closed_.push_back(std::move(run));
    }
    return true;
}

void CcmdTrsRegistry::Settle(DcmdTrsFrameRun* run) {
    // The operation must have lowered the depth before calling; afterwards the pointer may be
    // dangling.
    if (run == nullptr || !run->closed || run->depth > 0) {
        return;
    }
    std::erase_if(closed_,
                  [run](const std::unique_ptr<DcmdTrsFrameRun>& r) { return r.get() == run; });
}

void CcmdTrsRegistry::DeleteAllRunSlots() {
    runs_.clear();
    slots_.fill(nullptr);
}

std::vector<DcmdTrsFrameRun*> CcmdTrsRegistry::Runs() const {
    std::vector<DcmdTrsFrameRun*> runs;
    for (const auto& [frame, run] : runs_) {
        runs.push_back(run.get());
    }
    return runs;
}
