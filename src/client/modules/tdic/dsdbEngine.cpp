/*
 * Picks the dictionaries whose terms occur most often in a text. dsdbOpen places one index per
 * direction in a static slot, and dsdbSelect needs that slot filled. It turns candidate names into
 * bit masks, cuts each sentence into queries, counts the index hits that share a bit with a
 * candidate, and ranks the counts. The slots are shared by all callers without a lock, so dsdbOpen
 * and dsdbClose must not run during a dsdbSelect.
 */
#include "client/modules/tdic/dsdbEngine.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "client/modules/tdic/paIndex.h"
#include "platform/sjisChar.h"

namespace {

// Every character but 'E' yields the Japanese slot, so callers check IsDirection first.
std::unique_ptr<PaIndex>& Slot(char direction) {
    static std::unique_ptr<PaIndex> english;
    static std::unique_ptr<PaIndex> japanese;
    return direction == 'E' ? english : japanese;
}

bool IsDirection(char direction) {
    return direction == 'E' || direction == 'J';
}

// The dictionary's key: four spaces, then its name with ASCII capitals
// lowered (inside double-byte characters too, as the index was built).
std::string NameKey(std::string_view name) {
    std::string key = "    ";
    for (char c : name) {
        key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return key;
}

// The lead bytes of the Japanese scan, which reads every byte of 0x80-0x9F
// and 0xE0-0xFF as the start of a double-byte character.
bool IsScanLeadByte(unsigned char c) {
    return (c >= 0x80 && c <= 0x9F) || c >= 0xE0;
}

// Accepts kanji (from 0x889F), full-width katakana, the long-vowel mark 0x815B and the middle dot
// 0x8145. Hiragana falls outside, so particles and endings break a run.
bool IsTermChar(unsigned code) {
    return code >= 0x889F || (code >= 0x8340 && code <= 0x8396) || code == 0x815B || code == 0x8145;
}

}  // namespace

namespace dsdb {

// Merges neighbouring postings of equal key length into one 64-bit mask: the first gives the low
// 32 bits, the second the high ones. Values 1 and 2 become 0x200000001; further postings of that
// length are passed over. Postings of one length must therefore arrive side by side, low half
// first.
std::vector<dsdbMatch> LookupMasks(PaIndex& index, std::string_view query, int mode) {
    static thread_local std::vector<PaPosting> postings;
    index.Lookup(PaKey(query), mode, postings);
    std::vector<dsdbMatch> matches;
    for (size_t i = 0; i < postings.size();) {
        size_t end = i + 1;
        while (end < postings.size() && postings[end].keyLength == postings[i].keyLength) {
            ++end;
        }
        std::uint64_t mask = postings[i].value;
        if (end - i > 1) {
            mask |= std::uint64_t{postings[i + 1].value} << 32;
        }
        if (mask != 0) {
            matches.push_back({mask, postings[i].keyLength});
        }
        i = end;
    }
    return matches;
}

// Blanks become spaces one for one, and the listed punctuation vanishes without leaving a space:
// "Hello, world." gives "Hello world". Double-byte characters are copied whole, so a trail byte
// equal to '[' is not dropped. Letter case is left alone.
std::string NormaliseEnglish(std::string_view sentence) {
    static constexpr std::string_view kBlanks = " \t\r\n";
    static constexpr std::string_view kDropped = ".,:;!?\"<>[]#(){}";
    std::string text;
    text.reserve(sentence.size() + 1);
    for (size_t pos = 0; pos < sentence.size();) {
        const size_t length = plat::SjisCharLength(sentence, pos);
        const char c = sentence[pos];
        if (length == 2) {
            text.append(sentence.substr(pos, 2));
        } else if (kBlanks.find(c) != std::string_view::npos) {
            text.push_back(' ');
        } else if (kDropped.find(c) == std::string_view::npos) {
            text.push_back(c);
        }
        pos += length;
    }
    return text;
}

std::vector<std::string> EnglishQueries(std::string_view sentence) {
    std::string text = NormaliseEnglish(sentence);
    // CountQuery accepts a term only if a space follows it, so the last word needs one too. "New
    // York" gives the queries "New York " and "York ".
    text.push_back(' ');
    // A query never starts with a space: the only such keys are the
    // dictionaries' own, which no text may hit.
    std::vector<std::string> queries;
    for (size_t pos = 0; pos < text.size(); pos += plat::SjisCharLength(text, pos)) {
        if (text[pos] != ' ' && (pos == 0 || text[pos - 1] == ' ')) {
            queries.push_back(text.substr(pos));
        }
    }
    return queries;
}

std::vector<std::string> JapaneseQueries(std::string_view sentence) {
    std::vector<std::string> queries;
    size_t runStart = std::string_view::npos;
    // Runs one step past the end, where term stays false, so that a run reaching the end of the
    // sentence is still closed. 漢字の辞書 gives two queries, 漢字 and 辞書, each with a space added.
    for (size_t pos = 0;;) {
        bool term = false;
        size_t length = 1;
        if (pos < sentence.size()) {
            const auto lead = static_cast<unsigned char>(sentence[pos]);
            if (IsScanLeadByte(lead) && pos + 1 < sentence.size()) {
                length = 2;
                term = IsTermChar(lead * 256u + static_cast<unsigned char>(sentence[pos + 1]));
            }
        }
        if (term && runStart == std::string_view::npos) {
            runStart = pos;
        } else if (!term && runStart != std::string_view::npos) {
            queries.push_back(std::string(sentence.substr(runStart, pos - runStart)) + ' ');
            runStart = std::string_view::npos;
        }
        if (pos >= sentence.size()) {
            return queries;
        }
        pos += length;
    }
}

void CountQuery(PaIndex& index, std::string_view query, std::vector<dsdbCandidate>& candidates) {
    const std::string_view cut = query.substr(0, PaKey::kMaxLength);
    for (const dsdbMatch& match : LookupMasks(index, cut, PaIndex::kLookupPrefix)) {
        const auto at = static_cast<size_t>(match.keyLength);
        // A prefix hit counts only when it ends at a word boundary. For "York " the key "York"
        // passes because byte 4 is a space, while "Yo" fails on 'r'. A key that fills the whole
        // cut fails too, as the byte after it is unknown.
        if (at >= cut.size() || cut[at] != ' ') {
            continue;
        }
        for (dsdbCandidate& candidate : candidates) {
            // One hit raises each candidate that shares a bit with it, so a term can count for
            // several dictionaries.
            if ((candidate.mask & match.mask) != 0) {
                ++candidate.count;
            }
        }
    }
}

std::vector<std::string> RankAndSelect(std::vector<dsdbCandidate> candidates) {
    std::sort(candidates.begin(), candidates.end(),
              [](const dsdbCandidate& a, const dsdbCandidate& b) {
                  // Equal counts fall back to descending name, which keeps the result independent
                  // of the input order.
                  return a.count != b.count ? a.count > b.count : a.name > b.name;
              });
    std::vector<std::string> selected;
    for (size_t i = 0; i < candidates.size();) {
        if (candidates[i].count == 0) {
            break;
        }
        size_t end = i + 1;
        while (end < candidates.size() && candidates[end].count == candidates[i].count) {
            ++end;
        }
        // Ties are taken or left as a whole. The first group is always kept, even above three; a
        // later one must keep the total within three. Counts 5, 3, 1 select all three, but 5, 5,
        // 3, 3 select only the first two.
        if (i > 0 && selected.size() + (end - i) > 3) {
            break;
        }
        for (; i < end; ++i) {
            selected.push_back(candidates[i].name);
        }
    }
    return selected;
}

}  // namespace dsdb

bool dsdbOpen(std::string_view folder, char direction) {
    if (!IsDirection(direction)) {
        return false;
    }
    std::unique_ptr<PaIndex>& slot = Slot(direction);
    // The old index goes first, so a failed open leaves this direction closed. The folder is
    // joined as given and must bring its own separator.
    slot.reset();
    auto index = std::make_unique<PaIndex>();
    const std::string base = std::string(folder) + (direction == 'E' ? "data/edsdb" : "data/jdsdb");
    if (!index->Open(base, 'r')) {
        return false;
    }
    slot = std::move(index);
    return true;
}

// Returns the number of sentences scanned, or -1 without an open index. The candidates are sorted
// and stripped of duplicates in either case, and replaced by the ranked selection on success.
int dsdbSelect(const std::vector<std::string>& sentences, char direction,
               std::vector<std::string>& candidates, int timeLimit) {
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    if (!IsDirection(direction) || Slot(direction) == nullptr) {
        return -1;
    }
    PaIndex& index = *Slot(direction);
    std::vector<dsdbCandidate> table;
    table.reserve(std::max<size_t>(32, candidates.size()));
    for (const std::string& name : candidates) {
        const std::vector<dsdbMatch> found = dsdb::LookupMasks(index, NameKey(name), 0);
        // A name the index does not know is dropped here and cannot be selected.
        if (!found.empty()) {
            table.push_back({found.front().mask, 0, name});
        }
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    int scanned = 0;
    for (const std::string& sentence : sentences) {
        const std::vector<std::string> queries =
            direction == 'E' ? dsdb::EnglishQueries(sentence) : dsdb::JapaneseQueries(sentence);
        for (const std::string& query : queries) {
            dsdb::CountQuery(index, query, table);
        }
        ++scanned;
        // Checked after a sentence, so a limit of 0 still scans one; a negative limit means none.
        // Elapsed time is cut to whole seconds, so 1.9 seconds does not reach a limit of 2.
        if (timeLimit >= 0 &&
            std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count() >=
                timeLimit) {
            break;
        }
    }
    candidates = dsdb::RankAndSelect(std::move(table));
    return scanned;
}

// Until the next dsdbOpen, dsdbSelect returns -1 for both directions.
void dsdbClose() {
    Slot('E').reset();
    Slot('J').reset();
}
