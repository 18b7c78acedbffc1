/*
 * Puts the lists behind the toolbar boxes and menus into wx controls and carries the user's
 * choices back into the settings and commands. Text crosses between the settings' encoding and
 * wxString at this border, and command ids are converted to toolkit ids and back in the same way.
 * The settings are fetched anew through App() whenever they are needed and may be absent. The
 * controls are held by weak references, so a method first checks that its control still exists.
 * Box texts are set with calls that send no text event, so filling a box does not look like
 * typing.
 */
#include "client/wx/app/quorinToolbarCombos.h"

#include "client/app/quorinStyleSelection.h"
#include "client/modules/cmd/find/cmdFind.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinCommandIds.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinView.h"
#include "client/wx/app/quorinAuiToolBar.h"
#include "client/wx/app/quorinToolbarPictures.h"
#include "platform/codePage.h"
#include "platform/wx/commandIdWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

constexpr int kWebKeywordBoxId = 6564;
constexpr const char* kHistoryMenuLabel = "履歴(&H)";

// Reads the rows back in the order shown, in the settings' encoding, so that the list helpers can
// work on plain strings and SetEntries can put the result back.
std::vector<std::string> Entries(const wxComboBox& box) {
    std::vector<std::string> entries;
    for (unsigned i = 0; i < box.GetCount(); ++i) {
        entries.push_back(plat::SjisFromWx(box.GetString(i)));
    }
    return entries;
}

void SetEntries(wxComboBox& box, const std::vector<std::string>& entries) {
    // Clear drops the typed text together with the rows, so the text is saved first. ChangeValue
    // puts it back without sending a text event.
    const wxString text = box.GetValue();
    box.Clear();
    for (const std::string& entry : entries) {
        box.Append(plat::WxFromSjis(entry));
    }
    box.ChangeValue(text);
}

}  // namespace

CquorinToolbarCombos::CquorinToolbarCombos(wxComboBox* styleBox, wxComboBox* tmKeywordBox,
                                           Dservices services)
    : styleBox_(styleBox), tmKeywordBox_(tmKeywordBox), services_(std::move(services)) {
    // Either box may be null and then gets no handler. The binding holds a plain pointer to this
    // object, so the object has to live as long as the boxes can send events.
    if (styleBox_) {
        styleBox_->Bind(wxEVT_COMBOBOX, &CquorinToolbarCombos::OnStyleSelected, this);
    }
    if (tmKeywordBox_) {
        tmKeywordBox_->Bind(wxEVT_TEXT_ENTER, &CquorinToolbarCombos::OnTmKeywordEnter, this);
    }
}

wxAuiToolBar* CquorinToolbarCombos::BuildWebSearchBar(wxWindow* parent,
                                                      CquorinToolbarPictures& pictures) {
    auto* bar = new CquorinAuiToolBar(parent, wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_PLAIN_BACKGROUND);
    // wxTE_PROCESS_ENTER is what makes the box send wxEVT_TEXT_ENTER; without it OnWebKeywordEnter
    // would not run. The bar is the parent of the box and destroys it.
    webKeywordBox_ =
        new wxComboBox(bar, kWebKeywordBoxId, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0,
                       nullptr, wxCB_DROPDOWN | wxCB_SORT | wxTE_PROCESS_ENTER);
    webKeywordBox_->SetMinSize(wxSize(200, -1));
    webKeywordBox_->SetToolTip(wxString::FromUTF8("Web検索のキーワード"));
    if (CdataAppParam* app = App()) {
        for (const std::string& keyword : app->WebSearch().keywords) {
            webKeywordBox_->Append(plat::WxFromSjis(keyword));
        }
        webKeywordBox_->ChangeValue(plat::WxFromSjis(app->WebSearch().preKeyword));
    }
    webKeywordBox_->Bind(wxEVT_TEXT_ENTER, &CquorinToolbarCombos::OnWebKeywordEnter, this);
    webKeywordBox_->Bind(wxEVT_COMBOBOX, &CquorinToolbarCombos::OnWebKeywordSelected, this);
    bar->AddControl(webKeywordBox_);
    auto addTool = [bar, &pictures](int commandId, const char* label, const char* icon,
                                    const char* tip) {
        // The bar knows its tools by toolkit id, so anything that looks a tool up later has to
        // convert the command id in the same way, and OnDropDown converts it back.
        const int toolId = platwx::WxIdFromCommand(commandId);
        const wxString text = wxString::FromUTF8(label);
        bar->AddTool(toolId, text, pictures.Picture(*bar, toolId, icon, text),
                     wxString::FromUTF8(tip));
    };
    addTool(kCmdWebSearch, "Web検索", "edit-find", "Web検索");
    addTool(kCmdSearchEngines, "検索エンジン", "system-search", "検索エンジン");
    // The flag is set on an existing tool found by its id, so this has to follow the addTool call.
    bar->SetToolDropDown(platwx::WxIdFromCommand(kCmdSearchEngines), true);
    addTool(kCmdWebLast, "Webページ", "go-home", "登録したWebページ");
    bar->SetToolDropDown(platwx::WxIdFromCommand(kCmdWebLast), true);
    bar->Bind(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, &CquorinToolbarCombos::OnDropDown, this);
    webBar_ = bar;
    return bar;
}

