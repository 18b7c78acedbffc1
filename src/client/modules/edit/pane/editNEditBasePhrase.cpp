// Phrase operations on the caret or the selection, and the store forwarders
// the translation run uses; each passes the pane's numbering mode.
#include <algorithm>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNCharCount.h"
#include "client/modules/data/store/dataNCharPos.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/modules/edit/pane/editNPaneHost.h"

namespace {
// Phrase commands take their target from the display: the selection where there is one, otherwise
// the caret. They then hand position, side and the numbering mode from GetSentMode to the store,
// which holds the phrases. The remaining methods take a sentence number from the caller and return
// the store's result. Storing a translation or its word links also redraws the rows of that
// sentence. The constant below is the capacity for lookups of the phrases that cover one position.
constexpr int kMaxCovering = 32;
}

// A selection only allows adding, and only if it lies within one source sentence. With just a
// caret on the source side, adding is always enabled, while any other command needs a phrase that
// covers the caret.
int CeditNEditBase::IsPhraseCommandEnabled(int add) {
    nstore::Position s;
    nstore::Position e;
    // The kPhrase bit is masked out, so a selection that carries nothing else is treated like a
    // plain caret.
    const int kind = display_->GetSelection(&s, &e) & ~nsel::kPhrase;
    // Phrases belong to the source: the store refuses them on the
    // translation side.
    if (kind != 0) {
        const bool onSource = s.sentence == e.sentence && s.side == nstore::Side::kSource &&
                              e.side == nstore::Side::kSource && kind == nsel::kSource;
        return onSource && add == 1 ? 1 : 0;
    }
    const nstore::Position c = display_->GetCaret();
    if (c.side != nstore::Side::kSource) {
        return 0;
    }
    if (add == 1) {
        return 1;
    }
    // The null arrays are enough here, since just the number of covering phrases matters.
    return store_->GetPhrasesAt(c.sentence, c.offset, c.side, GetSentMode(), nullptr, nullptr,
                                kMaxCovering) > 0
               ? 1
               : 0;
}

// Returns how many phrases cover the caret and stores the kind of the narrowest one. With no
// phrase the result is 0 and kind is left untouched, so callers must test the result first.
int CeditNEditBase::GetPhraseKindAtCaret(int* kind) {
    const nstore::Position c = display_->GetCaret();
    int16_t kinds[kMaxCovering];
    int16_t indexes[kMaxCovering];
    const int n = store_->GetPhrasesAt(c.sentence, c.offset, c.side, GetSentMode(), kinds, indexes,
                                       kMaxCovering);
    if (n <= 0) {
        return 0;
    }
    // The innermost phrase is the narrowest of those covering the caret.
    const int16_t* table = store_->GetPhrases(c.sentence, c.side, GetSentMode());
    // If the table is null the loop does not run, and the first phrase reported supplies the kind.
    int best = 0;
    int bestSpan = 1 << 30;
    for (int k = 0; k < n && table != nullptr; ++k) {
        // The table has one leading element, then five per phrase, and the indexes count from 1:
        // index 3 starts at table + 1 + 2 * 5, element 11. Elements 1 and 2 of an item bound the
        // phrase.
        const int16_t* item = table + 1 + (indexes[k] - 1) * 5;
        // For phrases at 0 to 20 and 5 to 9 the spans are 20 and 4, so the second is chosen. Equal
        // spans keep the earlier one.
        if (item[2] - item[1] < bestSpan) {
            bestSpan = item[2] - item[1];
            best = k;
        }
    }
    if (kind != nullptr) {
        *kind = kinds[best];
    }
    return n;
}

int CeditNEditBase::AddPhrase(int kind) {
    nstore::Position s;
    nstore::Position e;
    const int selection = display_->GetSelection(&s, &e) & ~nsel::kPhrase;
    const nstore::ListMode mode = GetSentMode();
    int sentence = 0;
    nstore::Side side = nstore::Side::kSource;
    int start = 0;
    int end = 0;
    if (selection != 0) {
        // A phrase belongs to one side of one sentence, so whole-sentence and range selections are
        // refused, as are those whose ends differ in sentence or side.
        if (selection == nsel::kRange || selection == nsel::kSentence || s.sentence != e.sentence ||
            s.side != e.side) {
            Bell();
            return -1;
        }
        sentence = s.sentence;
        side = s.side;
        start = s.offset;
        end = e.offset;
    } else {
        const nstore::Position c = display_->GetCaret();
        sentence = c.sentence;
        side = c.side;
        // Without a selection, an English to Japanese pane passes an empty range at the caret and
        // leaves its extent to the store. Otherwise the word around the caret is looked up here,
        // with 0x8000 asking for its start and 0 for its end.
        if (IsEnglishToJapanese()) {
            start = end = c.offset;
        } else {
            start = store_->FindWordBoundQuoted(sentence, side, c.offset, 0x8000,
                                                nstore::ListMode::kSentences,
                                                nstore::CharCount::kVisible);
            end = store_->FindWordBoundQuoted(sentence, side, c.offset, 0,
                                              nstore::ListMode::kSentences,
                                              nstore::CharCount::kVisible);
        }
    }
    // Catches a caret that stands on no sentence, or on a number the store cannot map to an index,
    // before anything is changed.
    if (sentence <= 0 || store_->SentNoToIndex(sentence) <= 0) {
        Bell();
        return -1;
    }
    // The Shift key is read at the moment of the call, so its state then is what reaches the
    // store.
    return store_->AddPhrase(sentence, start, end, side, mode, kind, host_->IsShiftDown() ? 1 : 0,
                             1, 1);
}

