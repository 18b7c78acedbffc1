// The filter and script of an open, insert or save: a small dialog shown
// after the file dialog, because the desktop's file chooser has no room for
// more than the direction, the encoding and one check box. It appears only
// when there is a filter or a script to choose.
#pragma once

#include <string>
#include <vector>
#include "platform/wx/dialogWx.h"

class wxChoice;

class CfileFilterScriptDlg : public platwx::Dialog {
  public:
    // The dialog's control ids.
    enum ControlId : int {
        kIdFilterLabel = 6420,
        kIdScriptLabel = 6421,
        kIdFilter = 6569,
        kIdScript = 6570,
    };

    CfileFilterScriptDlg(wxWindow* parent, const wxString& title,
                         const std::vector<std::string>& filters, int filterChoice,
                         const std::vector<std::string>& scripts, int scriptChoice);
    int GetFilterChoice() const;
    int GetScriptChoice() const;

  private:
    wxChoice* m_filter = nullptr;
    wxChoice* m_script = nullptr;
};
