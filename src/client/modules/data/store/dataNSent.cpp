/*
 * Holds one sentence of the list as a working copy: both texts with their attribute words and
 * phrases, the memo and the header fields. Alloc makes the buffers and ties the object to a store
 * and a list. Load copies an element in, the setters change the copy, and Commit writes it back
 * and unloads it. Load overwrites whatever is held, so pending edits must be committed first.
 * While Load and Commit run, notify_ is 0, which mutes messages and repaints.
 */
#include "client/modules/data/store/dataNSent.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>

#include "client/modules/data/store/dataNAttrWords.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNPaneApi.h"
#include "client/modules/data/store/dataNSentList.h"
#include "components/msgdesk/msgDisplay.h"
#include "lib/segment/sjisClass.h"
#include "lib/segment/sjisNormalize.h"

namespace {

constexpr int kInitialCapacity = 5000;

// A half-width katakana character, not the trail byte of a double-byte one:
// a text without any loads back unchanged, so its phrases keep their bytes.
bool HasHalfWidthKana(const char* text, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A double-byte character is passed over whole, since its trail byte may lie in the range
        // of the half-width katakana.
        if (IsSjisLeadByte(c) && i + 1 < n) {
            ++i;
        } else if (IsHalfWidthKana(c)) {
            return true;
        }
    }
    return false;
}

}  // namespace

short CdataNSent::Alloc(CdataNBase* store, CdataNSentList* list) {
    if (store == nullptr || list == nullptr) {
        return -1;
    }
    try {
        for (const nstore::Side side : nstore::kBothSides) {
            SideText* s = &sides_[side];
            s->text.assign(kInitialCapacity, '\0');
            s->attrs.assign(kInitialCapacity, 0);
            s->phrases.assign(nphrase::kTableWords, 0);
            s->capacity = kInitialCapacity;
            s->length = 0;
        }
        memo_.assign(kInitialCapacity, '\0');
        memoCapacity_ = kInitialCapacity;
    } catch (const std::bad_alloc&) {
        // The buffers are given up together, so no side is left with a text but no words. With
        // memoCapacity_ at 0, SetMemo refuses with -1.
        sides_ = {};
        std::vector<char>().swap(memo_);
        memoCapacity_ = 0;
        return -1000;
    }
    // Taken only once the buffers exist; Load refuses while list_ is null.
    store_ = store;
    list_ = list;
    Unload();
    return 0;
}

CdataNPaneApi* CdataNSent::Pane() const {
    return store_ != nullptr ? store_->GetPane() : nullptr;
}

bool CdataNSent::IsEnglishToJapanese() const {
    return store_ != nullptr && store_->IsEnglishToJapanese();
}

void CdataNSent::Message(int style, int id) {
    // Counted before the mute is looked at, so a refusal leaves its trace even when notify_ keeps
    // the message from showing.
    if (style == kMsgStyleEditRefusal) {
        ++refusals_;
    }
    if (store_ != nullptr && notify_ == 1) {
        store_->ShowMessage(static_cast<unsigned>(style), static_cast<unsigned>(id));
    }
}

NSideView CdataNSent::View(nstore::Side side) const {
    const SideText& s = GetSide(side);
    // The view points into this object's buffers, which Grow may move, so a view taken before an
    // edit must not be used after it.
    return NSideView{s.text.data(), s.attrs.data(), s.length, s.phrases.data(), {}};
}