// Acts on the caret even when text is selected; RemovePhrase does the same.
int CeditNEditBase::SetPhraseKind(int kind) {
    const nstore::Position c = display_->GetCaret();
    return store_->SetPhraseKind(c, GetSentMode(), kind, 1);
}

int CeditNEditBase::RemovePhrase() {
    const nstore::Position c = display_->GetCaret();
    return store_->RemovePhrase(c, GetSentMode(), 1);
}

// The low four bits of kind_ decide what is counted: all zero gives sentences, anything else gives
// elements. A pane without a store counts 0.
int CeditNEditBase::GetSentCount() const {
    if (store_ == nullptr) {
        return 0;
    }
    return (kind_ & 0x0F) == 0 ? store_->GetSentCount() : store_->GetElementCount();
}

int CeditNEditBase::GetPhraseClass(int sentence, nstore::Side side) {
    return store_->GetPhraseClass(sentence, side, GetSentMode());
}

int CeditNEditBase::GetPhraseList(int sentence, nstore::Side side, int16_t* out, int capacity) {
    return store_->GetPhrasePositions(sentence, side, GetSentMode(), out, capacity);
}

int CeditNEditBase::SplitLongSentence(int sentence, int limit) {
    return store_->SplitAtWidth(sentence, limit, GetSentMode());
}

int CeditNEditBase::SetSentenceText(int sentence, nstore::Side side, const char* text) {
    return store_->SetTextTranslated(sentence, side, text, GetSentMode(), 1);
}

// Clears one side and then corrects the translated state, but only if the other side still has
// text. If both sides end up empty, the state is left as SetText made it. An error from SetText is
// returned at once, before the state is touched.
int CeditNEditBase::ClearSentenceText(int sentence, nstore::Side side) {
    const nstore::ListMode mode = GetSentMode();
    const bool source = side == nstore::Side::kSource;
    const short rc = store_->SetText(sentence, side, "", mode, source ? 1 : 0, 1);
    if (rc != 0) {
        return rc;
    }
    if (store_->GetTextLength(sentence, nstore::OtherSide(side), mode) > 0) {
        // Emptying the source leaves a translated pair, emptying the
        // translation an untranslated one.
        return store_->SetTranslated(sentence, source ? 1 : 0, mode, 1);
    }
    return 0;
}

// The value is stored as the sentence's blob offset.
int CeditNEditBase::SetSentenceLevel(int sentence, int32_t offset) {
    return store_->SetBlobOffset(sentence, offset, GetSentMode(), 1);
}

int CeditNEditBase::GetSentenceFlags(int sentence) {
    return store_->GetStatus(sentence, GetSentMode());
}

int CeditNEditBase::SetSentenceFlags(int sentence, uint16_t flags) {
    return store_->SetStatus(sentence, flags, GetSentMode(), 1);
}

int CeditNEditBase::SetSentenceOption(int sentence, uint16_t code) {
    return store_->SetOptionCode(sentence, code, GetSentMode(), 1);
}

int CeditNEditBase::CheckTags(int sentence) {
    return store_->RebuildTagPhrases(sentence, GetSentMode());
}

// The caller owns the buffer, and capacity must be its real size.
int CeditNEditBase::GetEngineSource(int sentence, char* buffer, int capacity) {
    return store_->GetTranslatableText(sentence, buffer, capacity, GetSentMode());
}

int CeditNEditBase::SetTranslateInfo(int sentence, int length, const void* info,
                                     const int16_t* sourcePhrases,
                                     const int16_t* translationPhrases) {
    // The run colours the word links itself (UpdatePhrases) before it stores.
    return store_->StoreEngineResult(sentence, GetSentMode(), length, info, sourcePhrases,
                                     translationPhrases, 0);
}

// The rows are redrawn whether or not the store accepted the translation, and the store's code is
// returned unchanged. UpdatePhrases follows the same pattern.
int CeditNEditBase::StoreTranslation(int sentence, const NEngineTranslation& translation) {
    const short rc = store_->StoreTranslation(sentence, GetSentMode(), translation);
    RedrawSentenceRows(sentence);
    return rc;
}

int CeditNEditBase::UpdatePhrases(int sentence, const void* info, int length,
                                  const int16_t* positions) {
    const short rc = store_->ApplyWordLinks(sentence, GetSentMode(), info, length, positions);
    RedrawSentenceRows(sentence);
    return rc;
}
