/*
 * Answers the translation memory's questions about settings and main frame, and lets it read and
 * write the sentence at the caret. Each editor call looks the pane up anew through CaretPane, so
 * it follows whichever document is active at that moment. Writes go through SetSentenceText and,
 * when that succeeds, ShowChangedSentence commits the change, moves the caret and redraws.
 */
#include "client/wx/app/quorinTrmHost.h"

#include <algorithm>

#include <wx/utils.h>
#include <wx/window.h>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNCharCount.h"
#include "client/modules/edit/display/editNDisplayTypes.h"
#include "client/modules/tool/wx/fileOperationDlg.h"
#include "client/modules/trm/trmAccessManage.h"
#include "client/modules/trm/wx/trmWindowWx.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinMainFrameServices.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinView.h"
#include "client/wx/app/quorinMainFrame.h"

namespace {

// The answers of a dialog.
constexpr int kDialogOk = 1;
constexpr int kDialogCancel = 2;

// The caret sentence of the active document's active editor pane is the one
// the memory reads and writes.
CquorinEdit* CaretPane() {
    // Each step may come back null, as when no document is open, and the chain then ends in null
    // instead of a pane.
    CquorinAppServices* app = QuorinAppServices();
    CquorinView* view = app != nullptr ? app->GetActiveView() : nullptr;
    CquorinEdit* pane = view != nullptr ? view->GetActivePane() : nullptr;
    // A pane counts only with a store and a caret sentence above 0, so callers that get one may
    // use both without checking again.
    return pane != nullptr && pane->GetStore() != nullptr && pane->GetCaretSentence() > 0 ? pane
                                                                                          : nullptr;
}

// A side the memory wrote is committed and shown, the caret on that side
// at the given character (-1: its end).
void ShowChangedSentence(CquorinEdit& pane, int sentence, nstore::Side side, int caret) {
    CdataNBase& store = *pane.GetStore();
    const nstore::ListMode mode = pane.GetSentMode();
    // The commit comes first, so that the length measured below and the redraw work on the
    // committed text.
    store.CommitCurrent();
    pane.ClearSelection(0);
    pane.SetHighlightSent(sentence);
    // The length is counted in visible characters under the pane's own display mode, the same unit
    // the caret offset is given in.
    const int end = store.GetVisibleLength(sentence, side, mode, nstore::CharCount::kVisible, 0);
    // With a visible length of 12, caret -1 gives 12, 5 stays 5 and 20 is cut to 12. Should the
    // length come back negative, the upper bound becomes 0, which keeps the clamp's range valid.
    pane.SetCaretPos({.sentence = sentence,
                      .offset = std::clamp(caret < 0 ? end : caret, 0, std::max(end, 0)),
                      .side = side});
    pane.RedrawRows(1, 1, -1, nreason::kAll);
}

}  // namespace

int CquorinTrmHost::GetInitSwitch() {
    return param_.GetTMIniSw();
}

CmsgApi& CquorinTrmHost::GetMsgApi() {
    return MsgApiOrMainFrame(nullptr);
}

void CquorinTrmHost::BeginWaitCursor() {
    wxBeginBusyCursor();
}

void CquorinTrmHost::EndWaitCursor() {
    // The toolkit asserts on an end without a matching begin, so a surplus call is dropped here.
    if (wxIsBusy()) {
        wxEndBusyCursor();
    }
}

void CquorinTrmHost::GetResultFont(std::string* face, int* size) {
    const LOGFONT& font = param_.FontColor().japaneseFont;
    *face = font.lfFaceName;
    *size = param_.FontColor().editorPointSize;
}

bool CquorinTrmHost::GetCurrentDocumentPath(std::string*) {
    return false;
}

std::string CquorinTrmHost::GetUserTMPath() {
    return param_.GetUserTMPath();
}

void CquorinTrmHost::BringToFront(TrmWindow* window) {
    if (window != nullptr) {
        WxWindowOf(window)->Raise();
    }
}

// The text is cleared before any check, so a caller that gets false also holds an empty string.
// Side must be 0 or 1, the only numbers turned into a store side.
bool CquorinTrmHost::GetEditorText(int side, std::string* text) {
    text->clear();
    CquorinEdit* pane = CaretPane();
    if (pane == nullptr || (side != 0 && side != 1)) {
        return false;
    }
    *text = pane->VisibleText(pane->GetCaretSentence(), nstore::SideOf(side));
    return true;
}

bool CquorinTrmHost::SetEditorText(int side, std::string_view text) {
    CquorinEdit* pane = CaretPane();
    if (pane == nullptr || (side != 0 && side != 1)) {
        return false;
    }
    // The memory names the side by its number.
    const nstore::Side textSide = nstore::SideOf(side);
    const int sentence = pane->GetCaretSentence();
    // Anything but 0 means the text was not taken; the method then leaves without committing,
    // moving the caret or redrawing.
    if (pane->SetSentenceText(sentence, textSide, std::string(text).c_str()) != 0) {
        return false;
    }
    // The caller gives no caret position here, so -1 puts the caret at the end of the new text.
    ShowChangedSentence(*pane, sentence, textSide, -1);
    return true;
}

bool CquorinTrmHost::GetCurTextAndSel(std::string* text, int* start, int* end) {
    CquorinEdit* pane = CaretPane();
    if (pane == nullptr) {
        // Without a pane the outputs are still set, to an empty text and the range 0 to 0.
        text->clear();
        *start = *end = 0;
        return false;
    }
    pane->GetCurTextAndSel(text, start, end);
    return true;
}

// Writes the target side only, unlike SetEditorText, and lets the caller choose where the caret
// lands; a negative caret means the end of the text.
bool CquorinTrmHost::ReplaceCurrentSentence(std::string_view text, int caret) {
    CquorinEdit* pane = CaretPane();
    if (pane == nullptr) {
        return false;
    }
    const int sentence = pane->GetCaretSentence();
    if (pane->SetSentenceText(sentence, nstore::Side::kTarget, std::string(text).c_str()) != 0) {
        return false;
    }
    ShowChangedSentence(*pane, sentence, nstore::Side::kTarget, caret);
    return true;
}

std::string CquorinTrmHost::GetKeywordText() {
    // The frame is handed over by SetMainFrame after construction; until then the keyword is
    // empty.
    return frame_ != nullptr ? frame_->GetTmKeyword() : std::string();
}

int CquorinTrmHost::RunOperationDialog(std::string_view name, std::string_view path,
                                       std::string_view comment, int,
                                       DfileOperationResult* result) {
    // Set when the dialog closed the memories; they are opened again after
    // it, so that no operation leaves the user without them.
    int closed = 0;
    // The dialog takes the path before the name, the reverse of this method's own order. It keeps
    // the address of closed, which therefore has to outlive it.
    CtrmOperationDlg dialog(nullptr, std::string(path), std::string(name), std::string(comment),
                            &closed);
    const int answer = dialog.ShowModal() == wxID_OK ? kDialogOk : kDialogCancel;
    // The result is copied only on OK, so after a cancel the caller's structure is as it was.
    if (answer == kDialogOk && result != nullptr) {
        *result = dialog.GetOperationResult();
    }
    // This depends on closed and not on the answer, since a cancelled dialog may have closed the
    // memories too.
    if (closed != 0) {
        if (CtrmAccessManage* trm = CtrmAccessManage::Active()) {
            trm->TMReopenAllDB();
        }
    }
    return answer;
}
