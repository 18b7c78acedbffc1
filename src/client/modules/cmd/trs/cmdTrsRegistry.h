// The run-state registry: which translation window has which run. In
// multi-server mode every window has its own run with the id 36042. In
// single-server mode there are ten run slots, five per direction, with the
// ids 36023 to 36032 (slots 1-5 English to Japanese, 6-10 Japanese to
// English); a window without a free slot of its direction gets no run and
// cannot translate. A slot marks its id taken by its window only; the
// window's run lives in the registry, and what is posted to a run reaches it
// through the run's own sink (cmdTrsRunSink.h), never through its id.
//
// A window's run is removed when the window goes away; while one of its
// state operations is still running (a step pumps messages), the record is
// kept, marked closed, until that operation returns.
//
// User-interface thread only.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "client/modules/cmd/trs/cmdTrsFrameRun.h"

class CcmdTrsRegistry {
  public:
    static constexpr int kSlotCount = 10;
    static constexpr int kSlotsPerDirection = 5;
    // The id of the first slot, and every run's in multi-server mode.
    static constexpr int kFirstSlotRunId = 36023;
    static constexpr int kMultiServerRunId = 36042;

    static CcmdTrsRegistry& Instance();

    // The window's run; null when it has none (or it went away).
    DcmdTrsFrameRun* Find(CquorinChildFrameApi* frame) const;
    // The id of the first free slot of the direction, 0 when all five are
    // taken.
    int AllocRunId(int direction) const;
    // Gives the window a run: with the shared id in multi-server mode, else
    // in the first free slot of its direction. Null when the window has one
    // already or no slot is free.
    DcmdTrsFrameRun* Add(CquorinChildFrameApi* frame, int direction, bool multiServer);
    // Takes the window's run out, frees its slot and lets its sink go; the
    // record itself goes once no operation of it runs (Settle). False when
    // it had none.
    bool Remove(CquorinChildFrameApi* frame);
    // Frees a removed run whose operations have all returned.
    void Settle(DcmdTrsFrameRun* run);
    // Drops every run (application exit, and between tests).
    void DeleteAllRunSlots();
    size_t Count() const { return runs_.size(); }
    // Every live run, for checks over all windows.
    std::vector<DcmdTrsFrameRun*> Runs() const;

  private:
    std::map<CquorinChildFrameApi*, std::unique_ptr<DcmdTrsFrameRun>> runs_;
    // Removed while an operation of theirs still ran.
    std::vector<std::unique_ptr<DcmdTrsFrameRun>> closed_;
    std::array<CquorinChildFrameApi*, kSlotCount> slots_{};
};
