// "URLを開く": an address for the web view, typed, taken from the
// registered web pages (newest first), whose name shows beside it, or a
// local file chosen with "参照".
#pragma once

#include <string>
#include "platform/wx/dialogWx.h"

class CdataAppParam;
class wxComboBox;
class wxTextCtrl;

class CfileUrlOpenDlg : public platwx::Dialog {
  public:
    // The dialog's control ids.
    enum ControlId : int { kIdAddress = 6565, kIdPageName = 6566 };

    CfileUrlOpenDlg(wxWindow* parent, CdataAppParam& app);
    // After OK: exactly the text of the address field (Shift-JIS).
    const std::string& GetUrl() const { return m_url; }

  private:
    CdataAppParam& m_app;
    wxComboBox* m_address = nullptr;
    wxTextCtrl* m_pageName = nullptr;
    std::string m_url;
};
