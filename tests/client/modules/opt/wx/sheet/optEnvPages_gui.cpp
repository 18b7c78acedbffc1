// The environment settings pages and the colour button on plain dialogs:
// what a pick of a colour tells the parent, what the pages show, what OK
// writes into the current record and what Reset brings back.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/panel.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/modules/opt/sheet/optColorEntries.h"
#include "client/modules/opt/sheet/optFontSlots.h"
#include "client/modules/opt/wx/optColorButton.h"
#include "client/modules/opt/wx/optColorPage.h"
#include "client/modules/opt/wx/optFontPageEx.h"
#include "client/modules/opt/wx/optSamplePreview.h"
#include "client/modules/opt/wx/optSheetRequest.h"
#include "client/modules/opt/wx/optSystemPage.h"
#include "platform/codePage.h"
#include "support/scriptedSharedFileMgr.h"
#include "support/windowPicture.h"

namespace {

// Where the pictures go (the test command names the folder).
std::string ShotPath(const char* name) {
    // When OPT_SHOTS is not set the path falls back to the working directory, for example
    // "./optColorPage.png", so these tests draw their pictures either way.
    const char* folder = std::getenv("OPT_SHOTS");
    return std::string(folder != nullptr ? folder : ".") + "/" + name;
}

// A plain dialog that answers requests and keeps what it was asked.
class RequestDialog {
  public:
    RequestDialog() : dialog(new wxDialog(nullptr, wxID_ANY, "env")) {
        // The handler captures this object, and the toolkit holds on to the handler as long as the
        // dialog exists, so a RequestDialog has to stay where it was built and must not be copied.
        dialog->Bind(EVT_OPT_SHEET_REQUEST, [this](CoptSheetRequestEvent& event) {
            requests.push_back({event.Code(), static_cast<int>(event.Argument())});
        });
    }
    // Destroy hands the dialog back to the toolkit, which deletes it together with its child
    // windows. That is why buttons, panels and pages in these tests are made with a plain new and
    // have no delete.
    ~RequestDialog() { dialog->Destroy(); }

    wxDialog* dialog;
    std::vector<std::pair<int, int>> requests;
};

TEST(CoptColorButton, APickedColourIsKeptAndToldToTheParent) {
    RequestDialog parent;
    auto* button = new CoptColorButton(parent.dialog, 6139, MakeRgb(1, 2, 3));
    std::vector<COLORREF> starts;
    // The chooser captures this variable by reference, so emptying it later turns the same chooser
    // into one that was cancelled.
    std::optional<COLORREF> answer = MakeRgb(200, 10, 20);
    button->SetChooser([&](wxWindow*, COLORREF start) {
        starts.push_back(start);
        return answer;
    });
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);

    button->ProcessWindowEvent(click);
    // The chooser runs after the click has been handled, not inside it, so the queue has to be
    // emptied before the colour or the requests are looked at.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(button->GetColor(), MakeRgb(200, 10, 20));
    // One pick sends exactly one request, and its argument is the id of the button, which is how a
    // parent with many colour buttons tells them apart.
    EXPECT_EQ(parent.requests, (std::vector<std::pair<int, int>>{{kOptRequestColorChanged, 6139}}));

    // Cancel leaves the colour and tells nobody.
    answer.reset();
    button->ProcessWindowEvent(click);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(button->GetColor(), MakeRgb(200, 10, 20));
    EXPECT_EQ(parent.requests.size(), 1u);
    // Each opening of the chooser starts from the colour the button holds at that moment: first
    // the constructor's 1, 2, 3, then the 200, 10, 20 picked before.
    EXPECT_EQ(starts, (std::vector<COLORREF>{MakeRgb(1, 2, 3), MakeRgb(200, 10, 20)}));

    button->SetColor(MakeRgb(0, 0, 255), false);
    EXPECT_EQ(button->GetColor(), MakeRgb(0, 0, 255));
}

