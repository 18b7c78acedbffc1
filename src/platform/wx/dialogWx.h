// The base of the program's dialogs: one margin and one gap for every
// dialog, and the button row at the bottom.
//
// The row puts its buttons in the platform's order (on GTK Cancel left of
// OK). Enter presses the row's OK button, which is the dialog's default, also
// while a choice list has the focus (Space or Alt+Down opens the list there);
// Escape presses Cancel, or Close where the row has Close instead. Alt and
// a label's letter gives the keyboard to the control beside the label, and
// Ctrl+Tab or Ctrl+PageDown opens the next sheet of a dialog with sheets.
#pragma once

#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/timer.h>

#include "platform/wx/bookKeysWx.h"
#include "platform/wx/choiceEnterWx.h"
#include "platform/wx/labelMnemonicWx.h"

namespace platwx {

// The buttons of a row, as bits.
enum DialogButtons : unsigned {
    kButtonOk = 1u << 0,
    kButtonCancel = 1u << 1,
    kButtonClose = 1u << 2,  // a Cancel button that reads "閉じる"
};

class Dialog : public wxDialog {
  public:
    // Spacing in device-independent pixels: between the dialog's edge and
    // its content, and between neighbouring controls.
    static constexpr int kMargin = 10;
    static constexpr int kGap = 6;

    Dialog(wxWindow* parent, const wxString& title, long style = wxDEFAULT_DIALOG_STYLE);

    int Margin() const { return FromDIP(kMargin); }
    int Gap() const { return FromDIP(kGap); }

    // The row of buttons (bits of DialogButtons). OK reads okLabel and Cancel
    // cancelLabel where they are given; an OK with an id of its own (okId)
    // runs its own handler, which ends the dialog or leaves it open.
    wxStdDialogButtonSizer* ButtonRow(unsigned buttons, const wxString& okLabel = wxString(),
                                      const wxString& cancelLabel = wxString(),
                                      wxWindowID okId = wxID_OK);

    // Lays content and, below it, the button row (none when buttons is null)
    // inside the dialog's margin and fits the dialog to them.
    void SetContent(wxSizer* content, wxSizer* buttons);
    // Lays content and, at its right, a column of buttons (a find dialog's
    // actions) inside the dialog's margin and fits the dialog to them.
    void SetContentBesideButtons(wxSizer* content, wxSizer* buttonColumn);

    // A modal dialog's loop ends with the dialog, also when the end comes
    // while a window opened over it (a question a timer raised) runs a loop
    // of its own: the toolkit ends only the loop that runs, and the dialog's
    // would run on with the dialog gone. Such an end waits until the loops
    // above the dialog's have ended.
    int ShowModal() override;
    void EndModal(int retCode) override;

  private:
    // Ends the dialog once its own loop is the innermost again.
    class PendingEnd : public wxTimer {
      public:
        explicit PendingEnd(Dialog& dialog) : dialog_(dialog) {}
        void Ask(int retCode);
        void Notify() override;

      private:
        Dialog& dialog_;
        int retCode_ = 0;
    };

    bool OwnLoopIsInnermost() const;

    // The toolkit's loop depth at which the modal loop runs (0: unknown).
    int loopLevel_ = 0;
    PendingEnd pendingEnd_{*this};
    ChoiceEnterToDefault choiceEnter_;
    LabelMnemonics labelMnemonics_;
    BookKeys bookKeys_;
};

}  // namespace platwx
