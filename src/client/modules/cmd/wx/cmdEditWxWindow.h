// The edit commands' dialogs as windows, modal to the view's window, and
// the focus given back to a view. The application makes one with the way
// it finds a view's window and gives a view the focus, and registers it
// with SetEditWindow.
#pragma once

#include <wx/window.h>

#include <functional>

#include "client/modules/cmd/edit/cmdEditWindowApi.h"

class CcmdEditWxWindow : public CcmdEditWindowApi {
  public:
    CcmdEditWxWindow(std::function<wxWindow*(CquorinViewApi*)> windowOf,
                     std::function<void(CquorinViewApi*)> focusView)
        : windowOf_(std::move(windowOf)), focusView_(std::move(focusView)) {}

    bool ShowOriginalDialog(CquorinViewApi* view, const std::string& text) override;
    int ShowOtherUnderstandDialog(CquorinViewApi* view,
                                  const std::vector<std::string>& solutions) override;
    void FocusView(CquorinViewApi* view) override;

  private:
    wxWindow* WindowOf(CquorinViewApi* view) const { return windowOf_ ? windowOf_(view) : nullptr; }

    std::function<wxWindow*(CquorinViewApi*)> windowOf_;
    std::function<void(CquorinViewApi*)> focusView_;
};
