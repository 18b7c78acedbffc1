/*
 * Builds a notebook of three pages when first needed, fills its lists with rows handed in by
 * callers, and passes the user's acts out through stored handlers. CreateRendPaneWnd only records
 * where and how to build, so it has to come first; until then the filling calls return without
 * effect. The handlers are tested at the moment of each event, so they can be set before or after
 * the windows are made.
 */
#include "client/wx/app/rendPaneSubWnd.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "client/seams/quorinCommandIds.h"
#include "platform/codePage.h"
#include "platform/wx/sjisWxText.h"

namespace {

// Single selection is relied on: GetSelectedRow and GetSelectedTerm read just the first selected
// row.
wxListCtrl* MakeList(wxWindow* parent, const std::vector<std::pair<const char*, int>>& columns) {
    auto* list = new wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxLC_REPORT | wxLC_SINGLE_SEL);
    for (const auto& [title, width] : columns) {
        list->AppendColumn(plat::WxLiteral(title), wxLIST_FORMAT_LEFT, width);
    }
    return list;
}

}  // namespace

// The windows are children of bar_, which destroys them, so nothing is deleted here.
CrendPaneSubWnd::~CrendPaneSubWnd() = default;

// Makes no window and returns 1 in every case; tabFlat and flag are ignored.
int CrendPaneSubWnd::CreateRendPaneWnd(wxWindow* bar, int id, int /*tabFlat*/, int tabTop,
                                       int /*flag*/) {
    bar_ = bar;
    id_ = id;
    tabTop_ = tabTop;
    return 1;
}

void CrendPaneSubWnd::MakeWindows() {
    // Every call that needs the windows comes through here, so a repeated call must do nothing,
    // and so must one made before the bar is known.
    if (tabs_ != nullptr || bar_ == nullptr) {
        return;
    }
    tabs_ = new wxNotebook(bar_, id_, wxDefaultPosition, wxDefaultSize,
                           tabTop_ != 0 ? wxNB_TOP : wxNB_BOTTOM);
    list_ = MakeList(tabs_, {{"訳語", 160}, {"辞書", 120}});
    tabs_->AddPage(list_, plat::WxLiteral("訳語"));
    list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
        if (listAction_) {
            listAction_(ErendListAction::kChoose);
        }
    });
    list_->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { ShowListMenu(); });

    auto* termPage = new wxPanel(tabs_);
    terms_ = MakeList(termPage, {{"用語", 120}, {"訳語", 140}, {"品詞", 70}});
    auto* replace = new wxButton(termPage, wxID_ANY, plat::WxLiteral("置換(&R)"));
    auto* highlight = new wxButton(termPage, wxID_ANY, plat::WxLiteral("強調表示(&H)"));
    liveUpdateBox_ = new wxCheckBox(termPage, wxID_ANY, plat::WxLiteral("自動更新(&U)"));
    // SetLiveUpdate may have run before the box existed; liveUpdate_ kept the value for this
    // moment.
    liveUpdateBox_->SetValue(liveUpdate_);
    liveUpdateBox_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
        liveUpdate_ = event.IsChecked();
        if (liveUpdateChanged_) {
            liveUpdateChanged_(liveUpdate_);
        }
    });
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(replace, 0, wxRIGHT, 4);
    buttons->Add(highlight, 0, wxRIGHT, 12);
    buttons->Add(liveUpdateBox_, 0, wxALIGN_CENTER_VERTICAL);
    auto* termSizer = new wxBoxSizer(wxVERTICAL);
    termSizer->Add(terms_, 1, wxEXPAND);
    termSizer->Add(buttons, 0, wxALL, 4);
    termPage->SetSizer(termSizer);
    tabs_->AddPage(termPage, plat::WxLiteral("用語"));
    // The handlers below capture send by copy, because this local is gone when they run. Without a
    // chosen term no command is sent, so the receiver can count on a selected row.
    auto send = [this](int commandId) {
        if (termCommand_ && GetSelectedTerm() >= 0) {
            termCommand_(commandId);
        }
    };
    replace->Bind(wxEVT_BUTTON, [send](wxCommandEvent&) { send(kCmdEditTermReplace); });
    highlight->Bind(wxEVT_BUTTON, [send](wxCommandEvent&) { send(kCmdEditTermHighlight); });
    // Choosing a hit shows where it stands; Enter or a double click replaces it.
    terms_->Bind(wxEVT_LIST_ITEM_SELECTED, [send](wxListEvent&) { send(kCmdEditTermHighlight); });
    terms_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [send](wxListEvent&) { send(kCmdEditTermReplace); });

    auto* lookupPage = new wxPanel(tabs_);
    lookupWord_ = new wxStaticText(lookupPage, wxID_ANY, wxString());
    lookup_ = MakeList(lookupPage, {{"訳語", 200}, {"品詞", 80}});
    auto* lookupSizer = new wxBoxSizer(wxVERTICAL);
    lookupSizer->Add(lookupWord_, 0, wxALL, 4);
    lookupSizer->Add(lookup_, 1, wxEXPAND);
    lookupPage->SetSizer(lookupSizer);
    tabs_->AddPage(lookupPage, plat::WxLiteral("辞書引き"));
}

