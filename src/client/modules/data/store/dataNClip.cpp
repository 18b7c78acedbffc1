/*
 * Carries text between the pane's selection and the clipboard. Copy builds the whole text before
 * it opens the clipboard, then stores text and flag in one session; Paste reads both in one
 * session and lets the flag choose how the text is normalized and inserted. Cut is Copy followed
 * by a delete. They need an attached store with a pane, and a clipboard; errors are negative,
 * -1000 meaning out of memory.
 */
#include "client/modules/data/store/dataNClip.h"

#include <new>
#include <string>
#include <vector>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNCharCount.h"
#include "client/modules/data/store/dataNPaneApi.h"
#include "lib/segment/sjisNormalize.h"
#include "platform/clipboard.h"

namespace {

constexpr int kSelRange = 0x04;
constexpr int kSelSides = 0x10;
constexpr int kSelOther = 32;

}  // namespace

short CdataNClip::Attach(CdataNBase* store) {
    if (store == nullptr) {
        return -1;
    }
    store_ = store;
    return 0;
}

int CdataNClip::CanPaste() {
    if (store_ == nullptr || store_->GetPane() == nullptr || clipboard_ == nullptr) {
        return 0;
    }
    CdataNPaneApi* pane = store_->GetPane();
    const int kind = pane->GetSelectionKind();
    if (kind & kSelRange) {
        return 0;
    }
    if ((kind & kSelSides) && pane->GetSentMode() == nstore::ListMode::kSentences) {
        return 0;
    }
    if (!clipboard_->Open()) {
        return 0;
    }
    const bool hasText = clipboard_->HasText();
    // Closed again at once, because Paste calls this check and later opens the clipboard itself.
    clipboard_->Close();
    return hasText ? 1 : 0;
}

