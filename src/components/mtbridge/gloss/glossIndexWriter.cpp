/*
 * Turns parsed dictionary entries into one byte string that can be searched by Japanese or English
 * text. One pass over the entries fills the entry records, a shared text pool and two key lists;
 * the lists are then sorted, and header, records, keys and pool are written in that order. Records
 * and keys hold pool offsets instead of text. The EDICT function converts and splits the raw file,
 * then hands what it parsed to the same builder.
 */
#include "components/mtbridge/gloss/glossIndexWriter.h"

#include <algorithm>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "components/mtbridge/gloss/glossEquivalentRank.h"
#include "platform/byteBuffer.h"
#include "platform/codePageConverter.h"

namespace gloss {
namespace {

// Equal texts given to Add share one offset, so comparing two such offsets compares the texts; the
// removal of duplicate keys relies on it.
class CPool {
  public:
    std::uint32_t Add(std::string_view text) {
        auto found = offsets_.find(std::string(text));
        if (found != offsets_.end()) {
            return found->second;
        }
        const auto offset = static_cast<std::uint32_t>(bytes_.size());
        bytes_.append(text);
        bytes_.push_back('\0');
        offsets_.emplace(std::string(text), offset);
        return offset;
    }
    // These bytes get no terminator and are not entered in offsets_, so Add never shares them.
    std::uint32_t AddRaw(std::string_view bytes) {
        const auto offset = static_cast<std::uint32_t>(bytes_.size());
        bytes_.append(bytes);
        return offset;
    }
    // Reads up to the next NUL. The view points into bytes_ and may dangle once the pool grows, so
    // the sorts use it only after the last text is in.
    std::string_view At(std::uint32_t offset) const { return bytes_.c_str() + offset; }
    const std::string& Bytes() const { return bytes_; }

