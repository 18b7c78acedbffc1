// Opens the sentence-as-read dialog, the alternative-interpretations dialog
// and the thesaurus dialog under a display (the test starts Xvfb), checks
// what they show, and writes a picture of each to the given folder for a
// person to look at. Exits non-zero when a check fails or a picture is
// blank.
//
// usage: render_editdialogs <out folder>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/vlbox.h>

#include <cstdio>
#include <string>
#include <vector>

#include "client/modules/cmd/wx/cmdEditOriginalDlg.h"
#include "client/modules/cmd/wx/cmdEditOtherUnderstandDlg.h"
#include "components/synodlg/wx/thesDlg.h"
#include "platform/codePage.h"
#include "support/windowPicture.h"
#include "support/windowTest.h"

namespace {

using plat::Sjis;

// Returns 1 so that a caller can add the result straight to its failure count.
int Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    return 1;
}

// A failed check only adds to the count, so the later dialogs are still opened and pictured. The
// result is 2 when the folder is not given, 1 when a check or picture failed, and 0 otherwise.
int Render(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_editdialogs <out folder>\n");
        return 2;
    }
    const std::string out = std::string(argv[1]) + "/";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Tolvane", wxDefaultPosition, wxSize(600, 400));
    frame->Show();
    int failures = 0;

    auto* original = new CeditSetOriginalDlg(frame, Sjis("Read\tme: 原文のまま"));
    original->Show();
    auto* text =
        static_cast<wxTextCtrl*>(wxWindow::FindWindowById(CeditSetOriginalDlg::kIdText, original));
    // The null test has to come first, as the other two call through the pointer. The tab in the
    // text must come back as a tab, and the Shift-JIS input must match the same text read as
    // Unicode.
    if (text == nullptr || text->IsEditable() ||
        text->GetValue() != wxString::FromUTF8("Read\tme: 原文のまま")) {
        failures += Fail("the sentence as read is not shown read-only");
    }
    // A result of 200 or less counts as a blank picture. The picture is written while the dialog
    // is still open, so Destroy has to come after it.
    failures += testsupport::SettledWindowPicture(original, out + "originaldialog.png") > 200
                    ? 0
                    : Fail("blank 736");
    original->Destroy();

    // The first solution is short and the second long, so that the two row heights can be compared
    // below. The third is plain ASCII and needs no conversion.
    const std::vector<std::string> solutions = {
        Sjis("大きな犬が座った。"),
        Sjis("大型の犬は、長い一日の終わりに、暖かい暖炉のそばの古い肘掛け椅子の上で静かに"
             "座って眠りについた。"),
        "The big dog sat down by the warm fire at the end of a long and tiring day.",
    };
    auto* choices = new CeditOtherUnderstandDlg(frame, solutions);
    choices->Show();
    // The title counts from 1 while GetChoice counts from 0, so the first of three solutions reads
    // 1 / 3 with choice 0.
    if (choices->GetTitle() != wxString::FromUTF8("別解釈 (1 / 3)") || choices->GetChoice() != 0) {
        failures += Fail("the first solution is not chosen at opening");
    }
    auto* list = static_cast<wxVListBox*>(
        wxWindow::FindWindowById(CeditOtherUnderstandDlg::kIdList, choices));
    // Setting the selection from code sends no event, so the event a user's click would cause is
    // built and sent by hand. Without it the dialog would not hear of the new choice.
    list->SetSelection(2);
    wxCommandEvent picked(wxEVT_LISTBOX, CeditOtherUnderstandDlg::kIdList);
    picked.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(picked);
    if (choices->GetTitle() != wxString::FromUTF8("別解釈 (3 / 3)") || choices->GetChoice() != 2) {
        failures += Fail("the title does not follow the choice");
    }
    if (list->GetItemRect(1).GetHeight() <= list->GetItemRect(0).GetHeight()) {
        failures += Fail("a long solution is not wrapped onto more lines");
    }
    failures += testsupport::SettledWindowPicture(choices, out + "otherunderstanddialog.png") > 200
                    ? 0
                    : Fail("blank 735");
    choices->Destroy();

    auto* thesaurus = new CthesDlg(frame, "big", {"large", "great", "huge", "considerable"});
    thesaurus->Show();
    auto* candidates = dynamic_cast<wxListBox*>(thesaurus->FindWindowByName("listBox"));
    if (candidates == nullptr || candidates->GetCount() != 4) {
        failures += Fail("the thesaurus does not list the candidates");
    } else {
        // Does what the list does when a row is selected: it moves the selection, then sends the
        // event with the row's text. The candidates pointer is known to be valid in this branch.
        auto choose = [&](unsigned row) {
            candidates->SetSelection(static_cast<int>(row));
            wxCommandEvent chosen(wxEVT_LISTBOX, candidates->GetId());
            chosen.SetEventObject(candidates);
            chosen.SetString(candidates->GetString(row));
            candidates->GetEventHandler()->ProcessEvent(chosen);
        };
        // The list's own choice, as when the focus comes to it, is no pick.
        choose(0);
        // No mouse press came before this selection, so the word stays "big" and the dialog takes
        // the selection off again.
        if (thesaurus->GetWord() != "big" || candidates->GetSelection() != wxNOT_FOUND) {
            failures += Fail("a candidate the user did not pick became the word");
        }
        // The press of the left button is what makes the next selection count as the user's pick;
        // with it, row 1 turns the word into "great".
        wxMouseEvent click(wxEVT_LEFT_DOWN);
        click.SetEventObject(candidates);
        candidates->GetEventHandler()->ProcessEvent(click);
        choose(1);
        if (thesaurus->GetWord() != "great") {
            failures += Fail("a chosen candidate does not become the word");
        }
    }
    failures += testsupport::SettledWindowPicture(thesaurus, out + "thesaurusdialog.png") > 200
                    ? 0
                    : Fail("blank thesaurus");
    thesaurus->Destroy();
    frame->Destroy();
    // The count is reduced to 0 or 1, because two failures would otherwise return 2, the result
    // for a missing folder.
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Render creates windows and so is handed over as a callback, to run once the toolkit is up.
    return testsupport::RunWithToolkit(argc, argv, Render);
}
