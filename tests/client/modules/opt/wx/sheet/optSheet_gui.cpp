// The options sheet and its translation pages under a display: the pages of
// each kind and direction, where Reset sits, what OK and Cancel write, the
// style-name check keeping the user on a page, the page a sheet reopens on,
// and the mode and renderings pages' rules on their controls. Pictures
// go to OPT_SHOTS for a person to look at.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "client/modules/opt/optDataMgr.h"
#include "client/modules/opt/sheet/optSheetPages.h"
#include "client/modules/opt/wx/optModeJEPage.h"
#include "client/modules/opt/wx/optModePage.h"
#include "client/modules/opt/wx/optOptionPropertySheet.h"
#include "client/modules/opt/wx/optSheetRequest.h"
#include "client/modules/opt/wx/optYakuModePage.h"
#include "platform/codePage.h"
#include "platform/wx/sjisWxText.h"
#include "support/windowPicture.h"

namespace {

using plat::WxFromSjis;
using plat::WxLiteral;

std::string Sjis(const char* utf8) {
    return plat::Sjis(utf8);
}

void Settle() {
    // Handling one event may queue others, such as layout or focus changes, so several rounds are
    // run before anything is checked.
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

void Shot(wxWindow* window, const char* name) {
    const char* folder = std::getenv("OPT_SHOTS");
    // Without a folder the picture is left out, and so is the check on it.
    if (folder == nullptr) {
        return;
    }
    EXPECT_GT(testsupport::SettledWindowPicture(window, std::string(folder) + "/" + name), 500);
}

void Click(wxWindow* parent, int id) {
    wxWindow* button = parent->FindWindow(id);
    // A failed assertion here leaves this helper but not the calling test, which goes on to its
    // own checks.
    ASSERT_NE(button, nullptr);
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
    wxTheApp->ProcessPendingEvents();  // commands that open windows run after the click
}

// The book's question before the user's click on the second tab takes
// effect; true when the sheet lets the first page go.
bool TryLeavePage(CoptOptionPropertySheet& sheet) {
    // The event names page 1 as the new page and page 0 as the old one. Sending it asks for
    // permission and turns no page, so a test can try again from the same place.
    wxBookCtrlEvent event(wxEVT_NOTEBOOK_PAGE_CHANGING, sheet.Book()->GetId(), 1, 0);
    event.SetEventObject(sheet.Book());
    sheet.Book()->GetEventHandler()->ProcessEvent(event);
    return event.IsAllowed();
}

class SheetTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // The remembered pages outlive a sheet and are shared by all tests in the process, so the
        // values found at the start are put back here.
        OptSheetRememberPage(0, savedEJ);
        OptSheetRememberPage(1, savedJE);
    }

    std::unique_ptr<CoptOptionPropertySheet> MakeSheet(int kind, int direction) {
        // All sheets of a test share this one data manager, and each call overwrites its kind and
        // direction. Set up and run a sheet before making the next one.
        mgr.m_info.m_nKind = kind;
        mgr.m_info.m_nDirection = direction;
        auto sheet = std::make_unique<CoptOptionPropertySheet>(
            Sjis(kind == 1 ? "翻訳設定" : "環境設定"), direction, nullptr);
        sheet->SetDataMgr(&mgr);
        // Messages are collected rather than shown, as a real message box would wait for a user.
        // SetupPages is left to the caller, so that a style name can be given before it.
        sheet->SetNotify(
            [this](const wxString& text, const wxString&) { notices.push_back(text); });
        return sheet;
    }

    // Runs the sheet modally; body sees it open and closes it.
    int Run(CoptOptionPropertySheet& sheet, const std::function<void()>& body) {
        // The body is queued before DoModal and runs inside its event loop. Capturing by reference
        // is sound because DoModal blocks here until the sheet has been closed.
        wxTheApp->CallAfter([&] {
            Settle();
            body();
            // A body that clicked OK or Cancel has already ended the sheet. Any other body,
            // including one cut short by a failed assertion, would leave the loop running for good
            // without this.
            if (sheet.IsModal()) {
                sheet.EndModal(wxID_CANCEL);
            }
        });
        return sheet.DoModal();
    }

    CoptDataMgr mgr;
    std::vector<wxString> notices;
    int savedEJ = OptSheetRememberedPage(0);
    int savedJE = OptSheetRememberedPage(1);
};

