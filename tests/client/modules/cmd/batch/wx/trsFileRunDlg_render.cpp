// Opens the batch translation dialog under a display (the test starts
// Xvfb), adds three files, moves one, switches the output folder kind back
// and forth through the controls, writes a picture of the dialog and
// starts the batch with the start button. Exits non-zero when a control
// does not show what the core says, the picture is blank or the dialog did
// not end with the choice.
//
// usage: render_trsfilerundlg <dialog.png>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstdio>
#include <string>

#include "client/modules/cmd/wx/toolTrsFileRunDlg.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "platform/codePage.h"
#include "platform/wx/sjisWxText.h"
#include "support/windowPicture.h"
#include "support/windowTest.h"

namespace {

// Hands the condition back so that Render can fold it into ok with &=. That operator does not
// short-circuit, so a failed check is printed and the later ones still run.
bool Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "FAILED: %s\n", what);
    }
    return condition;
}

// Looks only below the given dialog. The result is null when no window there has the id, or when
// the one found is not of the Control class.
template <class Control>
Control* Find(wxWindow* dialog, int id) {
    return dynamic_cast<Control*>(wxWindow::FindWindowById(id, dialog));
}

// Runs the control's handler before returning, so the next line of a test can already check the
// effect.
void Click(wxWindow* dialog, int id) {
    wxWindow* control = wxWindow::FindWindowById(id, dialog);
    wxEventType type = wxEVT_BUTTON;
    if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
        // Sending the event does not change the radio button, and setting its value sends no
        // event, so a real click needs both. The value goes first because a handler may read it.
        radio->SetValue(true);
        type = wxEVT_RADIOBUTTON;
    }
    wxCommandEvent event(type, id);
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
    wxTheApp->ProcessPendingEvents();  // commands that open windows run after the click
}

// Five rounds of event handling with 20 ms pauses, at least 100 ms in all, give the display time
// to deliver its paint and layout events between them.
void Settle() {
    for (int i = 0; i < 5; ++i) {
        wxYield();
        wxMilliSleep(20);
    }
}

int Render(const std::string& out, const std::filesystem::path& work) {
    using D = CtoolTrsFileRunDlg;
    CdataAppParam app;
    CmsgRecordingDisplay display;
    CmsgApi msg(display);
    CtoolTrsFileRunDlgCore core(0, app, &msg, nullptr);
    core.Load();
    const std::string folder = plat::SjisFromUtf8(work.string()) + "/";
    const std::string output = folder + "out";
    CtoolTrsFileRunDlg dialog(nullptr, core);
    bool ok = true;
    // Stays -1 unless the picture is taken, so the ink check after the dialog also fails if the
    // steps never got that far.
    int ink = -1;
    // ShowModal blocks, so the steps are queued first and run inside its event loop. They capture
    // by reference, which holds because the locals outlive the modal loop.
    dialog.CallAfter([&] {
        Settle();
        // report.txt is given twice and the list must drop the repeat: four paths, three entries.
        dialog.AddPaths({folder + "report.txt", folder + plat::Sjis("議事録.txt"),
                         folder + "notes.txt", folder + "report.txt"});
        auto* list = Find<wxListBox>(&dialog, D::kIdList);
        ok &= Check(list != nullptr && list->GetCount() == 3, "three files listed");
        ok &= Check(Find<wxStaticText>(&dialog, D::kIdCount)->GetLabel() ==
                        wxString::FromUTF8("追加されたファイル数 = 3"),
                    "count text");
        ok &= Check(Find<wxButton>(&dialog, D::kIdStart)->IsEnabled(), "start enabled");
        // The three entries just added are all selected, and an entry can be moved only when it is
        // the single one selected.
        ok &= Check(!Find<wxButton>(&dialog, D::kIdUp)->IsEnabled(), "up disabled for three");

        // Entry 2 is notes.txt, the last of three, so it can only go up. After the click it must
        // stand at index 1 with the selection still on it, or a second click would move another
        // file.
        dialog.SelectEntries({2});
        ok &= Check(Find<wxTextCtrl>(&dialog, D::kIdSelectedPath)->GetValue() ==
                        plat::WxFromSjis(folder + "notes.txt"),
                    "selected path shown");
        ok &= Check(!Find<wxButton>(&dialog, D::kIdDown)->IsEnabled(), "down disabled at end");
        Click(&dialog, D::kIdUp);
        ok &= Check(core.GetFiles()[1] == folder + "notes.txt" && list->IsSelected(1),
                    "moved up and still selected");

        Click(&dialog, D::kIdBesideKind);
        ok &= Check(!Find<wxButton>(&dialog, D::kIdChooseFolder)->IsEnabled(),
                    "folder button off beside the inputs");
        Click(&dialog, D::kIdFolderKind);
        ok &= Check(Find<wxButton>(&dialog, D::kIdChooseFolder)->IsEnabled(),
                    "folder button on for a folder");
        ok &= Check(!Find<wxChoice>(&dialog, D::kIdOutFilter)->IsEnabled() &&
                        Find<wxChoice>(&dialog, D::kIdInFilter)->IsEnabled(),
                    "only the input side can be chosen");
        // Setting the text sends a text event, as typing does, which is how the folder reaches the
        // core. The path has no final slash here; the choice checked after the dialog has one.
        Find<wxTextCtrl>(&dialog, D::kIdFolder)->SetValue(plat::WxFromSjis(output));
        Settle();
        ink = testsupport::SaveWindowPicture(&dialog, out);
        // Must be the last step, since a successful start ends the modal loop and lets ShowModal
        // return wxID_OK.
        Click(&dialog, D::kIdStart);
    });
    const int answer = dialog.ShowModal();
    ok &= Check(answer == wxID_OK, "started");
    ok &= Check(ink > 2000, "picture not blank");
    ok &= Check(core.GetChoice().files.size() == 3 && core.GetChoice().outputFolder == output + "/",
                "choice handed over");
    ok &= Check(display.Messages().empty(), "no message");
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return testsupport::RunWindowTest(argc, argv, "render_trsfilerundlg", Render);
}