void CquorinToolbarCombos::FillTmKeywordBox() {
    CdataAppParam* app = App();
    if (!tmKeywordBox_ || app == nullptr) {
        return;
    }
    // The rows already in the box are handed over together with the stored history, so
    // FillKeywordList decides on the merged list before the box is rewritten.
    std::vector<std::string> entries = Entries(*tmKeywordBox_);
    FillKeywordList(entries, app->TmSearch().keywords);
    SetEntries(*tmKeywordBox_, entries);
    // The index counts in entries, so the selection has to follow SetEntries and relies on the box
    // keeping that order. A negative index leaves the box as it is.
    const int selection = KeywordSelection(entries, app->TmSearch().preKeyword);
    if (selection >= 0) {
        tmKeywordBox_->SetSelection(selection);
    }
}

void CquorinToolbarCombos::FillStyleCombo(std::string_view styleName, int direction) {
    if (!styleBox_) {
        return;
    }
    styleBox_->Clear();
    CdataAppParam* app = App();
    // Without settings the list is empty: the box ends up cleared, and the selection is whatever
    // StyleSelection gives for no names.
    const std::vector<std::string> names =
        app != nullptr ? StyleNamesOf(app->GetStyleList(), direction) : std::vector<std::string>();
    for (const std::string& name : names) {
        styleBox_->Append(plat::WxFromSjis(name));
    }
    // Remembered so that OnStyleSelected can tell a new choice from the current one picked again.
    styleSelection_ = StyleSelection(names, styleName);
    if (styleSelection_ >= 0) {
        styleBox_->SetSelection(styleSelection_);
    }
}

void CquorinToolbarCombos::SelectStyle(std::string_view styleName, bool apply) {
    // The keyboard goes back to the view only when the style was taken over for the active frame.
    // The set-up change below is announced whether that succeeded or not.
    if (CquorinAppServices* app = QuorinAppServices();
        app != nullptr && SelectStyleForActiveFrame(*app, styleName, apply) &&
        services_.focusView) {
        services_.focusView();
    }
    if (services_.setupChanged) {
        services_.setupChanged();
    }
}

void CquorinToolbarCombos::EnableStyleCombo(bool enable) {
    if (!styleBox_) {
        return;
    }
    if (!enable) {
        // A disabled box shows no style, and -1 makes the next pick count as a change. Enabling
        // does not bring the rows back: FillStyleCombo has to be called for that.
        styleBox_->Clear();
        styleSelection_ = -1;
    }
    styleBox_->Enable(enable);
}

void CquorinToolbarCombos::OnStyleSelected(wxCommandEvent&) {
    const int selection = styleBox_->GetSelection();
    // Picking the row that is already current, such as row 2 while styleSelection_ is 2, applies
    // nothing and only returns the keyboard to the view.
    if (selection == styleSelection_) {
        if (services_.focusView) {
            services_.focusView();
        }
        return;
    }
    // Stored before SelectStyle runs: if that call leads to FillStyleCombo, the selection set
    // there stays in force.
    styleSelection_ = selection;
    const std::string name = plat::SjisFromWx(styleBox_->GetStringSelection());
    if (!name.empty()) {
        SelectStyle(name, true);
    }
}

