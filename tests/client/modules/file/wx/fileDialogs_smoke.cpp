// Smoke test of the file dialogs under Xvfb. The property dialog shows the
// name, location and size of a real file and the sentence count; an
// untitled document shows "新規" and empty fields. The pre-open dialog
// starts on the given encoding and direction; the open dialog carries its
// added controls. Screenshots go to FILE_SHOT-*.png.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "client/modules/cmd/file/cmdFileHost.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/appParam/dataFileDialogFilter.h"
#include "client/modules/data/docParam/dataDocParamRecords.h"
#include "client/modules/data/io/dataCodePage.h"
#include "client/modules/file/wx/fileCustomOpenDlg.h"
#include "client/modules/file/wx/filePreOpenTypeDlg.h"
#include "client/modules/file/wx/filePropertyDlg.h"
#include "client/seams/quorinCommandIds.h"
#include "platform/codePage.h"

// Drives three file dialogs from inside one running wxWidgets event loop and turns what they show
// into the process exit status. main installs the application object and enters wxWidgets; OnInit
// queues Run, which opens the dialogs one after another, reads their controls by window id and
// gathers the outcomes in one flag. The modal dialogs block Run, so a queued call or a timer must
// close them. The exit status starts as failure and becomes 0 when Run gets to its end with every
// check passed.
extern char** environ;

namespace {

int g_result = 1;

// Captures the whole root window by running an external program and waiting for it, so the dialog
// stays as it is until the picture is taken. Without FILE_SHOT in the environment it does nothing.
void Shot(const char* name) {
    const char* base = std::getenv("FILE_SHOT");
    if (base == nullptr) {
        return;
    }
    std::string path = std::string(base) + "-" + name + ".png";
    std::vector<std::string> args = {"/usr/bin/import", "-window", "root", path};
    std::vector<char*> argv;
    // The pointers refer to the strings' own buffers, so args must not change or go away before
    // the spawn.
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    // posix_spawn finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0) {
        waitpid(pid, &status, 0);
    }
}

// Handles pending events for about 300 ms, six rounds of 50 ms, so that a dialog shown without its
// own modal loop gets laid out and painted.
void Settle() {
    for (int i = 0; i < 6; ++i) {
        wxYield();
        wxMilliSleep(50);
    }
}

// Hands the condition back so the caller can fold it into its flag; a failure is printed and the
// later checks still run.
bool Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "FAILED: %s\n", what);
    }
    return ok;
}

// A missing control gives "?", which keeps it apart from a control that is there but empty.
std::string Field(wxWindow* dialog, int id) {
    auto* text = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
    return text != nullptr ? text->GetValue().utf8_string() : "?";
}

class SmokeApp : public wxApp {
  public:
    bool OnInit() override {
        // Queued rather than called, because the main loop starts after OnInit returns and Run
        // needs it for ExitMainLoop.
        CallAfter([this] { Run(); });
        return true;
    }

  private:
    void Run() {
        bool ok = true;
        // mkdtemp writes the final name into this buffer, so it has to be a writable array.
        char folderTemplate[] = "/tmp/file-dialogs-XXXXXX";
        const std::string folder = std::string(mkdtemp(folderTemplate)) + "/";
        // The temporary stream closes at the end of this statement, so all 12 bytes are on disk
        // before the dialog asks for the size.
        std::ofstream(folder + "a.txt") << "twelve bytes";

        DdataDocParamFileDetail detail;
        detail.m_nFileKind = 2;
        detail.m_strPath = folder + "a.txt";
        detail.m_strDocName = "doc1";
        detail.m_nSentCount = 42;
        auto* properties = new CfilePropertyDlg(nullptr, detail);
        properties->Show();
        Settle();
        // The document name comes first and the file name follows in parentheses, without its
        // folder.
        ok &= Check(Field(properties, CfilePropertyHeadNoteDlg::kIdFileName) == "doc1(a.txt)",
                    "file name field");
        ok &= Check(Field(properties, CfilePropertyHeadNoteDlg::kIdLocation) == folder,
                    "location field");
        ok &= Check(Field(properties, CfilePropertyHeadNoteDlg::kIdSize) == "12 バイト",
                    "size field");
        ok &= Check(Field(properties, CfilePropertyHeadNoteDlg::kIdFileType) == "テキストファイル",
                    "file type field");
        ok &= Check(!Field(properties, CfilePropertyHeadNoteDlg::kIdModificationTime).empty(),
                    "modification time");
        wxListCtrl* list = properties->GetPage()->GetList();
        // Row 0, column 1 holds the count given in m_nSentCount.
        ok &= Check(list->GetItemText(0, 1) == "42", "sentence count");
        Shot("properties");
        properties->Destroy();

        DdataDocParamFileDetail untitled;
        untitled.m_nSentCount = 3;
        auto* empty = new CfilePropertyDlg(nullptr, untitled);
        empty->Show();
        Settle();
        ok &= Check(Field(empty, CfilePropertyHeadNoteDlg::kIdFileName) == "新規" &&
                        Field(empty, CfilePropertyHeadNoteDlg::kIdSize).empty() &&
                        Field(empty, CfilePropertyHeadNoteDlg::kIdModificationTime).empty(),
                    "untitled document");
        empty->Destroy();

        CdataAppParam app;
        auto* preOpen = new CfilePreOpenTypeDlg(nullptr, app, 1, 51932, nullptr);
        preOpen->SetDirectionSwitch(false);
        // Has to be queued before ShowModal, which blocks; the dialog's modal loop then runs it.
        // Capturing ok by reference works because Run is still waiting in ShowModal at that time.
        CallAfter([preOpen, &ok] {
            Settle();
            auto* encoding =
                dynamic_cast<wxChoice*>(preOpen->FindWindow(CfilePreOpenTypeDlg::kIdEncoding));
            auto* je =
                dynamic_cast<wxRadioButton*>(preOpen->FindWindow(CfilePreOpenTypeDlg::kIdJe));
            ok &= Check(encoding != nullptr &&
                            encoding->GetSelection() == GetReadingCodePageIndex(51932) &&
                            encoding->GetString(0) == wxString::FromUTF8("自動判定"),
                        "EUC-JP chosen, detection offered first");
            // Switching the direction off disables the button but leaves it selected, so the user
            // still sees the direction.
            ok &= Check(je != nullptr && je->GetValue() && !je->IsEnabled(),
                        "direction shown, not changeable");
            Shot("preopen");
            preOpen->EndModal(wxID_CANCEL);
        });
        preOpen->ShowModal();
        preOpen->Destroy();

        DcmdFileDialogRequest request;
        request.commandId = kCmdFileOpen;
        request.direction = 0;
        request.filter = BuildFileDialogFilter(kCmdFileOpen, 0, 0, false);
        request.filterIndex = 2;
        CfileCustomOpenDlg open(nullptr, app, request, nullptr);
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&open](wxTimerEvent&) {
            Shot("open");
            open.EndModal(wxID_CANCEL);
        });
        // Fires once, 1.5 seconds on, from inside the modal loop started on the next line; without
        // it ShowModal would wait for a user.
        timer.StartOnce(1500);
        ok &= Check(open.ShowModal() == wxID_CANCEL, "open dialog cancelled");

        // rmdir removes empty folders only, so the file has to go first.
        std::remove((folder + "a.txt").c_str());
        rmdir(folder.c_str());
        g_result = ok ? 0 : 1;
        ExitMainLoop();
    }
};

}  // namespace

int main(int argc, char** argv) {
    wxApp::SetInstance(new SmokeApp);
    wxEntry(argc, argv);
    return g_result;
}
