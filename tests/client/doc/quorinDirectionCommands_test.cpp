/*
 * Pins down the rules for commands that depend on the translation direction, where 0 is English to
 * Japanese and 1 is Japanese to English. The tests cover three questions in turn: whether a
 * direction routes a command, which option code it carries, and whether it is enabled in a given
 * state. They call free functions with plain values, so no document or window is needed.
 */
#include "client/doc/quorinDirectionCommands.h"

#include <gtest/gtest.h>

namespace {

TEST(DirectionCommands, EachViewRoutesOnlyItsOwnCommands) {
    struct Case {
        int id;
        bool ej;
        bool je;
    };
    // Each row gives the id and whether direction 0 and direction 1 route it. 36059 belongs to
    // both and 36021 to neither, so a lookup that ignores the direction or accepts any id fails.
    const Case cases[] = {
        {36059, true, true},  {36057, true, false}, {36167, true, false}, {36140, false, true},
        {36152, false, true}, {36041, true, false}, {36065, true, false}, {36079, true, false},
        {36107, true, false}, {37100, true, false}, {36049, false, true}, {36021, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindDirectionCommand(0, c.id).has_value(), c.ej) << c.id;
        EXPECT_EQ(FindDirectionCommand(1, c.id).has_value(), c.je) << c.id;
    }
}

TEST(DirectionCommands, OptionCodes) {
    EXPECT_EQ(DirectionOptionCode(0, 36059), 0);
    EXPECT_EQ(DirectionOptionCode(1, 36059), 0);
    EXPECT_EQ(DirectionOptionCode(0, 36058), 2);
    EXPECT_EQ(DirectionOptionCode(0, 36167), 3);
    EXPECT_EQ(DirectionOptionCode(1, 36140), 1);
    EXPECT_EQ(DirectionOptionCode(1, 36147), 8);
    EXPECT_EQ(DirectionOptionCode(1, 36148), 11);
    EXPECT_EQ(DirectionOptionCode(1, 36152), 15);
    EXPECT_FALSE(DirectionOptionCode(1, 36057));
    // 36041 is routed in direction 0 by the table above, so being routed does not imply having an
    // option code.
    EXPECT_FALSE(DirectionOptionCode(0, 36041));
}

TEST(DirectionCommands, StatesFollowTheirRules) {
    DquorinDirectionStateInput ready;
    ready.hasPane = true;
    ready.paneHasFocus = true;
    ready.engineUsable = true;
    EXPECT_TRUE(IsDirectionCommandEnabled(0, 36057, ready));
    EXPECT_FALSE(IsDirectionCommandEnabled(1, 36057, ready)) << "not routed in JE";
    // Each call changes a fresh copy of ready, so one case differs from the baseline by a single
    // field and changes do not add up.
    auto with = [&](auto change) {
        DquorinDirectionStateInput s = ready;
        change(s);
        return s;
    };
    const auto error = with([](auto& s) { s.engineError = true; });
    EXPECT_FALSE(IsDirectionCommandEnabled(1, 36140, error));
    EXPECT_TRUE(IsDirectionCommandEnabled(0, 36107, error)) << "part of speech ignores errors";
    const auto unfocused = with([](auto& s) { s.paneHasFocus = false; });
    EXPECT_FALSE(IsDirectionCommandEnabled(0, 36107, unfocused));
    EXPECT_TRUE(IsDirectionCommandEnabled(0, 36041, unfocused));
    const auto noEngine = with([](auto& s) { s.engineUsable = false; });
    EXPECT_TRUE(IsDirectionCommandEnabled(1, 36049, noEngine)) << "thesaurus needs no engine";
    const auto busy = with([](auto& s) { s.translating = true; });
    EXPECT_FALSE(IsDirectionCommandEnabled(1, 36049, busy));
    const auto tm = with([](auto& s) { s.tmBusy = true; });
    EXPECT_FALSE(IsDirectionCommandEnabled(0, 36059, tm));
    EXPECT_TRUE(IsDirectionCommandEnabled(0, 37100, DquorinDirectionStateInput{}));
    // The baseline is not enough for 36065; it also needs phraseAddAllowed, as the next check
    // shows.
    EXPECT_FALSE(IsDirectionCommandEnabled(0, 36065, ready));
    EXPECT_TRUE(
        IsDirectionCommandEnabled(0, 36065, with([](auto& s) { s.phraseAddAllowed = true; })));
}

}  // namespace
