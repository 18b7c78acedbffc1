/*
 * Shows the key assignments as a three-column table and writes the same rows to a file. The
 * constructor builds rows_ once from the keys and menus, and both the list control and
 * OnTextOutput read from it, so screen and file agree. Column widths follow the list's client
 * width through ResizeColumns, and a failed write is reported through ask_.
 */
#include "client/modules/opt/wx/optAccelListDlg.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/codePage.h"
#include "platform/wx/afterClickWx.h"
#include "platform/wx/fileChooserWx.h"
#include "platform/wx/showSizeWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

constexpr const char* kOutputTitle = "アクセラレータキーの一覧のテキスト出力";

}  // namespace

CoptAccelListDlg::CoptAccelListDlg(wxWindow* parent, const CoptAccelData& keys,
                                   const CoptAccelMenuData& menus, Ask ask)
    : platwx::Dialog(parent, plat::WxLiteral("アクセラレータキーの一覧"),
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      rows_(BuildAccelListRows(keys, menus)),
      ask_(std::move(ask)) {
    list_ = new wxListCtrl(this, kIdList, wxDefaultPosition, wxDefaultSize,
                           wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    list_->AppendColumn(plat::WxLiteral("アクセラレータキー"), wxLIST_FORMAT_LEFT, 100);
    list_->AppendColumn(plat::WxLiteral("分類"), wxLIST_FORMAT_LEFT, 100);
    // The widths of 100 are only starting values; ResizeColumns replaces them before the
    // constructor ends.
    list_->AppendColumn(plat::WxLiteral("コマンド"), wxLIST_FORMAT_LEFT, 100);
    for (size_t j = 0; j < rows_.size(); ++j) {
        // Rows are inserted at their own index, which keeps the list in the order of rows_. The
        // returned index addresses the other two cells.
        const long item =
            list_->InsertItem(static_cast<long>(j), plat::WxFromSjis(rows_[j].keyText));
        list_->SetItem(item, 1, plat::WxFromSjis(rows_[j].group));
        list_->SetItem(item, 2, plat::WxFromSjis(rows_[j].command));
    }

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kIdTextOutput, plat::WxLiteral("テキスト出力(&W)...")));
    buttons->AddStretchSpacer();
    // Its one button closes it, by Enter and by Escape.
    buttons->Add(ButtonRow(platwx::kButtonOk, plat::WxLiteral("閉じる")));
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(
        new wxStaticText(this, wxID_ANY, plat::WxLiteral("アクセラレーターキーの一覧(&L):")), 0,
        wxBOTTOM, Gap());
    content->Add(list_, 1, wxEXPAND);
    SetContent(content, buttons);
    platwx::SetSizeBeforeShow(*this, FromDIP(wxSize(640, 520)));
    ResizeColumns();
    list_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        ResizeColumns();
        // Skipping lets the list control also handle its own resize.
        event.Skip();
    });
    platwx::BindAfterClick(*this, kIdTextOutput, [this] { OnTextOutput(); });
    SetEscapeId(wxID_OK);
}

// Gives the key column 28 percent, the group column 17 percent and the command column whatever is
// left, so rounding leaves no gap. A width of 601 gives 168, 102 and 331. Multiplying before
// dividing matters, because 28 / 100 in integers is 0.
void CoptAccelListDlg::ResizeColumns() {
    const int width = list_->GetClientSize().GetWidth();
    const int key = width * 28 / 100;
    const int group = width * 17 / 100;
    list_->SetColumnWidth(0, key);
    list_->SetColumnWidth(1, group);
    list_->SetColumnWidth(2, width - key - group);
}

void CoptAccelListDlg::OnTextOutput() {
    wxFileDialog dialog(this, plat::WxLiteral(kOutputTitle), wxEmptyString, "*.txt",
                        plat::WxLiteral("テキストファイル (*.txt)|*.txt|CSVファイル(カンマ区切り) "
                                        "(*.csv)|*.csv|すべてのファイル|*"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (platwx::ShowFileChooser(dialog) != wxID_OK) {
        return;
    }
    // The chosen path is turned into Shift-JIS before it goes to the writer.
    const std::string path = plat::SjisFromUtf8(dialog.GetPath().utf8_string());
    // The format is derived from the path alone; the filter picked in the file dialog is not
    // consulted. ask_ is called unchecked, so the dialog must be constructed with a callable one.
    if (!WriteAccelList(path, rows_, true, AccelListFormatForPath(path))) {
        ask_(plat::WxLiteral("アクセラレータキーの一覧を書き込めません。"),
             plat::WxLiteral(kOutputTitle), wxOK | wxICON_ERROR);
    }
}
