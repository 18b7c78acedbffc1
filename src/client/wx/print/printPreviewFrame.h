// The print preview window: the toolkit's preview with a bar that adds a
// page setup button ("ページ設定(&S)..."), and that reports its current page
// and zoom when it closes. Its keys work whichever control has the focus:
// Page Up and Page Down turn the pages, Ctrl+Home and Ctrl+End go to the
// first and the last, + and - zoom, Escape closes; outside the page number
// box Home, End, + and - need no Ctrl.
#pragma once

#include <wx/print.h>

#include <functional>

class CprintPreviewFrame : public wxPreviewFrame {
  public:
    // pageSetup runs the dialog; closed gets the page and zoom shown last.
    CprintPreviewFrame(wxPrintPreview* preview, wxWindow* parent, const wxString& title,
                       std::function<void()> pageSetup, std::function<void(int, int)> closed);

  protected:
    void CreateControlBar() override;

  private:
    void OnClose(wxCloseEvent& event);
    void OnKey(wxKeyEvent& event);

    std::function<void()> pageSetup_;
    std::function<void(int, int)> closed_;
};
