// A document's file read into a store on a worker thread, behind a progress
// window (文書の読み込み中, with 中止), so that a long text does not hold the
// window and the program's end stops it. The load's messages never reach a
// window from the worker: its notes become the progress window's message
// (the last one goes to the status line once the load has returned), and its
// boxes and questions are shown by the document's service on the window
// thread while the worker waits for the answer.
#pragma once

#include <functional>

#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgWorkerDisplay.h"
#include "platform/progressChannel.h"
#include "platform/startedWork.h"

class CdataNIo;

// A load that starts on the worker when made, so the window thread can build
// the document's window meanwhile, and is joined behind the progress window.
class CquorinWorkerLoad {
  public:
    // Starts load on io at once. io, its store and whatever load reads are
    // the worker's until Join; messages shows the load's boxes unless Join
    // names another service. Made on the window thread.
    CquorinWorkerLoad(CdataNIo& io, CmsgApi& messages, std::function<int(CdataNIo&)> load);
    // A load nobody joined is stopped; its calls to the window thread are
    // served until it has returned.
    ~CquorinWorkerLoad();
    CquorinWorkerLoad(const CquorinWorkerLoad&) = delete;
    CquorinWorkerLoad& operator=(const CquorinWorkerLoad&) = delete;

    // Waits for the load behind the progress window, its boxes shown by
    // messages, and binds io to messages again. The load's result, or
    // kLoadStopped (nothing shown) when it was stopped. Once only.
    int Join(CmsgApi& messages);

  private:
    CdataNIo& io_;
    std::function<int(CdataNIo&)> load_;
    plat::ProgressChannel channel_;
    CmsgWorkerDisplay display_;
    CmsgApi workerMessages_;
    int rc_ = 0;
    bool joined_ = false;
    // Last: the load starts once the rest is made.
    plat::StartedWork work_;
};
