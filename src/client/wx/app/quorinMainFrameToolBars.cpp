// The main frame's toolbars: building them as panes of the layout manager,
// showing and customising them, and the buttons that pop up a menu of the bar.
#include <wx/aui/auibar.h>
#include <wx/filehistory.h>
#include <wx/menu.h>

#include <algorithm>

#include "client/app/quorinMenuBar.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/wx/app/expWorkbook.h"
#include "client/wx/app/quorinCacheFile.h"
#include "client/wx/app/quorinMainFrame.h"
#include "client/wx/app/quorinMainFrameNotify.h"
#include "client/wx/app/quorinMainFrameParts.h"
#include "client/wx/app/quorinToolBars.h"
#include "client/wx/app/quorinToolbarCombos.h"
#include "client/wx/app/quorinToolbarPictures.h"
#include "platform/codePage.h"
#include "platform/wx/commandIdWx.h"
#include "platform/wx/sjisWxText.h"

using namespace quorin::frame;

// Builds four toolbars and hands them to the layout manager as named panes; showing, hiding and
// customising then reach a bar through its id, ToolBarPaneName and that pane. BuildToolBars has to
// run before ShowToolBar and CustomizeToolBars, which use toolBars_ without a test. A button that
// opens a menu finds it by its label among the names of the shown bar's menus, kept per bar in
// menuNames_, and PopUpMenuOfButton builds a copy from the menu table at that index.
void CquorinMainFrame::BuildToolBars() {
    // Made before the bars, because both toolBars_ and the web search bar below take a reference
    // to it.
    pictures_ =
        std::make_unique<CquorinToolbarPictures>(*this, QuorinCacheFile("toolbar-pictures"));
    toolBars_ = std::make_unique<CquorinToolBars>(*this, aui_, *pictures_,
                                                  [this] { return owner_.GetAppParam(); });
    styleCombo_ = toolBars_->StyleBox();
    tmKeywordCombo_ = toolBars_->KeywordBox();
    // Laid out when added as panes (below): the manager then turns each
    // bar's own gripper on, which lays it out again.
    wxAuiToolBar* standard = toolBars_->Bar(kToolBarStandard);
    wxAuiToolBar* translate = toolBars_->Bar(kToolBarTranslate);
    wxAuiToolBar* memory = toolBars_->Bar(kToolBarTm);

    CquorinToolbarCombos::Dservices services;
    services.appParam = [this] { return owner_.GetAppParam(); };
    // A choice in a combo is sent as a menu event with the toolkit's id, so it runs through the
    // same event handlers as the menu item of that command.
    services.runCommand = [this](int commandId) {
        wxCommandEvent command(wxEVT_MENU, platwx::WxIdFromCommand(commandId));
        GetEventHandler()->ProcessEvent(command);
    };
    services.focusView = [this] {
        if (wxWindow* sheet = workbook_ != nullptr ? workbook_->GetActiveSheet() : nullptr) {
            sheet->SetFocus();
        }
    };
    services.commands = &owner_.CommandServices();
    services.setupChanged = [this] {
        // Tested when the change happens, not when the lambda is made; while notify_ is null
        // nothing is broadcast.
        if (notify_) {
            notify_->BroadcastSetupChanged();
        }
    };
    combos_ = std::make_unique<CquorinToolbarCombos>(styleCombo_, tmKeywordCombo_, services);
    // This bar comes from combos_, not toolBars_, so combos_ must exist by now. ToolBarPaneName
    // has no id for it, so ShowToolBar cannot reach it.
    wxAuiToolBar* webSearch = combos_->BuildWebSearchBar(this, *pictures_);

    // Adding a pane only registers it; the layout follows at the manager's next Update(). The
    // first three bars share row 0 in positions 0 to 2, and the web search bar starts row 1.
    aui_.AddPane(standard, wxAuiPaneInfo()
                               .Name(kBarStandardName)
                               .Caption(plat::WxLiteral("標準"))
                               .ToolbarPane()
                               .Top()
                               .Row(0)
                               .Position(0));
    aui_.AddPane(translate, wxAuiPaneInfo()
                                .Name(kBarTranslateName)
                                .Caption(plat::WxLiteral("翻訳"))
                                .ToolbarPane()
                                .Top()
                                .Row(0)
                                .Position(1));
    aui_.AddPane(memory, wxAuiPaneInfo()
                             .Name(kBarTmName)
                             .Caption(plat::WxLiteral("翻訳メモリ"))
                             .ToolbarPane()
                             .Top()
                             .Row(0)
                             .Position(2));
    aui_.AddPane(webSearch, wxAuiPaneInfo()
                                .Name(kBarWebSearchName)
                                .Caption(plat::WxLiteral("Web検索"))
                                .ToolbarPane()
                                .Top()
                                .Row(1)
                                .Position(0));
}