void CrendPaneSubWnd::ShowListMenu() {
    if (!listAction_) {
        return;
    }
    // The order matters: menu ids are counted from it, and the Enable call below addresses the
    // first entry as kChoose. The other entries stay enabled without a chosen row, so the handler
    // can be called for them while GetSelectedRow is -1.
    const std::pair<ErendListAction, const char*> items[] = {
        {ErendListAction::kChoose, "この候補に変更(&C)"},
        {ErendListAction::kUnlearn, "学習を取り消す(&U)"},
        {ErendListAction::kCorrespondence, "訳語対応の表示を切り替える(&T)"},
        {ErendListAction::kRegister, "単語登録(&R)"},
    };
    wxMenu menu;
    for (size_t i = 0; i < std::size(items); ++i) {
        menu.Append(static_cast<int>(wxID_HIGHEST + 1 + i), plat::WxLiteral(items[i].second));
    }
    // Choosing needs a chosen row.
    menu.Enable(wxID_HIGHEST + 1, GetSelectedRow() >= 0);
    const int chosen = list_->GetPopupMenuSelectionFromUser(menu);
    // Undoes the numbering of the loop above: the third entry has id wxID_HIGHEST + 3 and gives
    // index 2, kCorrespondence. A dismissed menu returns wxID_NONE, which the next test turns
    // away.
    const int index = chosen - (wxID_HIGHEST + 1);
    if (chosen != wxID_NONE && index >= 0 && index < static_cast<int>(std::size(items))) {
        listAction_(items[index].first);
    }
}

int CrendPaneSubWnd::GetSelectedRow() const {
    // The search starts after -1, that is at the first row, and returns -1 when no row is
    // selected, the same answer as for a list not yet made.
    return list_ != nullptr
               ? static_cast<int>(list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
               : -1;
}

void CrendPaneSubWnd::SetLiveUpdate(bool on) {
    liveUpdate_ = on;
    if (liveUpdateBox_ != nullptr) {
        // SetValue sends no check box event, so the live-update handler hears only of the user's
        // own clicks, not of this call.
        liveUpdateBox_->SetValue(on);
    }
}

void CrendPaneSubWnd::SetTabWindowPos(int x, int y, int width, int height) {
    if (tabs_ != nullptr) {
        // Never smaller than its tabs and pages need: GTK lays a smaller
        // notebook out with negative sizes and complains, and the frame's
        // layout gives the bar no room at all for a moment at each start
        // with the pane shown. A pane narrower than that clips the notebook.
        const wxSize least = tabs_->GetBestSize();
        // Each side is raised on its own: with a best size of 300 by 150, a request for 500 by 100
        // becomes 500 by 150.
        tabs_->SetSize(x, y, std::max(width, least.x), std::max(height, least.y));
    }
}

void CrendPaneSubWnd::ActiveTab(int tab) {
    MakeWindows();
    if (tabs_ == nullptr) {
        return;
    }
    // Tab constants are not page indexes: kTabLookup is 3 but its page is 2, by the order of the
    // AddPage calls in MakeWindows. ChangeSelection, unlike SetSelection, sends no page-changing
    // events.
    const size_t page = tab == kTabLookup ? 2 : tab == kTabTerms ? 1 : 0;
    tabs_->ChangeSelection(page);
}

void CrendPaneSubWnd::SetTermRows(const std::vector<DrendTermRow>& rows, bool bringForward) {
    MakeWindows();
    if (terms_ == nullptr) {
        return;
    }
    // The rows are replaced as a whole, so an earlier selection is lost and GetSelectedTerm gives
    // -1 until the user chooses again.
    terms_->DeleteAllItems();
    for (size_t i = 0; i < rows.size(); ++i) {
        const long row = terms_->InsertItem(static_cast<long>(i), plat::WxFromSjis(rows[i].word));
        terms_->SetItem(row, 1, plat::WxFromSjis(rows[i].term));
        terms_->SetItem(row, 2, plat::WxFromSjis(rows[i].pos));
    }
    // An empty result leaves the user on the present tab even when bringForward is set.
    if (bringForward && !rows.empty()) {
        ActiveTab(kTabTerms);
    }
}

int CrendPaneSubWnd::GetSelectedTerm() const {
    return terms_ != nullptr
               ? static_cast<int>(terms_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
               : -1;
}

void CrendPaneSubWnd::SetLookupRows(const std::string& word,
                                    const std::vector<DrendLookupRow>& rows) {
    MakeWindows();
    if (lookup_ == nullptr) {
        return;
    }
    lookupWord_->SetLabel(plat::WxFromSjis(word));
    lookup_->DeleteAllItems();
    for (size_t i = 0; i < rows.size(); ++i) {
        const long row =
            lookup_->InsertItem(static_cast<long>(i), plat::WxFromSjis(rows[i].equivalent));
        lookup_->SetItem(row, 1, plat::WxFromSjis(rows[i].pos));
    }
    // The notice is an ordinary row, so a look-up without hits still leaves one item in the list;
    // code reading GetLookupList must not take it for an equivalent.
    if (rows.empty()) {
        lookup_->InsertItem(0, plat::WxLiteral("(見つかりません)"));
    }
}

void CrendPaneSubWnd::Clear() {
    // A pane never shown has nothing to clear.
    if (tabs_ == nullptr) {
        return;
    }
    // The one test of tabs_ covers these pointers too, because MakeWindows sets them all in the
    // same call.
    list_->DeleteAllItems();
    terms_->DeleteAllItems();
    lookup_->DeleteAllItems();
    lookupWord_->SetLabel(wxString());
}
