// The command tables agree with each other: what the main frame leaves to
// the document the view routes, what the view forwards the pane runs, what
// the frame keeps for itself no document window takes first, and every
// command a document window routes has a rule for its enabled state.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "client/app/quorinFrameCommandRoute.h"
#include "client/seams/quorinCommandIds.h"
#include "client/view/quorinEditRoute.h"
#include "client/view/viewCommandRoute.h"
#include "client/view/viewCommandState.h"
#include "internalCommands.h"

namespace {

constexpr int kDirections[] = {kViewDirectionEJ, kViewDirectionJE};

// Every id the tables could name: the program's ids lie in 30000-59999.
std::vector<int> AllIds() {
    std::vector<int> ids;
    for (int id = 30000; id < 60000; ++id) {
        ids.push_back(id);
    }
    return ids;
}

// The id the pane receives for a view route that forwards; 0 for a route
// that does not reach the pane's command map.
int ForwardedId(EviewRoute route, int id) {
    switch (route) {
        case EviewRoute::kForward:
        case EviewRoute::kForwardIfEngine:
        case EviewRoute::kForwardRun:
        case EviewRoute::kForwardBatch:
        case EviewRoute::kClipboard:
            return id;
        case EviewRoute::kPartsChosen:
            return kCmdEditUnlearnPopup;
        default:
            return 0;
    }
}

TEST(CommandTables, EveryCommandTheViewForwardsHasAPaneHandler) {
    int forwarded = 0;
    for (int id : AllIds()) {
        for (int direction : kDirections) {
            const int sent = ForwardedId(ViewRouteOf(id, direction), id);
            if (sent != 0) {
                ++forwarded;
                EXPECT_NE(QuorinEditRouteOf(sent).family, EcmdFamily::kNone)
                    << id << " is forwarded by the view of direction " << direction
                    << " but the pane has no handler for " << sent;
            }
        }
    }
    EXPECT_GT(forwarded, 100);
}

// A key pressed in a document window reaches its view before the frame, so a
// view route of an id the frame runs itself would take the command from it.
TEST(CommandTables, WhatTheFrameRunsItselfNoDocumentWindowTakes) {
    for (int id : AllIds()) {
        const EquorinFrameRoute route = QuorinFrameRouteOf(id);
        if (route != EquorinFrameRoute::kFrame && route != EquorinFrameRoute::kApplication &&
            route != EquorinFrameRoute::kMemory && route != EquorinFrameRoute::kToolbarBoxes) {
            continue;
        }
        for (int direction : kDirections) {
            EXPECT_EQ(ViewRouteOf(id, direction), EviewRoute::kNone)
                << id << " is the main frame's but the view of direction " << direction
                << " routes it";
        }
        EXPECT_EQ(QuorinEditRouteOf(id).family, EcmdFamily::kNone)
            << id << " is the main frame's but the pane runs it";
    }
}

// What a pane of the frame does not claim goes to the document's view. (A
// command the frame runs without a document window goes to the web window's
// view as well, whose table is its own.)
TEST(CommandTables, WhatTheFramesPanesLeaveTheDocumentsViewRoutes) {
    for (int id : AllIds()) {
        if (QuorinFrameRouteOf(id) != EquorinFrameRoute::kClaimedOrDocument) {
            continue;
        }
        for (int direction : kDirections) {
            EXPECT_NE(ViewRouteOf(id, direction), EviewRoute::kNone)
                << id << " goes to the document window, whose view of direction " << direction
                << " does not route it";
        }
    }
}

// A command without a rule keeps whatever state its menu item last had; only
// the ids the program sends itself are never shown.
TEST(CommandTables, EveryCommandTheViewRoutesHasAStateRule) {
    for (int id : AllIds()) {
        for (int direction : kDirections) {
            if (ViewRouteOf(id, direction) == EviewRoute::kNone || commandlists::IsInternal(id)) {
                continue;
            }
            DviewStateSnapshot state;
            state.direction = direction;
            EXPECT_EQ(EvaluateViewCommandState(id, state).kind, DviewCommandState::kDecided)
                << id << " is routed by the view of direction " << direction
                << " but has no rule for its state";
        }
    }
}

// The pane's map names no command that no view sends it; the pane sends
// itself only its stop (Escape while a run goes on).
TEST(CommandTables, EveryPaneCommandIsReachedThroughAView) {
    std::set<int> forwarded = {kCmdTranslateStop};
    for (int id : AllIds()) {
        for (int direction : kDirections) {
            forwarded.insert(ForwardedId(ViewRouteOf(id, direction), id));
        }
    }
    for (int id : AllIds()) {
        if (QuorinEditRouteOf(id).family != EcmdFamily::kNone) {
            EXPECT_TRUE(forwarded.contains(id))
                << id << " is in the pane's map, but no view forwards it";
        }
    }
}

}  // namespace
