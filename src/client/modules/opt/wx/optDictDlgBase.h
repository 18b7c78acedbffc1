// What the dictionary dialogs share: labelled edits, OK and Cancel, a
// refusal (a message box with the dialog's title and the exclamation icon,
// after which the edit concerned gets the focus with its text selected and
// the dialog stays open), and the end with OK that also works for a dialog
// shown without its own loop.
#pragma once

#include <functional>
#include <string>

#include "platform/wx/dialogWx.h"

class wxFlexGridSizer;
class wxSizer;
class wxTextCtrl;

class CoptDictDlgBase : public platwx::Dialog {
  public:
    // Shows a refusal (text, caption); message boxes unless replaced.
    using MessageBox = std::function<void(const wxString& text, const wxString& caption)>;
    void SetMessageBox(MessageBox box) { m_messageBox = std::move(box); }

  protected:
    CoptDictDlgBase(wxWindow* parent, const char* title);

    // A label (UTF-8 literal) and an edit in two columns of grid.
    wxTextCtrl* AddEdit(wxFlexGridSizer* grid, int id, const char* label);
    // Lays out fields over OK and Cancel; OK calls OnOK.
    void FinishLayout(wxSizer* fields);
    virtual void OnOK() = 0;

    // text is program text (Shift-JIS).
    void Refuse(wxTextCtrl* edit, const std::string& text);
    void FocusAndSelect(wxTextCtrl* edit);
    void Accept();

  private:
    MessageBox m_messageBox;
};