void CquorinMainFrame::ToggleToolBar(int toolBarId) {
    ShowToolBar(toolBarId, !IsPaneShown(ToolBarPaneName(toolBarId)));
}

// Any id other than the standard and translate bars gives the memory bar's name, an unknown id
// included; a new bar needs its own case here.
const char* CquorinMainFrame::ToolBarPaneName(int toolBarId) {
    return toolBarId == kToolBarStandard    ? kBarStandardName
           : toolBarId == kToolBarTranslate ? kBarTranslateName
                                            : kBarTmName;
}

void CquorinMainFrame::ShowToolBar(int toolBarId, bool show) {
    wxAuiPaneInfo& pane = aui_.GetPane(ToolBarPaneName(toolBarId));
    // GetPane answers an unknown name with a shared invalid pane, which IsOk keeps from being
    // changed. The layout is redone only when the state really changes.
    if (pane.IsOk() && pane.IsShown() != show) {
        pane.Show(show);
        aui_.Update();
    }
    // Told even when nothing changed or no pane was found.
    toolBars_->BarsShownChanged();
}

void CquorinMainFrame::CustomizeToolBars() {
    CdataAppParam* param = owner_.GetAppParam();
    CquorinToolbarSheet::Dhost host;
    host.isBarShown = [this](int bar) { return IsPaneShown(ToolBarPaneName(bar)); };
    host.showBar = [this](int bar, bool show) { ShowToolBar(bar, show); };
    // Without parameters the edition counts as not "IPX".
    toolBars_->Customize(param != nullptr && param->GetEditionCode() == "IPX", std::move(host));
}

// Gives the position of the button's menu in the shown bar, counted from 0, or wxNOT_FOUND for an
// unknown button or a bar without that menu.
int CquorinMainFrame::MenuOfButton(int buttonId) {
    const DquorinToolButton* button = QuorinToolButtonOf(buttonId);
    if (button == nullptr) {
        return wxNOT_FOUND;
    }
    // Asked at every idle moment for each menu button shown: the names of a
    // bar's menus are read once.
    std::vector<std::string>& names = menuNames_[shownBar_];
    // Empty means not read yet. Once filled, the names stay, so a label that changes later in the
    // menu table would not be noticed here.
    if (names.empty()) {
        for (const DeditMenuItem& top : QuorinMenuBar(kBarMenus[shownBar_], sharedMenus_)) {
            const std::string label = plat::Utf8FromSjis(top.label);
            // Cuts the access key off: "ABC(&F)" becomes "ABC". Without "(&" find gives npos and
            // substr keeps the whole label.
            names.push_back(label.substr(0, label.find("(&")));
        }
    }
    // The match is exact, byte for byte; a button label equal to the third name gives 2, and of
    // two equal names the first wins.
    const auto found = std::find(names.begin(), names.end(), button->label);
    return found == names.end() ? wxNOT_FOUND : static_cast<int>(found - names.begin());
}

void CquorinMainFrame::PopUpMenuOfButton(int buttonId, wxCommandEvent& event) {
    const int index = MenuOfButton(buttonId);
    auto* bar = dynamic_cast<wxAuiToolBar*>(event.GetEventObject());
    if (index == wxNOT_FOUND || bar == nullptr) {
        return;
    }
    // A menu of the bar cannot also pop up: the button shows a copy.
    const std::vector<DeditMenuItem> tops = QuorinMenuBar(kBarMenus[shownBar_], sharedMenus_);
    // Only the submenu pointers are filled in here; its bar stays null.
    DquorinMenuBarWx filled;
    // The copy is never attached to a menu bar, so it must be deleted here. PopupMenu returns only
    // after the menu has closed, so the copy outlives its use.
    std::unique_ptr<wxMenu> menu(
        BuildQuorinMenu(tops[static_cast<size_t>(index)].children, &filled));
    // The copy's recent files submenu is new each time and needs the list added again.
    if (filled.recentFiles != nullptr) {
        recent_->AddFilesToMenu(filled.recentFiles);
    }
    // The menu opens at the button's lower left corner, in the bar's own coordinates.
    const wxRect tool = bar->GetToolRect(event.GetId());
    bar->PopupMenu(menu.get(), tool.GetBottomLeft());
}
