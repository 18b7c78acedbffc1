/*
 * Tests that attribute words, one per text byte plus one for the terminator, read back unchanged
 * although the list spends no room on words it can rebuild from the text. The first group works on
 * a bare list and measures the used units of its two attribute columns. The second fills a whole
 * store, edits it, and compares the working copy with the list after commit. Those edits are then
 * undone, redone, saved and reopened, with a text dump of the store as the yardstick.
 */
#include "client/modules/data/store/dataNSentList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/modules/data/io/dataNativeFileReader.h"
#include "client/modules/data/io/dataNativeFileWriter.h"
#include "client/modules/data/store/dataNAttrWords.h"
#include "client/modules/data/store/dataNTypes.h"
#include "client/modules/data/storeFixture.h"
#include "fakeIo.h"
#include "platform/codePage.h"

namespace {

using Words = std::vector<uint16_t>;

// Gives the words the list can derive from the text alone, which makes them the reference for what
// should take no room. The extra word belongs to the terminator, so even an empty text yields one
// word. The length is passed separately from the pointer.
Words Rebuilt(const std::string& text) {
    Words w(text.size() + 1);
    NTextAttrs(text.c_str(), static_cast<int>(text.size()), w.data());
    return w;
}

// What a reader gets for a side: its words, or "none".
Words Read(const CdataNSentList& list, int index, int side) {
    // A null attrs pointer becomes an empty vector, which stays distinct from the single 0 word of
    // an empty text. The view's length leaves out the terminator, hence the + 1 when copying.
    const NSideView v = list.SideAt(index, nstore::SideOf(side));
    return v.attrs != nullptr ? Words(v.attrs, v.attrs + v.length + 1) : Words{};
}

// Adds up both sides, so a test sees room taken in either column. Unchanged units after an insert
// mean that its words were recognised as rebuildable.
int AttrUnits(const CdataNSentList& list) {
    return list.ColumnAt(CdataNSentList::kSrcAttr).GetUsedUnits() +
           list.ColumnAt(CdataNSentList::kTrnAttr).GetUsedUnits();
}

class SentListTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(list.Create(1), 0); }

    // Appends an element with text on the source side and an empty
    // translation with its rebuilt words.
    void Append(const std::string& text, const uint16_t* words) {
        // The translation gets the rebuilt words of an empty text, which take no room, so a change
        // in AttrUnits comes from the source side alone.
        const Words none = Rebuilt("");
        ASSERT_EQ(list.Insert(list.GetCount(), nstore::ListMode::kElements, 0, 0, -1, nullptr,
                              text.c_str(), words, nullptr, "", none.data(), nullptr, 0),
                  0);
    }

    CdataNSentList list;
};

// Every side reads back the words it was given. Words a text gets when it
// comes in rebuilt take no room; coloured or hidden ones are kept whole, and
// a side given none keeps its one 0 word.
TEST_F(SentListTest, WordsReadBackAsGivenAndRebuiltOnesTakeNoRoom) {
    // The awkward cases are here on purpose: an empty text, runs of blanks, a broken line, control
    // bytes, half-width kana, and a double-byte lead with no trail byte, alone or at the end.
    const std::vector<std::string> texts = {"",
                                            "a",
                                            "The cat sat.",
                                            "two  blanks ",
                                            " lead",
                                            "line-\nbreak",
                                            plat::Sjis("日本 語　です"),
                                            "\x82",
                                            "x\x82\xa0\x82",
                                            "\xb1\xb2",
                                            "\x01x\x7f\x1a",
                                            "\t\r\n"};
    for (const std::string& text : texts) {
        const int n = static_cast<int>(text.size());
        const Words rebuilt = Rebuilt(text);
        Words coloured = rebuilt;
        // For the empty text, word 0 is the terminator's own, so colouring it checks that this
        // word is stored as well.
        coloured[0] = static_cast<uint16_t>((coloured[0] & ~nattr::kColourIndexMask) | 5);
        Words hidden = rebuilt;
        // Flipping the bit rather than clearing it makes the words differ from the rebuilt ones
        // whether or not the first byte was visible.
        hidden[0] ^= nattr::kVisible;
        Words defaults(text.size() + 1);
        NDefaultAttrs(text.c_str(), n, defaults.data());

        const int before = AttrUnits(list);
        Append(text, rebuilt.data());
        EXPECT_EQ(AttrUnits(list), before) << text;
        Append(text, coloured.data());
        // One deviating word makes the list keep the whole run: "a" costs 2 units, and the empty
        // text costs 1.
        EXPECT_EQ(AttrUnits(list), before + n + 1) << text;
        Append(text, hidden.data());
        Append(text, defaults.data());
        Append(text, nullptr);
        // The five inserts of this round end at last: rebuilt at last - 4, then coloured, hidden,
        // default and none.
        const int last = list.GetCount();
        EXPECT_EQ(Read(list, last - 4, 0), rebuilt) << text;
        EXPECT_EQ(Read(list, last - 3, 0), coloured) << text;
        EXPECT_EQ(Read(list, last - 2, 0), hidden) << text;
        EXPECT_EQ(Read(list, last - 1, 0), defaults) << text;
        EXPECT_EQ(Read(list, last, 0), n == 0 ? Words{0} : Words{}) << text;
        EXPECT_EQ(Read(list, last - 4, 1), Rebuilt("")) << text;
    }
}