// A panel sits between the button and the dialog, and both listen for requests. If the request
// climbed the window tree as command events do, the dialog's list would not stay empty.
TEST(CoptColorButton, OnlyItsOwnParentIsAsked) {
    RequestDialog top;
    auto* panel = new wxPanel(top.dialog);
    std::vector<int> panelCodes;
    panel->Bind(EVT_OPT_SHEET_REQUEST, [&](CoptSheetRequestEvent& event) {
        panelCodes.push_back(event.Code());
        event.SetResult(0);
    });
    auto* button = new CoptColorButton(panel, 6150);
    button->SetChooser(
        [](wxWindow*, COLORREF) { return std::optional<COLORREF>(MakeRgb(9, 9, 9)); });
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(panelCodes, std::vector<int>{kOptRequestColorChanged});
    EXPECT_TRUE(top.requests.empty());
}

// ---- Pages ----

// A page on a plain dialog, shown as the sheet shows it.
template <class Page>
class PageOnDialog {
  public:
    // The page becomes a child of the dialog, which owns it from then on. The initialiser needs
    // the dialog to exist, so parent must stay declared before page.
    PageOnDialog() : page(new Page) { page->Create(parent.dialog); }

    void Show() {
        // InitPage comes first so that the best size is measured with the controls in place. The
        // dialog then takes that size and the page fills it. Records must be set and loaded before
        // this.
        page->InitPage();
        parent.dialog->SetClientSize(page->GetBestSize());
        page->SetSize(parent.dialog->GetClientSize());
        parent.dialog->Show();
    }
    template <class Control>
    Control* Find(int id) {
        // The result is null both when the page has no such id and when the control is of another
        // type, so check it first wherever the id is in doubt.
        return dynamic_cast<Control*>(page->FindWindow(id));
    }
    // The toolkit's notice of a control's change, as a user's click sends it.
    void Notify(wxWindow* control, wxEventType type, const wxString& text = wxEmptyString) {
        // Setting a value from code sends no event in the toolkit, so a test that needs the page
        // to react changes the control first and then calls this.
        wxCommandEvent event(type, control->GetId());
        event.SetEventObject(control);
        event.SetString(text);
        control->ProcessWindowEvent(event);
        wxTheApp->ProcessPendingEvents();  // commands that open windows run after the click
    }
    void Picture(const char* name) {
        EXPECT_GT(testsupport::SettledWindowPicture(parent.dialog, ShotPath(name)), 0);
    }

    RequestDialog parent;
    Page* page;
};

// Answers the page's questions from a list and keeps what it was asked.
struct Answers {
    CoptPageAsk Ask() {
        // The returned function points back at this object, so an Answers must outlive the page
        // that asks through it.
        return [this](const wxString& text, const wxString&, long) {
            asked.push_back(text.utf8_string());
            // With no reply left the answer is wxOK, which suits plain messages. Tests of a yes or
            // no question have to script their replies.
            if (replies.empty()) {
                return wxOK;
            }
            const int reply = replies.front();
            // Replies are used up from the front, so {wxNO, wxYES} refuses the first question and
            // confirms the second.
            replies.erase(replies.begin());
            return reply;
        };
    }
    std::vector<std::string> asked;
    std::vector<int> replies;
};

CoptColorData NumberedColors() {
    CoptColorData colors;
    for (int i = 0; i < CoptColorData::kCount; ++i) {
        // Every entry gets a colour of its own, for example 30, 225, 3 for entry 3, so two entries
        // swapped between buttons would be noticed. The components fit a byte up to entry 25.
        colors.m_color[i] = MakeRgb(i * 10, 255 - i * 10, i);
    }
    return colors;
}

