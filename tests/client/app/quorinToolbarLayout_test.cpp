/*
 * Checks the arrangement of the customizable tool bars: inserting, removing, moving and resetting
 * buttons, and the text an arrangement is kept as. The tests edit a fresh layout, which starts
 * with the bars' first buttons, and compare the lists of command ids that Buttons gives, where 0
 * is a separator. Format and Load carry an arrangement from one layout object to another. The last
 * test ties the groups of buttons on offer to the button table and to the menu bar.
 */
#include "client/app/quorinToolbarLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "client/app/quorinMenuBar.h"
#include "client/app/quorinToolBarButtons.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinOptionServices.h"
#include "platform/codePage.h"

namespace {

constexpr int kStandard = kQuorinToolBarStandard;
constexpr int kTranslate = kQuorinToolBarTranslate;
constexpr int kMemory = kQuorinToolBarMemory;

TEST(QuorinToolbarLayout, StartsAsTheBarsFirstShowAndKeepsWhatTheUserArranged) {
    CquorinToolbarLayout layout;
    for (int bar : CquorinToolbarLayout::kBars) {
        EXPECT_TRUE(layout.IsDefault(bar)) << bar;
        EXPECT_EQ(layout.Buttons(bar).size(), QuorinToolBarButtons(bar).size()) << bar;
    }
    ASSERT_TRUE(layout.Insert(kStandard, 0, kCmdHelpContents));
    // The separator goes in at 1, between the new first button and the old one; at an end of the
    // bar, Load would drop it and the two layouts would differ.
    ASSERT_TRUE(layout.Insert(kStandard, 1, 0));
    // The translation bar ends with the style box. It has to come off here first, because Insert
    // refuses a box that a bar already holds.
    ASSERT_TRUE(layout.Remove(kTranslate, layout.Buttons(kTranslate).size() - 1));
    ASSERT_TRUE(layout.Insert(kMemory, 99, kCmdStyleCombo));  // the box moves bars
    ASSERT_TRUE(layout.Insert(kMemory, 99, kQuorinMenuButtonFirst + 5));
    EXPECT_FALSE(layout.IsDefault(kStandard));

    CquorinToolbarLayout again;
    again.Load({{kStandard, layout.Format(kStandard)},
                {kTranslate, layout.Format(kTranslate)},
                {kMemory, layout.Format(kMemory)}});
    for (int bar : CquorinToolbarLayout::kBars) {
        EXPECT_EQ(again.Buttons(bar), layout.Buttons(bar)) << bar;
    }
    EXPECT_EQ(again.Buttons(kStandard)[0], kCmdHelpContents);
    EXPECT_EQ(again.Buttons(kStandard)[1], 0);
    EXPECT_EQ(again.BarOf(kCmdStyleCombo), kMemory);

    // An emptied bar stays empty; a bar without a kept text is as it first
    // shows.
    again.Load({{kTranslate, ""}});
    EXPECT_TRUE(again.Buttons(kTranslate).empty());
    // The memory bar is not named in this Load and still holds what the earlier one gave it, the
    // style box and the menu button included. Leaving a bar out does not set it back.
    EXPECT_EQ(again.Buttons(kMemory), layout.Buttons(kMemory));
    CquorinToolbarLayout fresh;
    fresh.Load({{kStandard, ""}});
    EXPECT_TRUE(fresh.IsDefault(kMemory));
}

TEST(QuorinToolbarLayout, RefusesUnknownButtonsAndASecondBox) {
    CquorinToolbarLayout layout;
    // Kept for the last comparison: the refused calls must leave the bar as it was.
    const std::vector<int> before = layout.Buttons(kStandard);
    EXPECT_FALSE(layout.Insert(kStandard, 0, kCmdToolCheckSelect));
    EXPECT_FALSE(layout.Insert(kStandard, 0, kCmdTmKeywordCombo)) << "on the memory bar already";
    EXPECT_FALSE(layout.Insert(kStandard, 0, kCmdFind)) << "on this bar already";
    EXPECT_TRUE(layout.Insert(kMemory, 0, kCmdFind)) << "another bar may have it too";
    EXPECT_TRUE(layout.Insert(kStandard, 0, 0)) << "separators stand anywhere";
    // Takes the separator just inserted off again, so that the bar equals its earlier copy.
    layout.Remove(kStandard, 0);
    // Find was accepted on a second bar above, so it is the bar number that is refused here, not
    // the button.
    EXPECT_FALSE(layout.Insert(700, 0, kCmdFind));
    // The size is one past the last index, the first that Remove must refuse.
    EXPECT_FALSE(layout.Remove(kStandard, before.size()));
    EXPECT_EQ(layout.Buttons(kStandard), before);

    // A kept text written by hand or by another version: what no bar holds
    // is dropped, the rest kept in order.
    layout.Load({{kStandard, "36104,x,99999,,0,36169,36004,38048, 57601"}});
    // 36104 and 36004 are the two buttons kept. The 0 between them stays as their separator even
    // though the entries around it are dropped.
    EXPECT_EQ(layout.Buttons(kStandard), (std::vector<int>{kCmdModeEJ, 0, kCmdFind}));
    EXPECT_EQ(layout.BarOf(kCmdStyleCombo), kTranslate);
}

// A separator left at an end of a bar or beside another by a removal goes
// with the button; so does one a kept text holds so.
TEST(QuorinToolbarLayout, RemovalsLeaveNoSeparatorAtAnEndOrBesideAnother) {
    struct Case {
        const char* what;
        int bar;
        std::vector<size_t> removed;  // indexes, one after the other
        std::vector<int> left;
    };
    // The standard bar starts as two mode buttons, separator, open, separator and the rest.
    // Removing index 3, open, brings two separators together and one goes. Indexes count in the
    // bar as the last removal left it: {0, 0} takes both mode buttons, and the separator then in
    // front goes too. The translation bar has six entries, but five removals empty it, since its
    // separator goes along with the fourth button.
    const Case cases[] = {
        {"between two separators",
         kStandard,
         {3},
         {kCmdModeEJ, kCmdModeJE, 0, kCmdEditCut, kCmdEditCopy, kCmdEditPaste, 0, kCmdFind,
          kCmdPrintPreview, kCmdPrint}},
        {"the last after a separator",
         kTranslate,
         {5},
         {kCmdTranslateRun, kCmdTranslateStop, kCmdPhraseSetFirst, kCmdPhraseRelease}},
        {"the first before a separator",
         kStandard,
         {0, 0},
         {kCmdFileOpen, 0, kCmdEditCut, kCmdEditCopy, kCmdEditPaste, 0, kCmdFind, kCmdPrintPreview,
          kCmdPrint}},
        {"a separator itself",
         kTranslate,
         {4},
         {kCmdTranslateRun, kCmdTranslateStop, kCmdPhraseSetFirst, kCmdPhraseRelease,
          kCmdStyleCombo}},
        {"every button", kTranslate, {0, 0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        CquorinToolbarLayout layout;
        for (size_t index : c.removed) {
            ASSERT_TRUE(layout.Remove(c.bar, index)) << c.what;
        }
        EXPECT_EQ(layout.Buttons(c.bar), c.left) << c.what;
    }
    CquorinToolbarLayout layout;
    layout.Load({{kStandard, "0,36104,0,0,36004,0"}});
    // The separators at both ends go and the pair in the middle becomes one.
    EXPECT_EQ(layout.Buttons(kStandard), (std::vector<int>{kCmdModeEJ, 0, kCmdFind}));
}

TEST(QuorinToolbarLayout, MovesWithinTheBarAndResetsToItsFirstButtons) {
    CquorinToolbarLayout layout;
    const std::vector<int> first = layout.Buttons(kTranslate);
    EXPECT_FALSE(layout.Move(kTranslate, 0, -1));
    EXPECT_FALSE(layout.Move(kTranslate, first.size() - 1, 1));
    ASSERT_TRUE(layout.Move(kTranslate, 0, 1));
    // A step of 1 swaps the button with its right neighbour. Steps past either end were refused
    // above, so the order was still the first one.
    EXPECT_EQ(layout.Buttons(kTranslate)[0], first[1]);
    EXPECT_EQ(layout.Buttons(kTranslate)[1], first[0]);

    // The style box went to the memory bar; resetting the translation bar
    // takes it back from there.
    layout.Remove(kTranslate, layout.Buttons(kTranslate).size() - 1);
    ASSERT_TRUE(layout.Insert(kMemory, 0, kCmdStyleCombo));
    layout.Reset(kTranslate);
    EXPECT_EQ(layout.Buttons(kTranslate), first);
    EXPECT_EQ(layout.BarOf(kCmdStyleCombo), kTranslate);
    // The box was all that had been added to the memory bar, so losing it makes that bar the
    // default again.
    EXPECT_TRUE(layout.IsDefault(kMemory));
}

// Every button of a group can stand on a bar and says what it is; the
// menu buttons bear the names of the document windows' menus.
TEST(QuorinToolbarLayout, GroupsOfferButtonsTheBarsCanHold) {
    for (bool ipx : {false, true}) {
        std::set<int> offered;
        for (const DquorinToolbarGroup& group : QuorinToolbarGroups(ipx)) {
            for (int id : group.buttons) {
                const DquorinToolButton* button = QuorinToolButtonOf(id);
                ASSERT_NE(button, nullptr) << group.name << " " << id;
                EXPECT_TRUE(button->label != nullptr && button->tip != nullptr) << id;
                offered.insert(id);
            }
        }
        // Whatever a bar starts with can be put back.
        for (int bar : CquorinToolbarLayout::kBars) {
            // Separators have id 0 and belong to no group, so they are let through.
            for (const DquorinToolButton& button : QuorinToolBarButtons(bar)) {
                EXPECT_TRUE(button.id == 0 || offered.contains(button.id)) << button.id;
            }
        }
        EXPECT_EQ(offered.contains(kCmdTranslateRange), ipx);
    }
    const std::vector<DeditMenuItem> tops = QuorinMenuBar(kAccelMenuEJ, true);
    // The loop below indexes tops by menu button, so a differing count has to stop the test here.
    ASSERT_EQ(tops.size(), static_cast<size_t>(kQuorinMenuButtonCount));
    for (int i = 0; i < kQuorinMenuButtonCount; ++i) {
        const std::string label = plat::Utf8FromSjis(tops[static_cast<size_t>(i)].label);
        // Menu labels are Shift-JIS and end in a mnemonic such as "(&F)", while button labels are
        // UTF-8 without it. The label is therefore converted and cut at "(&" before comparing.
        EXPECT_EQ(label.substr(0, label.find("(&")),
                  QuorinToolButtonOf(kQuorinMenuButtonFirst + i)->label);
    }
    // One past the last menu button there is no entry, which bounds the id range.
    EXPECT_EQ(QuorinToolButtonOf(kQuorinMenuButtonFirst + kQuorinMenuButtonCount), nullptr);
}

}  // namespace
