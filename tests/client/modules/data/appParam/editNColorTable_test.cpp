/*
 * Exercises a colour table that gives attribute ids numbered slots. SetColor with form 1 takes the
 * next free slot from 10 upward and notes the id in the assign word at slot minus 10, with 0x1000
 * set while the assignment is live; form 0 writes a colour by its index. Storing the assign words
 * is enough to bring the slots back later, but not their colours.
 */
#include "client/modules/data/appParam/editNColorTable.h"

#include <gtest/gtest.h>

#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"

namespace {

TEST(EditNColorTable, AssignsSlotsByAttributeId) {
    CmsgRecordingDisplay display;
    CmsgApi msg(display);
    CeditNColorTable table(&msg);
    ASSERT_EQ(table.SetDefaults(), 0);
    EXPECT_EQ(table.GetTextColor(0), 0xFF0000u);
    EXPECT_EQ(table.GetMarkColor(5), 0xC0C0C0u);
    EXPECT_EQ(table.GetColorSlot(2), 2);
    EXPECT_EQ(table.GetColorSlot(1260), 8);
    // An id without a slot reads as slot 0, the same answer it gives again after clearing.
    EXPECT_EQ(table.GetColorSlot(500), 0);

    ASSERT_EQ(table.SetColor(1, 500, 0x123456), 1);
    ASSERT_EQ(table.SetColor(1, 600, 0x654321), 1);
    ASSERT_EQ(table.SetColor(1, 500, 0x111111), 1);  // same id keeps its slot
    EXPECT_EQ(table.GetColorSlot(500), 10);
    EXPECT_EQ(table.GetColorSlot(600), 11);
    EXPECT_EQ(table.GetTextColor(10), 0x111111u);
    EXPECT_EQ(table.GetAssignWords()[0], 500 | 0x1000);
    ASSERT_EQ(table.SetColor(0, 127, 0x0A0B0C), 1);
    // Ids 500 and 600 hold slots 10 and 11, so these 115 ids fill 12 to 126 and the last one,
    // 1115, lands on 126.
    for (int id = 1; id <= 115; ++id) {
        ASSERT_EQ(table.SetColor(1, 1000 + id, 0), 1);
    }
    EXPECT_EQ(table.GetColorSlot(1115), 126);
    EXPECT_EQ(table.SetColor(1, 3000, 0), -1);      // colours 10-126 are all taken
    EXPECT_EQ(table.GetTextColor(127), 0x0A0B0Cu);  // never handed out
    EXPECT_EQ(table.GetAssignWords()[117], 0);
    EXPECT_EQ(table.GetAssignWords()[118], 0);  // the reserved word

    // A refused index gives 0, unlike the -1 of a full table; the two failures together leave one
    // message.
    EXPECT_EQ(table.SetColor(0, 0x8001, 0), 0);
    EXPECT_EQ(display.Messages().size(), 1u);

    // Clearing with 0 drops the live mark but keeps the id in its word, while 1 wipes the word as
    // well.
    table.ClearAssigned(0);
    EXPECT_EQ(table.GetColorSlot(500), 0);
    EXPECT_EQ(table.GetAssignWords()[0], 500);  // the id stays
    EXPECT_EQ(table.GetTextColor(10), table.GetTextColor(0));
    EXPECT_EQ(table.GetTextColor(126), table.GetTextColor(0));
    EXPECT_EQ(table.GetTextColor(127), 0x0A0B0Cu);  // the user's colour survives
    table.ClearAssigned(1);
    EXPECT_EQ(table.GetAssignWords()[0], 0);
    EXPECT_EQ(table.GetTextColor(200), 0u);
}

TEST(EditNColorTable, LineColourFollowsPenAndBrushZero) {
    CeditNColorTable table;
    table.SetDefaults();
    EXPECT_EQ(table.GetPenColor(0), 0xC0C0C0u);
    EXPECT_EQ(table.GetBrushColor(9), 0x0000FFu);
    EXPECT_EQ(table.GetPenColor(20), 0u);
    table.SetLineColor(0x123456);
    EXPECT_EQ(table.GetMarkColor(5), 0x123456u);
    EXPECT_EQ(table.GetPenColor(0), 0x123456u);
    EXPECT_EQ(table.GetBrushColor(0), 0x123456u);
    // SetDefaults reads this flag, so it has to be set first for pen 0 to start as 0x808080 and
    // not 0xC0C0C0.
    table.SetLineColourFlag(0);
    table.SetDefaults();
    EXPECT_EQ(table.GetPenColor(0), 0x808080u);
}

TEST(EditNColorTable, StoredAssignWordsRestoreTheSlots) {
    CeditNColorTable saved;
    saved.SetDefaults();
    saved.SetColor(1, 500, 0x123456);
    saved.SetColor(1, 600, 0x654321);

    CeditNColorTable restored;
    restored.SetDefaults();
    restored.SetColor(1, 900, 0xABCDEF);
    // Taking over the words replaces the assignments as a whole, so 900, which held slot 10 until
    // now, has none afterwards.
    ASSERT_EQ(restored.SetAssignWords(saved.GetAssignWords()), 1);
    EXPECT_EQ(restored.GetAssignWords(), saved.GetAssignWords());
    EXPECT_EQ(restored.GetColorSlot(600), 11);
    EXPECT_EQ(restored.GetColorSlot(900), 0);
    EXPECT_EQ(restored.GetTextColor(10), restored.GetTextColor(0));  // not the old 900 colour
    ASSERT_EQ(restored.SetColor(1, 600, 0x222222), 1);               // the id finds its old slot
    EXPECT_EQ(restored.GetTextColor(11), 0x222222u);

    auto words = saved.GetAssignWords();
    // A nonzero value in this word makes the whole array unacceptable, and it must be refused
    // before any slot or colour is touched.
    words[CeditNColorTable::kAssignable] = 1;
    EXPECT_EQ(restored.SetAssignWords(words), 0);
    EXPECT_EQ(restored.GetTextColor(11), 0x222222u);
    EXPECT_EQ(restored.GetAssignWords(), saved.GetAssignWords());
}

}  // namespace
