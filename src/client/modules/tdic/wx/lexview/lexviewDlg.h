// The user-dictionary browser window ("ユーザー辞書ブラウザ"): the user
// dictionaries the document reaches, the entries of the chosen one, and
// registering or deleting an entry in a writable one. It remembers the last
// dictionary under the application's settings key.
#pragma once

#include <string>

#include "client/modules/tdic/tdicUserDictBrowser.h"
#include "platform/wx/dialogWx.h"

class CmsgApi;
class wxChoice;
class wxListCtrl;
class wxTextCtrl;

class ClexviewDlg : public platwx::Dialog {
  public:
    ClexviewDlg(wxWindow* parent, const DdataDocParamDictInfo& setup, CmsgApi* msg,
                std::string settingsKey);

  private:
    using enum CtdicUserDictBrowser::ControlId;

    void open(int index);
    void showEntries();
    void registerEntry();
    void removeEntry();
    void report(int code, const char* utf8What);

    CtdicUserDictBrowser browser_;
    CmsgApi* msg_;
    std::string settingsKey_;
    wxChoice* dicts_ = nullptr;
    wxListCtrl* entries_ = nullptr;
    wxTextCtrl* source_ = nullptr;
    wxTextCtrl* target_ = nullptr;
};
