/*
 * Puts the core's tabs, rows, icons and load targets into wx controls and turns the user's clicks
 * back into calls on the core. The constructor builds the controls, asks the core for placement,
 * tab and target, fills the list and binds most handlers last. Afterwards a tab change, a refresh
 * or the load's callback runs the same pair of steps, FillList and then UpdateLoadButton, because
 * a refill drops the selection on which the load button depends. Column widths travel the other
 * way: the core gets them before the list is cleared for another tab and when the dialog closes.
 */
#include "client/modules/tool/wx/toolSharedFilesDlg.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/utils.h>

#include <algorithm>

#include "platform/wx/sjisWxText.h"

namespace {

// The four status pictures, in the order of the core's icons: open to
// everybody (green ring), writable by the user (green disc), read only
// (amber disc with a bar), the network file missing (red cross).
std::unique_ptr<wxImageList> StatusIcons() {
    // The loop index is both the picture's place in the image list and the core's icon value, so
    // FillList can pass a row's icon straight to the list. The pictures must therefore be added in
    // ascending order, without gaps.
    auto icons = std::make_unique<wxImageList>(16, 16, true, 4);
    const wxColour green(40, 150, 60);
    const wxColour amber(220, 150, 20);
    const wxColour red(200, 40, 40);
    for (int icon = 0; icon < 4; ++icon) {
        wxBitmap bitmap(16, 16);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            switch (icon) {
                case CtoolSharedFilesCore::kIconNoAdmin:
                    dc.SetPen(wxPen(green, 3));
                    dc.SetBrush(*wxTRANSPARENT_BRUSH);
                    dc.DrawCircle(8, 8, 5);
                    break;
                case CtoolSharedFilesCore::kIconWritable:
                    dc.SetPen(wxPen(green));
                    dc.SetBrush(wxBrush(green));
                    dc.DrawCircle(8, 8, 6);
                    break;
                case CtoolSharedFilesCore::kIconReadOnly:
                    dc.SetPen(wxPen(amber));
                    dc.SetBrush(wxBrush(amber));
                    dc.DrawCircle(8, 8, 6);
                    dc.SetPen(wxPen(*wxWHITE, 2));
                    dc.DrawLine(4, 8, 13, 8);
                    break;
                default:
                    dc.SetPen(wxPen(red, 3));
                    dc.DrawLine(3, 3, 13, 13);
                    dc.DrawLine(13, 3, 3, 13);
                    break;
            }
        }
        // The inner block has ended by now, so the memory DC has let go of the bitmap before the
        // mask is read from it. White turns transparent, and with it the bar of the read-only
        // picture, through which the list's background shows.
        bitmap.SetMask(new wxMask(bitmap, *wxWHITE));
        icons->Add(bitmap);
    }
    return icons;
}

}  // namespace

