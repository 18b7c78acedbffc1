/*
 * Packs a sentence, its translation and the links between their words into one string, and reads
 * such a string back. The string holds a two-byte mark, the number of values, the values (header,
 * nodes, ranges, child list) and the two texts, each closed by a zero byte. Links count characters
 * while the table counts bytes, so EncodeAlignment converts with SjisByteOffset and
 * DecodeAlignment goes back through CharRange. Both functions depend on the same order of values;
 * a change in one needs the same change in the other.
 */
#include "components/mtbridge/gloss/glossAlignment.h"

#include "components/mtbridge/gloss/glossPos.h"
#include "components/mtbridge/mtBridgeInfoCode.h"
#include "platform/sjisChar.h"

namespace gloss {
namespace {

constexpr int kHeaderValues = 8;
constexpr int kNodeValues = 7;
// Stands in the last header value when the string carries the texts alone, without nodes.
constexpr std::int32_t kNoTree = 4095;

// The table's ranges are byte positions, as the program colours them: a
// double-byte character counts two.
void AddByteRange(std::vector<std::int32_t>& ranges, std::string_view text, int start, int length) {
    // In a text of "a" and one double-byte character, start 1 and length 1 become offset 1 and
    // length 2.
    const size_t from = SjisByteOffset(text, start);
    const size_t to = SjisByteOffset(text, start + length);
    ranges.insert(ranges.end(),
                  {static_cast<std::int32_t>(from), static_cast<std::int32_t>(to - from)});
}

// A byte range of the table back in characters; false when it does not lie
// on whole characters of the text.
bool CharRange(std::string_view text, std::int32_t byteStart, std::int32_t byteLength, int* start,
               int* length) {
    // The signs are tested first, because a negative number cast to size_t would become a huge
    // one.
    if (byteStart < 0 || byteLength < 0 ||
        static_cast<size_t>(byteStart) + static_cast<size_t>(byteLength) > text.size()) {
        return false;
    }
    const auto from = static_cast<size_t>(byteStart);
    const auto to = from + static_cast<size_t>(byteLength);
    *start = SjisCharCount(text.substr(0, from));
    *length = SjisCharCount(text.substr(from, to - from));
    // Converting back exposes a cut character: byte 1 inside a leading double-byte character
    // counts as one character, whose offset is 2, so the range is refused.
    return SjisByteOffset(text, *start) == from && SjisByteOffset(text, *start + *length) == to;
}

}  // namespace

int SjisCharCount(std::string_view text) {
    int count = 0;
    for (size_t i = 0; i < text.size(); i += plat::SjisCharLength(text, i)) {
        ++count;
    }
    return count;
}

// Walks from the start of the text on each call, as characters differ in width, and stops at the
// end when chars is larger than the text has.
size_t SjisByteOffset(std::string_view text, int chars) {
    size_t i = 0;
    for (int c = 0; c < chars && i < text.size(); ++c) {
        i += plat::SjisCharLength(text, i);
    }
    return i;
}

std::string EncodeAlignment(const CglossAlignment& alignment, bool japaneseSource) {
    const int words = static_cast<int>(alignment.links.size());
    std::vector<std::int32_t> ranges;
    std::vector<std::int32_t> nodes;
    for (const CglossLink& link : alignment.links) {
        // A range takes two values, so half the size is the index of this link's first range. The
        // source range is added before the translation's, and the two flags that follow tell the
        // decoder which of them exist.
        nodes.push_back(static_cast<std::int32_t>(ranges.size() / 2));
        nodes.push_back(link.srcLength > 0 ? 1 : 0);
        nodes.push_back(link.trnLength > 0 ? 1 : 0);
        nodes.push_back(0);
        nodes.push_back(0);
        // Any negative id is stored as -1, the lowest one DecodeAlignment accepts.
        nodes.push_back(link.dictId < 0 ? -1 : link.dictId);
        nodes.push_back(link.pos);
        if (link.srcLength > 0) {
            AddByteRange(ranges, alignment.source, link.srcStart, link.srcLength);
        }
        if (link.trnLength > 0) {
            AddByteRange(ranges, alignment.translation, link.trnStart, link.trnLength);
        }
    }
    // The sentence's own node comes last, after one node for each link; it has no range, and its
    // fifth value is the number of words.
    nodes.insert(nodes.end(), {0, 0, 0, 0, words, -1, kCodeSentence});
    const int nodeCount = words + 1;
    std::vector<std::int32_t> values(kHeaderValues, 0);
    // Offsets count two bytes for each value. With two words linked on both sides, the nodes start
    // at 16, the 21 node values put the ranges at 58, the 8 range values put the child list at 74,
    // and the texts follow at 78.
    const std::int32_t nodeOffset = kHeaderValues * 2;
    const auto rangeOffset = static_cast<std::int32_t>(nodeOffset + nodes.size() * 2);
    const auto childOffset = static_cast<std::int32_t>(rangeOffset + ranges.size() * 2);
    const std::int32_t textOffset = childOffset + words * 2;
    const size_t tableBytes = static_cast<size_t>(textOffset) + alignment.source.size() + 1 +
                              alignment.translation.size() + 1;
    // Too large a table is left out whole: the header keeps its eight values, with a node count of
    // 0, and decoding gives both texts and no links.
    if (tableBytes > kMaxTableBytes) {
        values[7] = kNoTree;
        nodes.clear();
        ranges.clear();
    } else {
        values = {nodeCount,
                  0,
                  nodeOffset,
                  rangeOffset,
                  childOffset,
                  textOffset,
                  textOffset + static_cast<std::int32_t>(alignment.source.size()) + 1,
                  0};
        values.insert(values.end(), nodes.begin(), nodes.end());
        values.insert(values.end(), ranges.begin(), ranges.end());
        for (int i = 0; i < words; ++i) {
            values.push_back(i);
        }
    }
    std::string out = japaneseSource ? "J1" : "E1";
    mtbridge::PutInfoCode(out, static_cast<std::int32_t>(values.size()));
    for (std::int32_t v : values) {
        mtbridge::PutInfoCode(out, v);
    }
    // Neither text may hold a zero byte, because the decoder splits them at the first two zeros
    // behind the values.
    out.append(alignment.source);
    out.push_back('\0');
    out.append(alignment.translation);
    out.push_back('\0');
    return out;
}

bool DecodeAlignment(std::string_view info, CglossAlignment* alignment) {
    if (info.size() < 2 || (info.substr(0, 2) != "J1" && info.substr(0, 2) != "E1")) {
        return false;
    }
    size_t pos = 2;
    std::int32_t count = 0;
    // A count beyond the size of the whole string is refused before memory is reserved for that
    // many values.
    if (!mtbridge::GetInfoCode(info, pos, count) || count < kHeaderValues ||
        static_cast<size_t>(count) > info.size()) {
        return false;
    }
    std::vector<std::int32_t> values(static_cast<size_t>(count));
    for (std::int32_t& v : values) {
        if (!mtbridge::GetInfoCode(info, pos, v)) {
            return false;
        }
    }
    // After the last value pos stands on the source text, so the texts are found from there and
    // the header's text offsets are not used.
    const size_t sourceEnd = info.find('\0', pos);
    if (sourceEnd == std::string_view::npos) {
        return false;
    }
    const size_t translationEnd = info.find('\0', sourceEnd + 1);
    if (translationEnd == std::string_view::npos) {
        return false;
    }
    // Filled apart from the caller's object, which therefore keeps its old content whenever false
    // is returned.
    CglossAlignment decoded;
    decoded.source = std::string(info.substr(pos, sourceEnd - pos));
    decoded.translation = std::string(info.substr(sourceEnd + 1, translationEnd - sourceEnd - 1));
    const std::int32_t nodeCount = values[0];
    if (values[7] != kNoTree && nodeCount > 0) {
        // Halves a byte offset into an index of values. The -2 for a place outside the table fails
        // the tests below, which want range numbers and offsets from 0 up and an id from -1 up.
        const auto valueAt = [&](std::int32_t byteOffset, std::int32_t index) -> std::int32_t {
            const std::int64_t at = byteOffset / 2 + std::int64_t{index};
            return at >= 0 && at < count ? values[static_cast<size_t>(at)] : -2;
        };
        // Stops one short of nodeCount, since the last node is the sentence and not a link.
        for (std::int32_t n = 0; n + 1 < nodeCount; ++n) {
            std::int32_t node[kNodeValues];
            for (int k = 0; k < kNodeValues; ++k) {
                node[k] = valueAt(values[2], n * kNodeValues + k);
            }
            CglossLink link;
            int range = node[0];
            if (node[0] < 0 || node[5] < -1) {
                return false;
            }
            if (node[1] > 0) {
                if (!CharRange(decoded.source, valueAt(values[3], range * 2),
                               valueAt(values[3], range * 2 + 1), &link.srcStart,
                               &link.srcLength)) {
                    return false;
                }
                // The translation's range follows the source's; for a link without a source side
                // it is the first one, so range stays put.
                ++range;
            }
            if (node[2] > 0 &&
                !CharRange(decoded.translation, valueAt(values[3], range * 2),
                           valueAt(values[3], range * 2 + 1), &link.trnStart, &link.trnLength)) {
                return false;
            }
            link.dictId = node[5];
            link.pos = static_cast<std::int16_t>(node[6]);
            decoded.links.push_back(link);
        }
    }
    *alignment = std::move(decoded);
    return true;
}

}  // namespace gloss
