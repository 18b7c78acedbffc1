/*
 * Checks how command ids map to the two views, 0 and 1, and which option code a command yields
 * there. The lookups return optionals, so "no such command here" stays apart from a real code 0.
 */
#include "client/view/quorinDirectionCommands.h"

#include <gtest/gtest.h>

namespace {

TEST(DirectionCommands, EachViewRoutesOnlyItsOwnCommands) {
    struct Case {
        int id;
        bool ej;
        bool je;
    };
    const Case cases[] = {
        {36059, true, true},  {36057, true, false}, {36167, true, false}, {36140, false, true},
        {36152, false, true}, {36041, true, false}, {36065, true, false}, {36079, true, false},
        {36107, true, false}, {37100, true, false}, {36049, false, true}, {36021, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindDirectionCommand(0, c.id).has_value(), c.ej) << c.id;
        EXPECT_EQ(FindDirectionCommand(1, c.id).has_value(), c.je) << c.id;
        EXPECT_FALSE(FindDirectionCommand(2, c.id).has_value()) << c.id;
        // Belonging to both views still counts as direction-only, as 36059 shows; 36021, found in
        // neither, does not.
        EXPECT_EQ(IsDirectionOnlyCommand(c.id), c.ej || c.je) << c.id;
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
    // These results are empty, not 0. View 0 does find 36041 in the test above, yet it has no
    // option code.
    EXPECT_FALSE(DirectionOptionCode(1, 36057));
    EXPECT_FALSE(DirectionOptionCode(0, 36041));
}

}  // namespace
