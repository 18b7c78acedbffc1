// The editor's commands at random, from fixed seeds: typing (single bytes,
// double-byte and half-width characters), moving and selecting on either
// side, the phrase commands and the tag check, joins and splits by key and by command,
// translating one sentence, locks, bookmarks, memos, categories, undo and
// redo. After every step the document is saved and opened again into a
// second store, which must hold every field as the first; a step the
// editor refused with a message changes neither the document nor its undo.
// TOLVANE_ROUND_TRIP_SEEDS sets how many seeds run (a longer run).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <string>

#include "client/modules/cmd/attr/cmdAttr.h"
#include "client/modules/cmd/cmdFixture.h"
#include "client/modules/cmd/edit/cmdEdit.h"
#include "client/modules/data/fakePane.h"
#include "client/modules/data/io/dataNativeFileReader.h"
#include "client/modules/data/io/dataNativeFileWriter.h"
#include "client/quorinCommandIds.h"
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
            for (int k = 0; v.attrs != nullptr && k < v.length; ++k) {
                out += "." + std::to_string(v.attrs[k]);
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

    unsigned Pick(unsigned n) { return static_cast<unsigned>(random() % n); }

    int SentenceCount() { return store()->GetSentCount(); }

    void Type() {
        static const char* const kPieces[] = {"a",        "b",        " ",    ".",
                                              "\x82\xb1", "\x83\x41", "\xb1", "\xde",
                                              "\x81\x40", "'s",       "<b>",  "</b>"};
        const char* piece = kPieces[Pick(std::size(kPieces))];
        Note(std::string("type ") + piece);
        const std::u16string utf16 = plat::Utf16FromSjis(piece);
        pane->OnTyped(std::u32string(utf16.begin(), utf16.end()));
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

    void Step() {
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

    void Run(unsigned seed, int stepCount) {
        random.seed(seed);
        Start();
        for (int step = 1; step <= stepCount; ++step) {
            const std::string before = Dump(*store());
            const int undo = store()->GetUndoType();
            const bool redo = store()->CanRedo();
            messages.Clear();
            Step();
            const std::string where =
                "seed " + std::to_string(seed) + " step " + std::to_string(step) + ": ";
            if (Refused() && (Dump(*store()) != before || store()->GetUndoType() != undo ||
                              store()->CanRedo() != redo)) {
                ADD_FAILURE() << where << "a refused step changed the document or its undo (undo "
                              << undo << " to " << store()->GetUndoType() << ", redo " << redo
                              << " to " << store()->CanRedo() << ")\n"
                              << Recent() << before << "\n"
                              << Dump(*store());
                return;
            }
            if (!RoundTrip(where)) {
                return;
            }
        }
    }

    FakePane reopenedPane;
    CdataNBase reopened;
    std::mt19937 random;
    std::deque<std::string> steps;
};

TEST_P(EditCommandsRoundTrip, EveryStepSavesAndOpensAgainEqual) {
    Run(static_cast<unsigned>(GetParam()), 250);
}

INSTANTIATE_TEST_SUITE_P(Seeds, EditCommandsRoundTrip, ::testing::Range(1, SeedCount() + 1));

}  // namespace
