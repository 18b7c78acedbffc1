// What the edit commands ask of the window layer: the dialog of the
// sentence as it was read (736), the dialog of alternative
// interpretations (735), and giving a view the keyboard focus back after a
// command. The window library of this module (cmd/wx) realises it and the
// application puts it in the commands' services; without one the dialogs answer
// Cancel and the focus stays where it is.
#pragma once

#include <string>
#include <vector>

class CquorinViewApi;

class CcmdEditWindowApi {
  public:
    virtual ~CcmdEditWindowApi() = default;

    // Shows the text read-only; true when the user sets it as the source.
    virtual bool ShowOriginalDialog(CquorinViewApi* view, const std::string& text) = 0;
    // Lists the solutions; the index chosen, -1 on Cancel.
    virtual int ShowOtherUnderstandDialog(CquorinViewApi* view,
                                          const std::vector<std::string>& solutions) = 0;
    virtual void FocusView(CquorinViewApi* view) = 0;
};
