// The options sheet's decisions: its pages by kind and direction, the page
// it opens on, the style-name check, what Reset loads, and the rules of the
// translation-mode and renderings pages.
#include <gtest/gtest.h>

#include "client/modules/data/appParam/dataStyleInfoList.h"
#include "client/modules/opt/optDocFixture.h"
#include "client/modules/opt/sheet/optModeRules.h"
#include "client/modules/opt/sheet/optSheetPages.h"
#include "client/modules/opt/sheet/optSheetReset.h"
#include "client/modules/opt/sheet/optSheetStyleName.h"
#include "client/modules/opt/sheet/optYakuModeTable.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace {

using SheetPages = std::vector<EoptSheetPage>;

std::string SheetSjis(const char* utf8) {
    return plat::Sjis(utf8);
}

TEST(OptSheetPages, PagesFollowKindAndDirection) {
    using enum EoptSheetPage;
    struct Case {
        int kind;
        int direction;
        SheetPages shown;
        // The pages that load and store, whether shown or not.
        SheetPages wired;
    };
    // Direction 0 is E->J, 1 is J->E and 2 is neither. Without a direction the sheet has only the
    // system page, whatever the kind; kind -1 with a direction gives an empty sheet.
    const Case cases[] = {
        {1, 0, {kMode, kYakuMode, kDict}, {kMode, kYakuMode, kDict}},
        // The renderings page loads and stores in J->E but is not shown.
        {1, 1, {kModeJE, kDict}, {kModeJE, kYakuMode, kDict}},
        {0, 0, {kFontEx, kColor, kSystem}, {kFontEx, kColor, kSystem}},
        {0, 1, {kFontEx, kColor, kSystem}, {kFontEx, kColor, kSystem}},
        {0, 2, {kSystem}, {kSystem}},
        {1, 2, {kSystem}, {kSystem}},
        {-1, 2, {kSystem}, {kSystem}},
        {-1, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " direction " << c.direction);
        EXPECT_EQ(OptSheetShownPages(c.kind, c.direction), c.shown);
        EXPECT_EQ(OptSheetWiredPages(c.kind, c.direction), c.wired);
    }
}

// The remembered pages outlive the sheet that set them, so they would leak from one test into the
// next. The member initialisers save both when gtest builds the fixture, before the test body
// runs, and TearDown puts them back.
class OptSheetStartPageTest : public ::testing::Test {
  protected:
    void TearDown() override {
        OptSheetRememberPage(0, savedEJ);
        OptSheetRememberPage(1, savedJE);
    }
    int savedEJ = OptSheetRememberedPage(0);
    int savedJE = OptSheetRememberedPage(1);
};

TEST_F(OptSheetStartPageTest, EachDirectionRemembersItsOwnPage) {
    OptSheetRememberPage(0, 0);
    OptSheetRememberPage(1, 1);
    OptSheetRememberPage(2, 2);  // no direction: nothing kept
    EXPECT_EQ(OptSheetStartPage(1, false, OptSheetShownPages(1, 1)), 1);
    // Memory goes by direction and not by kind: the same index 1 opens the dictionary page of the
    // sheet above and the colour page of this one.
    EXPECT_EQ(OptSheetStartPage(1, false, OptSheetShownPages(0, 1)), 1);
    EXPECT_EQ(OptSheetStartPage(0, false, OptSheetShownPages(1, 0)), 0);
    EXPECT_EQ(OptSheetStartPage(2, false, OptSheetShownPages(0, 2)), 0);
}

TEST_F(OptSheetStartPageTest, DictionaryPageWinsAndAnIndexBeyondTheSheetFallsBack) {
    OptSheetRememberPage(1, 2);  // the system page of a J->E environment sheet
    // This sheet shows two pages, so the remembered index 2 is beyond its end and the first page
    // opens.
    EXPECT_EQ(OptSheetStartPage(1, false, OptSheetShownPages(1, 1)), 0);
    EXPECT_EQ(OptSheetStartPage(1, false, OptSheetShownPages(0, 1)), 2);
    EXPECT_EQ(OptSheetStartPage(0, true, OptSheetShownPages(1, 0)), 2);
    // The index counts shown pages: among the wired ones, with the hidden renderings page before
    // it, the dictionary would be 2.
    EXPECT_EQ(OptSheetStartPage(1, true, OptSheetShownPages(1, 1)), 1);
    // An environment sheet has no dictionary page.
    EXPECT_EQ(OptSheetStartPage(1, true, OptSheetShownPages(0, 1)), 2);
}

TEST(OptSheetPages, TitleNamesTheDirection) {
    EXPECT_EQ(OptSheetTitle("T", 0), "T(EJ)");
    EXPECT_EQ(OptSheetTitle("T", 1), "T(JE)");
    EXPECT_EQ(OptSheetTitle("T", 2), "T");
}