TEST(CoptColorPage, ShowsEveryColourAndOkWritesAllButTheUnshownOne) {
    CoptColorData defaults;
    // One flat colour that is not among the numbered ones makes it plain afterwards which entries
    // Reset has replaced.
    defaults.m_color.fill(MakeRgb(250, 250, 250));
    CoptColorData current = NumberedColors();
    PageOnDialog<CoptColorPage> on;
    on.page->SetRecords(nullptr, &defaults, &current);
    on.page->LoadData();
    on.Show();
    for (const DoptColorEntry& entry : kColorEntries) {
        auto* button = on.Find<CoptColorButton>(entry.buttonId);
        // This has to stop the test rather than just note a failure, since the next lines use the
        // pointer. Hidden entries must have a button too, because they also carry a value.
        ASSERT_NE(button, nullptr) << entry.buttonId;
        EXPECT_EQ(button->GetColor(), current.m_color[entry.color]) << entry.buttonId;
        EXPECT_EQ(button->IsShown(), !entry.hidden) << entry.buttonId;
    }
    on.Picture("optColorPage.png");

    // A pick on the page asks the page, which leaves it to the colour.
    on.Find<CoptColorButton>(6139)->SetChooser(
        [](wxWindow*, COLORREF) { return std::optional<COLORREF>(MakeRgb(1, 1, 1)); });
    on.Notify(on.Find<CoptColorButton>(6139), wxEVT_BUTTON);
    // The button's parent is the page, not the dialog, so the request ends at the page and the
    // dialog's list stays empty.
    EXPECT_TRUE(on.parent.requests.empty());

    on.Find<CoptColorButton>(6398)->SetColor(MakeRgb(7, 7, 7), false);  // hidden
    // Entry 15 starts as 150, 105, 15. It is kept here to show that neither Reset nor OK replaces
    // it with the default 250, 250, 250.
    const COLORREF unshown = current.m_color[15];
    on.page->ResetData();
    EXPECT_EQ(on.Find<CoptColorButton>(6150)->GetColor(), MakeRgb(250, 250, 250));
    // The colour is set again because Reset has put the defaults on the buttons. The 7, 7, 7 found
    // in entry 18 below thus comes from the hidden button at the time of OK.
    on.Find<CoptColorButton>(6398)->SetColor(MakeRgb(7, 7, 7), false);
    on.page->OnOK();
    EXPECT_EQ(current.m_color[0], MakeRgb(250, 250, 250));
    EXPECT_EQ(current.m_color[18], MakeRgb(7, 7, 7));
    EXPECT_EQ(current.m_color[15], unshown);
    EXPECT_FALSE(on.page->IsPending());
}

TEST(CoptColorPage, AResetPageNeverShownStoresTheDefaults) {
    CoptColorData defaults = NumberedColors();
    CoptColorData current;
    PageOnDialog<CoptColorPage> on;
    on.page->SetRecords(nullptr, &defaults, &current);
    on.page->LoadData();
    // Without Show the page has no controls, so Reset works on the page's copy alone and StoreData
    // writes that copy. The whole record is taken over this way, including entry 15, which OK on a
    // shown page leaves out.
    on.page->ResetData();
    on.page->StoreData();
    EXPECT_EQ(current, defaults);
}

class SystemPageTest : public ::testing::Test {
  protected:
    // A test fills in current before calling this, because LoadData takes the values and Show then
    // puts them on the controls. The ask function is set before the page is shown, so no real
    // message box can block the run.
    void Open() {
        on.page->SetRecords(nullptr, &defaults, &current);
        on.page->SetAsk(answers.Ask());
        on.page->LoadData();
        on.Show();
    }
    void ClickResetLayout() {
        auto* box = on.Find<wxCheckBox>(CoptSystemPage::kIdResetLayout);
        // The toolkit flips a check box before it reports the click, so the helper does the same.
        // The page's handler then sees the new state and may put it back.
        box->SetValue(!box->GetValue());
        on.Notify(box, wxEVT_CHECKBOX);
    }

    CoptSystemData defaults;
    CoptSystemData current;
    Answers answers;
    // Declared last, so it is destroyed first, while the records and answers its page points to
    // still exist.
    PageOnDialog<CoptSystemPage> on;
};

TEST_F(SystemPageTest, TheLayoutResetAsksUntilConfirmed) {
    Open();
    auto* box = on.Find<wxCheckBox>(CoptSystemPage::kIdResetLayout);
    // The first click is refused and the box goes back to off; the second is confirmed and the box
    // stays on. The next two clicks turn it off and on again with no question, which leaves the
    // count at two.
    answers.replies = {wxNO, wxYES};
    ClickResetLayout();
    EXPECT_FALSE(box->GetValue());
    ClickResetLayout();
    EXPECT_TRUE(box->GetValue());
    ClickResetLayout();
    ClickResetLayout();
    EXPECT_TRUE(box->GetValue());
    EXPECT_EQ(answers.asked.size(), 2u);
    on.page->OnOK();
    EXPECT_EQ(current.m_nResetLayout, 1);

    // A reset copy asks again.
    on.page->ResetData();
    EXPECT_FALSE(box->GetValue());
    // Reset has also forgotten the earlier confirmation, so the next click raises a third
    // question.
    answers.replies = {wxNO};
    ClickResetLayout();
    EXPECT_EQ(answers.asked.size(), 3u);
}

