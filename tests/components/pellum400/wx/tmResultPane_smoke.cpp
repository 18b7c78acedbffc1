// Smoke test of the result pane: a small frame shows the pane with the rows of
// a real similar search, a screenshot is taken (TM_PANE_SHOT) and checked to
// show more than a blank window, and the list's cells are read back. Runs
// under Xvfb, started by the test command.
#include <spawn.h>
#include <sys/wait.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "components/pellum400/engine/tmEngine.h"
#include "components/pellum400/wx/tmResultPane.h"
#include "platform/codePage.h"
#include "support/tempDir.h"

extern char** environ;

namespace {

int g_result = 1;

int Run(std::vector<std::string> args, std::string* output) {
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    int pipes[2];
    if (pipe(pipes) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipes[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipes[0]);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipes[1]);
    char buffer[256];
    ssize_t n;
    while ((n = read(pipes[0], buffer, sizeof buffer)) > 0) {
        output->append(buffer, static_cast<size_t>(n));
    }
    close(pipes[0]);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) < 0) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<pellum::TmResultRow> SearchRows(const testsupport::TempDir& dir) {
    pellum::CtmEngine engine;
    engine.SetNames(dir.File("none.ini"), "/c/", dir.Folder());
    engine.Init();
    engine.AddPair("Save the file before you close the window.",
                   plat::Sjis("ウィンドウを閉じる前にファイルを保存してください。"), "user");
    engine.AddPair("Save the document before you close the window.",
                   plat::Sjis("ウィンドウを閉じる前に文書を保存してください。"), "user");
    engine.AddPair("Close the window.", plat::Sjis("ウィンドウを閉じます。"), "user");
    engine.SearchSimilar("Save the file before you close this window.");
    return engine.Results();
}

class SmokeApp : public wxApp {
  public:
    bool OnInit() override {
        rows_ = SearchRows(dir_);
        frame_ =
            new wxFrame(nullptr, wxID_ANY, "Translation memory", wxPoint(0, 0), wxSize(820, 240));
        pane_ = new pellum::CtmResultPane(frame_);
        pane_->SetRows(rows_);
        frame_->Show();
        CallAfter([this] { Check(); });
        return true;
    }

  private:
    void Check() {
        wxYield();
        wxMilliSleep(300);
        wxYield();
        std::string out;
        const char* shot = std::getenv("TM_PANE_SHOT");
        std::string file = shot != nullptr ? shot : dir_.File("pane.png");
        g_result = 0;
        if (Run({"/usr/bin/import", "-window", "root", file}, &out) != 0) {
            std::fprintf(stderr, "no screenshot\n");
            g_result = 1;
        }
        out.clear();
        if (g_result == 0 && (Run({"/usr/bin/identify", "-format", "%k", file}, &out) != 0 ||
                              std::stoi(out.empty() ? "0" : out) < 16)) {
            std::fprintf(stderr, "screenshot looks blank (%s colours)\n", out.c_str());
            g_result = 1;
        }
        auto* list = dynamic_cast<wxListCtrl*>(pane_->GetChildren().GetFirst()->GetData());
        // "Close the window." is too far from the sentence to be listed.
        if (rows_.size() != 2 || list == nullptr || list->GetItemCount() != 2 ||
            list->GetItemText(0, 0) != "88%" ||
            list->GetItemText(0, 2) !=
                wxString::FromUTF8("ウィンドウを閉じる前にファイルを保存してください。") ||
            list->GetItemText(1, 0) != "77%" || list->GetItemText(1, 3) != "user") {
            std::fprintf(stderr, "unexpected rows (%zu)\n", rows_.size());
            g_result = 1;
        }
        frame_->Destroy();
    }

    testsupport::TempDir dir_;
    std::vector<pellum::TmResultRow> rows_;
    wxFrame* frame_ = nullptr;
    pellum::CtmResultPane* pane_ = nullptr;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(SmokeApp);

int main(int argc, char** argv) {
    int rc = wxEntry(argc, argv);
    if (rc != 0) {
        std::fprintf(stderr, "the toolkit ended with %d\n", rc);
    }
    return rc != 0 ? rc : g_result;
}
