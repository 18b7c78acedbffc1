// The print preview window: the toolkit's preview with a bar that adds a
// page setup button ("ページ設定(&S)..."), and that reports its current page
// and zoom when it closes.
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

    std::function<void()> pageSetup_;
    std::function<void(int, int)> closed_;
};
