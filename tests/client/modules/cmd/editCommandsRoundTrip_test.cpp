// The editor's commands at random, from fixed seeds: typing (single bytes,
// double-byte and half-width characters), moving and selecting on either
// side, the phrase commands and the tag check, joins and splits by key and by command,
// translating one sentence, locks, bookmarks, memos, categories, undo and
// redo. After every step the document is saved and opened again into a
// second store, which must hold every field as the first; a step the
// editor refused with a message changes neither the document nor its undo:
// Undo after it takes back what it would have taken back before it, which
// a run of the same steps without the refused one shows.
// TOLVANE_ROUND_TRIP_SEEDS sets how many seeds run (a longer run).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "client/modules/cmd/attr/cmdAttr.h"
#include "client/modules/cmd/cmdFixture.h"
#include "client/modules/cmd/edit/cmdEdit.h"
#include "client/modules/data/fakePane.h"
#include "client/modules/data/io/dataNativeFileReader.h"
#include "client/modules/data/io/dataNativeFileWriter.h"
#include "client/seams/quorinCommandIds.h"
#include "components/msgdesk/msgDisplay.h"
#include "platform/codePage.h"

namespace {

// Every field of every element, the engine record by its bytes (its place
// in the work file is the store's own), then the categories.
std::string Dump(CdataNBase& store) {
    EXPECT_EQ(store.CommitCurrent(), 0);
    std::string out;
    CdataNSentList* list = store.GetList();
    std::vector<char> engine(CdataNBase::kMaxEngineResult);
    for (int i = 1; i <= store.GetElementCount(); ++i) {
        const NHEADER_ITEM& h = list->Header().Item(i);
        int32_t length = 0;
        const int32_t read =
            store.GetEngineResult(i, nstore::ListMode::kElements, &length, engine.data(),
                                  static_cast<int32_t>(engine.size()), nullptr, 0, nullptr, 0);
        out += std::to_string(i) + ": " + std::to_string(h.status) + "/" +
               std::to_string(h.optionCode) + "/" + std::to_string(list->Header().GetMarks(i)) +
               "|" + list->MemoAt(i) + "|engine " + std::to_string(read) + ":" +
               std::string(engine.data(), read >= 0 ? static_cast<size_t>(length) : 0);
        for (int side = 0; side < 2; ++side) {
            const NSideView v = list->SideAt(i, nstore::SideOf(side));
            out += "|" + std::string(v.text != nullptr ? v.text : "<null>");
            // The attribute words in runs of the same word: a long sentence
            // stays quick to compare.
            for (int k = 0, run = 1; v.attrs != nullptr && k < v.length; k += run, run = 1) {
                while (k + run < v.length && v.attrs[k + run] == v.attrs[k]) {
                    ++run;
                }
                out += "." + std::to_string(v.attrs[k]) + "*" + std::to_string(run);
            }
            for (int k = 0; v.phrases != nullptr && k <= v.phrases[0] * 5; ++k) {
                out += ":" + std::to_string(v.phrases[k]);
            }
        }
        out += "\n";
    }
    out +=
        "categories " + std::to_string(store.GetCurrentCategory()) + " " + store.GetCategoryText();
    return out;
}

int SeedCount() {
    const char* text = std::getenv("TOLVANE_ROUND_TRIP_SEEDS");
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 12;
}

class EditCommandsRoundTrip : public CmdTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        CmdTest::SetUp();
        ASSERT_EQ(reopened.Init(&reopenedPane, 0x0100, "/", dir.Folder().c_str(), 2), 0);
        reopened.SetMsgApi(&msgApi);
    }

    // A document as an import leaves it: plain text, double-byte text, a
    // lead byte left alone at an end, a translation, a memo.
    void Start() {
        Add("Hi.", "");
        Add("ab\x81", "");
        Add("\x82\xb1\x82\xb1 one two", "\x82\xb1");
        Add("three four five.", "three");
        ASSERT_EQ(store()->SetMemo(4, "note", nstore::ListMode::kSentences, 1), 0);
        Show();
    }

    // The same document after a sentence whose source phrase ends on the
    // last byte a phrase position holds, as a file opens it (nothing to
    // undo): every insertion before the phrase is refused.
    void StartNearTheBound() {
        Add(std::string(32800, 'a') + ".", "tr");
        const int16_t phrase[6] = {1, 1, 32700, 32767, 0, 0};
        ASSERT_EQ(store()->GetList()->SetPhrases(1, nstore::Side::kSource, phrase,
                                                 nstore::ListMode::kSentences),
                  0);
        Start();
        store()->ClearUndo();
    }

    unsigned Pick(unsigned n) { return static_cast<unsigned>(random() % n); }

    int SentenceCount() { return store()->GetSentCount(); }

    // A piece is typed a character a step, each its own edit: one the
    // sentence refuses leaves those before it in.
    void Type() {
        static const char* const kPieces[] = {"a",        "b",        " ",    ".",
                                              "\x82\xb1", "\x83\x41", "\xb1", "\xde",
                                              "\x81\x40", "'s",       "<b>",  "</b>"};
        const char* piece = kPieces[Pick(std::size(kPieces))];
        Note(std::string("type ") + piece);
        const std::u16string utf16 = plat::Utf16FromSjis(piece);
        typing.assign(utf16.begin(), utf16.end());
        TypeOn();
    }

    void TypeOn() {
        pane->OnTyped(typing.substr(0, 1));
        typing.erase(0, 1);
    }

    void Key() {
        static const int kKeys[] = {nkey::kTab,    nkey::kHome,      nkey::kEnd,   nkey::kLeft,
                                    nkey::kRight,  nkey::kUp,        nkey::kDown,  nkey::kBackspace,
                                    nkey::kDelete, nkey::kBackspace, nkey::kDelete};
        const int key = kKeys[Pick(std::size(kKeys))];
        const bool shift = Pick(3) == 0;
        const bool ctrl = Pick(6) == 0;
        Note("key " + std::to_string(key) + (shift ? " shift" : "") + (ctrl ? " ctrl" : ""));
        host.shift = shift;
        pane->OnKeyCommand(key, ctrl, shift);
        host.shift = false;
    }

    void Phrase() {
        CcmdAttr command(Context());
        const unsigned what = Pick(4);
        const int id = what == 0   ? kCmdPhraseRelease
                       : what == 1 ? kCmdPhraseChangeFirst + static_cast<int>(Pick(9))
                                   : kCmdPhraseSetFirst + static_cast<int>(Pick(9));
        Note("phrase command " + std::to_string(id));
        command.Execute(id);
    }

    // The tag check a translation run makes: the sentence's tags become tag
    // phrases.
    void Tags() {
        const int sentence = pane->Caret().sentence;
        Note("tags " + std::to_string(sentence));
        pane->CheckTags(sentence);
    }

    void Edit(int id) {
        Note("edit command " + std::to_string(id));
        CcmdEdit command(Context());
        command.Execute(id, DcmdEditArgs{});
    }

    void Side() {
        const int operation = static_cast<int>(Pick(3)) + CeditNEditBase::kSideBreak;
        Note("side operation " + std::to_string(operation));
        pane->EditSide(operation);
    }

    // What a translation run stores for the caret's sentence: a text, the
    // engine's record and a phrase pair.
    void Translate() {
        const int sentence = pane->Caret().sentence;
        Note("translate " + std::to_string(sentence));
        const int16_t source[] = {1, 5, 0, 1, 0, 0};
        const int16_t translation[] = {1, 5, 0, 1, 0, 0};
        NEngineTranslation t;
        t.text = "\x96\xf3 tr";
        t.info = "info";
        t.infoLength = 4;
        t.sourcePhrases = source;
        t.translationPhrases = translation;
        t.status = 0x0003;
        pane->StoreTranslation(sentence, t);
    }

    // The fields the document view sets through the store: a click in the
    // lock column, a memo, a bookmark and the current category.
    void Fields() {
        const int sentence = pane->Caret().sentence;
        const nstore::ListMode mode = nstore::ListMode::kSentences;
        switch (Pick(5)) {
            case 0:
                Note("lock " + std::to_string(sentence));
                store()->SetLockState(sentence, static_cast<int>(Pick(3)), mode, 1);
                break;
            case 1:
                Note("memo " + std::to_string(sentence));
                store()->SetMemo(sentence, Pick(2) == 0 ? "" : "memo\x82\xb1", mode, 1);
                break;
            case 2:
                Note("mark " + std::to_string(sentence));
                store()->SetMark(sentence, static_cast<int>(Pick(2)), mode, 1);
                break;
            case 3:
                Note("category added");
                store()->AddCategory(Pick(2) == 0 ? "red" : "two\nlines", 0x0000FF);
                break;
            default:
                Note("category selected");
                if (!store()->GetCategories().empty()) {
                    store()->SelectCategory(static_cast<int>(
                        Pick(static_cast<unsigned>(store()->GetCategories().size()))));
                }
                break;
        }
    }

    enum class Document { kSmall, kNearTheBound };

    // The rest of a typed piece, else a step drawn at random.
    void Next() {
        if (!typing.empty()) {
            Note("type on");
            TypeOn();
            return;
        }
        const unsigned what = Pick(20);
        if (what < 6) {
            Type();
        } else if (what < 11) {
            Key();
        } else if (what < 12) {
            Phrase();
        } else if (what < 13) {
            Tags();
        } else if (what < 14) {
            Side();
        } else if (what < 16) {
            Edit(Pick(2) == 0 ? kCmdEditUndo : kCmdEditRedo);
        } else if (what < 17) {
            Translate();
        } else {
            Fields();
        }
    }

    void Note(const std::string& step) {
        steps.push_back(step);
        if (steps.size() > 12) {
            steps.pop_front();
        }
    }

    std::string Recent() const {
        std::string out;
        for (const std::string& s : steps) {
            out += "  " + s + "\n";
        }
        return out;
    }

    // The messages the step showed.
    std::string Shown() const {
        std::string out = "  messages";
        for (const CmsgMessage& m : messages.Messages()) {
            out += " " + std::to_string(m.id);
        }
        return out + "\n";
    }

    bool Refused() const {
        for (const CmsgMessage& m : messages.Messages()) {
            if (m.style == kMsgStyleEditRefusal) {
                return true;
            }
        }
        return false;
    }

    // Saves and opens again; false (with the failure said) when the file
    // could not be read back or differs.
    bool RoundTrip(const std::string& where) {
        std::string bytes;
        DdataNativeFileParts parts;
        if (CdataNativeFileWriter(*store()).BuildBytes(parts, 1, bytes) != 0) {
            ADD_FAILURE() << where << "the document could not be saved\n" << Recent();
            return false;
        }
        DdataNativeFileParts read;
        const short rc = CdataNativeFileReader(reopened).ReadBytes(bytes, "doc.edh", read);
        if (rc != 0) {
            ADD_FAILURE() << where << "the saved document did not open again (" << rc << ")\n"
                          << Recent() << Dump(*store());
            return false;
        }
        const std::string saved = Dump(*store());
        const std::string opened = Dump(reopened);
        if (saved != opened) {
            EXPECT_EQ(saved, opened) << where << Recent();
            return false;
        }
        return true;
    }

    void Begin(unsigned seed, Document document) {
        random.seed(seed);
        if (document == Document::kNearTheBound) {
            StartNearTheBound();
        } else {
            Start();
        }
    }

    // A step taken (the draws and the rest of a typed piece it starts
    // from) or an undo made after a refused step.
    struct Done {
        std::mt19937 random;
        std::u32string typing;
        bool undo = false;
    };

    // What Undo takes back after the steps done before a refused one: the
    // same steps again in a document of their own.
    std::string UndoneWithout(unsigned seed, Document document, const std::vector<Done>& done);

    // Undo after a refused step takes back what it would have taken back
    // before the step; false (with the failure said) when it does not.
    bool UndoPassesTheRefusal(const std::string& where, unsigned seed, Document document,
                              const std::vector<Done>& done) {
        const std::string expected = UndoneWithout(seed, document, done);
        messages.Clear();
        Edit(kCmdEditUndo);
        const std::string undone = Dump(*store());
        if (undone != expected) {
            ADD_FAILURE() << where << "Undo after a refused step took back another step\n"
                          << Recent() << "undone: " << undone.substr(0, 400)
                          << "\nexpected: " << expected.substr(0, 400);
            return false;
        }
        return true;
    }

    void Run(unsigned seed, int stepCount, Document document = Document::kSmall);

    FakePane reopenedPane;
    CdataNBase reopened;
    std::mt19937 random;
    // The characters of a typed piece still to come.
    std::u32string typing;
    std::deque<std::string> steps;
};