TEST_F(SheetTest, WithoutDataManagerOrPagesThereIsNoSheet) {
    // This sheet has no data manager, so SetupPages must refuse and leave the book empty.
    CoptOptionPropertySheet sheet(Sjis("環境設定"), 2, nullptr);
    EXPECT_FALSE(sheet.SetupPages());
    EXPECT_EQ(sheet.Book()->GetPageCount(), 0u);
    // A data manager not loaded for either kind has no page for a direction.
    EXPECT_FALSE(MakeSheet(-1, 0)->SetupPages());
}

TEST_F(SheetTest, TabsFollowKindAndDirection) {
    using enum EoptSheetPage;
    struct Case {
        int kind;
        int direction;
        const char* title;
        std::vector<EoptSheetPage> tabs;
    };
    const Case cases[] = {
        {1, 0, "翻訳設定(EJ)", {kMode, kYakuMode, kDict}},
        {1, 1, "翻訳設定(JE)", {kModeJE, kDict}},
        {0, 1, "環境設定(JE)", {kFontEx, kColor, kSystem}},
        {0, 2, "環境設定", {kSystem}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto sheet = MakeSheet(c.kind, c.direction);
        ASSERT_TRUE(sheet->SetupPages());
        EXPECT_EQ(sheet->GetTitle(), WxLiteral(c.title));
        ASSERT_EQ(sheet->Book()->GetPageCount(), c.tabs.size());
        for (size_t i = 0; i < c.tabs.size(); ++i) {
            // The pages are compared by address, so the tabs have to be the very objects that Page
            // returns, in the listed order.
            EXPECT_EQ(sheet->Book()->GetPage(i), sheet->Page(c.tabs[i]));
        }
        if (c.kind == 1 && c.direction == 1) {
            // Loaded and stored, but not one of the tabs.
            ASSERT_NE(sheet->Page(kYakuMode), nullptr);
            EXPECT_EQ(sheet->Book()->FindPage(sheet->Page(kYakuMode)), wxNOT_FOUND);
        }
    }
}

// A tabbed sheet has its size from the start: turning to the dictionary
// page (or any other) does not widen it.
TEST_F(SheetTest, EveryPageOpensAtTheSheetsFirstSize) {
    for (const auto& [kind, direction] : {std::pair{1, 0}, {1, 1}}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind << " direction " << direction);
        auto sheet = MakeSheet(kind, direction);
        ASSERT_TRUE(sheet->SetupPages());
        Run(*sheet, [&] {
            // The size is taken after the sheet has opened and settled, so later growth can be put
            // down to turning a page.
            const wxSize first = sheet->GetSize();
            for (size_t i = 0; i < sheet->Book()->GetPageCount(); ++i) {
                sheet->Book()->SetSelection(i);
                Settle();
                EXPECT_EQ(sheet->GetSize(), first) << "page " << i;
            }
        });
    }
}

TEST_F(SheetTest, ResetTakesCancelsPlaceExceptForAUserStyle) {
    struct Case {
        int kind;
        bool fixed;
        bool hasReset;
    };
    // A translation sheet with an editable style name has no Reset. It gets one when the name is
    // fixed, and an environment sheet has one in any case.
    for (const Case c : {Case{1, false, false}, Case{1, true, true}, Case{0, false, true}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " fixed " << c.fixed);
        auto sheet = MakeSheet(c.kind, 0);
        // The name and whether it is fixed are given before SetupPages, which lays out the buttons
        // according to them.
        sheet->SetStyleName("mine");
        sheet->SetStyleNameFixed(c.fixed);
        ASSERT_TRUE(sheet->SetupPages());
        Run(*sheet, [&] {
            wxWindow* ok = sheet->FindWindow(wxID_OK);
            wxWindow* cancel = sheet->FindWindow(wxID_CANCEL);
            ASSERT_EQ(sheet->ResetButton() != nullptr, c.hasReset);
            const int right = sheet->GetClientSize().GetWidth();
            // The last button is Reset if there is one and Cancel otherwise. Whichever it is, it
            // must end within 20 pixels of the right edge.
            wxWindow* last = c.hasReset ? static_cast<wxWindow*>(sheet->ResetButton()) : cancel;
            EXPECT_LT(ok->GetRect().GetRight(), cancel->GetRect().GetLeft());
            EXPECT_GT(last->GetRect().GetRight(), right - 20);
            if (c.hasReset) {
                EXPECT_GT(sheet->ResetButton()->GetRect().GetLeft(), cancel->GetRect().GetRight());
            }
            if (c.hasReset && c.kind == 1) {
                // The first page's activation enables it.
                EXPECT_TRUE(sheet->ResetButton()->IsEnabled());
            }
            if (c.kind == 1) {
                // The name travels with the sheet but is not shown.
                ASSERT_NE(sheet->StyleNameEdit(), nullptr);
                EXPECT_FALSE(sheet->StyleNameEdit()->IsShown());
                EXPECT_EQ(sheet->StyleNameEdit()->IsEditable(), !c.fixed);
            }
            if (c.kind == 1 && c.fixed) {
                Shot(sheet.get(), "sheet-ej-mode.png");
            }
            if (c.kind == 0) {
                Shot(sheet.get(), "sheet-environment.png");
            }
        });
    }
}

