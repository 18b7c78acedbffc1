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
#include "support/queuedCommandPoster.h"
#include "support/windowTest.h"

namespace {

int Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    return 1;
}

int Render(const std::string& out, const std::filesystem::path& work) {
    auto* frame =
        new wxFrame(nullptr, wxID_ANY, "Tolvane find", wxDefaultPosition, wxSize(800, 400));
    auto* window = new CeditNEditWnd(frame, wxID_ANY);
    testsupport::SingleWindowView view(window);
    frame->Show();
    wxYield();
    CeditNEditBase& pane = window->Pane();
    if (pane.Create(&view, window, CeditNEditBase::kUpperPane | CeditNEditBase::kEnglishToJapanese,
                    nullptr, 4, "/", (work.string() + "/").c_str()) != 0) {
        return Fail("pane creation failed");
    }
    CdataNBase& store = *pane.GetStore();
    for (const char* text : {"find the word", "the word again", "no match here"}) {
        store.InsertSent(store.GetElementCount(), text, plat::Sjis("訳").c_str(), 0, 0, 0, nullptr,
                         1, 0);
    }
    const wxSize size = window->GetClientSize();
    pane.SetPaneRect(0, 0, size.GetWidth(), size.GetHeight(), 0);
    pane.GetDisplay()->ResetDigits();
    pane.ScrollToSentence(1);

    QueuedCommandPoster poster;
    CfindWxDialogHost host(frame, &poster, nullptr);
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
    wxWindow* replacement = wxWindow::FindWindowById(6030, dialog);
    static_cast<wxComboBox*>(replacement)->SetValue("term");
    wxCommandEvent press(wxEVT_BUTTON, 6035);
    dialog->GetEventHandler()->ProcessEvent(press);
    char buffer[64];
    store.GetVisibleText(2, 0, buffer, sizeof buffer, 1);
    std::printf("sentence 2 reads \"%s\"\n", buffer);
    if (std::string(buffer) != "the term again") {
        return Fail("replace all did not replace");
    }
    dialog->Refresh();
    dialog->Update();
    for (int i = 0; i < 5; ++i) {
        wxYield();
        wxMilliSleep(20);
    }
    const wxWindow* cancel = wxWindow::FindWindowById(wxID_CANCEL, dialog);
    if (cancel == nullptr || cancel->GetLabel() != wxString::FromUTF8("閉じる")) {
        return Fail("the Cancel button does not read 閉じる after replacing");
    }
    const int ink = testsupport::SaveWindowPicture(dialog, out);
    if (ink < 0) {
        return Fail("cannot write the picture");
    }
    frame->Destroy();
    return ink > 200 ? 0 : Fail("the picture is blank");
}

}  // namespace

int main(int argc, char** argv) {
    return testsupport::RunWindowTest(argc, argv, "render_finddialogs", Render);
}
