// What an editor pane asks of the document view that holds it: the view's
// client size for the pane layout, the document's modified flag, the
// terminology-update notification, whether the pane is the active pane of
// the active view, whether the terminology marks follow the document as it
// changes (the settings' live update), and the progress dialog of long pane
// operations. The view implements it.
#pragma once

#include <string>

class CeditNEditBase;

class CeditNViewApi {
  public:
    virtual ~CeditNViewApi() = default;
    virtual void GetClientSize(int* width, int* height) = 0;
    virtual void SetDocModified(bool modified) = 0;
    // Posts "WM_YOUGO_UPDATE_DISP_NOTIFY" (0, 0) to the view.
    virtual void PostTermUpdate() = 0;
    virtual bool IsActivePane(const CeditNEditBase* pane) = 0;
    // The settings' live update of the terminology marks is on; false
    // without settings.
    virtual bool IsTermLiveUpdate() = 0;
    // Refreshes the reverse-translation guidance for the active pane.
    virtual void UpdateReverseGuidance() = 0;
    // Shows or updates the modeless progress dialog; returns its cancel flag.
    virtual int ShowProgress(const std::string& title, const std::string& text, int range,
                             int position) = 0;
    virtual void CloseProgress() = 0;
};
