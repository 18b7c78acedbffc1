// Opens the bulk phrase dialog over a real editor window under a display
// (the test starts Xvfb), sets a phrase on every match through its button,
// then opens the bulk registration dialog, changes scope and conditions
// through its controls and presses OK; writes a picture of each dialog, the
// registration dialog's beside the phrase dialog's. Exits non-zero when a
// dialog did not act as its core says or a picture is blank.
//
// usage: render_cmddialogs <phrasedialog.png>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "client/modules/cmd/wx/attrPhraseCollectDlg.h"
#include "client/modules/cmd/wx/trmCollectEntryDlg.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/wx/editNEditWnd.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "platform/codePage.h"
#include "support/paneWindow.h"
#include "support/windowTest.h"

namespace {

// Checks that two wx dialogs and their cores stay in step. Render drives the controls with
// hand-made events, then reads the outcome from the core, the pane or the controls. The phrase
// dialog is pictured and destroyed before the registration dialog is built on the same frame. The
// first mismatch ends the run through Fail, whose 1 becomes Render's result; the amount of ink in
// the pictures is judged last.
int Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    return 1;
}

// Acts as a user's click on the control with this id, which must exist inside the dialog. SetValue
// changes a check box or radio button without sending an event, so the event is built and sent
// separately; a plain button needs only the event.
void Press(wxWindow* dialog, wxEventType type, int id, bool checked = true) {
    wxWindow* control = wxWindow::FindWindowById(id, dialog);
    if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
        box->SetValue(checked);
    } else if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
        radio->SetValue(true);
    }
    wxCommandEvent event(type, id);
    event.SetEventObject(control);
    // Handlers read the new check state from the event's integer through IsChecked. ProcessEvent
    // runs them before it returns, so callers can test the result at once.
    event.SetInt(checked ? 1 : 0);
    control->GetEventHandler()->ProcessEvent(event);
}

int Render(const std::string& out, const std::filesystem::path& work) {
    testsupport::PaneWindow paneWindow(
        "Tolvane commands", work, {"the cat sat on the mat", "a dog and a cat", "nothing here"});
    if (!paneWindow.Created()) {
        return Fail("pane creation failed");
    }
    wxFrame* frame = paneWindow.Frame();
    CeditNEditBase& pane = paneWindow.Pane();
    CmsgRecordingDisplay messages;
    CmsgApi msgApi(messages);

    CattrPhraseCollectDlgCore phraseCore(&pane, 0, msgApi);
    // The dialog works on phraseCore by reference, so the core is declared first and stays alive
    // until after Destroy.
    auto* phrase = new CattrPhraseCollectDlg(frame, phraseCore);
    phrase->Show();
    wxYield();
    // Unlike a check box, wxTextCtrl::SetValue sends a text event itself, so Press is not needed
    // here.
    static_cast<wxTextCtrl*>(wxWindow::FindWindowById(CattrPhraseCollectDlgCore::kIdSearch, phrase))
        ->SetValue("cat");
    Press(phrase, wxEVT_BUTTON, CattrPhraseCollectDlgCore::kIdSetAll);
    pane.ClearSelection(0);
    // Offset 13, counted from 0, lies inside "cat" in "a dog and a cat", which covers 12 to 14.
    // The change count must be 2 because the word occurs once in each of the first two sentences
    // and not in the third.
    pane.SetCaretPos({.sentence = 2, .offset = 13});
    int kind = 0;
    if (phraseCore.GetChangeCount() != 2 || pane.GetPhraseKindAtCaret(&kind) != 1 || kind != 5) {
        return Fail("set all did not set an automatic phrase on both matches");
    }
    if (wxWindow::FindWindowById(CattrPhraseCollectDlgCore::kIdSetAll, phrase)->IsEnabled() !=
        phraseCore.CanSet()) {
        return Fail("the set-all button does not follow the core");
    }
    const int phraseInk = testsupport::SettledWindowPicture(phrase, out);
    phrase->Destroy();

    DtrmCollectEntry entry;
    // The third count, for user-locked sentences, is 0, so that condition must come up disabled.
    // The masks have one bit per category: all three for the document, only category 1 for the
    // selection.
    entry.CountsOf(kTrmScopeAll).count = {3, 1, 0, 2};
    entry.CountsOf(kTrmScopeSelection).count = {1, 0, 0, 1};
    entry.masks[DtrmCollectEntry::IndexOf(kTrmScopeAll)] = 0b111;
    entry.masks[DtrmCollectEntry::IndexOf(kTrmScopeSelection)] = 0b010;
    CtrmCollectEntryDlgCore registerCore(
        entry, kTrmScopeAll | kTrmScopeSelection,
        {plat::Sjis("重要"), plat::Sjis("確認待ち"), plat::Sjis("保留")}, msgApi);
    auto* dialog = new CtrmCollectEntryDlg(frame, registerCore);
    dialog->Show();
    wxYield();
    if (wxWindow::FindWindowById(CtrmCollectEntryDlgCore::kIdScopeCaret, dialog)->IsEnabled() ||
        wxWindow::FindWindowById(CtrmCollectEntryDlgCore::kIdUserLock, dialog)->IsEnabled()) {
        return Fail("a scope or condition without sentences is enabled");
    }
    auto* list = static_cast<wxListCtrl*>(
        wxWindow::FindWindowById(CtrmCollectEntryDlgCore::kIdList, dialog));
    if (list->GetItemCount() != 3 || !list->IsItemChecked(1)) {
        return Fail("the category list does not show the document's categories ticked");
    }
    Press(dialog, wxEVT_CHECKBOX, CtrmCollectEntryDlgCore::kIdNoLock, false);
    // Row 2 is category 2, so the document's mask should go from 0b111 to 0b011 on OK.
    list->CheckItem(2, false);
    // Taken before OK is pressed, while the dialog still shows the changed ticks. The file goes
    // into the same folder as the first picture.
    const int registerInk = testsupport::SettledWindowPicture(
        dialog, std::filesystem::path(out).replace_filename("tmregisterdialog.png").string());
    Press(dialog, wxEVT_BUTTON, wxID_OK);
    // The unlocked condition was unticked above, while the translation-locked one has a count of 1
    // and was left ticked, so OK still has a condition to accept.
    if (registerCore.GetScope() != kTrmScopeAll || registerCore.GetCondition(kTrmNoLock) ||
        !registerCore.GetCondition(kTrmTranLock) || registerCore.GetMask() != 0b011) {
        return Fail("OK did not choose what the controls show");
    }
    dialog->Destroy();
    // Tested after both dialogs are done, so both pictures have been taken by the time this can
    // fail.
    if (phraseInk < 200 || registerInk < 200) {
        return Fail("a picture is blank");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return testsupport::RunWindowTest(argc, argv, "render_cmddialogs", Render);
}
