/*
 * Shows the style core's rows, button states and page, and hands each user action to the core. The
 * four edit handlers share one path: a call on the core, then showRows, which also refreshes the
 * buttons, then showPage. Selecting a row from code raises the same list events as a click, so
 * showing_ shuts them out while the rows are rebuilt. A category click in the page arrives as a
 * message and rewrites the page alone.
 */
#include "client/modules/tool/wx/toolTrsStyleDlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <algorithm>

#include "client/modules/tool/wx/toolTrsStyleHtmlDlg.h"
#include "client/wx/messages/quorinMessageEvent.h"
#include "platform/wx/sjisWxText.h"

namespace {

using plat::WxFromSjis;
using plat::WxLiteral;

// The name column is as wide as its longest name, never narrower than this.
constexpr int kNameWidth = 150;
constexpr int kKindWidth = 80;
constexpr int kPageWidth = 560;
constexpr int kPageHeight = 440;

}  // namespace

CtoolTrsStyleDlg::CtoolTrsStyleDlg(wxWindow* parent, CdataStyleInfoList& styles,
                                   CdataDocParam* docParam, CmsgApi& msgApi, int direction,
                                   bool selectOnly)
    : platwx::Dialog(parent, wxString(), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      core_(styles, docParam, msgApi, direction, selectOnly),
      selectOnly_(selectOnly) {
    SetTitle(WxFromSjis(core_.Title(plat::Sjis("スタイル"))));

    list_ = new wxListView(this, wxID_ANY, wxDefaultPosition,
                           FromDIP(wxSize(kNameWidth + kKindWidth + 24, 300)),
                           wxLC_REPORT | wxLC_SINGLE_SEL);
    list_->AppendColumn(WxLiteral("スタイル名"), wxLIST_FORMAT_LEFT, FromDIP(kNameWidth));
    list_->AppendColumn(WxLiteral("種別"), wxLIST_FORMAT_LEFT, FromDIP(kKindWidth));

    new_ = new wxButton(this, wxID_ANY, WxLiteral("新規作成(&N)..."));
    change_ = new wxButton(this, wxID_ANY, WxLiteral("変更(&M)..."));
    copy_ = new wxButton(this, wxID_ANY, WxLiteral("コピー(&C)"));
    delete_ = new wxButton(this, wxID_ANY, WxLiteral("削除(&D)"));
    auto* edits = new wxGridSizer(2, Gap(), Gap());
    for (wxButton* button : {new_, change_, copy_, delete_}) {
        edits->Add(button, 0, wxEXPAND);
    }

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(list_, 1, wxEXPAND);
    left->Add(edits, 0, wxEXPAND | wxTOP, Gap());

    auto* content = new wxBoxSizer(wxHORIZONTAL);
    content->Add(left, 0, wxEXPAND);
    // Choosing a style needs no page: the dialog is then as narrow as the list.
    if (!selectOnly_) {
        // The view is made in two steps, and Create can fail. It is then destroyed and html_ set
        // back to null, so the dialog goes on with the list only and showPage does nothing.
        html_ = new CtoolTrsStyleHtmlDlg();
        if (html_->Create(this, wxID_ANY, wxDefaultPosition,
                          FromDIP(wxSize(kPageWidth, kPageHeight)))) {
            html_->SetMinSize(FromDIP(wxSize(kPageWidth, kPageHeight)));
            content->Add(html_, 1, wxEXPAND | wxLEFT, Margin());
        } else {
            html_->Destroy();
            html_ = nullptr;
        }
    }

    SetContent(content, ButtonRow(platwx::kButtonOk | platwx::kButtonCancel));

    new_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNew(); });
    change_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChange(); });
    copy_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCopy(); });
    delete_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); });
    list_->Bind(wxEVT_LIST_ITEM_SELECTED,
                [this](wxListEvent& event) { OnRowSelected(static_cast<int>(event.GetIndex())); });
    list_->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) {
        // The list is asked again because another row may have taken over the selection. The core
        // hears of "no row" only when really none is selected.
        if (list_->GetFirstSelected() < 0) {
            OnRowSelected(-1);
        }
    });
    list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
        // Activating a row works like the Change button, but the event also arrives while that
        // button is disabled, so the core is asked first.
        if (core_.CanChange()) {
            OnChange();
        }
    });
    list_->Bind(wxEVT_LIST_KEY_DOWN, &CtoolTrsStyleDlg::onListKey, this);
    // The page view posts this message to its parent window, which is this dialog.
    Bind(QUORIN_EVT_CHANGE_STYLE_CATEGORY, &CtoolTrsStyleDlg::onCategory, this);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // The core settles the choice before the modal loop ends; Cancel follows the same
            // order.
            core_.Ok();
            EndModal(wxID_OK);
        },
        wxID_OK);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            core_.Cancel();
            EndModal(wxID_CANCEL);
        },
        wxID_CANCEL);

    // The core is opened before its rows, selection and page are read. The list's handlers are
    // already bound, so showRows relies on showing_ to keep its own selection from being reported
    // as the user's.
    core_.Open();
    showRows();
    showPage();
    list_->SetFocus();
    CentreOnParent();
}

