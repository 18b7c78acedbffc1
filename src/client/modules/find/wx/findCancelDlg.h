// The modeless progress dialog with a Cancel button (741 "処理中..."): a
// progress bar, an optional message line, and a cancelled flag its owner
// polls between steps of long work. Cancel hides the window; the window
// deletes itself when its owner destroys it.
#pragma once

#include <string>

#include "platform/wx/dialogWx.h"

class wxGauge;
class wxStaticText;

class CfindCancelDlg : public platwx::Dialog {
  public:
    // The dialog's control ids.
    enum ControlId : int { kIdMessage = 6342, kIdProgress = 6343 };

    explicit CfindCancelDlg(wxWindow* owner);

    // Shows the window with the title; the message line only when asked.
    void SetTitle(const std::string& title, bool showMessageLine);
    using platwx::Dialog::SetTitle;
    // Ignored unless the message line is shown.
    void SetText(const std::string& text);
    void SetRange(int low, int high);
    void SetPos(int position);
    bool IsCancelled() const { return cancelled_; }

  private:
    wxGauge* progress_ = nullptr;
    wxStaticText* message_ = nullptr;
    int low_ = 0;
    bool showMessageLine_ = false;
    bool cancelled_ = false;
};
