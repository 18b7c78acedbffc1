// The dictionary page on a plain dialog that answers the sheet's requests:
// what the lists and buttons show, what the buttons do to the record OK
// writes, what cancel keeps, the colour buttons, registering a file, the
// learning dictionary's check and the file operations with sharing on.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "client/modules/opt/optDictRequest.h"
#include "client/modules/opt/optInfoData.h"
#include "client/modules/opt/wx/optColorButton.h"
#include "client/modules/opt/wx/optDictPage.h"
#include "client/modules/opt/wx/optSheetRequest.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "platform/codePage.h"
#include "platform/wx/sjisWxText.h"
#include "support/scriptedSharedFileMgr.h"
#include "support/tempDir.h"
#include "support/windowPicture.h"

namespace {

using Indexes = std::vector<std::int32_t>;

void Fill(CoptDictData& record) {
    record.Add(1, plat::Sjis("基本辞書"), "/sys/basic", 1, 0, 1, 0);
    record.Add(2, plat::Sjis("マイ辞書"), "/u/mine", 1, 0x0000C0, 5, 1);
    record.Add(3, "science", "/u/science", 0, 0x008000, 6, 0);
    record.Add(4, plat::Sjis("専門語"), "/sys/tech", 0, 0, 7, 0);
    record.Add(3, "old notes", "/u/notes", 0, 0, 8, 0);
    // Both lists hold positions in m_entries, not ids, in the order shown on the page. Entries 0
    // and 1 are in use, 2 to 4 are available.
    record.m_active = {0, 1};
    record.m_available = {2, 3, 4};
    record.m_strLearnDicFile = "/u/learn.ldc";
}

class DictPageFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Fill(current);
        info.m_nDirection = 0;
        info.m_strUserPath = dir.Folder();
        info.m_strDirUserPath = dir.Folder();
        info.m_strUserDicPath = "/u/mine";
        dialog = new wxDialog(nullptr, wxID_ANY, "sheet", wxDefaultPosition, wxSize(760, 470));
        dialog->Bind(EVT_OPT_SHEET_REQUEST, [this](CoptSheetRequestEvent& event) {
            // Codes are noted for every request, but only a create request is given an answer
            // below.
            codes.push_back(event.Code());
            if (event.Code() == kOptRequestCreateDict) {
                CoptDictParam& entry = *event.ArgumentAs<CoptDictRequest>()->entry;
                // The path is noted before the entry is filled in, so it is what the page asked
                // for.
                requested.push_back(entry.m_strPath);
                // Plays the part of the engine: kind, name and id are written into the page's own
                // entry, which the page then reads.
                entry.m_nKind = 2;
                entry.m_strName = "registered";
                entry.m_nID = 50;
                event.SetResult(engineAnswer);
            }
        });
        // Messages are recorded instead of shown, so no box waits for a user.
        msg.SetDisplay(messages);
    }
    void TearDown() override {
        // The default dialog is static and its lambda holds this fixture's address. It must be
        // cleared here, or a page made in a later test would call into a fixture that is gone.
        CoptDictPage::SetDefaultOperationDialog(nullptr);
        dialog->Destroy();
    }

    // Makes the page on the dialog and shows it, as the sheet does on its
    // first display.
    void Open() {
        // The program's dialog reaches every page made after it is set.
        CoptDictPage::SetDefaultOperationDialog([this](wxWindow*, int, const std::string& path,
                                                       const std::string& name, CoptDictData&,
                                                       DfileOperationResult& result) {
            operations.push_back(path + "|" + name);
            // The result is copied at the time of the click, so a test has to fill in operation
            // before it presses the button.
            result = operation;
            return true;
        });
        page = new CoptDictPage;
        page->SetMsgApi(&msg);
        page->SetFileChooser([this](wxWindow*, const CoptDictPage::FileQuestion& question) {
            questions.push_back(question);
            // Empty until a test sets it, in which case the chooser hands back no file.
            return chosenFile;
        });
        // The page is made in two steps so that the message interface and the file chooser are in
        // place before its window is created.
        page->Create(dialog);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(page, 1, wxEXPAND);
        dialog->SetSizer(sizer);
        page->SetRecords(&info, &defaults, &current);
        // Needs the records from the line above. The start row follows, before OnSetActive, and
        // shows up as the selected row of the used list.
        page->LoadData();
        page->SetStartRow(1);
        page->OnSetActive();
        dialog->Show();
        dialog->Layout();
    }

    // Gives null when the id is missing or belongs to another class of control, so a wrong id
    // crashes the test at the first use.
    wxListCtrl* List(int id) { return wxDynamicCast(page->FindWindow(id), wxListCtrl); }
    wxWindow* Control(int id) { return page->FindWindow(id); }
    std::string Cell(int listId, int row, int column) {
        return plat::SjisFromWx(List(listId)->GetItemText(row, column));
    }
    // Returns -1 when no row is selected.
    int Selected(int listId) {
        return static_cast<int>(
            List(listId)->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
    }
    // Changes the control's state as a user's choice would, so the page reacts and updates its
    // buttons.
    void Select(int listId, int row) {
        List(listId)->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    void Click(int id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(Control(id));
        // The event goes to the control directly, so it is handled even if the button is disabled.
        // Tests that care about this check IsEnabled themselves.
        Control(id)->ProcessWindowEvent(click);
        wxTheApp->ProcessPendingEvents();  // commands that open windows run after the click
    }
    std::string Shot(const char* name) {
        const char* folder = std::getenv("OPT_SHOTS");
        return std::string(folder != nullptr ? folder : ".") + "/" + name;
    }

    testsupport::TempDir dir;
    CoptInfoData info;
    CoptDictData defaults;
    CoptDictData current;
    wxDialog* dialog = nullptr;
    CoptDictPage* page = nullptr;
    CmsgRecordingDisplay messages;
    CmsgApi msg;
    std::vector<int> codes;
    std::vector<std::string> requested;
    // The result for create requests; 0 means that the engine accepted the file.
    int engineAnswer = 0;
    std::optional<std::string> chosenFile;
    std::vector<CoptDictPage::FileQuestion> questions;
    DfileOperationResult operation;
    std::vector<std::string> operations;
};

TEST_F(DictPageFixture, ShowsBothListsAndEditsTheRecordOnOK) {
    Open();
    ASSERT_EQ(List(6231)->GetItemCount(), 2);
    ASSERT_EQ(List(6238)->GetItemCount(), 3);
    EXPECT_EQ(List(6231)->GetColumnCount(), 3);  // no sharing: no "共有" column
    EXPECT_EQ(Cell(6231, 1, 0), plat::Sjis("マイ辞書"));
    EXPECT_EQ(Cell(6231, 1, 2), plat::Sjis("○"));
    EXPECT_EQ(Cell(6231, 0, 2), "--");
    EXPECT_EQ(Selected(6231), 1);  // the start row
    // The start row concerns only the used list; the available list begins with its first row.
    EXPECT_EQ(Selected(6238), 0);
    EXPECT_FALSE(Control(6551)->IsShown());
    EXPECT_EQ(Control(6247)->GetLabel(), plat::WxLiteral("読込辞書(&I)"));
    EXPECT_EQ(Control(6624)->GetLabel(), plat::WxLiteral("用語集解除(&T)"));
    // The button has the colour of the selected used dictionary, entry 1, rather than that of the
    // first row.
    EXPECT_EQ(wxDynamicCast(Control(6243), CoptColorButton)->GetColor(), 0x0000C0u);
    EXPECT_GT(testsupport::SettledWindowPicture(dialog, Shot("optDictPage.png")), 1000);
    // Both lists show a user dictionary's kind whole.
    for (const int id : {6231, 6238}) {
        // The 12 pixels are room for the cell's margins beside the longest text tested.
        EXPECT_GE(List(id)->GetColumnWidth(1),
                  List(id)->GetTextExtent(plat::WxLiteral("ユーザー(読込)")).x + 12)
            << id;
    }

    Select(6231, 0);  // the basic dictionary cannot leave use
    EXPECT_FALSE(Control(6240)->IsEnabled());
    EXPECT_FALSE(Control(6245)->IsEnabled());

    Click(6239);  // "science" above the basic dictionary
    ASSERT_EQ(List(6231)->GetItemCount(), 3);
    EXPECT_EQ(Cell(6231, 0, 0), "science");
    EXPECT_EQ(Selected(6231), 0);
    // The label names what a click would do. "science" is a read dictionary, so the button offers
    // to make it the write one; for the write dictionary it offered the reverse.
    EXPECT_EQ(Control(6247)->GetLabel(), plat::WxLiteral("書込辞書(&W)"));
    Click(6247);                                    // the new write dictionary
    // There is one write dictionary at a time, so the former one in row 2 now has the same kind
    // text as "old notes", a plain read dictionary.
    EXPECT_EQ(Cell(6231, 2, 1), Cell(6238, 1, 1));  // a read dictionary now
    Click(6246);                                    // below the basic dictionary
    EXPECT_EQ(Selected(6231), 1);
    Select(6231, 2);
    Click(6240);  // "マイ辞書" back to its place among the available ones
    // It returns by its position in the record, not at the end: entry 1 comes before entries 3 and
    // 4.
    EXPECT_EQ(Cell(6238, 0, 0), plat::Sjis("マイ辞書"));

    page->OnOK();
    // Entry 0 is the basic dictionary and entry 2 "science", which was moved below it.
    EXPECT_EQ(current.m_active, (Indexes{0, 2}));
    EXPECT_EQ(current.m_available, (Indexes{1, 3, 4}));
    // The change of write dictionary reaches the record too: "science" now has kind 2 and the
    // former write dictionary kind 3.
    EXPECT_EQ(current.m_entries[2]->m_nKind, 2);
    EXPECT_EQ(current.m_entries[1]->m_nKind, 3);
    EXPECT_EQ(current.m_entries[1]->m_nYougo, 0);
}

TEST_F(DictPageFixture, ColourButtonsColourTheSelectedDictionary) {
    Open();
    auto* available = wxDynamicCast(Control(6261), CoptColorButton);
    EXPECT_EQ(available->GetColor(), 0x008000u);
    // The colour is set from code and the change request is then sent by hand, with the button's
    // id as argument, so that no colour dialog has to open.
    available->SetColor(0x123456, false);
    EXPECT_EQ(SendOptSheetRequest(page, kOptRequestColorChanged, 6261), 0);
    auto* used = wxDynamicCast(Control(6243), CoptColorButton);
    used->SetColor(0x654321, false);
    SendOptSheetRequest(page, kOptRequestColorChanged, 6243);
    page->OnOK();
    // Entry 2 is the first available row and entry 1 the start row of the used list, the two
    // selections that Open leaves behind.
    EXPECT_EQ(current.m_entries[2]->m_color, 0x123456u);
    EXPECT_EQ(current.m_entries[1]->m_color, 0x654321u);
}

TEST_F(DictPageFixture, RegisteringAFileChecksItIsADictionaryNotYetKnown) {
    Open();
    // The extension decides here: no such file exists in the test, and the message comes for
    // ".txt" but not for ".udc" below.
    chosenFile = "/u/other.txt";
    Click(6258);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              plat::Sjis("指定されたファイルは、辞書ファイルではありません。"));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].mustExist);
    EXPECT_EQ(questions[0].folder, dir.Folder());

    chosenFile = "/u/added.udc";
    Click(6258);
    // The extension is taken off before the engine is asked. Only one path was requested, so the
    // refused ".txt" never got that far.
    EXPECT_EQ(requested, (std::vector<std::string>{"/u/added"}));
    ASSERT_EQ(List(6238)->GetItemCount(), 4);
    EXPECT_EQ(Cell(6238, 3, 0), "registered");
    // The new dictionary is added at the end of the available list and becomes the selected row.
    EXPECT_EQ(Selected(6238), 3);
    Click(6258);  // the same file again
    // The path is known by now, so the second try ends in a message.
    EXPECT_EQ(messages.Messages().back().id, 40750u);
}