class OptSheetStyleTest : public OptDocFixture {
  protected:
    CdataStyleInfoList& Styles() { return param->GetStyleList(); }
    // Puts a style's file on disk so that its name counts as taken. The folders must exist before
    // the file is written. An ASSERT here leaves only this helper, so the calling test runs on
    // after a failure.
    void MakeStyleFile(const std::string& name, int direction) {
        const std::string path = Styles().GetFilePath(name, direction, 0);
        ASSERT_FALSE(path.empty());
        plat::MakeFolderChain(path.substr(0, path.rfind('/')));
        ASSERT_EQ(plat::ReplaceFileContents(path, "[MODE]\r\n"), 0);
    }
};

TEST_F(OptSheetStyleTest, StyleNameCheck) {
    MakeStyleFile("taken", 0);
    MakeStyleFile("reserved", 0);
    // This name now has both a file and a system entry. The table expects the message for reserved
    // names, so that check has to win over the one for existing files.
    Styles().Add("reserved", 0, CdataStyleInfo::kSystem);
    // One byte over the limit of 128.
    const std::string tooLong(129, 'a');
    struct Case {
        std::string typed;
        // A fixed name is accepted without looking at what was typed, and the stored name stays.
        bool fixed;
        int result;
        // Set for empty text only: it is refused without a message, and the caller is told to put
        // the old name back.
        bool restore;
        std::string messageStart;  // empty: no message
        std::string storedAfter;
    };
    const Case cases[] = {
        {"anything", true, 0, false, "", "mine"},
        {"", false, -1, true, "", "mine"},
        {"mine", false, 0, false, "", "mine"},
        {"fresh", false, 0, false, "", "fresh"},
        {"taken", false, -1, false, SheetSjis("次のスタイル名は既に存在して"), "mine"},
        // The file exists in the other direction only.
        {"reserved", false, -1, false, SheetSjis("次のスタイル名はシステムで予約"), "mine"},
        {tooLong, false, -1, false, SheetSjis("次のスタイル名は長すぎます。(128 バイトまで)"),
         "mine"},
        {"../up", false, -1, false, SheetSjis("次のスタイル名は使えません。"), "mine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string stored = "mine";
        // The stored name is updated through the reference, and only when a new name is accepted;
        // a refusal leaves it as it was.
        DoptStyleNameCheck check = OptCheckStyleName(Styles(), 0, stored, c.typed, c.fixed);
        EXPECT_EQ(check.result, c.result);
        EXPECT_EQ(check.restoreName, c.restore);
        EXPECT_EQ(check.message.substr(0, c.messageStart.size()), c.messageStart);
        // An empty messageStart matches any text in the line above, so this comparison is what
        // proves that no message came.
        EXPECT_EQ(check.message.empty(), c.messageStart.empty());
        EXPECT_EQ(stored, c.storedAfter);
    }
    // A name taken in E->J is free in J->E.
    std::string stored = "mine";
    EXPECT_EQ(OptCheckStyleName(Styles(), 1, stored, "taken", false).result, 0);
    // The name ends the message, whatever it holds.
    stored = "mine";
    // The percent signs must come out unchanged, which they would not if the name were used as a
    // printf format.
    MakeStyleFile("100%s%d", 0);
    EXPECT_NE(
        OptCheckStyleName(Styles(), 0, stored, "100%s%d", false).message.find("\r\n\r\n100%s%d"),
        std::string::npos);
}

TEST_F(OptSheetStyleTest, ResetUsesTheSystemStyleFileOnly) {
    Styles().Add("sys", 1, CdataStyleInfo::kSystem);
    Styles().Add("user", 1, CdataStyleInfo::kUser);
    // An empty result means there is no style file to reset from. A user style gives none, and a
    // system style counts only in the direction it was added for.
    EXPECT_EQ(OptSheetResetFile(Styles(), "user", 1), "");
    EXPECT_EQ(OptSheetResetFile(Styles(), "sys", 0), "");
    EXPECT_NE(OptSheetResetFile(Styles(), "sys", 1), "");
}

TEST_F(OptSheetStyleTest, ResetOfTheJapaneseModePageLoadsModeAndNumberStyle) {
    Open<CdataDocParamJE>();
    mgr.LoadAll(kOptKindTranslation);
    // Both values are spoiled after LoadAll, so a difference at the end can only come from the
    // reset.
    mgr.m_partJEDefault.m_strText = "unset";
    mgr.m_modeJEDefault.m_nSubject = 7;
    ASSERT_TRUE(OptSheetLoadDefaults(mgr, EoptSheetPage::kModeJE, ""));
    EXPECT_NE(mgr.m_partJEDefault.m_strText, "unset");
    EXPECT_NE(mgr.m_modeJEDefault.m_nSubject, 7);
}

TEST_F(OptSheetStyleTest, ResetOfTheDictionaryPageFailsWithoutADocument) {
    // No document is opened in this test. The dictionary page cannot load its defaults without
    // one, while the system page can.
    mgr.LoadAll(kOptKindTranslation);
    EXPECT_FALSE(OptSheetLoadDefaults(mgr, EoptSheetPage::kDict, ""));
    EXPECT_TRUE(OptSheetLoadDefaults(mgr, EoptSheetPage::kSystem, ""));
    EXPECT_EQ(mgr.m_systemDefault.m_nResetLayout, 0);
}

TEST(OptModeRules, MachineTranslationIsTheFallback) {
    // With no flag set machine translation is shown. The third flag alone hides it; the first and
    // fourth together do not.
    EXPECT_TRUE(OptMachineTranslationShown(0, 0, 0, 0));
    EXPECT_TRUE(OptMachineTranslationShown(1, 0, 0, 1));
    EXPECT_FALSE(OptMachineTranslationShown(0, 0, 1, 0));
}

TEST(OptModeRules, FixedItemsMatchWithoutCase) {
    // The result counts from 1, and 0 means that no fixed item matches. The whole text has to
    // match, so a phrase such as "the user" gives 0.
    EXPECT_EQ(OptMatchFixedItem("You", OptFixedSubjects()), 2);
    EXPECT_EQ(OptMatchFixedItem("THEY", OptFixedSubjects()), 7);
    EXPECT_EQ(OptMatchFixedItem("i", OptFixedSubjects()), 1);
    EXPECT_EQ(OptMatchFixedItem("the user", OptFixedSubjects()), 0);
    EXPECT_EQ(OptMatchFixedItem("", OptFixedSubjects()), 0);
    EXPECT_EQ(OptMatchFixedItem("That", OptFixedObjects()), 8);
    EXPECT_EQ(OptMatchFixedItem(SheetSjis("それ"), OptFixedObjects()), 0);
}

TEST(OptModeRules, NumberKeywords) {
    EXPECT_EQ(OptNumberKeywordIndex("spellout"), 3);
    EXPECT_EQ(OptNumberKeywordIndex("legal"), 1);
    // Unlike the fixed items above, keywords are matched with case, and an unknown one falls back
    // to 0.
    EXPECT_EQ(OptNumberKeywordIndex("Legal"), 0);
    EXPECT_EQ(OptNumberKeywordIndex(""), 0);
    EXPECT_EQ(OptOwnTextTooLongText(),
              SheetSjis("入力された文字数が制限値を超えました。20 文字以内で入力してください。"));
}

TEST(OptYakuModeTable, RowsGroupsAndCandidates) {
    const auto& table = OptYakuModeTable();
    // An ASSERT, because the loop and the fixed rows below index the table without a further
    // check.
    ASSERT_EQ(table.size(), static_cast<size_t>(CoptPartData::kTextCount));
    std::vector<int> firsts;
    for (int row = 0; row < CoptPartData::kTextCount; ++row) {
        if (OptYakuRowStartsGroup(row)) {
            firsts.push_back(row);
        }
        // The pop-up commands 3000 + index stay below the typing command.
        EXPECT_LE(table[static_cast<size_t>(row)].candidates.size(), 11u);
    }
    // The table and CoptPartData each say where the groups begin. A row added to one and not the
    // other shows up here.
    EXPECT_EQ(firsts, (std::vector<int>(std::begin(CoptPartData::kGroupFirst),
                                        std::end(CoptPartData::kGroupFirst))));
    EXPECT_EQ(table[32].group, SheetSjis("冠詞・代名詞"));
    EXPECT_EQ(table[34].headword, "you");
    EXPECT_TRUE(table[34].editable);
    EXPECT_EQ(table[34].candidates.size(), 9u);
    EXPECT_FALSE(table[39].editable);
    // Index 10 is the eleventh candidate, so row 1 fills the limit checked in the loop. Text that
    // is not a candidate gives -1.
    EXPECT_EQ(OptYakuCandidateIndex(1, SheetSjis("～はずであった")), 10);
    EXPECT_EQ(OptYakuCandidateIndex(1, "nothing"), -1);
    EXPECT_EQ(OptYakuCandidateIndex(45, SheetSjis("<< 辞書の訳 >>")), -1);
}

TEST(OptYakuModeTable, TypedRenderingIsCleaned) {
    EXPECT_EQ(OptCleanTypedYaku(SheetSjis("　と　")), SheetSjis("と"));
    // Half-width spaces, full-width spaces and tabs are trimmed at the ends only; the full-width
    // space inside the text stays.
    EXPECT_EQ(OptCleanTypedYaku(SheetSjis(" 当　方\t")), SheetSjis("当　方"));
    // The literal is split because b is a hex digit and would otherwise join the escape as \x1b.
    // Both control characters are dropped, and so is the space at the end.
    EXPECT_EQ(OptCleanTypedYaku("a\x01"
                                "b\x7f "),
              "ab");
    // Text made of spaces alone cleans to nothing.
    EXPECT_EQ(OptCleanTypedYaku(SheetSjis("　 ")), "");
}

}  // namespace
