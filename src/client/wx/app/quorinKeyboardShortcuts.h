// The keyboard-shortcut manager in the program. The menus it names and
// builds its tables from are the menu table's bars (QuorinAccelMenu: 610
// without a document, 611 and 612 for the document windows of each
// direction). The main window's keys go through the
// user's table of 610 before anything else; menus show each command's first
// key; command 36137 runs the customisation dialog.
#pragma once

#include <string>

#include "client/modules/opt/accel/optAccelDataMgr.h"
#include "client/modules/opt/accel/optAccelMenuApi.h"

class wxKeyEvent;
class wxMenu;
class wxMenuBar;
class wxWindow;

class CquorinKeyboardShortcuts : public CoptAccelResourceApi {
  public:
    // userFolder: the settings' user folder (Shift-JIS); empty without one.
    explicit CquorinKeyboardShortcuts(std::string userFolder);
    ~CquorinKeyboardShortcuts() override;
    CquorinKeyboardShortcuts(const CquorinKeyboardShortcuts&) = delete;
    CquorinKeyboardShortcuts& operator=(const CquorinKeyboardShortcuts&) = delete;

    // The one made by start-up; null before and after.
    static CquorinKeyboardShortcuts* Instance();

    // Reads menus, default and user keys and puts the user's keys in force;
    // what the user should be told of an unreadable key file (Shift-JIS).
    std::string Start();
    CoptAccelDataMgr& Manager() { return manager_; }

    std::unique_ptr<CoptAccelMenuApi> LoadMenu(int resourceId) override;

    // Every item of the bar shows its command's first key (and the toolkit
    // binds those keys).
    void ShowKeysInMenuBar(wxMenuBar* bar);
    // A menu is about to open.
    void OnMenuOpen(wxMenu* menu);
    // A key of the main window; true when a shortcut ran its command (or
    // the command was disabled and the key did nothing).
    bool OnMainFrameKey(wxWindow* frame, const wxKeyEvent& event);
    // The customisation dialog; after OK the keys are installed, saved and
    // shown in the frame's menus.
    void Customize(wxWindow* frame);

  private:
    CoptAccelDataMgr manager_;
};