TEST_F(DictPageFixture, ALearningDictionaryThatCannotServeKeepsTheUserOnThePage) {
    // An existing file whose name differs from the typed "taken" only by its extension, which is
    // enough for the page to refuse that name.
    dir.Write("taken.udc", "");
    Open();
    auto* path = wxDynamicCast(Control(6112), wxTextCtrl);
    auto* use = wxDynamicCast(Control(6109), wxCheckBox);
    EXPECT_FALSE(path->IsEnabled());
    use->SetValue(true);
    // SetValue sends no event in wx, so the tick is sent by hand. Without it the path field would
    // stay disabled.
    wxCommandEvent tick(wxEVT_CHECKBOX, 6109);
    tick.SetInt(1);
    tick.SetEventObject(use);
    use->ProcessWindowEvent(tick);
    EXPECT_TRUE(path->IsEnabled());

    path->ChangeValue("taken");
    EXPECT_FALSE(page->OnKillActive());
    // A refused name is left as typed for the user to correct, without folder or extension added.
    EXPECT_EQ(path->GetValue(), "taken");
    ASSERT_EQ(messages.Messages().size(), 1u);

    path->ChangeValue("learn");
    EXPECT_TRUE(page->OnKillActive());
    // An accepted name is completed in the field itself: "learn" gets the user's folder and
    // ".ldc". OnOK later writes this full path.
    EXPECT_EQ(plat::SjisFromWx(path->GetValue()), dir.File("learn.ldc"));
    EXPECT_EQ(codes, (std::vector<int>{kOptRequestEnableReset, kOptRequestCheckStyleName,
                                       kOptRequestCheckStyleName}));
    page->OnOK();
    EXPECT_EQ(current.m_nUseLearnDic, 1);
    EXPECT_EQ(current.m_strLearnDicFile, dir.File("learn.ldc"));
}

