/*
 * Connects the add-in's channel with the program's windows. Notices arrive on the channel's poll
 * thread, which only queues work on the main frame under frameMutex_; dispatch_ then handles them
 * on the frame's thread and calls back into this class as its host. The host methods work on one
 * document window of the add-in's own, opened on request and held by a weak reference, so they
 * have to expect that the user has closed it. Init has to come before any notice can be delivered,
 * and Close before the frame is destroyed.
 */
#include "client/wx/app/quorinAddinLink.h"

#include "client/doc/quorinDoc.h"
#include "client/modules/addin/tolvaneClientCommMgr.h"
#include "client/seams/quorinCommandIds.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinView.h"
#include "client/wx/app/quorinApp.h"
#include "client/wx/app/quorinDocuments.h"
#include "client/wx/messages/quorinMessageEvent.h"
#include "client/wx/view/quorinDocPage.h"
#include "client/wx/view/quorinViewWnd.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"

CquorinAddinLink::CquorinAddinLink(CquorinApp& app)
    : app_(app), dispatch_(*this, CtolvaneClientCommMgr::GetInstance()) {}

CquorinAddinLink::~CquorinAddinLink() {
    Close();
}

bool CquorinAddinLink::Init(CquorinMainFrame& frame, const std::string& productKey,
                            CmsgApi& messages) {
    {
        // Stored before the channel opens, because QueueOnFrame drops a notice that finds no
        // frame. The lock ends with this block and is not held while the channel starts.
        std::lock_guard<std::mutex> guard(frameMutex_);
        frame_ = &frame;
    }
    frame.Bind(QUORIN_EVT_RECEIVE_DATA_NOTIFY, &CquorinAddinLink::OnReceiveNotice, this);
    frame.Bind(wxEVT_SHOW, &CquorinAddinLink::OnFrameShown, this);
    CtolvaneClientCommMgr& channel = CtolvaneClientCommMgr::GetInstance();
    // On failure the frame and both bindings stay in place until Close, which the destructor also
    // calls.
    if (!channel.Init(productKey, messages,
                      {[this] { QueueOnFrame(false); }, [this] { QueueOnFrame(true); }})) {
        return false;
    }
    // wxEVT_SHOW reports only changes, so the state at the start is passed on here.
    channel.SetMainWindowVisible(frame.IsShown());
    return true;
}

void CquorinAddinLink::OnFrameShown(wxShowEvent& event) {
    CtolvaneClientCommMgr::GetInstance().SetMainWindowVisible(event.IsShown());
    event.Skip();
}

// May be called more than once: frame_ is null after the first time, and the unbinding is skipped.
// The channel is closed before the mutex is taken, since the poll thread may be waiting for that
// mutex in QueueOnFrame and could then never end.
void CquorinAddinLink::Close() {
    // The poll thread has ended when this returns: nothing is queued after.
    CtolvaneClientCommMgr::GetInstance().Close();
    std::lock_guard<std::mutex> guard(frameMutex_);
    if (frame_ != nullptr) {
        frame_->Unbind(QUORIN_EVT_RECEIVE_DATA_NOTIFY, &CquorinAddinLink::OnReceiveNotice, this);
        frame_->Unbind(wxEVT_SHOW, &CquorinAddinLink::OnFrameShown, this);
        frame_ = nullptr;
    }
}

void CquorinAddinLink::QueueOnFrame(bool sendFailed) {
    // The frame drops what is queued on it when it is destroyed, and it is
    // not destroyed before Close has stopped this thread.
    std::lock_guard<std::mutex> guard(frameMutex_);
    if (frame_ == nullptr) {
        return;
    }
    if (sendFailed) {
        frame_->CallAfter([this] { dispatch_.OnSendFailed(); });
    } else {
        PostQuorinMessage(*frame_, EquorinMessage::kReceiveDataNotify);
    }
}

void CquorinAddinLink::OnReceiveNotice(CquorinMessageEvent&) {
    dispatch_.OnReceiveData();
}