// The same fixture without a test of its own: the document the steps of a
// run make again, up to a refused one.
class Rerun : public EditCommandsRoundTrip {
  public:
    void TestBody() override {}
    std::string Undone(unsigned seed, Document document, const std::vector<Done>& done) {
        SetUp();
        Begin(seed, document);
        for (const Done& d : done) {
            if (d.undo) {
                Edit(kCmdEditUndo);
            } else {
                random = d.random;
                typing = d.typing;
                Next();
            }
            EXPECT_EQ(store()->CommitCurrent(), 0);
        }
        Edit(kCmdEditUndo);
        return Dump(*store());
    }
};

std::string EditCommandsRoundTrip::UndoneWithout(unsigned seed, Document document,
                                                 const std::vector<Done>& done) {
    return Rerun().Undone(seed, document, done);
}

void EditCommandsRoundTrip::Run(unsigned seed, int stepCount, Document document) {
    Begin(seed, document);
    // Each step taken, and each undo made after a refused one, for a run
    // of the same steps up to a refused one.
    std::vector<Done> done;
    for (int step = 1; step <= stepCount; ++step) {
        const std::string before = Dump(*store());
        const int undo = store()->GetUndoType();
        const bool redo = store()->CanRedo();
        const Done state{random, typing};
        messages.Clear();
        Next();
        const std::string where =
            "seed " + std::to_string(seed) + " step " + std::to_string(step) + ": ";
        const bool refused = Refused();
        if (refused && (Dump(*store()) != before || store()->GetUndoType() != undo ||
                        store()->CanRedo() != redo)) {
            ADD_FAILURE() << where << "a refused step changed the document or its undo (undo "
                          << undo << " to " << store()->GetUndoType() << ", redo " << redo << " to "
                          << store()->CanRedo() << ")\n"
                          << Recent() << Shown() << before << "\n"
                          << Dump(*store());
            return;
        }
        const bool undoAfter = refused && undo != 0;
        if (undoAfter && !UndoPassesTheRefusal(where, seed, document, done)) {
            return;
        }
        done.push_back(state);
        if (undoAfter) {
            done.push_back({random, typing, true});
        }
        if (!RoundTrip(where)) {
            return;
        }
    }
}

TEST_P(EditCommandsRoundTrip, EveryStepSavesAndOpensAgainEqual) {
    Run(static_cast<unsigned>(GetParam()), 250);
}

// Seed 82 of a long run met a sentence at the phrase bound, which the run's
// own document never grows near: after edits, an insertion the sentence
// refused, and Undo then took nothing back. The seed starts from a document
// with such a sentence; its first 40 steps meet the refusal with and
// without an edit before it.
TEST_F(EditCommandsRoundTrip, ASentenceAtThePhraseBound) {
    Run(82, 40, Document::kNearTheBound);
}

INSTANTIATE_TEST_SUITE_P(Seeds, EditCommandsRoundTrip, ::testing::Range(1, SeedCount() + 1));

}  // namespace
