/*
 * Each page copies what it needs from the CoptDictPropData into its controls while it is
 * constructed and keeps no reference to it, so later changes to the data don't reach an open page.
 * The general page lays out caption and value pairs in a two-column grid through AddField. The
 * other two pages take their list from CoptDictPropListPage, fill it with rows and then place it
 * in a sizer of their own.
 */
#include "client/modules/opt/wx/optDictPropertyPages.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "client/modules/opt/dict/optDictPropData.h"
#include "platform/wx/sjisWxText.h"

namespace {

// Adds exactly two cells, the caption and then the value, which keeps the two-column grid aligned
// from call to call. The value is a borderless read-only edit painted in the page's background
// colour, so it looks like a label but its text can still be selected and copied. With
// wxTE_MULTILINE the field is 48 pixels high; otherwise -1 leaves the height to the control.
void AddField(wxWindow* page, wxFlexGridSizer* grid, int id, const char* label,
              const std::string& value, long style = 0) {
    grid->Add(new wxStaticText(page, wxID_ANY, plat::WxLiteral(label)), 0, wxALIGN_TOP | wxTOP, 3);
    auto* edit = new wxTextCtrl(page, id, plat::WxFromSjis(value), wxDefaultPosition,
                                wxSize(260, (style & wxTE_MULTILINE) != 0 ? 48 : -1),
                                wxTE_READONLY | wxBORDER_NONE | style);
    edit->SetBackgroundColour(page->GetBackgroundColour());
    grid->Add(edit, 1, wxEXPAND);
}

// A COLORREF holds red in its lowest byte, then green, then blue: 0x00FF8000 gives red 0, green
// 128 and blue 255.
wxColour FromColorRef(COLORREF color) {
    return wxColour(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

}  // namespace

CoptDictPropGeneralPage::CoptDictPropGeneralPage(wxWindow* book, const CoptDictPropData& data)
    : wxPanel(book, wxID_ANY) {
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->AddGrowableCol(1);
    AddField(this, grid, kIdName, "辞書名:", data.m_strName);
    AddField(this, grid, kIdKind, "種別:", data.m_strKind);
    // This row is built by hand because its value cell holds two controls, the swatch and the
    // colour's text. They share one horizontal sizer so that the row still fills two grid cells.
    grid->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("辞書色:")), 0,
              wxALIGN_CENTER_VERTICAL);
    auto* colorRow = new wxBoxSizer(wxHORIZONTAL);
    auto* swatch = new wxPanel(this, kIdSwatch, wxDefaultPosition, wxSize(12, 12), wxBORDER_SIMPLE);
    swatch->SetBackgroundColour(FromColorRef(data.m_color));
    colorRow->Add(swatch, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    auto* colorText =
        new wxTextCtrl(this, kIdColor, plat::WxFromSjis(data.m_strColor), wxDefaultPosition,
                       wxDefaultSize, wxTE_READONLY | wxBORDER_NONE);
    colorText->SetBackgroundColour(GetBackgroundColour());
    colorRow->Add(colorText, 1, wxALIGN_CENTER_VERTICAL);
    grid->Add(colorRow, 1, wxEXPAND);
    AddField(this, grid, kIdUse, "使用状態:", data.m_strUse);
    AddField(this, grid, kIdFileName, "ファイル名:", data.m_strFileName);
    AddField(this, grid, kIdLocation, "場所:", data.m_strLocation, wxTE_MULTILINE);
    AddField(this, grid, kIdSize, "サイズ:", data.m_strSize);
    AddField(this, grid, kIdCreated, "作成日時:", data.m_strCreated);
    AddField(this, grid, kIdModified, "更新日時:", data.m_strModified);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 10);
    SetSizer(top);
}

// The base creates the list but puts it in no sizer; a derived constructor has to do that. The
// column widths given here last only until the first size event.
CoptDictPropListPage::CoptDictPropListPage(wxWindow* book, int listId, const char* first,
                                           const char* second)
    : wxPanel(book, wxID_ANY) {
    m_list = new wxListCtrl(this, listId, wxDefaultPosition, wxSize(360, 160),
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER);
    m_list->AppendColumn(plat::WxLiteral(first), wxLIST_FORMAT_LEFT, 150);
    m_list->AppendColumn(plat::WxLiteral(second), wxLIST_FORMAT_LEFT, 200);
    m_list->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // Skip lets the list's own size handling run as well.
        event.Skip();
        FitColumns();
    });
}

void CoptDictPropListPage::FitColumns() {
    const int width = m_list->GetClientSize().GetWidth();
    // A width of zero would hide the columns, and wxListCtrl reads negative widths as autosize
    // codes.
    if (width <= 0) {
        return;
    }
    m_list->SetColumnWidth(0, width / 2);
    // The second column takes the remainder, so an odd width leaves no gap: 361 splits into 180
    // and 181.
    m_list->SetColumnWidth(1, width - width / 2);
}

CoptDictPropDetailsPage::CoptDictPropDetailsPage(wxWindow* book, const CoptDictPropData& data)
    : CoptDictPropListPage(book, kIdList, "プロパティ", "値") {
    // The labels decide the number of rows. A label without a matching value keeps an empty second
    // column, and surplus values are not shown.
    for (size_t i = 0; i < data.m_detailLabels.size(); ++i) {
        const long row =
            m_list->InsertItem(static_cast<long>(i), plat::WxFromSjis(data.m_detailLabels[i]));
        m_list->SetItemData(row, static_cast<long>(i));
        if (i < data.m_detailValues.size()) {
            m_list->SetItem(row, 1, plat::WxFromSjis(data.m_detailValues[i]));
        }
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_list, 1, wxEXPAND | wxALL, 10);
    SetSizer(top);
}

CoptDictPropSharePage::CoptDictPropSharePage(wxWindow* book, const CoptDictPropData& data)
    : CoptDictPropListPage(book, kIdList, "ユーザ", "所属") {
    const SoptDictShareView view = ReadDictShareView(data);
    // Serves as both insert position and row index, so the administrators keep the order of the
    // view.
    long row = 0;
    for (const auto& [account, computer] : view.admins) {
        m_list->InsertItem(row, plat::WxFromSjis(account));
        m_list->SetItem(row, 1, plat::WxFromSjis(computer));
        ++row;
    }
    m_status = new wxStaticText(this, kIdStatus, plat::WxFromSjis(view.status));
    auto* rights = new wxBoxSizer(wxHORIZONTAL);
    rights->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("アクセス権：")), 0, wxRIGHT, 6);
    rights->Add(m_status, 1);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("管理者：")), 0,
             wxLEFT | wxRIGHT | wxTOP, 10);
    // Only the list has a vertical proportion, so it takes the extra height while the caption and
    // the rights line keep theirs.
    top->Add(m_list, 1, wxEXPAND | wxALL, 10);
    top->Add(rights, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(top);
}
