/*
 * Builds three toolbars from a stored arrangement and rebuilds them when the arrangement or the
 * docking changes. Fill is the one place that puts buttons and boxes on a bar; it reads layout_
 * for the order and upright_ for the shape, so both must be up to date before it runs. The
 * customisation sheet leads to Apply, which fills, lays out and stores. FollowDocking compares the
 * floating windows and the mouse button with what its previous call saw, so a drag is noticed only
 * if it is called while the drag goes on.
 */
#include "client/wx/app/quorinToolBars.h"

#include <wx/aui/aui.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "client/app/quorinToolBarButtons.h"
#include "client/app/quorinToolbarDock.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/seams/quorinCommandIds.h"
#include "client/wx/app/quorinAuiToolBar.h"
#include "client/wx/app/quorinToolbarPictures.h"
#include "lib/settings/regIniAccessor.h"
#include "platform/wx/commandIdWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

// Never a kept text: the bar's key is missing.
constexpr const char* kUnset = "-";
constexpr int kKeywordBoxId = 6700;
// The docking manager's layer of toolbars, outside the panes.
constexpr int kToolbarLayer = 10;

std::string KeyOf(int bar) {
    return "Bar" + std::to_string(bar);
}

}  // namespace

CquorinToolBars::CquorinToolBars(wxFrame& frame, wxAuiManager& aui,
                                 CquorinToolbarPictures& pictures,
                                 std::function<CdataAppParam*()> appParam)
    : frame_(frame), aui_(aui), pictures_(pictures), appParam_(std::move(appParam)) {
    if (CdataAppParam* param = appParam_()) {
        if (std::unique_ptr<varnel::RegIniAccessor> store =
                param->OpenUserStore(CdataAppParam::kToolbarsSection)) {
            std::map<int, std::string> kept;
            for (int bar : CquorinToolbarLayout::kBars) {
                // The marker tells a missing key from a stored empty text: the empty text is
                // passed to Load, while a bar with no key is left out.
                if (std::string text = store->GetString(KeyOf(bar), kUnset); text != kUnset) {
                    kept[bar] = text;
                }
            }
            layout_.Load(kept);
        }
    }
    const long style = wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_PLAIN_BACKGROUND;
    // The bars are children of the frame, which destroys them. Each place in bars_ and upright_
    // belongs to the bar id at the same place in kBars.
    for (wxAuiToolBar*& bar : bars_) {
        bar = new CquorinAuiToolBar(&frame_, style);
        bar->Bind(wxEVT_LEFT_DOWN, &CquorinToolBars::OnPress, this);
        // A press soon after another at the same place comes as a double
        // click in place of a second press: it is a press all the same.
        bar->Bind(wxEVT_LEFT_DCLICK, &CquorinToolBars::OnPress, this);
    }
    // The boxes start on the first bar and go where the arrangement puts them.
    styleBox_ =
        new wxComboBox(bars_[0], platwx::WxIdFromCommand(kCmdStyleCombo), wxEmptyString,
                       wxDefaultPosition, wxSize(200, -1), 0, nullptr, wxCB_READONLY | wxCB_SORT);
    styleBox_->SetMinSize(wxSize(200, -1));
    styleBox_->SetToolTip(plat::WxLiteral(QuorinToolButtonOf(kCmdStyleCombo)->tip));
    keywordBox_ = new wxComboBox(bars_[0], kKeywordBoxId, wxEmptyString, wxDefaultPosition,
                                 wxSize(150, -1), 0, nullptr, wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
    keywordBox_->SetMinSize(wxSize(150, -1));
    keywordBox_->SetToolTip(plat::WxLiteral(QuorinToolButtonOf(kCmdTmKeywordCombo)->tip));
    for (size_t i = 0; i < bars_.size(); ++i) {
        Fill(i);
    }
}

// Finds the bar by its place in kBars; the id itself is not an index.
wxAuiToolBar* CquorinToolBars::Bar(int bar) const {
    for (size_t i = 0; i < bars_.size(); ++i) {
        if (CquorinToolbarLayout::kBars[i] == bar) {
            return bars_[i];
        }
    }
    return nullptr;
}

void CquorinToolBars::OnPress(wxMouseEvent& event) {
    auto* bar = static_cast<wxAuiToolBar*>(event.GetEventObject());
    wxAuiToolBarItem* tool = bar->FindToolByPosition(event.GetX(), event.GetY());
    const DquorinToolButton* button =
        tool != nullptr && platwx::IsCommandWxId(tool->GetId())
            ? QuorinToolButtonOf(platwx::CommandFromWxId(tool->GetId()))
            : nullptr;
    // Skipping hands the press to the toolbar's own handling: for an empty spot or a separator,
    // for a button that does not act on its press, and for a disabled one.
    if (button == nullptr || !button->onPress || !bar->GetToolEnabled(tool->GetId())) {
        event.Skip();
        return;
    }
    // Sent as the menu event a normal click would give. The event object has to be the bar, since
    // ChooseClicked finds the bar through it.
    wxCommandEvent command(wxEVT_MENU, tool->GetId());
    command.SetEventObject(bar);
    bar->GetEventHandler()->ProcessEvent(command);
}

// Empties the bar and builds it again in the layout's order. The two boxes are not made anew: they
// are moved here, shown or hidden as the bar needs.
void CquorinToolBars::Fill(size_t index) {
    wxAuiToolBar* bar = bars_[index];
    bar->ClearTools();
    for (int id : layout_.Buttons(CquorinToolbarLayout::kBars[index])) {
        const DquorinToolButton* button = QuorinToolButtonOf(id);
        // An id without a button description stands for a separator.
        if (button == nullptr) {
            bar->AddSeparator();
        } else if (button->control && !upright_[index]) {
            wxComboBox* box = id == kCmdStyleCombo ? styleBox_ : keywordBox_;
            // A toolbar can only lay out a control that is its own child, so a box coming from
            // another bar changes parent before it is added.
            if (box->GetParent() != bar) {
                box->Reparent(bar);
            }
            // An earlier upright fill, or Apply, may have hidden the box.
            box->Show();
            bar->AddControl(box);
        } else {
            // On an upright bar the box gives way to a plain button with the same command. It is
            // still a child window, so without hiding it would stay on view over the buttons.
            if (button->control) {
                (id == kCmdStyleCombo ? styleBox_ : keywordBox_)->Hide();
            }
            const int toolId = platwx::WxIdFromCommand(id);
            const wxString label = plat::WxLiteral(button->label);
            bar->AddTool(toolId, label, pictures_.Picture(*bar, toolId, button->icon, label),
                         plat::WxLiteral(button->tip));
        }
    }
    // The new tools get their sizes and places only here; the callers ask for GetHintSize
    // afterwards.
    bar->Realize();
}

void CquorinToolBars::Apply() {
    for (size_t i = 0; i < bars_.size(); ++i) {
        Fill(i);
        // A bar the docking manager does not manage gives a pane that is not ok; it is filled but
        // has no pane size to set.
        wxAuiPaneInfo& pane = aui_.GetPane(bars_[i]);
        if (pane.IsOk()) {
            pane.BestSize(bars_[i]->GetHintSize(pane.dock_direction));
        }
    }
    // BarOf gives 0 for a box on no bar. Fill touches only the boxes it meets in a bar's list, so
    // a box taken off its bar must be hidden here.
    if (layout_.BarOf(kCmdStyleCombo) == 0) {
        styleBox_->Hide();
    }
    if (layout_.BarOf(kCmdTmKeywordCombo) == 0) {
        keywordBox_->Hide();
    }
    aui_.Update();
    Keep();
}

void CquorinToolBars::Keep() {
    CdataAppParam* param = appParam_();
    std::unique_ptr<varnel::RegIniAccessor> store =
        param != nullptr ? param->OpenUserStore(CdataAppParam::kToolbarsSection) : nullptr;
    // Without a store the arrangement still holds for this run, but nothing is written.
    if (!store) {
        return;
    }
    for (int bar : CquorinToolbarLayout::kBars) {
        // A default bar has its key removed rather than written, so the next start finds no text
        // for it.
        if (layout_.IsDefault(bar)) {
            store->DeleteValue(KeyOf(bar));
        } else {
            store->WriteString(KeyOf(bar), layout_.Format(bar));
        }
    }
}

void CquorinToolBars::Customize(bool ipxEdition, CquorinToolbarSheet::Dhost sheetHost) {
    // One sheet at a time: a second call brings the open one forward and leaves the new sheetHost
    // unused.
    if (sheet_ != nullptr) {
        sheet_->Raise();
        return;
    }
    // These two callbacks replace what the caller put there. The second clears sheet_, which
    // IsCustomizing reads and which lets the next Customize open a new sheet.
    sheetHost.barsChanged = [this] { Apply(); };
    sheetHost.closed = [this] { sheet_ = nullptr; };
    sheet_ = new CquorinToolbarSheet(&frame_, layout_, ipxEdition, std::move(sheetHost));
    sheet_->Show();
}

bool CquorinToolBars::ChooseClicked(wxCommandEvent& event) {
    auto* bar = dynamic_cast<wxAuiToolBar*>(event.GetEventObject());
    if (sheet_ == nullptr || bar == nullptr) {
        return false;
    }
    for (size_t i = 0; i < bars_.size(); ++i) {
        if (bars_[i] == bar) {
            sheet_->ChooseOnBar(CquorinToolbarLayout::kBars[i],
                                platwx::CommandOfEventId(event.GetId()));
        }
    }
    return true;
}

bool CquorinToolBars::FollowDocking() {
    // Copied before DockLetGoBars replaces floatingSeen_: the difference between the two shows
    // which bars have just begun to float.
    const std::map<wxWindow*, wxRect> floatingBefore = floatingSeen_;
    // This only changes the pane's settings, so a bar let go of at the left edge already counts as
    // docked below and is filled upright before the one Update at the end.
    bool changed = DockLetGoBars();
    for (size_t i = 0; i < bars_.size(); ++i) {
        wxAuiPaneInfo& pane = aui_.GetPane(bars_[i]);
        if (!pane.IsOk()) {
            continue;
        }
        // A floating bar keeps the shape it left its dock with, as the
        // docking manager keeps its orientation: a column from a side, a row
        // from the top or bottom.
        const bool floating = pane.IsFloating() && pane.frame != nullptr;
        const bool upright = floating
                                 ? upright_[i]
                                 : pane.IsDocked() && (pane.dock_direction == wxAUI_DOCK_LEFT ||
                                                       pane.dock_direction == wxAUI_DOCK_RIGHT);
        // Filled again only when the shape changes: a move from top to bottom keeps the row, one
        // from top to left makes a column. upright_ is set first because Fill reads it.
        if (upright != upright_[i]) {
            upright_[i] = upright;
            Fill(i);
            pane.BestSize(bars_[i]->GetHintSize(pane.dock_direction));
            changed = true;
        }
        // Its window, at first the size it last floated at, takes the size
        // of that shape, so that every button shows.
        if (floating && !floatingBefore.contains(bars_[i])) {
            const wxSize hint = bars_[i]->GetHintSize(upright ? wxAUI_DOCK_LEFT : wxAUI_DOCK_TOP);
            // The hint is the size of the bar itself; the floating window also has a frame and
            // caption, which ClientToWindowSize adds.
            pane.BestSize(hint).FloatingSize(pane.frame->ClientToWindowSize(hint));
            changed = true;
        }
    }
    if (changed) {
        aui_.Update();
    }
    return changed;
}

// Works over several calls: those with the left button down collect the moving bars and the
// pointer, and the first with it up docks the collected ones.
bool CquorinToolBars::DockLetGoBars() {
    bool changed = false;
    // Every toolbar of the window docks at the edge it was let go of at,
    // the web search's too.
    const wxMouseState mouse = wxGetMouseState();
    wxAuiPaneInfoArray& panes = aui_.GetAllPanes();
    std::map<wxWindow*, wxRect> floating;
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        wxAuiPaneInfo& pane = panes[i];
        if (!pane.IsToolbar() || !pane.IsFloating() || pane.frame == nullptr) {
            continue;
        }
        const wxRect rect = pane.frame->GetScreenRect();
        if (mouse.LeftIsDown()) {
            // A bar that came out of its dock or moved while the button is
            // down is being dragged.
            const auto seen = floatingSeen_.find(pane.window);
            // A window seen at x 300 and now at x 310 with the button down is being dragged; one
            // that stays put while the user clicks elsewhere is not.
            if (seen == floatingSeen_.end() || seen->second != rect) {
                dragged_.insert(pane.window);
            }
        } else if (dragged_.contains(pane.window) && DockAtEdge(pane)) {
            changed = true;
            // A bar that docked is left out of the floating ones, so pulling it out again counts
            // as a new start.
            continue;
        }
        floating[pane.window] = rect;
    }
    floatingSeen_ = std::move(floating);
    if (mouse.LeftIsDown()) {
        // Still dragged, the bar is the docking manager's; the pointer last
        // seen in the drag is where it is let go.
        dropPointer_ = mouse.GetPosition();
    } else {
        // Cleared even for bars let go of away from an edge: they stay floating, and later calls
        // do not dock them without a new drag.
        dragged_.clear();
    }
    return changed;
}

