// Every modal window the program runs, message boxes included: the
// toolkit's native message box is no modal wxDialog a look at the top-level
// windows would find, so the toolkit's modal hook counts them all, and the
// progress windows that hold the program tell the hook too. Requests
// of other processes wait while one is open; while automation calls run or
// the program is closed from outside, a box is not shown at all (it would
// wait on a user who may not be there) and its text is kept as the reason,
// a progress window goes unseen as its work goes on; and a close request
// from outside cancels the open ones, innermost first, and then the unseen
// progress windows, which stops their work.
#pragma once

#include <wx/modalhook.h>

#include <string>
#include <vector>

class CquorinModalWatch : public wxModalDialogHook {
  public:
    CquorinModalWatch() { Register(); }
    ~CquorinModalWatch() override { Unregister(); }
    CquorinModalWatch(const CquorinModalWatch&) = delete;
    CquorinModalWatch& operator=(const CquorinModalWatch&) = delete;

    bool IsModalOpen() const { return !open_.empty(); }

    // Counted: while on, a modal window other than a file chooser is not
    // shown; it answers Cancel at once and its text is kept.
    void RefuseBoxes(bool on);
    // The texts (Shift-JIS) of the boxes refused since the last call.
    std::string TakeRefusedText();

    // Ends the innermost open modal window as its close button would (its
    // answer is Cancel), else the innermost unseen progress window; false
    // when there is none.
    bool CancelInnermost();

  protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

  private:
    std::vector<wxDialog*> open_;
    // Progress windows not shown while boxes were refused: their work holds
    // the program (a script's load) and only the program's end stops it.
    std::vector<wxDialog*> unseen_;
    int refusing_ = 0;
    std::string refused_;
};
