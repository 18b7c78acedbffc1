// Every command of the program reaches the user: each id that
// client/seams/quorinCommandIds.h names is on a menu bar, a toolbar, a key table or
// a context menu, or listed below with the reason the program sends it
// itself. The bars also go to the keyboard-shortcut manager as its menus.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "client/app/quorinFrameCommandRoute.h"
#include "client/app/quorinMenuBar.h"
#include "client/app/quorinToolBarButtons.h"
#include "client/app/quorinToolbarLayout.h"
#include "client/app/quorinToolbarLists.h"
#include "client/modules/opt/accel/optAccelDataMgr.h"
#include "client/modules/opt/accel/optAccelMenuApi.h"
#include "client/modules/opt/accel/optAccelResources.h"
#include "client/modules/util/keyNames.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinOptionServices.h"
#include "client/view/quorinContextMenus.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinMenuItemsAccel.h"
#include "client/view/quorinWebCommandState.h"
#include "client/view/viewCommandRoute.h"
#include "client/view/viewCommandState.h"
#include "internalCommands.h"
#include "platform/codePage.h"

namespace menureach {

using commandlists::Internal;
using commandlists::kInternal;

// Commands this program does not offer, and why.
const Internal kNotOffered[] = {
    {57650, 57652, "cascade and tile: the document area shows one window at a time"},
    {38023, 38025, "moving the active tab to an end: the tab row is never shown"},
    {36036, 36036, "the dictionary pane: its window is never made"},
    {36192, 36192, "the dictionary pane: its window is never made"},
    {37251, 37252, "the work-assist pane: the main window has none"},
    {36161, 36161, "the web toolbar's own id: the web-search bar's buttons have theirs"},
    {36191, 36191, "the pane switch bar: the main window has none"},
    {57669, 57671, "context help and default help: the help is a web page"},
    {36193, 36195,
     "second ids of the pane switches 36045, 36046 and 36185, which the menus, keys and "
     "the panes' own buttons carry"},
};

std::map<std::string, int> HeaderIds() {
    const std::filesystem::path header =
        std::filesystem::path(TOLVANE_TEST_DATA) / "../../src/client/seams/quorinCommandIds.h";
    std::ifstream in(header);
    EXPECT_TRUE(in) << header;
    const std::regex line(R"(inline constexpr int (kCmd\w+) = (\d+);)");
    std::map<std::string, int> ids;
    for (std::string text; std::getline(in, text);) {
        std::smatch match;
        if (std::regex_search(text, match, line)) {
            ids[match[1]] = std::stoi(match[2]);
        }
    }
    return ids;
}

// Every id of the header, ranges (First/Last, Largest/Smallest) expanded.
std::map<int, std::string> AllCommands() {
    const std::map<std::string, int> named = HeaderIds();
    std::map<int, std::string> all;
    for (const auto& [name, id] : named) {
        all[id] = name;
        for (const auto& [head, tail] :
             {std::pair<std::string, std::string>{"First", "Last"}, {"Largest", "Smallest"}}) {
            if (name.size() > head.size() && name.ends_with(head)) {
                const std::string last = name.substr(0, name.size() - head.size()) + tail;
                if (auto end = named.find(last); end != named.end()) {
                    for (int i = id; i <= end->second; ++i) {
                        all.emplace(i, name + "+" + std::to_string(i - id));
                    }
                }
            }
        }
    }
    return all;
}

void Collect(const std::vector<DeditMenuItem>& items, std::set<int>* ids) {
    for (const DeditMenuItem& item : items) {
        switch (item.id) {
            case kQuorinMenuRecentFiles:
                for (int i = kCmdMruFirst; i <= kCmdMruLast; ++i) {
                    ids->insert(i);
                }
                break;
            case kQuorinMenuBookmarkCategories:
                for (int i = kCmdBookmarkSwitchFirst; i <= kCmdBookmarkSwitchLast; ++i) {
                    ids->insert(i);
                }
                break;
            case kQuorinMenuWebHistory:
                for (int i = kCmdWebPageFirst; i <= kCmdWebPageLast; ++i) {
                    ids->insert(i);
                }
                break;
            default:
                ids->insert(item.id);
        }
        Collect(item.children, ids);
    }
}

std::set<int> MenuIds(int menu) {
    std::set<int> ids;
    Collect(QuorinMenuBar(menu, true), &ids);
    return ids;
}

std::set<int> ReachedIds() {
    std::set<int> ids;
    for (int menu : {kAccelMenuMain, kAccelMenuEJ, kAccelMenuJE, kQuorinMenuWeb}) {
        const std::set<int> bar = MenuIds(menu);
        ids.insert(bar.begin(), bar.end());
        for (const DquorinAccel& accel : AccelResourceEntries(menu)) {
            ids.insert(accel.command);
        }
    }
    for (int bar : {kQuorinToolBarStandard, kQuorinToolBarTranslate, kQuorinToolBarMemory}) {
        for (const DquorinToolButton& button : QuorinToolBarButtons(bar)) {
            ids.insert(button.id);
        }
    }
    for (int menu : {CquorinEdit::kMenuTextEJ, CquorinEdit::kMenuTextJE, CquorinEdit::kMenuOptionEJ,
                     CquorinEdit::kMenuOptionJE}) {
        Collect(QuorinContextMenuItems(menu), &ids);
    }
    return ids;
}

// The ids on the main window's toolbars and in their customisation groups.
void AddToolbarIds(std::set<int>* ids) {
    for (bool ipx : {false, true}) {
        for (const DquorinToolbarGroup& group : QuorinToolbarGroups(ipx)) {
            ids->insert(group.buttons.begin(), group.buttons.end());
        }
    }
    for (int bar : CquorinToolbarLayout::kBars) {
        for (const DquorinToolButton& button : QuorinToolBarButtons(bar)) {
            ids->insert(button.id);
        }
    }
}

TEST(QuorinMenuReach, EveryCommandIsOnAMenuToolbarKeyOrListedAsInternal) {
    const std::map<int, std::string> all = AllCommands();
    ASSERT_GT(all.size(), 200u) << "the header was read";
    const std::set<int> reached = ReachedIds();
    for (const auto& [commandId, name] : all) {
        const int id = commandId;
        const bool internal = commandlists::IsInternal(id);
        EXPECT_TRUE(internal || reached.contains(id))
            << name << " (" << id << ") reaches no user: put it on a menu, a toolbar or a key, "
            << "or list it as internal with the reason";
    }
    for (const Internal& entry : kInternal) {
        EXPECT_TRUE(all.contains(entry.first) && all.contains(entry.last))
            << entry.first << "-" << entry.last << " is no longer a command: " << entry.reason;
    }
    // What the program does not offer it does not name either.
    for (const Internal& entry : kNotOffered) {
        for (int id = entry.first; id <= entry.last; ++id) {
            EXPECT_FALSE(all.contains(id)) << id << " is named but listed as not offered";
        }
    }
}

// Every id the main window's tables name (its route table, its toolbars'
// buttons and the customisation groups) has a name in the header, or the
// header-driven checks here would pass it unseen. The menu buttons and the
// search engines' drop-down items are numbered from constants of their own.
TEST(QuorinMenuReach, EveryCommandTheFramesTablesNameHasAName) {
    std::set<int> ids;
    for (int id = 30000; id < 60000; ++id) {
        if (QuorinFrameRouteOf(id) != EquorinFrameRoute::kDocument) {
            ids.insert(id);
        }
    }
    AddToolbarIds(&ids);
    const std::map<int, std::string> all = AllCommands();
    for (int id : ids) {
        const bool ownNumbers =
            (id >= kQuorinMenuButtonFirst &&
             id < kQuorinMenuButtonFirst + kQuorinMenuButtonCount) ||
            (id >= kSearchEngineFirstId && id < kSearchEngineFirstId + kSearchEngineMenuCount);
        EXPECT_TRUE(id <= 0 || ownNumbers || all.contains(id))
            << id << " is named by the main window's tables but has no name in the header";
    }
    EXPECT_GT(ids.size(), 100u);
}

// A route to the frame is not a handler: every id of the header that the
// frame takes names what the frame does with it, and only those name an
// action.
TEST(QuorinMenuReach, EveryCommandRoutedToTheFrameHasTheFramesAction) {
    std::map<int, std::string> ids = AllCommands();
    ASSERT_GT(ids.size(), 200u) << "the header was read";
    for (int i = 0; i < kQuorinMenuButtonCount; ++i) {
        ids.emplace(kQuorinMenuButtonFirst + i, "menu button " + std::to_string(i));
    }
    int routed = 0;
    for (const auto& [id, name] : ids) {
        const bool toFrame = QuorinFrameRouteOf(id) == EquorinFrameRoute::kFrame;
        const bool hasAction = QuorinFrameActionOf(id) != EquorinFrameAction::kNone;
        EXPECT_EQ(toFrame, hasAction)
            << name << " (" << id << ")"
            << (toFrame ? " is routed to the main window, which has no action for it"
                        : " has an action of the main window but another route");
        routed += toFrame ? 1 : 0;
    }
    EXPECT_GT(routed, 20);
}

// The main window's own commands run whatever window is active: each id on
// its bar, on a toolbar or in the customisation groups has a route there, or
// is a command of a document window's or a web window's view. The boxes are
// windows of their own, not commands.
TEST(QuorinMenuReach, EveryMainWindowCommandHasAHandler) {
    std::set<int> ids = MenuIds(kAccelMenuMain);
    AddToolbarIds(&ids);
    for (int id : ids) {
        const DquorinToolButton* button = QuorinToolButtonOf(id);
        if (id <= 0 || (button != nullptr && button->control)) {
            continue;
        }
        const bool viewRouted =
            ViewRouteOf(id, kViewDirectionEJ) != EviewRoute::kNone ||
            ViewRouteOf(id, kViewDirectionJE) != EviewRoute::kNone ||
            EvaluateWebCommand(id, DquorinWebState{}).kind == DviewCommandState::kDecided;
        EXPECT_TRUE(QuorinFrameRouteOf(id) != EquorinFrameRoute::kDocument || viewRouted)
            << id << " stands on the main window's bar or toolbars and reaches no handler";
    }
    // What a pane of the main frame may claim goes to the document otherwise;
    // the frame runs find-next as the memory's.
    for (int id : {kCmdEditUndo, kCmdEditCut, kCmdEditSelectAll, kCmdFindNext}) {
        EXPECT_EQ(QuorinFrameRouteOf(id), EquorinFrameRoute::kClaimedOrDocument) << id;
        EXPECT_NE(ViewRouteOf(id, kViewDirectionEJ), EviewRoute::kNone) << id;
    }
    EXPECT_EQ(QuorinFrameClaimOf(kCmdFindNext), kCmdTmFindNext);
    EXPECT_EQ(QuorinFrameClaimOf(kCmdEditPaste), kCmdEditPaste);
    // The ones the main window alone runs.
    for (int id : {kCmdToolScript, kCmdEnvironmentSettings, kCmdCustomizeKeys,
                   kCmdCustomizeToolbars, kCmdTmOutputExact}) {
        EXPECT_NE(QuorinFrameRouteOf(id), EquorinFrameRoute::kDocument) << id;
    }
}

// Which window's bar holds what: a command shows only where it can act.
TEST(QuorinMenuReach, EachWindowHasTheCommandsOfItsKind) {
    struct Case {
        int id;
        bool main;
        bool ej;
        bool je;
        bool web;
    };
    const Case cases[] = {
        {kCmdFileOpen, true, true, true, true},
        {kCmdFileSave, false, true, true, false},
        {kCmdFind, false, true, true, true},
        {kCmdReplace, false, true, true, false},
        {kCmdEditPartsChange, false, true, false, false},
        {kCmdEditOtherUnderstand, false, true, false, false},
        {kCmdEditThesaurus, false, false, true, false},
        {kCmdTranslateModeFirst, false, false, true, false},
        {kCmdTranslateOptionFirst, false, true, false, false},
        {kCmdWebBack, false, false, false, true},
        {kCmdWebOpenUrl, true, true, true, true},
        {kCmdPrintSetup, true, true, true, true},
        {kCmdTmImport, true, true, true, true},
    };
    const std::set<int> main = MenuIds(kAccelMenuMain);
    const std::set<int> ej = MenuIds(kAccelMenuEJ);
    const std::set<int> je = MenuIds(kAccelMenuJE);
    const std::set<int> web = MenuIds(kQuorinMenuWeb);
    for (const Case& c : cases) {
        EXPECT_EQ(main.contains(c.id), c.main) << c.id;
        EXPECT_EQ(ej.contains(c.id), c.ej) << c.id;
        EXPECT_EQ(je.contains(c.id), c.je) << c.id;
        EXPECT_EQ(web.contains(c.id), c.web) << c.id;
    }
    EXPECT_TRUE(QuorinMenuBar(700, true).empty());
    const std::set<int> unshared = [] {
        std::set<int> ids;
        Collect(QuorinMenuBar(kAccelMenuMain, false), &ids);
        return ids;
    }();
    EXPECT_FALSE(unshared.contains(kCmdSharedFiles));
    EXPECT_TRUE(main.contains(kCmdSharedFiles));
}

// The mnemonic after "&" picks an item with Alt and one letter: two items of
// one menu with the same letter cannot both be picked that way. Separators
// never stand first, last or doubled.
void CheckMenu(const std::vector<DeditMenuItem>& items, const std::string& where) {
    std::map<char, std::string> letters;
    for (size_t i = 0; i < items.size(); ++i) {
        const DeditMenuItem& item = items[i];
        if (item.id == 0 && item.label.empty()) {
            EXPECT_TRUE(i > 0 && i + 1 < items.size()) << where << ": separator at an end";
            EXPECT_FALSE(i > 0 && items[i - 1].id == 0 && items[i - 1].label.empty())
                << where << ": two separators";
            continue;
        }
        const std::string label = plat::Utf8FromSjis(item.label);
        const size_t amp = label.find("(&");
        EXPECT_NE(amp, std::string::npos) << where << ": " << label << " has no mnemonic";
        if (amp != std::string::npos) {
            const char letter = static_cast<char>(std::toupper(label[amp + 2]));
            EXPECT_TRUE(letters.emplace(letter, label).second)
                << where << ": " << label << " and " << letters[letter] << " share &" << letter;
        }
        if (!item.children.empty()) {
            CheckMenu(item.children, where + " / " + label);
        }
    }
}

TEST(QuorinMenuReach, MnemonicsAreUniqueAndSeparatorsStandBetweenItems) {
    for (int menu : {kAccelMenuMain, kAccelMenuEJ, kAccelMenuJE, kQuorinMenuWeb}) {
        CheckMenu(QuorinMenuBar(menu, true), std::to_string(menu));
    }
}

// What only a document window's bar offers is the document's to do: its
// view routes it, or the document window itself runs it (files), or the main
// window runs it (the translation-output switches, what this version lacks).
TEST(QuorinMenuReach, EveryDocumentCommandOnTheBarHasAHandler) {
    const std::set<int> main = MenuIds(kAccelMenuMain);
    const std::set<int> documentWindow = {kCmdFileClose, kCmdFileSave, kCmdFileSaveAs,
                                          kCmdFileInsert, kCmdFileProperty};
    for (const auto& [menu, direction] :
         {std::pair{kAccelMenuEJ, kViewDirectionEJ}, std::pair{kAccelMenuJE, kViewDirectionJE}}) {
        for (int id : MenuIds(menu)) {
            const EquorinFrameRoute route = QuorinFrameRouteOf(id);
            if (id <= 0 || main.contains(id) || documentWindow.contains(id) ||
                (route != EquorinFrameRoute::kDocument &&
                 route != EquorinFrameRoute::kClaimedOrDocument) ||
                (id >= kCmdBookmarkSwitchFirst && id <= kCmdBookmarkSwitchLast)) {
                continue;
            }
            EXPECT_NE(ViewRouteOf(id, direction), EviewRoute::kNone)
                << id << " on menu " << menu << " reaches no handler";
        }
    }
}

class MenuTableResources : public CoptAccelResourceApi {
  public:
    std::unique_ptr<CoptAccelMenuApi> LoadMenu(int resourceId) override {
        return QuorinAccelMenu(resourceId);
    }
};

// The key dialog's groups are the bar's menus, and the default keys of the
// commands on them are in force in their windows.
TEST(QuorinMenuReach, TheShortcutManagerNamesTheBarsCommandsAndKeepsTheirKeys) {
    MenuTableResources resources;
    CoptAccelDataMgr manager(resources, "");
    manager.Initialize();
    manager.LoadUserAccel();
    const CoptAccelMenuData& groups = manager.GetMenuData();
    std::vector<std::string> names;
    for (int i = 0; i < groups.GetCount(); ++i) {
        names.push_back(plat::Utf8FromSjis(groups.GetAt(i)->GetName()));
    }
    const std::vector<std::string> expected = {
        "ファイル", "編集",   "表示", "翻訳",       "訳語",   "翻訳メモリ",
        "辞書",     "ツール", "Web",  "ウィンドウ", "ヘルプ", "テキストのポップアップメニュー"};
    EXPECT_EQ(names, expected);
    auto commandOf = [&](int menu, int flags, int key) {
        for (const DquorinAccel& accel : manager.GetAccelForMenu(menu)) {
            if (accel.flags == flags && accel.key == key) {
                return accel.command;
            }
        }
        return 0;
    };
    const int ctrl = kAccelVirtualKey | kAccelControl;
    EXPECT_EQ(commandOf(kAccelMenuEJ, ctrl, 'F'), kCmdFind);
    EXPECT_EQ(commandOf(kAccelMenuJE, ctrl, 'H'), kCmdReplace);
    EXPECT_EQ(commandOf(kAccelMenuEJ, ctrl, 'U'), kCmdUnknownWord);
    EXPECT_EQ(commandOf(kAccelMenuEJ, ctrl, 'I'), kCmdTmTag);
    EXPECT_EQ(commandOf(kAccelMenuMain, ctrl, 'O'), kCmdFileOpen);
    EXPECT_EQ(commandOf(kAccelMenuMain, kAccelVirtualKey, 0x70), kCmdHelpContents);
    EXPECT_EQ(commandOf(kAccelMenuMain, ctrl, 'F'), 0) << "no find without a document";
}

}  // namespace menureach
