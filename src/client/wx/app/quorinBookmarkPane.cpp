#include "client/wx/app/quorinBookmarkPane.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "client/modules/bookmark/wx/bookmarkCategoryControls.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/seams/quorinAppServices.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinView.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/wx/clipboardWx.h"
#include "platform/wx/noInputMethodWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

constexpr int kSwatchWidth = 12;
constexpr int kSwatchHeight = 12;

enum Column : int { kCategory, kNumber, kText };

}  // namespace

CquorinBookmarkPane::CquorinBookmarkPane(wxWindow* parent)
    : swatches_(kSwatchWidth, kSwatchHeight) {
    wxPanel::Show(false);
    Create(parent, wxID_ANY);
}

bool CquorinBookmarkPane::Show(bool show) {
    if (show) {
        MakeList();
    }
    return wxPanel::Show(show);
}

void CquorinBookmarkPane::MakeList() {
    if (list_ != nullptr) {
        return;
    }
    list_ = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxLC_REPORT | wxLC_SINGLE_SEL);
    list_->InsertColumn(kCategory, wxString::FromUTF8("分類"));
    list_->InsertColumn(kNumber, wxString::FromUTF8("番号"), wxLIST_FORMAT_RIGHT);
    list_->InsertColumn(kText, wxString::FromUTF8("文"));
    list_->SetImageList(&swatches_, wxIMAGE_LIST_SMALL);
    // Its keys choose rows; with Japanese input on, the keys of a menu
    // opened from it went to the input method.
    platwx::TakeNoInputMethod(*list_);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list_, 1, wxEXPAND);
    SetSizer(sizer);

    list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CquorinBookmarkPane::OnActivated, this);
    list_->Bind(wxEVT_LEFT_UP, &CquorinBookmarkPane::OnClick, this);
    list_->Bind(wxEVT_KEY_DOWN, &CquorinBookmarkPane::OnKeyDown, this);
    list_->Bind(wxEVT_SIZE, &CquorinBookmarkPane::OnSize, this);
    // The pane may have had its size before the list existed.
    Layout();
}

void CquorinBookmarkPane::ShowBookmarksOf(CdataNBase* store) {
    MakeList();
    std::vector<DbookmarkListRow> rows =
        store != nullptr ? ListBookmarks(*store) : std::vector<DbookmarkListRow>{};
    const std::vector<DdataBookmarkCategory> categories =
        store != nullptr ? store->GetCategories() : std::vector<DdataBookmarkCategory>{};
    if (store == shownStore_ && rows == shownRows_ && categories == shownCategories_) {
        return;
    }
    // The selection and the keyboard's cursor stay on the same sentences
    // where they are still listed: a rebuild after a click beside the rows
    // (which clears the selection but leaves the cursor) left Space nothing
    // to choose.
    auto keptRow = [&](long state) {
        const long item = list_->GetNextItem(-1, wxLIST_NEXT_ALL, state);
        return store == shownStore_ && item >= 0 ? shownRows_[static_cast<size_t>(item)]
                                                 : DbookmarkListRow{-1, 0, {}};
    };
    const DbookmarkListRow selected = keptRow(wxLIST_STATE_SELECTED);
    const DbookmarkListRow cursor = keptRow(wxLIST_STATE_FOCUSED);
    auto same = [](const DbookmarkListRow& a, const DbookmarkListRow& b) {
        return a.category == b.category && a.sentence == b.sentence;
    };
    shownStore_ = store;
    shownRows_ = std::move(rows);
    shownCategories_ = categories;

    list_->Freeze();
    list_->DeleteAllItems();
    swatches_.RemoveAll();
    for (const DdataBookmarkCategory& category : shownCategories_) {
        swatches_.Add(CategorySwatch(category.color, kSwatchWidth, kSwatchHeight));
    }
    for (size_t i = 0; i < shownRows_.size(); ++i) {
        const DbookmarkListRow& row = shownRows_[i];
        const long item = list_->InsertItem(
            static_cast<long>(i),
            plat::WxFromSjis(shownCategories_[static_cast<size_t>(row.category)].name),
            row.category);
        list_->SetItem(item, kNumber, wxString::Format("%d", row.sentence));
        list_->SetItem(item, kText, plat::WxFromSjis(row.text));
        long state = 0;
        if (same(row, selected)) {
            state |= wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
        }
        if (same(row, cursor)) {
            state |= wxLIST_STATE_FOCUSED;
        }
        if (state != 0) {
            list_->SetItemState(item, state, state);
        }
    }
    list_->Thaw();
}

