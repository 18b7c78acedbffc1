/*
 * Draws the sharing-state icons from character maps and runs a report list whose cells show either
 * a text or an icon. SetupImageList has to come before AddImageColumn, because it clears the
 * declared columns. SetCell then shows an icon only in a declared column and only for a number the
 * image list has. Texts are converted from Shift-JIS on the way in and back on the way out, and
 * the item data of a row carries the caller's entry index.
 */
#include "client/modules/opt/wx/optDictList.h"

#include <wx/imaglist.h>

#include <algorithm>
#include <array>

#include "platform/wx/sjisWxText.h"

namespace {

// Icon reads both [y] and [x] from 0 to 15, so a map needs 16 strings of 16 characters. A string
// left out would be a null pointer.
constexpr int kIconSize = 16;

// The icons are drawn as pixel maps: '.' is transparent, the letters are
// the colours of Colour below.
using Pixels = std::array<const char*, kIconSize>;

constexpr Pixels kPen = {
    "............kk..", "...........kBBk.", "..........kBBBBk", ".........kBBBBk.",
    "........kBBBBk..", ".......kBBBBk...", "......kBBBBk....", ".....kBBBBk.....",
    "....kBBBBk......", "...kYBBBk.......", "...kYYBk........", "..kYYYk.........",
    "..kkYk..........", "..kkk...........", "................", "................",
};
constexpr Pixels kPerson = {
    "................", "................", "................", "................",
    "................", "................", "................", "................",
    "...........kkk..", "..........kSSSk.", "..........kSSSk.", "...........kkk..",
    "..........kGGGk.", ".........kGGGGGk", ".........kGGGGGk", ".........kkkkkkk",
};
constexpr Pixels kCross = {
    "RR..RR..........", ".RRRR...........", "..RR............", ".RRRR...........",
    "RR..RR..........", "................", "................", "................",
    "................", "................", "................", "................",
    "................", "................", "................", "................",
};
constexpr Pixels kQuestion = {
    ".RRRR...........", "RR..RR..........", "....RR..........", "...RR...........",
    "..RR............", "................", "..RR............", "................",
    "................", "................", "................", "................",
    "................", "................", "................", "................",
};

// A letter without a case of its own, such as 'R', comes out red.
wxColour Colour(char code) {
    switch (code) {
        case 'k':
            return wxColour(0, 0, 0);
        case 'B':
            return wxColour(30, 90, 220);
        case 'Y':
            return wxColour(230, 200, 140);
        case 'S':
            return wxColour(250, 210, 170);
        case 'G':
            return wxColour(40, 130, 120);
        default:
            return wxColour(220, 0, 0);
    }
}

// The layers drawn one over the other, the later ones on top.
wxBitmap Icon(std::initializer_list<const Pixels*> layers) {
    wxImage image(kIconSize, kIconSize);
    // InitAlpha makes the image opaque, so the loop clears it first. Otherwise the '.' pixels
    // would show as black.
    image.InitAlpha();
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            image.SetAlpha(x, y, wxIMAGE_ALPHA_TRANSPARENT);
        }
    }
    for (const Pixels* layer : layers) {
        for (int y = 0; y < kIconSize; ++y) {
            for (int x = 0; x < kIconSize; ++x) {
                const char code = (*layer)[y][x];
                // A dot keeps what the lower layers drew. In row 8 the pen's 'k' at column 4
                // survives the person layer, whose first 'k' there is at column 11.
                if (code == '.') {
                    continue;
                }
                const wxColour colour = Colour(code);
                image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
                image.SetAlpha(x, y, wxIMAGE_ALPHA_OPAQUE);
            }
        }
    }
    return wxBitmap(image);
}

}  // namespace

CoptDictList::CoptDictList(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxListCtrl(parent, id, wxDefaultPosition, size,
                 wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES) {}

void CoptDictList::SetupImageList() {
    auto* icons = new wxImageList(kIconSize, kIconSize, true, 4);
    // The order of these calls gives the image numbers 0 to 3 that SetCell takes, so a new icon
    // belongs at the end.
    icons->Add(Icon({&kPen}));
    icons->Add(Icon({&kPen, &kPerson}));
    icons->Add(Icon({&kPen, &kPerson, &kCross}));
    icons->Add(Icon({&kPen, &kQuestion}));
    // AssignImageList passes ownership to the list, which deletes the icons; SetImageList would
    // leave that to the caller.
    AssignImageList(icons, wxIMAGE_LIST_SMALL);
    m_imageColumns.clear();
}

void CoptDictList::AddImageColumn(int column) {
    m_imageColumns.push_back(column);
}

bool CoptDictList::IsImageColumn(int column) const {
    return std::find(m_imageColumns.begin(), m_imageColumns.end(), column) != m_imageColumns.end();
}

void CoptDictList::AppendDictColumn(const std::string& title, int width,
                                    wxListColumnFormat format) {
    AppendColumn(plat::WxFromSjis(title), format, width);
}

long CoptDictList::InsertDictRow(long row, const std::string& name, long index) {
    wxListItem item;
    item.SetId(row);
    item.SetText(plat::WxFromSjis(name));
    // Asks for no icon explicitly, with the image bit in the mask, so that the row does not depend
    // on the control's default picture.
    item.SetImage(-1);
    item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_IMAGE);
    const long inserted = InsertItem(item);
    // A failed insertion gives -1, and there is then no row to carry the index.
    if (inserted >= 0) {
        SetItemData(inserted, index);
    }
    return inserted;
}

void CoptDictList::SetCell(long row, int column, const std::string& text, int image) {
    // With four icons the numbers 0 to 3 pass, while -1 and 4 both end as no icon.
    const bool icon = text.empty() && IsImageColumn(column) && GetImageList(wxIMAGE_LIST_SMALL) &&
                      image >= 0 && image < GetImageList(wxIMAGE_LIST_SMALL)->GetImageCount();
    // SetItem (row, column, text, -1) would keep an icon the cell had.
    wxListItem item;
    item.SetId(row);
    item.SetColumn(column);
    item.SetText(plat::WxFromSjis(text));
    item.SetImage(icon ? image : -1);
    // Text and image are set together, so a cell changing from one to the other loses what it
    // showed before.
    item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_IMAGE);
    SetItem(item);
}

std::string CoptDictList::GetCellText(long row, int column) const {
    return plat::SjisFromWx(GetItemText(row, column));
}

int CoptDictList::GetCellImage(long row, int column) const {
    wxListItem item;
    item.SetId(row);
    item.SetColumn(column);
    item.SetMask(wxLIST_MASK_IMAGE);
    return GetItem(item) ? item.GetImage() : -1;
}

long CoptDictList::GetSelectedRow() const {
    return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// A row outside the list, -1 included, leaves the selection as it is. The state changes below can
// send selection events, so bound handlers may run before this returns.
void CoptDictList::SelectRow(long row) {
    if (row < 0 || row >= GetItemCount()) {
        return;
    }
    const long current = GetSelectedRow();
    if (current >= 0 && current != row) {
        SetItemState(current, 0, wxLIST_STATE_SELECTED);
    }
    SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    EnsureVisible(row);
}