  private:
    std::string bytes_;
    std::unordered_map<std::string, std::uint32_t> offsets_;
};

struct CJapaneseKey {
    std::uint32_t text;
    std::uint32_t entry;
};

struct CEnglishKey {
    std::uint32_t text;
    std::uint32_t entry;
    std::uint16_t gloss;
    std::uint16_t flags;
    CglossEquivalentRanker::CRank rank;
};

}  // namespace

// Every entry needs at least one headword, since front() is taken unchecked; readings may be
// empty.
std::string BuildGlossIndex(const std::vector<CglossEdictEntry>& entries) {
    const CglossEquivalentRanker ranker(entries);
    CPool pool;
    std::string entryBytes;
    plat::ByteWriter entryWriter(entryBytes);
    std::vector<CJapaneseKey> japanese;
    std::vector<CEnglishKey> english;
    for (size_t i = 0; i < entries.size(); ++i) {
        const CglossEdictEntry& e = entries[i];
        const auto index = static_cast<std::uint32_t>(i);
        std::string block;
        plat::ByteWriter blockWriter(block);
        // The count is stored in 16 bits, so glosses past 65,535 are dropped.
        const size_t glossCount = std::min<size_t>(e.glosses.size(), 0xFFFF);
        for (size_t g = 0; g < glossCount; ++g) {
            blockWriter.U16(e.glosses[g].pos);
            blockWriter.Bytes(e.glosses[g].text);
            blockWriter.U8(0);
            const std::string key = EnglishKeyOfGloss(e.glosses[g].text);
            // A gloss without a key still stands in the block, so gloss numbers keep matching
            // block positions.
            if (!key.empty()) {
                const auto gloss = static_cast<std::uint16_t>(g);
                english.push_back({pool.Add(key), index, gloss,
                                   static_cast<std::uint16_t>(
                                       ranker.WritesReading(index, gloss) ? kKeyReading : 0),
                                   ranker.Rank(index, gloss, key)});
            }
        }
        entryWriter.U32(pool.Add(e.headwords.front()));
        entryWriter.U32(e.readings.empty() ? kNoText : pool.Add(e.readings.front()));
        // The block is added whole after the loop, because the keys added meanwhile go to the same
        // pool and would split it.
        entryWriter.U32(pool.AddRaw(block));
        entryWriter.U16(static_cast<std::uint16_t>(glossCount));
        entryWriter.U8(e.common ? 1 : 0);
        entryWriter.U8(e.verbClass);
        for (const auto* words : {&e.headwords, &e.readings}) {
            for (const std::string& word : *words) {
                japanese.push_back({pool.Add(word), index});
            }
        }
    }
    auto common = [&](std::uint32_t entry) { return entries[entry].common ? 0 : 1; };
    std::stable_sort(japanese.begin(), japanese.end(),
                     [&](const CJapaneseKey& a, const CJapaneseKey& b) {
                         // Bytes compare as unsigned, so ASCII comes before Shift-JIS lead bytes.
                         // The entry number breaks ties.
                         return std::make_tuple(pool.At(a.text), common(a.entry), a.entry) <
                                std::make_tuple(pool.At(b.text), common(b.entry), b.entry);
                     });
    // A word listed twice in one entry gives equal pairs, which the sort has put side by side as
    // std::unique needs.
    japanese.erase(std::unique(japanese.begin(), japanese.end(),
                               [](const CJapaneseKey& a, const CJapaneseKey& b) {
                                   return a.text == b.text && a.entry == b.entry;
                               }),
                   japanese.end());
    std::stable_sort(english.begin(), english.end(),
                     [&](const CEnglishKey& a, const CEnglishKey& b) {
                         // CRank compares its fields in declaration order, smaller first. The rank
                         // itself is not written; only the key order keeps it.
                         return std::make_tuple(pool.At(a.text), a.rank, a.entry) <
                                std::make_tuple(pool.At(b.text), b.rank, b.entry);
                     });

    std::string out;
    plat::ByteWriter writer(out);
    writer.Bytes(std::string_view(kIndexMagic, 8));
    // Magic and eight u32 fields make 40 bytes. With 2 entries, 3 Japanese and 2 English keys, the
    // sections start at 40, 40 + 2 * 16 = 72, 72 + 3 * 8 = 96 and 96 + 2 * 12 = 120.
    const std::uint32_t header = 8 + 8 * 4;
    const auto entriesOffset = header;
    const auto japaneseOffset = static_cast<std::uint32_t>(entriesOffset + entryBytes.size());
    const auto englishOffset = static_cast<std::uint32_t>(japaneseOffset + japanese.size() * 8);
    const auto poolOffset = static_cast<std::uint32_t>(englishOffset + english.size() * 12);
    writer.U32(static_cast<std::uint32_t>(entries.size()));
    writer.U32(entriesOffset);
    writer.U32(static_cast<std::uint32_t>(japanese.size()));
    writer.U32(japaneseOffset);
    writer.U32(static_cast<std::uint32_t>(english.size()));
    writer.U32(englishOffset);
    writer.U32(poolOffset);
    writer.U32(static_cast<std::uint32_t>(pool.Bytes().size()));
    writer.Bytes(entryBytes);
    for (const CJapaneseKey& k : japanese) {
        writer.U32(k.text);
        writer.U32(k.entry);
    }
    for (const CEnglishKey& k : english) {
        writer.U32(k.text);
        writer.U32(k.entry);
        writer.U16(k.gloss);
        writer.U16(k.flags);
    }
    writer.Bytes(pool.Bytes());
    return out;
}

// Lines that do not parse are skipped and not counted. With no entry at all the result is an empty
// string, not an index with zero counts.
std::string BuildGlossIndexFromEdict(std::string_view eucJp, size_t* entryCount) {
    const std::string text =
        plat::ConvertCodePage(eucJp, plat::kCodePageEucJp, plat::kCodePageSjis);
    std::vector<CglossEdictEntry> entries;
    size_t start = 0;
    while (start < text.size()) {
        // Splitting after the conversion is sound because a Shift-JIS trail byte is never 0x0A. A
        // last line without a newline is still read.
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (auto entry = ParseEdictLine(std::string_view(text).substr(start, end - start))) {
            entries.push_back(std::move(*entry));
        }
        start = end + 1;
    }
    *entryCount = entries.size();
    return entries.empty() ? std::string() : BuildGlossIndex(entries);
}

}  // namespace gloss
