// The start-up benchmark's peer: the least a wxWidgets GTK program does to
// show a window. It shows one empty frame and then appends "shown" to the
// file named by its argument, at the same point where the program writes
// its start-up's last trace line, and runs until it is terminated.
#include <wx/app.h>
#include <wx/frame.h>

#include <fstream>

class MinimalFrameApp : public wxApp {
  public:
    bool OnInit() override {
        if (argc < 2) {
            return false;
        }
        auto* frame =
            new wxFrame(nullptr, wxID_ANY, "minimal", wxDefaultPosition, wxSize(800, 600));
        frame->Show();
        std::ofstream(argv[1].utf8_string(), std::ios::app) << "shown\n";
        return true;
    }
};

wxIMPLEMENT_APP(MinimalFrameApp);
