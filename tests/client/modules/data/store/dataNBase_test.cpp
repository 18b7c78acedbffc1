/*
 * Exercises the sentence store through its own calls and reads the result back as text, status
 * bits and return codes. Each test starts with the store supplied by the fixture and fills it in
 * document order, so later calls can address sentences by their place. Two numberings run through
 * the tests: kElements counts separators (status 0x0008), kSentences passes over them. Splits,
 * joins and deletions shift the numbers that follow, so expectations after such a call use the new
 * numbering. Calls that change the store return 0 on success and -1 for a bad address.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "client/modules/data/store/dataNCharCount.h"
#include "client/modules/data/storeFixture.h"
#include "platform/codePage.h"

namespace {

using plat::Sjis;

TEST_F(StoreTest, AddressesSidesAndSeparators) {
    Add("one", "eins", 0x0001);
    Add("\n", "\n", 0x0008);
    Add("two", "");
    EXPECT_EQ(store->GetSentCount(), 2);
    EXPECT_EQ(store->GetElementCount(), 3);
    // Sentence 2 sits at element 3 because the separator takes index 2.
    EXPECT_EQ(store->SentNoToIndex(2), 3);
    int isSentence = -1;
    // A separator has no number of its own: the call returns that of the sentence before it, here
    // 1, and clears the flag. The flag starts at -1 so that a call that left it untouched would
    // fail the next check.
    EXPECT_EQ(store->IndexToSentNo(2, &isSentence), 1);
    EXPECT_EQ(isSentence, 0);
    // The side a reader sees follows the translated bit.
    EXPECT_EQ(store->ShownSide(1, nstore::ListMode::kSentences), nstore::Side::kTarget);
    // Sentence 2 was added without the translated bit, so its source is shown and not its empty
    // translation.
    EXPECT_EQ(store->ShownSide(2, nstore::ListMode::kSentences), nstore::Side::kSource);
    // Address 0 loads sentence 1.
    ASSERT_EQ(store->LoadSent({.sentence = 0, .side = nstore::Side::kSource},
                              nstore::ListMode::kSentences),
              0);
    EXPECT_TRUE(store->IsCurrentSent(1, nstore::ListMode::kSentences));
    // Nothing precedes sentence 1, so it has the same number in both modes.
    EXPECT_TRUE(store->IsCurrentSent(1, nstore::ListMode::kElements));
    ASSERT_EQ(store->BeginEdit({.sentence = 0, .side = nstore::Side::kSource},
                               nstore::ListMode::kSentences, 1),
              0);
    // Starting an edit is enough to mark both the store and its pane as changed; no text has been
    // replaced yet.
    EXPECT_TRUE(store->IsModified());
    EXPECT_TRUE(pane.docModified);
    // Bad addresses.
    EXPECT_EQ(store->GetText(3, nstore::Side::kSource, nstore::ListMode::kSentences), nullptr);
    // Three elements exist, so 4 is one past the end. The lookup above already fails at 3 because
    // only two of the elements are sentences.
    EXPECT_EQ(store->LoadSent({.sentence = 4, .side = nstore::Side::kSource},
                              nstore::ListMode::kElements),
              -1);
}

TEST_F(StoreTest, SeparatorBeforeFirstSentenceHasNumberZero) {
    Add("\n", "\n", 0x0008);
    Add("a");
    int isSentence = -1;
    // Callers must look at the flag as well: 0 here means that no sentence comes before the
    // separator, while 0 used as an address loads sentence 1.
    EXPECT_EQ(store->IndexToSentNo(1, &isSentence), 0);
    EXPECT_EQ(isSentence, 0);
}

TEST_F(StoreTest, IsEmpty) {
    EXPECT_TRUE(store->IsEmpty());
    // A sentence with neither source nor translation still leaves the store empty.
    Add("", "");
    EXPECT_TRUE(store->IsEmpty());
    // Removes the blank sentence so that the separator alone accounts for the store no longer
    // being empty.
    ASSERT_EQ(store->DeleteSent(1, nstore::ListMode::kSentences), 0);
    Add("\n", "\n", 0x0008);
    EXPECT_FALSE(store->IsEmpty());
}

TEST_F(StoreTest, CharacterPositionsAndDoubleByteCharacters) {
    Add(Sjis("a  日本"));
    // Bytes: a ' ' ' ' lead trail lead trail; the second blank is hidden.
    EXPECT_EQ(store->CharToByte(1, nstore::Side::kSource, 0, nstore::ListMode::kSentences, 0), 0);
    // The hidden blank at byte 2 takes no position, so position 2 is already the lead byte of 日 at
    // byte 3.
    EXPECT_EQ(store->CharToByte(1, nstore::Side::kSource, 2, nstore::ListMode::kSentences, 3), 3);
    EXPECT_EQ(store->CharToByte(1, nstore::Side::kSource, 2, nstore::ListMode::kSentences, 1),
              2);  // widened back over the hidden blank
    // A position past the end is clamped to the byte length, 7. The reverse call below clamps byte
    // 99 to 6, the number of visible positions.
    EXPECT_EQ(store->CharToByte(1, nstore::Side::kSource, 99, nstore::ListMode::kSentences, 0), 7);
    // Byte 2 is the hidden blank; it maps to position 2, that of the next visible byte.
    EXPECT_EQ(store->ByteToChar(1, nstore::Side::kSource, 2, nstore::ListMode::kSentences), 2);
    EXPECT_EQ(store->ByteToChar(1, nstore::Side::kSource, 99, nstore::ListMode::kSentences), 6);
    EXPECT_EQ(store->GetDbcsCharAt(1, 3, nstore::Side::kSource, nstore::ListMode::kSentences,
                                   nstore::CharCount::kVisible),
              0x93fa);  // 日 at its second position
    // Position 2 is the lead byte of 日. The code is reported at the trail position and 0 here, so
    // a scan over positions meets the character once.
    EXPECT_EQ(store->GetDbcsCharAt(1, 2, nstore::Side::kSource, nstore::ListMode::kSentences,
                                   nstore::CharCount::kVisible),
              0);
    EXPECT_EQ(store->GetVisibleLength(1, nstore::Side::kSource, nstore::ListMode::kSentences,
                                      nstore::CharCount::kVisible, 0),
              6);
    // Counting every byte brings the hidden blank back: 7 against 6.
    EXPECT_EQ(store->GetVisibleLength(1, nstore::Side::kSource, nstore::ListMode::kSentences,
                                      nstore::CharCount::kEveryByte, 0),
              7);
    char ch = 0;
    uint16_t attr = 0;
    EXPECT_EQ(store->GetVisibleChar(1, 1, nstore::Side::kSource, &ch, &attr,
                                    nstore::ListMode::kSentences, nstore::CharCount::kVisible),
              1);
    EXPECT_EQ(ch, ' ');
    // Four bytes hold "a " and its terminator; adding 日 would need 2 + 2 + 1 = 5. The copy stops
    // before the character and does not cut it in half.
    char buf[4];
    EXPECT_EQ(store->GetVisibleText(1, nstore::Side::kSource, buf, sizeof buf,
                                    nstore::ListMode::kSentences),
              2);  // 日 would not fit
    EXPECT_STREQ(buf, "a ");
}

TEST_F(StoreTest, SplitAtEndsAndInside) {
    Add("abcdefghijklmnopqrst", "T", 0x0003);
    // The source has 20 letters, so offset 20 is its end: the split is allowed and leaves an empty
    // second sentence. Offset 0 below does the same on the other side and moves the text to
    // sentence 2.
    ASSERT_EQ(store->SplitSent(1, 20, nstore::Side::kSource, 0), 0);
    EXPECT_EQ(store->GetSentCount(), 2);
    EXPECT_EQ(Text(2, 0), "");
    ASSERT_EQ(store->SplitSent(1, 0, nstore::Side::kSource, 0), 0);
    EXPECT_EQ(Text(1, 0), "");
    EXPECT_EQ(Text(2, 0), "abcdefghijklmnopqrst");
    // The last argument 1 also puts a separator between the parts. The elements are then the empty
    // sentence, "abcde", the separator, the rest and the empty sentence from the first split, five
    // in all.
    ASSERT_EQ(store->SplitSent(2, 5, nstore::Side::kSource, 1), 0);
    EXPECT_EQ(store->GetElementCount(), 5);
    EXPECT_EQ(Text(2, 0, nstore::ListMode::kElements), "abcde");
    EXPECT_EQ(Text(3, 0, nstore::ListMode::kElements), "\n");
    EXPECT_EQ(Text(4, 0, nstore::ListMode::kElements), "fghijklmnopqrst");
    // The original had both bits set (0x0003); the part that was split off must not inherit them,
    // as it has no translation yet.
    EXPECT_EQ(store->GetStatus(4, nstore::ListMode::kElements) & 0x0003,
              0);  // the new source part is untranslated
    EXPECT_EQ(store->SplitSent(9, 1, nstore::Side::kSource, 0), -1);
}

TEST_F(StoreTest, JoinInsertsBlankOnlyBetweenSingleByteCharacters) {
    Add("Hello", "");
    Add("world", "");
    Add(Sjis("日本"), "");
    Add(Sjis("語"), "");
    ASSERT_EQ(store->JoinRange(1, 2), 0);
    EXPECT_EQ(Text(1, 0), "Hello world");
    // The first join removed a sentence, so the two Japanese ones are now 2 and 3.
    ASSERT_EQ(store->JoinRange(2, 3), 0);
    EXPECT_EQ(Text(2, 0), Sjis("日本語"));
    EXPECT_EQ(store->GetSentCount(), 2);
    // A blank already at the seam is the only one.
    Add("Good ", "");
    Add("day", "");
    Add("to", "");
    Add(" you", "");
    // Three seams are joined in one call: "Good " and " you" bring their own blank, so only the
    // seam between "day" and "to" gets one inserted.
    ASSERT_EQ(store->JoinRange(3, 6), 0);
    EXPECT_EQ(Text(3, 0), "Good day to you");
}

TEST_F(StoreTest, JoinThatLengthensATranslationLocksIt) {
    Add("a", "x", 0x0001);
    Add("b", "y", 0x0001);
    // Neither sentence has bit 0x0002 beforehand. The blank inserted between "x" and "y" makes the
    // translation longer than its parts, and that sets the bit.
    ASSERT_EQ(store->JoinRange(1, 2), 0);
    EXPECT_EQ(Text(1, 1), "x y");
    EXPECT_EQ(store->GetStatus(1, nstore::ListMode::kSentences) & 0x0002, 0x0002);
}

// The loaders give each sentence its text as read for a memo; the store keeps
// that text once and the memo stays as read whatever happens to the source.
TEST_F(StoreTest, AMemoThatIsTheSourceIsHeldOnceAndStaysAsRead) {
    for (const char* text : {"One.", "Two.", "Three."}) {
        ASSERT_EQ(store->InsertSent(store->GetElementCount(), text, "", 0, 0,
                                    nstore::ListMode::kElements, text, 1, 0),
                  0);
    }
    ASSERT_EQ(store->InsertSent(store->GetElementCount(), "Four.", "", 0, 0,
                                nstore::ListMode::kElements, "other", 1, 0),
              0);
    // Reads the memo column directly, because GetMemo returns the same text whether a memo is
    // shared or stored.
    const CdataNElement& memos = store->GetList()->ColumnAt(CdataNSentList::kMemo);
    // Only "other": a shared memo takes no unit.
    EXPECT_EQ(memos.GetUsedUnits(), 6);
    EXPECT_EQ(std::string(store->GetMemo(2, nstore::ListMode::kSentences)), "Two.");
    EXPECT_EQ(std::string(store->GetMemo(4, nstore::ListMode::kSentences)), "other");

    // An edit of the source, committed: the memo is what was read.
    ASSERT_EQ(
        store->SetText(1, nstore::Side::kSource, "Changed.", nstore::ListMode::kSentences, 1, 0),
        0);
    // The commit writes the edited source into the list. The memo shared the old text, so it must
    // get a copy of its own by then, or it would read "Changed." too.
    ASSERT_EQ(store->CommitCurrent(), 0);
    EXPECT_EQ(Text(1, 0), "Changed.");
    EXPECT_EQ(std::string(store->GetMemo(1, nstore::ListMode::kSentences)), "One.");
    // A memo set to the source's text is shared again; a new one replaces it.
    ASSERT_EQ(store->SetMemo(3, "other", nstore::ListMode::kSentences, 1), 0);
    ASSERT_EQ(store->CommitCurrent(), 0);
    ASSERT_EQ(store->SetMemo(3, "Three.", nstore::ListMode::kSentences, 1), 0);
    ASSERT_EQ(store->CommitCurrent(), 0);
    EXPECT_EQ(std::string(store->GetMemo(3, nstore::ListMode::kSentences)), "Three.");
    ASSERT_EQ(store->SetMemo(3, "new", nstore::ListMode::kSentences, 1), 0);
    ASSERT_EQ(store->CommitCurrent(), 0);
    // The memo "new" is no longer shared, so this change of the source must leave it alone.
    ASSERT_EQ(
        store->SetText(3, nstore::Side::kSource, "Edited.", nstore::ListMode::kSentences, 1, 0), 0);
    ASSERT_EQ(store->CommitCurrent(), 0);
    EXPECT_EQ(std::string(store->GetMemo(3, nstore::ListMode::kSentences)), "new");
}

TEST_F(StoreTest, LockRangeSkipsSeparators) {
    Add("a");
    Add("\n", "\n", 0x0008);
    Add("b", "", 0x0010);
    ASSERT_EQ(store->SetLockRange(1, 3, 1, nstore::ListMode::kElements), 0);
    EXPECT_EQ(store->GetStatus(1, nstore::ListMode::kElements), 0x0002);
    EXPECT_EQ(store->GetStatus(2, nstore::ListMode::kElements), 0x0008);
    // Locking also drops the 0x0010 bit the sentence was added with; only 0x0002 is left.
    EXPECT_EQ(store->GetStatus(3, nstore::ListMode::kElements), 0x0002);
    // The value 0x8000 unlocks the range, and the separator keeps its status in this direction
    // too.
    ASSERT_EQ(store->SetLockRange(1, 3, 0x8000, nstore::ListMode::kElements), 0);
    EXPECT_EQ(store->GetStatus(1, nstore::ListMode::kElements), 0);
    EXPECT_EQ(store->GetStatus(2, nstore::ListMode::kElements), 0x0008);
}

TEST_F(StoreTest, SplitAtWidthBreaksAfterTheLastDelimiter) {
    Add("alpha beta gamma delta");
    // The first 16 characters are "alpha beta gamma". The last blank among them is the eleventh
    // character, so the first part has 11 characters, and the remaining 11 fit the width.
    ASSERT_EQ(store->SplitAtWidth(1, 16, nstore::ListMode::kSentences), 0);
    EXPECT_EQ(Text(1, 0), "alpha beta ");
    EXPECT_EQ(Text(2, 0), "gamma delta");
    Add(std::string(30, 'x'));
    ASSERT_EQ(store->SplitAtWidth(3, 10, nstore::ListMode::kSentences),
              0);  // no break: split at the limit
    EXPECT_EQ(Text(3, 0), std::string(10, 'x'));
    EXPECT_EQ(store->SplitAtWidth(9, 10, nstore::ListMode::kSentences), -1);
}

TEST_F(StoreTest, WordBoundsFollowCharacterKinds) {
    // Each double-byte character takes two positions, so four katakana fill eight.
    Add(Sjis("abc カタカナひらがな漢字 def"));
    // Positions: abc 0-2, blank 3, katakana 4-11, hiragana 12-19, kanji 20-23, blank 24, def.
    struct Case {
        // Direction 0 searches forward, 0x8000 backward. Forward gives the first position after
        // the run, backward the first position of the run itself.
        int position, direction, expected;
    } cases[] = {
        {5, 0, 12},        // forward from inside the katakana run
        {13, 0x8000, 12},  // backward from inside the hiragana run
        {1, 0, 3},         // forward in a single-byte word
        {22, 0x8000, 20},  // backward in the kanji run
        {26, 0x8000, 25},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            store->FindWordBound(1, nstore::Side::kSource, c.position, c.direction,
                                 nstore::ListMode::kSentences, nstore::CharCount::kVisible, 0, 0),
            c.expected)
            << c.position;
    }
    // Skipping to the next word start passes the blank.
    EXPECT_EQ(store->FindWordBound(1, nstore::Side::kSource, 0, 0, nstore::ListMode::kSentences,
                                   nstore::CharCount::kVisible, 0, 1),
              4);
}

}  // namespace
