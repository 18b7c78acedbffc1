// Opens the word-registration dialog and the user-dictionary browser (the
// library staged beside the program, loaded as the command loads it) under a
// display, takes a picture of each while it is modal and confirms it: the
// registration must reach the user dictionary, and the browser must list it.
// Exits non-zero when a dialog does not open, a picture is blank or the
// entry is missing.
//
// Bulk registration is run the same way from a source file.
//
// usage: render_tdicdialogs <staged bin folder> <register.png> <browser.png> <bulk.png>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <stdlib.h>

#include <cstdio>
#include <functional>
#include <string>

#include "client/modules/cmd/tdic/cmdTdicLexview.h"
#include "client/modules/data/appParam/dataAppParamPath.h"
#include "client/modules/data/docParam/dataDocParamDictInfo.h"
#include "client/modules/tdic/wx/tdicDialogs.h"
#include "components/mtbridge/gloss/glossUserDict.h"
#include "platform/codePage.h"
#include "support/tempDir.h"
#include "support/windowPicture.h"
#include "support/windowTest.h"

namespace {

int Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    return 1;
}

wxDialog* ModalDialog() {
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog != nullptr && dialog->IsModal()) {
            return dialog;
        }
    }
    return nullptr;
}

// Pictures the modal dialog once it shows, lets prepare fill it, and ends
// it with OK; the ink of the picture goes to *ink.
void WhenModal(const std::string& out, std::function<void(wxDialog&)> prepare, int* ink) {
    wxTheApp->CallAfter([out, prepare, ink] {
        wxDialog* dialog = ModalDialog();
        if (dialog == nullptr) {
            WhenModal(out, prepare, ink);
            return;
        }
        prepare(*dialog);
        *ink = testsupport::SettledWindowPicture(dialog, out);
        dialog->EndModal(dialog->GetAffirmativeId() == wxID_OK && dialog->FindWindow(wxID_OK)
                             ? wxID_OK
                             : wxID_CANCEL);
    });
}

int Render(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: render_tdicdialogs <bin> <register.png> <browser.png> <bulk.png>\n");
        return 2;
    }
    testsupport::TempDir work;
    // The browser remembers its dictionary in the user's settings.
    setenv("XDG_CONFIG_HOME", work.File("config").c_str(), 1);
    {
        gloss::CglossUserDict dict;
        if (dict.Open(work.File("user.udc"), true, 2, true) != 0 ||
            dict.SetName(plat::Sjis("ユーザー辞書")) != 0 ||
            dict.Put("data", plat::Sjis("データ"), 0) != 0) {
            return Fail("cannot make the user dictionary");
        }
    }
    CmtBridgeDataDict user;
    user.SetPathName(work.File("user"));
    user.SetDictName(plat::Sjis("ユーザー辞書"));
    user.SetKind(kDictKindUserWrite);
    user.SetUsed(true);
    DdataDocParamDictInfo setup;
    setup.m_dictList.Add(user);
    DdataAppParamPath paths;

    auto* frame = new wxFrame(nullptr, wxID_ANY, "Tolvane", wxDefaultPosition, wxSize(400, 300));
    frame->Show();
    wxTheApp->SetTopWindow(frame);
    CtdicDialogs dialogs(frame);
    int registerInk = 0;
    WhenModal(
        std::string(argv[2]),
        [](wxDialog& dialog) {
            wxWindowList& children = dialog.GetChildren();
            for (wxWindow* child : children) {
                auto* text = dynamic_cast<wxTextCtrl*>(child);
                if (text != nullptr && text->GetValue().empty()) {
                    text->SetValue(wxString::FromUTF8("コンパイラ"));
                }
            }
        },
        &registerInk);
    dialogs.CreateDicRegDlg(0, nullptr, nullptr, paths, setup, "compiler", "", 0);
    gloss::CglossUserDict check;
    if (check.Open(work.File("user.udc"), false, 2, false) != 0 ||
        check.Lookup("compiler") == nullptr) {
        return Fail("the registration did not reach the dictionary");
    }
    if (registerInk < 200) {
        return Fail("the registration picture is blank");
    }

    // Bulk registration from a source file into the user dictionary.
    work.Write("source.txt", "virus\t" + plat::Sjis("ウイルス") + "\t0\r\n");
    int bulkInk = 0;
    const std::string sourceFile = work.File("source.txt");
    WhenModal(
        std::string(argv[4]),
        [&sourceFile](wxDialog& dialog) {
            for (wxWindow* child : dialog.GetChildren()) {
                if (auto* text = dynamic_cast<wxTextCtrl*>(child)) {
                    text->SetValue(wxString::FromUTF8(sourceFile));
                }
            }
        },
        &bulkInk);
    dialogs.CreateDicToolDlg(EcmdTdicTool::kCompile, 0, nullptr, nullptr, nullptr, paths, setup);
    gloss::CglossUserDict bulk;
    if (bulk.Open(work.File("user.udc"), false, 2, false) != 0 || bulk.Lookup("virus") == nullptr) {
        return Fail("bulk registration did not reach the dictionary");
    }
    if (bulkInk < 200) {
        return Fail("the bulk registration picture is blank");
    }

    Lexview lexview;
    if (lexview.Load(std::string(argv[1]) + "/lexview.so") != 1) {
        return Fail("the browser library did not load");
    }
    lexview.SetAppRegistryKey("Software\\Tolvane\\Render");
    int browserInk = 0;
    size_t rows = 0;
    WhenModal(
        std::string(argv[3]),
        [&rows](wxDialog& dialog) {
            for (wxWindow* child : dialog.GetChildren()) {
                if (auto* list = dynamic_cast<wxListCtrl*>(child)) {
                    rows = static_cast<size_t>(list->GetItemCount());
                }
            }
        },
        &browserInk);
    if (lexview.CallLexviewDlg(nullptr, nullptr, &paths, &setup) != 1) {
        return Fail("the browser did not run");
    }
    std::printf("browser rows: %zu\n", rows);
    frame->Destroy();
    if (rows != 3) {
        return Fail("the browser does not list the three entries");
    }
    return browserInk < 200 ? Fail("the browser picture is blank") : 0;
}

}  // namespace

int main(int argc, char** argv) {
    return testsupport::RunWithToolkit(argc, argv, Render);
}
