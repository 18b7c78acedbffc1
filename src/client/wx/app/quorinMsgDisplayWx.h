// The main frame's messages: the message service's texts (Shift-JIS) shown as
// native dialogs with the icon and buttons the style asks for, and notes and
// progress on the status line.
#pragma once

#include <string>

#include "components/msgdesk/msgDisplay.h"

class wxWindow;

class CquorinMsgDisplayWx : public CmsgDisplay {
  public:
    // caption: UTF-8.
    CquorinMsgDisplayWx(wxWindow* parent, std::string caption);
    int Show(const CmsgMessage& message) override;

  private:
    wxWindow* parent_;
    std::string caption_;
};
