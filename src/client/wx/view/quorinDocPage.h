// One document window as a page of the main frame's document area: the
// translation child frame's window. The document view sits above the
// frame's progress line (a gauge and a text), which is hidden until asked
// for; the page realises the child frame core's timers (icon animation,
// progress clearing). Menu commands and their update-UI
// requests that reach the page go to its view first.
#pragma once

#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <functional>
#include <memory>

#include "client/view/quorinChildFrame.h"

class CquorinDocPrinting;
class CquorinViewDocApi;
class CquorinViewEnvApi;
class CquorinViewWnd;

class CquorinDocPage : public wxPanel, public CquorinChildFrameHost {
  public:
    // direction: 0 English to Japanese, 1 Japanese to English.
    CquorinDocPage(wxWindow* parent, int direction, CquorinViewEnvApi* env,
                   CquorinViewDocApi* document, CquorinFrameAppApi* app,
                   CquorinEngineLinkApi* engines);
    ~CquorinDocPage() override;

    // Creates the view's panes in this frame; -1 when the view refuses.
    int CreateView(const char* systemFolder, const char* workFolder);
    CquorinViewWnd* View() const { return view_; }
    // Printing and preview of this window's document.
    CquorinDocPrinting& Printing() { return *printing_; }
    CquorinChildFrame& Frame() { return *frame_; }
    bool IsProgressLineShown() const;

    // CquorinChildFrameHost
    unsigned TickCount() override;
    void SetProgressLine(const std::string& text, int percent) override;
    void ClearProgressLater(int milliseconds) override;
    void ShowProgressLine(bool show) override;
    void StartIconTimer(int milliseconds) override;
    void StopIconTimer() override;
    void SetTabIcon(bool running) override;
    bool IsWindowVisible() override { return IsShownOnScreen(); }
    // A page always fills the main frame's document area: there is nothing
    // to enlarge.
    void MaximizeInParent() override {}
    void ResetPaneForIdle() override;

  protected:
    bool TryBefore(wxEvent& event) override;

  private:
    void OnTimer(wxTimerEvent& event);
    // Keys the window's shortcuts name become their commands.
    void OnCharHook(wxKeyEvent& event);

    int direction_;
    std::unique_ptr<CquorinChildFrame> frame_;
    CquorinViewWnd* view_;
    wxPanel* progress_;
    wxGauge* gauge_;
    wxStaticText* text_;
    wxTimer clearTimer_;
    wxTimer iconTimer_;
    std::function<void(bool)> tabIcon_;
    std::unique_ptr<CquorinDocPrinting> printing_;
};