// True means the command was one of the add-in's, not that it was sent: with the channel closed it
// is still taken, and the status bar says why nothing happened.
bool CquorinAddinLink::OnCommand(int commandId) {
    ETolvaneCommControl code;
    switch (commandId) {
        case kCmdAddinNext:
            code = kCommControlNext;
            break;
        case kCmdAddinPrev:
            code = kCommControlPrev;
            break;
        case kCmdAddinSend:
            code = kCommControlSend;
            break;
        case kCmdAddinReplace:
            code = kCommControlReplace;
            break;
        default:
            return false;
    }
    if (!CtolvaneClientCommMgr::GetInstance().IsOpen()) {
        ShowStatus(plat::Sjis("Word アドインとの通信路が開いていません。"));
        return true;
    }
    dispatch_.SendControl(code);
    return true;
}

// The title is kept even without a window, and AddinWindowDirection gives it to the window it
// opens later. An empty title clears the kept one but leaves an open document's title as it is.
void CquorinAddinLink::SetAddinTitle(const std::string& title) {
    sharedTitle_ = title;
    if (window_ && !title.empty()) {
        window_->Document().SetTitle(title);
    }
}

// An open window keeps the direction it was made with, whatever window is active now. A new one
// follows the active window only for 1; 0, a web window's 2 and no window at all give 0. The
// result is -1 when there is no window and none was asked for, or when opening failed.
int CquorinAddinLink::AddinWindowDirection(bool create) {
    if (window_) {
        return window_->GetDirection();
    }
    if (!create) {
        return -1;
    }
    const int active = app_.GetActiveDirection();
    const int direction = active == 1 ? 1 : 0;
    CquorinDoc* document = app_.OpenDocumentOfKind(direction);
    if (document == nullptr) {
        return -1;
    }
    // The open returns a document, not its window, so the window is found by the document's
    // address.
    for (CquorinDocWindow* window : app_.Documents().Windows()) {
        if (&window->Document() == document) {
            window_ = window;
        }
    }
    if (!window_) {
        return -1;
    }
    if (!sharedTitle_.empty()) {
        document->SetTitle(sharedTitle_);
    }
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile("CquorinAddinLink: the add-in's window %s, direction %d\n",
                         document->GetTitle(), direction);
    return direction;
}

// Null when the window is gone or its page has no view. Before a pane has become active, the upper
// one is used.
CquorinEdit* CquorinAddinLink::AddinEdit() const {
    if (!window_ || window_->Page().View() == nullptr) {
        return nullptr;
    }
    CquorinView& view = window_->Page().View()->Core();
    return view.GetActivePane() != nullptr ? view.GetActivePane() : view.GetUpper();
}

// Callers check AddinEdit first, as window_ is dereferenced here without a test. The window is
// activated before the command is posted, because the post itself names no window.
void CquorinAddinLink::RunInAddinWindow(int commandId) {
    app_.Documents().Activate(*window_);
    app_.Poster().PostCommand(nullptr, commandId);
}

void CquorinAddinLink::SetAddinSentence(const std::string& text) {
    CquorinEdit* edit = AddinEdit();
    if (edit == nullptr) {
        return;
    }
    // Replaces the first pair, the one AddinTranslation reads, and passes an empty second text.
    edit->SetFirstSentPair(text, std::string());
    RunInAddinWindow(kCmdTranslateRun);
}

std::string CquorinAddinLink::AddinTranslation() {
    CquorinEdit* edit = AddinEdit();
    if (edit == nullptr) {
        return {};
    }
    // An empty result stands both for no window and for a sentence without a translation; in
    // neither case is the modified flag touched.
    std::string translation = edit->GetFirstSentText(nstore::Side::kTarget);
    // Once the translation has gone to the word processor, the window holds
    // nothing that closing the program could lose.
    if (!translation.empty()) {
        window_->Document().SetModifiedFlag(false);
    }
    return translation;
}

void CquorinAddinLink::RegisterAddinPair() {
    if (AddinEdit() != nullptr) {
        RunInAddinWindow(kCmdTmRegisterCurrent);
    }
}

// Takes Shift-JIS, as the host interface does; without a main frame the text is dropped.
void CquorinAddinLink::ShowStatus(const std::string& text) {
    if (CquorinMainFrame* frame = app_.MainFrame()) {
        frame->SetStatusText(wxString::FromUTF8(plat::Utf8FromSjis(text)), 0);
    }
}
