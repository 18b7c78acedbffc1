#include "client/modules/opt/wx/optAccelListDlg.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/codePage.h"
#include "platform/wx/afterClickWx.h"

namespace {

constexpr const char* kOutputTitle = "アクセラレータキーの一覧のテキスト出力";

wxString U(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

wxString FromSjis(const std::string& sjis) {
    return wxString::FromUTF8(plat::Utf8FromSjis(sjis));
}

}  // namespace

CoptAccelListDlg::CoptAccelListDlg(wxWindow* parent, const CoptAccelData& keys,
                                   const CoptAccelMenuData& menus, Ask ask)
    : wxDialog(parent, wxID_ANY, U("アクセラレータキーの一覧"), wxDefaultPosition, wxSize(640, 520),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      rows_(BuildAccelListRows(keys, menus)),
      ask_(std::move(ask)) {
    list_ = new wxListCtrl(this, kIdList, wxDefaultPosition, wxDefaultSize,
                           wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    list_->AppendColumn(U("アクセラレータキー"), wxLIST_FORMAT_LEFT, 100);
    list_->AppendColumn(U("分類"), wxLIST_FORMAT_LEFT, 100);
    list_->AppendColumn(U("コマンド"), wxLIST_FORMAT_LEFT, 100);
    for (size_t j = 0; j < rows_.size(); ++j) {
        const long item = list_->InsertItem(static_cast<long>(j), FromSjis(rows_[j].keyText));
        list_->SetItem(item, 1, FromSjis(rows_[j].group));
        list_->SetItem(item, 2, FromSjis(rows_[j].command));
    }

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kIdTextOutput, U("テキスト出力(&W)...")));
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, U("閉じる")));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, U("アクセラレーターキーの一覧(&L):")), 0,
             wxLEFT | wxRIGHT | wxTOP, 12);
    top->Add(list_, 1, wxEXPAND | wxALL, 12);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizer(top);
    Layout();
    ResizeColumns();
    list_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        ResizeColumns();
        event.Skip();
    });
    platwx::BindAfterClick(*this, kIdTextOutput, [this] { OnTextOutput(); });
    SetEscapeId(wxID_OK);
}

void CoptAccelListDlg::ResizeColumns() {
    const int width = list_->GetClientSize().GetWidth();
    const int key = width * 28 / 100;
    const int group = width * 17 / 100;
    list_->SetColumnWidth(0, key);
    list_->SetColumnWidth(1, group);
    list_->SetColumnWidth(2, width - key - group);
}

void CoptAccelListDlg::OnTextOutput() {
    wxFileDialog dialog(this, U(kOutputTitle), wxEmptyString, "*.txt",
                        U("テキストファイル (*.txt)|*.txt|CSVファイル(カンマ区切り) "
                          "(*.csv)|*.csv|すべてのファイル|*"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    const std::string path = plat::SjisFromUtf8(dialog.GetPath().utf8_string());
    if (!WriteAccelList(path, rows_, true, AccelListFormatForPath(path))) {
        ask_(U("アクセラレータキーの一覧を書き込めません。"), U(kOutputTitle), wxOK | wxICON_ERROR);
    }
}