TEST_F(DictPageFixture, FileOperationsWithSharingFollowTheDialog) {
    testsupport::ScriptedSharedFileMgr sharing;
    testsupport::ScopedSharedFileMgr active(sharing);
    // The download path equals that of "old notes", which makes this entry the shared one. Sharing
    // must be set up before Open, as the page builds its columns from it.
    sharing.records.push_back({0, "//srv/d/notes", "/u/notes", "notes", {}});
    sharing.element.writePermission = -7966;
    Open();
    // One column more than without sharing. It is inserted at index 2, between the kind and the
    // last column.
    EXPECT_EQ(List(6231)->GetColumnCount(), 4);
    EXPECT_EQ(Cell(6238, 0, 2), "--");
    EXPECT_EQ(Cell(6238, 2, 2), "");  // a picture
    EXPECT_TRUE(Control(6551)->IsShown());
    Select(6238, 2);
    EXPECT_FALSE(Control(6259)->IsEnabled());  // writing refused
    EXPECT_GT(testsupport::SettledWindowPicture(dialog, Shot("optDictPageShared.png")), 1000);

    // Operation 1 puts the dictionary in a new place: texts 1 to 3 are the network path, the local
    // path and the name.
    operation.m_nOperation = 1;
    operation.m_nValue = 1;
    operation.m_texts[1] = "//srv/d/moved";
    operation.m_texts[2] = "/dl/moved";
    operation.m_texts[3] = "moved";
    operation.m_nValue2 = 1;
    Select(6231, 1);
    Click(6552);
    // This dictionary isn't shared yet, so the dialog is given its local path.
    EXPECT_EQ(operations, (std::vector<std::string>{"/u/mine|" + plat::Sjis("マイ辞書")}));
    // The engine is asked for the local copy and not for the network path.
    EXPECT_EQ(requested, (std::vector<std::string>{"/dl/moved"}));
    // The name comes from the operation's result and replaces "registered", which the fixture's
    // handler had put into the entry.
    EXPECT_EQ(Cell(6231, 1, 0), "moved");
    EXPECT_EQ(Selected(6231), 1);

    Select(6238, 2);
    // Operation 2 removes the dictionary. The texts left over from the first operation play no
    // part in it.
    operation.m_nOperation = 2;
    Click(6551);
    // For a shared dictionary the dialog gets the network path, while the name is still the one
    // from the record.
    EXPECT_EQ(operations.back(), "//srv/d/notes|old notes");
    EXPECT_EQ(List(6238)->GetItemCount(), 2);
    page->OnOK();
    EXPECT_EQ(current.FindPath("/u/notes"), -1);
    // Looked up through m_active because the entry's position in m_entries may have changed.
    EXPECT_EQ(current.m_entries[current.m_active[1]]->m_strPath, "/dl/moved");
    EXPECT_EQ(current.m_entries[current.m_active[1]]->m_nKind, 2);
}