TEST_F(SheetTest, OkWritesShownPagesAndCancelWritesNothing) {
    mgr.m_mode.m_nDesumasu = 0;
    // A rendering on a page that is not opened below. It must come through OK as it is.
    mgr.m_part.m_strText[2] = Sjis("～だろう");
    {
        // The block destroys the cancelled sheet before the second one is made on the same
        // records.
        auto sheet = MakeSheet(1, 0);
        ASSERT_TRUE(sheet->SetupPages());
        Run(*sheet, [&] {
            auto* mode = static_cast<CoptModePage*>(sheet->Page(EoptSheetPage::kMode));
            mode->Box(3)->SetValue(true);
            Click(sheet.get(), wxID_CANCEL);
        });
        EXPECT_EQ(mgr.m_mode.m_nDesumasu, 0);
    }
    auto sheet = MakeSheet(1, 0);
    ASSERT_TRUE(sheet->SetupPages());
    const int result = Run(*sheet, [&] {
        auto* mode = static_cast<CoptModePage*>(sheet->Page(EoptSheetPage::kMode));
        mode->Box(3)->SetValue(true);
        Click(sheet.get(), wxID_OK);
    });
    // The sheet returns 1 for OK, not the toolkit's wxID_OK, so callers must compare with 1.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(mgr.m_mode.m_nDesumasu, 1);
    // The renderings page was never opened: its record stays.
    EXPECT_EQ(mgr.m_part.m_strText[2], Sjis("～だろう"));
    EXPECT_FALSE(sheet->Page(EoptSheetPage::kYakuMode)->IsInitialized());
}

TEST_F(SheetTest, ResetShowsTheDefaultsAndOkStoresThem) {
    // Default and current value are opposites, so the box has to change when Reset is clicked.
    mgr.m_modeDefault.m_nLong = 1;
    mgr.m_mode.m_nLong = 0;
    auto sheet = MakeSheet(1, 0);
    // Without a fixed style name this kind of sheet has no Reset button to click.
    sheet->SetStyleNameFixed(true);
    ASSERT_TRUE(sheet->SetupPages());
    Run(*sheet, [&] {
        auto* mode = static_cast<CoptModePage*>(sheet->Page(EoptSheetPage::kMode));
        EXPECT_FALSE(mode->Box(1)->GetValue());
        Click(sheet.get(), CoptOptionPropertySheet::kIdReset);
        EXPECT_TRUE(mode->Box(1)->GetValue());
        Click(sheet.get(), wxID_OK);
    });
    EXPECT_EQ(mgr.m_mode.m_nLong, 1);
}

TEST_F(SheetTest, AnEmptyStyleNameKeepsTheUserOnThePage) {
    auto sheet = MakeSheet(1, 0);
    sheet->SetStyleName("mine");
    ASSERT_TRUE(sheet->SetupPages());
    Run(*sheet, [&] {
        EXPECT_EQ(SendOptSheetRequest(sheet.get(), kOptRequestCheckStyleName, 0), 0);
        // Emptied from code, the edit sends no event, so the sheet finds the empty name when it is
        // asked to let the page go.
        sheet->StyleNameEdit()->ChangeValue("");
        EXPECT_FALSE(TryLeavePage(*sheet));
        // The stored name came back, so the next try passes.
        EXPECT_EQ(sheet->StyleNameEdit()->GetValue(), "mine");
        EXPECT_TRUE(TryLeavePage(*sheet));
        sheet->Book()->SetSelection(1);
        EXPECT_EQ(sheet->Book()->GetSelection(), 1);
        // Turning to the tab is what builds its page. The earlier questions alone did not turn it.
        EXPECT_TRUE(sheet->Page(EoptSheetPage::kYakuMode)->IsInitialized());
        Shot(sheet.get(), "sheet-ej-yaku.png");
    });
    // The refusal does not go through the notify function; it shows only in the veto and the
    // restored name.
    EXPECT_TRUE(notices.empty());
}