short CdataNSent::Grow(nstore::Side side, int n) {
    SideText& s = SideRef(side);
    if (s.capacity == 0) {
        return -1;
    }
    // n counts the terminator as well. From the first 5000, n = 4990 needs 5006, so both vectors
    // go to 5262 entries and the capacity is noted as 5006.
    if (s.capacity >= n + 16) {
        return 0;
    }
    try {
        s.text.resize(static_cast<size_t>(n) + 272, '\0');
        s.attrs.resize(static_cast<size_t>(n) + 272, 0);
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    // Raised only after both vectors have grown: if the second allocation fails, the old capacity
    // still holds for text and words alike.
    s.capacity = n + 16;
    return 0;
}

void CdataNSent::Unload() {
    for (const nstore::Side side : nstore::kBothSides) {
        SideText* s = &sides_[side];
        // The buffers keep their size for the next Load; a terminator and a zero first phrase word
        // are enough to empty a side.
        s->length = 0;
        if (!s->text.empty()) {
            s->text[0] = '\0';
            s->attrs[0] = 0;
            s->phrases[0] = 0;
        }
    }
    if (!memo_.empty()) {
        memo_[0] = '\0';
    }
    optionCode_ = 0;
    status_ = 0;
    loadedStatus_ = 0;
    blobOffset_ = -1;
    marks_ = 0;
    number_ = 0;
    index_ = 0;
}

void CdataNSent::SetPosition(const nstore::Position& caret, nstore::ListMode mode) {
    // number_ stays as the caller counted it, by mode, while index_ holds the element index that
    // Load worked out. The caret's trail is not kept.
    number_ = caret.sentence;
    caretOffset_ = caret.offset;
    caretSide_ = caret.side;
    mode_ = mode;
}

short CdataNSent::Load(const nstore::Position& caret, nstore::ListMode mode) {
    const int address = caret.sentence;
    if (list_ == nullptr) {
        return -1;
    }
    // An address below 1 names no sentence: just the caret is noted, and a sentence already held
    // stays as it is.
    if (address < 1) {
        SetPosition(caret, mode);
        return 0;
    }
    const int index = list_->IndexOf(address, mode);
    if (index == 0) {
        return -1;
    }
    notify_ = 0;
    // The source has to come first: setting its bytes clears the target's phrases, which would be
    // lost if the target had been loaded before it.
    for (const nstore::Side side : nstore::kBothSides) {
        // A stored text is taken byte for byte with its words: it was made
        // whole when it came in, and normalising it again here could pair a
        // lone lead byte with the byte after it (as a join leaves them) and
        // move every byte behind, away from its words and phrases.
        const NSideView stored = list_->SideAt(index, side);
        const std::string_view text(
            stored.text != nullptr ? stored.text : "",
            stored.text != nullptr ? static_cast<size_t>(stored.length) : 0);
        short rc = SetSideBytes(side, text, nullptr);
        if (rc == 0) {
            // Phrases follow the text because SetSideBytes empties the side's phrase table.
            rc = SetPhrases(side, stored.phrases);
        }
        if (rc != 0) {
            // The buffers may now mix two sentences, so nothing is left loaded that a later Commit
            // could write back.
            Unload();
            notify_ = 1;
            return rc;
        }
        if (stored.attrs != nullptr) {
            // Replaces the default words SetSideBytes made. One word more than the text has bytes
            // is copied, for the terminator: 5 bytes of text take 6 words, 12 bytes.
            std::memcpy(SideRef(side).attrs.data(), stored.attrs, (text.size() + 1) * 2);
        }
    }
    const short rc = SetMemo(list_->MemoAt(index));
    if (rc != 0) {
        Unload();
        notify_ = 1;
        return rc;
    }
    const NHEADER_ITEM& item = list_->Header().Item(index);
    blobOffset_ = item.blobOffset;
    optionCode_ = item.optionCode;
    status_ = item.status;
    // Kept beside status_ so that GetSentCountDelta can tell whether the separator bit has changed
    // since.
    loadedStatus_ = status_;
    marks_ = list_->Header().GetMarks(index);
    list_->Header().cachedIndex = index;
    SetPosition(caret, mode);
    index_ = index;
    notify_ = 1;
    return 0;
}

short CdataNSent::Commit() {
    // With nothing loaded there is nothing to write, which counts as success.
    if (!IsLoaded() || list_ == nullptr) {
        return 0;
    }
    const int index = index_;
    if (!list_->Header().IsValidIndex(index)) {
        return -1;
    }
    notify_ = 0;
    short rc = 0;
    for (const nstore::Side side : nstore::kBothSides) {
        // The first failure stops all later writes, the memo and header fields included, and its
        // code is returned.
        if (rc != 0) {
            break;
        }
        const SideText& s = GetSide(side);
        rc = list_->SetText(index, side, s.text.data(), nstore::ListMode::kElements);
        if (rc == 0) {
            rc = list_->SetAttrs(index, side, s.attrs.data(), nstore::ListMode::kElements);
        }
        if (rc == 0) {
            rc = list_->SetPhrases(index, side, s.phrases.data(), nstore::ListMode::kElements);
        }
    }
    if (rc == 0) {
        rc = list_->SetMemo(index, nstore::ListMode::kElements, memo_.data());
    }
    if (rc == 0) {
        NHEADER_ITEM& item = list_->Header().Item(index);
        item.blobOffset = blobOffset_;
        item.optionCode = optionCode_;
        // The status goes through SetFlags rather than straight into the item, because a changed
        // separator bit renumbers the elements behind it.
        rc = list_->Header().SetFlags(index, status_);
        if (rc == 0) {
            rc = list_->Header().SetMarks(index, marks_);
        }
    }
    notify_ = 1;
    // After a success the sentence must be loaded again before further edits. After a failure it
    // stays loaded with its edits.
    if (rc == 0) {
        Unload();
    }
    return rc;
}

void CdataNSent::SetStatus(uint16_t status, int notifyFlag) {
    // Bits outside these are dropped from what the caller passes.
    uint16_t word = status & (nsent::kOriginMask | nsent::kTranslated | nsent::kTransLock |
                              nsent::kKept | nsent::kSeparator | nsent::kUserLock);
    // Newly locking a sentence also marks it translated, but only for a caller that asks for
    // notification; a silent change takes the bits as given.
    if ((word & nsent::kTransLock) && !(status_ & nsent::kTransLock) && notifyFlag == 1) {
        word |= nsent::kTranslated;
    }
    // Runs after the lock rule and so wins over it: a separator turned back into a sentence starts
    // untranslated even when the same call locks it.
    if (!(word & nsent::kSeparator) && (status_ & nsent::kSeparator)) {
        word &= ~nsent::kTranslated;
    }
    // The side the caret goes to when the sentence's translated state flips.
    std::optional<nstore::Side> hint;
    if ((status_ & nsent::kTranslated) && !(word & nsent::kTranslated)) {
        hint = nstore::Side::kSource;
    } else if (!(status_ & nsent::kTranslated) && (word & nsent::kTranslated)) {
        hint = nstore::Side::kTarget;
    }
    if (word == status_) {
        return;
    }
    status_ = word;
    CdataNPaneApi* pane = Pane();
    if (pane != nullptr && notify_ == 1 && notifyFlag == 1) {
        // The caret follows the flip only where sentences are addressed by element; in the other
        // mode just the marks are repainted.
        if (hint.has_value() && mode_ == nstore::ListMode::kElements) {
            pane->ClearPairSelection(0);
            pane->SetCaretPos({.sentence = number_, .side = *hint}, mode_);
        }
        pane->RedrawRows(0, 1, -1, nreason::kMarks);
    }
}

void CdataNSent::ClearOrigin() {
    if ((status_ & 0xFF00) == 0) {
        return;
    }
    // Drops the high byte alone: 0x0308 becomes 0x0008, so the separator bit and its neighbours
    // survive.
    status_ &= 0x00FF;
    CdataNPaneApi* pane = Pane();
    if (pane != nullptr && notify_ == 1) {
        pane->RedrawRows(0, 1, -1, nreason::kMarks);
    }
}

void CdataNSent::SetOptionCode(uint16_t code, int notifyFlag) {
    if (code == optionCode_) {
        return;
    }
    optionCode_ = code;
    CdataNPaneApi* pane = Pane();
    if (pane != nullptr && notify_ == 1 && notifyFlag == 1) {
        pane->RedrawRows(0, 1, -1, nreason::kMarks);
    }
}

short CdataNSent::SetMemo(const char* text) {
    if (memoCapacity_ == 0) {
        return -1;
    }
    const char* t = text != nullptr ? text : "";
    // The terminator is counted, so the copy below brings it along and a null text leaves an empty
    // memo.
    const int n = static_cast<int>(std::strlen(t)) + 1;
    if (memoCapacity_ < n + 16) {
        try {
            memo_.resize(static_cast<size_t>(n) + 272, '\0');
        } catch (const std::bad_alloc&) {
            return -1000;
        }
        memoCapacity_ = n + 16;
    }
    std::memcpy(memo_.data(), t, static_cast<size_t>(n));
    return 0;
}

short CdataNSent::SetSideText(nstore::Side side, const char* text, int rebuild) {
    // A new source also takes the target's phrases with it, while a new target leaves the source's
    // alone.
    if (side == nstore::Side::kSource) {
        ClearPhrases(nstore::Side::kTarget);
    }
    const char* t = text != nullptr ? text : "";
    size_t n = std::strlen(t);
    std::vector<char> normalised;
    if (HasHalfWidthKana(t, n)) {
        try {
            // Room for each byte to become two, and the terminator: 3 bytes get 7. The vector is
            // declared outside this block because t points into it until PutSideBytes has copied
            // the text.
            normalised.resize(n * 2 + 1);
        } catch (const std::bad_alloc&) {
            return -1000;
        }
        const bool join = side == nstore::Side::kSource && IsEnglishToJapanese();
        n = NormalizeSjisTextJoinLines(normalised.data(), t, n, join, false);
        normalised[n] = '\0';
        t = normalised.data();
    }
    const short rc = PutSideBytes(side, std::string_view(t, n), nullptr);
    if (rc == 0 && rebuild != 0) {
        RebuildAttrs(side, -1, notify_);
    }
    return rc;
}

short CdataNSent::SetSideBytes(nstore::Side side, std::string_view text, const uint16_t* words) {
    if (side == nstore::Side::kSource) {
        ClearPhrases(nstore::Side::kTarget);
    }
    return PutSideBytes(side, text, words);
}

short CdataNSent::PutSideBytes(nstore::Side side, std::string_view text, const uint16_t* words) {
    // The room is made before anything of the side changes, so a failure leaves its text, words
    // and phrases as they were.
    const short rc = Grow(side, static_cast<int>(text.size()) + 1);
    if (rc != 0) {
        return rc;
    }
    SideText& s = SideRef(side);
    std::memcpy(s.text.data(), text.data(), text.size());
    s.text[text.size()] = '\0';
    s.length = static_cast<int>(text.size());
    // The side's phrases described the text this one replaces.
    if (!s.phrases.empty()) {
        s.phrases[0] = 0;
    }
    // The defaults come first, so the side has words even when the caller passes none; given words
    // then replace those of the text's bytes.
    NDefaultAttrs(s.text.data(), s.length, s.attrs.data());
    if (words != nullptr) {
        std::memcpy(s.attrs.data(), words, text.size() * 2);
    }
    return 0;
}

void CdataNSent::RebuildAttrs(nstore::Side side, int colour, int notifyFlag) {
    SideText& s = SideRef(side);
    NRebuildAttrs(s.text.data(), s.length, s.attrs.data(), colour);
    // The flag decides about the phrases, not about repainting: 1 drops them, any other value
    // keeps them beside the new words.
    if (notifyFlag == 1) {
        ClearPhrases(side);
    }
}

short CdataNSent::SetAttrs(nstore::Side side, const uint16_t* words) {
    if (words == nullptr) {
        return -1;
    }
    SideText& s = SideRef(side);
    // Reads one word per byte of the current text, so the text must be set first and words must
    // hold at least s.length entries.
    std::memcpy(s.attrs.data(), words, static_cast<size_t>(s.length) * 2);
    return 0;
}

int CdataNSent::GetSentCountDelta() const {
    if (!IsLoaded()) {
        return 0;
    }
    // Tells how the number of sentences will change with Commit: a separator turned into a
    // sentence gives 1, the reverse -1. It must be asked before Commit, which unloads the
    // sentence.
    const bool was = (loadedStatus_ & nsent::kSeparator) != 0;
    const bool is = (status_ & nsent::kSeparator) != 0;
    if (!was && is) {
        return -1;
    }
    if (was && !is) {
        return 1;
    }
    return 0;
}

int NTranslatableText(const char* source, uint16_t* attrs, int n, bool englishToJapanese,
                      char* buffer, int capacity) {
    if (buffer == nullptr || capacity < 1) {
        return -1;
    }
    const auto* text = reinterpret_cast<const unsigned char*>(source);
    auto isBlank = [&](int i) { return (attrs[i] & nattr::kClassMask) == nattr::kBlank; };
    // Hides leading blanks in attrs itself and steps over bytes already hidden, whose words stay
    // unchanged. The walk ends at the first visible byte that is not blank; a text of blanks alone
    // is hidden whole and yields 0.
    for (int i = 0; i < n && (isBlank(i) || !nattr::IsVisibleChar(attrs[i])); ++i) {
        attrs[i] &= isBlank(i) ? ~nattr::kVisible : 0xFFFF;
    }
    for (int i = n - 1; i >= 0 && (isBlank(i) || !nattr::IsVisibleChar(attrs[i])); --i) {
        attrs[i] &= isBlank(i) ? ~nattr::kVisible : 0xFFFF;
    }
    if (!englishToJapanese) {
        // A blank between a single-byte and a double-byte character only
        // separates scripts; the engine must not see it.
        int prevClass = -1;  // class of the previous visible character
        for (int i = 0; i < n; ++i) {
            if (!nattr::IsVisibleChar(attrs[i])) {
                continue;
            }
            const uint16_t cls = attrs[i] & nattr::kClassMask;
            // Only a blank followed by a double-byte character and not preceded by one is hidden.
            // Of two blanks in such a place the first stays, since the next visible byte after it
            // is a blank, and the second goes.
            if (cls == nattr::kBlank && prevClass != nattr::kLead && prevClass != nattr::kTrail) {
                int j = i + 1;
                while (j < n && !nattr::IsVisibleChar(attrs[j])) {
                    ++j;
                }
                if (j < n && (attrs[j] & nattr::kClassMask) == nattr::kLead) {
                    attrs[i] &= ~nattr::kVisible;
                    continue;
                }
            }
            prevClass = cls;
        }
    }
    int out = 0;
    int chars = 0;
    for (int i = 0; i < n; ++i) {
        if (!nattr::IsVisibleChar(attrs[i])) {
            continue;
        }
        // One place is kept for the terminator, so a capacity of 4 takes 3 bytes. A longer text
        // yields an empty buffer and -1 rather than a cut one, but the blanks hidden above stay
        // hidden.
        if (out + 1 >= capacity) {
            buffer[0] = '\0';
            return -1;
        }
        const uint16_t cls = attrs[i] & nattr::kClassMask;
        buffer[out++] = cls == nattr::kBlank ? ' ' : static_cast<char>(text[i]);
        // Goes up once per byte written, so a double-byte character counts two.
        ++chars;
    }
    buffer[out] = '\0';
    return chars;
}

int CdataNSent::GetTranslatableText(char* buffer, int capacity) {
    SideText& source = sides_[nstore::Side::kSource];
    // The sentence's own words are passed, not a copy, so the blanks hidden here stay hidden in it
    // and a later Commit stores them that way.
    return NTranslatableText(source.text.data(), source.attrs.data(), source.length,
                             IsEnglishToJapanese(), buffer, capacity);
}