// A new text keeps the words the old one had: they are stored before the
// text changes, and new words that are the text's own take no room again.
TEST_F(SentListTest, ChangingTheTextKeepsTheWordsUntilNewOnesAreSet) {
    // The neighbours "x" and "y" show at the end that growing and shrinking the middle element's
    // words leaves theirs alone.
    Append("x", Rebuilt("x").data());
    Append("a  b", Rebuilt("a  b").data());
    Append("y", Rebuilt("y").data());
    const Words old = Rebuilt("a  b");
    // Without this difference the test could not tell kept words from words rebuilt for the new
    // text.
    ASSERT_NE(Rebuilt("a b!"), old);

    ASSERT_EQ(list.SetText(2, nstore::Side::kSource, "a b!", nstore::ListMode::kElements), 0);
    EXPECT_EQ(Read(list, 2, 0), old);
    // The old words no longer follow from the text, so they now take room: 4 bytes plus the
    // terminator make 5.
    EXPECT_EQ(AttrUnits(list), 5);
    // Setting the same text again must not swap the kept words for rebuilt ones.
    ASSERT_EQ(list.SetText(2, nstore::Side::kSource, "a b!", nstore::ListMode::kElements), 0);
    EXPECT_EQ(Read(list, 2, 0), old);
    ASSERT_EQ(list.SetAttrs(2, nstore::Side::kSource, Rebuilt("a b!").data(),
                            nstore::ListMode::kElements),
              0);
    EXPECT_EQ(Read(list, 2, 0), Rebuilt("a b!"));
    // The words match the text again, so the 5 units are given back.
    EXPECT_EQ(AttrUnits(list), 0);

    // Longer than its words: a reader gets none, as before any were set.
    ASSERT_EQ(list.SetText(2, nstore::Side::kSource, "a b! and more", nstore::ListMode::kElements),
              0);
    EXPECT_EQ(Read(list, 2, 0), Words{});
    Words coloured = Rebuilt("a b! and more");
    coloured[3] |= 0x0040;
    ASSERT_EQ(list.SetAttrs(2, nstore::Side::kSource, coloured.data(), nstore::ListMode::kElements),
              0);
    EXPECT_EQ(Read(list, 2, 0), coloured);
    // The text has 13 bytes, and the terminator's word makes 14.
    EXPECT_EQ(AttrUnits(list), 14);
    EXPECT_EQ(Read(list, 1, 0), Rebuilt("x"));
    EXPECT_EQ(Read(list, 3, 0), Rebuilt("y"));
}

// Words changed in place are stored first, and only the element's own.
TEST_F(SentListTest, WordsChangedInPlaceAreStoredFirst) {
    for (const char* text : {"one", "two words", "three"}) {
        Append(text, Rebuilt(text).data());
    }
    Append("\n", nullptr);
    // The element's words were rebuildable and held no room, so the call has to store them before
    // it can hand out a pointer to write through.
    uint16_t* words = list.MutableAttrsAt(2, nstore::Side::kSource);
    ASSERT_NE(words, nullptr);
    // Index 4 is the "w" of "words"; the write goes straight into the list, with no SetAttrs call.
    words[4] = static_cast<uint16_t>((words[4] & ~nattr::kColourIndexMask) | 9);
    Words expected = Rebuilt("two words");
    expected[4] = static_cast<uint16_t>((expected[4] & ~nattr::kColourIndexMask) | 9);
    EXPECT_EQ(Read(list, 2, 0), expected);
    EXPECT_EQ(Read(list, 1, 0), Rebuilt("one"));
    EXPECT_EQ(Read(list, 3, 0), Rebuilt("three"));
    EXPECT_EQ(list.MutableAttrsAt(4, nstore::Side::kSource),
              nullptr);  // one 0 word for a byte of text
    // The list has four elements, so index 5 is out of range and gives null.
    EXPECT_EQ(list.MutableAttrsAt(5, nstore::Side::kSource), nullptr);
}

