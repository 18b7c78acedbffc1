/*
 * Fills the bar's one list control with equivalents or parts of speech, and its terminology rows
 * with hits, then turns what the user does there into messages and menu events for the active
 * document. shown_ records which kind the list holds, so a selected row is never answered as the
 * wrong kind. terms_ keeps the data behind the terminology rows, so a selected index can be turned
 * back into a hit. Both are set together with the display and must stay in step with it.
 */
#include "client/wx/app/quorinEquivPane.h"

#include <wx/listctrl.h>
#include <wx/menu.h>

#include "client/modules/edit/wx/editNEditWnd.h"
#include "client/wx/app/eqivMainCtrlBar.h"
#include "client/wx/app/quorinApp.h"
#include "client/wx/app/quorinDocuments.h"
#include "client/wx/messages/quorinMessageEvent.h"
#include "client/wx/view/quorinDocPage.h"
#include "client/wx/view/quorinViewWnd.h"
#include "components/mtbridge/mtBridgeDataWordList.h"
#include "components/mtbridge/mtBridgeParam.h"
#include "platform/codePage.h"
#include "platform/wx/commandIdWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

void SetHeader(wxListCtrl& rows, int column, const char* text) {
    wxListItem header;
    header.SetMask(wxLIST_MASK_TEXT);
    header.SetText(plat::WxLiteral(text));
    rows.SetColumn(column, header);
}

}  // namespace

// The handlers capture this, so this object must be alive whenever the bar's pane calls one. The
// main frame is looked up at each call because there may be none.
CquorinEquivPane::CquorinEquivPane(CquorinApp& app, CeqivMainCtrlBar& bar) : app_(app), bar_(bar) {
    bar_.Pane().SetTermCommandHandler([this](int commandId) { SendToActiveDocument(commandId); });
    bar_.Pane().SetListActionHandler([this](ErendListAction action) { NotifyActiveView(action); });
    bar_.Pane().SetLiveUpdateHandler([this](bool on) {
        if (CquorinMainFrame* frame = app_.MainFrame()) {
            PostQuorinMessage(*frame, EquorinMessage::kYougoChangeLiveUpdateModeNotify, on ? 1 : 0);
        }
    });
}

bool CquorinEquivPane::IsVisible() {
    return bar_.IsShownOnScreen();
}

void CquorinEquivPane::Fill(const CmtBridgeDataWordList& list, int column) {
    wxListCtrl* rows = bar_.Pane().GetList();
    if (rows == nullptr) {
        return;
    }
    rows->DeleteAllItems();
    // An empty list counts as kNone whatever the column, so both index getters then answer -1.
    // With three words, column 0 gives kEquivalents and column 1 gives kPartsOfSpeech.
    shown_ = list.GetCount() == 0 ? ErendListKind::kNone
             : column == 0        ? ErendListKind::kEquivalents
                                  : ErendListKind::kPartsOfSpeech;
    // Equivalents name the dictionary each came from; parts of speech stand
    // alone.
    const bool parts = column != 0;
    SetHeader(*rows, 0, parts ? "品詞" : "訳語");
    SetHeader(*rows, 1, parts ? "" : "辞書");
    for (int i = 0; i < list.GetCount(); ++i) {
        const CmtBridgeDataWord& word = *list.GetAt(i);
        // Word i goes in at position i, so that a row number can serve as an index into the
        // caller's list.
        const long row = rows->InsertItem(i, plat::WxFromSjis(word.GetWord()));
        rows->SetItem(row, 1, parts ? wxString() : plat::WxFromSjis(word.GetDictName()));
    }
}

void CquorinEquivPane::SetWordList(const CmtBridgeDataWordList& list, bool canLearn, bool, int,
                                   bool) {
    wordsCanLearn_ = canLearn;
    Fill(list, 0);
}

void CquorinEquivPane::SetHinshiList(const CmtBridgeDataWordList& list, bool canLearn, bool) {
    partsCanLearn_ = canLearn;
    Fill(list, 1);
}

// The list control is shared, so its selection counts only while it holds equivalents; otherwise
// the answer is -1, as for no usable row.
int CquorinEquivPane::GetNextEquivIndex() {
    return shown_ == ErendListKind::kEquivalents ? bar_.Pane().GetSelectedRow() : -1;
}

int CquorinEquivPane::GetNextHinshiIndex() {
    return shown_ == ErendListKind::kPartsOfSpeech ? bar_.Pane().GetSelectedRow() : -1;
}

