/*
 * Checks bookmark marks, which are kept as one bit per category in each sentence's mask, and how
 * the masks follow edits of the category list. The fixture makes five sentences and categories A,
 * B and C at indexes 0, 1 and 2. The tests select a current category, mark sentences and read the
 * raw masks back. A bit's number is its category's index, so deleting, adding or rearranging
 * categories has to rewrite masks too. The last test is about trimmed text and uses no marks.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/modules/data/storeFixture.h"

namespace {

class BookmarkTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        for (int i = 0; i < 5; ++i) {
            Add("s" + std::to_string(i));
        }
        // The low byte is red: C's 0x00FF0000 is written as 0,0,255 in the category text.
        store->SetCategories({{"A", 0x000000FF}, {"B", 0x0000FF00}, {"C", 0x00FF0000}});
    }
};

TEST_F(BookmarkTest, MarkRangeTouchesOnlyTheCurrentBit) {
    ASSERT_EQ(store->SelectCategory(1), 1);
    // Category 1 is bit 1, so sentence 3 gets mask 2. Category 2 then adds 4, making 6, and
    // clearing category 1 leaves 4.
    ASSERT_EQ(store->MarkRange(2, 4, 1), 0);
    EXPECT_EQ(store->GetMarks(1, nstore::ListMode::kSentences), 0u);
    EXPECT_EQ(store->GetMarks(3, nstore::ListMode::kSentences), 2u);
    ASSERT_EQ(store->SelectCategory(2), 1);
    ASSERT_EQ(store->MarkRange(3, 3, 1), 0);
    ASSERT_EQ(store->SelectCategory(1), 1);
    ASSERT_EQ(store->MarkRange(2, 4, 0), 0);
    EXPECT_EQ(store->GetMarks(3, nstore::ListMode::kSentences), 4u);
    EXPECT_EQ(store->HasCurrentMark(3, nstore::ListMode::kSentences), 0);
    EXPECT_EQ(store->SelectCategory(3), 0);
    // Setting and clearing marks leaves nothing to undo.
    EXPECT_EQ(store->GetUndoType(), 0);
}

TEST_F(BookmarkTest, Category31) {
    std::vector<BOOKMARK_CATEGORY> many(32, {"x", 0});
    for (int i = 0; i < 32; ++i) {
        many[i].name = "c" + std::to_string(i);
    }
    store->SetCategories(many);
    ASSERT_EQ(store->SelectCategory(31), 1);
    ASSERT_EQ(store->MarkRange(2, 4, 1), 0);
    // Shifted in 64 bits, because bit 31 of a plain int is its sign bit.
    EXPECT_EQ(store->GetMarks(2, nstore::ListMode::kSentences), uint64_t{1} << 31);
    EXPECT_EQ(store->AddCategory("new", 0), 0);  // the 33rd
    ASSERT_EQ(Messages().size(), 1u);
}

TEST_F(BookmarkTest, DeletingACategoryShiftsHigherMarksDown) {
    // Sentence 2 carries B and C; the working copy holds an unsaved mark.
    ASSERT_EQ(store->GetList()->SetMarks(2, 0b110, nstore::ListMode::kSentences), 0);
    ASSERT_EQ(store->SelectCategory(2), 1);
    ASSERT_EQ(store->SetMark(4, 1, nstore::ListMode::kSentences, 1), 0);
    // With A gone each higher bit moves down by one: 0b110 on sentence 2 becomes 0b11, and the
    // unsaved 0b100 on sentence 4 becomes 0b10, so the shift must reach the working copy too.
    ASSERT_EQ(store->DeleteCategory(0), 1);
    EXPECT_EQ(store->GetMarks(2, nstore::ListMode::kSentences), 0b11u);
    EXPECT_EQ(store->GetMarks(4, nstore::ListMode::kSentences), 0b10u);
    EXPECT_EQ(store->GetCurrentCategory(), 1u);  // C was current and is now last
    EXPECT_EQ(store->GetCategoryText(), "B\n0,255,0\nC\n0,0,255\n");
}

TEST_F(BookmarkTest, RefusalsChangeNothing) {
    EXPECT_EQ(store->AddCategory("", 0), 0);
    EXPECT_EQ(store->AddCategory("A", 0), 0);
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_EQ(store->DeleteCategory(3), 0);
    store->SetCategories({{"only", 0x008000FF}});
    // The last category left cannot be deleted.
    EXPECT_EQ(store->DeleteCategory(0), 0);
    EXPECT_EQ(Messages().size(), 3u);
    EXPECT_EQ(store->GetCategoryText(), "only\n255,0,128\n");
    // Bit 1 is set while only index 0 exists. The category added next takes index 1 and has to
    // clear it.
    ASSERT_EQ(store->GetList()->SetMarks(1, 0b10, nstore::ListMode::kSentences), 0);
    EXPECT_EQ(store->AddCategory("two", 5), 1);  // new index 1: no sentence starts marked
    EXPECT_EQ(store->GetMarks(1, nstore::ListMode::kSentences), 0u);
}

TEST_F(BookmarkTest, TheCurrentCategoryStaysPutWhenOneBelowItGoes) {
    ASSERT_EQ(store->SelectCategory(2), 1);
    // Replacing the list keeps index 2 selected, which is C here too.
    store->SetCategories({{"A", 0}, {"B", 0}, {"C", 0}, {"D", 0}});
    ASSERT_EQ(store->DeleteCategory(0), 1);
    EXPECT_EQ(store->GetCurrentCategory(), 1u);  // still C
    ASSERT_EQ(store->DeleteCategory(2), 1);      // D, above it
    EXPECT_EQ(store->GetCurrentCategory(), 1u);
}

TEST_F(BookmarkTest, RearrangedCategoriesKeepTheirMarksAndNewOnesStartUnmarked) {
    // Bits 3 and 4 are left from a document read with more marks than
    // categories; a list set as a whole keeps the masks as they are.
    ASSERT_EQ(store->GetList()->SetMarks(2, 0b11010, nstore::ListMode::kSentences), 0);
    store->SetCategories({{"A", 0}, {"B", 0}, {"C", 0}, {"D", 0}});
    EXPECT_EQ(store->GetMarks(2, nstore::ListMode::kSentences), 0b11010u);
    // D is dropped, C keeps its marks at 0, a new one at 1 starts empty
    // whatever bit 1 held.
    ASSERT_EQ(store->GetList()->SetMarks(3, 0b1111, nstore::ListMode::kSentences), 0);
    // The second list names the old index for each new one, -1 for none. 0b1111 becomes 0b101;
    // 0b11010 becomes 0, as its bits 1, 3 and 4 have no new place.
    ASSERT_EQ(store->RemapCategories({{"C", 0}, {"new", 0}, {"A", 0}}, {2, -1, 0}), 1);
    EXPECT_EQ(store->GetMarks(3, nstore::ListMode::kSentences), 0b101u);
    EXPECT_EQ(store->GetMarks(2, nstore::ListMode::kSentences), 0u);
    EXPECT_EQ(store->GetCategoryText(), "C\n0,0,0\nnew\n0,0,0\nA\n0,0,0\n");
    // Refused because the two lists differ in length.
    EXPECT_EQ(store->RemapCategories({{"C", 0}}, {0, 1}), 0);
}

TEST_F(BookmarkTest, TheEngineTextIsReadWithoutEditing) {
    Add("  Hello world.  ");
    // Starts from an unmodified store, so that the check below speaks for the read alone.
    store->ResetModified();
    std::string text;
    EXPECT_EQ(store->ReadTranslatableText(6, nstore::ListMode::kSentences, &text), 12);
    EXPECT_EQ(text, "Hello world.");
    EXPECT_FALSE(store->IsModified());
    EXPECT_EQ(store->ReadTranslatableText(7, nstore::ListMode::kSentences, &text), -1);
}

}  // namespace
