/*
 * Checks copy, cut and paste between the sentence store and an in-memory clipboard. A test sets
 * the pane's selection or caret, runs the command through GetClip, then reads back the clipboard
 * or the sentences. The clipboard carries plain text plus a private two-byte flag that tells what
 * was copied; paste uses it to choose between whole sentences and characters at the caret.
 */
#include "client/modules/data/store/dataNClip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/modules/data/storeFixture.h"
#include "fakeIo.h"
#include "platform/clipboardMemory.h"

namespace {

class ClipTest : public StoreTest {
  protected:
    void SetUp() override {
        // The base set-up must run first, since the lines below already use the store.
        StoreTest::SetUp();
        io = std::make_unique<LinesIo>(store.get());
        store->AttachIo(io.get());
        store->SetClipboard(&clipboard);
        Add("s1", "t1", 3);
        Add("s2", "t2", 3);
        Add("s3 x", "t3", 3);
    }

    void Select(int kind, int s0, int o0, int side0, int s1, int o1, int side1) {
        pane.selection = {
            kind, {s0, o0, 0, nstore::SideOf(side0)}, {s1, o1, 0, nstore::SideOf(side1)}};
    }

    std::string ClipText() {
        clipboard.Open();
        const auto t = clipboard.GetText();
        clipboard.Close();
        // The placeholder keeps a clipboard without text apart from one that holds an empty
        // string.
        return t.value_or("<none>");
    }

    int ClipFlag() {
        clipboard.Open();
        const auto f = clipboard.GetPrivate(CdataNClip::kFlagFormat);
        clipboard.Close();
        if (!f.has_value() || f->size() != 2) {
            return -1;
        }
        // Low byte first. The unsigned casts matter: with signed characters 0xFFFF would come out
        // as -1, the value returned for a missing flag.
        return static_cast<unsigned char>((*f)[0]) | (static_cast<unsigned char>((*f)[1]) << 8);
    }

    // A negative flag leaves the private format out, as with text copied in another program.
    void PutOnClipboard(const std::string& text, int flag) {
        clipboard.Open();
        // Drops the earlier formats, so that an old flag cannot stay beside the new text.
        clipboard.Empty();
        clipboard.SetText(text);
        if (flag >= 0) {
            const char bytes[2] = {static_cast<char>(flag & 0xFF), static_cast<char>(flag >> 8)};
            clipboard.SetPrivate(CdataNClip::kFlagFormat, std::string(bytes, 2));
        }
        clipboard.Close();
    }