TEST_F(SystemPageTest, HiddenValuesTravelAndSharedSwitchesKeepTheirsWithoutSharing) {
    current.m_nBackupInterval = 90;  // out of range, but the edit cannot be seen
    current.m_nNewType = 2;
    current.m_nPageValue = 5;
    current.m_nDownloadOnBoot = 1;
    current.m_nDLOnBootShowMsg = 1;
    // A full copy taken before the page opens, so the comparison after OK covers the fields with
    // no visible control as well.
    const CoptSystemData loaded = current;
    Open();
    EXPECT_FALSE(on.Find<wxCheckBox>(CoptSystemPage::kIdDownloadOnBoot)->IsShown());
    EXPECT_TRUE(on.page->OnKillActive());
    // The interval of 90 would be refused in a visible edit. Here leaving the page succeeds with
    // no message, because a user could not correct a value that is not on display.
    EXPECT_TRUE(answers.asked.empty());
    on.Picture("optSystemPage.png");
    on.page->OnOK();
    EXPECT_EQ(current, loaded);
}

TEST_F(SystemPageTest, SharedSwitchesShowWhileSharingIsAvailable) {
    testsupport::ScriptedSharedFileMgr shared;
    // The manager is put in place before Open, where the page builds and shows its switches. It is
    // declared after shared, so it is withdrawn before the manager itself goes.
    testsupport::ScopedSharedFileMgr active(shared);
    current.m_nDownloadOnBoot = 0;
    current.m_nDLOnBootShowMsg = 1;
    Open();
    auto* load = on.Find<wxCheckBox>(CoptSystemPage::kIdDownloadOnBoot);
    auto* ask = on.Find<wxCheckBox>(CoptSystemPage::kIdDownloadAsk);
    EXPECT_TRUE(load->IsShown());
    EXPECT_FALSE(load->GetValue());
    EXPECT_TRUE(ask->GetValue());
    // The second switch depends on the first: with loading off it is disabled but still shows its
    // stored 1, so the choice is not lost.
    EXPECT_FALSE(ask->IsEnabled());
    load->SetValue(true);
    on.Notify(load, wxEVT_CHECKBOX);
    EXPECT_TRUE(ask->IsEnabled());
    // No notice is sent for this change, so the 0 expected in the record shows that OK reads the
    // box itself.
    ask->SetValue(false);
    on.Picture("optSystemPageShared.png");
    on.page->OnOK();
    EXPECT_EQ(current.m_nDownloadOnBoot, 1);
    EXPECT_EQ(current.m_nDLOnBootShowMsg, 0);
}

// Fonts of a made-up desktop: two Japanese families, and a Western bitmap
// family with three sizes.
class FakeFonts : public CfontCatalog {
  public:
    explicit FakeFonts(int dpi) : dpi_(dpi) {}
    std::vector<std::string> Families(EfontScript script) override {
        if (script == EfontScript::kJapanese) {
            return {"IPAGothic", "IPAMincho"};
        }
        return {"DejaVu Sans", "Fixed", "IPAGothic"};
    }
    std::vector<DfontSizeEntry> Sizes(std::string_view family, EfontScript) override {
        if (family == "Fixed") {
            return {Bitmap(10), Bitmap(12), Bitmap(18)};
        }
        if (family == "Missing Face") {
            return {};
        }
        // One entry with the flag set and no height stands for a family that scales, so the page
        // can offer its ordinary list of sizes.
        return {DfontSizeEntry{true, 0, 0}};
    }

  private:
    // A bitmap font of the size in points at the test's resolution.
    DfontSizeEntry Bitmap(int points) const { return DfontSizeEntry{false, points * dpi_ / 72, 0}; }
    int dpi_;
};

LOGFONT Face(const char* utf8) {
    LOGFONT font;
    font.lfCharSet = SHIFTJIS_CHARSET;
    font.lfWeight = FW_NORMAL;
    const std::string face = plat::Sjis(utf8);
    // The copy neither checks the length nor adds a terminator, so a name passed in here has to be
    // shorter than lfFaceName once it is in Shift-JIS.
    std::copy(face.begin(), face.end(), font.lfFaceName);
    return font;
}

