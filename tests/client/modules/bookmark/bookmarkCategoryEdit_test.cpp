#include "client/modules/bookmark/bookmarkCategoryEdit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/modules/data/store/dataNBase.h"
#include "support/tempDir.h"

namespace bookmark_category_test {

class CategoryEditTest : public ::testing::Test {
  protected:
    void SetUp() override { Fill(); }
    void Fill() {
        store = std::make_unique<CdataNBase>();
        ASSERT_EQ(store->Init(nullptr, 0x100, "/", dir.Folder().c_str(), 1), 0);
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(
                store->InsertSent(i, "s", "", 0, 0, nstore::ListMode::kElements, nullptr, 1, 0), 0);
        }
        store->SetCategories({{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}});
        // Sentence 1 carries A, B, C and D; sentence 2 only C.
        for (int c = 0; c < 4; ++c) {
            ASSERT_EQ(store->SelectCategory(c), 1);
            ASSERT_EQ(store->MarkRange(1, c == 2 ? 2 : 1, 1), 0);
        }
    }
    std::string Names() {
        std::string names;
        for (const auto& c : store->GetCategories()) {
            names += c.name;
        }
        return names;
    }

    testsupport::TempDir dir;
    std::unique_ptr<CdataNBase> store;
};

// Deleting around the current category: it keeps its category, or the first
// one becomes current when it goes; a selected row wins.
TEST_F(CategoryEditTest, DeletesAroundTheCurrentCategory) {
    struct Case {
        int current;
        std::vector<int> deleted;  // rows, deleted in this order
        int selected;
        unsigned expectCurrent;
        const char* names;
    };
    const Case cases[] = {
        {2, {0}, -1, 1, "BCD"},      // below: C stays current at 1
        {2, {1, 0}, -1, 0, "CD"},    // two below
        {2, {3}, -1, 2, "ABC"},      // above: unchanged
        {2, {2}, -1, 0, "ABD"},      // the current one goes
        {3, {0, 0, 0}, -1, 0, "D"},  // all below
        {1, {0}, 2, 2, "BCD"},       // a selected row becomes current
    };
    for (const Case& c : cases) {
        Fill();
        ASSERT_EQ(store->SelectCategory(c.current), 1);
        CbookmarkCategoryEdit edit(*store);
        for (int row : c.deleted) {
            ASSERT_TRUE(edit.Delete(row));
        }
        ASSERT_EQ(edit.Apply(*store, c.selected, nullptr), 1);
        EXPECT_EQ(store->GetCurrentCategory(), c.expectCurrent) << c.names;
        EXPECT_EQ(Names(), c.names);
        // C's marks are on sentence 2 wherever C now stands.
        const std::string names = Names();
        const size_t at = names.find('C');
        EXPECT_EQ(store->GetMarks(2, nstore::ListMode::kSentences),
                  at == std::string::npos ? 0u : 1u << at)
            << c.names;
    }
}

TEST_F(CategoryEditTest, AddedAndChangedRowsAndTheLastOneLeft) {
    CbookmarkCategoryEdit edit(*store);
    EXPECT_EQ(edit.OtherNames(1), (std::vector<std::string>{"A", "C", "D"}));
    edit.Change(1, "B2", 0x123456);
    edit.Add("E", 5);
    // Every old category goes but B2; the new E starts unmarked.
    for (int row : {3, 2, 0}) {
        ASSERT_TRUE(edit.Delete(row));
    }
    ASSERT_EQ(edit.Apply(*store, -1, nullptr), 1);
    EXPECT_EQ(store->GetCategoryText(), "B2\n86,52,18\nE\n5,0,0\n");
    EXPECT_EQ(store->GetMarks(1, nstore::ListMode::kSentences), 0b1u);
    EXPECT_EQ(store->GetCurrentCategory(), 0u);

    // The last row cannot go; a row replaced wholly by a new one takes none
    // of the old marks.
    CbookmarkCategoryEdit again(*store);
    ASSERT_TRUE(again.Delete(1));
    EXPECT_FALSE(again.Delete(0));
    again.Add("F", 0);
    ASSERT_TRUE(again.Delete(0));
    ASSERT_EQ(again.Apply(*store, -1, nullptr), 1);
    EXPECT_EQ(Names(), "F");
    EXPECT_EQ(store->GetMarks(1, nstore::ListMode::kSentences), 0u);

    EXPECT_TRUE(IsDuplicateCategoryName("F", {"F"}));
    EXPECT_FALSE(IsDuplicateCategoryName("f", {"F"}));
}

}  // namespace bookmark_category_test
