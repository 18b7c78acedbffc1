// The main window's toolbar boxes and drop-downs: the translation-style box,
// the translation memory's keyword box, the web-search bar (keyword box,
// search button, search engines and registered web pages as drop-downs) and
// the history menu of registered web pages. What the lists hold is decided
// by client/app/quorinToolbarLists.h; this class puts it into the windows
// and turns their events into the program's commands.
#pragma once

#include <wx/aui/auibar.h>
#include <wx/combobox.h>
#include <wx/menu.h>
// The weak references need the window classes' traits first.
#include <wx/weakref.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/app/quorinToolbarLists.h"

class CdataAppParam;
class CquorinToolbarPictures;
struct DcmdServices;

class CquorinToolbarCombos {
  public:
    struct Dservices {
        std::function<CdataAppParam*()> appParam;
        // Runs a command of the window (the memory's keyword search, 36020).
        std::function<void(int commandId)> runCommand;
        // Gives the active document view the keyboard.
        std::function<void()> focusView;
        // The translation set-up changed: the other programs are told.
        std::function<void()> setupChanged;
        // What the web search command is given.
        const DcmdServices* commands = nullptr;
    };

    CquorinToolbarCombos(wxComboBox* styleBox, wxComboBox* tmKeywordBox, Dservices services);

    // The web-search bar, a child of parent, its pictures from pictures; laid
    // out when the frame's manager adds it as a toolbar pane.
    wxAuiToolBar* BuildWebSearchBar(wxWindow* parent, CquorinToolbarPictures& pictures);
    // Fills the memory's keyword box from the history and selects the
    // current keyword.
    void FillTmKeywordBox();

    void FillStyleCombo(std::string_view styleName, int direction);
    void SelectStyle(std::string_view styleName, bool apply);
    void EnableStyleCombo(bool enable);

    // The keyword goes to the head of the history and into the box.
    void AddTmKeyword(const std::string& keyword);
    std::string GetWebSearchKeyword() const;
    void SetWebSearchKeyword(const std::string& keyword);
    // Keeps the web-search keyword in the settings (the window closes).
    void StoreWebSearchKeyword();

    // The drop-down of button 36210 (web pages) or 36221 (search engines).
    void ShowToolBarDropDown(int commandId);
    // The popup of a drop-down's items (toolkit ids on the items).
    static wxMenu* MakeMenu(const std::vector<DquorinDropDownItem>& items);
    // When the menu is the "履歴(&H)" popup, it gets the registered pages.
    void OnMenuOpen(wxMenuBar* bar, wxMenu* menu);
    void FillHistoryMenu(wxMenu* menu);

    // Commands of the boxes and drop-downs; false for any other id.
    bool OnCommand(int commandId);
    bool OnUpdateUI(int commandId, wxUpdateUIEvent& event);

  private:
    void OnStyleSelected(wxCommandEvent& event);
    void OnTmKeywordEnter(wxCommandEvent& event);
    void OnWebKeywordEnter(wxCommandEvent& event);
    void OnWebKeywordSelected(wxCommandEvent& event);
    void OnDropDown(wxAuiToolBarEvent& event);
    void ClearViewSelection();
    CdataAppParam* App() const { return services_.appParam ? services_.appParam() : nullptr; }

    wxWeakRef<wxComboBox> styleBox_;
    wxWeakRef<wxComboBox> tmKeywordBox_;
    wxWeakRef<wxComboBox> webKeywordBox_;
    wxWeakRef<wxAuiToolBar> webBar_;
    Dservices services_;
    int styleSelection_ = -1;
};
