// The frame of a test program that shows real windows under Xvfb (the test
// command starts it) and writes a picture for a person to look at: the
// toolkit started without an event loop, a fresh work folder, the picture's
// path from the command line, and the checks such programs make on a
// picture. Header-only: only programs built against wxWidgets include it.
#pragma once

#include <unistd.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/window.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "client/modules/edit/pane/editNViewApi.h"
#include "support/windowPicture.h"

namespace testsupport {

// The view of an editor pane that is alone in its window.
class SingleWindowView : public CeditNViewApi {
  public:
    explicit SingleWindowView(wxWindow* window) : window_(window) {}
    void GetClientSize(int* w, int* h) override { window_->GetClientSize(w, h); }
    void SetDocModified(bool) override {}
    void PostTermUpdate() override {}
    bool IsActivePane(const CeditNEditBase*) override { return true; }
    bool IsTermLiveUpdate() override { return false; }
    void UpdateReverseGuidance() override {}
    int ShowProgress(const std::string&, const std::string&, int, int) override { return 0; }
    void CloseProgress() override {}

  private:
    wxWindow* window_;
};

// Runs body(argc, argv) with the toolkit started and its image handlers
// ready, without an event loop of its own (modal dialogs run theirs).
// The toolkit sees the program's name only: the arguments are the test's.
// The program's exit code: body's, or 1 without a display.
inline int RunWithToolkit(int argc, char** argv, const std::function<int(int, char**)>& body) {
    wxApp::SetInstance(new wxApp);
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(toolkitArgc, toolkitArgv)) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    wxInitAllImageHandlers();
    const int result = body(argc, argv);
    wxEntryCleanup();
    return result;
}

// Runs body(picture path, work folder) with the toolkit started; the work
// folder is removed afterwards. The program's exit code: body's, 2 without
// a picture path, 1 without a display.
inline int RunWindowTest(
    int argc, char** argv, const char* name,
    const std::function<int(const std::string&, const std::filesystem::path&)>& body) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <out.png>\n", name);
        return 2;
    }
    return RunWithToolkit(argc, argv, [name, &body](int, char** args) {
        const std::filesystem::path work = std::filesystem::temp_directory_path() /
                                           (std::string(name) + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(work);
        const int result = body(args[1], work);
        std::filesystem::remove_all(work);
        return result;
    });
}

}  // namespace testsupport
