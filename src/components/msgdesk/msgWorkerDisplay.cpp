#include "components/msgdesk/msgWorkerDisplay.h"

#include "components/msgdesk/msgApi.h"
#include "platform/progressChannel.h"

int CmsgWorkerDisplay::Show(const CmsgMessage& message) {
    if (message.style == kMsgStyleStatus) {
        // An empty note clears the status line; the progress window keeps
        // saying what the work does.
        if (!message.text.empty()) {
            channel_.Note(message.text);
        }
        lastStatus_ = message;
        return kMsgAnswerOk;
    }
    int answer = kMsgAnswerOk;
    channel_.Call([&] {
        shown_->Reshow(message);
        answer = shown_->GetResultCode();
    });
    return answer;
}

void CmsgWorkerDisplay::ShowLastStatus() {
    if (lastStatus_) {
        shown_->Reshow(*lastStatus_);
        lastStatus_.reset();
    }
}