TEST_F(SheetTest, ASheetReopensOnThePageOfItsDirection) {
    // Both directions start at the first page, so a page remembered by an earlier test cannot
    // decide the result.
    OptSheetRememberPage(0, 0);
    OptSheetRememberPage(1, 0);
    {
        auto sheet = MakeSheet(1, 0);
        ASSERT_TRUE(sheet->SetupPages());
        // The body leaves the sheet open, so Run closes it with Cancel. The page is remembered all
        // the same.
        Run(*sheet, [&] { sheet->Book()->SetSelection(1); });
    }
    auto ej = MakeSheet(1, 0);
    ASSERT_TRUE(ej->SetupPages());
    Run(*ej, [&] { EXPECT_EQ(ej->Book()->GetSelection(), 1); });
    auto je = MakeSheet(1, 1);
    ASSERT_TRUE(je->SetupPages());
    Run(*je, [&] {
        // The other direction has its own memory and still opens on page 0, though the EJ sheet
        // was left on page 1.
        EXPECT_EQ(je->Book()->GetSelection(), 0);
        Shot(je.get(), "sheet-je-mode.png");
    });
}

// A page alone on a plain dialog, shown as the sheet would show it.
class PageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dialog = new wxDialog(nullptr, wxID_ANY, "page", wxDefaultPosition, wxSize(600, 480));
        // The answer is read anew for each request, so a test can change it while the page is
        // open: 0 lets the user leave and -1 keeps them on the page.
        dialog->Bind(EVT_OPT_SHEET_REQUEST,
                     [this](CoptSheetRequestEvent& event) { event.SetResult(styleAnswer); });
    }
    void TearDown() override { dialog->Destroy(); }

    template <class Page>
    Page* Show(Page* page) {
        // The records must be set before this call, because LoadData reads them and InitPage then
        // fills the new controls. Size and layout come last, once there are controls to arrange.
        page->Create(dialog);
        page->LoadData();
        page->InitPage();
        page->SetSize(dialog->GetClientSize());
        page->Layout();
        dialog->Show();
        return page;
    }

    wxDialog* dialog = nullptr;
    long styleAnswer = 0;
    CoptInfoData info;
};

TEST_F(PageTest, ModePageFallsBackToMachineTranslation) {
    CoptModeData defaults;
    CoptModeData current;
    current.m_nDesumasu = 1;
    current.m_nQuorin = 0;
    auto* page = new CoptModePage;
    page->SetRecords(&info, &defaults, &current);
    Show(page);
    EXPECT_TRUE(page->Box(3)->GetValue());
    // The record says 0, yet the box is checked: with no translation method chosen the page turns
    // this one on. The box is hidden, so a user could not do it.
    EXPECT_TRUE(page->Box(11)->GetValue());
    EXPECT_FALSE(page->Box(11)->IsShown());
    EXPECT_FALSE(page->Box(4)->IsShown());
    EXPECT_TRUE(page->FindWindow(CoptModePage::kIdUseMemory)->IsShown());

    page->Box(11)->SetValue(false);
    // Leaving the page repairs the cleared box first and then asks the dialog about the style
    // name, which answers 0 here.
    EXPECT_TRUE(page->OnKillActive());
    EXPECT_TRUE(page->Box(11)->GetValue());
    styleAnswer = -1;
    EXPECT_FALSE(page->OnKillActive());
    page->OnOK();
    // OK stores the repaired state, so the 0 in the record has become 1.
    EXPECT_EQ(current.m_nQuorin, 1);
}

class ModeJEPageTest : public PageTest {
  protected:
    void SetUp() override {
        // The base class makes the dialog that Show needs, so it runs first. The unusual values
        // below must also be in the records before Show loads them.
        PageTest::SetUp();
        current.m_strSubject = "the user";
        current.m_nSubjectIndex = 0;
        current.m_nNotShort = 5;
        part.m_strText = "bogus";
        page = new CoptModeJEPage;
        page->SetRecords(&info, &defaults, &current);
        // The page edits two records: its own and the part record that holds the text for the
        // numbers box. Each comes with its defaults.
        page->SetPartRecords(&partDefaults, &part);
        page->SetNotify([this](const wxString& text) { notices.push_back(text); });
        Show(page);
    }

