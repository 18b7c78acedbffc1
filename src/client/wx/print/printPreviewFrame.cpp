/*
 * Builds the preview window, turns keys into calls on the toolkit's control bar and reports the
 * last page and zoom on closing. The page setup callback goes from the frame through
 * CreateControlBar into the bar and its extra button. Keys arrive through the char hook before the
 * focused control sees them; those without a use here are passed on. The closed callback runs
 * before the toolkit's own close handler takes the preview down.
 */
#include "client/wx/print/printPreviewFrame.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "platform/wx/showSizeWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

class CprintPreviewBar : public wxPreviewControlBar {
  public:
    CprintPreviewBar(wxPrintPreviewBase* preview, wxWindow* parent, std::function<void()> pageSetup)
        : wxPreviewControlBar(preview, wxPREVIEW_DEFAULT, parent),
          pageSetup_(std::move(pageSetup)) {}

    void CreateButtons() override {
        // The toolkit's buttons come first, because this call also sets the sizer the new button
        // joins below.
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
    platwx::SetSizeBeforeShow(*this, GetSize());
    Bind(wxEVT_CLOSE_WINDOW, &CprintPreviewFrame::OnClose, this);
    Bind(wxEVT_CHAR_HOOK, &CprintPreviewFrame::OnKey, this);
}

void CprintPreviewFrame::OnKey(wxKeyEvent& event) {
    const int modifiers = event.GetModifiers();
    if (event.GetKeyCode() == WXK_ESCAPE && modifiers == wxMOD_NONE) {
        Close();
        return;
    }
    const bool plain = modifiers == wxMOD_NONE || modifiers == wxMOD_SHIFT;
    const bool control = modifiers == wxMOD_CONTROL;
    // The page number box keeps its own Home, End and typing.
    const bool inText = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus()) != nullptr;
    // Home alone in the page number box gives plain and inText, so free is false and the box gets
    // the key; Ctrl+Home is free anywhere.
    const bool free = control || (plain && !inText);
    wxPreviewControlBar* bar = m_controlBar;
    std::function<void()> action;
    bool allowed = free;
    switch (event.GetKeyCode()) {
        case WXK_PAGEDOWN:
        case WXK_NUMPAD_PAGEDOWN:
            action = [bar] { bar->OnNext(); };
            // Overrides free, so that Page Down turns the page even from inside the page number
            // box.
            allowed = plain || control;
            break;
        case WXK_PAGEUP:
        case WXK_NUMPAD_PAGEUP:
            action = [bar] { bar->OnPrevious(); };
            allowed = plain || control;
            break;
        case WXK_HOME:
        case WXK_NUMPAD_HOME:
            action = [bar] { bar->OnFirst(); };
            break;
        case WXK_END:
        case WXK_NUMPAD_END:
            action = [bar] { bar->OnLast(); };
            break;
        case '+':
        // Taken as + too, for layouts where + is Shift with this key.
        case '=':
        case WXK_ADD:
        case WXK_NUMPAD_ADD:
            action = [bar] { bar->DoZoomIn(); };
            break;
        case '-':
        case WXK_SUBTRACT:
        case WXK_NUMPAD_SUBTRACT:
            action = [bar] { bar->DoZoomOut(); };
            break;
        default:
            break;
    }
    // The actions hold bar unchecked; this is where they run, so the null test belongs here.
    if (action && allowed && bar != nullptr) {
        action();
        return;
    }
    event.Skip();
}

void CprintPreviewFrame::CreateControlBar() {
    // Initialize calls this after the constructor has finished, so pageSetup_ is already filled.
    m_controlBar = new CprintPreviewBar(m_printPreview, this, pageSetup_);
    m_controlBar->CreateButtons();
}

void CprintPreviewFrame::OnClose(wxCloseEvent& event) {
    if (closed_ && m_printPreview != nullptr) {
        closed_(m_printPreview->GetCurrentPage(), m_printPreview->GetZoom());
    }
    // Emptied so that a second close event cannot report twice.
    closed_ = nullptr;
    // Lets the toolkit's handler run next; it deletes the preview, which is why the page and zoom
    // are read above.
    event.Skip();
}