void CquorinToolbarCombos::AddTmKeyword(const std::string& keyword) {
    CdataAppParam* app = App();
    if (keyword.empty() || app == nullptr) {
        return;
    }
    // The history and the current keyword are updated even when there is no box. The box is
    // rewritten only if InsertKeywordAtTop returns true.
    app->AddTmKeyword(keyword);
    app->TmSearch().preKeyword = keyword;
    if (tmKeywordBox_) {
        std::vector<std::string> entries = Entries(*tmKeywordBox_);
        if (InsertKeywordAtTop(entries, keyword)) {
            SetEntries(*tmKeywordBox_, entries);
        }
    }
}

void CquorinToolbarCombos::OnTmKeywordEnter(wxCommandEvent&) {
    if (!tmKeywordBox_->GetValue().empty() && services_.runCommand) {
        services_.runCommand(kCmdTmSearch);
    }
}

std::string CquorinToolbarCombos::GetWebSearchKeyword() const {
    // Gives an empty string both for an empty box and when the bar was not built or is already
    // destroyed.
    return webKeywordBox_ ? plat::SjisFromWx(webKeywordBox_->GetValue()) : std::string();
}

void CquorinToolbarCombos::SetWebSearchKeyword(const std::string& keyword) {
    if (!webKeywordBox_) {
        return;
    }
    CdataAppParam* app = App();
    // The search for an existing row is case-sensitive, so "Web" and "web" can stand side by side.
    // An empty keyword, or a switched-off history, adds no row, but the text of the box is still
    // replaced.
    const wxString text = plat::WxFromSjis(keyword);
    // The box keeps its list sorted, so a new keyword takes its place there.
    if (app != nullptr && app->WebSearch().historyKeyword != 0 && !keyword.empty() &&
        webKeywordBox_->FindString(text, true) == wxNOT_FOUND) {
        webKeywordBox_->Append(text);
    }
    webKeywordBox_->ChangeValue(text);
}

void CquorinToolbarCombos::StoreWebSearchKeyword() {
    // When the box is gone the stored keyword stays as it is; otherwise the empty string from
    // GetWebSearchKeyword would overwrite it.
    if (CdataAppParam* app = App(); app != nullptr && webKeywordBox_) {
        app->WebSearch().preKeyword = GetWebSearchKeyword();
    }
}

void CquorinToolbarCombos::OnWebKeywordEnter(wxCommandEvent&) {
    const std::string keyword = GetWebSearchKeyword();
    if (keyword.empty()) {
        return;
    }
    if (CdataAppParam* app = App()) {
        app->AddWebKeyword(keyword);
    }
    // The history, the box and the view's selection are brought up to date first, and the search
    // command runs last, on that state.
    SetWebSearchKeyword(keyword);
    ClearViewSelection();
    CcmdFindFactory factory(DcmdContext{services_.commands});
    factory.Execute(kCmdWebSearch);
}

void CquorinToolbarCombos::OnWebKeywordSelected(wxCommandEvent&) {
    ClearViewSelection();
}

void CquorinToolbarCombos::ClearViewSelection() {
    CquorinAppServices* app = QuorinAppServices();
    // There may be no application object, no active view or no active pane; in each of these cases
    // nothing is cleared.
    CquorinView* view = app != nullptr ? app->GetActiveView() : nullptr;
    if (view != nullptr && view->GetActivePane() != nullptr) {
        view->GetActivePane()->ClearSelection(1);
    }
}

// The caller owns the returned menu. Command id 0 marks a separator, so it cannot serve as the id
// of a real item.
wxMenu* CquorinToolbarCombos::MakeMenu(const std::vector<DquorinDropDownItem>& items) {
    auto* menu = new wxMenu;
    for (const DquorinDropDownItem& item : items) {
        if (item.commandId == 0) {
            menu->AppendSeparator();
        } else if (item.checkable) {
            menu->AppendCheckItem(platwx::WxIdFromCommand(item.commandId),
                                  plat::WxFromSjis(item.text))
                ->Check(item.checked);
        } else {
            menu->Append(platwx::WxIdFromCommand(item.commandId), plat::WxFromSjis(item.text));
        }
    }
    return menu;
}