    CoptModeJEData defaults;
    CoptModeJEData current;
    CoptPartJEData partDefaults;
    CoptPartJEData part;
    CoptModeJEPage* page = nullptr;
    std::vector<wxString> notices;
};

TEST_F(ModeJEPageTest, ShowsOddValuesAsTheirNearestItems) {
    // Index 0 stands for an own text, so the box shows the stored string and not one of the fixed
    // items.
    EXPECT_EQ(page->SubjectBox()->GetValue(), "the user");
    EXPECT_TRUE(page->SubjectBox()->IsEnabled());
    EXPECT_FALSE(page->VerbPersonBox()->IsEnabled());
    // The stored 5 has no item of its own and shows as item 1. In the same way the unknown text
    // "bogus" shows as the automatic choice.
    EXPECT_EQ(page->NotBox()->GetSelection(), 1);
    EXPECT_EQ(page->NumbersBox()->GetStringSelection(), WxLiteral("自動"));
    EXPECT_FALSE(page->ObjectBox()->IsEnabled());

    page->SubjectMode(2)->SetValue(true);
    // Selecting the radio button from code sends no event, so the rule that switches the two boxes
    // is called directly.
    page->EnableSubjectControls(2);
    EXPECT_FALSE(page->SubjectBox()->IsEnabled());
    EXPECT_TRUE(page->VerbPersonBox()->IsEnabled());

    page->OnOK();
    EXPECT_EQ(current.m_nSubject, 2);
    // OK writes what the controls show, so the odd values are replaced for good: 5 becomes 1 and
    // "bogus" becomes "auto".
    EXPECT_EQ(current.m_nNotShort, 1);
    EXPECT_EQ(part.m_strText, "auto");
    Shot(dialog, "page-je-mode.png");
}

TEST_F(ModeJEPageTest, TypedSubjectIsAFixedItemOrAnOwnText) {
    page->SubjectBox()->ChangeValue("You");
    page->OnOK();
    EXPECT_EQ(current.m_nSubjectIndex, 2);
    // Choosing a fixed item changes the index alone. The own text stays in the record and is
    // replaced only when another one is typed, as below.
    EXPECT_EQ(current.m_strSubject, "the user");

    page->SubjectBox()->ChangeValue("the reader");
    page->OnOK();
    EXPECT_EQ(current.m_nSubjectIndex, 0);
    EXPECT_EQ(current.m_strSubject, "the reader");
}

TEST_F(ModeJEPageTest, ALongOwnTextKeepsTheUserOnThePage) {
    // Eleven double-byte characters are 22 bytes.
    page->SubjectBox()->ChangeValue(WxLiteral("あいうえおかきくけこさ"));
    EXPECT_FALSE(page->OnKillActive());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(
        notices[0],
        WxFromSjis(Sjis("入力された文字数が制限値を超えました。20 文字以内で入力してください。")));

    // Ten double-byte characters are exactly 20 bytes, the longest text that passes.
    page->SubjectBox()->ChangeValue(WxLiteral("あいうえおかきくけこ"));
    // With the text now accepted, leaving the page reaches the check of the methods, and the
    // cleared one is switched on again.
    page->Method(3)->SetValue(false);
    EXPECT_TRUE(page->OnKillActive());
    EXPECT_TRUE(page->Method(3)->GetValue());
}

class YakuPageTest : public PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        for (auto& text : current.m_strText) {
            text = Sjis("<< 辞書の訳 >>");
        }
        // Row 1 gets a text that is not among its candidates. The defaults are copied after this
        // and differ in row 0 alone, so a reset can be recognised there.
        current.m_strText[1] = Sjis("どれでもない");
        defaults = current;
        defaults.m_strText[0] = Sjis("～できる");
        page = new CoptYakuModePage;
        page->SetRecords(nullptr, &defaults, &current);
        Show(page);
    }
    void Select(int row) {
        page->List()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        // The value controls are refreshed by a direct call, so the tests do not depend on when
        // the list reports the new selection.
        page->RefreshValueControls();
    }

    CoptPartData defaults;
    CoptPartData current;
    CoptYakuModePage* page = nullptr;
};