// Rebuilds the list from the core and restores the core's selection. Without showing_, the events
// raised on the way would call core_.Select and could alter the very selection that is read
// further down.
void CtoolTrsStyleDlg::showRows() {
    showing_ = true;
    list_->DeleteAllItems();
    for (size_t i = 0; i < core_.RowCount(); ++i) {
        const long item = list_->InsertItem(static_cast<long>(i), WxFromSjis(core_.RowName(i)));
        list_->SetItem(item, 1, WxFromSjis(core_.RowKindLabel(i)));
    }
    list_->SetColumnWidth(0, wxLIST_AUTOSIZE);
    // Autosizing fits the longest name, and the maximum keeps the column from falling below
    // kNameWidth. At normal scaling a needed width of 90 becomes 150, while 210 stays 210.
    list_->SetColumnWidth(0, std::max(list_->GetColumnWidth(0), FromDIP(kNameWidth)));
    const int row = core_.GetSelection();
    if (row >= 0) {
        list_->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        list_->EnsureVisible(row);
    }
    // Cleared before the buttons are set. They need this explicit call because the selection
    // events that would otherwise update them were ignored.
    showing_ = false;
    showButtons();
}

void CtoolTrsStyleDlg::showButtons() {
    new_->Enable(core_.CanNew());
    change_->Enable(core_.CanChange());
    copy_->Enable(core_.CanCopy());
    delete_->Enable(core_.CanDelete());
}

void CtoolTrsStyleDlg::showPage() {
    if (html_ != nullptr) {
        html_->WriteHtmlFile(core_.BuildPage());
    }
}

void CtoolTrsStyleDlg::OnRowSelected(int row) {
    if (showing_) {
        return;
    }
    core_.Select(row);
    showButtons();
    // Without a selected row the page keeps its last content; only the buttons follow.
    if (row >= 0) {
        showPage();
    }
}

void CtoolTrsStyleDlg::OnNew() {
    core_.New();
    showRows();
    showPage();
}

void CtoolTrsStyleDlg::OnChange() {
    // The call returns nothing that tells whether the user went through with the change, so rows
    // and page are shown again in either case.
    core_.Change();
    showRows();
    showPage();
}

void CtoolTrsStyleDlg::OnCopy() {
    core_.Copy();
    showRows();
    showPage();
}

void CtoolTrsStyleDlg::OnDelete() {
    core_.Delete();
    showRows();
    showPage();
}

void CtoolTrsStyleDlg::onListKey(wxListEvent& event) {
    // The Delete key obeys the same condition as the button. When deletion is not allowed, and for
    // other keys, Skip passes the event on to the list's own handling.
    if (event.GetKeyCode() == WXK_DELETE && core_.CanDelete()) {
        OnDelete();
        return;
    }
    event.Skip();
}

void CtoolTrsStyleDlg::onCategory(CquorinMessageEvent& event) {
    // The message carries the category in its first parameter. Rows and selection do not depend on
    // it, so only the page is written again.
    core_.SetCategory(static_cast<int>(event.GetWParam()));
    showPage();
}
