// The dictionary page's rules: which buttons are on for the selected
// dictionary, the sharing picture of a dictionary, the lists' column widths
// and the check of the learning dictionary's file name.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "client/modules/opt/dict/optDictPageButtons.h"
#include "client/modules/opt/dict/optDictPageColumns.h"
#include "client/modules/opt/dict/optDictSharingState.h"
#include "client/modules/opt/dict/optLearnDictCheck.h"
#include "client/modules/opt/optDictParam.h"
#include "platform/codePage.h"
#include "support/scriptedSharedFileMgr.h"
#include "support/tempDir.h"

namespace {

// Feeds plain entries and facts to the page's decision functions and compares the results, with no
// window involved. The facts about a row, a read-only file and a sharing picture, are gathered by
// DictRowFacts from the disk and the sharing manager, and EvaluateUsedButtons and
// EvaluateAvailableButtons turn them into button states. The button tests mostly write the facts
// by hand, while separate tests cover how they are gathered. Column fitting is pure arithmetic,
// and the learning dictionary check works on a temporary folder.
CoptDictParam DictOfKind(int kind, int yougo = 0) {
    CoptDictParam entry;
    entry.m_nKind = kind;
    entry.m_nYougo = yougo;
    entry.m_color = 0x123456;
    return entry;
}

TEST(OptDictPageButtons, UsedButtonsFollowTheKindTheFileAndTheSharingState) {
    // The facts are the read-only flag followed by the sharing picture number. The five flags
    // after them are the expected states, in the order in which the loop compares them.
    struct Case {
        const char* what;
        int kind;
        DoptDictRowFacts facts;
        bool remove, rename, makesWrite, writeRead, operation;
    };
    // Only the basic dictionary cannot be removed. A read-only file or refused writing turns off
    // renaming and the write/read switch, but a write dictionary whose network file is gone keeps
    // the switch, so it can still become a read dictionary.
    const Case cases[] = {
        {"basic", 1, {}, false, false, false, false, false},
        {"write", 2, {}, true, true, false, true, true},
        {"read", 3, {}, true, true, true, true, true},
        {"technical", 4, {}, true, false, false, false, false},
        {"read, read-only file", 3, {true, -1}, true, false, false, false, true},
        {"write, read-only file", 2, {true, -1}, true, false, false, false, true},
        {"read, writing refused", 3, {false, 2}, true, false, false, false, true},
        {"write, network file gone", 2, {false, 3}, true, false, false, true, true},
        {"read, writable share", 3, {false, 1}, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CoptDictParam entry = DictOfKind(c.kind);
        // Row 1 of 3 has a neighbour on both sides, so up and down are on in every case and the
        // table tests the other buttons alone.
        const DoptDictUsedButtons b = EvaluateUsedButtons(&entry, 1, 3, c.facts);
        EXPECT_EQ(b.remove, c.remove);
        EXPECT_EQ(b.rename, c.rename);
        EXPECT_EQ(b.makesWrite, c.makesWrite);
        EXPECT_EQ(b.writeReadEnabled, c.writeRead);
        EXPECT_EQ(b.operation, c.operation);
        // The terminology button has no column of its own because it is on exactly when the
        // operation button is.
        EXPECT_EQ(b.terminologyEnabled, c.operation);
        EXPECT_TRUE(b.up && b.down && b.colour);
        EXPECT_EQ(b.color, 0x123456u);
    }
}

TEST(OptDictPageButtons, UsedButtonsAtTheEndsAndWithoutSelection) {
    const CoptDictParam marked = DictOfKind(3, 1);
    const DoptDictUsedButtons top = EvaluateUsedButtons(&marked, 0, 2, {});
    EXPECT_FALSE(top.up);
    EXPECT_TRUE(top.down);
    // The entry already carries the mark, so the button would take it away instead of assigning
    // it.
    EXPECT_FALSE(top.terminologyAssigns);
    const DoptDictUsedButtons bottom = EvaluateUsedButtons(&marked, 1, 2, {});
    EXPECT_TRUE(bottom.up);
    EXPECT_FALSE(bottom.down);

    const DoptDictUsedButtons none = EvaluateUsedButtons(nullptr, -1, 2, {});
    EXPECT_FALSE(none.remove || none.rename || none.up || none.down || none.colour ||
                 none.writeReadEnabled || none.operation || none.terminologyEnabled);
    EXPECT_FALSE(none.makesWrite);
    // Without a selection the button is off but still shows its assigning form, as for an unmarked
    // dictionary.
    EXPECT_TRUE(none.terminologyAssigns);
    EXPECT_EQ(none.color, 0u);
}

TEST(OptDictPageButtons, AvailableButtons) {
    const CoptDictParam read = DictOfKind(3);
    EXPECT_TRUE(EvaluateAvailableButtons(&read, 10, {}).add);
    // With 11 dictionaries in use the list is full, so nothing more can be added; with 10 there is
    // room for one.
    EXPECT_FALSE(EvaluateAvailableButtons(&read, 11, {}).add);
    const DoptDictAvailableButtons b = EvaluateAvailableButtons(&read, 2, {});
    EXPECT_TRUE(b.rename && b.colour && b.operation);
    EXPECT_FALSE(EvaluateAvailableButtons(&read, 2, {true, -1}).rename);
    EXPECT_FALSE(EvaluateAvailableButtons(&read, 2, {false, 3}).rename);
    const CoptDictParam tech = DictOfKind(4);
    const DoptDictAvailableButtons t = EvaluateAvailableButtons(&tech, 2, {});
    EXPECT_FALSE(t.rename || t.operation);
    EXPECT_TRUE(t.add && t.colour);
    const DoptDictAvailableButtons none = EvaluateAvailableButtons(nullptr, 2, {});
    EXPECT_FALSE(none.add || none.rename || none.colour || none.operation);
}

TEST(OptDictPageButtons, AReadOnlyDictionaryFileIsSeenOnDisk) {
    testsupport::TempDir dir;
    dir.Write("ro.udc", "x");
    dir.Write("rw.jdc", "x");
    ASSERT_EQ(chmod(dir.File("ro.udc").c_str(), 0444), 0);
    CoptDictParam entry = DictOfKind(3);
    entry.m_strPath = dir.File("ro");
    // m_strPath has no extension, and the second argument picks it: 0 looks at ro.udc, 1 at
    // ro.jdc. A file that does not exist is not reported as read-only.
    EXPECT_TRUE(DictRowFacts(entry, 0, nullptr).readOnlyFile);
    EXPECT_FALSE(DictRowFacts(entry, 1, nullptr).readOnlyFile);  // ".jdc" is missing
    entry.m_strPath = dir.File("rw");
    EXPECT_FALSE(DictRowFacts(entry, 1, nullptr).readOnlyFile);
    EXPECT_EQ(DictRowFacts(entry, 1, nullptr).sharingImage, kOptDictShareNone);
}

TEST(OptDictSharingState, PictureOfADownloadedCopy) {
    testsupport::ScriptedSharedFileMgr sharing;
    // The record is of type 1 and ties the network path to its downloaded copy. A lookup must
    // match both the type and the download path, as the next two checks show.
    sharing.records.push_back({1, "//srv/d/je", "/dl/je", "je", {}});
    EXPECT_EQ(DictSharingImage(sharing, 1, "/u/local"), kOptDictShareNone);
    EXPECT_EQ(DictSharingImage(sharing, 0, "/dl/je"), kOptDictShareNone);  // another type
    struct Case {
        bool exists;
        int permission;
        int image;
    };
    // Each case gives existence, permission and expected picture. The last has permission 0, which
    // gives picture 1 while the file exists, but a missing network file takes precedence and gives
    // 3.
    for (const Case c :
         {Case{true, -7961, 0}, Case{true, 0, 1}, Case{true, -7966, 2}, Case{false, 0, 3}}) {
        sharing.element.netFileExists = c.exists;
        sharing.element.writePermission = c.permission;
        EXPECT_EQ(DictSharingImage(sharing, 1, "/dl/je"), c.image) << c.permission;
    }
    // A downloaded copy is shown by its network path; a local dictionary, or any path when there
    // is no manager, stays as it is.
    EXPECT_EQ(DictNetworkOrLocalPath(&sharing, 1, "/dl/je"), "//srv/d/je");
    EXPECT_EQ(DictNetworkOrLocalPath(&sharing, 1, "/u/local"), "/u/local");
    EXPECT_EQ(DictNetworkOrLocalPath(nullptr, 1, "/dl/je"), "/dl/je");
}

TEST(OptDictPageColumns, WidthsFillTheListWithTheLastColumnTakingTheRest) {
    // The widths in each result add up to the list width: 110 + 60 + 31 = 201.
    EXPECT_EQ(FitDictPageColumns(false, true, 201, {}), (std::vector<int>{110, 60, 31}));
    EXPECT_EQ(FitDictPageColumns(false, false, 201, {}), (std::vector<int>{120, 81}));
    EXPECT_EQ(FitDictPageColumns(true, true, 199, {}), (std::vector<int>{79, 49, 29, 42}));
    EXPECT_EQ(FitDictPageColumns(true, false, 199, {}), (std::vector<int>{89, 69, 41}));
    // A column short of its needs takes the others' spare room, the last
    // columns' first: with sharing the kind column fits from the sharing and
    // terminology columns' spare room before the name's.
    EXPECT_EQ(FitDictPageColumns(true, false, 199, {40, 90, 30}), (std::vector<int>{79, 90, 30}));
    // Starting from 79, 49, 29 and 42, the kind column lacks 21. The last two columns spare 12 and
    // 5, so the name gives only 4 and ends at 75.
    EXPECT_EQ(FitDictPageColumns(true, true, 199, {40, 70, 24, 30}),
              (std::vector<int>{75, 70, 24, 30}));
    EXPECT_EQ(FitDictPageColumns(true, true, 199, {40, 100, 24, 30}),
              (std::vector<int>{45, 100, 24, 30}));
    // Never below the name's own need, the room running out.
    EXPECT_EQ(FitDictPageColumns(true, true, 199, {70, 200, 24, 30}),
              (std::vector<int>{70, 75, 24, 30}));
    EXPECT_EQ(DictPageColumns(true, true).size(), 4u);
    EXPECT_EQ(DictPageColumns(true, false)[DictTerminologyColumn(false)].header,
              plat::Sjis("用語集"));
}

class OptLearnDictCheckTest : public testing::Test {
  protected:
    testsupport::TempDir dir;
};

TEST_F(OptLearnDictCheckTest, ARelativeNameBecomesAFullPathInTheUserFolder) {
    // The blanks are trimmed and "sub/.." is resolved in the text alone, as no such folder exists.
    // Direction 0 adds ".ldc", and replaceText is set because the full path differs from what was
    // typed.
    const DoptLearnDictCheck check = CheckLearnDictPath("  sub/../learn  ", dir.Folder(), 0);
    EXPECT_EQ(check.result, EoptLearnDictCheck::kOk);
    EXPECT_EQ(check.fullPath, dir.File("learn.ldc"));
    EXPECT_TRUE(check.replaceText);

    // An absolute path needs no folder, and ".JLD" is accepted for direction 1 in upper case. The
    // path is unchanged, so the text need not be replaced.
    const DoptLearnDictCheck same = CheckLearnDictPath(dir.File("x.JLD"), "", 1);
    EXPECT_EQ(same.result, EoptLearnDictCheck::kOk);
    EXPECT_EQ(same.fullPath, dir.File("x.JLD"));
    EXPECT_FALSE(same.replaceText);
}

TEST_F(OptLearnDictCheckTest, RefusedNames) {
    dir.Write("taken.udc", "");
    std::filesystem::create_directory(dir.Path() / "folder.ldc");
    struct Case {
        std::string text;
        EoptLearnDictCheck result;
    };
    // "taken" collides with taken.udc, with or without its own extension typed. "folder" resolves
    // to folder.ldc, which is a directory here, and "missing/learn" has no parent folder.
    const Case cases[] = {
        {" \t", EoptLearnDictCheck::kEmpty},
        {"folder/", EoptLearnDictCheck::kInvalidName},
        {"taken", EoptLearnDictCheck::kSameNameUserDict},
        {"taken.ldc", EoptLearnDictCheck::kSameNameUserDict},
        {"folder", EoptLearnDictCheck::kNoAccess},
        {"missing/learn", EoptLearnDictCheck::kNoAccess},
    };
    for (const Case& c : cases) {
        const DoptLearnDictCheck check = CheckLearnDictPath(c.text, dir.Folder(), 0);
        EXPECT_EQ(check.result, c.result) << c.text;
        EXPECT_FALSE(LearnDictCheckMessage(check.result).empty()) << c.text;
    }
    // For direction 1 the existing taken.udc does not count, so the same name is accepted.
    EXPECT_EQ(CheckLearnDictPath("taken", dir.Folder(), 1).result, EoptLearnDictCheck::kOk);
}

}  // namespace
