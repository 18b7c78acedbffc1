// Texts cut into sentences by the segmenter of their language: a text
// opened as a document, and a translation text filling the translation side.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "client/modules/data/io/dataConversionReason.h"
#include "client/modules/data/io/dataNIo.h"
#include "client/modules/data/io/dataNIoImport.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNTypes.h"
#include "components/docbridge/docbridge.h"
#include "components/msgdesk/msgApi.h"
#include "lib/segment/documentSegmenter.h"
#include "lib/segment/segFlags.h"
#include "platform/codePage.h"

namespace {

// The option code of a sentence cut by the segmenter: 2 itemisation,
// 1 title, 3 a sentence that set the marker character, else 0.
uint16_t SegmentOptionCode(const CSegPos& segment) {
    // The tests are in order of precedence, so a segment with both bit 0x100 and the title
    // attribute gives 2, and a title that also set a marker gives 1.
    if (segment.m_nAttr & 0x100) {
        return 2;
    }
    if (segment.m_nAttr & segflag::kAttrTitle) {
        return 1;
    }
    return segment.m_nMark != 0 ? 3 : 0;
}

// A list label, or text without a letter (numbers, symbols): nothing to
// translate, so it is kept as its own translation.
bool IsSentenceFixed(const CSegPos& segment, std::string_view text) {
    if (segment.m_nAttr & segflag::kAttrNotText) {
        return true;
    }
    // A byte from 0x80 up counts as a letter, so "12-34" is fixed while the same digits typed as
    // double-byte characters are left to translate. An empty text has no letter either and is
    // fixed.
    return std::none_of(text.begin(), text.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
    });
}

bool IsBlankText(std::string_view text) {
    // An empty text counts as blank too, because the search then finds nothing.
    return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

const char* PathOrNull(const std::string& path) {
    // The pointer belongs to the caller's string and lasts as long as that string is neither
    // changed nor destroyed.
    return path.empty() ? nullptr : path.c_str();
}

}  // namespace

std::unique_ptr<CSegMgrBase> CdataNIo::SegmentText(const std::string& text, bool english,
                                                   int limit) {
    // The segmenter takes lengths as int32_t, so a larger text is turned away before the cast
    // below could cut its size. LoadSegmentedBody turns the null into -1000.
    if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        return nullptr;
    }
    std::unique_ptr<CSegMgrBase> segmenter = MakeDocumentSegmenter(
        english, PathOrNull(nonEndAbbrevPath_), PathOrNull(genAbbrevPath_), stop_, limit);
    // The scan's result is used here for messages and does not reach the caller. After a scan that
    // broke off, the caller still gets the segmenter with the segments found so far, and learns of
    // a stop or an exceeded limit from stop_ and the segment count.
    const int rc = segmenter->SegmentPiece(0, text.data(), static_cast<int32_t>(text.size()), true);
    if (rc == CSegMgrBase::kScanOverLimit) {
        messages_.Display(
            kMsgStyleFailure, "%s",
            (DocumentConversionReason(DOCB_ERROR_TOO_LARGE) + plat::Sjis("文の数が ") +
             std::to_string(limit) + plat::Sjis(" を超えています。"))
                .c_str());
    } else if (rc < 0 && rc != CSegMgrBase::kScanStopped) {
        messages_.Display(kMsgStyleNotice, "%s", segmenter->GetScanMessage());
    }
    return segmenter;
}

int CdataNIo::LoadSegmented(int memoryLength, const char* pathOrText, int position,
                            int numberingMode) {
    int result = LoadSegmentedBody(memoryLength, pathOrText, position, numberingMode);
    // A stop and a refusal add no general failure message: the first is no error, and SegmentText
    // has its own message for a text over the sentence limit.
    if (result < 0 && !IsLoadStopped(result) && result != kLoadRefused) {
        messages_.Display(kMsgStyleFileError, 40019, result);
    }
    return result;
}

