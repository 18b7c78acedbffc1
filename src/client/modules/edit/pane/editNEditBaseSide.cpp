// Realigning one side of the document against the other: a translator whose
// sentences were cut differently on the two sides moves one side's texts up
// or down a row without retyping them.
#include <algorithm>
#include <string>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"

namespace {

std::string TextOf(CdataNBase& store, int sentence, int side) {
    const char* text = store.GetText(sentence, side, 1);
    return text != nullptr ? text : "";
}

// The side's texts from `from` on one sentence down, a sentence added at
// the end to take the last one; `from` is left empty.
short ShiftSideDown(CdataNBase& store, int side, int from) {
    const short rc = store.InsertSent(store.GetElementCount(), "", "", 0, 0, 0, nullptr, 1, 0);
    return rc == 0 ? store.ShiftSide(from, side, 1) : rc;
}

// The side's texts after `from` one sentence up over `from`'s; the last
// sentence's side empties, and the sentence goes when both its sides are
// then empty.
short ShiftSideUp(CdataNBase& store, int side, int from) {
    short rc = store.ShiftSide(from, side, -1);
    const int count = store.GetSentCount();
    if (rc == 0 && count > 1 && TextOf(store, count, 0).empty() &&
        TextOf(store, count, 1).empty()) {
        rc = store.DeleteSent(count, 1);
    }
    return rc;
}

// English texts joined keep a blank between their words; Japanese ones
// run on.
std::string Joined(const std::string& head, const std::string& tail, bool english) {
    if (english && !head.empty() && !tail.empty() && head.back() != ' ' && tail.front() != ' ') {
        return head + " " + tail;
    }
    return head + tail;
}

}  // namespace

int CeditNEditBase::EditSide(int operation) {
    CdataNBase* store = GetStore();
    int sentence = 0;
    int offset = 0;
    int subOffset = 0;
    int side = 0;
    GetCaretPos(1, &sentence, &offset, &subOffset, &side);
    if (store == nullptr || sentence < 1 || sentence > store->GetSentCount() ||
        (side != 0 && side != 1)) {
        return -1;
    }
    const int count = store->GetSentCount();
    // The sentence whose side takes the text of the next one.
    int into = sentence;
    if (operation == kSideJoinAbove) {
        into = sentence - 1;
    } else if (operation != kSideJoinBelow && operation != kSideBreak) {
        return -1;
    }
    if (operation != kSideBreak && (into < 1 || into >= count)) {
        Bell();
        return -1;
    }
    const bool english = (side == 0) == IsEnglishToJapanese();
    BeginUpdate();
    int caretSentence = into;
    int caretOffset = 0;
    // The realignment is one step of the undo record, whatever it moved.
    const short rc = store->ChangeAsOneStep(into, sentence, offset, side, [&]() -> short {
        if (operation == kSideBreak) {
            const std::string text = TextOf(*store, sentence, side);
            const int byte =
                std::max(store->CharToByte(sentence, side, offset + subOffset, 1, 0), 0);
            const size_t cut = std::min(static_cast<size_t>(byte), text.size());
            short done = ShiftSideDown(*store, side, sentence + 1);
            if (done == 0) {
                done = store->SetText(sentence + 1, side, text.substr(cut).c_str(), 1, 1, 0);
            }
            if (done == 0) {
                done = store->SetText(sentence, side, text.substr(0, cut).c_str(), 1, 1, 0);
            }
            caretSentence = sentence + 1;
            return done;
        }
        const std::string tail = TextOf(*store, into + 1, side);
        const std::string joined = Joined(TextOf(*store, into, side), tail, english);
        short done = ShiftSideUp(*store, side, into + 1);
        if (done == 0) {
            done = store->SetText(into, side, joined.c_str(), 1, 1, 0);
        }
        // The caret where the joined text begins.
        caretOffset =
            store->ByteToChar(into, side, static_cast<int>(joined.size() - tail.size()), 1);
        return done;
    });
    if (rc != 0) {
        EndUpdate();
        return -1;
    }
    store->SetModified();
    SetDocModified();
    EndUpdate();
    SetCaretPos(caretSentence, std::max(caretOffset, 0), 0, side, 1, 0);
    RedrawRows(1, 1, -1, nreason::kAll);
    // A break at the end adds a row below the last one shown.
    EnsureCaretVisible();
    return 0;
}