class FontPageTest : public ::testing::Test {
  protected:
    FontPageTest() {
        current.m_lfJapanese = Face("IPAGothic");
        current.m_lfEuropean = Face("DejaVu Sans");
        // The five point sizes 13, 10, 8, 9 and 11 all differ, so a size written into the wrong
        // field would show up in the checks.
        current.m_nPointSizeEditor = 13;
        current.m_nCondenseLines = 1;
        current.m_lfTMList = Face("ＭＳ ゴシック");
        current.m_nPointSizeTMList = 10;
        current.m_lfRubiOrg = Face("Missing Face");
        current.m_lfRubi = Face("IPAMincho");
        current.m_nRubiOrgSize = 8;
        current.m_nRubiSize = 9;
        current.m_nRubiPos = 2;
        current.m_lfVerify = Face("IPAGothic");
        current.m_nVerifySize = 11;
        // The defaults differ from the record in just the editor size and the condense flag, so
        // these two tell whether Reset took effect.
        defaults = current;
        defaults.m_nPointSizeEditor = 20;
        defaults.m_nCondenseLines = 0;
    }
    void Open(bool fakeFonts = true) {
        // The resolution is read from the page before the fake catalogue is made, because the
        // bitmap heights are worked out from it. The catalogue in turn has to be in place before
        // Show fills the lists.
        dpi = on.page->GetDPI().GetHeight();
        if (fakeFonts) {
            on.page->SetFontCatalog(std::make_unique<FakeFonts>(dpi));
        }
        on.page->SetRecords(nullptr, &defaults, &current);
        on.page->SetAsk(answers.Ask());
        on.page->LoadData();
        on.Show();
    }
    wxComboBox* Combo(int id) { return on.Find<wxComboBox>(id); }
    LOGFONT SampleFontOf(int id) { return *on.Find<CoptSamplePreview>(id)->GetSampleFont(); }
    void Choose(int id, const char* text) {
        wxComboBox* combo = Combo(id);
        // The text must be in the list in exactly this case; otherwise the selection is cleared.
        // Selecting from code is silent, hence the notice that follows.
        combo->SetSelection(combo->FindString(wxString::FromUTF8(text), true));
        on.Notify(combo, wxEVT_COMBOBOX, combo->GetValue());
    }

    CoptFontDataEx defaults;
    CoptFontDataEx current;
    Answers answers;
    PageOnDialog<CoptFontPageEx> on;
    int dpi = 96;
};

TEST_F(FontPageTest, ShowsTheRecordAndOkWritesItBack) {
    Open();
    EXPECT_EQ(Combo(6633)->GetValue(), "IPAGothic");
    EXPECT_EQ(Combo(6634)->GetValue(), "DejaVu Sans");
    // A Windows face shows as the installed family that draws it, and the
    // list offers only the desktop's fonts.
    EXPECT_EQ(Combo(6720)->GetValue(), "IPAGothic");
    EXPECT_EQ(Combo(6720)->FindString(wxString::FromUTF8("ＭＳ ゴシック")), wxNOT_FOUND);
    // A face that is not in the list leaves the box with no selection, and OK takes this as no
    // change to the stored name.
    EXPECT_EQ(Combo(6638)->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Combo(6635)->GetValue(), "13");
    EXPECT_EQ(Combo(6722)->GetValue(), "10");
    EXPECT_EQ(Combo(6645)->GetValue(), wxString::FromUTF8("右寄せ"));
    EXPECT_FALSE(Combo(6645)->IsShown());
    EXPECT_TRUE(on.Find<wxCheckBox>(CoptFontPageEx::kIdCondense)->GetValue());
    EXPECT_EQ(SampleFontOf(6636).lfHeight, FontHeightOf(13, dpi));
    EXPECT_EQ(FaceOf(SampleFontOf(6721)), "IPAGothic");

    // ChangeValue sends no event, so the 16 reaches the record because OK reads the box. One size
    // box serves both the Japanese and the Western editor font, and both heights follow it.
    Combo(6635)->ChangeValue("16");
    on.page->OnOK();
    EXPECT_EQ(current.m_nPointSizeEditor, 16);
    EXPECT_EQ(current.m_lfJapanese.lfHeight, FontHeightOf(16, dpi));
    EXPECT_EQ(current.m_lfEuropean.lfHeight, FontHeightOf(16, dpi));
    // The record now holds the installed family that was shown in place of the Windows face.
    EXPECT_EQ(FaceOf(current.m_lfTMList), "IPAGothic");
    EXPECT_EQ(FaceOf(current.m_lfRubiOrg), "Missing Face");  // not erased
    EXPECT_EQ(current.m_nRubiPos, 2);
    EXPECT_EQ(current.m_nRubiOrgSize, 8);
    EXPECT_EQ(current.m_nVerifySize, 11);
    EXPECT_EQ(current.m_nCondenseLines, 1);
}

