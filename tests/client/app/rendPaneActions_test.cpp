// The equivalents pane's list acts as the document view hears them: the same
// act means an equivalents code or a parts-of-speech code by what the list
// shows, and choosing from an empty list tells nothing.
#include "client/app/rendPaneActions.h"

#include <gtest/gtest.h>

namespace {

TEST(RendPaneActions, CodeFollowsTheListShown) {
    using A = ErendListAction;
    using K = ErendListKind;
    struct Case {
        A action;
        K shown;
        bool parts;
        int code;
    };
    const Case cases[] = {
        {A::kChoose, K::kEquivalents, false, 1},
        {A::kUnlearn, K::kEquivalents, false, 2},
        {A::kChoose, K::kPartsOfSpeech, true, 5},
        {A::kUnlearn, K::kPartsOfSpeech, true, 6},
        {A::kCorrespondence, K::kPartsOfSpeech, false, 3},
        {A::kRegister, K::kNone, false, 4},
        {A::kChoose, K::kNone, false, 0},
        {A::kUnlearn, K::kNone, false, 0},
    };
    for (const Case& c : cases) {
        const DrendNotify notify = RendNotifyOf(c.action, c.shown);
        EXPECT_EQ(notify.parts, c.parts) << static_cast<int>(c.action);
        EXPECT_EQ(notify.code, c.code) << static_cast<int>(c.action);
    }
}

}  // namespace
