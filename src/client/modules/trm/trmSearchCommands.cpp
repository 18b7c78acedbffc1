/*
 * Turns the main frame's search commands into calls on the memory binding, and answers the
 * library's notices by counting searches, repeating one or translating a block. A repeat goes back
 * through OnCommand, so it passes the same readiness check as a user's command. The count changes
 * only in OnSearchNotify, which passes it on to the frame as a busy flag.
 */
#include "client/modules/trm/trmSearchCommands.h"

#include "client/modules/trm/trmAccessManage.h"
#include "components/mtbridge/mtBridgeBase.h"
#include "components/mtbridge/mtBridgeResultCode.h"

bool CtrmSearchCommands::OnCommand(int id) {
    if (id != kCmdSearchExact && id != kCmdSearchFuzzy && id != kCmdSearchKeyword &&
        id != kCmdSearchStop) {
        return false;
    }
    // Two lookups are needed: this one reaches the binding before it is ready, to start it, and
    // the next one finds it only when it can search.
    if (CtrmAccessManage* always = frame_.GetTrmAccessManage(true)) {
        always->Init();
    }
    CtrmAccessManage* manage = frame_.GetTrmAccessManage(false);
    if (manage == nullptr) {
        // Still initialising: the command counts as handled although no search was started.
        return true;
    }
    switch (id) {
        case kCmdSearchExact:
            manage->SearchExact();
            break;
        case kCmdSearchFuzzy:
            manage->SearchFuzzy();
            break;
        case kCmdSearchKeyword: {
            std::string keyword = frame_.GetKeywordText();
            if (!keyword.empty()) {
                frame_.AddKeywordToHistory(keyword);
            }
            manage->SearchKeyword();
            break;
        }
        default:
            manage->TMStop();
            break;
    }
    return true;
}

void CtrmSearchCommands::OnSearchNotify(uintptr_t wParam, void* lParam) {
    int code = static_cast<int>(wParam & 0xFF);
    bool fromWindow = lParam != nullptr && frame_.IsWindow(TrmWindowOfLibrary(lParam));
    if (code == kNotifyStarted && fromWindow) {
        ++busy_;
        frame_.SetTrmBusy(true);
    } else if (code == kNotifyEnded) {
        // With two searches running, the first end leaves 1 and the frame stays busy. An end
        // without a counted start leaves 0 instead of going negative.
        busy_ = busy_ > 0 ? busy_ - 1 : 0;
        frame_.SetTrmBusy(busy_ > 0);
    } else if (code == kNotifyTranslate) {
        Translate(static_cast<CmtBridgeParam*>(lParam));
    } else if (code == kNotifyRerun) {
        // Second byte: 0 exact, 1 and 3 similar, 4 keyword; 2 and above 4 nothing.
        static const int commands[] = {kCmdSearchExact, kCmdSearchFuzzy, 0, kCmdSearchFuzzy,
                                       kCmdSearchKeyword};
        // For example, wParam 0x040A is code 10 with kind 4, which repeats the keyword search.
        unsigned kind = static_cast<unsigned>((wParam >> 8) & 0xFF);
        if (kind < 5 && commands[kind] != 0) {
            OnCommand(commands[kind]);
        }
        if (fromWindow) {
            frame_.RefreshCommandStates();
        }
    }
    frame_.Repaint();
}

void CtrmSearchCommands::Translate(CmtBridgeParam* block) {
    const TrmWindow* window =
        block != nullptr ? TrmWindowOfLibrary(block->GetClientWnd()) : nullptr;
    // Without a known window there is nowhere to send the answer, so the block is left as it was.
    if (window == nullptr || !frame_.IsWindow(window)) {
        return;
    }
    // The block waits for one answer: every path ends with a result code in
    // the block and code 4 to its window.
    block->SetResultCode(mtcode::kNotConnected);
    // The kNotConnected set above remains the answer when the connection is no longer live or the
    // frame has no request object to offer.
    if (CmtBridgeBase* engine = block->GetParamData()) {
        if (frame_.IsLiveEngine(engine)) {
            // A refused lock is not released below, as it was never taken.
            if (engine->Request(eRequestTypeLock, block) == 0) {
                block->SetResultCode(engine->GetResultCode());
            } else {
                // No completion sink: the engine translates before the
                // request returns, and the result is read into the block.
                block->SetTranslateSink({});
                // The result is fetched only if the translation succeeded.
                bool done = engine->Request(eRequestTypeTranslate, block) != 0 &&
                            engine->Request(eRequestTypeTranslateResult, block) != 0;
                // The engine's code is read while the lock is still held, before the unlock
                // request.
                block->SetResultCode(done ? 0 : engine->GetResultCode());
                engine->Request(eRequestTypeUnLock, block);
            }
        }
    } else if (auto request = frame_.CreateTranslateRequest()) {
        request->TranslateParam(block);
    }
    frame_.PostSearchNotify(window, kNotifyTranslated);
}
