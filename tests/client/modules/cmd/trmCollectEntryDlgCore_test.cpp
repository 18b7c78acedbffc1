// The decisions of the bulk registration dialog: enabled scopes and
// conditions, the category list per scope with remembered ticks, and what OK
// chooses or refuses.
#include <gtest/gtest.h>

#include "client/modules/cmd/trm/trmCollectEntryDlgCore.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "platform/codePage.h"

namespace {

class TrmCollectEntryDlg : public ::testing::Test {
  protected:
    TrmCollectEntryDlg() {
        // The document: unlocked and bookmarked sentences only; the caret's
        // sentence is unlocked without marks, the selection has marks.
        entry.CountsOf(kTrmScopeAll).count = {3, 0, 0, 2};
        entry.CountsOf(kTrmScopeSelection).count = {1, 0, 0, 1};
        entry.CountsOf(kTrmScopeCaret).count = {1, 0, 0, 0};
        entry.masks[DtrmCollectEntry::IndexOf(kTrmScopeAll)] = 0b1011 | (1ull << 40);
        entry.masks[DtrmCollectEntry::IndexOf(kTrmScopeSelection)] = 0b0010;
    }
    CtrmCollectEntryDlgCore Make() {
        return CtrmCollectEntryDlgCore(entry, kTrmScopeAll | kTrmScopeSelection | kTrmScopeCaret,
                                       {"red", "green", "blue", "gold"}, msgApi);
    }
    static std::vector<std::string> Names(const CtrmCollectEntryDlgCore& core) {
        std::vector<std::string> out;
        for (const auto& item : core.GetListItems()) {
            out.push_back(item.name + "#" + std::to_string(item.number));
        }
        return out;
    }

    DtrmCollectEntry entry;
    CmsgRecordingDisplay messages;
    CmsgApi msgApi{messages};
};

TEST_F(TrmCollectEntryDlg, StartsOnTheDocumentWithItsClassesTicked) {
    CtrmCollectEntryDlgCore core = Make();
    EXPECT_EQ(core.GetShownScope(), kTrmScopeAll);
    EXPECT_TRUE(core.IsConditionChecked(kTrmNoLock));
    EXPECT_FALSE(core.IsConditionChecked(kTrmTranLock));
    EXPECT_FALSE(core.IsConditionEnabled(kTrmUserLock));
    EXPECT_TRUE(core.IsListEnabled());
    // Only categories 0 to 31 are listed, all ticked.
    EXPECT_EQ(Names(core), (std::vector<std::string>{"red#0", "green#1", "gold#3"}));
    EXPECT_TRUE(core.IsItemChecked(0) && core.IsItemChecked(1) && core.IsItemChecked(2));
}

TEST_F(TrmCollectEntryDlg, TicksAreRememberedPerScopeAndTheListFollowsTheBookmarkBox) {
    CtrmCollectEntryDlgCore core = Make();
    core.SetItemChecked(1, false);
    core.SelectScope(kTrmScopeSelection);
    EXPECT_EQ(Names(core), std::vector<std::string>{"green#1"});
    EXPECT_TRUE(core.IsItemChecked(0));
    core.SelectScope(kTrmScopeCaret);
    EXPECT_FALSE(core.IsListEnabled());
    EXPECT_TRUE(core.GetListItems().empty());
    core.SelectScope(kTrmScopeAll);
    EXPECT_FALSE(core.IsItemChecked(1));
    core.SetConditionChecked(kTrmBookmark, false);
    EXPECT_FALSE(core.IsListEnabled());
}

TEST_F(TrmCollectEntryDlg, OkClearsUntickedCategoriesOnlyAndKeepsTheUnlisted) {
    CtrmCollectEntryDlgCore core = Make();
    core.SetItemChecked(2, false);  // gold, category 3
    int focus = 0;
    ASSERT_TRUE(core.Ok(&focus));
    EXPECT_EQ(core.GetScope(), kTrmScopeAll);
    EXPECT_TRUE(core.GetCondition(kTrmNoLock));
    EXPECT_TRUE(core.GetCondition(kTrmBookmark));
    EXPECT_EQ(core.GetMask(), 0b0011 | (1ull << 40));

    core.SetConditionChecked(kTrmBookmark, false);
    ASSERT_TRUE(core.Ok(&focus));
    EXPECT_EQ(core.GetMask(), 0u);
}

TEST_F(TrmCollectEntryDlg, OkRefusesWithoutAConditionThatCounts) {
    CtrmCollectEntryDlgCore core = Make();
    core.SetConditionChecked(kTrmNoLock, false);
    core.CheckAllItems(false);  // a ticked bookmark box without categories does not count
    int focus = 0;
    EXPECT_FALSE(core.Ok(&focus));
    EXPECT_EQ(focus, kTrmNoLock);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              plat::Sjis("登録対象となる文の条件が選択されていません。"));
    EXPECT_EQ(messages.Messages()[0].style, 0x201u);

    // A ticked box whose class is empty in the scope shown does not count.
    core.SetConditionChecked(kTrmUserLock, true);
    EXPECT_FALSE(core.Ok(&focus));
}

}  // namespace
