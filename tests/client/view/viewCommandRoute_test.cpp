/*
 * Checks how a command id is mapped to its handling, without creating a view or a pane.
 * ViewRouteOf takes the view's direction as well and names the way the view deals with the id,
 * kNone if it does not take it. QuorinEditRouteOf describes the pane's part: the guard before it,
 * the id and parameter sent, and what follows afterwards.
 */
#include "client/view/viewCommandRoute.h"

#include <gtest/gtest.h>

#include "client/seams/quorinCommandIds.h"
#include "client/view/quorinEditRoute.h"
#include "client/view/viewCommandState.h"

namespace {

// Which ids go to which family's command is CmdFamily's test; these are the
// routes besides a family's.
TEST(ViewCommandRoute, RoutesOfTheView) {
    struct Row {
        int id;
        int direction;
        EviewRoute route;
    };
    const Row rows[] = {
        {kCmdEditEquivChange, kViewDirectionJE, EviewRoute::kForwardIfEngine},
        {kCmdTranslateAll, kViewDirectionJE, EviewRoute::kForwardRun},
        {kCmdBatchTranslate, kViewDirectionEJ, EviewRoute::kForwardBatch},
        {kCmdFileRunEndLast, kViewDirectionEJ, EviewRoute::kFileRunEnd},
        {kCmdTranslateStop, kViewDirectionEJ, EviewRoute::kStop},
        {kCmdEditSelectAll, kViewDirectionEJ, EviewRoute::kClipboard},
        // The main frame's own, taken before the view.
        {kCmdSearchEngines, kViewDirectionEJ, EviewRoute::kNone},
        {kCmdDictRegister, kViewDirectionEJ, EviewRoute::kDictRegister},
        {kCmdToolOccurrenceList, kViewDirectionEJ, EviewRoute::kToolFactoryPane},
        {kCmdSplitWindow, kViewDirectionEJ, EviewRoute::kSplit},
        {kCmdSideJoinBelow, kViewDirectionJE, EviewRoute::kSideEdit},
        // Direction-only commands reach only their own direction's view.
        {kCmdTranslateRange, kViewDirectionEJ, EviewRoute::kForward},
        {kCmdTranslateRange, kViewDirectionJE, EviewRoute::kNone},
        {kCmdTranslateModeFirst + 3, kViewDirectionJE, EviewRoute::kForward},
        {kCmdTranslateModeFirst + 3, kViewDirectionEJ, EviewRoute::kNone},
        {kCmdEditThesaurus, kViewDirectionEJ, EviewRoute::kNone},
        {kCmdEditEquivSelect2, kViewDirectionEJ, EviewRoute::kPartsChosen},
        {kCmdTranslateOptionLast, kViewDirectionJE, EviewRoute::kForward},
        {kCmdFileOpen, kViewDirectionEJ, EviewRoute::kNone},
    };
    // The direction is printed too, because some ids stand in the table once for each direction.
    for (const Row& r : rows) {
        EXPECT_EQ(ViewRouteOf(r.id, r.direction), r.route) << r.id << " in " << r.direction;
    }
}

TEST(QuorinEditRoute, PaneCommandMap) {
    DeditRoute r = QuorinEditRouteOf(kCmdTranslate);
    EXPECT_EQ(r.guard, DeditRoute::kEngineTmFree);
    EXPECT_TRUE(r.remembersTranslation);
    // An id inside the block, not its first, so the whole range has to count as a translation.
    r = QuorinEditRouteOf(kCmdTranslateModeFirst + 2);
    EXPECT_TRUE(r.remembersTranslation);
    EXPECT_FALSE(QuorinEditRouteOf(kCmdTranslateStop).remembersTranslation);
    // The popup's id is not sent itself: the pane sends the parts selection with the chosen parts
    // as its parameter.
    r = QuorinEditRouteOf(kCmdEditUnlearnPopup);
    EXPECT_EQ(r.sentId, kCmdEditEquivSelect2);
    EXPECT_EQ(r.param, DeditRoute::kChosenParts);
    r = QuorinEditRouteOf(kCmdStyleDialog);
    EXPECT_EQ(r.param, DeditRoute::kDirectionZero);
    // The follow-up steps are bits of one value. Comparing the whole value also catches a step too
    // many.
    EXPECT_EQ(r.after, DeditRoute::kClearTermHighlight | DeditRoute::kTermUpdate);
    EXPECT_EQ(QuorinEditRouteOf(kCmdDictLookup).param, DeditRoute::kLookupBlock);
    EXPECT_EQ(BookmarkIndexOf(kCmdBookmarkSlotFirst + 7), 7);
    // Past the last slot the result is -1, so a caller has to test it before using it as an index.
    EXPECT_EQ(BookmarkIndexOf(kCmdBookmarkSlotLast + 1), -1);
}

}  // namespace
