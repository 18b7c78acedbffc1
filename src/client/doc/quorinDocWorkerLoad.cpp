#include "client/doc/quorinDocWorkerLoad.h"

#include <stop_token>

#include "client/modules/data/io/dataNIo.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgWorkerDisplay.h"
#include "platform/codePage.h"
#include "platform/progressChannel.h"
#include "platform/progressRun.h"

int LoadOnWorker(CdataNIo& io, CmsgApi& messages, const std::function<int(CdataNIo&)>& load) {
    plat::ProgressChannel channel;
    CmsgWorkerDisplay display(messages, channel);
    CmsgApi workerMessages(display);
    io.SetMsgApi(&workerMessages);
    int rc = 0;
    const bool stopped = plat::RunWithProgress(
        plat::Sjis("文書の読み込み中"), plat::Sjis("文書を読み込み、文に分けています..."),
        [&](std::stop_token stop) {
            io.SetStopToken(stop);
            rc = load(io);
        },
        &channel);
    io.SetStopToken(std::stop_token());
    io.SetMsgApi(&messages);
    if (stopped || IsLoadStopped(rc)) {
        return kLoadStopped;
    }
    display.ShowLastStatus();
    return rc;
}
