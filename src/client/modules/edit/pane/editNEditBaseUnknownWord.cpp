// Stepping through the words of the sources that the engine does not know.
// The pane counts offsets in visible bytes, the engine in characters.
#include <optional>
#include <string>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNCharCount.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/modules/edit/pane/editNPaneHost.h"
#include "components/msgdesk/msgDisplay.h"
#include "components/mtbridge/mtBridgeBase.h"
#include "platform/sjisChar.h"

namespace {

// Walks the source sentences from a position owned by the caller, asks the engine for the next
// unknown word in each, and selects what it reports. GetUnknownWordStart supplies the first
// position, and FindUnknownWord moves it past each hit, so repeated calls with the same position
// step through the document. EndUnknownWordSearch then puts the caret at the end of the last
// sentence and reports that the search is over. Offsets are converted on the way into the engine
// and back out again.
constexpr int kSourceBuffer = 4096;
constexpr unsigned kMsgSearchEnded = 40260;
constexpr unsigned kMsgEngineFailed = 40262;

}  // namespace

// Returns 1 with the word selected and dictText filled, 0 when nothing was found, and -1 on
// failure. On 0 or -1 dictText keeps its old content. Without continueSearch the search ends after
// the first sentence it has examined without a hit; sentences with nothing left behind the offset
// are passed over and do not count as examined.
int CeditNEditBase::FindUnknownWord(CmtBridgeBase* engine, nstore::Position* at,
                                    std::string* dictText, int continueSearch) {
    if (display_ == nullptr || store_ == nullptr) {
        return -1;
    }
    const int count = display_->GetSentCount();
    // From here on every exit goes through the end of the method, which restores the arrow. A
    // direct return inside the loop would leave the wait cursor showing.
    host_->SetCursor(CeditNPaneHost::kCursorWait);
    int result = 0;
    int length =
        store_->GetVisibleLength(at->sentence, nstore::Side::kSource, nstore::ListMode::kSentences,
                                 nstore::CharCount::kVisible, 0);
    while (at->sentence >= 1 && at->sentence <= count) {
        if (at->offset < length) {
            char buffer[kSourceBuffer];
            // A failed fetch gives an empty text, so that sentence is skipped without asking the
            // engine.
            const std::string text =
                store_->GetVisibleText(at->sentence, nstore::Side::kSource, buffer, sizeof buffer,
                                       nstore::ListMode::kSentences) >= 0
                    ? buffer
                    : "";
            if (!text.empty()) {
                CmtBridgeParam block;
                // A double-byte character counts as one. In a text of two kanji, a space and abc,
                // byte offset 5 becomes character 3, and the 8 bytes become 6 characters.
                block.SetFindUnknownWord(
                    text, static_cast<int>(plat::SjisBytesToChars(text, at->offset)),
                    static_cast<int>(plat::SjisBytesToChars(text, text.size())));
                // A missing engine is handled like a failed request, with -1 as the code in the
                // message. The position is not moved, so a later call tries the same sentence
                // again.
                if (engine == nullptr ||
                    engine->Request(eRequestTypeFindUnknownWord, &block) == 0) {
                    ClearSelection(1);
                    ClearHighlightSent(1);
                    store_->ShowMessage(kMsgStyleFailure, kMsgEngineFailed,
                                        engine != nullptr ? engine->GetResultCode() : -1);
                    result = -1;
                    break;
                }
                if (engine->GetResultCode() > 0) {
                    const int start =
                        static_cast<int>(plat::SjisCharsToBytes(text, block.GetFoundStart()));
                    // The end is converted from the start of the text, not from the length alone,
                    // as the byte width depends on the characters. In the same example, start 3
                    // and length 3 give bytes 5 and 8.
                    const int end = static_cast<int>(plat::SjisCharsToBytes(
                        text, block.GetFoundStart() + block.GetFoundLength()));
                    const std::string& found = block.GetDictionaryText();
                    // Going through c_str copies only up to the first null character.
                    dictText->assign(found.c_str());
                    const nstore::Position from{at->sentence, start, 0, nstore::Side::kSource};
                    const nstore::Position to{at->sentence, end, 0, nstore::Side::kSource};
                    display_->SetSelection(from, to, 1);
                    display_->SetCaret(to);
                    display_->SetAnchor(from);
                    EnsureCaretVisible();
                    // The next call resumes behind this word; otherwise it would report the same
                    // one again.
                    at->offset = end;
                    result = 1;
                    break;
                }
            }
            // Nothing more in this sentence: the search goes on from the
            // start of the next one, or ends there.
            at->offset = 0;
            ++at->sentence;
            if (!continueSearch) {
                break;
            }
        } else {
            at->offset = 0;
            ++at->sentence;
        }
        // The length belongs to the sentence in at, so it must be fetched again after each step
        // forward.
        length =
            store_->GetVisibleLength(at->sentence, nstore::Side::kSource,
                                     nstore::ListMode::kSentences, nstore::CharCount::kVisible, 0);
    }
    host_->SetCursor(CeditNPaneHost::kCursorArrow);
    return result;
}

void CeditNEditBase::EndUnknownWordSearch() {
    if (display_ == nullptr || store_ == nullptr) {
        return;
    }
    const int last = display_->GetSentCount();
    ScrollToSentence(last);
    ClearSelection(1);
    ClearHighlightSent(1);
    // An empty document has no sentence to put the caret in, but the closing message is still
    // shown.
    if (last > 0) {
        SetCaretPos({.sentence = last,
                     .offset = store_->GetVisibleLength(last, nstore::Side::kSource,
                                                        nstore::ListMode::kSentences,
                                                        nstore::CharCount::kVisible, 0)});
    }
    store_->ShowMessage(kMsgStyleStatus, kMsgSearchEnded);
}

// Gives no position when several items or a range are selected, or when the caret is not on the
// source side, as only sources are searched.
std::optional<nstore::Position> CeditNEditBase::GetUnknownWordStart() {
    if (display_ == nullptr || store_ == nullptr) {
        return std::nullopt;
    }
    nstore::Position start;
    nstore::Position end;
    const int kind = display_->GetSelection(&start, &end);
    const nstore::Position caret = display_->GetCaret();
    if ((kind & nsel::kMulti) || kind == nsel::kRange || caret.side != nstore::Side::kSource) {
        return std::nullopt;
    }
    nstore::Position at{.sentence = caret.sentence, .offset = caret.CaretOffset()};
    // A selection within the source, such as the last word found, is kept as it is, and the search
    // goes on from the caret. Otherwise the position moves back to the start of the word, so a
    // caret at 7 in a word that begins at 5 gives 5 and the whole word is checked. A negative
    // bound falls back to the start of the sentence.
    if (kind != nsel::kSource) {
        const int bound =
            store_->FindWordBound(at.sentence, nstore::Side::kSource, at.offset, 0x8000,
                                  nstore::ListMode::kSentences, nstore::CharCount::kVisible, 0, 0);
        at.offset = bound >= 0 ? bound : 0;
    }
    return at;
}