CtoolSharedFilesDlg::CtoolSharedFilesDlg(wxWindow* parent, CsharedFileMgr& mgr,
                                         CtoolSharedFilesHost& host)
    : platwx::Dialog(parent, plat::WxLiteral("共有ファイルの確認"),
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      core_(mgr, host) {
    auto* content = new wxBoxSizer(wxVERTICAL);

    auto* tabRow = new wxBoxSizer(wxHORIZONTAL);
    const std::vector<std::string> titles = CtoolSharedFilesCore::TabTitles();
    for (std::size_t tab = 0; tab < titles.size(); ++tab) {
        // The tab's index is part of the control id: tab 2 gets kIdTab + 2, and OnTab subtracts
        // kIdTab to get the 2 back. The ids after kIdTab must stay free for as many tabs as there
        // are titles.
        auto* button =
            new wxToggleButton(this, kIdTab + static_cast<int>(tab), plat::WxFromSjis(titles[tab]));
        // Tabs of one width at least; a longer type word widens its own.
        button->SetMinSize(wxSize(std::max(FromDIP(60), button->GetBestSize().GetWidth()), -1));
        tabs_.push_back(button);
        tabRow->Add(button, 0, wxRIGHT, 2);
        button->Bind(wxEVT_TOGGLEBUTTON, &CtoolSharedFilesDlg::OnTab, this);
    }
    content->Add(tabRow);

    list_ = new wxListCtrl(this, kIdList, wxDefaultPosition, wxSize(FromDIP(440), FromDIP(160)),
                           wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    icons_ = StatusIcons();
    list_->SetImageList(icons_.get(), wxIMAGE_LIST_SMALL);
    content->Add(list_, 1, wxEXPAND | wxTOP | wxBOTTOM, Gap());

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new wxButton(this, kIdRefresh, plat::WxLiteral("リスト更新(&U)")), 0,
                wxALIGN_CENTER_VERTICAL);
    bottom->AddStretchSpacer();
    bottom->Add(new wxStaticText(this, kIdTargetLabel, plat::WxLiteral("対象：")), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, Gap());
    target_ = new wxChoice(this, kIdTarget);
    for (const std::string& entry : CtoolSharedFilesCore::TargetTitles()) {
        target_->Append(plat::WxFromSjis(entry));
    }
    bottom->Add(target_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, Margin());
    bottom->Add(ButtonRow(platwx::kButtonOk | platwx::kButtonClose, plat::WxLiteral("読み込む(&D)"),
                          plat::WxLiteral("閉じる(&C)")),
                0, wxALIGN_CENTER_VERTICAL);
    SetContent(content, bottom);
    SetMinSize(wxSize(CtoolSharedFilesCore::kMinWidth, CtoolSharedFilesCore::kMinHeight));
    CentreOnParent();

    // The core's rectangle has exclusive right and bottom edges, while wxRect names the last pixel
    // inside, hence the + 1. A window at left 100 with width 500 has GetRight() 599 and is passed
    // as 600; a rectangle that comes back unchanged gives SetSize 600 - 100 = 500 again.
    const wxRect current = GetScreenRect();
    const DtoolSharedFilesRect placed = core_.LoadSettings(
        {current.GetTop(), current.GetLeft(), current.GetBottom() + 1, current.GetRight() + 1});
    SetSize(placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top);

    // Setting a toggle or a choice from code sends no event, so the list is filled explicitly
    // below. The core's tab is used as an index here and must lie within the titles.
    tabs_[static_cast<std::size_t>(core_.Tab())]->SetValue(true);
    target_->SetSelection(core_.Target());
    FillList();
    // A rectangle that comes back with all four edges unchanged counts as nothing remembered, and
    // only then is the window widened. One differing edge is enough to keep the placement as the
    // core gave it.
    const bool remembered = placed.left != current.GetLeft() || placed.top != current.GetTop() ||
                            placed.right != current.GetRight() + 1 ||
                            placed.bottom != current.GetBottom() + 1;
    if (!remembered) {
        WidenToColumns();
    }
    tabs_[static_cast<std::size_t>(core_.Tab())]->SetFocus();
    UpdateLoadButton();

    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            FillList();
            UpdateLoadButton();
        },
        kIdRefresh);
    Bind(wxEVT_BUTTON, &CtoolSharedFilesDlg::OnLoad, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CtoolSharedFilesDlg::OnClose, this, wxID_CANCEL);
    target_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        // The core gets the new target first, so that CanLoad answers for it and not for the
        // previous one.
        core_.SetTarget(target_->GetSelection());
        UpdateLoadButton();
    });
    // The last column fills the list's free width, so it has to be fitted again whenever the list
    // is resized. Skip lets the control handle the size event itself as well.
    list_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        FitColumns();
        event.Skip();
    });
    list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateLoadButton(); });
    list_->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateLoadButton(); });
}

// SetImageList leaves the ownership with icons_, and that member is destroyed before the base
// class destroys the child windows. The list is detached first so that it never holds a deleted
// image list.
CtoolSharedFilesDlg::~CtoolSharedFilesDlg() {
    // The list draws with the icons up to its end.
    list_->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
}

// ClearAll removes the columns along with the rows, since titles, widths and the centred column
// are asked from the core anew. The selection goes too, so callers follow with UpdateLoadButton.
// The core must give at least as many widths as titles.
void CtoolSharedFilesDlg::FillList() {
    list_->ClearAll();
    const std::vector<std::string> titles = core_.ColumnTitles();
    const std::vector<int> widths = core_.ColumnWidths();
    for (std::size_t column = 0; column < titles.size(); ++column) {
        const int format = static_cast<int>(column) == core_.UpdatedColumn() ? wxLIST_FORMAT_CENTRE
                                                                             : wxLIST_FORMAT_LEFT;
        list_->InsertColumn(static_cast<long>(column), plat::WxFromSjis(titles[column]), format,
                            widths[column]);
    }
    const std::vector<DtoolSharedFileRow> rows = core_.Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The first cell enters with the row itself, so each row needs at least one cell and the
        // inner loop starts at column 1. The row gets no image here because the icon belongs to
        // the column that the core names.
        const long row =
            list_->InsertItem(static_cast<long>(i), plat::WxFromSjis(rows[i].cells[0]), -1);
        for (std::size_t column = 1; column < rows[i].cells.size(); ++column) {
            list_->SetItem(row, static_cast<int>(column), plat::WxFromSjis(rows[i].cells[column]));
        }
        list_->SetItemColumnImage(row, core_.IconColumn(), rows[i].icon);
    }
    FitColumns();
}

