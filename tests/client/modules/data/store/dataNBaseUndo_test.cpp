#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "client/modules/data/storeFixture.h"
#include "fakeIo.h"

namespace {

class UndoTest : public StoreTest {
  protected:
    void Fill(std::mt19937& rng, int n) {
        const char* words[] = {"alpha", "beta gamma", "", "delta-\nx", "eps  ilon"};
        Add("first", "erste", 0x0003);
        for (int i = 0; i < n; ++i) {
            if (rng() % 6 == 0) {
                Add("\n", "\n", 0x0008);
            } else {
                Add(words[rng() % 5], words[rng() % 5],
                    static_cast<uint16_t>(rng() % 2 ? 0x0101 : 0));
            }
        }
        ASSERT_EQ(store->SetMark(1, 1, 1, 1), 0);
        ASSERT_EQ(store->SetMemo(store->GetSentCount(), "memo", 1, 1), 0);
        ASSERT_EQ(store->CommitCurrent(), 0);
        store->ClearUndo();
    }

    std::unique_ptr<LinesIo> io;
};

// Every recorded step, undone, gives back the whole store as it was.
TEST_F(UndoTest, EveryStepUndoesToTheSnapshot) {
    io = std::make_unique<LinesIo>(store.get());
    store->AttachIo(io.get());
    std::mt19937 rng(42);
    for (int round = 0; round < 300; ++round) {
        store->ClearAll(0, 0);
        Fill(rng, 2 + static_cast<int>(rng() % 8));
        const int count = store->GetSentCount();
        const std::string before = Dump();
        const int a = 1 + static_cast<int>(rng() % count);
        const int b = a + static_cast<int>(rng() % (count - a + 1));
        const int op = static_cast<int>(rng() % 8);
        short rc = 0;
        switch (op) {
            case 0:  // characters inside one sentence
                rc = store->DeleteRange(a, 0, 0, a, 3, 0, 1);
                break;
            case 1:  // one side over sentences
                rc = store->DeleteRange(a, 0, 1, b, 0, 1, 1);
                break;
            case 2:  // whole pairs
                rc = store->DeleteRange(a, 0, 0, b, 0, 1, 1);
                break;
            case 3:  // everything
                rc = store->DeleteRange(1, 0, 0, count, 0, 1, 1);
                break;
            case 4:
                rc = store->InsertDocument(a, 0, 0, "pasted ", 7, -1, 1, 0);
                break;
            case 5:
                rc = store->InsertDocument(a, 0, static_cast<int>(rng() % 2), "l1\nl2", 5, 0, 1, 0);
                break;
            case 6:
                rc = count > 1 ? store->JoinSent(b > 1 ? b : 2, 0, 1) : 0;
                break;
            case 7:  // typing, then moving on commits it
                rc = store->InsertChar(a, 0, 1, 'Z', 0x0801, 1);
                if (rc == 0) {
                    rc = store->LoadSent(a == 1 ? count : 1, 0, 0, 1);
                }
                break;
        }
        ASSERT_EQ(rc, 0) << "round " << round << " op " << op;
        ASSERT_NE(store->GetUndoType(), 0) << "op " << op;
        ClearMessages();
        ASSERT_EQ(store->Undo(), 0) << "op " << op;
        ASSERT_EQ(Dump(), before) << "round " << round << " op " << op;
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].id, 40060);
    }
}

TEST_F(UndoTest, DeletingEverythingLeavesOneEmptySentence) {
    Add("a", "b");
    Add("c", "d");
    ASSERT_EQ(store->DeleteRange(1, 0, 0, 2, 0, 1, 1), 0);
    EXPECT_EQ(store->GetElementCount(), 1);
    EXPECT_TRUE(store->IsEmpty());
}

TEST_F(UndoTest, SecondUndoReportsNothingToUndo) {
    Add("abc");
    ASSERT_EQ(store->DeleteRange(1, 0, 0, 1, 1, 0, 1), 0);
    EXPECT_EQ(Text(1, 0), "bc");
    ASSERT_EQ(store->Undo(), 0);
    EXPECT_EQ(Text(1, 0), "abc");
    ClearMessages();
    EXPECT_EQ(store->Undo(), -1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].id, 40064);
}

TEST_F(UndoTest, PasteIntoLongSourceIsRefused) {
    Add(std::string(1000, 'a'));
    const std::string text(25, 'b');
    EXPECT_EQ(store->InsertDocument(1, 0, 0, text.c_str(), 25, -1, 1, 0), -1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].id, 42100);
    EXPECT_EQ(store->GetUndoType(), 0);
}

TEST_F(UndoTest, JoinAcrossSeparatorAndUndo) {
    Add("four");
    Add("\n", "\n", 0x0008);
    Add("five");
    const std::string before = Dump();
    ASSERT_EQ(store->JoinSent(2, 0, 1), 0);
    EXPECT_EQ(store->GetElementCount(), 1);
    EXPECT_EQ(Text(1, 0), "four five");
    EXPECT_EQ(pane.caretSent, 1);
    EXPECT_EQ(pane.caretOffset, 5);
    ASSERT_EQ(store->Undo(), 0);
    EXPECT_EQ(Dump(), before);
}

TEST_F(UndoTest, JoinBeyondThePhraseLimitIsRefused) {
    Add("a");
    Add("b");
    int16_t table[1 + 32 * 5] = {32};
    for (int k = 0; k < 32; ++k) {
        int16_t* it = table + 1 + k * 5;
        it[0] = 1;
        it[1] = 0;
        it[2] = 0;
    }
    int16_t one[6] = {1, 1, 0, 0, 0, 0};
    ASSERT_EQ(store->GetList()->SetPhrases(1, 0, table, 1), 0);
    ASSERT_EQ(store->GetList()->SetPhrases(2, 0, one, 1), 0);
    const std::string before = Dump();
    EXPECT_EQ(store->JoinSent(2, 0, 1), -1);
    EXPECT_EQ(Dump(), before);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().id, 40105);
}

TEST_F(UndoTest, StructuralEditsNeedAPane) {
    CdataNBase headless;
    ASSERT_EQ(headless.Init(nullptr, 0x100, "/", dir.Folder().c_str(), 2), 0);
    ASSERT_EQ(headless.InsertSent(0, "a", "", 0, 0, 0, nullptr, 1, 0), 0);
    EXPECT_EQ(headless.DeleteRange(1, 0, 0, 1, 1, 0, 1), -1);
    EXPECT_EQ(headless.Undo(), -1);
    EXPECT_EQ(headless.GetUndoType(), 0);
}

}  // namespace
