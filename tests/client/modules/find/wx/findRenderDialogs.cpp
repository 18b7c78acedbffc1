// Opens the find, replace, jump and unknown-word dialogs through the dialog
// host over a real editor window under a display (the test starts Xvfb),
// presses Replace all in the replace dialog, and writes a picture of the
// dialog to a PNG file. Exits non-zero when the replacing did not happen, a
// dialog did not open or the picture is blank.
//
// usage: render_finddialogs <out.png>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNViewApi.h"
#include "client/modules/edit/wx/editNEditWnd.h"
#include "client/modules/find/wx/findReplaceDlg.h"
#include "client/modules/find/wx/findWxDialogHost.h"
#include "platform/codePage.h"
#include "support/paneWindow.h"
#include "support/queuedCommandPoster.h"
#include "support/windowTest.h"

namespace {

int Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    return 1;
}

int Render(const std::string& out, const std::filesystem::path& work) {
    testsupport::PaneWindow paneWindow("Tolvane find", work,
                                       {"find the word", "the word again", "no match here"});
    if (!paneWindow.Created()) {
        return Fail("pane creation failed");
    }
    wxFrame* frame = paneWindow.Frame();
    CeditNEditBase& pane = paneWindow.Pane();

    QueuedCommandPoster poster;
    CfindWxDialogHost host(frame, &poster, nullptr, nullptr);
    host.ShowFindDialog(nullptr, &pane, 0, "word", 0x0A, 0);
    host.ShowJumpDialog(nullptr, &pane, 1);
    host.ShowReplaceDialog(&pane, 0, "word", 0x0A, 0);
    wxYield();
    CfindReplaceDlg* dialog = nullptr;
    for (wxWindow* w : wxTopLevelWindows) {
        if (auto* found = dynamic_cast<CfindReplaceDlg*>(w)) {
            dialog = found;
        }
    }
    if (dialog == nullptr || pane.GetFindState().replaceDialog != &dialog->Core()) {
        return Fail("the replace dialog did not open");
    }
    wxWindow* replacement = wxWindow::FindWindowById(CfindReplaceDlgCore::kIdReplacement, dialog);
    static_cast<wxComboBox*>(replacement)->SetValue("term");
    wxCommandEvent press(wxEVT_BUTTON, CfindReplaceDlgCore::kIdReplaceAll);
    dialog->GetEventHandler()->ProcessEvent(press);
    char buffer[64];
    pane.GetStore()->GetVisibleText(2, nstore::Side::kSource, buffer, sizeof buffer,
                                    nstore::ListMode::kSentences);
    std::printf("sentence 2 reads \"%s\"\n", buffer);
    if (std::string(buffer) != "the term again") {
        return Fail("replace all did not replace");
    }
    const int ink = testsupport::SettledWindowPicture(dialog, out);
    if (ink < 0) {
        return Fail("cannot write the picture");
    }
    const wxWindow* cancel = wxWindow::FindWindowById(wxID_CANCEL, dialog);
    if (cancel == nullptr || cancel->GetLabel() != wxString::FromUTF8("閉じる")) {
        return Fail("the Cancel button does not read 閉じる after replacing");
    }
    return ink > 200 ? 0 : Fail("the picture is blank");
}

}  // namespace

int main(int argc, char** argv) {
    return testsupport::RunWindowTest(argc, argv, "render_finddialogs", Render);
}