short CdataNClip::Copy() {
    if (store_ == nullptr || store_->GetPane() == nullptr || clipboard_ == nullptr) {
        return -1;
    }
    CdataNPaneApi* pane = store_->GetPane();
    const nstore::ListMode mode = pane->GetSentMode();
    const auto [kind, start, end] = pane->GetSelection();
    if (kind == 0 || (kind & kSelRange) || end.sentence < start.sentence) {
        return -1;
    }
    std::string text;
    uint16_t flag = kChars;
    try {
        // Whole sides are copied for each sentence in the range, bit 0x01 choosing the source and
        // 0x02 the translation. Kind 0x13 over sentences 3 to 4 gives four lines and the flag
        // kPairs.
        if ((kind & kSelSides) && kind != kSelOther) {
            const bool src = (kind & 0x01) != 0;
            const bool trn = (kind & 0x02) != 0;
            flag = (src && trn) ? kPairs : (trn ? kTransLines : kSourceLines);
            for (int s = start.sentence; s <= end.sentence; ++s) {
                for (const nstore::Side side : nstore::kBothSides) {
                    if (!(side == nstore::Side::kSource ? src : trn)) {
                        continue;
                    }
                    const int n =
                        store_->GetVisibleLength(s, side, mode, nstore::CharCount::kVisible, 0);
                    std::vector<char> buf(static_cast<size_t>(n) + 1);
                    const int got = store_->GetVisibleText(s, side, buf.data(), n + 1, mode);
                    if (got < 0) {
                        return -1;
                    }
                    text.append(buf.data(), static_cast<size_t>(got));
                    text += "\r\n";
                }
            }
        } else {
            // A character selection must stay within one side of one sentence, as its offsets
            // index that side's visible text.
            if (start.sentence != end.sentence || start.side != end.side ||
                end.offset < start.offset) {
                return -1;
            }
            if (end.offset - start.offset + 1 <= 1) {
                return 0;
            }
            const int n = store_->GetVisibleLength(start.sentence, start.side, mode,
                                                   nstore::CharCount::kVisible, 0);
            std::vector<char> buf(static_cast<size_t>(n) + 1);
            const int got =
                store_->GetVisibleText(start.sentence, start.side, buf.data(), n + 1, mode);
            if (got < 0) {
                return -1;
            }
            // The end offset is exclusive and is cut to the text received: offsets 2 to 5 copy
            // three bytes, or two if only 4 bytes came back.
            const int stop = std::min(end.offset, got);
            if (start.offset >= stop) {
                return 0;
            }
            text.assign(buf.data() + start.offset, static_cast<size_t>(stop - start.offset));
        }
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    if (text.empty()) {
        return 0;
    }
    if (!clipboard_->Open()) {
        return 0;
    }
    clipboard_->Empty();
    if (!clipboard_->SetText(text)) {
        clipboard_->Close();
        return -1;
    }
    // Low byte first, the order in which Paste puts the flag together again.
    const char flagBytes[2] = {static_cast<char>(flag & 0xFF), static_cast<char>(flag >> 8)};
    const bool flagSet = clipboard_->SetPrivate(kFlagFormat, std::string_view(flagBytes, 2));
    clipboard_->Close();
    // When only the flag fails, the text is already on the clipboard, yet the negative result
    // keeps Cut from deleting the selection.
    return flagSet ? 0 : -1;
}

short CdataNClip::Cut() {
    if (store_ == nullptr || store_->GetPane() == nullptr) {
        return -1;
    }
    // The commit comes before the copy, and a nonzero result ends the cut with the selection still
    // in place.
    short rc = store_->CommitCurrent();
    if (rc != 0) {
        return rc;
    }
    store_->ClearUndo();
    rc = Copy();
    if (rc < 0) {
        return rc;
    }
    CdataNPaneApi* pane = store_->GetPane();
    const nstore::ListMode mode = pane->GetSentMode();
    const auto [kind, start, end] = pane->GetSelection();
    if (kind == 0 || (kind & kSelRange)) {
        return -1;
    }
    return store_->DeleteRange(start, end, mode);
}

short CdataNClip::Paste(int format) {
    if (store_ == nullptr || store_->GetPane() == nullptr || clipboard_ == nullptr) {
        return -1;
    }
    // Checked before the commit and the delete, so a refused paste changes nothing in the store.
    if (CanPaste() != 1) {
        return -1;
    }
    CdataNPaneApi* pane = store_->GetPane();
    const nstore::ListMode mode = pane->GetSentMode();
    short rc = store_->CommitCurrent();
    if (rc != 0) {
        return rc;
    }
    store_->ClearUndo();
    if (const auto [kind, start, end] = pane->GetSelection(); kind != 0) {
        rc = store_->DeleteRange(start, end, mode);
        if (rc != 0) {
            return rc;
        }
    }
    // Read after the delete, which can move the caret.
    const nstore::Position caret = pane->Caret();

    if (!clipboard_->Open()) {
        return -1;
    }
    const std::optional<std::string> raw = clipboard_->GetText();
    const std::optional<std::string> flagBlock = clipboard_->GetPrivate(kFlagFormat);
    clipboard_->Close();
    if (!raw.has_value() || raw->empty()) {
        return -1;
    }
    // Two stored bytes give 0 to 65535, so -2 cannot be mistaken for a flag. The casts to unsigned
    // char below keep bytes of 0x80 and up from turning negative; kChars therefore arrives as
    // 65535, not -1.
    int flag = -2;  // no private flag
    if (flagBlock.has_value() && flagBlock->size() >= 2) {
        flag = static_cast<unsigned char>((*flagBlock)[0]) |
               (static_cast<unsigned char>((*flagBlock)[1]) << 8);
    }
    int insertFormat = format;
    if (format == -1) {
        if (flag != -2) {
            insertFormat = flag;
        } else {
            // Text without a flag gets 3 above 1024 bytes or outside the sentence list: in
            // kSentences mode 1024 bytes still give -1 and 1025 give 3. Both values join lines
            // below.
            insertFormat = (raw->size() > 1024 || mode != nstore::ListMode::kSentences) ? 3 : -1;
        }
    }
    // Lines and pairs keep their line breaks, so several copied sentences
    // paste as several sentences; characters join them.
    const bool keepLines = insertFormat == 0 || insertFormat == 1 || insertFormat == 2;
    std::string text;
    try {
        // The normalizers are not told how much room the buffer has, so it must be large enough
        // beforehand; the text is cut to the returned length afterwards.
        text.resize(raw->size() * 2 + 1);
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    size_t n = 0;
    if (keepLines) {
        n = NormalizeSjisText(text.data(), raw->data(), raw->size(), false, false);
    } else {
        const bool join = store_->IsEnglishToJapanese() && caret.side == nstore::Side::kSource;
        n = NormalizeSjisTextJoinLines(text.data(), raw->data(), raw->size(), join, false);
    }
    text.resize(n);
    // Copy ends its last line with a break too; left in, it would trail behind the last pasted
    // sentence. Text made up of breaks alone ends up empty and is refused.
    while (keepLines && !text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    if (text.empty()) {
        return -1;
    }
    return store_->InsertDocument(caret, text.c_str(), static_cast<int>(text.size()), insertFormat,
                                  mode, 0);
}
