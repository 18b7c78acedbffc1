// The unregistered-word list (36097): every word of the sources that the
// engine finds in none of its dictionaries, searched sentence by sentence
// with the engine locked, written once each in order of first appearance
// as a dictionary source file for the translation kind.
#include <cstdio>

#include "client/modules/cmd/cmdDialogHost.h"
#include "client/modules/cmd/tool/cmdTool.h"
#include "client/modules/cmd/tool/cmdToolWindowsApi.h"
#include "client/modules/cmd/trm/cmdTrmHost.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/edit/display/editNDisplayTypes.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/seams/quorinAppServices.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "components/mtbridge/mtBridgeBase.h"
#include "components/mtbridge/mtBridgeParam.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/saveFailureText.h"

namespace {

// Holds the engine lock that was taken, and gives it back on every path.
class EngineLock {
  public:
    explicit EngineLock(CmtBridgeBase* engine) {
        CmtBridgeParam block;
        if (engine->Request(eRequestTypeLock, &block) != 0) {
            engine_ = engine;
        }
    }
    ~EngineLock() {
        if (engine_ != nullptr) {
            CmtBridgeParam block;
            engine_->Request(eRequestTypeUnLock, &block);
        }
    }
    EngineLock(const EngineLock&) = delete;
    EngineLock& operator=(const EngineLock&) = delete;
    bool IsHeld() const { return engine_ != nullptr; }

  private:
    CmtBridgeBase* engine_ = nullptr;
};

// The main frame's modal state and the progress window, for the length of
// the search.
class SearchProgress {
  public:
    SearchProgress(const DcmdServices& services, int last) : host_(services.trm) {
        if (host_ != nullptr) {
            host_->SetModal(true);
        }
        if (CcmdDialogHost* dialogs = services.dialogs) {
            progress_ = dialogs->CreateProgress(plat::Sjis("未知語検索処理中"), 1, last);
        }
    }
    ~SearchProgress() {
        progress_.reset();
        if (host_ != nullptr) {
            host_->SetModal(false);
        }
    }
    SearchProgress(const SearchProgress&) = delete;
    SearchProgress& operator=(const SearchProgress&) = delete;

    // Shows the sentence; false when the user cancelled.
    bool Show(int last, int sentence) {
        if (progress_ == nullptr) {
            return true;
        }
        char text[128];
        std::snprintf(text, sizeof text, plat::Sjis("%d 文中 %d 文目を処理しています...").c_str(),
                      last, sentence);
        progress_->SetText(text);
        progress_->SetPos(sentence);
        return !progress_->IsCancelled();
    }

  private:
    CcmdTrmHost* host_;
    std::unique_ptr<CcmdProgress> progress_;
};

}  // namespace

int CcmdTool::execToolUnknownWordList() {
    // The dialogs and boxes of the command took the keyboard from the view;
    // the commands of the document need it back.
    const int result = unknownWordList();
    focusView();
    return result;
}

int CcmdTool::unknownWordList() {
    CeditNEditBase* edit = pane();
    CmsgApi& msg = Msg();
    if (edit == nullptr) {
        return kCmdFailed;
    }
    edit->ClearHighlightSent(1);
    if ((edit->GetSelectionKind() & nsel::kMulti) != 0) {
        return kCmdDone;
    }
    const nstore::Position caret = edit->Caret();
    if (caret.side != nstore::Side::kSource) {
        return kCmdDone;
    }
    // The search moves through every sentence: the view comes back to the
    // sentences the user was looking at, not to one scrolled to the top.
    const int top = edit->GetTopSentence();
    const bool searched = getUnknownWordList(*edit, edit->GetSentCount());
    edit->ScrollToSentence(top);
    edit->SetCaretPos({.sentence = caret.sentence, .offset = caret.offset, .trail = caret.trail},
                      edit->GetSentMode());
    if (!searched) {
        return kCmdFailed;
    }
    if (m_wordOrder.empty()) {
        msg.Display(kMsgStyleStatus, plat::Sjis("未知語はありません。"));
        return kCmdDone;
    }
    msg.Display(kMsgStyleStatus,
                plat::Sjis("最後まで未知語検索を行いました。未知語は %d 個ありました。"),
                static_cast<int>(m_wordOrder.size()));
    const int kind = GetTranKind();
    CquorinAppServices* app = Services().app;
    CdataAppParam* appParam = app != nullptr ? app->GetAppParam() : nullptr;
    CcmdToolWindowsApi* windows = Services().toolWindows;
    std::string path;
    if (windows == nullptr || appParam == nullptr ||
        !windows->AskUnknownWordListPath(kind, appParam->GetUserSubPath(kind), &path)) {
        return kCmdDone;
    }
    if (const int error = writeUnknownWordList(kind, path); error != 0) {
        msg.Display(kMsgStyleFailure, plat::Sjis("未知語リスト出力に失敗しました。\n%s\n%s"), path,
                    plat::SaveFailureText(error));
        return kCmdFailed;
    }
    offerEditor("未知語リスト出力が終了しました。\r\n%s をメモ帳で開きますか?", path);
    return kCmdDone;
}

bool CcmdTool::getUnknownWordList(CeditNEditBase& edit, int last) {
    CmtBridgeBase* engine = GetEngine();
    CmsgApi& msg = Msg();
    if (engine == nullptr) {
        return false;
    }
    const EngineLock lock(engine);
    if (!lock.IsHeld()) {
        msg.Display(static_cast<unsigned>(engine->GetResultCode()), "");
        return false;
    }
    SearchProgress progress(Services(), last);
    nstore::Position at{.sentence = 1};
    for (;;) {
        PumpMessages();
        if (!progress.Show(last, at.sentence)) {
            msg.Display(kMsgStyleStatus, plat::Sjis("キャンセルされました。"));
            return false;
        }
        std::string word;
        const int found = edit.FindUnknownWord(engine, &at, &word, 0);
        if (found < 0) {
            return false;
        }
        if (found > 0) {
            if (m_wordCount[word]++ == 0) {
                m_wordOrder.push_back(word);
            }
            continue;
        }
        CtraceApi::TraceInfo(__FILE__, __LINE__, 8);
        CtraceApi::TraceFile("CcmdTool::getUnknownWordList() MaxLine=%d,Line=%d\n", last,
                             at.sentence);
        if (at.sentence > last) {
            // The closing message follows from the command; the pane's own
            // end-of-search box would say the same once more.
            edit.ClearSelection(1);
            edit.ClearHighlightSent(1);
            return true;
        }
    }
}

int CcmdTool::writeUnknownWordList(int kind, const std::string& path) const {
    std::string text;
    for (const std::string& word : m_wordOrder) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 8);
        CtraceApi::TraceFile(plat::Sjis("未知語 %s %d\n"), word, GetUnknownWordCount(word));
        text += kind == 0 ? word + ":" : "*" + word + " = ";
        text += "\r\n";
    }
    return plat::ReplaceFileContents(path, text);
}
