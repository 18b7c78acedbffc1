/*
 * Opens the channel to the add-in, explains a failure to the user, and passes records through to
 * the channel object. Init must succeed before polling runs: it checks the notices, opens the
 * channel, sets the notice for dropped records and starts the poll thread, in that order. The
 * sending and receiving methods add nothing to the channel's own but the retry time.
 */
#include "client/modules/addin/tolvaneClientCommMgr.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/sharedChannelMemory.h"

// Built on the first call; C++ makes that safe even when two threads call at once.
CtolvaneClientCommMgr& CtolvaneClientCommMgr::GetInstance() {
    static CtolvaneClientCommMgr instance;
    return instance;
}

bool CtolvaneClientCommMgr::Init(std::string_view productKey, CmsgApi& messages, Notices notices) {
    // A second Init while the channel is open succeeds without taking the new notices: those of
    // the first call stay in use.
    if (channel_.IsOpen()) {
        return true;
    }
    // Checked before the channel is opened, so this failure leaves nothing to close.
    if (!notices.recordWaiting) {
        messages.Display(kMsgStyleStartFailure,
                         plat::Sjis("イベント受信ウィンドウの取得に失敗しました。"));
        return false;
    }
    const int result = channel_.Open(productKey);
    if (result != 0) {
        // Built for the trace and the messages, so the user is told which object stands in the
        // way.
        const std::string object =
            plat::SharedChannelMemory::ObjectName(std::string(productKey) + ".TolvaneComm.FileMap");
        CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
        CtraceApi::TraceFile("CtolvaneClientCommMgr::Init open %s: %s\n", object,
                             std::strerror(result));
        // The owner decides the advice, as both cases give the same error codes: a block of
        // another user's cannot be removed by this user, while the user's own can be deleted
        // before the next start.
        if ((result == EPERM || result == EACCES) &&
            plat::SharedChannelMemory::IsAnotherUsers(object)) {
            // Another user made the block under this user's name first (its
            // name is known without a runtime folder of the user's alone):
            // the user cannot remove it, and the rest of the program works.
            messages.Display(kMsgStyleStartFailure,
                             plat::Sjis("共有メモリ /dev/shm%s を他のユーザーが先に作っていたため、"
                                        "Word アドインとの通信路を開けませんでした。アドインとの"
                                        "通信のほかは、このまま使えます。"),
                             object);
        } else if (result == EPERM || result == EACCES) {
            // The user's own block, left open to others or of another size.
            messages.Display(kMsgStyleStartFailure,
                             plat::Sjis("共有メモリ /dev/shm%s が他のユーザーも使える状態か、"
                                        "大きさが違うため、Word アドインとの通信路を開けません。"
                                        "このファイルを削除してから起動し直してください。"),
                             object);
        } else {
            messages.Display(kMsgStyleStartFailure,
                             plat::Sjis("共有メモリのオープンに失敗しました。"));
        }
        return false;
    }
    // Set before polling starts, so a malformed record found in the first round is traced too.
    channel_.SetDroppedNotice([] {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 2);
        CtraceApi::TraceFile("CtolvaneClientCommMgr: a malformed record was cleared\n");
    });
    // The notices are moved into the channel here, so they must not be used after this line.
    channel_.StartPolling(std::move(notices));
    return true;
}

bool CtolvaneClientCommMgr::Send(const TolvaneCommData& record) {
    return channel_.Send(record);
}

void CtolvaneClientCommMgr::SendOrRetry(const TolvaneCommData& record) {
    // Waits up to kSendRetryMs, 1000 ms, for a busy channel.
    channel_.SendOrRetry(record, kSendRetryMs);
}

bool CtolvaneClientCommMgr::Receive(TolvaneCommData* record) {
    return channel_.Receive(record);
}

bool CtolvaneClientCommMgr::Close() {
    channel_.Close();
    return true;
}
