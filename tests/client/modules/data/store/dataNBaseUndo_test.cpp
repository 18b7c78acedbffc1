/*
 * Checks that undoing an edit of the sentence store gives back its former state, and that a redo
 * brings the edit back. The tests fill a store through the fixture, take a string dump, edit, undo
 * and compare dumps, so a difference in a dumped field shows up as a string mismatch. Two tests
 * draw random edits from a fixed seed, the second against a small model of where an undo step
 * begins; the others pin down single cases such as refused edits, joins, splits and the handover
 * between stores. Setup is followed by ClearUndo wherever a leftover step could be mistaken for
 * the one under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "client/modules/data/store/dataNCharCount.h"
#include "client/modules/data/storeFixture.h"
#include "components/msgdesk/msgDisplay.h"
#include "fakeIo.h"

namespace {

// Adds to the store fixture a generator for random documents and a place to keep the line reader
// alive.
class UndoTest : public StoreTest {
  protected:
    // Builds a document of one fixed pair followed by n random elements, about one in six of them
    // a "\n" separator. The fixed pair comes first so that sentence 1 exists even if the draws
    // yield nothing but separators. The word list holds an empty string, a line break after a
    // hyphen and a double space on purpose, so that edits meet them too. It returns void because
    // the ASSERT macros leave the enclosing function with a plain return.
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
        // The mark on the first sentence and the memo on the last give the dumps something besides
        // text to lose: an undo that restored the words alone would not match.
        ASSERT_EQ(store->SetMark(1, 1, nstore::ListMode::kSentences, 1), 0);
        ASSERT_EQ(store->SetMemo(store->GetSentCount(), "memo", nstore::ListMode::kSentences, 1),
                  0);
        // The memo may still sit in the working copy, so it is written back before the undo record
        // is dropped. After this the first step on record is one the test itself makes.
        ASSERT_EQ(store->CommitCurrent(), 0);
        store->ClearUndo();
    }

    // The store is handed the raw pointer, so the object is kept as a member and lives on after
    // the block that created it.
    std::unique_ptr<LinesIo> io;
};

// Every recorded step, undone, gives back the whole store as it was.
TEST_F(UndoTest, EveryStepUndoesToTheSnapshot) {
    io = std::make_unique<LinesIo>(store.get());
    store->AttachIo(io.get());
    std::mt19937 rng(42);
    for (int round = 0; round < 300; ++round) {
        store->ClearAll(0, 0);
        // Gives 2 to 9 random elements after the fixed pair, so a round works on 3 to 10 elements.
        Fill(rng, 2 + static_cast<int>(rng() % 8));
        const int count = store->GetSentCount();
        const std::string before = Dump();
        // Draws a from 1 to count and b from a to count, so the range is never reversed. With 4
        // sentences and a at 3, the second remainder is taken modulo 2 and b is 3 or 4.
        const int a = 1 + static_cast<int>(rng() % count);
        const int b = a + static_cast<int>(rng() % (count - a + 1));
        const int op = static_cast<int>(rng() % 9);
        short rc = 0;
        switch (op) {
            // The sentence drawn may be shorter than three characters, or empty. The deletion is
            // still expected to succeed and to leave a step to undo.
            case 0:  // characters inside one sentence
                rc = store->DeleteRange({.sentence = a}, {.sentence = a, .offset = 3},
                                        nstore::ListMode::kSentences);
                break;
            // The two ends decide the extent: both on one side empties that side over the run,
            // while ends on different sides, as in the next two cases, take the pairs whole.
            case 1:  // one side over sentences
                rc = store->DeleteRange({.sentence = a, .side = nstore::Side::kTarget},
                                        {.sentence = b, .side = nstore::Side::kTarget},
                                        nstore::ListMode::kSentences);
                break;
            case 2:  // whole pairs
                rc = store->DeleteRange({.sentence = a},
                                        {.sentence = b, .side = nstore::Side::kTarget},
                                        nstore::ListMode::kSentences);
                break;
            case 3:  // everything
                rc = store->DeleteRange({.sentence = 1},
                                        {.sentence = count, .side = nstore::Side::kTarget},
                                        nstore::ListMode::kSentences);
                break;
            // The lengths are those of the literals, 7 and 5. Of the two calls, the one with -1
            // after the length pastes characters into the sentence, the one with 0 pastes lines.
            case 4:
                rc = store->InsertDocument({.sentence = a, .side = nstore::Side::kSource},
                                           "pasted ", 7, -1, nstore::ListMode::kSentences, 0);
                break;
            case 5:
                rc = store->InsertDocument(
                    {.sentence = a, .side = nstore::SideOf(static_cast<int>(rng() % 2))}, "l1\nl2",
                    5, 0, nstore::ListMode::kSentences, 0);
                break;
            // JoinSent joins a sentence to the one before it, so 2 is the lowest number that makes
            // sense and a drawn 1 is raised to it.
            case 6:
                rc = count > 1 ? store->JoinSent(b > 1 ? b : 2, nstore::Side::kSource,
                                                 nstore::ListMode::kSentences)
                               : 0;
                break;
            case 7:  // typing, then moving on commits it
                rc = store->InsertChar({.sentence = a, .side = nstore::Side::kTarget}, 'Z', 0x0801,
                                       nstore::ListMode::kSentences);
                // Typing in sentence 1 is followed by a move to the last sentence, typing
                // elsewhere by a move to the first. The undo then has to repair the stored
                // sentence and not just discard a working copy.
                if (rc == 0) {
                    rc = store->LoadSent(
                        {.sentence = a == 1 ? count : 1, .side = nstore::Side::kSource},
                        nstore::ListMode::kSentences);
                }
                break;
            // Offsets run from 0 to 4 while the words are 0 to 10 characters long, so the draws
            // reach the start, the inside, the end and places behind the end of a side.
            case 8:  // a sentence split in two, at its ends or inside
                rc = store->SplitSentence({.sentence = a,
                                           .offset = static_cast<int>(rng() % 5),
                                           .side = nstore::SideOf(static_cast<int>(rng() % 2))});
                break;
        }
        ASSERT_EQ(rc, 0) << "round " << round << " op " << op;
        ASSERT_NE(store->GetUndoType(), 0) << "op " << op;
        // Messages are dropped here so that the size check below counts what Undo alone reports,
        // exactly one message.
        ClearMessages();
        ASSERT_EQ(store->Undo(), 0) << "op " << op;
        ASSERT_EQ(Dump(), before) << "round " << round << " op " << op;
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].id, 40060);
    }
}

// Every element with every field and every attribute word, read through the
// store as the editor sees it, so that taking it commits nothing and leaves
// the undo step as it is.
std::string LiveDump(CdataNBase& store) {
    std::string out;
    // Walks elements, not sentences: separators have an element index but are not counted as
    // sentences, and a separator lost by an undo must show up here as well.
    for (int i = 1; i <= store.GetElementCount(); ++i) {
        // IndexToSentNo reports through this pointer whether the element is a sentence. The flag
        // is not dumped; the returned number is.
        int isSentence = 0;
        out += std::to_string(store.GetStatus(i, nstore::ListMode::kElements)) + "/" +
               std::to_string(store.GetOptionCode(i, nstore::ListMode::kElements)) + "/" +
               std::to_string(store.GetBlobOffset(i, nstore::ListMode::kElements)) + "/" +
               std::to_string(store.IndexToSentNo(i, &isSentence)) + "/" +
               std::to_string(store.GetMarks(i, nstore::ListMode::kElements)) + "|" +
               store.GetMemo(i, nstore::ListMode::kElements);
        for (int side = 0; side < 2; ++side) {
            const int n = store.GetTextLength(i, nstore::SideOf(side), nstore::ListMode::kElements);
            // The length is passed explicitly, so the copy does not depend on where a zero byte
            // stands in the text.
            out += "|" +
                   std::string(store.GetText(i, nstore::SideOf(side), nstore::ListMode::kElements),
                               static_cast<size_t>(n));
            const uint16_t* a =
                store.GetAttrs(i, nstore::SideOf(side), nstore::ListMode::kElements);
            // Runs to k equal to n because the attribute words include one more than the text has
            // bytes, the end word. For "abc" four words are read, for an empty side just the end
            // word.
            for (int k = 0; a != nullptr && k <= n; ++k) {
                out += "." + std::to_string(a[k]);
            }
            const int16_t* p =
                store.GetPhrases(i, nstore::SideOf(side), nstore::ListMode::kElements);
            // The first value is the number of phrases and each phrase takes five more. One phrase
            // therefore means indexes 0 to 5, and no phrases means the count alone.
            for (int k = 0; k <= p[0] * 5; ++k) {
                out += ":" + std::to_string(p[k]);
            }
        }
        out += "\n";
    }
    return out;
}

// Random sequences of edits as the editor issues them, with an undo at random
// points: each undo must give back, byte for byte, the state before the step
// it undoes. A step begins with a structural edit or a paste, or with typing
// in another sentence than the one the step edits (the one typing began in,
// or the caret's after a range deletion), or in a sentence not loaded (the
// edit moves there), or after a paste or a join.
TEST_F(UndoTest, EditSequencesUndoToTheStateBeforeTheirStep) {
    io = std::make_unique<LinesIo>(store.get());
    store->AttachIo(io.get());
    std::mt19937 rng(7);
    // Gives 0 to n - 1. n must be at least 1, since a remainder by zero is undefined; callers add
    // 1 where a length may be zero, or leave the step before drawing.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    int undone = 0;
    int redone = 0;
    for (int round = 0; round < 40; ++round) {
        store->ClearAll(0, 0);
        Fill(rng, 3 + pick(6));
        // These variables model what the store should remember. The model is updated next to each
        // edit and compared with the store whenever an undo is drawn. target means something only
        // while recorded is true.
        std::string target;  // what the next undo gives back
        bool recorded = false;
        int editing = 0;         // element being edited, 0 for none
        bool ownStep = false;    // a paste or a join: typing begins a new step
        std::string history;     // the round's steps, for a failure's message
        bool redoable = false;   // an undo happened and nothing changed since
        std::string redoTarget;  // what a redo gives back
        // Takes the dump made at the top of the step, so it does not matter that most cases call
        // it after their edit has already run.
        auto begin = [&](const std::string& before) {
            target = before;
            recorded = true;
        };
        for (int step = 0; step < 60; ++step) {
            const int count = store->GetSentCount();
            const int a = 1 + pick(count);
            const int b = a + pick(count - a + 1);
            const int side = pick(2);
            const std::string before = LiveDump(*store);
            const int op = pick(11);
            // One entry reads as operation, range and side: " 5@2-4/1" is operation 5 on sentences
            // 2 to 4, side 1. Together the entries let a failed round be followed by hand.
            history += " " + std::to_string(op) + "@" + std::to_string(a) + "-" +
                       std::to_string(b) + "/" + std::to_string(side);
            const std::string where = "round " + std::to_string(round) + ":" + history + " op ";
            short rc = 0;
            // Length of a side in the unit the editor counts in. Caret offsets run from 0 up to
            // and including this value, the last being the place behind the text.
            auto visible = [&](int sentence, int s) {
                return store->GetVisibleLength(sentence, nstore::SideOf(s),
                                               nstore::ListMode::kSentences,
                                               nstore::CharCount::kVisible, 0);
            };
            // The editor's caret never stands inside a double-byte character.
            auto charStart = [&](int sentence, int s, int position) {
                return position > 0 && store->GetDbcsCharAt(sentence, position, nstore::SideOf(s),
                                                            nstore::ListMode::kSentences,
                                                            nstore::CharCount::kVisible) != 0
                           ? position - 1
                           : position;
            };
            // Decides whether typing opens a new step or goes on with the running one. It has to
            // run before the edit, because the edit itself may load the sentence and hide that the
            // caret came from elsewhere. Two letters typed in a row in sentence 2 share a step, so
            // target stays the state before the first. If sentence 3 was loaded in between, moved
            // is true and the second letter begins a step of its own.
            auto typedIn = [&](int sentence) {
                const int index = store->SentNoToIndex(sentence);
                const CdataNSent* loaded = store->GetCurrent();
                const bool moved = !loaded->IsLoaded() || loaded->GetIndex() != index;
                if (moved || index != editing || !recorded || ownStep) {
                    begin(before);
                }
                editing = index;
                ownStep = false;
            };
            switch (op) {
                case 0:
                case 1: {  // typing a letter or a double-byte character
                    // Adding 1 to the length lets the caret also land behind the last character,
                    // so appending is tried as well as inserting.
                    const int at = charStart(a, side, pick(visible(a, side) + 1));
                    typedIn(a);
                    if (pick(3) == 0) {
                        // A double-byte character arrives as two calls, first byte and then second
                        // byte, one offset further on. The attribute words differ, 0x1801 and
                        // 0x2801, to tell the halves apart. typedIn ran once for both, so they
                        // belong to the same step.
                        rc = store->InsertChar(
                            {.sentence = a, .offset = at, .side = nstore::SideOf(side)}, 0x82,
                            0x1801, nstore::ListMode::kSentences);
                        if (rc == 0) {
                            rc = store->InsertChar(
                                {.sentence = a, .offset = at + 1, .side = nstore::SideOf(side)},
                                0xA0, 0x2801, nstore::ListMode::kSentences);
                        }
                    } else {
                        rc = store->InsertChar(
                            {.sentence = a, .offset = at, .side = nstore::SideOf(side)}, 'x',
                            0x0801, nstore::ListMode::kSentences);
                    }
                    break;
                }
                case 2: {  // deleting one character, a double-byte one byte by byte
                    const int n = visible(a, side);
                    if (n == 0) {
                        // Nothing has been edited and the model has not been touched yet, so the
                        // whole step can be dropped, including its chance of an undo.
                        continue;
                    }
                    const int at = charStart(a, side, pick(n));
                    // Has to be asked before the first deletion: once one half is gone there is no
                    // double-byte character left to find at this place.
                    const bool wide = store->GetDbcsCharAt(a, at + 1, nstore::SideOf(side),
                                                           nstore::ListMode::kSentences,
                                                           nstore::CharCount::kVisible) != 0;
                    typedIn(a);
                    rc = store->DeleteChar(
                        {.sentence = a, .offset = at, .side = nstore::SideOf(side)},
                        nstore::ListMode::kSentences);
                    if (rc == 0 && wide) {
                        // Uses the same offset again, because the second byte has moved down into
                        // the place of the first.
                        rc = store->DeleteChar(
                            {.sentence = a, .offset = at, .side = nstore::SideOf(side)},
                            nstore::ListMode::kSentences);
                    }
                    break;
                }
                // A move starts no step and changes neither target nor editing. If typing follows
                // in a sentence that is no longer the loaded one, typedIn notices it from the
                // store's working copy.
                case 3:  // the caret moves to another sentence
                    rc = store->LoadSent({.sentence = a, .side = nstore::SideOf(side)},
                                         nstore::ListMode::kSentences);
                    break;
                case 4: {  // characters inside one sentence
                    const int n = visible(a, side);
                    const int from = charStart(a, side, pick(n + 1));
                    // Drawn from the already adjusted start, so the end never falls before it: if
                    // the draw lands in the middle of a double-byte character at from, it goes
                    // back to from itself. A reversed range would be refused. An empty range is
                    // allowed and still counts as a step.
                    const int to = charStart(a, side, from + pick(n - from + 1));
                    rc = store->DeleteRange(
                        {.sentence = a, .offset = from, .side = nstore::SideOf(side)},
                        {.sentence = a, .offset = to, .side = nstore::SideOf(side)},
                        nstore::ListMode::kSentences);
                    // The deletion opens a step but does not close it: typing on in the same
                    // sentence joins it, hence ownStep is false and editing names this sentence.
                    begin(before);
                    ownStep = false;
                    editing = store->SentNoToIndex(a);
                    break;
                }
                case 5:  // one side over sentences, or whole pairs
                case 6:
                    // Operation 5 puts both ends on the same side and empties it over the run;
                    // operation 6 puts them on opposite sides and removes the pairs.
                    rc = store->DeleteRange(
                        {.sentence = a, .side = nstore::SideOf(side)},
                        {.sentence = b, .side = nstore::SideOf(op == 5 ? side : 1 - side)},
                        nstore::ListMode::kSentences);
                    begin(before);
                    ownStep = false;
                    // The caret's sentence is asked from the pane, because a may no longer exist.
                    // After deleting pairs 3 and 4 out of 4, only sentences 1 and 2 are left.
                    editing = store->SentNoToIndex(pane.caretSent);
                    break;
                case 7:
                    if (count < 2) {
                        continue;
                    }
                    rc = store->JoinSent(std::max(b, 2), nstore::SideOf(side),
                                         nstore::ListMode::kSentences);
                    begin(before);
                    // With ownStep set, the next typing is expected to open a new step, even in
                    // the sentence that was just joined.
                    ownStep = true;
                    editing = 0;
                    break;
                case 8:  // paste characters
                    // Case 10 relies on a paste joining the step of the deletion before it. A
                    // paste that is to stand alone therefore starts from an empty record;
                    // otherwise the undo could go back further than this step.
                    store->ClearUndo();
                    rc = store->InsertDocument({.sentence = a, .side = nstore::SideOf(side)}, "p q",
                                               3, -1, nstore::ListMode::kSentences, 0);
                    begin(before);
                    ownStep = true;
                    editing = store->SentNoToIndex(a);
                    break;
                case 9:  // paste lines
                    store->ClearUndo();
                    rc = store->InsertDocument({.sentence = a, .side = nstore::SideOf(side)},
                                               "l1\nl2", 5, 0, nstore::ListMode::kSentences, 0);
                    begin(before);
                    ownStep = true;
                    editing = 0;
                    break;
                case 10:  // paste characters over a selection of whole pairs
                    store->ClearUndo();
                    // Deletion and paste together form one step: the record is cleared once before
                    // both, and before is the state ahead of the deletion. The paste goes to the
                    // caret's sentence, since the deletion may have removed sentence a.
                    rc = store->DeleteRange({.sentence = a},
                                            {.sentence = b, .side = nstore::Side::kTarget},
                                            nstore::ListMode::kSentences);
                    if (rc == 0) {
                        rc = store->InsertDocument(
                            {.sentence = pane.caretSent, .side = nstore::Side::kSource}, "r", 1, -1,
                            nstore::ListMode::kSentences, 0);
                    }
                    begin(before);
                    ownStep = true;
                    editing = store->SentNoToIndex(pane.caretSent);
                    break;
            }
            ASSERT_EQ(rc, 0) << where << op;
            // A caret move leaves the redo in place, other operations that get this far end it.
            // The steps dropped earlier by continue changed nothing, so they rightly leave the
            // flag alone.
            if (op != 3) {
                redoable = false;
            }
            // About one step in four goes on to an undo, so steps pile up in between and typing
            // has a chance to join a running one.
            if (pick(4) != 0) {
                continue;
            }
            history += " undo";
            ASSERT_EQ(store->GetUndoType() != 0, recorded) << where << op;
            const std::string edited = LiveDump(*store);
            ClearMessages();
            // With nothing recorded, Undo must fail with -1. This happens, for example, when two
            // undos are drawn with nothing but caret moves between them.
            ASSERT_EQ(store->Undo(), recorded ? 0 : -1) << where << op;
            if (recorded) {
                ASSERT_EQ(LiveDump(*store), target) << where << op;
                ++undone;
                redoTarget = edited;
                redoable = true;
            }
            ASSERT_EQ(store->GetUndoType(), 0);
            // Holds after a failed undo too: an earlier undo's redo survives it as long as nothing
            // but the caret has changed since. redoTarget is then still the one saved at that
            // earlier undo.
            ASSERT_EQ(store->CanRedo(), redoable) << where << op;
            recorded = false;
            editing = 0;
            if (redoable && pick(2) == 0) {
                // Redo and undo toggle between the two states, the working
                // copy's changes included.
                history += " redo";
                // Redo, undo, redo is run as a chain, since each call has to leave a record from
                // which the next can work. Ending on a redo leaves the store in the edited state,
                // with the step available to undo again.
                const std::string undoneState = LiveDump(*store);
                ASSERT_EQ(store->Redo(), 0) << where << op;
                ASSERT_EQ(LiveDump(*store), redoTarget) << where << op;
                ASSERT_EQ(store->Undo(), 0) << where << op;
                ASSERT_EQ(LiveDump(*store), undoneState) << where << op;
                ASSERT_EQ(store->Redo(), 0) << where << op;
                ASSERT_EQ(LiveDump(*store), redoTarget) << where << op;
                EXPECT_FALSE(store->CanRedo());
                ++redone;
                // The redo is a step of its own; typing begins the next one.
                target = undoneState;
                recorded = true;
                ownStep = true;
                redoable = false;
            }
        }
    }
    // Guards against a run that tests little. There are 40 rounds of 60 steps, 2400 in all, and a
    // quarter of them gives about 600 tries, some with nothing to undo; about half of the undos go
    // on to a redo.
    EXPECT_GT(undone, 300);
    EXPECT_GT(redone, 100);
}

// The reported case: typing right after deleting whole pairs keeps the
// deletion in the step, so one undo brings back both.
TEST_F(UndoTest, TypingAfterDeletingPairsUndoesBoth) {
    for (const char* s : {"one", "two", "three", "four"}) {
        Add(s, "t");
    }
    const std::string before = LiveDump(*store);
    ASSERT_EQ(store->DeleteRange({.sentence = 2}, {.sentence = 3, .side = nstore::Side::kTarget},
                                 nstore::ListMode::kSentences),
              0);
    // With pairs 2 and 3 gone, "four" has become sentence 2 and the caret stands in it. Typing
    // there is what has to join the deletion's step.
    ASSERT_EQ(pane.caretSent, 2);
    ASSERT_EQ(store->InsertChar({.sentence = 2, .side = nstore::Side::kSource}, 'Z', 0x0801,
                                nstore::ListMode::kSentences),
              0);
    EXPECT_EQ(store->GetUndoType(), 3);
    ASSERT_EQ(store->Undo(), 0);
    EXPECT_EQ(LiveDump(*store), before);
}

// An emptied side keeps its end word; undoing typing there gives the same
// words back, so a later save writes the same bytes.
TEST_F(UndoTest, UndoOnAnEmptiedSideRestoresItsEndWord) {
    Add("abc", "def");
    Add("ghi", "jkl");
    ASSERT_EQ(store->DeleteRange({.sentence = 1, .side = nstore::Side::kTarget},
                                 {.sentence = 2, .side = nstore::Side::kTarget},
                                 nstore::ListMode::kSentences),
              0);
    // The deletion is written back and its record dropped, so the undo below can only concern the
    // typing.
    ASSERT_EQ(store->CommitCurrent(), 0);
    store->ClearUndo();
    const std::string before = LiveDump(*store);
    // The side is empty, so word 0 is already the end word and not the attribute of a character.
    ASSERT_EQ(store->GetAttrs(1, nstore::Side::kTarget, nstore::ListMode::kSentences)[0],
              nattr::kTerminator);
    ASSERT_EQ(store->InsertChar({.sentence = 1, .side = nstore::Side::kTarget}, 'Z', 0x0801,
                                nstore::ListMode::kSentences),
              0);
    // Moving to sentence 2 writes the typed text back to sentence 1, so the undo must restore the
    // stored words and not just a working copy.
    ASSERT_EQ(store->LoadSent({.sentence = 2, .side = nstore::Side::kSource},
                              nstore::ListMode::kSentences),
              0);
    ASSERT_EQ(store->Undo(), 0);
    EXPECT_EQ(store->GetAttrs(1, nstore::Side::kTarget, nstore::ListMode::kSentences)[0],
              nattr::kTerminator);
    EXPECT_EQ(LiveDump(*store), before);
}

// The pane shows the text that the undo put back: the rows are painted
// whole (reason 5 would paint only their mark column).
TEST_F(UndoTest, UndoingTypingRepaintsTheRowsText) {
    Add("abc", "def");
    store->ClearUndo();
    ASSERT_EQ(store->InsertChar({.sentence = 1, .side = nstore::Side::kTarget}, 'Z', 0x0801,
                                nstore::ListMode::kSentences),
              0);
    // Forgets the repaints caused by typing, leaving those that Undo asks for.
    pane.redrawReasons.clear();
    ASSERT_EQ(store->Undo(), 0);
    EXPECT_EQ(Text(1, 1), "def");
    // The loop below would pass on an empty list, so at least one repaint has to be demanded
    // first.
    ASSERT_FALSE(pane.redrawReasons.empty());
    for (int reason : pane.redrawReasons) {
        EXPECT_NE(reason, 5) << "a repaint of the marks alone leaves the typed text on screen";
    }
}

// Deleting all pairs leaves one element with no text, so a caret still has a sentence to stand in.
// IsEmpty is true then although the element count is 1, so the two are not interchangeable.
// ClearAll differs: it goes down to zero elements.
TEST_F(UndoTest, DeletingEverythingLeavesOneEmptySentence) {
    Add("a", "b");
    Add("c", "d");
    ASSERT_EQ(store->DeleteRange({.sentence = 1}, {.sentence = 2, .side = nstore::Side::kTarget},
                                 nstore::ListMode::kSentences),
              0);
    EXPECT_EQ(store->GetElementCount(), 1);
    EXPECT_TRUE(store->IsEmpty());
}

// Redo puts the undone typing back until the document is edited again; then
// it has nothing to put back and says so.
TEST_F(UndoTest, RedoLastsUntilTheNextEdit) {
    Add("abc", "def");
    Add("ghi", "jkl");
    store->ClearUndo();
    EXPECT_FALSE(store->CanRedo());
    ASSERT_EQ(store->InsertChar({.sentence = 2, .offset = 1, .side = nstore::Side::kTarget}, 'Z',
                                0x0801, nstore::ListMode::kSentences),
              0);
    // The editor's caret after the typing, where the redo puts it back.
    pane.caretSent = 2;
    pane.caretOffset = 2;
    pane.caretSide = 1;
    ASSERT_EQ(store->Undo(), 0);
    EXPECT_EQ(Visible(2, 1), "jkl");
    // Moves the caret away from where the typing left it, so that finding it at sentence 2, offset
    // 2 after the redo proves that Redo put it there.
    pane.caretSent = 1;
    // Moving the caret changes nothing: the redo stays.
    ASSERT_EQ(store->LoadSent({.sentence = 1, .side = nstore::Side::kSource},
                              nstore::ListMode::kSentences),
              0);
    ClearMessages();
    ASSERT_EQ(store->Redo(), 0);
    EXPECT_EQ(Visible(2, 1), "jZkl");
    EXPECT_EQ(pane.caretSent, 2);
    EXPECT_EQ(pane.caretOffset, 2);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].id, 40068);

    ASSERT_EQ(store->Undo(), 0);
    EXPECT_EQ(Visible(2, 1), "jkl");
    // Typing after an undo ends the redo, even though it happens in a different sentence from the
    // one undone. The failed redo below must leave both sentences as they are.
    ASSERT_EQ(store->InsertChar({.sentence = 1, .side = nstore::Side::kSource}, 'Y', 0x0801,
                                nstore::ListMode::kSentences),
              0);
    EXPECT_FALSE(store->CanRedo());
    ClearMessages();
    EXPECT_EQ(store->Redo(), -1);
    EXPECT_EQ(Visible(2, 1), "jkl");
    EXPECT_EQ(Visible(1, 0), "Yabc");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].id, 40069);
}

// There is one step of undo: after it has been taken back, a second call fails with -1 and says so
// in one message. The end offset of a range is exclusive, so deleting 0 to 1 turns "abc" into
// "bc".
TEST_F(UndoTest, SecondUndoReportsNothingToUndo) {
    Add("abc");
    ASSERT_EQ(store->DeleteRange({.sentence = 1}, {.sentence = 1, .offset = 1},
                                 nstore::ListMode::kSentences),
              0);
    EXPECT_EQ(Text(1, 0), "bc");
    ASSERT_EQ(store->Undo(), 0);
    EXPECT_EQ(Text(1, 0), "abc");
    ClearMessages();
    EXPECT_EQ(store->Undo(), -1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].id, 40064);
}

// The source would grow from 1000 to 1025 characters. The paste is refused as a whole, with one
// message, and leaves no step that an undo could take back.
TEST_F(UndoTest, PasteIntoLongSourceIsRefused) {
    Add(std::string(1000, 'a'));
    const std::string text(25, 'b');
    EXPECT_EQ(store->InsertDocument({.sentence = 1, .side = nstore::Side::kSource}, text.c_str(),
                                    25, -1, nstore::ListMode::kSentences, 0),
              -1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].id, 42100);
    EXPECT_EQ(store->GetUndoType(), 0);
}

// The separator between the two sentences disappears with the join, so three elements become one,
// and a space is put between the texts. The caret ends at offset 5, right behind "four " and ahead
// of "five". One undo must bring back all three elements.
TEST_F(UndoTest, JoinAcrossSeparatorAndUndo) {
    Add("four");
    Add("\n", "\n", 0x0008);
    Add("five");
    const std::string before = Dump();
    ASSERT_EQ(store->JoinSent(2, nstore::Side::kSource, nstore::ListMode::kSentences), 0);
    EXPECT_EQ(store->GetElementCount(), 1);
    EXPECT_EQ(Text(1, 0), "four five");
    EXPECT_EQ(pane.caretSent, 1);
    EXPECT_EQ(pane.caretOffset, 5);
    ASSERT_EQ(store->Undo(), 0);
    EXPECT_EQ(Dump(), before);
}

// Edits that each forget the undo record, made one step over a run of
// sentences: Undo gives back the run as it was and the sentences after it
// untouched, Redo the store after the change; a change that fails halfway
// leaves the store as it was.
TEST_F(UndoTest, ChangesAsOneStepUndoRedoAndFailWhole) {
    std::mt19937 rng(7);
    Fill(rng, 12);
    const std::string before = Dump();
    // The first two arguments name the run of sentences the change may touch, and the position is
    // where the caret goes on undo, checked below as 4 and 2. Sentence 4 is deleted before
    // sentence 3 is written, so the number 3 still means the same sentence. The first nonzero
    // result is returned and ends the change.
    ASSERT_EQ(store->ChangeAsOneStep(
                  3, 4, {.sentence = 4, .offset = 2, .side = nstore::Side::kTarget},
                  [this]() -> short {
                      const short rc = store->DeleteSent(4, nstore::ListMode::kSentences);
                      return rc != 0 ? rc
                                     : store->SetText(3, nstore::Side::kTarget, "moved",
                                                      nstore::ListMode::kSentences, 1, 0);
                  }),
              0);
    const std::string after = Dump();
    // Without a real difference the comparisons after Undo and Redo would prove nothing.
    ASSERT_NE(after, before);
    ASSERT_EQ(store->Undo(), 0);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(std::vector<int>({pane.caretSent, pane.caretOffset}), std::vector<int>({4, 2}));
    ASSERT_EQ(store->Redo(), 0);
    EXPECT_EQ(Dump(), after);
    ASSERT_EQ(store->Undo(), 0);
    EXPECT_EQ(Dump(), before);

    // The text is already changed when the callback returns -1, so the store has to take that
    // change back by itself. The error is passed on to the caller and no step is left on record.
    EXPECT_EQ(store->ChangeAsOneStep(2, 2, {.sentence = 2, .side = nstore::Side::kSource},
                                     [this]() -> short {
                                         store->SetText(2, nstore::Side::kSource, "lost",
                                                        nstore::ListMode::kSentences, 1, 0);
                                         return -1;
                                     }),
              -1);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(store->GetUndoType(), 0);
}

// A step refused before it changes anything leaves the document, the undo
// record and the redo as they were: the typing undone before it can still be
// redone, and undone again.
TEST_F(UndoTest, ARefusedStepKeepsUndoAndRedo) {
    Add("alpha", "beta");
    Add("gamma", "delta");
    const std::string before = Dump();
    // Both entries fail with -1 before they touch the document. The second differs from the
    // failing change in the test above, which had already written text when it gave up.
    const std::vector<std::pair<const char*, std::function<short()>>> refusals = {
        {"range ending before it starts",
         [&] {
             return store->DeleteRange({.sentence = 1, .offset = 3}, {.sentence = 1, .offset = 1},
                                       nstore::ListMode::kSentences);
         }},
        {"change refusing at once",
         [&] {
             return store->ChangeAsOneStep(1, 2, {.sentence = 1}, []() -> short { return -1; });
         }},
    };
    // Each pass types, commits and undoes, which leaves a redo waiting while the refusal runs. It
    // ends with an undo, so the next entry starts from the same document.
    for (const auto& [name, refuse] : refusals) {
        ASSERT_EQ(store->InsertChar({.sentence = 2, .offset = 1}, 'Z', 0x0801,
                                    nstore::ListMode::kSentences),
                  0)
            << name;
        ASSERT_EQ(store->CommitCurrent(), 0) << name;
        const std::string typed = Dump();
        ASSERT_EQ(store->Undo(), 0) << name;
        ASSERT_EQ(Dump(), before) << name;
        EXPECT_EQ(refuse(), -1) << name;
        EXPECT_EQ(Dump(), before) << name;
        ASSERT_TRUE(store->CanRedo()) << name;
        ASSERT_EQ(store->Redo(), 0) << name;
        EXPECT_EQ(Dump(), typed) << name;
        ASSERT_EQ(store->Undo(), 0) << name;
        EXPECT_EQ(Dump(), before) << name;
    }
}

// A refused edit leaves the step before it to Undo and Redo. Two typed edits,
// each its own step (a save between them), in the sentence the refusal meets
// or in another; then an edit of that sentence refused because its phrases
// end on the last byte a phrase position holds: Undo takes back the second
// typed edit alone, and Redo puts it back.
TEST_F(UndoTest, ARefusedEditLeavesTheLastEditToUndo) {
    const nstore::ListMode mode = nstore::ListMode::kSentences;
    const std::string longText(32800, 'a');
    const std::string inserted(276, 'b');
    const uint16_t doubleByte[2] = {0x1801, 0x2801};
    // The table can be built before the store is reopened, because the lambdas reach store through
    // the fixture when they are called. Most entries insert at the front of sentence 2, which
    // would push the phrase ending at 32767, the largest 16-bit signed value, out of range.
    const std::vector<std::pair<const char*, std::function<short()>>> refusals = {
        {"typed character", [&] { return store->InsertChar({.sentence = 2}, 'z', 0x0801, mode); }},
        {"typed double-byte character",
         [&] {
             return store->InsertTextWithAttrs({.sentence = 2}, "\x82\xb1", doubleByte, 2, mode, 1);
         }},
        {"inserted text",
         [&] { return store->InsertText({.sentence = 2}, inserted.c_str(), 276, mode, 1); }},
        {"replaced text",
         [&] { return store->ReplaceChars({.sentence = 2}, 1, inserted.c_str(), 276, mode, 0); }},
        {"pasted translation",
         [&] {
             return store->InsertDocument({.sentence = 2, .side = nstore::Side::kTarget},
                                          inserted.c_str(), 276, -1, mode, 0);
         }},
        {"phrase past the bound", [&] { return store->AddPhraseAt(2, 32760, 32790, mode, 1, 1); }},
        {"phrase crossing another",
         [&] { return store->AddPhraseAt(2, 32600, 32710, mode, 1, 1); }},
        {"tag past the bound",
         [&] {
             return store->AddTagPhrase(2, 32760, 32790, 32760, 32790, mode,
                                        nphrase::kSingleTag | 1, 1);
         }},
        {"join past the bound", [&] { return store->JoinSent(2, nstore::Side::kSource, mode); }},
    };
    // Runs each refusal with the typing once in the other sentence and once in the very sentence
    // the refusal meets.
    for (const int typedIn : {1, 2}) {
        for (const auto& [name, refuse] : refusals) {
            const std::string where = std::string(name) + ", typed in " + std::to_string(typedIn);
            Open(0x0100);
            Add("first", "erste");
            Add(longText, longText);
            // One phrase: the count, then five values, of which the second and third are its first
            // and last byte. It is set on both sides, so the pasted translation meets it as well.
            const int16_t phrase[6] = {1, 1, 32700, 32767, 0, 0};
            for (const nstore::Side side : nstore::kBothSides) {
                ASSERT_EQ(store->GetList()->SetPhrases(2, side, phrase, mode), 0);
            }
            store->ClearUndo();
            // Typing goes behind the text, 5 being the length of "first". In the long sentence
            // that is after the phrase, so nothing has to shift and the typing is accepted where
            // an insertion at the front is not.
            const int end = typedIn == 1 ? 5 : 32800;
            ASSERT_EQ(store->InsertChar({.sentence = typedIn, .offset = end}, 'x', 0x0801, mode), 0)
                << where;
            // This dump is also the save that parts the two typed characters; without it the
            // second would join the step of the first.
            const std::string first = Dump();
            ASSERT_EQ(
                store->InsertChar({.sentence = typedIn, .offset = end + 1}, 'y', 0x0801, mode), 0)
                << where;
            const std::string second = Dump();
            ClearMessages();
            EXPECT_NE(refuse(), 0) << where;
            ASSERT_FALSE(Messages().empty()) << where;
            EXPECT_EQ(Messages().back().style, kMsgStyleEditRefusal) << where;
            // Compared as a plain truth value, because EXPECT_EQ would print both strings on a
            // mismatch, and the sides here are over 32800 characters long.
            EXPECT_TRUE(Dump() == second) << where;
            EXPECT_EQ(store->Undo(), 0) << where;
            EXPECT_TRUE(Dump() == first) << where;
            EXPECT_EQ(store->Redo(), 0) << where;
            EXPECT_TRUE(Dump() == second) << where;
        }
    }
}

// A split leaves every other sentence with both its sides; the new sentence
// holds the split side's rest and nothing on the other side.
TEST_F(UndoTest, ASplitMovesOnlyTheRestOfOneSide) {
    Add("One two.", "un deux", 0x0101);
    Add("Three.", "trois", 0x0101);
    Add("\n", "\n", 0x0008);
    Add("Four.", "quatre", 0x0101);
    const std::string before = Dump();
    // One split and the texts expected on both sides afterwards, listed by sentence. The separator
    // does not appear, which is why "Four." is sentence 3.
    struct Case {
        int sentence, offset, side;
        std::vector<std::string> source, translation;
    };
    // The first two cases cut inside a side: offset 4 turns "One two." into "One " and "two.", and
    // the whole translation stays with the first part. The last two cut at the ends and keep the
    // pair together. Offset 6 lies behind the five characters of "Four." and counts as its end,
    // giving an empty pair after it; offset 0 gives an empty pair before it.
    const Case cases[] = {
        {1, 4, 0, {"One ", "two.", "Three.", "Four."}, {"un deux", "", "trois", "quatre"}},
        {1, 3, 1, {"One two.", "", "Three.", "Four."}, {"un ", "deux", "trois", "quatre"}},
        {3, 6, 0, {"One two.", "Three.", "Four.", ""}, {"un deux", "trois", "quatre", ""}},
        {2, 0, 1, {"One two.", "", "Three.", "Four."}, {"un deux", "", "trois", "quatre"}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(store->SplitSentence(
                      {.sentence = c.sentence, .offset = c.offset, .side = nstore::SideOf(c.side)}),
                  0)
            << c.sentence;
        std::vector<std::string> sides[2];
        for (int s = 1; s <= store->GetSentCount(); ++s) {
            for (int side = 0; side < 2; ++side) {
                sides[side].push_back(Text(s, side));
            }
        }
        EXPECT_EQ(sides[0], c.source) << c.sentence << "/" << c.offset << "/" << c.side;
        EXPECT_EQ(sides[1], c.translation) << c.sentence << "/" << c.offset << "/" << c.side;
        // Restores the document, so that the sentence numbers of the next case are right.
        ASSERT_EQ(store->Undo(), 0);
        EXPECT_EQ(Dump(), before);
    }
    // The split-off source is untranslated; a split translation stays one.
    ASSERT_EQ(store->SplitSentence({.sentence = 1, .offset = 4, .side = nstore::Side::kSource}), 0);
    EXPECT_EQ(store->GetStatus(2, nstore::ListMode::kSentences) & 0x0003, 0);
    ASSERT_EQ(store->Undo(), 0);
    ASSERT_EQ(store->SplitSentence({.sentence = 1, .offset = 3, .side = nstore::Side::kTarget}), 0);
    EXPECT_EQ(store->GetStatus(2, nstore::ListMode::kSentences) & 0x0001, 0x0001);
    // The document has four sentences at this point, so number 9 does not exist and the split is
    // refused.
    EXPECT_EQ(store->SplitSentence({.sentence = 9, .side = nstore::Side::kSource}), -1);
}

// The first sentence already has 32 phrases and the second adds one, so the joined sentence would
// need 33. The join must fail without changing either sentence.
TEST_F(UndoTest, JoinBeyondThePhraseLimitIsRefused) {
    Add("a");
    Add("b");
    // The leading 32 is the count; the rest of the array starts as zeros, and the loop gives each
    // record of five values its type. First and last byte are both 0, the single character "a".
    int16_t table[1 + 32 * 5] = {32};
    for (int k = 0; k < 32; ++k) {
        int16_t* it = table + 1 + k * 5;
        it[0] = 1;
        it[1] = 0;
        it[2] = 0;
    }
    int16_t one[6] = {1, 1, 0, 0, 0, 0};
    ASSERT_EQ(
        store->GetList()->SetPhrases(1, nstore::Side::kSource, table, nstore::ListMode::kSentences),
        0);
    ASSERT_EQ(
        store->GetList()->SetPhrases(2, nstore::Side::kSource, one, nstore::ListMode::kSentences),
        0);
    const std::string before = Dump();
    EXPECT_EQ(store->JoinSent(2, nstore::Side::kSource, nstore::ListMode::kSentences), -1);
    EXPECT_EQ(Dump(), before);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().id, 40105);
}

// The first argument of Init is null here, so the store has no pane. Inserting still works, but
// deleting a range and undoing both answer -1, and no step is recorded.
TEST_F(UndoTest, StructuralEditsNeedAPane) {
    CdataNBase headless;
    ASSERT_EQ(headless.Init(nullptr, 0x100, "/", dir.Folder().c_str(), 2), 0);
    ASSERT_EQ(headless.InsertSent(0, "a", "", 0, 0, nstore::ListMode::kElements, nullptr, 1, 0), 0);
    EXPECT_EQ(headless.DeleteRange({.sentence = 1}, {.sentence = 1, .offset = 1},
                                   nstore::ListMode::kSentences),
              -1);
    EXPECT_EQ(headless.Undo(), -1);
    EXPECT_EQ(headless.GetUndoType(), 0);
}

// A headless store filled the way a file is opened hands its elements to an
// emptied store: the target shows exactly what was loaded, its working copy
// and edits work on them, and the giver is left empty; a target that still
// holds elements refuses.
TEST_F(UndoTest, TakeElementsOfHandsTheLoadOver) {
    CdataNBase loaded;
    ASSERT_EQ(loaded.Init(nullptr, 0x100, "/", dir.Folder().c_str(), 2), 0);
    // The first argument is the index to insert after, 0 for the start, so the calls with 0, 1 and
    // 2 append in order. The result is three elements but two sentences.
    ASSERT_EQ(loaded.InsertSent(0, "first one", "erste", 0x0003, 0, nstore::ListMode::kElements,
                                nullptr, 1, 0),
              0);
    ASSERT_EQ(
        loaded.InsertSent(1, "\n", "\n", 0x0008, 0, nstore::ListMode::kElements, nullptr, 1, 0), 0);
    ASSERT_EQ(loaded.InsertSent(2, "second", "", 0, 0, nstore::ListMode::kElements, nullptr, 1, 0),
              0);
    // A change still in the giver's working copy goes over with the rest.
    ASSERT_EQ(loaded.SetMemo(2, "memo", nstore::ListMode::kSentences, 1), 0);
    Add("kept");
    // The target still holds "kept", so the call is refused, and the giver must keep all three of
    // its elements.
    EXPECT_EQ(store->TakeElementsOf(loaded), -1);
    EXPECT_EQ(loaded.GetElementCount(), 3);

    store->ClearAll(0, 0);
    ASSERT_EQ(store->GetElementCount(), 0);
    // Taken before the handover, since the giver is empty afterwards. LiveDump reads through the
    // store, so the memo that is still in the working copy is part of it.
    const std::string expected = LiveDump(loaded);
    ASSERT_EQ(store->TakeElementsOf(loaded), 0);
    EXPECT_EQ(loaded.GetElementCount(), 0);
    EXPECT_EQ(store->GetSentCount(), 2);
    EXPECT_EQ(LiveDump(*store), expected);
    EXPECT_EQ(Text(2, 0), "second");
    // An edit and its undo show that the elements are usable in their new store and not merely
    // readable. Removing the first three characters of "second" leaves "ond".
    ASSERT_EQ(store->DeleteRange({.sentence = 2}, {.sentence = 2, .offset = 3},
                                 nstore::ListMode::kSentences),
              0);
    EXPECT_EQ(Text(2, 0), "ond");
    ASSERT_EQ(store->Undo(), 0);
    EXPECT_EQ(LiveDump(*store), expected);
}

}  // namespace