void CquorinToolbarCombos::ShowToolBarDropDown(int commandId) {
    CdataAppParam* app = App();
    if (app == nullptr || !webBar_) {
        return;
    }
    // The items are built at each opening, so the menu follows the current settings. Other command
    // ids open nothing.
    std::vector<DquorinDropDownItem> items;
    if (commandId == kCmdWebLast) {
        items = WebPagesDropDown(*app);
    } else if (commandId == kCmdSearchEngines) {
        items = SearchEnginesDropDown(*app);
    } else {
        return;
    }
    // PopupMenu returns only after the menu has closed, so the menu can be freed at the end of
    // this method.
    std::unique_ptr<wxMenu> menu(MakeMenu(items));
    const wxRect button = webBar_->GetToolRect(platwx::WxIdFromCommand(commandId));
    webBar_->PopupMenu(menu.get(), button.GetBottomLeft());
}

void CquorinToolbarCombos::OnDropDown(wxAuiToolBarEvent& event) {
    const int commandId = platwx::CommandFromWxId(event.GetId());
    // A click anywhere on the search-engine button opens its menu, while the pages' button does so
    // only on its arrow. Skipping the event lets the toolbar treat the click as an ordinary press
    // of the button.
    if (event.IsDropDownClicked() || commandId == kCmdSearchEngines) {
        ShowToolBarDropDown(commandId);
        return;
    }
    event.Skip();
}

void CquorinToolbarCombos::OnMenuOpen(wxMenuBar* bar, wxMenu* menu) {
    if (bar == nullptr || menu == nullptr) {
        return;
    }
    const wxString label = wxString::FromUTF8(kHistoryMenuLabel);
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        // These label calls keep the "&" of the mnemonic, so the constant has to contain it too.
        // The pointer test picks the opened menu among others with the same label.
        if (bar->GetMenu(i) == menu && bar->GetMenuLabel(i) == label) {
            FillHistoryMenu(menu);
            return;
        }
        // Covers a history menu that hangs one level below a top menu; deeper levels are not
        // searched.
        for (wxMenuItem* item : bar->GetMenu(i)->GetMenuItems()) {
            if (item->GetSubMenu() == menu && item->GetItemLabel() == label) {
                FillHistoryMenu(menu);
                return;
            }
        }
    }
}

void CquorinToolbarCombos::FillHistoryMenu(wxMenu* menu) {
    // Pages from an earlier opening are removed first, otherwise they would pile up each time. An
    // id is looked up before deletion because fewer pages than kWebPageMenuCount may be present.
    // Other items stay, and the pages are appended after them.
    for (int i = 0; i < kWebPageMenuCount; ++i) {
        if (menu->FindItem(platwx::WxIdFromCommand(kWebPageFirstId + i)) != nullptr) {
            menu->Delete(platwx::WxIdFromCommand(kWebPageFirstId + i));
        }
    }
    if (CdataAppParam* app = App()) {
        for (const DquorinDropDownItem& item : HistoryMenuPages(*app)) {
            menu->Append(platwx::WxIdFromCommand(item.commandId), plat::WxFromSjis(item.text));
        }
    }
}

bool CquorinToolbarCombos::OnCommand(int commandId) {
    // The range is half open: the last engine id is kSearchEngineFirstId + kSearchEngineMenuCount
    // - 1. The command counts as handled even when there are no settings to change.
    if (commandId >= kSearchEngineFirstId &&
        commandId < kSearchEngineFirstId + kSearchEngineMenuCount) {
        if (CdataAppParam* app = App()) {
            SelectSearchEngine(*app, commandId);
        }
        return true;
    }
    if (commandId == kCmdSearchEngines) {
        ShowToolBarDropDown(commandId);
        return true;
    }
    return false;
}

bool CquorinToolbarCombos::OnUpdateUI(int commandId, wxUpdateUIEvent& event) {
    if (commandId >= kSearchEngineFirstId &&
        commandId < kSearchEngineFirstId + kSearchEngineMenuCount) {
        CdataAppParam* app = App();
        event.Enable(true);
        // Engine ids run in step with engineIndex: with engineIndex 2, only the item
        // kSearchEngineFirstId + 2 is checked.
        event.Check(app != nullptr &&
                    app->WebSearch().engineIndex == commandId - kSearchEngineFirstId);
        return true;
    }
    // The drop-downs always open; a click on the pages' button itself is
    // the web view's.
    if (commandId == kCmdSearchEngines || commandId == kCmdWebSearch ||
        commandId == kCmdWebKeywordCombo || commandId == kCmdWebLast) {
        event.Enable(true);
        return true;
    }
    return false;
}
