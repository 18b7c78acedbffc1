/*
 * Turns category rows into coloured entries for two wx controls. Each filling call empties the
 * control and rebuilds it from the given rows, so a row's position in the control equals its index
 * in the vector. Both controls draw their colours through the same swatch function and at the same
 * size, which the list's image list and column width also depend on.
 */
#include "client/modules/bookmark/wx/bookmarkCategoryControls.h"

#include <wx/dcmemory.h>

#include <algorithm>

#include "client/modules/util/uiText.h"
#include "platform/wx/sjisWxText.h"

namespace {

constexpr int kSwatchWidth = 32;
constexpr int kSwatchHeight = 12;
constexpr int kCellMargins = 24;

}  // namespace

// The colour holds red in its lowest byte, then green, then blue: 0x0000FF gives (255, 0, 0) and
// 0xFF0000 gives (0, 0, 255).
wxBitmap CategorySwatch(std::uint32_t color, int width, int height) {
    wxBitmap swatch(width, height);
    wxMemoryDC dc(swatch);
    dc.SetPen(wxPen(wxColour(80, 80, 80)));
    dc.SetBrush(wxBrush(wxColour(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF)));
    dc.DrawRectangle(0, 0, width, height);
    // The bitmap must be released from the DC before it is handed on, as wx does not allow a
    // selected bitmap to be used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return swatch;
}

CbookmarkCategoryList::CbookmarkCategoryList(wxWindow* parent, wxWindowID id)
    : wxListCtrl(parent, id, wxDefaultPosition, parent->FromDIP(wxSize(300, 220)),
                 wxLC_REPORT | wxLC_SINGLE_SEL),
      swatches_(kSwatchWidth, kSwatchHeight) {
    InsertColumn(0, plat::WxLiteral("名称"));
    InsertColumn(1, plat::WxLiteral("カラー"));
    // SetImageList leaves ownership with the caller, so the images are a member of the control.
    SetImageList(&swatches_, wxIMAGE_LIST_SMALL);
    Bind(wxEVT_SIZE, &CbookmarkCategoryList::OnSize, this);
}

void CbookmarkCategoryList::ShowRows(const std::vector<DbookmarkCategoryRow>& rows) {
    // Read before the rows go, as DeleteAllItems also drops the selection.
    const int selected = GetSelectedRow();
    DeleteAllItems();
    // Emptied with the rows; otherwise the old swatches would pile up with each refresh.
    swatches_.RemoveAll();
    for (size_t i = 0; i < rows.size(); ++i) {
        const long item = InsertItem(static_cast<long>(i), plat::WxFromSjis(rows[i].name), -1);
        const int image = swatches_.Add(CategorySwatch(rows[i].color, kSwatchWidth, kSwatchHeight));
        SetItem(item, 1, wxString::FromUTF8(ColorToText(rows[i].color)), image);
    }
    // After the last of three rows is deleted, 2 < 2 fails and nothing is selected.
    if (selected >= 0 && selected < GetItemCount()) {
        SelectRow(selected);
    }
}

int CbookmarkCategoryList::GetSelectedRow() const {
    return static_cast<int>(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void CbookmarkCategoryList::SelectRow(int row) {
    SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    EnsureVisible(row);
}

int CbookmarkCategoryList::ColourColumnWidth() const {
    // The swatch, the widest colour's numbers and the cell's margins.
    return kSwatchWidth + GetTextExtent(wxString::FromUTF8(ColorToText(0xFFFFFF))).x +
           FromDIP(kCellMargins);
}

// The colour column shows the swatch and the whole of its numbers, at least
// a quarter of the width; the name takes the rest.
void CbookmarkCategoryList::OnSize(wxSizeEvent& event) {
    // Only a change is applied: a new width that brings or takes a scroll
    // bar sizes the list again.
    const int width = GetClientSize().GetWidth();
    // With a width of 300 and a colour column needing 110, the quarter (75) loses: the name gets
    // 190 and the colours 109.
    const int name = width - std::max(width / 4, ColourColumnWidth());
    if (width > 0 && GetColumnWidth(0) != name) {
        SetColumnWidth(0, name);
        SetColumnWidth(1, width - name - 1);
    }
    event.Skip();
}

CbookmarkCategoryComboBox::CbookmarkCategoryComboBox(wxWindow* parent, wxWindowID id)
    : wxBitmapComboBox(parent, id, wxEmptyString, wxDefaultPosition,
                       wxSize(parent->FromDIP(220), -1), 0, nullptr, wxCB_READONLY) {}

void CbookmarkCategoryComboBox::ShowCategories(const std::vector<DbookmarkCategoryRow>& rows) {
    Clear();
    for (const DbookmarkCategoryRow& row : rows) {
        Append(plat::WxFromSjis(row.name), CategorySwatch(row.color, kSwatchWidth, kSwatchHeight));
    }
}