TEST_F(FontPageTest, AWesternFontWithFewerSizesRefillsTheSharedList) {
    Open();
    Choose(6634, "Fixed");
    const wxComboBox* size = Combo(6635);
    ASSERT_EQ(size->GetCount(), 3u);
    // At 96 dots per inch the fake stores 10 points as height 13, cut from 13.33. Turned back,
    // that is 9.75 points, so the list must round to show 10.
    EXPECT_EQ(size->GetString(0), "10");
    EXPECT_EQ(size->GetValue(), "12");  // the previous 13 is not offered
    // The Japanese sample changes too, although a Western font was chosen, since the two fonts
    // share one size.
    EXPECT_EQ(SampleFontOf(6636).lfHeight, FontHeightOf(12, dpi));
    EXPECT_EQ(FaceOf(SampleFontOf(6637)), "Fixed");

    Choose(6635, "18");
    EXPECT_EQ(SampleFontOf(6637).lfHeight, FontHeightOf(18, dpi));
    EXPECT_EQ(SampleFontOf(6636).lfHeight, FontHeightOf(18, dpi));
}

TEST_F(FontPageTest, TheEditorSizeMustBeHalfWidthDigitsFromTwoToSeventyTwo) {
    Open();
    struct Case {
        const char* text;
        bool leaves;
    };
    // The full-width digits fail as not half-width, 80 and 1 lie outside 2 to 72, an empty box is
    // allowed and 72 is the upper limit itself. Three refusals give three messages, in this order.
    const Case cases[] = {{"１２", false}, {"80", false}, {"1", false}, {"", true}, {"72", true}};
    for (const Case& c : cases) {
        Combo(6635)->ChangeValue(wxString::FromUTF8(c.text));
        EXPECT_EQ(on.page->OnKillActive(), c.leaves) << c.text;
    }
    ASSERT_EQ(answers.asked.size(), 3u);
    EXPECT_EQ(answers.asked[0], "指定された入力値は不正です。半角数字で入力してください。");
    EXPECT_EQ(answers.asked[1],
              "指定された入力値は有効範囲外です。2 - 72 までの数字を入力してください。");
    Combo(6635)->ChangeValue("");
    on.page->OnOK();
    // An empty size is stored as 0, which here means no size was given.
    EXPECT_EQ(current.m_nPointSizeEditor, 0);
}

TEST_F(FontPageTest, ResetShowsTheDefaultsAndTheCheckBoxFollowsTheCopy) {
    Open();
    auto* condense = on.Find<wxCheckBox>(CoptFontPageEx::kIdCondense);
    condense->SetValue(false);
    // The notice carries the cleared box into the page's copy. If the page drew the box from an
    // outdated copy, the check mark would come back.
    on.Notify(condense, wxEVT_CHECKBOX);
    EXPECT_FALSE(condense->GetValue());
    on.page->ResetData();
    EXPECT_TRUE(on.page->IsPending());
    EXPECT_EQ(Combo(6635)->GetValue(), "20");
    EXPECT_FALSE(condense->GetValue());
    on.page->OnOK();
    EXPECT_EQ(current.m_nPointSizeEditor, 20);
    EXPECT_EQ(current.m_nCondenseLines, 0);
}

TEST_F(FontPageTest, TheDesktopsFontsDrawTheSamples) {
    // Here the page keeps its own catalogue, so the test needs IPAGothic installed on the machine
    // that runs it.
    Open(false);
    EXPECT_NE(Combo(6633)->FindString("IPAGothic", true), wxNOT_FOUND);
    EXPECT_EQ(Combo(6633)->GetValue(), "IPAGothic");
    EXPECT_EQ(Combo(6635)->GetCount(), ScalableFontSizes().size());
    on.Picture("optFontPageEx.png");
}

}  // namespace
