#include "client/wx/print/printPreviewFrame.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "platform/wx/sjisWxText.h"

namespace {

class CprintPreviewBar : public wxPreviewControlBar {
  public:
    CprintPreviewBar(wxPrintPreviewBase* preview, wxWindow* parent, std::function<void()> pageSetup)
        : wxPreviewControlBar(preview, wxPREVIEW_DEFAULT, parent),
          pageSetup_(std::move(pageSetup)) {}

    void CreateButtons() override {
        wxPreviewControlBar::CreateButtons();
        auto* setup = new wxButton(this, wxID_ANY, plat::WxLiteral("ページ設定(&S)..."));
        setup->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            // The dialog may close this preview: run it after the click.
            CallAfter([run = pageSetup_] { run(); });
        });
        if (wxSizer* sizer = GetSizer()) {
            sizer->Add(setup, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
            sizer->Layout();
        }
    }

  private:
    std::function<void()> pageSetup_;
};

}  // namespace

CprintPreviewFrame::CprintPreviewFrame(wxPrintPreview* preview, wxWindow* parent,
                                       const wxString& title, std::function<void()> pageSetup,
                                       std::function<void(int, int)> closed)
    : wxPreviewFrame(preview, parent, title, wxDefaultPosition, wxSize(900, 1000)),
      pageSetup_(std::move(pageSetup)),
      closed_(std::move(closed)) {
    Bind(wxEVT_CLOSE_WINDOW, &CprintPreviewFrame::OnClose, this);
    // Escape leaves the preview whichever of its controls has the focus.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers()) {
            Close();
            return;
        }
        event.Skip();
    });
}

void CprintPreviewFrame::CreateControlBar() {
    m_controlBar = new CprintPreviewBar(m_printPreview, this, pageSetup_);
    m_controlBar->CreateButtons();
}

void CprintPreviewFrame::OnClose(wxCloseEvent& event) {
    if (closed_ && m_printPreview != nullptr) {
        closed_(m_printPreview->GetCurrentPage(), m_printPreview->GetZoom());
    }
    closed_ = nullptr;
    event.Skip();
}