// A shared dictionary's mark is drawn in its own row: a shared dictionary
// below the basic one, whose network file is gone, has the red mark, the
// basic dictionary's row none; and its kind is shown whole.
TEST_F(DictPageFixture, TheSharingMarkIsDrawnInTheSharedDictionarysRow) {
    testsupport::ScriptedSharedFileMgr sharing;
    testsupport::ScopedSharedFileMgr active(sharing);
    sharing.records.push_back({0, "//srv/d/mine", "/u/mine", "mine", {}});
    // Must be set before Open, since the mark is chosen from the state of the network file.
    sharing.element.netFileExists = false;
    Open();
    wxListCtrl* used = List(6231);
    ASSERT_EQ(Cell(6231, 1, 0), plat::Sjis("マイ辞書"));
    Select(6231, 0);  // the selection's colours are no red
    const std::string shot = Shot("optDictPageSharedGone.png");
    // This is a picture of the list alone, so cell rectangles can be used in it without an offset,
    // unlike in a picture of the whole dialog.
    ASSERT_GT(testsupport::SettledWindowPicture(used, shot), 100);
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(wxString::FromUTF8(shot), wxBITMAP_TYPE_PNG));
    const auto redIn = [&](int row) {
        wxRect cell;
        // An EXPECT, since gtest's ASSERT macros return without a value and can't be used in a
        // lambda that returns a count.
        EXPECT_TRUE(used->GetSubItemRect(row, 2, cell));
        int red = 0;
        // The loops also stop at the picture's edge, because a cell may reach past it and wxImage
        // must not be read outside its size.
        for (int y = cell.GetTop(); y <= cell.GetBottom() && y < picture.GetHeight(); ++y) {
            for (int x = cell.GetLeft(); x <= cell.GetRight() && x < picture.GetWidth(); ++x) {
                // Counts strong red only: a pixel of 200, 30, 30 counts, while grey, white and the
                // paler edges of the mark do not.
                red += picture.GetRed(x, y) > 180 && picture.GetGreen(x, y) < 60 &&
                               picture.GetBlue(x, y) < 60
                           ? 1
                           : 0;
            }
        }
        return red;
    };
    EXPECT_EQ(redIn(0), 0) << "the basic dictionary's row";
    // A few pixels are enough to prove the mark, so small differences in drawing don't break the
    // test.
    EXPECT_GT(redIn(1), 5) << "the shared dictionary's row";
    // The sharing column leaves room for a user dictionary's whole kind.
    EXPECT_GE(used->GetColumnWidth(1),
              used->GetTextExtent(plat::WxLiteral("ユーザー(書込)")).x + 12);
}

}  // namespace