    plat::ClipboardMemory clipboard;
    std::unique_ptr<LinesIo> io;
};

TEST_F(ClipTest, CopyFormats) {
    struct Case {
        // Whole-sentence kinds end each text with a line break and flag source 0, translation 1,
        // pairs 2. Kind 8 copies characters without a break and flags 0xFFFF; its end offset is
        // exclusive, so 1 to 4 of "s3 x" gives "3 x".
        int kind, s0, o0, side0, s1, o1, side1;
        std::string text;
        int flag;
    } cases[] = {
        {0x13, 2, 0, 0, 3, 0, 1, "s2\r\nt2\r\ns3 x\r\nt3\r\n", 2},
        {0x12, 1, 0, 1, 2, 0, 1, "t1\r\nt2\r\n", 1},
        {0x11, 3, 0, 0, 3, 0, 0, "s3 x\r\n", 0},
        {8, 3, 1, 0, 3, 4, 0, "3 x", 0xFFFF},
    };
    for (const auto& c : cases) {
        Select(c.kind, c.s0, c.o0, c.side0, c.s1, c.o1, c.side1);
        ASSERT_EQ(store->GetClip().Copy(), 0);
        EXPECT_EQ(ClipText(), c.text);
        EXPECT_EQ(ClipFlag(), c.flag);
    }
}

TEST_F(ClipTest, NothingToCopy) {
    PutOnClipboard("keep", -1);
    Select(4, 1, 0, 0, 2, 0, 1);  // sentence range
    EXPECT_EQ(store->GetClip().CanPaste(), 0);
    EXPECT_EQ(store->GetClip().Copy(), -1);
    // An empty selection is not an error, yet it must not overwrite the clipboard; the "keep"
    // check covers all three copies.
    Select(8, 2, 1, 0, 2, 1, 0);  // empty selection inside one sentence
    EXPECT_EQ(store->GetClip().Copy(), 0);
    Select(8, 2, 0, 0, 3, 1, 0);  // characters over two sentences
    EXPECT_EQ(store->GetClip().Copy(), -1);
    EXPECT_EQ(ClipText(), "keep");
    // The text is written before the flag, so a failure on the flag returns -1 with "s1" already
    // in place.
    clipboard.failSetPrivate = true;
    Select(8, 1, 0, 0, 1, 2, 0);
    EXPECT_EQ(store->GetClip().Copy(), -1);
    EXPECT_EQ(ClipText(), "s1");  // the text stays
}

TEST_F(ClipTest, PasteSinglePairAndSeveralPairs) {
    // Clears the selection so that the caret decides where the paste goes.
    Select(0, 0, 0, 0, 0, 0, 0);
    pane.caretSent = 1;
    PutOnClipboard("a\r\nb\r\n", 2);
    ASSERT_EQ(store->GetClip().Paste(-1), 0);
    EXPECT_EQ(store->GetSentCount(), 4);
    EXPECT_EQ(Text(2, 0), "a");
    EXPECT_EQ(Text(2, 1), "b");
    PutOnClipboard("c\r\nd\r\ne\r\nf\r\n", 2);
    pane.caretSent = 2;
    ASSERT_EQ(store->GetClip().Paste(-1), 0);
    EXPECT_EQ(store->GetSentCount(), 6);
    EXPECT_EQ(Text(4, 0), "e");
    EXPECT_EQ(Text(4, 1), "f");
    // One undo takes back both pairs, since a paste counts as a single step.
    ASSERT_EQ(store->Undo(), 0);
    EXPECT_EQ(store->GetSentCount(), 4);
}

TEST_F(ClipTest, PasteTextFromAnotherProgramJoinsLinesInEnglishSource) {
    Select(0, 0, 0, 0, 0, 0, 0);
    pane.caretSent = 1;
    pane.caretOffset = 2;
    pane.caretSide = 0;
    PutOnClipboard("p\r\nq", -1);
    ASSERT_EQ(store->GetClip().Paste(-1), 0);
    // The caret stood at offset 2, the end of "s1"; the line break became one blank.
    EXPECT_EQ(Text(1, 0), "s1p q");
    // Into the translation the line break is dropped.
    pane.caretSide = 1;
    pane.caretOffset = 0;
    ASSERT_EQ(store->GetClip().Paste(-1), 0);
    EXPECT_EQ(Text(1, 1), "pqt1");
    // Paste as sentences keeps the lines as sentences.
    PutOnClipboard("u\r\nv", -1);
    pane.caretSide = 0;
    // With -1 and no flag the text went in at the caret; 0 asks for source sentences, which follow
    // the caret's sentence as 2 and 3.
    ASSERT_EQ(store->GetClip().Paste(0), 0);
    EXPECT_EQ(Text(2, 0), "u");
    EXPECT_EQ(Text(3, 0), "v");
}

TEST_F(ClipTest, CutDeletesAndUndoRestores) {
    Select(8, 3, 0, 0, 3, 2, 0);
    // Cut copies offsets 0 to 2 first, then removes them, leaving the blank in front of "x".
    ASSERT_EQ(store->GetClip().Cut(), 0);
    EXPECT_EQ(ClipText(), "s3");
    EXPECT_EQ(Text(3, 0), " x");
    ASSERT_EQ(store->Undo(), 0);
    EXPECT_EQ(Text(3, 0), "s3 x");
}

}  // namespace
