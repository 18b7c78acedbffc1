/*
 * Builds a rank for each pairing of an English key with one sense of a dictionary entry, from
 * which equivalents can be compared. The constructor fills two tables, how many common entries use
 * each kanji and which key and word pairs are preferred, and the const methods only read them.
 * Rank first settles the spelling to be written through Output, which asks WritesReading whether
 * kana replaces the headword, then measures that spelling. Entry and gloss are plain indexes and
 * must be in range, as nothing checks them.
 */
#include "components/mtbridge/gloss/glossEquivalentRank.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <utility>

#include "platform/codePage.h"

namespace gloss {
namespace {

// The plain word for the most frequent English words where the rules above
// would still pick a correct but stilted one (UTF-8 here, Shift-JIS in use).
constexpr std::pair<std::string_view, std::string_view> kPreferred[] = {
    {"know", "知る"},        {"time", "時間"},        {"person", "人"},
    {"way", "方法"},         {"woman", "女性"},       {"work", "仕事"},
    {"case", "場合"},        {"point", "点"},         {"school", "学校"},
    {"family", "家族"},      {"teacher", "先生"},     {"room", "部屋"},
    {"letter", "手紙"},      {"word", "言葉"},        {"question", "質問"},
    {"answer", "答え"},      {"night", "夜"},         {"river", "川"},
    {"train", "電車"},       {"meat", "肉"},          {"story", "話"},
    {"game", "試合"},        {"doctor", "医者"},      {"office", "事務所"},
    {"head", "頭"},          {"dictionary", "辞書"},  {"document", "文書"},
    {"first", "最初"},       {"last", "最後"},        {"little", "少し"},
    {"big", "大きい"},       {"small", "小さい"},     {"large", "大きい"},
    {"easy", "易しい"},      {"difficult", "難しい"}, {"early", "早い"},
    {"slow", "遅い"},        {"government", "政府"},  {"problem", "問題"},
    {"man", "男"},           {"world", "世界"},       {"life", "人生"},
    {"part", "部分"},        {"eye", "目"},           {"give", "与える"},
    {"find", "見つける"},    {"call", "呼ぶ"},        {"ask", "尋ねる"},
    {"need", "必要とする"},  {"keep", "保つ"},        {"happen", "起こる"},
    {"set", "置く"},         {"learn", "学ぶ"},       {"change", "変える"},
    {"follow", "従う"},      {"create", "作る"},      {"grow", "育つ"},
    {"remember", "覚える"},  {"stay", "滞在する"},    {"raise", "上げる"},
    {"pass", "通る"},        {"decide", "決める"},    {"explain", "説明する"},
    {"develop", "開発する"}, {"agree", "同意する"},   {"produce", "生産する"},
    {"cook", "料理する"},    {"take", "取る"},        {"good", "良い"},
    {"new", "新しい"},       {"number", "数"},        {"group", "集団"},
    {"food", "食べ物"},      {"friend", "友達"},      {"computer", "コンピュータ"},
    {"file", "ファイル"},    {"data", "データ"},      {"bread", "パン"},
    {"pen", "ペン"},         {"table", "テーブル"},   {"brother", "兄弟"},
    {"sister", "姉妹"},      {"hear", "聞く"},        {"think", "思う"},
    {"work", "働く"},        {"use", "使う"},         {"begin", "始める"},
    {"start", "始める"},     {"feel", "感じる"},      {"become", "なる"},
    {"play", "遊ぶ"},        {"return", "帰る"},      {"support", "支える"},
    {"break", "壊す"},       {"language", "言語"},    {"milk", "牛乳"},
    {"chair", "椅子"},       {"face", "顔"},          {"mother", "母"},
    {"father", "父"},        {"tell", "伝える"},      {"child", "子供"},
    {"fall", "落ちる"},      {"quick", "速い"},       {"hot", "熱い"},
    {"happy", "嬉しい"},     {"city", "都市"},        {"very", "非常に"},
    {"slowly", "ゆっくり"},  {"quickly", "速く"},     {"carefully", "注意深く"},
    {"pressure", "圧力"},    {"tank", "タンク"},      {"check", "確認する"},
};

// From the first to the last kanji of JIS X 0208 in Shift-JIS; kana and symbols have lower codes
// and fall outside.
bool IsKanji(std::uint16_t code) {
    return code >= 0x889F && code <= 0xEAA4;
}

// Steps by whole characters, since a trail byte may itself look like a lead byte and would be
// paired wrongly if the scan moved one byte at a time. Single-byte characters are passed over, and
// a lead byte at the very end has no partner and is not reported.
template <class Each>
void ForEachDoubleByte(std::string_view sjis, Each each) {
    for (size_t i = 0; i + 1 < sjis.size();) {
        const auto lead = static_cast<unsigned char>(sjis[i]);
        if ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) {
            each(static_cast<std::uint16_t>(lead << 8 | static_cast<unsigned char>(sjis[i + 1])));
            i += 2;
        } else {
            ++i;
        }
    }
}

}  // namespace

