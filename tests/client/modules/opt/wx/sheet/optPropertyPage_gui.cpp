// The page protocol and the request channel on a plain dialog: what OK
// writes for pages shown and never shown, and that a request reaches only
// the window it is sent to.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <memory>
#include <vector>

#include "client/modules/opt/wx/optPropertyPage.h"
#include "client/modules/opt/wx/optSheetRequest.h"

namespace {

struct NameRecord {
    wxString name;
};

// Data moves in two steps: ShowData fills the control from the page's copy, while SaveControls
// writes the control straight into the current record and leaves the copy aside.
class NamePage : public CoptRecordPage<NameRecord> {
  public:
    wxString GetCaption() const override { return "name"; }
    void ShowData() override { edit->ChangeValue(m_copy.name); }
    void SaveControls() override { m_pCurrent->name = edit->GetValue(); }
    void CreateControls() override {
        edit = new wxTextCtrl(this, wxID_ANY);
        ++created;
    }

    // Null until the page is first activated, so tests of a page that was not shown must not touch
    // it.
    wxTextCtrl* edit = nullptr;
    int created = 0;
};

class PageFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        dialog = std::make_unique<wxDialog>(nullptr, wxID_ANY, "sheet");
        dialog->Bind(EVT_OPT_SHEET_REQUEST, [this](CoptSheetRequestEvent& event) {
            requests.push_back({event.Code(), static_cast<int>(event.Argument())});
            // The 7 differs from the 0 of an unanswered request, so a test can tell that this
            // handler was reached.
            event.SetResult(7);
        });
        page = new NamePage;
        page->Create(dialog.get());
        page->SetRecords(nullptr, &defaults, &current);
        page->LoadData();
    }
    void TearDown() override {
        dialog->Destroy();
        // Destroy has already given the dialog to the toolkit for deletion. Without the release
        // the unique_ptr would delete it a second time.
        dialog.release();
    }

    NameRecord defaults{"default"};
    NameRecord current{"current"};
    std::unique_ptr<wxDialog> dialog;
    NamePage* page = nullptr;
    std::vector<std::pair<int, int>> requests;
};

TEST_F(PageFixture, PageNeverShownStoresItsCopyOnlyAfterAReset) {
    page->StoreData();
    EXPECT_EQ(current.name, "current");
    // Neither StoreData nor OK has anything to write while the page has no controls and no reset
    // is pending.
    page->OnOK();
    EXPECT_EQ(current.name, "current");

    page->ResetData();
    EXPECT_TRUE(page->IsPending());
    page->StoreData();
    EXPECT_EQ(current.name, "default");
    EXPECT_FALSE(page->IsPending());
    EXPECT_EQ(page->created, 0);
}

TEST_F(PageFixture, ShownPageWritesItsControlsAndIgnoresStoreData) {
    ASSERT_TRUE(page->OnSetActive());
    // A second activation must not build the controls again, yet it repeats the request to enable
    // Reset, hence one creation and two requests.
    ASSERT_TRUE(page->OnSetActive());
    EXPECT_EQ(page->created, 1);
    EXPECT_EQ(page->edit->GetValue(), "current");
    EXPECT_EQ(requests, (std::vector<std::pair<int, int>>{{kOptRequestEnableReset, 1},
                                                          {kOptRequestEnableReset, 1}}));

    page->ResetData();
    EXPECT_EQ(page->edit->GetValue(), "default");
    page->edit->ChangeValue("typed");
    // Once a page has controls they hold the truth, so StoreData does nothing even with a reset
    // pending. The typed text waits for OK.
    page->StoreData();
    EXPECT_EQ(current.name, "current");
    page->OnOK();
    EXPECT_EQ(current.name, "typed");
    EXPECT_FALSE(page->IsPending());
}

TEST_F(PageFixture, RequestReachesOnlyItsTarget) {
    EXPECT_EQ(SendOptSheetRequest(dialog.get(), kOptRequestCheckStyleName, 0), 7);
    // The page has no handler; its parent is not asked.
    EXPECT_EQ(SendOptSheetRequest(page, kOptRequestColorChanged, 6243), 0);
    EXPECT_EQ(SendOptSheetRequest(nullptr, kOptRequestColorChanged, 6243), 0);

    // Skipping an event normally lets the search go on to the parent. The request still returns 0,
    // and the dialog has counted just the first one.
    page->Bind(EVT_OPT_SHEET_REQUEST, [](CoptSheetRequestEvent& event) { event.Skip(); });
    EXPECT_EQ(SendOptSheetRequest(page, kOptRequestColorChanged, 6243), 0);
    EXPECT_EQ(requests.size(), 1u);
}

}  // namespace
