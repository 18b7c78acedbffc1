// One document window as a page of the main frame's document area: the
// document view above and the frame's progress line (a gauge and a text)
// below it, hidden until asked for. Menu commands and their update-UI
// requests that reach the page go to its view first.
#pragma once

#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/timer.h>

class CquorinViewDocApi;
class CquorinViewEnvApi;
class CquorinViewWnd;

class CquorinDocPage : public wxPanel {
  public:
    CquorinDocPage(wxWindow* parent, int direction, CquorinViewEnvApi* env,
                   CquorinViewDocApi* document);
    ~CquorinDocPage() override;

    CquorinViewWnd* View() const { return view_; }
    void ShowProgressLine(bool show);
    bool IsProgressLineShown() const;
    // The progress line's text and gauge position (0-100); a negative
    // position leaves the gauge as it is.
    void SetProgressLine(const wxString& text, int percent);
    // Clears the text after the delay.
    void ClearProgressLater(int milliseconds);

  protected:
    bool TryBefore(wxEvent& event) override;

  private:
    void OnClearTimer(wxTimerEvent& event);

    CquorinViewWnd* view_;
    wxPanel* progress_;
    wxGauge* gauge_;
    wxStaticText* text_;
    wxTimer clearTimer_;
};