int CdataNIo::LoadSegmentedBody(int memoryLength, const char* pathOrText, int position,
                                int numberingMode) {
    if (store_ == nullptr) {
        return -1;
    }
    messages_.Display(kMsgStyleStatus, "");
    const bool english = store_->IsEnglishToJapanese();
    std::string text;
    int rc = ReadNormalised(memoryLength, pathOrText, english, false, &text);
    // Zero ends the load quietly; a negative result goes up to LoadSegmented, which reports it.
    if (rc <= 0) {
        return rc;
    }
    if (text.empty()) {
        messages_.Display(kMsgStyleStatus, position == 0 ? 40093u : 40092u);
        return 0;
    }
    messages_.Display(kMsgStyleStatus, 40081, static_cast<int>(text.size()));
    std::unique_ptr<CSegMgrBase> segments = SegmentText(text, english, sentenceLimit_);
    // The stop is looked at before the segments are used, since a stopped scan may have found just
    // part of them. Nothing has been put into the store up to here.
    if (stop_.stop_requested()) {
        return kLoadStopped;
    }
    if (segments == nullptr) {
        return -1000;
    }
    // With a limit of 100, a text of 100 sentences is loaded and one of 101 is refused. A limit of
    // zero or less switches the check off.
    if (sentenceLimit_ > 0 && segments->GetSegmentCount() > sentenceLimit_) {
        return kLoadRefused;
    }
    Import import(*this, *store_, position, numberingMode);
    if (!import.Begin()) {
        return -1;
    }
    const int count = segments->GetSegmentCount();
    // The sentences and the text between them, about the whole text; the
    // memos keep it as it was read, which the store holds as the source.
    const int bytes = static_cast<int>(text.size());
    // Each sentence may have text before it, and the last may have text after it: 3 sentences need
    // up to 7 elements, 2 * 3 + 1.
    if (CdataNSentList* list = store_->GetList();
        list != nullptr && list->Reserve(2 * count + 1, 0, bytes, count) != 0) {
        return -1000;
    }
    size_t end = 0;
    for (int i = 0; i < count; ++i) {
        const CSegPos& segment = *segments->GetSegment(i);
        const auto offset = static_cast<size_t>(segment.GetOffset());
        // A segment that starts before the end of the last one would repeat bytes. The loop ends
        // there, and the rest of the text is kept below as one piece.
        if (offset < end) {
            break;
        }
        // If one sentence covers bytes 0 to 11 and the next starts at 14, the two bytes at 12 go
        // in as text between them.
        if (offset > end && !import.AddBetween(text.substr(end, offset - end))) {
            break;
        }
        std::string sentence = text.substr(offset, static_cast<size_t>(segment.GetLength()));
        // The end comes from the piece really cut, because substr shortens a length that runs past
        // the end of the text.
        end = offset + sentence.size();
        const bool fixed = IsSentenceFixed(segment, sentence);
        // A fixed sentence goes in as its own translation, marked translated and locked; any other
        // starts with an empty translation and no status.
        if (!import.AddPair(sentence, fixed ? sentence : "",
                            fixed ? nsent::kTranslated | nsent::kTransLock : 0, &sentence,
                            SegmentOptionCode(segment))) {
            break;
        }
        import.Progress(40082, count - i - 1);
    }
    if (end < text.size()) {
        import.AddBetween(text.substr(end));
    }
    // A document keeps at least one sentence to edit.
    if (!import.failed && store_->GetSentCount() == 0 &&
        store_->InsertSent(import.after, "", "", 0, 0, nstore::ListMode::kElements, nullptr, 1,
                           0) != 0) {
        import.failed = true;
    }
    return import.EndText();
}

void CdataNIo::InsertTranslationSegments(Import& import, const std::string& text,
                                         const CSegMgrBase& segments, int* position) {
    // *position is the number, counted from one, of the sentence that takes the next translation,
    // and it moves on as each is placed. In a document of 5 sentences, 4 segments from position 4
    // fill sentences 4 and 5, add two new ones and leave *position at 8. Gaps between segments are
    // not inserted.
    const int count = segments.GetSegmentCount();
    bool appending = false;
    size_t end = 0;
    for (int i = 0; i < count; ++i) {
        const CSegPos& segment = *segments.GetSegment(i);
        const auto offset = static_cast<size_t>(segment.GetOffset());
        if (offset < end) {
            break;
        }
        std::string translation = text.substr(offset, static_cast<size_t>(segment.GetLength()));
        end = offset + translation.size();
        bool placed = false;
        if (*position <= store_->GetSentCount()) {
            placed = import.FillTranslation(*position, translation);
        } else {
            // New sentences go after everything the document holds.
            if (!appending) {
                import.after = store_->GetElementCount();
                // The insertion point is moved to the document's end once; later new sentences go
                // where import.after then stands.
                appending = true;
            }
            placed = import.AddPair("", translation, nsent::kTranslated | nsent::kTransLock,
                                    nullptr, SegmentOptionCode(segment));
        }
        if (!placed) {
            // On a failure *position still names the sentence that was not placed, and the text
            // after the last segment is not added.
            return;
        }
        ++*position;
        import.Progress(40082, count - i - 1);
    }
    // Blanks after the last sentence are what joined lines left behind;
    // anything else (after a scan that broke off) is kept.
    if (end < text.size() && !IsBlankText(std::string_view(text).substr(end))) {
        import.AddBetween(text.substr(end));
    }
}
