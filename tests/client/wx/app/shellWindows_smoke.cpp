// Smoke test of the shell's small windows under Xvfb: a splash window with a
// display time closes itself, and the About box shows the texts of
// "VersionInfo.ini" and the picture beside the program (a screenshot of it is
// left in SHELL_SHOT for a person to look at), and the start-up question about
// changed shared files writes its check box to the setting whichever button
// ends it (its picture beside SHELL_SHOT, "-boot" added to the name).
#include <spawn.h>
#include <sys/wait.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "client/modules/tool/wx/bootDLMsgDlg.h"
#include "client/wx/app/quorinAboutDlg.h"
#include "client/wx/app/splashWnd.h"

extern char** environ;

namespace {

int g_result = 1;

int Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
        waitpid(pid, &status, 0) < 0) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    return false;
}

class SmokeApp : public wxApp {
  public:
    bool OnInit() override {
        folder_ = std::string(TOLVANE_STAGE_DIR) + "/bin/";
        auto* splash = new CsplashWnd;
        if (!splash->Create(nullptr, 300, CsplashWnd::kCentreScreen) ||
            !splash->LoadBitmap(wxString::FromUTF8(folder_ + "SplashB.bmp"), -1, -1, -1)) {
            return Fail("no splash window");
        }
        if (splash->GetSize() != wxSize(480, 260)) {
            return Fail("the splash window does not take the picture's size");
        }
        splash_ = splash;
        splash->ShowSplash();
        CallAfter([this] { CheckSplashThenAbout(); });
        return true;
    }

  private:
    void CheckSplashThenAbout() {
        // The display time is 300 ms; give it well over that.
        for (int i = 0; i < 30 && splash_; ++i) {
            wxMilliSleep(50);
            wxYield();
        }
        bool ok = true;
        if (splash_) {
            ok = Fail("the splash window did not close after its display time");
            splash_->Destroy();
        }
        DquorinAboutInfo info;
        info.programFolder = folder_;
        info.direction = 0;
        info.engineVersion = "gloss-1";
        info.userName = "translator";
        info.userFolder = "/home/translator/";
        // Started 1 h 2 min 5 s ago: the seconds shown grow while a slow
        // machine builds the box, the minutes do not.
        info.startTime = std::time(nullptr) - 3725;
        auto* about = new CquorinAboutDlg(nullptr, info);
        about->Show();
        wxYield();
        wxMilliSleep(300);
        wxYield();
        auto text = [about](int id) {
            auto* control = dynamic_cast<wxStaticText*>(about->FindWindow(id));
            return control != nullptr ? control->GetLabel().utf8_string() : std::string("?");
        };
        auto* information =
            dynamic_cast<wxTextCtrl*>(about->FindWindow(CquorinAboutDlg::kIdInformation));
        std::string infoText = information != nullptr ? information->GetValue().utf8_string() : "";
        if (text(CquorinAboutDlg::kIdTitle) != "Tolvane" ||
            text(CquorinAboutDlg::kIdVersion) != "Version 1.0" ||
            text(CquorinAboutDlg::kIdBuild).find("ビルド番号(EJ)：") != 0 ||
            infoText.find("ユーザー名：translator") == std::string::npos ||
            infoText.find("0 日01時間02分") == std::string::npos ||
            about->FindWindow(CquorinAboutDlg::kIdPicture) == nullptr) {
            ok = Fail("the About box lacks its texts or picture");
        }
        const char* shot = std::getenv("SHELL_SHOT");
        if (shot != nullptr && Spawn({"/usr/bin/import", "-window", "root", shot}) != 0) {
            ok = Fail("no screenshot");
        }
        about->Destroy();
        if (!CheckBootQuestion(shot)) {
            ok = false;
        }
        g_result = ok ? 0 : 1;
    }

    // Ticks "do not show" and answers yes inside the dialog's own loop.
    bool CheckBootQuestion(const char* shot) {
        int setting = 1;
        CbootDLMsgDlg dialog(nullptr, setting);
        bool pictured = true;
        CallAfter([&dialog, &pictured, shot] {
            wxCheckBox* box = nullptr;
            for (wxWindow* child : dialog.GetChildren()) {
                if (auto* check = dynamic_cast<wxCheckBox*>(child)) {
                    box = check;
                }
            }
            if (box == nullptr || box->GetValue()) {
                dialog.EndModal(wxID_ABORT);
                return;
            }
            box->SetValue(true);
            wxYield();
            if (shot != nullptr) {
                std::string name = shot;
                name.insert(name.rfind('.'), "-boot");
                pictured = Spawn({"/usr/bin/import", "-window", "root", name}) == 0;
            }
            wxCommandEvent yes(wxEVT_BUTTON, wxID_OK);
            yes.SetEventObject(dialog.FindWindow(wxID_OK));
            dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(yes);
        });
        if (dialog.ShowModal() != wxID_OK || setting != 0) {
            return Fail("the start-up question did not answer yes with its setting written");
        }
        return pictured || Fail("no screenshot of the start-up question");
    }

    std::string folder_;
    wxWeakRef<CsplashWnd> splash_;
};

}  // namespace

int main(int argc, char** argv) {
    wxApp::SetInstance(new SmokeApp);
    wxEntry(argc, argv);
    return g_result;
}