TEST_F(YakuPageTest, GroupsShowOnTheirFirstRowAndRowZeroIsSelected) {
    std::vector<int> labelled;
    for (int row = 0; row < page->List()->GetItemCount(); ++row) {
        if (!page->List()->GetItemText(row, 0).empty()) {
            labelled.push_back(row);
        }
    }
    // A group name stands on the first row of its group and the rows below it are blank. The
    // second group starts at row 9, so the first covers rows 0 to 8.
    EXPECT_EQ(labelled, (std::vector<int>{0, 9, 17, 32, 37, 39}));
    EXPECT_EQ(page->List()->GetItemText(0, 0), WxLiteral("助動詞"));
    EXPECT_EQ(page->SelectedRow(), 0);
    EXPECT_TRUE(page->FixedValue()->IsEnabled());
    EXPECT_EQ(page->FixedValue()->GetSelection(), 0);
    Shot(dialog, "page-yaku.png");
}

TEST_F(YakuPageTest, AnUnknownFixedValueStaysUntilACandidateIsChosen) {
    Select(1);
    EXPECT_EQ(page->FixedValue()->GetSelection(), wxNOT_FOUND);
    // Showing the row with no candidate selected must not write anything back, or the unknown text
    // would be lost just by looking at it.
    EXPECT_EQ(page->Copy().m_strText[1], Sjis("どれでもない"));
    page->FixedValue()->SetSelection(2);
    // The selection made from code is silent, so the choice is applied by hand. It has to reach
    // both the page's copy and the list's third column.
    page->ApplyComboChoice();
    EXPECT_EQ(page->Copy().m_strText[1], Sjis("～してもよい"));
    EXPECT_EQ(page->List()->GetItemText(1, 2), WxLiteral("～してもよい"));
}

TEST_F(YakuPageTest, TypedRenderingIsTrimmedIntoTheRow) {
    Select(11);
    EXPECT_TRUE(page->TypedValue()->IsShown());
    EXPECT_FALSE(page->FixedValue()->IsShown());
    // The spaces on both sides are full-width ones, which trimming has to remove as well, leaving
    // the single character.
    page->TypedValue()->ChangeValue(WxLiteral("　と　"));
    page->ApplyTypedValue();
    EXPECT_EQ(page->Copy().m_strText[11], Sjis("と"));
    page->OnOK();
    EXPECT_EQ(current.m_strText[11], Sjis("と"));
}

TEST_F(YakuPageTest, RowMenuOffersTheCandidatesAndTyping) {
    Select(34);
    std::unique_ptr<wxMenu> menu = page->BuildPopupMenu(34);
    ASSERT_NE(menu, nullptr);
    // Nine candidates at positions 0 to 8, a separator at 9 and the typing command at 10 make
    // eleven. The menu for row 39 has seven entries in all.
    ASSERT_EQ(menu->GetMenuItemCount(), 11u);
    // The row still holds the text given to all rows in SetUp, which is its first candidate, so
    // that entry carries the mark.
    EXPECT_TRUE(menu->FindItemByPosition(0)->IsChecked());
    EXPECT_FALSE(menu->FindItemByPosition(1)->IsChecked());
    EXPECT_TRUE(menu->FindItemByPosition(9)->IsSeparator());
    EXPECT_EQ(menu->FindItemByPosition(10)->GetId(), CoptYakuModePage::kCmdType);
    EXPECT_EQ(page->BuildPopupMenu(39)->GetMenuItemCount(), 7u);

    // Candidate commands are numbered from kCmdFirstCandidate, so adding 2 picks the third one.
    page->OnPopupCommand(CoptYakuModePage::kCmdFirstCandidate + 2);
    EXPECT_EQ(page->Copy().m_strText[34], Sjis("あなた"));
    page->OnPopupCommand(CoptYakuModePage::kCmdType);
    dialog->Show();
    // The typing command selects the whole text so that the first key replaces it. Focus and
    // selection need the events to run before they can be read.
    Settle();
    long from = 0;
    long to = 0;
    page->TypedValue()->GetSelection(&from, &to);
    EXPECT_EQ(to - from, page->TypedValue()->GetValue().length());
}

TEST_F(YakuPageTest, ResetShowsTheDefaultsWithNoRowSelected) {
    page->ResetData();
    EXPECT_EQ(page->List()->GetItemText(0, 2), WxLiteral("～できる"));
    // Reset fills the list again and leaves no row selected, so there is no row for the value
    // controls to act on: one is disabled and the other hidden.
    EXPECT_EQ(page->SelectedRow(), -1);
    EXPECT_FALSE(page->FixedValue()->IsEnabled());
    EXPECT_FALSE(page->TypedValue()->IsShown());
    page->OnOK();
    // OK stores the whole copy, so the default reaches the record although no row is selected.
    EXPECT_EQ(current.m_strText[0], Sjis("～できる"));
}

}  // namespace
