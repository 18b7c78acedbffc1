#include "client/modules/addin/tolvaneClientCommMgr.h"

#include <cstring>
#include <utility>

#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"

CtolvaneClientCommMgr& CtolvaneClientCommMgr::GetInstance() {
    static CtolvaneClientCommMgr instance;
    return instance;
}

bool CtolvaneClientCommMgr::Init(std::string_view productKey, CmsgApi& messages, Notices notices) {
    if (channel_.IsOpen()) {
        return true;
    }
    if (!notices.recordWaiting) {
        messages.Display(kInitMessageStyle,
                         plat::Sjis("イベント受信ウィンドウの取得に失敗しました。"));
        return false;
    }
    const int result = channel_.Open(productKey);
    if (result != 0) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
        CtraceApi::TraceFile("CtolvaneClientCommMgr::Init open %s: %s\n", productKey,
                             std::strerror(result));
        messages.Display(kInitMessageStyle, plat::Sjis("共有メモリのオープンに失敗しました。"));
        return false;
    }
    channel_.StartPolling(std::move(notices));
    return true;
}

bool CtolvaneClientCommMgr::Send(const TolvaneCommData& record) {
    return channel_.Send(record);
}

void CtolvaneClientCommMgr::SendOrRetry(const TolvaneCommData& record) {
    channel_.SendOrRetry(record, kSendRetryMs);
}

bool CtolvaneClientCommMgr::Receive(TolvaneCommData* record) {
    return channel_.Receive(record);
}

bool CtolvaneClientCommMgr::Close() {
    channel_.Close();
    return true;
}
