// The start-up benchmark's peer: the least a wxWidgets GTK program does to
// show a window. It shows one empty frame and runs until it is terminated.
#include <wx/app.h>
#include <wx/frame.h>

class MinimalFrameApp : public wxApp {
  public:
    bool OnInit() override {
        auto* frame =
            new wxFrame(nullptr, wxID_ANY, "minimal", wxDefaultPosition, wxSize(800, 600));
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(MinimalFrameApp);