// Full-width katakana and the long vowel mark (0x815B) only: テーブル passes, while one kanji,
// hiragana or ASCII pair fails the word. The loop ignores an odd last byte, so the size test at
// the end rejects it, along with the empty string.
bool IsKatakanaWord(std::string_view sjis) {
    for (size_t i = 0; i + 1 < sjis.size(); i += 2) {
        const unsigned code =
            static_cast<unsigned char>(sjis[i]) << 8 | static_cast<unsigned char>(sjis[i + 1]);
        if (!((code >= 0x8340 && code <= 0x8396) || code == 0x815B)) {
            return false;
        }
    }
    return sjis.size() % 2 == 0 && !sjis.empty();
}

CglossEquivalentRanker::CglossEquivalentRanker(const std::vector<CglossEdictEntry>& entries)
    : m_entries(entries) {
    for (const CglossEdictEntry& e : entries) {
        if (!e.common) {
            continue;
        }
        // Counts entries, not occurrences: a headword that repeats a kanji adds one to its count.
        std::vector<std::uint16_t> seen;
        ForEachDoubleByte(e.headwords.front(), [&](std::uint16_t code) {
            if (IsKanji(code) && std::find(seen.begin(), seen.end(), code) == seen.end()) {
                seen.push_back(code);
                ++m_kanjiUse[code];
            }
        });
    }
    // The tab keeps key and word apart in one string. A key may be listed twice with different
    // words, as "work" is with 仕事 and 働く, and both pairs count as preferred.
    for (const auto& [key, word] : kPreferred) {
        m_preferred.insert(std::string(key) + '\t' + plat::Sjis(word));
    }
}

// A word is as rare as its least used kanji. With counts 40 and 5 the least is 5, three bits wide,
// giving 32 - 3 = 29, the same as for any count from 4 to 7. A kanji no common entry uses counts 0
// and gives 32; a word without kanji gives 0.
std::uint8_t CglossEquivalentRanker::kanjiRarity(std::string_view sjis) const {
    std::uint32_t least = UINT32_MAX;
    ForEachDoubleByte(sjis, [&](std::uint16_t code) {
        if (IsKanji(code)) {
            auto found = m_kanjiUse.find(code);
            least = std::min(least, found == m_kanjiUse.end() ? 0 : found->second);
        }
    });
    // Graded by powers of two, so kanji of about the same use weigh alike.
    return least == UINT32_MAX ? 0 : static_cast<std::uint8_t>(32 - std::bit_width(least));
}

// Decided for each sense, so one entry may be written in kana for one meaning and in kanji for
// another.
bool CglossEquivalentRanker::WritesReading(std::uint32_t entry, std::uint16_t gloss) const {
    const CglossEdictEntry& e = m_entries[entry];
    return e.glosses[gloss].usuallyKana && !e.readings.empty();
}

// Returns a reference to the entry's own string, valid only while the entries stay unchanged.
const std::string& CglossEquivalentRanker::Output(std::uint32_t entry, std::uint16_t gloss) const {
    const CglossEdictEntry& e = m_entries[entry];
    return WritesReading(entry, gloss) ? e.readings.front() : e.headwords.front();
}

CglossEquivalentRanker::CRank CglossEquivalentRanker::Rank(std::uint32_t entry, std::uint16_t gloss,
                                                           std::string_view key) const {
    const CglossEdictEntry& e = m_entries[entry];
    const CglossSense& sense = e.glosses[gloss];
    const std::string& output = Output(entry, gloss);
    CRank rank;
    // The headword is tried as well, because the table mostly lists kanji spellings and would miss
    // a sense written in kana. The key must be in lower case, as the table's keys are.
    rank.notPreferred = m_preferred.contains(std::string(key) + '\t' + output) ||
                                m_preferred.contains(std::string(key) + '\t' + e.headwords.front())
                            ? 0
                            : 1;
    rank.notCommon = e.common ? 0 : 1;
    rank.marked = sense.marked ? 1 : 0;
    rank.katakana = IsKatakanaWord(output) ? 1 : 0;
    // An odd headword does not count against a sense that is written by its reading.
    rank.oddSpelling = e.oddSpelling && !WritesReading(entry, gloss) ? 1 : 0;
    rank.glossIndex = gloss;
    // A word written in kana weighs as common as the kanji of its headword.
    rank.kanjiRarity = kanjiRarity(e.headwords.front());
    // In bytes, so a double-byte character counts two: テーブル is 8.
    rank.length = static_cast<std::uint32_t>(output.size());
    rank.narrowed = sense.text.find('(') != std::string::npos ? 1 : 0;
    // Capped before the cast, or 65536 senses would wrap to 0.
    rank.glossCount = static_cast<std::uint16_t>(std::min<size_t>(e.glosses.size(), 0xFFFF));
    return rank;
}

}  // namespace gloss