// The action and the kind of list shown decide both the code and which of the two messages carries
// it. Code 0 means that this combination has nothing to tell.
void CquorinEquivPane::NotifyActiveView(ErendListAction action) {
    const DrendNotify notify = RendNotifyOf(action, shown_);
    CquorinDocWindow* window = app_.Documents().Active();
    if (notify.code == 0 || window == nullptr) {
        return;
    }
    // The pointer becomes a CcmdEquivPaneApi* before it is made an integer; a receiver must cast
    // it back to exactly that type.
    SendQuorinMessage(*window->Page().View(),
                      notify.parts ? EquorinMessage::kEditChangePartsNotify
                                   : EquorinMessage::kEditChangeEquivNotify,
                      static_cast<uintptr_t>(notify.code),
                      reinterpret_cast<intptr_t>(static_cast<CcmdEquivPaneApi*>(this)));
}

void CquorinEquivPane::ClearList() {
    // Reset before the window check, so the index getters answer -1 even if the pane has no
    // windows yet.
    shown_ = ErendListKind::kNone;
    if (bar_.Pane().HasWindows()) {
        bar_.Pane().GetList()->DeleteAllItems();
    }
}

void CquorinEquivPane::ShowBar() {
    if (CquorinMainFrame* frame = app_.MainFrame()) {
        frame->ShowEquivPane();
    }
}

void CquorinEquivPane::ClearYougoSearchResult() {
    terms_.clear();
    if (bar_.Pane().HasWindows()) {
        bar_.Pane().SetTermRows(terms_, false);
    }
}

void CquorinEquivPane::SetYougoSearchResult(const CmtBridgeParam& guess, const CmtBridgeParam&,
                                            bool bringForward) {
    // Replaced as a whole before the rows are shown, since GetSelectedYougoSearchResult uses the
    // selected row's number as an index into it.
    terms_ = RendTermRows(guess);
    bar_.Pane().SetTermRows(terms_, bringForward);
}

bool CquorinEquivPane::GetSelectedYougoSearchResult(DcmdTermHit* hit) {
    const int chosen = bar_.Pane().GetSelectedTerm();
    // Covers no selection as well as a row past the end: with two terms, -1 and 2 both fail. hit
    // is written only when the answer is true.
    if (chosen < 0 || static_cast<size_t>(chosen) >= terms_.size()) {
        return false;
    }
    const DrendTermRow& row = terms_[static_cast<size_t>(chosen)];
    // A hit without its term has nothing to put in.
    if (row.term.empty()) {
        return false;
    }
    hit->places = {row.place};
    hit->replacement = row.term;
    return true;
}

// ProcessEvent runs the command before this returns; without an active document the command is
// dropped.
void CquorinEquivPane::SendToActiveDocument(int commandId) {
    if (CquorinDocWindow* window = app_.Documents().Active()) {
        wxCommandEvent command(wxEVT_MENU, commandId);
        command.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(command);
    }
}

// Finds the document window that holds the pane, shows the menu over that pane and sends the
// choice to that window, which need not be the active one.
void CquorinEquivPane::TrackPopupMenu(CeditNEditBase* pane, const std::vector<DcmdMenuItem>& items,
                                      int x, int y) {
    CquorinDocWindow* owner = nullptr;
    CeditNEditWnd* paneWindow = nullptr;
    for (CquorinDocWindow* window : app_.Documents().Windows()) {
        for (CeditNEditWnd* candidate :
             {window->Page().View()->UpperWindow(), window->Page().View()->LowerWindow()}) {
            // Panes are matched by address, in the upper and the lower half of every document
            // window. A pane found in none gets no menu.
            if (&candidate->Pane() == pane) {
                owner = window;
                paneWindow = candidate;
            }
        }
    }
    if (owner == nullptr) {
        return;
    }
    wxMenu menu;
    for (const DcmdMenuItem& item : items) {
        // A tab sets a column apart (the learning state, a candidate's part
        // of speech); on a menu item a tab would announce a key.
        wxString label = plat::WxFromSjis(item.text);
        label.Replace("\t", "    ");
        // Id 0 marks an entry that runs nothing: without text it is a separator, with text a
        // greyed line. An entry with any other id can be chosen.
        if (item.id == 0 && item.text.empty()) {
            menu.AppendSeparator();
        } else if (item.id == 0) {
            menu.Append(wxID_ANY, label)->Enable(false);
        } else {
            menu.Append(platwx::WxIdFromCommand(item.id), label);
        }
    }
    // Waits until the user chooses or dismisses the menu; dismissal gives wxID_NONE and sends
    // nothing. The point is relative to paneWindow.
    const int chosen = paneWindow->GetPopupMenuSelectionFromUser(menu, wxPoint(x, y));
    if (chosen != wxID_NONE) {
        // The program's id goes to the document window, which hands it to its view.
        wxCommandEvent command(wxEVT_MENU, platwx::CommandFromWxId(chosen));
        command.SetEventObject(owner);
        owner->GetEventHandler()->ProcessEvent(command);
    }
}