class AttrWordsTest : public StoreTest {
  protected:
    // Rebuilt sentences, one with hidden and one with coloured words, and a
    // separator between them.
    void Fill() {
        // The separator becomes element 4 but has no sentence number, so the last two sentences
        // are 4 and 5 by sentence and 5 and 6 by element. SetAttrs below counts in sentences,
        // while the element walk further down also visits the separator.
        Add("The cat sat.", "");
        Add("Two  blanks here ", plat::Sjis("二つ　の 空白"));
        Add("line-\nbreak", "done", nsent::kTranslated);
        ASSERT_EQ(store->InsertSent(store->GetElementCount(), "\n", "\n", nsent::kSeparator, 0,
                                    nstore::ListMode::kElements, nullptr, 1, 0),
                  0);
        Add("hidden part", "");
        Add("coloured words", "farbige");
        Words hidden = Rebuilt("hidden part");
        // Words 6 to 10 cover the blank and "part"; the terminator's word at 11 stays as rebuilt.
        for (size_t k = 6; k < 11; ++k) {
            hidden[k] &= static_cast<uint16_t>(~nattr::kVisible);
        }
        ASSERT_EQ(store->SetAttrs(4, nstore::Side::kSource, hidden.data(),
                                  nstore::ListMode::kSentences, 1),
                  0);
        Words coloured = Rebuilt("farbige");
        coloured[2] = static_cast<uint16_t>((coloured[2] & ~nattr::kColourIndexMask) | 4);
        ASSERT_EQ(store->SetAttrs(5, nstore::Side::kTarget, coloured.data(),
                                  nstore::ListMode::kSentences, 1),
                  0);
        ASSERT_EQ(store->CommitCurrent(), 0);
        // With the history emptied after the commit, a later Undo can reach just the edit under
        // test and not the filling.
        store->ClearUndo();
    }

    // Each element's words as the working copy holds them once loaded,
    // against the list's.
    void ExpectLoadedWordsAreTheListsOwn() {
        // Loads the elements one after another and compares both sides, although the load names
        // the source. The two must agree on whether there are words at all before the contents are
        // compared, since a null pointer cannot be read.
        for (int i = 1; i <= store->GetElementCount(); ++i) {
            ASSERT_EQ(store->LoadSent({.sentence = i, .side = nstore::Side::kSource},
                                      nstore::ListMode::kElements),
                      0);
            for (int side = 0; side < 2; ++side) {
                const uint16_t* a =
                    store->GetAttrs(i, nstore::SideOf(side), nstore::ListMode::kElements);
                const NSideView listed = store->GetList()->SideAt(i, nstore::SideOf(side));
                ASSERT_EQ(listed.attrs != nullptr, a != nullptr) << i;
                if (a != nullptr) {
                    EXPECT_EQ(Words(a, a +
                                           store->GetTextLength(i, nstore::SideOf(side),
                                                                nstore::ListMode::kElements) +
                                           1),
                              Words(listed.attrs, listed.attrs + listed.length + 1))
                        << "element " << i << " side " << side;
                }
            }
        }
        // Commits the element loaded last, so the walk ends with no pending working copy.
        ASSERT_EQ(store->CommitCurrent(), 0);
    }

    // The store, saved and opened again in a store of its own.
    std::string SavedAndReopened() {
        // The file has to be written before Open, which replaces the store the writer reads from.
        // The comparison thus rests on what the file holds. Every call uses the same path in the
        // fixture's folder.
        const std::string path = dir.Folder() + "words.edh";
        DdataNativeFileParts parts;
        EXPECT_EQ(CdataNativeFileWriter(*store).WriteNativeFile(path.c_str(), parts, 1), 0);
        Open(0x0100);
        EXPECT_EQ(CdataNativeFileReader(*store).ReadNativeFile(path.c_str(), parts), 0);
        return Dump();
    }
};

// Only the hidden and the coloured side hold words of their own.
TEST_F(AttrWordsTest, RebuiltSentencesHoldNoWords) {
    Fill();
    // "hidden part" needs 11 + 1 units and "farbige" 7 + 1; the other sentences and the separator
    // add nothing.
    EXPECT_EQ(AttrUnits(*store->GetList()), 12 + 8);
    ExpectLoadedWordsAreTheListsOwn();
}

