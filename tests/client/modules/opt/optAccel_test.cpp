/*
 * Checks the keyboard shortcuts from packed key values up to the files they are saved in.
 * Initialize() reads names and commands from the menus, and LoadUserAccel() then fills the current
 * keys from user.acl or from the defaults. Changed keys enter by CopyAccelData() and take effect
 * with Apply(), which rebuilds the table of each menu and saves the file. Menu texts and the
 * printed key list are worked out from the same sets. AccelFakeResources supplies the menus, and a
 * temporary folder takes the place of the user's.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/modules/opt/accel/optAccelData.h"
#include "client/modules/opt/accel/optAccelDataMgr.h"
#include "client/modules/opt/accel/optAccelList.h"
#include "client/modules/opt/optAccelFixture.h"
#include "client/seams/quorinCommandIds.h"
#include "platform/fileSystem.h"
#include "support/tempDir.h"

namespace {

// The flag bits are those of a Windows accelerator: 0x01 virtual key, 0x02 no highlight, 0x04
// Shift, 0x08 Ctrl, 0x10 Alt. The constants below contain kVk, so a combination only adds bits:
// kCtrl | 0x04 is Ctrl+Shift, 0x0F.
constexpr int kVk = 0x03;  // virtual key, no highlight
constexpr int kCtrl = kVk | 0x08;
constexpr int kShift = kVk | 0x04;
constexpr int kAlt = kVk | 0x10;
constexpr int kRegister = 36086;

// The flags come first here and the code second, the reverse of MakeAccelKey.
AccelKey Key(int flags, int code) {
    return MakeAccelKey(code, flags);
}

std::string S(const char* utf8) {
    return plat::Sjis(utf8);
}

// ---- Data model ----

TEST(AccelData, KeysPackAndUnpack) {
    // The code fills the low 16 bits and the flags the 8 bits above them, so 0x41 with 0x0B gives
    // 0x000B0041.
    EXPECT_EQ(MakeAccelKey(0x41, 0x0B), 0x000B0041u);
    // Too large a code must not spill into the flags: 0x12345 keeps 0x2345, and 0x1FF keeps 0xFF.
    EXPECT_EQ(MakeAccelKey(0x12345, 0x1FF), 0x00FF2345u) << "code and flags are cut to size";
    int code = 0;
    int flags = 0;
    // The top byte 0xAB belongs to neither part and has to be dropped, so the flags come out as
    // 0x0B.
    SplitAccelKey(0xAB0BFFFFu, &code, &flags);
    EXPECT_EQ(code, 0xFFFF);
    EXPECT_EQ(flags, 0x0B);
    // Either half can be left out: a null pointer for the code is accepted when just the flags are
    // wanted.
    SplitAccelKey(0x000B0041u, nullptr, &flags);
}

TEST(AccelData, SearchesTakeTheFirstMatchAndRemoveKeyClearsEveryCopy) {
    CoptAccelData set;
    CoptAccelParam* first = set.AddCommand(100);
    CoptAccelParam* second = set.AddCommand(200);
    first->AddKey(Key(kCtrl, 'B'));
    second->AddKey(Key(kCtrl, 'A'));
    second->AddKey(Key(kCtrl, 'B'));
    second->AddKey(Key(kCtrl, 'A'));
    int index = -1;
    // Both commands hold Ctrl+B. The one added first wins, so the order of entries decides which
    // command a shared key belongs to.
    EXPECT_EQ(set.FindKey(Key(kCtrl, 'B'), &index), first);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(set.FindKey(Key(kCtrl, 'A'), &index), second);
    EXPECT_EQ(set.FindKey(Key(kCtrl, 'Z')), nullptr);
    EXPECT_EQ(set.FindCommand(200), second);
    EXPECT_EQ(set.FindCommand(300), nullptr);
    // The total counts a repeated key each time: one for the first command and three for the
    // second.
    EXPECT_EQ(set.GetKeyTotal(), 4);

    // One call takes away both copies of Ctrl+A and leaves Ctrl+B, so the same call made again
    // finds nothing and returns false.
    EXPECT_TRUE(second->RemoveKey(Key(kCtrl, 'A')));
    EXPECT_EQ(second->GetKeyCount(), 1);
    EXPECT_FALSE(second->RemoveKey(Key(kCtrl, 'A')));
    // Called on the set, the removal goes through its commands. They lose their keys but stay in
    // the set, so first and second can still be read.
    set.RemoveKey(Key(kCtrl, 'B'));
    EXPECT_EQ(first->GetKeyCount(), 0);
    EXPECT_EQ(second->GetKeyCount(), 0);

    // Bad indexes are refused, not followed.
    EXPECT_EQ(set.GetAt(2), nullptr);
    EXPECT_EQ(set.GetAt(-1), nullptr);
    // Both commands are empty by now, so index 0 is already out of range. Reading gives key 0,
    // writing gives -1 and removing gives false.
    EXPECT_EQ(first->GetKeyAt(0), 0u);
    EXPECT_EQ(first->SetKeyAt(0, 1), -1);
    EXPECT_FALSE(first->RemoveKeyAt(0));
}

TEST(AccelData, StepLeavesTheEntriesWithMinusOne) {
    CoptAccelData set;
    set.AddCommand(1);
    set.AddCommand(2);
    int position = 0;
    // The position is changed by the call. Going back from entry 0 leaves the set, which is
    // reported by null and by -1 in position.
    EXPECT_EQ(set.GetPrev(position), nullptr);
    EXPECT_EQ(position, -1);
    position = 0;
    // With true the step goes forward: from 0 to entry 1, then past the last entry to null and -1.
    // A caller has to set the position again before walking on.
    EXPECT_EQ(set.Step(position, true), set.GetAt(1));
    EXPECT_EQ(set.Step(position, true), nullptr);
    EXPECT_EQ(position, -1);
}

TEST(AccelData, CopyKeepsOrderOfEntriesAndKeys) {
    CoptAccelData source;
    // The commands are added as 300, 100, 200 and the keys as B, A, so a copy that sorted either
    // of them would be noticed.
    source.AddCommand(300)->AddKey(Key(kCtrl, 'Z'));
    CoptAccelParam* two = source.AddCommand(100);
    two->AddKey(Key(kCtrl, 'B'));
    two->AddKey(Key(kCtrl, 'A'));
    source.AddCommand(200);
    CoptAccelData copy;
    // This entry must be gone after CopyFrom, which replaces what the set held and does not merge.
    copy.AddCommand(999)->AddKey(Key(kCtrl, 'Q'));
    copy.CopyFrom(source);
    ASSERT_EQ(copy.GetCount(), 3);
    EXPECT_EQ(copy.GetAt(0)->GetCommand(), 300u);
    EXPECT_EQ(copy.GetAt(1)->GetKeyAt(0), Key(kCtrl, 'B'));
    EXPECT_EQ(copy.GetAt(1)->GetKeyAt(1), Key(kCtrl, 'A'));
    EXPECT_EQ(copy.GetAt(2)->GetKeyCount(), 0);
    EXPECT_EQ(copy.FindCommand(999), nullptr);
    // A copy that emptied its target before reading the source would lose the three entries here.
    copy.CopyFrom(copy);
    EXPECT_EQ(copy.GetCount(), 3) << "copying onto itself keeps the set";
}

TEST(AccelMenuData, NamesAndGroupsCompareLatinLettersWithoutCase) {
    CoptAccelMenuData menus;
    CoptAccelMenuParam* file = menus.AddGroup("File");
    CoptAccelMenuParam* edit = menus.AddGroup(S("編集"));
    file->AddElement(57634, "Copy");
    edit->AddElement(57634, S("コピー"));
    // A command may stand twice in one group under different names, and each name keeps its own
    // element.
    edit->AddElement(57634, S("選択 / コピー"));
    EXPECT_EQ(menus.FindGroup("FILE"), file);
    EXPECT_EQ(menus.FindGroup(S("編集")), edit);
    EXPECT_EQ(menus.FindGroup("Edit"), nullptr);
    int index = -1;
    EXPECT_NE(file->FindElement(57634, "COPY", &index), nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(file->FindElement(57635, "Copy"), nullptr) << "command and name must both match";

    std::vector<std::string> names;
    // Names are listed group by group and, inside a group, in the order of adding, with the group
    // in square brackets before the name.
    menus.GetCommandNames(57634, &names);
    EXPECT_EQ(names, (std::vector<std::string>{"[File] Copy", S("[編集] コピー"),
                                               S("[編集] 選択 / コピー")}));
    std::vector<CoptAccelMenuElement*> elements;
    // The count runs over the groups: one element in the first and two in the second. Without a
    // vector to fill, the result is 0 even for a command that exists.
    EXPECT_EQ(menus.FindElements(57634, &elements), 3);
    EXPECT_EQ(menus.FindElements(1, &elements), 0);
    EXPECT_EQ(menus.FindElements(57634, nullptr), 0);
}

// ---- Key rules ----

TEST(AccelKeyRules, WhichKeysMayBeShortcuts) {
    struct Case {
        int flags, code;
        bool assignable;
    };
    // Esc and F24 pass with no modifier, while Space and Enter alone do not, nor does A with
    // Shift. Ctrl lets A and Enter through but not Tab. The last two rows have a good key and fail
    // by their flags: 0x09 lacks the 0x02 bit, and 0x2B has the bit 0x20 above Alt.
    const Case cases[] = {
        {kVk, 0x1B, true},            // Esc alone
        {kShift, 0x72, true},         // Shift+F3
        {kVk, 0x87, true},            // F24
        {kAlt, 0x20, true},           // Alt+Space
        {kShift, 0x24, true},         // Shift+Home
        {kCtrl, 0x41, true},          // Ctrl+A
        {kCtrl | 0x04, 0x6A, true},   // Ctrl+Shift+Num *
        {kShift, 0x41, false},        // Shift+A
        {kVk, 0x20, false},           // Space alone
        {kVk, 0x0D, false},           // Enter alone
        {kCtrl, 0x0D, true},          // Ctrl+Enter
        {kCtrl, 0x09, false},         // Tab with any modifier
        {kCtrl, 0xBA, false},         // a punctuation key
        {kCtrl, 0x6C, false},         // the numeric pad's separator
        {0x01 | 0x08, 0x41, false},   // no no-highlight flag
        {kCtrl | 0x20, 0x41, false},  // a flag above Alt
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CoptAccelDataMgr::IsAssignableKey(Key(c.flags, c.code)), c.assignable)
            << std::hex << c.flags << "/" << c.code;
    }
}

TEST(AccelKeyRules, KeysSortByModifierGroupThenKey) {
    struct Case {
        int flags, code, order;
    };
    // The order is a thousand for the modifier group plus a rank for the key. The groups run none
    // 0, Ctrl 1, Alt 2, Shift 3, Ctrl+Alt 4, Ctrl+Shift 5, Alt+Shift 6 and the three together 7.
    // F5 has rank 104, so Ctrl+F5 gives 1104; C has 202, so Ctrl+C gives 1202. The punctuation key
    // gets rank 999 and so comes last in its group.
    const Case cases[] = {
        {kVk, 0x1B, 0},
        {kVk, 0x74, 104},
        {kCtrl, 0x74, 1104},
        {kCtrl, 'C', 1202},
        {kCtrl, 0x2D, 1430},
        {kShift, 0x2E, 3431},
        {kCtrl, 0x2E, 1431},
        {kAlt, '5', 2305},
        {kCtrl | 0x10 | 0x04, 0x28, 7463},
        {kCtrl, 0x6F, 1512},
        {kCtrl, 0x69, 1529},
        {kCtrl, 0xBA, 1999},
        {kCtrl | 0x10, 0x20, 4400},
        {kAlt | 0x04, 0x21, 6450},
        {kCtrl | 0x04, 0x0D, 5410},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CoptAccelDataMgr::GetKeyOrder(Key(c.flags, c.code)), c.order)
            << std::hex << c.flags << "/" << c.code;
    }
    EXPECT_EQ(CoptAccelDataMgr::CompareKey(Key(kCtrl, 'C'), Key(kCtrl, 'C')), 0);
    // Both keys have rank 431, so the modifier group decides: 3431 for Shift against 1431 for
    // Ctrl.
    EXPECT_GT(CoptAccelDataMgr::CompareKey(Key(kShift, 0x2E), Key(kCtrl, 0x2E)), 0);
}

// ---- The manager over menus ----

// Menus 611 and 612 share most items; 610 is the main window's.
AccelFakeResources ProgramMenus() {
    AccelFakeResources resources;
    AccelMenuNode document;
    // The tree holds the cases the manager treats differently: a separator, a pop-up inside a
    // pop-up, a recent-file entry, key texts after a tab and a command directly on the bar.
    document.items = {
        MenuPopup("ファイル(&F)",
                  {MenuItem(kCmdFileOpen, "開く(&O)...\tCtrl+O"), MenuItem(0, ""),
                   MenuPopup("対訳／機械翻訳モード(&M)", {MenuItem(36104, "英語／日本語(&E)")}),
                   MenuItem(kCmdMruFirst, "1 a.txt")}),
        MenuPopup(
            "編集(&E)",
            {MenuItem(kCmdEditCopy, "コピー(&C)\tCtrl+C"), MenuItem(kCmdEditPaste, "貼り付け(&P)"),
             MenuItem(kRegister, "登録(&R)\tCtrl+R"), MenuItem(kCmdTranslate, "この文を翻訳(&S)"),
             MenuItem(kCmdTranslateStop, "翻訳の中止(&A)"),
             MenuItem(kCmdPhraseSetFirst, "句の設定(&K)")}),
        MenuPopup("ヘルプ(&H)", {MenuItem(kCmdHelpContents, "目次(&C)\tF1")}),
        MenuItem(36999, "直接(&D)"),
    };
    // Both bars are copies, so the item pushed into 612 below does not turn up in 611.
    resources.bars[611] = document;
    resources.bars[612] = document;
    resources.bars[612].items[1].items.push_back(MenuItem(kCmdTmSearch, "キーワード検索(&K)"));
    AccelMenuNode main;
    main.items = {
        MenuPopup("ファイル(&F)", {MenuItem(kCmdFileOpen, "開く(&O)..."),
                                   MenuItem(kCmdFileSave, "上書き保存(&S)")}),
        MenuPopup("ヘルプ(&H)",
                  {MenuItem(kCmdHelpContents, "目次(&C)"), MenuItem(37000, "固定\tCtrl+Q")}),
    };
    resources.bars[610] = main;
    return resources;
}

// Looks a key up in a finished table and returns 0 when it is not there. Several tests rely on
// that 0 to show that a key was left out.
int CommandOf(std::span<const DquorinAccel> table, int flags, int code) {
    for (const DquorinAccel& accel : table) {
        // The entries of a table do not carry the no-highlight bit, so it is taken from the wanted
        // flags first: kCtrl, 0x0B, is compared as 0x09.
        if (accel.flags == (flags & ~kAccelNoHighlight) && accel.key == code) {
            return accel.command;
        }
    }
    return 0;
}

TEST(AccelDataMgr, DefaultKeysFollowTheMenus) {
    AccelFakeResources resources = ProgramMenus();
    CoptAccelDataMgr manager(resources, "");
    // The menus are read by Initialize(), not by the constructor, so the manager is not ready
    // before that call.
    EXPECT_FALSE(manager.IsReady());
    manager.Initialize();
    ASSERT_TRUE(manager.IsReady());
    // With no user folder there is no file to read. This counts as success, and the default keys
    // become the current ones.
    EXPECT_TRUE(manager.LoadUserAccel());
    EXPECT_TRUE(manager.GetLoadProblem().empty());

    // F1 is the contents' key everywhere; 57670 loses F1 to it.
    for (int menu : {610, 611, 612}) {
        EXPECT_EQ(CommandOf(manager.GetAccelForMenu(menu), kVk, 0x70), kCmdHelpContents) << menu;
        EXPECT_EQ(CommandOf(manager.GetAccelForMenu(menu), kVk, 0x75), 0) << "F6 is in no menu";
    }
    EXPECT_EQ(manager.GetDefaultKeys().FindCommand(57670), nullptr);
    // A table holds only the commands of its menu.
    EXPECT_EQ(CommandOf(manager.GetAccelForMenu(612), kCtrl, 'L'), kCmdTmSearch);
    EXPECT_EQ(CommandOf(manager.GetAccelForMenu(611), kCtrl, 'L'), 0);
    EXPECT_EQ(CommandOf(manager.GetAccelForMenu(610), kCtrl, 'S'), kCmdFileSave);
    EXPECT_EQ(CommandOf(manager.GetAccelForMenu(611), kCtrl, 'K'), kCmdPhraseSetFirst);
    // An unknown menu id or a position past the last table gives an empty table.
    EXPECT_TRUE(manager.GetAccelForMenu(613).empty());
    EXPECT_TRUE(manager.GetAccelAt(3).empty());
    // Asked for -1 the function gives the number of menus, 3. Positions start at 0 and do not
    // follow the ids, as position 2 is 610; a position past the end gives 0.
    EXPECT_EQ(CoptAccelDataMgr::GetMenuResId(-1), 3);
    EXPECT_EQ(CoptAccelDataMgr::GetMenuResId(2), 610);
    EXPECT_EQ(CoptAccelDataMgr::GetMenuResId(3), 0);

    // Ctrl+C and Ctrl+Insert both copy; sorted, Ctrl+C comes first.
    const CoptAccelParam* copy = manager.GetCurrentKeys().FindCommand(kCmdEditCopy);
    // A command that has lost its entry would give a null pointer, so the test stops here before
    // reading the keys.
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetKeyCount(), 2);
    EXPECT_EQ(copy->GetKeyAt(0), Key(kCtrl, 'C'));
    EXPECT_EQ(copy->GetKeyAt(1), Key(kCtrl, 0x2D));
    EXPECT_EQ(manager.GetCurrentKeys().FindCommand(kCmdTmRegisterCurrent), nullptr)
        << "36130 is in no menu";
}

TEST(AccelDataMgr, MenuNamesGroupByTopLevelMenu) {
    AccelFakeResources resources = ProgramMenus();
    CoptAccelDataMgr manager(resources, "");
    manager.Initialize();
    const CoptAccelMenuData& menus = manager.GetMenuData();
    // Seven pop-ups and two direct commands on 611 and 612 and two pop-ups on 610 are not kept
    // apart: groups with equal names become one, which leaves File, Edit, Help and the direct
    // command.
    ASSERT_EQ(menus.GetCount(), 4) << "groups of all menus merged by name";
    const CoptAccelMenuParam* file = menus.GetAt(0);
    EXPECT_EQ(file->GetName(), S("ファイル"));
    ASSERT_EQ(file->GetCount(), 3) << "the recent files are not named";
    // The name is the menu text without its mnemonic, the dots and the part after the tab, so the
    // text of the Open item is cut down to its first word.
    EXPECT_EQ(file->GetAt(0)->GetName(), S("開く"));
    // A command in a nested pop-up carries the pop-up's name before its own, joined by " / ", and
    // is still listed in the top-level group.
    EXPECT_EQ(file->GetAt(1)->GetName(), S("対訳／機械翻訳モード / 英語／日本語"));
    EXPECT_EQ(file->GetAt(2)->GetCommand(), static_cast<std::uint32_t>(kCmdFileSave));
    // Six names come from 611 and one more from 612. The six that 612 repeats are not added again.
    EXPECT_EQ(menus.GetAt(1)->GetCount(), 7) << "612's extra item joins the same group";
    EXPECT_EQ(menus.GetAt(3)->GetName(), S("直接"));
    EXPECT_EQ(menus.GetAt(3)->GetCount(), 0) << "a top-level command makes an empty group";

    // Commands in depth-first order, once each; top-level commands left out.
    const std::vector<std::uint32_t> expected = {
        kCmdFileOpen, 36104,         kCmdMruFirst,      kCmdEditCopy,       kCmdEditPaste,
        kRegister,    kCmdTranslate, kCmdTranslateStop, kCmdPhraseSetFirst, kCmdHelpContents};
    // Position 0 is menu 611, as the search item of 612 is not in the list. Separators are left
    // out, but the recent-file command is kept here although it gets no name above.
    EXPECT_EQ(manager.GetCommandList(0), expected);
}

TEST(AccelDataMgr, MenuTextsShowTheFirstKey) {
    AccelFakeResources resources = ProgramMenus();
    CoptAccelDataMgr manager(resources, "");
    manager.Initialize();
    manager.LoadUserAccel();
    // The test writes into a copy, so the manager's resources keep the texts they were loaded
    // with.
    AccelMenuNode bar = resources.bars[611];
    bar.items[0].text += S("\tAlt+F");
    AccelNodeMenu menu(bar);
    // With true the update goes down into the pop-ups. A command with a key gets a tab and its
    // first key, and one without a key loses the tab part.
    manager.UpdateMenuKeyText(&menu, true);
    const auto& file = bar.items[0];
    const auto& edit = bar.items[1].items;
    EXPECT_EQ(file.text, S("ファイル(&F)")) << "a pop-up title loses its tab part";
    EXPECT_EQ(file.items[0].text, S("開く(&O)...\tCtrl+O")) << "the main window's default";
    EXPECT_EQ(edit[0].text, S("コピー(&C)\tCtrl+C"));
    EXPECT_EQ(edit[1].text, S("貼り付け(&P)\tCtrl+V"));
    // The text loaded from the resource said Ctrl+R. It is removed, because the text follows the
    // current keys and not what the menu said before.
    EXPECT_EQ(edit[2].text, S("登録(&R)")) << "Ctrl+R belongs to a command in no menu";
    EXPECT_EQ(edit[4].text, S("翻訳の中止(&A)\tEsc"));
    EXPECT_EQ(file.items[2].items[0].text, S("英語／日本語(&E)"));

    // Unchanged texts are not written again.
    AccelNodeMenu::writes = 0;
    manager.UpdateMenuKeyText(&menu, true);
    EXPECT_EQ(AccelNodeMenu::writes, 0);

    // Without recursion the sub-menus stay; items 37000-37199 keep their text.
    AccelMenuNode main = resources.bars[610];
    // The new pop-up becomes item 2 of the File menu. Copy has a key, so its text would change if
    // the update went down into it.
    main.items[0].items.push_back(MenuPopup("sub", {MenuItem(kCmdEditCopy, "Copy")}));
    AccelNodeMenu file610(main.items[0]);
    manager.UpdateMenuKeyText(&file610, false);
    EXPECT_EQ(main.items[0].items[2].items[0].text, "Copy");
    AccelNodeMenu help610(main.items[1]);
    manager.UpdateMenuKeyText(&help610, false);
    // Ctrl+Q stays in the text although the update removes other unknown keys, because 37000 is in
    // the range that is left alone. The item beside it does get its F1.
    EXPECT_EQ(main.items[1].items[1].text, S("固定\tCtrl+Q"));
    EXPECT_EQ(main.items[1].items[0].text, S("目次(&C)\tF1"));
    // A null menu is accepted and nothing happens.
    manager.UpdateMenuKeyText(nullptr, true);
}

TEST(AccelDataMgr, AppliedKeysRebuildTheTablesAndSaveTheUserFile) {
    testsupport::TempDir dir;
    AccelFakeResources resources = ProgramMenus();
    CoptAccelDataMgr manager(resources, dir.Folder());
    manager.Initialize();
    manager.LoadUserAccel();
    CoptAccelData edited;
    // The change is made on a copy, so the manager's keys stay as they are until CopyAccelData()
    // hands the set back.
    edited.CopyFrom(manager.GetCurrentKeys());
    // The default key is taken away and another given to the same command. Later checks can then
    // tell a replaced key from an added one.
    edited.RemoveKey(Key(kCtrl, 'T'));
    edited.FindCommand(kCmdTranslate)->AddKey(Key(kAlt, 'J'));
    // The result is the manager's own set, not the pointer passed in. Null is refused and gives
    // null.
    ASSERT_EQ(manager.CopyAccelData(&edited), &manager.GetCurrentKeys());
    EXPECT_EQ(manager.CopyAccelData(nullptr), nullptr);
    EXPECT_EQ(CommandOf(manager.GetAccelForMenu(611), kAlt, 'J'), 0) << "not before Apply";
    // Apply() does two things the test looks at: it rebuilds the tables, so Alt+J works and Ctrl+T
    // no longer does, and it writes the user's file.
    EXPECT_TRUE(manager.Apply());
    EXPECT_EQ(CommandOf(manager.GetAccelForMenu(611), kAlt, 'J'), kCmdTranslate);
    EXPECT_EQ(CommandOf(manager.GetAccelForMenu(611), kCtrl, 'T'), 0);

    // The next start reads the user's keys.
    CoptAccelDataMgr next(resources, dir.Folder());
    next.Initialize();
    next.LoadUserAccel();
    EXPECT_EQ(CommandOf(next.GetAccelForMenu(612), kAlt, 'J'), kCmdTranslate);
    EXPECT_TRUE(next.GetLoadProblem().empty());

    // Without a user folder nothing is saved.
    CoptAccelDataMgr unsaved(resources, "");
    // An empty folder name means that there is no path to save to. The save returns false and the
    // path is empty.
    EXPECT_FALSE(unsaved.SaveUserAccel());
    EXPECT_EQ(unsaved.GetUserAccelPath(), "");
}

// ---- Key file ----

std::string Dwords(std::initializer_list<std::uint32_t> values) {
    std::string bytes;
    for (std::uint32_t value : values) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    }
    return bytes;
}

// The first four bytes of a key file; a file that begins otherwise is not read.
constexpr std::uint32_t kMagic = 0xF80AA08F;

TEST(AccelFile, WritesRecordsByCommandAndReadsThemBack) {
    testsupport::TempDir dir;
    AccelFakeResources resources;
    CoptAccelDataMgr manager(resources, dir.Folder());
    // Three keys give three records, so the count is of keys and not of commands. The file is 32
    // bytes long: 8 for the head and 8 for each pair of command and key.
    CoptAccelData keys;
    CoptAccelParam* a = keys.AddCommand(36021);
    a->AddKey(Key(kAlt, 'J'));
    a->AddKey(Key(kCtrl, 'T'));
    keys.AddCommand(36022);
    keys.AddCommand(57634)->AddKey(Key(kCtrl, 'C'));
    const std::string path = dir.File("keys.acl");
    ASSERT_TRUE(manager.WriteAccelFile(path, &keys));
    EXPECT_EQ(dir.Read("keys.acl"), Dwords({kMagic, 3, 36021, Key(kAlt, 'J'), 36021,
                                            Key(kCtrl, 'T'), 57634, Key(kCtrl, 'C')}));
    CoptAccelData back;
    ASSERT_TRUE(manager.ReadAccelFile(path, &back));
    ASSERT_EQ(back.GetCount(), 2) << "a command without keys has no record";
    EXPECT_EQ(back.GetAt(0)->GetKeyAt(0), Key(kAlt, 'J')) << "file order, not sorted";
    EXPECT_EQ(back.GetAt(1)->GetCommand(), 57634u);

    CoptAccelData empty;
    // A set whose command has no keys is still written, as a head with the count 0. Such a file
    // means that the user wants no keys, which differs from having no file.
    empty.AddCommand(1);
    ASSERT_TRUE(manager.WriteAccelFile(path, &empty));
    EXPECT_EQ(dir.Read("keys.acl"), Dwords({kMagic, 0}));
    // An empty path and a null set are refused on both sides by returning false.
    EXPECT_FALSE(manager.WriteAccelFile("", &keys));
    EXPECT_FALSE(manager.WriteAccelFile(path, nullptr));
    EXPECT_FALSE(manager.ReadAccelFile(path, nullptr));
    // A failed write leaves the old file as it was.
    EXPECT_FALSE(manager.WriteAccelFile(dir.File("missing/keys.acl"), &keys));
    EXPECT_EQ(dir.Read("keys.acl"), Dwords({kMagic, 0}));
}

TEST(AccelFile, ReadingTakesOnlyFirstHoldersAndAssignableKeys) {
    testsupport::TempDir dir;
    AccelFakeResources resources;
    CoptAccelDataMgr manager(resources, "");
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        int entries;
        int keys;
    };
    // The count in the head has to be covered by whole records, otherwise nothing is taken, not
    // even the good ones before the break. Surplus bytes after the last record do no harm. A
    // command keeps its entry when its key is already taken by an earlier one, hence 2 entries and
    // 1 key; with Shift+A and Ctrl+A for one command, the second alone remains.
    const Case cases[] = {
        {"magic and no records", Dwords({kMagic, 0}), true, 0, 0},
        {"other first bytes", Dwords({0xF80AA08E, 0}), false, 0, 0},
        {"magic only", Dwords({kMagic}), false, 0, 0},
        {"fewer records than counted", Dwords({kMagic, 2, 36021, Key(kCtrl, 'T')}), false, 0, 0},
        {"a record cut short", Dwords({kMagic, 1, 36021}) + "ab", false, 0, 0},
        {"bytes after the last record", Dwords({kMagic, 1, 36021, Key(kCtrl, 'T'), 7}), true, 1, 1},
        {"one key for two commands: the first keeps it",
         Dwords({kMagic, 2, 36021, Key(kCtrl, 'T'), 36022, Key(kCtrl, 'T')}), true, 2, 1},
        {"Shift+A skipped, Ctrl+A taken",
         Dwords({kMagic, 2, 36021, Key(0x07, 'A'), 36021, Key(0x0B, 'A')}), true, 1, 1},
        {"a command no menu names stays", Dwords({kMagic, 1, 65000, Key(kCtrl, 'T')}), true, 1, 1},
        {"empty file", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        dir.Write("k.acl", c.bytes);
        CoptAccelData keys;
        // The set is filled before each read, so the counts also show that old entries are
        // cleared, even when the reading fails.
        keys.AddCommand(5)->AddKey(Key(kCtrl, 'Z'));
        EXPECT_EQ(manager.ReadAccelFile(dir.File("k.acl"), &keys), c.ok) << c.what;
        EXPECT_EQ(keys.GetCount(), c.entries) << c.what;
        EXPECT_EQ(keys.GetKeyTotal(), c.keys) << c.what;
    }
    // A megabyte of records, each command new and the keys all one: the
    // file is read in one pass, not by searching the set for each record.
    constexpr std::uint32_t kRecords = 1u << 17;
    // 131072 records of 8 bytes make 1048576 bytes, plus 8 for the head. A search through the set
    // for each record would take billions of steps.
    std::string large = Dwords({kMagic, kRecords});
    for (std::uint32_t i = 0; i < kRecords; ++i) {
        large += Dwords({40000 + i, Key(kCtrl, 'T')});
    }
    dir.Write("k.acl", large);
    CoptAccelData keys;
    ASSERT_TRUE(manager.ReadAccelFile(dir.File("k.acl"), &keys));
    // Every command gets an entry, but the shared key stays with the first, so the total is 1.
    EXPECT_EQ(keys.GetCount(), static_cast<int>(kRecords));
    EXPECT_EQ(keys.GetKeyTotal(), 1);
    EXPECT_EQ(keys.GetAt(0)->GetKeyCount(), 1);

    CoptAccelData untouched;
    untouched.AddCommand(5);
    EXPECT_FALSE(manager.ReadAccelFile("", &untouched));
    EXPECT_EQ(untouched.GetCount(), 1) << "no path: the set is not touched";
    // A path that leads to no file does empty the set, unlike the empty path above. A caller that
    // needs the old keys after a failed read has to keep its own copy.
    EXPECT_FALSE(manager.ReadAccelFile(dir.File("none.acl"), &untouched));
    EXPECT_EQ(untouched.GetCount(), 0);
}

TEST(AccelFile, UserFileAtStartUp) {
    AccelFakeResources resources = ProgramMenus();
    {
        // An empty key set from the file: no keys at all.
        testsupport::TempDir dir;
        // The count 0 is a valid file, so the defaults must not step in for it: the three tables
        // stay empty and no problem is reported.
        dir.Write("user.acl", Dwords({kMagic, 0}));
        CoptAccelDataMgr manager(resources, dir.Folder());
        manager.Initialize();
        manager.LoadUserAccel();
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(manager.GetAccelAt(i).empty());
        }
        EXPECT_TRUE(manager.GetLoadProblem().empty());
    }
    {
        // A damaged file: the defaults, the file moved aside and a message;
        // the next start warns no more. A second damaged file keeps the
        // first one's copy.
        testsupport::TempDir dir;
        // The head promises five records, but the file ends after half of the first.
        const std::string damaged = Dwords({kMagic, 5, 36021});
        dir.Write("user.acl", damaged);
        CoptAccelDataMgr manager(resources, dir.Folder());
        manager.Initialize();
        manager.LoadUserAccel();
        EXPECT_EQ(CommandOf(manager.GetAccelForMenu(611), kCtrl, 'T'), kCmdTranslate);
        EXPECT_NE(manager.GetLoadProblem().find(dir.File("user.acl.damaged")), std::string::npos);
        EXPECT_EQ(dir.Read("user.acl.damaged"), damaged);
        // The damaged file is moved and not copied, so no user.acl is left for the next start to
        // stumble over.
        EXPECT_FALSE(plat::FileExists(dir.File("user.acl")));
        // This load finds no file, falls back to the defaults again and clears the message left by
        // the one before.
        manager.LoadUserAccel();
        EXPECT_TRUE(manager.GetLoadProblem().empty());
        EXPECT_EQ(CommandOf(manager.GetAccelForMenu(611), kCtrl, 'T'), kCmdTranslate);

        // The name ending in .damaged is taken by now, so this file has to be moved to the same
        // name with -2 added, and the first one keeps its bytes.
        dir.Write("user.acl", "other");
        manager.LoadUserAccel();
        EXPECT_NE(manager.GetLoadProblem().find(dir.File("user.acl.damaged-2")), std::string::npos);
        EXPECT_EQ(dir.Read("user.acl.damaged"), damaged);
        EXPECT_EQ(dir.Read("user.acl.damaged-2"), "other");
    }
    {
        // Commands of the file that no menu names are dropped at start-up.
        testsupport::TempDir dir;
        // ReadAccelFile() on its own keeps the command 65000; it is LoadUserAccel() that drops it,
        // as no menu has it. The second record gives the translate command Alt+T, which replaces
        // its default Ctrl+T and is not added to it.
        dir.Write("user.acl",
                  Dwords({kMagic, 2, 65000, Key(kCtrl, 'J'), kCmdTranslate, Key(kAlt, 'T')}));
        CoptAccelDataMgr manager(resources, dir.Folder());
        manager.Initialize();
        manager.LoadUserAccel();
        EXPECT_EQ(manager.GetCurrentKeys().FindCommand(65000), nullptr);
        EXPECT_EQ(CommandOf(manager.GetAccelForMenu(611), kAlt, 'T'), kCmdTranslate);
        EXPECT_EQ(CommandOf(manager.GetAccelForMenu(611), kCtrl, 'T'), 0);
    }
}

}  // namespace

// ---- Key assignment list ----

namespace {

TEST(AccelList, RowsFollowTheMenusAndTheFileAlignsOrSeparates) {
    CoptAccelMenuData menus;
    CoptAccelMenuParam* edit = menus.AddGroup(S("編集"));
    edit->AddElement(kCmdEditCopy, S("コピー"));
    edit->AddElement(kCmdEditPaste, S("貼り付け"));
    CoptAccelMenuParam* long_ = menus.AddGroup("A group of twenty+ bytes");
    // The copy command now has a name in a second group, and its comma and long group name serve
    // the format checks below.
    long_->AddElement(kCmdEditCopy, "copy, again");
    CoptAccelData keys;
    CoptAccelParam* copy = keys.AddCommand(kCmdEditCopy);
    copy->AddKey(Key(kCtrl, 'C'));
    copy->AddKey(Key(kCtrl, 0x2D));
    keys.AddCommand(kCmdEditPaste);
    keys.AddCommand(99)->AddKey(Key(kCtrl, 'Q'));

    // Rows go by group, then by name, then by key. Copy has two names and two keys, which makes
    // the four rows. Paste has no key and command 99 has no name, so neither appears.
    const std::vector<DoptAccelListRow> rows = BuildAccelListRows(keys, menus);
    ASSERT_EQ(rows.size(), 4u) << "no row for a command without keys or without a name";
    EXPECT_EQ(rows[1].keyText, "Ctrl+Insert");
    EXPECT_EQ(rows[2].group, "A group of twenty+ bytes");
    // A row points at the element inside menus, so menus must outlive the rows.
    EXPECT_EQ(rows[2].element, long_->GetAt(0));

    // The key column is 30 bytes wide and the group column 20, counted in Shift-JIS bytes.
    // "Ctrl+C" takes 6 and gets 24 blanks; the Edit group takes 4 and gets 16. The long group name
    // has 24 bytes and overruns its column.
    const std::string text = FormatAccelList(rows, true, AccelListFormat::Text);
    const std::string header = S("アクセラレータキー");
    EXPECT_EQ(text.substr(0, text.find("\r\n")), header + std::string(30 - header.size(), ' ') +
                                                     S("分類") + std::string(16, ' ') +
                                                     S("コマンド"));
    EXPECT_NE(text.find("Ctrl+C" + std::string(24, ' ') + S("編集") + std::string(16, ' ') +
                        S("コピー") + "\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("A group of twenty+ bytes copy, again\r\n"), std::string::npos)
        << "a long field is followed by one blank";

    // With false there is no heading, so the first line is already a row.
    const std::string csv = FormatAccelList(rows, false, AccelListFormat::Csv);
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "Ctrl+C," + S("編集") + "," + S("コピー"));
    EXPECT_NE(csv.find("Ctrl+C,A group of twenty+ bytes,copy, again\r\n"), std::string::npos)
        << "nothing quoted";
    // Without rows the heading is still written, so an empty list gives one line.
    EXPECT_EQ(FormatAccelList({}, true, AccelListFormat::Csv),
              S("アクセラレータキー,分類,コマンド") + "\r\n");
}

TEST(AccelList, FormatByExtensionAndWrite) {
    // The extension is compared without regard to case.
    EXPECT_EQ(AccelListFormatForPath("/a/keys.CSV"), AccelListFormat::Csv);
    EXPECT_EQ(AccelListFormatForPath("/a/keys.csv"), AccelListFormat::Csv);
    EXPECT_EQ(AccelListFormatForPath("/a/keys.txt"), AccelListFormat::Text);
    // Only the file name counts. The dot here is in the folder's name, so the plain text format is
    // used.
    EXPECT_EQ(AccelListFormatForPath("/a.csv/keys"), AccelListFormat::Text);
    testsupport::TempDir dir;
    EXPECT_TRUE(WriteAccelList(dir.File("l.csv"), {}, true, AccelListFormat::Csv));
    EXPECT_EQ(dir.Read("l.csv"), S("アクセラレータキー,分類,コマンド") + "\r\n");
    EXPECT_FALSE(WriteAccelList("", {}, true, AccelListFormat::Csv));
    // The folder is not made for the caller: a path into one that does not exist returns false, as
    // an empty path does.
    EXPECT_FALSE(WriteAccelList(dir.File("no/l.csv"), {}, true, AccelListFormat::Csv));
}

}  // namespace
