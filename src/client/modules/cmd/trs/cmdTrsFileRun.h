// The batch file translations of the program: at most one per direction,
// each in one translation window (the batch window) with its state. The
// batch command (36139) registers a batch, the end commands (36153, 36154)
// move it from file to file, and it is forgotten when it ends, when it is
// stopped or when its window closes.
#pragma once

#include <array>
#include <memory>

#include "client/modules/cmd/trs/toolTrsFileRunState.h"

class CquorinChildFrameApi;

struct DcmdTrsFileRun {
    CquorinChildFrameApi* frame = nullptr;
    std::unique_ptr<CtoolTrsFileRunState> state;
    // The batch switched the message service to unattended confirmation.
    bool unattended = false;
    // The batch opened its window itself, and closes it when it ends.
    bool ownWindow = false;
};

class CcmdTrsFileRuns {
  public:
    static CcmdTrsFileRuns& Instance();

    // The batch of the direction (0 E->J, 1 J->E); null when none runs.
    DcmdTrsFileRun* Of(int direction);
    // The batch whose window is frame; null when the frame runs none.
    DcmdTrsFileRun* OfFrame(const CquorinChildFrameApi* frame);
    // Registers the batch of the direction in frame, with a fresh state.
    DcmdTrsFileRun& Begin(int direction, CquorinChildFrameApi* frame);
    void End(int direction);
    // Forgets every batch (tests).
    void Clear();

  private:
    std::array<std::unique_ptr<DcmdTrsFileRun>, 2> runs_;
};

// Whether a batch translation of the direction runs.
bool IsTrsFileRunning(int direction);
// Whether the frame's batch translation still has files to process.
bool IsTrsFileRunPending(const CquorinChildFrameApi* frame);