void CtoolSharedFilesDlg::WidenToColumns() {
    // The first time, the window is as wide as the list's columns need, as
    // far as the screen allows, so that the paths show whole.
    int columns = 0;
    for (int column = 0; column < list_->GetColumnCount(); ++column) {
        columns += list_->GetColumnWidth(column);
    }
    // The width still missing in the list: with columns of 700, a client width of 440 and 24 spare
    // pixels it is 284. The window then grows by 284 and moves left by 142, so that it widens to
    // both sides.
    const int wanted = columns + FromDIP(24) - list_->GetClientSize().GetWidth();
    if (wanted <= 0) {
        return;
    }
    const wxRect screen = wxDisplay(this).GetClientArea();
    wxRect rect = GetScreenRect();
    rect.SetWidth(std::min(rect.GetWidth() + wanted, screen.GetWidth()));
    // The clamp needs its lower bound not above its upper one. This holds because the width has
    // just been limited to the screen's: at full screen width both bounds equal the screen's left
    // edge.
    rect.SetX(std::clamp(rect.GetX() - wanted / 2, screen.GetLeft(),
                         screen.GetRight() + 1 - rect.GetWidth()));
    SetSize(rect);
}

void CtoolSharedFilesDlg::FitColumns() {
    // No column cuts its title or a cell: each is at least as wide as they
    // need, and the location, the last, also takes the list's free width
    // (the list scrolls when the whole is wider).
    int used = 0;
    const int last = list_->GetColumnCount() - 1;
    for (int column = 0; column <= last; ++column) {
        // Read before the autosizing below overwrites it, so that a width set by the user or the
        // core survives. A column can only grow here: stored 120, cells 90 and title 70 give 120.
        const int stored = list_->GetColumnWidth(column);
        list_->SetColumnWidth(column, wxLIST_AUTOSIZE);
        const int cells = list_->GetColumnWidth(column);
        list_->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
        const int title = list_->GetColumnWidth(column);
        // Only the last column gets a free width. With 300 pixels used by the others and a client
        // width of 440 it is 140; when the others already fill the list it is zero or negative and
        // loses to the other widths.
        const int free = column == last ? list_->GetClientSize().GetWidth() - used : 0;
        list_->SetColumnWidth(column, std::max({stored, cells, title, free}));
        used += list_->GetColumnWidth(column);
    }
}

// One flag per list row, in the order in which FillList inserted the core's rows, so an index
// means the same row on both sides. An empty list gives an empty vector.
std::vector<bool> CtoolSharedFilesDlg::SelectedRows() const {
    std::vector<bool> selected(static_cast<std::size_t>(list_->GetItemCount()), false);
    for (long row = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = list_->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        selected[static_cast<std::size_t>(row)] = true;
    }
    return selected;
}

void CtoolSharedFilesDlg::UpdateLoadButton() {
    // The button is looked up by its id and must exist, so this may run only after the constructor
    // has made the button row.
    FindWindow(wxID_OK)->Enable(core_.CanLoad(SelectedRows()));
}

void CtoolSharedFilesDlg::StoreColumnWidths() {
    std::vector<int> widths;
    for (int column = 0; column < list_->GetColumnCount(); ++column) {
        widths.push_back(list_->GetColumnWidth(column));
    }
    core_.StoreColumnWidths(widths);
}

void CtoolSharedFilesDlg::SelectTab(int tab) {
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        // The toggles act like radio buttons. A click on the tab that is already down would
        // release it, so the states are set again even when the tab does not change.
        tabs_[i]->SetValue(static_cast<int>(i) == tab);
    }
    if (tab == core_.Tab()) {
        return;
    }
    // The widths on screen belong to the old tab, so they are stored while the core still has that
    // tab current and before FillList clears the columns.
    StoreColumnWidths();
    core_.SetTab(tab);
    FillList();
    UpdateLoadButton();
}

void CtoolSharedFilesDlg::OnTab(wxCommandEvent& event) {
    SelectTab(event.GetId() - kIdTab);
}

void CtoolSharedFilesDlg::OnLoad(wxCommandEvent&) {
    wxBusyCursor busy;
    // The selection is copied into flags before the load starts, so the callback can refill the
    // list without disturbing the choice being loaded.
    core_.LoadSharedFiles(SelectedRows(), [this] {
        FillList();
        UpdateLoadButton();
    });
}

void CtoolSharedFilesDlg::OnClose(wxCommandEvent&) {
    // Widths and placement are read while the window still stands, and handed over before the
    // modal loop is told to end.
    StoreColumnWidths();
    const wxRect rect = GetScreenRect();
    core_.Close({rect.GetTop(), rect.GetLeft(), rect.GetBottom() + 1, rect.GetRight() + 1});
    EndModal(wxID_CANCEL);
}
