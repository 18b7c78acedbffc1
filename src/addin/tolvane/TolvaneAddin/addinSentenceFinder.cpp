/*
 * Finds the neighbour of a selection by segmenting the whole text anew on each call. Sentences
 * turns the segmenter's result into byte ranges, and FindSentenceRange walks them in order and
 * copies its choice into the caller's range.
 */
#include "addin/tolvane/TolvaneAddin/addinSentenceFinder.h"

#include <limits>
#include <vector>

#include "lib/segment/segFlags.h"
#include "lib/segment/segmentMgrJ.h"

namespace {

std::vector<DaddinByteRange> Sentences(const std::string& text) {
    std::vector<DaddinByteRange> sentences;
    // The segmenter takes a 32-bit length, so a longer text yields no sentences instead of a
    // truncated size.
    if (text.empty() || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return sentences;
    }
    CSegmentMgr_J segmenter;
    segmenter.m_nMode = segflag::kModeBodiesOnly;
    // A scan abandoned part-way keeps the sentences found before it.
    segmenter.SegmentPiece(0, text.data(), static_cast<int32_t>(text.size()), true);
    for (int i = 0; i < segmenter.GetSegmentCount(); ++i) {
        const CSegPos* segment = segmenter.GetSegment(i);
        if (segment->GetLength() > 0) {
            sentences.push_back({static_cast<std::size_t>(segment->GetOffset()),
                                 static_cast<std::size_t>(segment->GetLength())});
        }
    }
    return sentences;
}

}  // namespace

bool FindSentenceRange(bool next, const std::string& text, DaddinByteRange* range) {
    if (range->start > text.size()) {
        return false;
    }
    const std::size_t start = range->start;
    const std::size_t end = range->start + range->length;
    const std::vector<DaddinByteRange> sentences = Sentences(text);
    const DaddinByteRange* found = nullptr;
    for (const DaddinByteRange& sentence : sentences) {
        const bool same = sentence.start == start && sentence.length == range->length;
        if (next) {
            // With sentences at 0 to 10 and 10 to 18, a caret at 4 gives the first. Selecting
            // exactly the first makes it the same range, so the second is taken.
            if (sentence.start + sentence.length >= end && !same) {
                found = &sentence;
                break;
            }
        } else if (sentence.start < start) {
            // Each match replaces the one before, so the last sentence starting ahead of the
            // selection remains. Stopping at the first later start relies on ascending order.
            found = &sentence;
        } else {
            break;
        }
    }
    if (found == nullptr) {
        return false;
    }
    *range = *found;
    return true;
}