bool CquorinToolBars::DockAtEdge(wxAuiPaneInfo& pane) {
    // The window, its client area and the pointer are all in screen coordinates, as the edge test
    // compares them directly.
    const wxRect window = frame_.GetScreenRect();
    const wxPoint origin = frame_.ClientToScreen(wxPoint(0, 0));
    const wxSize size = frame_.GetClientSize();
    switch (QuorinBarDropEdge({window.x, window.y, window.width, window.height},
                              {origin.x, origin.y, size.x, size.y},
                              {dropPointer_.x, dropPointer_.y})) {
        case EquorinBarEdge::kNone:
            return false;
        case EquorinBarEdge::kTop:
            pane.Top();
            break;
        case EquorinBarEdge::kBottom:
            pane.Bottom();
            break;
        case EquorinBarEdge::kLeft:
            pane.Left();
            break;
        case EquorinBarEdge::kRight:
            pane.Right();
            break;
    }
    // Changes the pane's settings only; FollowDocking's Update moves the bar. The bar goes to the
    // first row and position of the toolbar layer.
    pane.Dock().Layer(kToolbarLayer).Row(0).Position(0);
    return true;
}

// Tells how the bar was last filled, so a docking change shows here only after FollowDocking has
// run; false for an unknown id.
bool CquorinToolBars::IsUpright(int bar) const {
    for (size_t i = 0; i < bars_.size(); ++i) {
        if (CquorinToolbarLayout::kBars[i] == bar) {
            return upright_[i];
        }
    }
    return false;
}

void CquorinToolBars::BarsShownChanged() {
    if (sheet_ != nullptr) {
        sheet_->ShowBarStates();
    }
}
