/*
 * Runs one load on a worker, with its messages routed through a channel that the waiting window
 * thread serves.
 */
#include "client/doc/quorinDocWorkerLoad.h"

#include <stop_token>
#include <utility>

#include "client/modules/data/io/dataNIo.h"
#include "platform/codePage.h"
#include "platform/progressRun.h"

// The worker uses the other members, so they must exist before work_ starts.
CquorinWorkerLoad::CquorinWorkerLoad(CdataNIo& io, CmsgApi& messages,
                                     std::function<int(CdataNIo&)> load)
    : io_(io),
      load_(std::move(load)),
      display_(messages, channel_),
      workerMessages_(display_),
      work_([this](std::stop_token stop) {
          io_.SetMsgApi(&workerMessages_);
          io_.SetStopToken(stop);
          rc_ = load_(io_);
      }) {}

// Without a Join the worker still uses this object, so it is stopped and waited for.
CquorinWorkerLoad::~CquorinWorkerLoad() {
    if (!joined_) {
        work_.RequestStop();
        plat::WaitWithoutWindow(work_, &channel_);
    }
}

int CquorinWorkerLoad::Join(CmsgApi& messages) {
    joined_ = true;
    display_.ShowBy(messages);
    const bool stopped =
        plat::WaitWithProgress(plat::Sjis("文書の読み込み中"),
                               plat::Sjis("文書を読み込み、文に分けています..."), work_, &channel_);
    // The worker has ended; io_ outlives this object and must not keep its message relay.
    io_.SetStopToken(std::stop_token());
    io_.SetMsgApi(&messages);
    if (stopped || IsLoadStopped(rc_)) {
        return kLoadStopped;
    }
    display_.ShowLastStatus();
    return rc_;
}
