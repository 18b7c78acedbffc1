// The dialog that makes a new translation memory: its name (also the file's
// name), the direction of its pairs, the folder it goes in, and whether new
// pairs go to it from now on. OK hands the values to the caller, whose
// answer keeps the dialog open when the memory could not be made.
#pragma once

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>

#include "platform/wx/dialogWx.h"

namespace pellum {

struct TmNewMemory {
    std::string name;    // program text
    std::string folder;  // program text, without the last "/"
    int sourceLanguage = 0;
    bool forRegistration = true;
};

class CtmNewMemoryDialog : public platwx::Dialog {
  public:
    // create makes the memory and tells the user what failed; false keeps
    // the dialog open.
    using Create = std::function<bool(const TmNewMemory&)>;

    CtmNewMemoryDialog(wxWindow* parent, const TmNewMemory& start, Create create);

    // The name typed, checked: empty text when it cannot name a file.
    static std::string FileName(const wxString& typed);

    wxChoice* Direction() const { return direction_; }

  private:
    bool TransferDataFromWindow() override;
    void ChooseFolder();

    Create create_;
    wxTextCtrl* name_;
    wxChoice* direction_;
    wxTextCtrl* folder_;
    wxCheckBox* forRegistration_;
};

}  // namespace pellum