void CquorinBookmarkPane::TakeFocus() {
    MakeList();
    list_->SetFocus();
    if (list_->GetItemCount() > 0 && list_->GetSelectedItemCount() == 0) {
        list_->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }
}

bool CquorinBookmarkPane::HasFocusInside() const {
    const wxWindow* focus = FindFocus();
    return list_ != nullptr && focus != nullptr && (focus == list_ || focus->GetParent() == list_);
}

long CquorinBookmarkPane::ChosenRow() const {
    if (list_ == nullptr) {
        return -1;
    }
    // The selected row, else the one the keyboard's cursor is on: a click
    // beside the rows clears the selection but leaves the cursor.
    long row = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row < 0) {
        row = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    }
    return row >= 0 && static_cast<size_t>(row) < shownRows_.size() ? row : -1;
}

bool CquorinBookmarkPane::HasChosenRow() const {
    return ChosenRow() >= 0;
}

void CquorinBookmarkPane::CopyChosenRow() {
    const long row = ChosenRow();
    if (row < 0) {
        return;
    }
    plat::ClipboardWx clipboard;
    if (clipboard.Open()) {
        clipboard.Empty();
        clipboard.SetText(shownRows_[static_cast<size_t>(row)].text);
        clipboard.Close();
    }
}

void CquorinBookmarkPane::OnActivated(wxListEvent& event) {
    JumpTo(event.GetIndex());
}

void CquorinBookmarkPane::OnClick(wxMouseEvent& event) {
    event.Skip();
    int flags = 0;
    const long row = list_->HitTest(event.GetPosition(), flags);
    if (row >= 0 && (flags & wxLIST_HITTEST_ONITEM) != 0) {
        // After the list has taken the click as a selection.
        CallAfter([this, row] { JumpTo(row); });
    }
}

void CquorinBookmarkPane::OnKeyDown(wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_SPACE || event.GetModifiers() != wxMOD_NONE) {
        event.Skip();
        return;
    }
    // A click beside the rows clears the selection but leaves the cursor:
    // Space selects its row again without jumping, which Enter does.
    const long row = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    if (row >= 0) {
        list_->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
}

void CquorinBookmarkPane::JumpTo(long row) {
    if (row < 0 || static_cast<size_t>(row) >= shownRows_.size()) {
        return;
    }
    CquorinAppServices* app = QuorinAppServices();
    CquorinView* view = app != nullptr ? app->GetActiveView() : nullptr;
    CquorinEdit* pane = view != nullptr ? view->GetActivePane() : nullptr;
    // The list may belong to a document that is no longer the active one.
    if (pane == nullptr || pane->GetStore() != shownStore_) {
        return;
    }
    const int sentence = shownRows_[static_cast<size_t>(row)].sentence;
    pane->ShowSentence(sentence);
    view->ActivatePane(pane);
    // A click jumps after the list has taken it: a key typed meanwhile still
    // goes to the list, so this line tells when the sentences have the keys.
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile("CquorinBookmarkPane: jumped to sentence %d\n", sentence);
}

// The text takes the width the category and the number leave.
void CquorinBookmarkPane::OnSize(wxSizeEvent& event) {
    event.Skip();
    const int width = list_->GetClientSize().GetWidth();
    const int category = FromDIP(90);
    const int number = FromDIP(48);
    list_->SetColumnWidth(kCategory, category);
    list_->SetColumnWidth(kNumber, number);
    list_->SetColumnWidth(kText, std::max(width - category - number, FromDIP(80)));
}