// Each edit, once the sentence is left, reads back the same through the
// working copy and the list, is taken back whole by Undo and made again by
// Redo, and survives saving and reopening.
TEST_F(AttrWordsTest, WordsSurviveEditsUndoRedoAndReopening) {
    // Lives outside the loop, so the previous pass's LinesIo is replaced only after Open has put a
    // new store in place.
    std::unique_ptr<LinesIo> io;
    // The lambdas reach the store through the fixture when they are called, not when the table is
    // built. That lets each edit act on the store opened for its own pass.
    const std::vector<std::pair<const char*, std::function<short()>>> edits = {
        {"typing",
         [&] {
             return store->InsertChar({.sentence = 1, .offset = 3, .side = nstore::Side::kSource},
                                      'Z', 0x0801, nstore::ListMode::kSentences);
         }},
        {"typing a blank",
         [&] {
             // The typed blanks land next to the one after "The", so a longer run of blanks forms
             // and visibility must be worked out afresh.
             return store->InsertText({.sentence = 1, .offset = 4, .side = nstore::Side::kSource},
                                      "  ", 2, nstore::ListMode::kSentences, 1);
         }},
        {"typing among coloured words",
         [&] {
             // The coloured word at index 2 lies behind the insertion point, so it has to move
             // along with its letter.
             return store->InsertChar({.sentence = 5, .offset = 1, .side = nstore::Side::kTarget},
                                      'q', 0x0805, nstore::ListMode::kSentences);
         }},
        {"typing among hidden words",
         [&] {
             // The insertion point lies before the hidden words, which start at 6.
             return store->InsertChar({.sentence = 4, .offset = 3, .side = nstore::Side::kSource},
                                      'q', 0x0801, nstore::ListMode::kSentences);
         }},
        {"deleting",
         [&] {
             // Starts within "Two" and reaches across the doubled blank, so text on both sides of
             // the run closes up.
             return store->DeleteChars({.sentence = 2, .offset = 2, .side = nstore::Side::kSource},
                                       5, nstore::ListMode::kSentences, 1);
         }},
        {"a new translation",
         [&] {
             return store->SetText(1, nstore::Side::kTarget, "Die Katze",
                                   nstore::ListMode::kSentences, 1, 1);
         }},
        {"splitting",
         [&] {
             // The cut falls at the doubled blank, where blanks become the edge of a sentence.
             return store->SplitSentence(
                 {.sentence = 2, .offset = 4, .side = nstore::Side::kSource});
         }},
        {"splitting coloured words",
         [&] {
             // The cut comes after the coloured letter at index 2, so the colour belongs to the
             // first part.
             return store->SplitSentence(
                 {.sentence = 5, .offset = 3, .side = nstore::Side::kTarget});
         }},
        {"joining",
         [&] { return store->JoinSent(2, nstore::Side::kSource, nstore::ListMode::kSentences); }},
        {"joining hidden words",
         [&] { return store->JoinSent(5, nstore::Side::kSource, nstore::ListMode::kSentences); }},
        {"deleting across sentences",
         [&] {
             return store->DeleteRange({.sentence = 1, .offset = 4}, {.sentence = 2, .offset = 3},
                                       nstore::ListMode::kSentences);
         }},
        {"pasting",
         [&] {
             // The pasted text carries a line break, and 7 is its length in bytes.
             return store->InsertDocument(
                 {.sentence = 3, .offset = 2, .side = nstore::Side::kSource}, "one\ntwo", 7, 0,
                 nstore::ListMode::kSentences, 0);
         }},
        {"hiding",
         [&] {
             Words w = Rebuilt("The cat sat.");
             // Hiding the first letter alone turns a sentence that held no words of its own into
             // one that does.
             w[0] &= static_cast<uint16_t>(~nattr::kVisible);
             return store->SetAttrs(1, nstore::Side::kSource, w.data(),
                                    nstore::ListMode::kSentences, 0);
         }},
        {"showing again",
         [&] {
             // The reverse case: the hidden sentence gets back the words its text would yield.
             return store->SetAttrs(4, nstore::Side::kSource, Rebuilt("hidden part").data(),
                                    nstore::ListMode::kSentences, 0);
         }},
    };
    for (const auto& [name, edit] : edits) {
        // Each pass starts from a new store with the same filling, so no edit builds on an earlier
        // one.
        Open(0x0100);
        io = std::make_unique<LinesIo>(store.get());
        store->AttachIo(io.get());
        Fill();
        const std::string before = Dump();
        ASSERT_EQ(edit(), 0) << name;
        ASSERT_EQ(store->CommitCurrent(), 0);
        const std::string after = Dump();
        // Guards against an edit that reports success but changes nothing, which would let the
        // checks below pass for no reason.
        EXPECT_NE(after, before) << name;
        ExpectLoadedWordsAreTheListsOwn();
        // Loading and committing all elements must leave the store as it was.
        EXPECT_EQ(Dump(), after) << name;
        // Where an edit leaves nothing to undo, the undo and redo checks are skipped, and
        // reopening is still tested.
        if (store->GetUndoType() != 0) {
            ASSERT_EQ(store->Undo(), 0) << name;
            EXPECT_EQ(Dump(), before) << name;
            ASSERT_TRUE(store->CanRedo()) << name;
            ASSERT_EQ(store->Redo(), 0) << name;
            EXPECT_EQ(Dump(), after) << name;
        }
        // Comes last because it swaps the edited store for the reopened one.
        EXPECT_EQ(SavedAndReopened(), after) << name;
    }
}

}  // namespace
