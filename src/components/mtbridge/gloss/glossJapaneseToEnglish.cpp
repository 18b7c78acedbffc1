#include "components/mtbridge/gloss/glossJapaneseToEnglish.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "components/mtbridge/gloss/glossAddress.h"
#include "components/mtbridge/gloss/glossCode.h"
#include "components/mtbridge/gloss/glossEdictEntry.h"
#include "components/mtbridge/gloss/glossEnglishMorphology.h"
#include "components/mtbridge/gloss/glossJapaneseNumeral.h"
#include "components/mtbridge/gloss/glossNameSpelling.h"
#include "components/mtbridge/gloss/glossNumberText.h"
#include "components/mtbridge/gloss/glossUnitTable.h"
#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace gloss {
namespace {

enum class Role { kNone, kSubject, kObject, kPrep, kOf };

struct CUnit {
    int link = -1;     // -1: text that no word owns (symbols)
    std::string text;  // the English (or the kept surface)
    MorphKind kind = MorphKind::kOther;
    bool suruNoun = false;  // a noun that takes する
    bool past = false;
    bool negative = false;
    bool want = false;
    bool passive = false;
    bool literal = false;  // a number, date or time: the text is already English
    // A number with what it counts, or an ordinal ("3", "about 50 people",
    // "third"): said before the noun it counts, not as "of" after it.
    bool count = false;
    // The number alone when what it counts is a counter of things or people
    // (４人: "4"), which goes before the noun counted; else empty.
    std::string countNumber;
    bool defined = false;     // a defined word: the text is its translation
    bool complement = false;  // what something is made or becomes (空にする)
    // The sense its construction calls for, taken when the dictionary has it
    // ("make" for the する of 空にする).
    std::string_view sense;
    std::uint16_t definedPos = 0;
    int phrase = 0;
};

struct CPhrase {
    Role role = Role::kNone;
    std::string prep;
};

struct CClause {
    std::vector<CUnit> units;
    std::vector<CPhrase> phrases{CPhrase{}};
    bool copula = false;
    bool copulaPast = false;
    std::string end;  // punctuation that closes it
};

std::uint16_t WantedPos(MorphKind kind) {
    switch (kind) {
        case MorphKind::kVerb:
            return kPosVerb;
        case MorphKind::kAdjective:
            return kPosAdjective;
        case MorphKind::kAdverb:
            return kPosAdverb;
        case MorphKind::kConjunction:
            return kPosConjunction;
        case MorphKind::kInterjection:
            return kPosInterjection;
        case MorphKind::kAdnominal:
            return kPosAdjNa | kPosPronoun;
        default:
            return kPosNoun | kPosPronoun | kPosNumber | kPosAdjNa;
    }
}

const char* PrepositionOf(std::string_view particle) {
    static const std::pair<std::string_view, const char*> kPrepositions[] = {
        {"に", "to"},      {"へ", "to"},   {"で", "at"},     {"から", "from"},
        {"まで", "until"}, {"と", "with"}, {"より", "than"},
    };
    for (const auto& [jp, en] : kPrepositions) {
        if (particle == jp) {
            return en;
        }
    }
    return nullptr;
}

// "私の本" reads "my book", not "book of I".
const char* PossessiveOf(std::string_view pronoun) {
    static const std::pair<std::string_view, const char*> kPossessives[] = {
        {"I", "my"},   {"you", "your"},   {"he", "his"}, {"she", "her"},
        {"we", "our"}, {"they", "their"}, {"it", "its"},
    };
    for (const auto& [subject, possessive] : kPossessives) {
        if (pronoun == subject) {
            return possessive;
        }
    }
    return nullptr;
}

const char* PunctuationOf(std::string_view symbol) {
    static const std::pair<std::string_view, const char*> kMarks[] = {
        {"。", "."},  {"．", "."},  {"、", ","}, {"，", ","}, {"？", "?"}, {"！", "!"},
        {"「", "\""}, {"」", "\""}, {"（", "("}, {"）", ")"}, {"：", ":"}, {"；", ";"},
    };
    for (const auto& [jp, en] : kMarks) {
        if (symbol == jp) {
            return en;
        }
    }
    return nullptr;
}

// The kind of unit a word of these parts of speech makes; a noun when they
// say nothing more.
MorphKind KindOfPos(std::uint16_t pos) {
    if ((pos & kPosVerb) != 0) {
        return MorphKind::kVerb;
    }
    if ((pos & kPosAdjective) != 0) {
        return MorphKind::kAdjective;
    }
    if ((pos & kPosAdverb) != 0) {
        return MorphKind::kAdverb;
    }
    return MorphKind::kNoun;
}

// A full-width sign as English writes it ("＆" is "&", "＃" is "#"); any
// other Shift-JIS text as it is.
std::string NarrowSign(const std::string& sjis) {
    const std::u16string wide = plat::Utf16FromSjis(sjis);
    if (wide.size() == 1 && wide[0] >= u'\uFF01' && wide[0] <= u'\uFF5E') {
        return std::string(1, static_cast<char>(wide[0] - 0xFF01 + 0x21));
    }
    return sjis;
}

// The unit a currency sign before a number stands for ("￥", and the
// Shift-JIS backslash, which Japanese fonts draw as ¥); null for any other
// text.
const char* CurrencyUnitOf(std::string_view utf8) {
    static const std::pair<std::string_view, const char*> kSigns[] = {
        {"￥", "円"}, {"\\", "円"}, {"＄", "ドル"}, {"$", "ドル"}, {"￡", "ポンド"}};
    for (const auto& [sign, unit] : kSigns) {
        if (utf8 == sign) {
            return unit;
        }
    }
    return nullptr;
}

// A name of katakana parts joined by ・ or ＝ that MeCab keeps as one word
// (デイビッド・ハリス), spelt part by part; empty for any other word.
std::string DottedName(std::string_view utf8) {
    std::string english;
    size_t from = 0;
    bool dotted = false;
    for (;;) {
        size_t dot = std::min(utf8.find("・", from), utf8.find("＝", from));
        const std::string_view part =
            utf8.substr(from, dot == std::string_view::npos ? dot : dot - from);
        if (!IsKatakana(part)) {
            return {};
        }
        english += (english.empty() ? "" : " ") + EnglishNameOf(part);
        if (dot == std::string_view::npos) {
            return dotted ? english : std::string();
        }
        dotted = true;
        from = dot + std::string_view("・").size();  // ＝ is as long
    }
}

// The sign a mark before a number gives it ("－", "−", "‐" minus, "＋"
// plus, "±"); null for any other text.
const char* SignOf(std::string_view utf8) {
    static const std::pair<std::string_view, const char*> kSigns[] = {
        {"－", "-"}, {"-", "-"}, {"−", "-"}, {"‐", "-"}, {"＋", "+"}, {"+", "+"}, {"±", "±"}};
    for (const auto& [mark, sign] : kSigns) {
        if (utf8 == mark) {
            return sign;
        }
    }
    return nullptr;
}

// Whether the text ends with a letter or digit in either width, or a kanji
// digit: what a minus after it subtracts from.
bool EndsWithAlnum(std::string_view utf8) {
    if (utf8.empty()) {
        return false;
    }
    if (std::isalnum(static_cast<unsigned char>(utf8.back())) != 0) {
        return true;
    }
    const std::u16string wide = plat::Utf16FromSjis(plat::Sjis(utf8));
    const char16_t c = wide.empty() ? 0 : wide.back();
    return (c >= u'\uFF10' && c <= u'\uFF19') || (c >= u'\uFF21' && c <= u'\uFF3A') ||
           (c >= u'\uFF41' && c <= u'\uFF5A') ||
           (utf8.size() >= 3 && IsKanjiNumeral(utf8.substr(utf8.size() - 3)));
}

// "per day" for the 日 of １日に, and so for the other lengths of time
// and for the counters of people and things (一人５，０００円: "per
// person"); null for any other unit.
const char* PerUnitOf(std::string_view unit) {
    static const std::pair<std::string_view, const char*> kRates[] = {
        {"日", "per day"},    {"時間", "per hour"},  {"週間", "per week"},  {"週", "per week"},
        {"年", "per year"},   {"か月", "per month"}, {"ヶ月", "per month"}, {"カ月", "per month"},
        {"月", "per month"},  {"分", "per minute"},  {"秒", "per second"},  {"人", "per person"},
        {"名", "per person"}, {"個", "per piece"},   {"台", "per unit"},    {"枚", "per sheet"},
        {"冊", "per copy"},   {"件", "per case"},    {"回", "per time"}};
    for (const auto& [japanese, english] : kRates) {
        if (unit == japanese) {
            return english;
        }
    }
    return nullptr;
}

// What the word after a name says of it: no title, a title that any
// known name may take, or one only a person takes.
enum class Titled { kNo, kKnown, kAny };

// A noun followed by に and する or なる: what something is made or becomes.
bool IsComplementAt(const std::vector<CglossMorpheme>& morphs, size_t i) {
    return morphs[i].kind == MorphKind::kNoun && i + 2 < morphs.size() &&
           morphs[i + 1].kind == MorphKind::kParticle && morphs[i + 1].baseUtf8 == "に" &&
           morphs[i + 2].kind == MorphKind::kVerb &&
           (morphs[i + 2].baseUtf8 == "する" || morphs[i + 2].baseUtf8 == "なる");
}

// The adjective an English noun of a quality is made from ("emptiness":
// "empty", "darkness": "dark"); other words as they are.
std::string AdjectiveOfQuality(const std::string& noun) {
    if (noun.ends_with("iness") && noun.size() > 6) {
        return noun.substr(0, noun.size() - 5) + "y";
    }
    if (noun.ends_with("ness") && noun.size() > 6) {
        return noun.substr(0, noun.size() - 4);
    }
    return noun;
}

// The verb an English noun of an action is made from, when the English
// side of the dictionary knows it as a verb ("introduction": "introduce",
// "suspension": "suspend", "management": "manage"); empty when none is.
std::string VerbOfActionNoun(const std::string& noun, const CglossLexicon& lexicon) {
    static constexpr std::pair<std::string_view, std::string_view> kEndings[] = {
        {"ction", "ce"}, {"ation", "e"}, {"ation", ""},  {"ation", "ate"}, {"ssion", "t"},
        {"sion", "d"},   {"sion", "de"}, {"tion", "te"}, {"ion", ""},      {"ion", "e"},
        {"ment", ""},    {"al", "e"},    {"al", ""},     {"ance", ""},     {"ance", "e"},
        {"ence", ""},    {"ence", "e"},  {"ing", ""},    {"ing", "e"},     {"y", ""},
    };
    for (const auto& [ending, replacement] : kEndings) {
        if (noun.size() < ending.size() + 3 || !noun.ends_with(ending)) {
            continue;
        }
        const std::string verb =
            noun.substr(0, noun.size() - ending.size()) + std::string(replacement);
        if ((lexicon.PosOf(verb, false) & kPosVerb) != 0) {
            return verb;
        }
    }
    return {};
}

// The gloss of a noun that takes する as a verb: a phrase of several words
// ("telephone call") is no verb, so the first word that the English side
// of the dictionary knows as a verb is taken, as its base form (確認:
// "check", not "confirmation"; 掃除: "clean" of "cleaning"), or the verb
// its noun is made from (導入: "introduce" of "introduction"); a noun no
// verb is known for is carried out ("carry out maintenance"), never made
// a verb by an ending of its own.
CglossCandidate VerbOfSuruNoun(const std::vector<CglossCandidate>& found,
                               const CglossLexicon& lexicon) {
    auto single = [](const CglossCandidate& c) { return c.text.find(' ') == std::string::npos; };
    for (const CglossCandidate& candidate : found) {
        if (!single(candidate)) {
            continue;
        }
        CglossCandidate verb = candidate;
        for (const CglossLemma& lemma : EnglishLemmas(candidate.text)) {
            if ((lexicon.PosOf(lemma.base, false) & kPosVerb) != 0) {
                verb.text = lemma.base;
                return verb;
            }
        }
        if (verb.text = VerbOfActionNoun(candidate.text, lexicon); !verb.text.empty()) {
            return verb;
        }
    }
    // A phrase that opens with a verb says what is done (帰国: "return to
    // one's country").
    for (const CglossCandidate& candidate : found) {
        if (!single(candidate) &&
            (lexicon.PosOf(candidate.text.substr(0, candidate.text.find(' ')), false) & kPosVerb) !=
                0) {
            return candidate;
        }
    }
    const auto word = std::find_if(found.begin(), found.end(), single);
    CglossCandidate carried = word != found.end() ? *word : found.front();
    carried.text = "carry out " + carried.text;
    return carried;
}

class CJapaneseGlossTranslator {
  public:
    CJapaneseGlossTranslator(std::string_view source, const CglossLexicon& lexicon,
                             const CglossDefinedWords* defined)
        : m_lexicon(lexicon), m_defined(defined) {
        m_result.alignment.source = std::string(source);
        for (size_t at = 0; at < source.size(); at += plat::SjisCharLength(source, at)) {
            m_charStarts.push_back(at);
        }
        m_charStarts.push_back(source.size());
    }

    void Take(const std::vector<CglossMorpheme>& morphs) {
        std::vector<std::string> surfaces;
        if (m_defined != nullptr && !m_defined->IsEmpty()) {
            for (const CglossMorpheme& m : morphs) {
                surfaces.push_back(m.surface);
            }
        }
        for (size_t i = 0; i < morphs.size(); ++i) {
            if (const size_t used = takeWritten(morphs, i, AddressLength); used > 0) {
                i += used - 1;
                continue;
            }
            if (const size_t used = takeWritten(morphs, i, CodeLength); used > 0) {
                i += used - 1;
                continue;
            }
            if (const size_t used = takeWritten(morphs, i, WrittenLiteralLength); used > 0) {
                i += used - 1;
                continue;
            }
            if (const size_t used = takeDefined(morphs, surfaces, i); used > 0) {
                i += used - 1;
                continue;
            }
            if (const size_t used = takeUserPhrase(morphs, i); used > 0) {
                i += used - 1;
                continue;
            }
            if (const size_t used = takeName(morphs, i); used > 0) {
                i += used - 1;
                continue;
            }
            if (const size_t used = takeNumber(morphs, i); used > 0) {
                i += used - 1;
                continue;
            }
            // て before ている, てしまう, ... joins, it does not end a clause.
            if (morphs[i].kind == MorphKind::kParticle && morphs[i].detail == "接続助詞" &&
                i + 1 < morphs.size() && morphs[i + 1].kind == MorphKind::kVerb &&
                morphs[i + 1].detail == "非自立") {
                continue;
            }
            const size_t words = m_result.words.size();
            take(morphs[i]);
            if (IsComplementAt(morphs, i) && m_result.words.size() > words) {
                // 空にする, 静かになる: the noun's sense as an adjective is
                // meant, whatever reading MeCab gave it (空: から, not そら).
                CglossWord& word = m_result.words.back();
                word.wantPos = kPosAdjNa | kPosAdjective;
                word.reading.clear();
                m_current.units.back().complement = true;
            }
            if (i >= 2 && IsComplementAt(morphs, i - 2) && morphs[i].baseUtf8 == "する" &&
                m_result.words.size() > words) {
                m_current.units.back().sense = "make";
            }
        }
        closeClause("");
    }

    CglossTranslation Finish() {
        CglossTextBuilder text;
        for (CClause& clause : m_clauses) {
            emitClause(clause, text);
        }
        text.Finish(m_result.alignment, true);
        return std::move(m_result);
    }

  private:
    CClause& clause() { return m_current; }

    // Whether a number (in digits of either width or in kanji) starts
    // morphs[k].
    static bool startsNumber(const std::vector<CglossMorpheme>& morphs, size_t k) {
        if (k >= morphs.size()) {
            return false;
        }
        const std::string utf8 = plat::Utf8FromSjis(morphs[k].surface);
        return !AsciiNumber(utf8).empty() || LeadingNumberLength(utf8) > 0 || IsKanjiNumeral(utf8);
    }

    // 猫が２匹いる, 卵を１０個用意する: a count of things between the
    // subject or object it counts and the verb goes with that noun ("2
    // cats"); a count that is itself what is said (人口は１億人だ, ９２枚を
    // 使う) stays where it is.
    void floatCount(const std::vector<CglossMorpheme>& morphs, size_t first, size_t end) {
        const int current = static_cast<int>(m_current.phrases.size()) - 1;
        const std::string particle = first > 0 ? morphs[first - 1].baseUtf8 : std::string();
        const bool beforeVerb =
            end < morphs.size() &&
            (morphs[end].kind == MorphKind::kVerb || morphs[end].kind == MorphKind::kAdjective ||
             (morphs[end].kind == MorphKind::kNoun && morphs[end].detail == "サ変接続"));
        if (current == 0 || !beforeVerb || (particle != "が" && particle != "を")) {
            return;
        }
        auto units = m_current.units.begin();
        auto counted = std::find_if(units, m_current.units.end(),
                                    [&](const CUnit& u) { return u.phrase == current - 1; });
        if (counted == m_current.units.end() ||
            std::count_if(units, m_current.units.end(),
                          [&](const CUnit& u) { return u.phrase == current; }) != 1) {
            return;
        }
        m_current.units.back().phrase = current - 1;
        std::rotate(counted, m_current.units.end() - 1, m_current.units.end());
    }

    // Whether a number and a counter of things or times start at morphs[k]
    // (３回, ３個).
    static bool countsAt(const std::vector<CglossMorpheme>& morphs, size_t k) {
        if (!startsNumber(morphs, k) || k + 1 >= morphs.size()) {
            return false;
        }
        const std::string next = plat::Utf8FromSjis(morphs[k + 1].surface);
        const CglossUnit* unit = UnitOfJapanese(next);
        return next == "回" || (unit != nullptr && unit->counter);
    }

    // Whether morphs[k] follows the one before it with no blank between.
    static bool touches(const std::vector<CglossMorpheme>& morphs, size_t k) {
        return k > 0 && k < morphs.size() &&
               morphs[k].start == morphs[k - 1].start + morphs[k - 1].length;
    }

    // Whether the dictionary has a noun sense of the word that translates it
    // rather than describes it.
    bool translates(const std::string& word) const {
        constexpr size_t kSenses = 4;
        for (const CglossCandidate& c : m_lexicon.EnglishFor(word, kPosNoun, kSenses)) {
            if ((c.pos & kPosNoun) != 0 && !IsDescriptiveGloss(c.text)) {
                return true;
            }
        }
        return false;
    }
    CUnit* lastUnit() { return m_current.units.empty() ? nullptr : &m_current.units.back(); }

    CUnit& newUnit(const CglossMorpheme& m, std::string_view key, MorphKind kind) {
        const int link = static_cast<int>(m_result.alignment.links.size());
        CglossLink l;
        l.srcStart = m.start;
        l.srcLength = m.length;
        m_result.alignment.links.push_back(l);
        m_result.words.push_back({std::string(key), WantedPos(kind), m.reading, {}});
        CUnit unit;
        unit.link = link;
        unit.kind = kind;
        unit.phrase = static_cast<int>(m_current.phrases.size()) - 1;
        m_current.units.push_back(unit);
        return m_current.units.back();
    }

    void extend(CUnit& unit, const CglossMorpheme& m) {
        CglossLink& l = m_result.alignment.links[static_cast<size_t>(unit.link)];
        l.srcLength = m.start + m.length - l.srcStart;
    }

    void endPhrase(Role role, const char* prep) {
        CPhrase& phrase = m_current.phrases.back();
        phrase.role = role;
        phrase.prep = prep != nullptr ? prep : "";
        m_current.phrases.push_back(CPhrase{});
    }

    void closeClause(std::string end) {
        m_current.end = std::move(end);
        if (!m_current.units.empty() || !m_current.end.empty()) {
            m_clauses.push_back(std::move(m_current));
        }
        m_current = CClause{};
    }

    void take(const CglossMorpheme& m) {
        // MeCab may call a full-width sign a noun ("＃"): it is a sign still.
        if (const std::string narrow = NarrowSign(m.surface);
            narrow.size() == 1 && std::ispunct(static_cast<unsigned char>(narrow[0])) != 0) {
            takeSymbol(m);
            return;
        }
        CUnit* last = lastUnit();
        const bool lastInPhrase =
            last != nullptr && last->phrase == static_cast<int>(m_current.phrases.size()) - 1;
        switch (m.kind) {
            case MorphKind::kNoun:
                if (lastInPhrase && last->kind == MorphKind::kNoun && last->link >= 0 &&
                    !last->literal && !last->defined) {
                    std::string joined =
                        m_result.words[static_cast<size_t>(last->link)].key + m.surface;
                    if (!m_lexicon.EnglishFor(joined, 0, 1).empty()) {
                        m_result.words[static_cast<size_t>(last->link)].key = joined;
                        extend(*last, m);
                        return;
                    }
                    // A suffix of place says something of its own when the
                    // dictionary translates it (毎朝 and 駅: "station", 県
                    // "prefecture"); any other goes with the noun before it
                    // (the 中 of 会議中 is no "medium").
                    if ((m.detail == "接尾" && !(m.detail2 == "地域" && translates(m.base))) ||
                        m.detail == "非自立") {
                        extend(*last, m);
                        return;
                    }
                }
                newUnit(m, m.base, MorphKind::kNoun).suruNoun = m.detail == "サ変接続";
                return;
            case MorphKind::kVerb:
                if (m.baseUtf8 == "する" && lastInPhrase && last->suruNoun) {
                    last->kind = MorphKind::kVerb;
                    m_result.words[static_cast<size_t>(last->link)].wantPos = kPosVerb | kPosNoun;
                    if (!last->defined) {
                        extend(*last, m);  // a defined word's link keeps to its headword
                    }
                    return;
                }
                if ((m.detail == "非自立" || m.detail == "接尾") && last != nullptr) {
                    return;  // ている, てしまう: the main verb says it
                }
                newUnit(m, m.base, MorphKind::kVerb);
                return;
            case MorphKind::kAdjective:
                if (m.baseUtf8 == "ない" && last != nullptr) {
                    last->negative = true;
                    return;
                }
                newUnit(m, m.base, MorphKind::kAdjective);
                return;
            case MorphKind::kAuxiliary:
                takeAuxiliary(m, last);
                return;
            case MorphKind::kParticle:
                takeParticle(m);
                return;
            case MorphKind::kSymbol:
                takeSymbol(m);
                return;
            case MorphKind::kPrefix:
                if (m.baseUtf8 == "お" || m.baseUtf8 == "ご") {
                    return;  // honorific: nothing to say in English
                }
                newUnit(m, m.base, MorphKind::kNoun);
                return;
            default:
                newUnit(m, m.base, m.kind);
                return;
        }
    }

    // A web or e-mail address, a path, a code, a version or dotted number
    // (as lengthOf finds them) that starts at i and ends where a word does,
    // kept whole as written, widths aside (MeCab cuts it at its points,
    // slashes and hyphens); the
    // morphemes it takes, 0 when none starts there.
    size_t takeWritten(const std::vector<CglossMorpheme>& morphs, size_t i,
                       size_t (*lengthOf)(std::string_view, size_t)) {
        const std::string& source = m_result.alignment.source;
        const auto start = static_cast<size_t>(morphs[i].start);
        const size_t from = m_charStarts[start];
        // Only ASCII before it can run into it: a trail byte is no letter.
        if (start > 0 && m_charStarts[start - 1] + 1 == from &&
            std::isalnum(static_cast<unsigned char>(source[from - 1])) != 0) {
            return 0;
        }
        const size_t length = lengthOf(source, from);
        if (length == 0) {
            return 0;
        }
        for (size_t j = i; j < morphs.size(); ++j) {
            const auto end = static_cast<size_t>(morphs[j].start + morphs[j].length);
            if (m_charStarts[end] == from + length) {
                CUnit& unit = newUnit(morphs[i], morphs[i].base, MorphKind::kNoun);
                extend(unit, morphs[j]);
                unit.text = NarrowCode(source.substr(from, length));
                unit.literal = true;
                return j + 1 - i;
            }
            if (m_charStarts[end] > from + length) {
                break;
            }
        }
        return 0;  // it ends inside a word: no address after all
    }

    // A defined word whose headword's words start at i, as one unit; the
    // morphemes it takes, 0 when none starts there.
    size_t takeDefined(const std::vector<CglossMorpheme>& morphs,
                       const std::vector<std::string>& surfaces, size_t i) {
        const CglossDefinedWord* d = surfaces.empty() ? nullptr : m_defined->LongestAt(surfaces, i);
        if (d == nullptr) {
            return 0;
        }
        const size_t count = d->units.size();
        const MorphKind kind = d->pos == 0 && count == 1 ? morphs[i].kind : KindOfPos(d->pos);
        CUnit& unit = newUnit(morphs[i], d->headword, kind);
        extend(unit, morphs[i + count - 1]);
        unit.text = d->translation;
        unit.defined = true;
        unit.definedPos = d->pos;
        unit.suruNoun = d->verbClass == kVerbSuru;
        m_result.words[static_cast<size_t>(unit.link)].defined = d->translation;
        return count;
    }

    // A word of a user or learning dictionary that MeCab splits into several
    // (高速な処理, 翻訳メモリ): the longest that starts at i, as one unit
    // that the dictionary translates; the morphemes it takes, 0 when none.
    size_t takeUserPhrase(const std::vector<CglossMorpheme>& morphs, size_t i) {
        constexpr size_t kLongest = 8;
        const size_t most = std::min(kLongest, morphs.size() - i);
        std::vector<std::string> joined(most);
        for (size_t n = 0; n < most; ++n) {
            joined[n] = (n == 0 ? std::string() : joined[n - 1]) + morphs[i + n].surface;
        }
        for (size_t count = most; count >= 2; --count) {
            const std::optional<CglossCandidate> entry = m_lexicon.UserEntryFor(joined[count - 1]);
            if (!entry) {
                continue;
            }
            CUnit& unit = newUnit(morphs[i], joined[count - 1], KindOfPos(entry->pos));
            extend(unit, morphs[i + count - 1]);
            return count;
        }
        return 0;
    }

    // The English of a part of a name: a katakana name by its spelling, a
    // proper noun in kanji by its reading; empty for any other word.
    std::string nameOf(const CglossMorpheme& m, Titled titled) const {
        const std::string surface = plat::Utf8FromSjis(m.surface);
        if (std::string dotted = DottedName(surface); !dotted.empty()) {
            return dotted;
        }
        // A・B・コール博士: initials of the name, in ASCII.
        if (const std::string letter = NarrowSign(m.surface);
            titled != Titled::kNo && letter.size() == 1 &&
            std::isupper(static_cast<unsigned char>(letter[0])) != 0) {
            return letter + ".";
        }
        const bool katakana = IsKatakana(surface);
        const bool proper = m.kind == MorphKind::kNoun && m.detail == "固有名詞";
        // Before a title a known name is one whatever MeCab makes of it
        // (ミラー教授 is no mirror); before a title only a person has
        // (オニール氏) any katakana word is.
        if (!proper && !(titled != Titled::kNo && katakana &&
                         (titled == Titled::kAny || IsKnownName(surface)))) {
            return {};
        }
        if (!katakana && titled == Titled::kNo) {
            return {};  // 東京: the dictionary knows places and the like
        }
        // The translator's own spelling of the name comes first.
        if (const std::optional<CglossCandidate> entry = m_lexicon.UserEntryFor(m.surface)) {
            return plat::Utf8FromSjis(entry->text);
        }
        return EnglishNameOf(katakana ? surface : plat::Utf8FromSjis(m.reading));
    }

    // A name before a title (スミス教授, ジョン・スミス氏, 田中さん) reads
    // "Prof. Smith", "Mr. John Smith", "Tanaka": the title goes before the
    // name in English, or goes when English has none. A katakana name the
    // dictionaries lack reads as its English spelling without a title too.
    // The morphemes it takes, 0 when no name starts at i.
    size_t takeName(const std::vector<CglossMorpheme>& morphs, size_t i) {
        static constexpr std::pair<std::string_view, std::string_view> kTitles[] = {
            {"教授", "Prof."},
            {"博士", "Dr."},
            {"医師", "Dr."},
            {"氏", "Mr."},
            {"夫人", "Mrs."},
            {"社長", "President"},
            {"会長", "Chairman"},
            {"大統領", "President"},
            {"首相", "Prime Minister"},
            {"牧師", "Rev."},
            {"さん", ""},
            {"様", ""},
            {"さま", ""},
            {"君", ""},
            {"くん", ""},
            {"ちゃん", ""},
            {"先生", ""},
            {"選手", ""},
        };
        // The parts of the name, then what follows them.
        auto scan = [&](Titled titled, std::vector<std::string>* names) {
            size_t end = i;
            for (size_t j = i; j < morphs.size();) {
                size_t at = j;
                const std::string mark = plat::Utf8FromSjis(morphs[j].surface);
                if (!names->empty() && (mark == "・" || mark == "＝")) {
                    ++at;  // ジョン・スミス: one name
                }
                std::string part = at < morphs.size() ? nameOf(morphs[at], titled) : std::string();
                if (part.empty()) {
                    break;
                }
                // An initial's point stands only before more of the name (B氏 is Mr. B).
                const std::string next = at + 1 < morphs.size()
                                             ? plat::Utf8FromSjis(morphs[at + 1].surface)
                                             : std::string();
                if (part.size() == 2 && part[1] == '.' && next != "・" && next != "＝") {
                    part.pop_back();
                }
                names->push_back(std::move(part));
                j = end = at + 1;
            }
            return end;
        };
        // Titles only a person takes: what comes before them is a name
        // (テニス選手 is a tennis player, オニール氏 Mr. O'Neill).
        static constexpr std::string_view kPersonTitles[] = {"氏",   "博士", "教授", "夫人",
                                                             "牧師", "さん", "様",   "さま"};
        auto after = [&](size_t end) {
            return end < morphs.size() ? plat::Utf8FromSjis(morphs[end].surface) : std::string();
        };
        std::vector<std::string> names;
        size_t end = scan(Titled::kAny, &names);
        if (std::find(std::begin(kPersonTitles), std::end(kPersonTitles), after(end)) ==
            std::end(kPersonTitles)) {
            names.clear();
            end = scan(Titled::kKnown, &names);
        }
        const std::string_view* title = nullptr;
        for (const auto& [japanese, english] : kTitles) {
            title = after(end) == japanese ? &english : title;
        }
        if (names.empty()) {
            return 0;
        }
        if (title == nullptr) {
            names.clear();
            end = scan(Titled::kNo, &names);
            if (names.empty() ||
                (names.size() == 1 && !m_lexicon.EnglishFor(morphs[i].base, kPosNoun, 1).empty())) {
                return 0;  // ロンドン: the dictionary's word
            }
        }
        std::string english = title != nullptr && !title->empty() ? std::string(*title) : "";
        for (const std::string& part : names) {
            english += (english.empty() ? "" : " ") + part;
        }
        const size_t last = title != nullptr ? end : end - 1;
        CUnit& unit = newUnit(morphs[i], morphs[i].base, MorphKind::kNoun);
        extend(unit, morphs[last]);
        unit.text = english;
        unit.literal = true;
        return last + 1 - i;
    }

    // A number with its units (14.5度, 3月3日, 午後3時30分, 120万ドル) as one
    // unit of English; the morphemes it takes, 0 when none starts at i.
    size_t takeNumber(const std::vector<CglossMorpheme>& morphs, size_t i) {
        size_t first = i;
        // 約５０人: about fifty people.
        std::string before;
        if (plat::Utf8FromSjis(morphs[i].surface) == "約" && startsNumber(morphs, i + 1)) {
            before = "about ";
            ++i;
        }
        // －５℃: the sign is the number's, but not after a number (10－3).
        if (const char* sign = SignOf(plat::Utf8FromSjis(morphs[i].surface));
            sign != nullptr && startsNumber(morphs, i + 1) && touches(morphs, i + 1) &&
            !(i > 0 && touches(morphs, i) &&
              EndsWithAlnum(plat::Utf8FromSjis(morphs[i - 1].surface)))) {
            before += sign;
            ++i;
        }
        std::string meridiem;
        const std::string lead = plat::Utf8FromSjis(morphs[i].surface);
        if ((lead == "午前" || lead == "午後") && i + 1 < morphs.size()) {
            meridiem = lead == "午前" ? " a.m." : " p.m.";
            ++i;
        }
        // 第3章, 第三回: the third chapter, the third time.
        const bool ordinal = lead == "第" && i + 1 < morphs.size();
        i += ordinal ? 1 : 0;
        const bool era = WesternYear(lead, 1) != 0 && i + 1 < morphs.size();
        if (era) {
            ++i;
        }
        // ￥12,500, ＄３０: the sign says the unit English writes.
        const char* currency = CurrencyUnitOf(lead);
        if (const std::string next =
                i + 1 < morphs.size() ? plat::Utf8FromSjis(morphs[i + 1].surface) : std::string();
            currency != nullptr && (!AsciiNumber(next).empty() || LeadingNumberLength(next) > 0)) {
            ++i;
        } else {
            currency = nullptr;
        }
        // 数千人, 何百万: no number is said.
        if (i > 0 && IsKanjiNumeral(plat::Utf8FromSjis(morphs[i].surface))) {
            const std::string before = plat::Utf8FromSjis(morphs[i - 1].surface);
            if (before == "数" || before == "何" || before == "幾") {
                return 0;
            }
        }
        // MeCab splits "14.5", "2024/3/15" and "10:30" at their marks;
        // digits and the marks between them make one number again.
        std::vector<std::string> parts;
        std::vector<size_t> ends;  // morpheme after each part
        auto digitsOnly = [](const std::string& text) {
            return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        };
        // MeCab may split full-width digits one by one ("１", "２日"): digits
        // right after digits join them.
        auto push = [&](const std::string& part, size_t end, size_t morph) {
            if (digitsOnly(part) && !parts.empty() && digitsOnly(parts.back()) && morph > i &&
                morphs[morph].start == morphs[morph - 1].start + morphs[morph - 1].length) {
                parts.back() += part;
                ends.back() = end;
                return;
            }
            parts.push_back(part);
            ends.push_back(end);
        };
        for (size_t j = i; j < morphs.size() && parts.size() < 16;) {
            std::string number = AsciiNumber(plat::Utf8FromSjis(morphs[j].surface));
            size_t k = j + 1;
            while (!number.empty() && k + 1 < morphs.size()) {
                const std::string mark = plat::Utf8FromSjis(morphs[k].surface);
                const std::string next = AsciiNumber(plat::Utf8FromSjis(morphs[k + 1].surface));
                // Points and commas joined the number's morphemes already.
                static constexpr std::pair<std::string_view, char> kMarks[] = {
                    {"/", '/'}, {"／", '/'}, {":", ':'}, {"：", ':'}};
                char joins = 0;
                for (const auto& [written, ascii] : kMarks) {
                    joins = mark == written ? ascii : joins;
                }
                if (joins == 0 || next.empty()) {
                    break;
                }
                number += joins + next;
                k += 2;
            }
            const std::string surface = plat::Utf8FromSjis(morphs[j].surface);
            // MeCab may keep a counter with its number ("３日").
            const size_t digits = number.empty() ? LeadingNumberLength(surface) : 0;
            if (digits > 0) {
                push(AsciiNumber(surface.substr(0, digits)), j + 1, j);
                number = surface.substr(digits);
            } else if (parts.empty() && number.empty() && !IsKanjiNumeral(surface) &&
                       !(era && (surface == "元" || surface == "元年"))) {
                return 0;
            }
            if (number.empty()) {
                for (const std::string& piece : SplitMultipliers(surface)) {
                    push(piece, j + 1, j);  // 千万: 千 and 万
                }
            } else {
                push(number, digits > 0 ? j + 1 : k, j);
            }
            j = ends.back();
        }
        if (era) {
            // 元年: the era's first year.
            if (parts[0] == "元年") {
                parts.insert(parts.begin() + 1, "年");
                ends.insert(ends.begin(), ends[0]);
            }
            parts[0] = parts[0] == "元年" || parts[0] == "元" ? "1" : parts[0];
        }
        // 三分の二: the 二 is a number though nothing follows it.
        if (parts.size() > 2 && parts[1] == "分の") {
            parts[2] = FoldJapaneseNumbers({parts[2]}, true).parts[0];
        }
        CglossFoldedNumbers folded = FoldJapaneseNumbers(parts, ordinal);
        std::vector<size_t> foldedEnds;
        for (size_t k = 0, taken = 0; k < folded.sizes.size(); ++k) {
            taken += folded.sizes[k];
            foldedEnds.push_back(ends[taken - 1]);
        }
        parts = std::move(folded.parts);
        ends = std::move(foldedEnds);
        if (AsciiNumber(parts[0].substr(0, parts[0].find_first_of("/:"))).empty()) {
            return 0;  // a kanji digit that is part of a word (一部)
        }
        if (era) {
            int year = 0;
            const auto [end, error] =
                std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), year);
            year = parts.size() > 1 && parts[1] == "年" && error == std::errc() &&
                           end == parts[0].data() + parts[0].size() && year < 1000
                       ? WesternYear(lead, year)
                       : 0;
            if (year == 0) {
                return 0;
            }
            parts[0] = std::to_string(year);
        }
        if (currency != nullptr) {
            const bool scaled =
                parts.size() > 1 && (parts[1] == "万" || parts[1] == "億" || parts[1] == "兆");
            const size_t at = scaled ? 2 : 1;
            const size_t end = ends[at - 1];
            parts.insert(parts.begin() + static_cast<std::ptrdiff_t>(at), currency);
            ends.insert(ends.begin() + static_cast<std::ptrdiff_t>(at), end);
        }
        size_t used = 0;
        std::string english = EnglishOfJapaneseNumber(parts, &used);
        if (int n = 0; ordinal) {
            const auto [end, error] =
                std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), n);
            if (error != std::errc() || end != parts[0].data() + parts[0].size() || n < 1) {
                return 0;
            }
            english = EnglishOrdinal(n);
            // What it counts is a word of its own (the third chapter); a
            // mere counter says nothing more (第3回: the third).
            used = parts.size() > 1 && UnitOfJapanese(parts[1]) != nullptr ? 2 : 1;
        }
        if (!meridiem.empty()) {
            if ((used < 2 || parts[1] != "時") && parts[0].find(':') == std::string::npos) {
                return 0;  // 午後 without a time is a word of its own
            }
            if (english.ends_with(" o'clock")) {
                english.resize(english.size() - 8);
            }
            english += meridiem;
        }
        // １日に, １日３回: per day, not on the first; １時間２分 is a length.
        // 一人５，０００円: per person, whatever amount follows.
        const char* per = parts.size() > 1 && parts[0] == "1" ? PerUnitOf(parts[1]) : nullptr;
        const CglossUnit* perUnit = per != nullptr ? UnitOfJapanese(parts[1]) : nullptr;
        const bool perThing = perUnit != nullptr && (perUnit->counter || parts[1] == "回");
        const bool rateParticle = per != nullptr && !perThing && ends[1] < morphs.size() &&
                                  morphs[ends[1]].kind == MorphKind::kParticle &&
                                  morphs[ends[1]].baseUtf8 == "に";
        const bool rate =
            per != nullptr && before.empty() &&
            (perThing ? startsNumber(morphs, ends[1]) : rateParticle || countsAt(morphs, ends[1]));
        if (rate) {
            english = per;
            used = 2;
        }
        size_t end = ends[used - 1];
        CUnit& unit = newUnit(morphs[first], morphs[first].base, MorphKind::kNoun);
        extend(unit, morphs[end - 1]);
        unit.text = plat::Sjis(before + english);  // a date that cannot be stays in Japanese
        unit.literal = true;
        unit.count = !rate && !english.empty() &&
                     (ordinal || std::isdigit(static_cast<unsigned char>(english[0])) != 0 ||
                      english[0] == '$' || !before.empty());
        if (const CglossUnit* counted =
                !rate && !ordinal && used >= 2
                    ? UnitOfJapanese(plat::Utf8FromSjis(NarrowCode(plat::Sjis(parts[used - 1]))))
                    : nullptr;
            counted != nullptr && counted->counter) {
            size_t numberUsed = 0;
            const std::string number = EnglishOfJapaneseNumber(
                std::vector<std::string>(parts.begin(),
                                         parts.begin() + static_cast<std::ptrdiff_t>(used - 1)),
                &numberUsed);
            unit.countNumber = numberUsed + 1 == used ? plat::Sjis(before + number) : "";
            floatCount(morphs, first, ends[used - 1]);
        }
        if (rate) {
            if (rateParticle) {
                extend(unit, morphs[end]);
                ++end;
            }
            endPhrase(Role::kPrep, "");
        }
        return end - first;
    }

    void takeAuxiliary(const CglossMorpheme& m, CUnit* last) {
        const std::string& b = m.baseUtf8;
        const bool afterPredicate = last != nullptr && (last->kind == MorphKind::kVerb ||
                                                        last->kind == MorphKind::kAdjective);
        if (b == "た") {
            if (afterPredicate) {
                last->past = true;
            } else {
                m_current.copulaPast = true;
            }
        } else if (b == "ない" || b == "ぬ" || b == "ん") {
            if (last != nullptr) {
                last->negative = true;
            }
        } else if (b == "たい") {
            if (last != nullptr) {
                last->want = true;
            }
        } else if (b == "れる" || b == "られる") {
            if (last != nullptr) {
                last->passive = true;
            }
        } else if ((b == "だ" || b == "です") && !afterPredicate) {
            m_current.copula = true;
        }
    }

    void takeParticle(const CglossMorpheme& m) {
        const std::string& b = m.baseUtf8;
        if (m.detail == "接続助詞") {
            closeClause(b == "て" || b == "で" ? "and" : ",");
            return;
        }
        if (m.detail == "終助詞") {
            if (b == "か") {
                m_question = true;
            }
            return;
        }
        if (b == "は" || b == "が" || b == "も") {
            endPhrase(Role::kSubject, nullptr);
        } else if (b == "を") {
            endPhrase(Role::kObject, nullptr);
        } else if (b == "の" && lastUnit() != nullptr && lastUnit()->count &&
                   lastUnit()->phrase == static_cast<int>(m_current.phrases.size()) - 1) {
            // ３本のペン: the count stays with the noun it counts ("3 pens").
        } else if (b == "の") {
            endPhrase(Role::kOf, nullptr);
        } else if (b == "に" && lastUnit() != nullptr && lastUnit()->complement) {
            endPhrase(Role::kPrep, "");  // "make the tank empty"
        } else if (const char* prep = PrepositionOf(b)) {
            endPhrase(Role::kPrep, prep);
        } else {
            endPhrase(Role::kNone, nullptr);
        }
    }

    void takeSymbol(const CglossMorpheme& m) {
        const std::string utf8 = plat::Utf8FromSjis(m.surface);
        const char* mark = PunctuationOf(utf8);
        if (mark != nullptr && (*mark == '.' || *mark == ',' || *mark == '?' || *mark == '!')) {
            closeClause(m_question && *mark == '.' ? "?" : mark);
            return;
        }
        CUnit unit;
        unit.text = mark != nullptr ? mark : NarrowSign(m.surface);
        unit.phrase = static_cast<int>(m_current.phrases.size()) - 1;
        m_current.units.push_back(unit);
    }

    void gloss(CUnit& unit) {
        if (unit.link < 0) {
            return;
        }
        const CglossWord& word = m_result.words[static_cast<size_t>(unit.link)];
        CglossLink& link = m_result.alignment.links[static_cast<size_t>(unit.link)];
        if (unit.literal) {
            link.dictId = 0;
            link.pos = CodeOfPos(kPosNumber);
            return;
        }
        if (unit.defined) {
            link.dictId = kDefinedWordDictId;
            link.pos = CodeOfPos(unit.definedPos != 0 ? unit.definedPos : word.wantPos);
            return;
        }
        // A noun with する is a verb: its link says so whatever its senses.
        const bool suruVerb = unit.kind == MorphKind::kVerb && (word.wantPos & kPosNoun) != 0;
        constexpr size_t kSenses = 8;
        std::vector<CglossCandidate> found =
            m_lexicon.EnglishFor(word.key, word.wantPos, kSenses, word.reading);
        // A sense that only describes the word ("counter for machines") is
        // no translation of it; a word that has nothing else says nothing.
        const size_t senses = found.size();
        std::erase_if(found, [](const CglossCandidate& c) { return IsDescriptiveGloss(c.text); });
        if (found.empty() && senses > 0) {
            unit.text.clear();
            link.dictId = 0;
            link.pos = CodeOfPos(word.wantPos);
            return;
        }
        if (found.empty()) {
            unit.text = word.key;  // unknown: the word stays as it is
            link.dictId = 0;
            link.pos = CodeOfPos(word.wantPos);
            return;
        }
        const auto wanted = std::find_if(found.begin(), found.end(), [&](const CglossCandidate& c) {
            return !unit.sense.empty() && c.text == unit.sense;
        });
        const CglossCandidate best = wanted != found.end() ? *wanted
                                     : suruVerb            ? VerbOfSuruNoun(found, m_lexicon)
                                                           : found.front();
        unit.text = unit.complement ? AdjectiveOfQuality(best.text) : best.text;
        link.dictId = best.dictId;
        link.pos = suruVerb
                       ? kCodeVerb
                       : CodeOfPos(best.pos & word.wantPos ? best.pos & word.wantPos : best.pos);
    }

    void emitPredicate(const CUnit& unit, CglossTextBuilder& text) {
        if (unit.kind == MorphKind::kAdjective) {
            text.Add(unit.past ? "was" : "is", -1);
            if (unit.negative) {
                text.Add("not", -1);
            }
            text.Add(unit.text, unit.link);
            return;
        }
        if (unit.want) {
            text.Add(unit.negative ? "do not want to" : (unit.past ? "wanted to" : "want to"), -1);
            text.Add(unit.text, unit.link);
        } else if (unit.passive) {
            text.Add(unit.past ? "was" : "is", -1);
            if (unit.negative) {
                text.Add("not", -1);
            }
            text.Add(EnglishPast(unit.text), unit.link);
        } else if (unit.negative) {
            text.Add(unit.past ? "did not" : "do not", -1);
            text.Add(unit.text, unit.link);
        } else {
            text.Add(unit.past ? EnglishPast(unit.text) : unit.text, unit.link);
        }
    }

    void emitClause(CClause& clause, CglossTextBuilder& text) {
        for (CUnit& unit : clause.units) {
            gloss(unit);
        }
        int predicate = -1;
        for (int i = static_cast<int>(clause.units.size()) - 1; i >= 0; --i) {
            const MorphKind kind = clause.units[static_cast<size_t>(i)].kind;
            if (kind == MorphKind::kVerb || kind == MorphKind::kAdjective) {
                predicate = i;
                break;
            }
        }
        // "A の B" belongs where B goes and reads "B of A".
        auto effectiveRole = [&](size_t p) {
            while (p + 1 < clause.phrases.size() && clause.phrases[p].role == Role::kOf) {
                ++p;
            }
            return clause.phrases[p].role;
        };
        auto hasUnits = [&](int p) {
            for (int i = 0; i < static_cast<int>(clause.units.size()); ++i) {
                if (clause.units[static_cast<size_t>(i)].phrase == p && i != predicate) {
                    return true;
                }
            }
            return false;
        };
        auto emitPhrases = [&](auto wanted) {
            std::vector<int> held;
            for (int p = 0; p < static_cast<int>(clause.phrases.size()); ++p) {
                const CPhrase& phrase = clause.phrases[static_cast<size_t>(p)];
                if (!wanted(effectiveRole(static_cast<size_t>(p))) || !hasUnits(p)) {
                    continue;
                }
                if (phrase.role == Role::kOf) {
                    if (const char* possessive = possessiveOf(clause, p, predicate)) {
                        text.Add(possessive, unitOf(clause, p)->link);
                    } else {
                        held.push_back(p);
                    }
                    continue;
                }
                if (phrase.role == Role::kPrep) {
                    text.Add(phrase.prep, -1);
                }
                emitUnits(clause, p, predicate, text);
                for (auto it = held.rbegin(); it != held.rend(); ++it) {
                    text.Add("of", -1);
                    emitUnits(clause, *it, predicate, text);
                }
                held.clear();
            }
            for (int p : held) {
                emitUnits(clause, p, predicate, text);
            }
        };
        emitPhrases([](Role r) { return r == Role::kSubject; });
        if (predicate >= 0) {
            emitPredicate(clause.units[static_cast<size_t>(predicate)], text);
        } else if (clause.copula || clause.copulaPast) {
            text.Add(clause.copulaPast ? "was" : "is", -1);
        }
        emitPhrases([](Role r) { return r == Role::kObject; });
        emitPhrases([](Role r) { return r != Role::kSubject && r != Role::kObject; });
        if (!clause.end.empty() && !(clause.end == "." && text.EndsWith('.'))) {
            text.Add(clause.end, -1);
        }
    }

    // The one unit of a phrase, null when it has none or several.
    static const CUnit* unitOf(const CClause& clause, int phrase) {
        const CUnit* found = nullptr;
        for (const CUnit& unit : clause.units) {
            if (unit.phrase == phrase) {
                if (found != nullptr) {
                    return nullptr;
                }
                found = &unit;
            }
        }
        return found;
    }

    static const char* possessiveOf(const CClause& clause, int phrase, int predicate) {
        const CUnit* unit = unitOf(clause, phrase);
        if (unit == nullptr || unit->link < 0 ||
            &clause.units[static_cast<size_t>(std::max(predicate, 0))] == unit) {
            return nullptr;
        }
        return PossessiveOf(unit->text);
    }

    // The units of a phrase in order; a count of things before the noun it
    // counts says its number alone and the noun in the plural ("4
    // engineers", not "4 people engineer").
    void emitUnits(const CClause& clause, int phrase, int predicate, CglossTextBuilder& text) {
        int noun = -1;
        for (int i = 0; i < static_cast<int>(clause.units.size()); ++i) {
            const CUnit& unit = clause.units[static_cast<size_t>(i)];
            if (unit.phrase == phrase && i != predicate && unit.kind == MorphKind::kNoun &&
                !unit.literal && unit.link >= 0) {
                noun = i;
            }
        }
        bool plural = false;
        for (int i = 0; i < static_cast<int>(clause.units.size()); ++i) {
            const CUnit& unit = clause.units[static_cast<size_t>(i)];
            if (unit.phrase != phrase || i == predicate) {
                continue;
            }
            if (!unit.countNumber.empty() && i < noun) {
                text.Add(unit.countNumber, unit.link);
                plural = plural || unit.countNumber != "1";
            } else {
                text.Add(i == noun && plural ? EnglishPlural(unit.text) : unit.text, unit.link);
            }
        }
    }

    const CglossLexicon& m_lexicon;
    const CglossDefinedWords* m_defined;
    std::vector<size_t> m_charStarts;  // byte of each character of the source, and its end
    CglossTranslation m_result;
    std::vector<CClause> m_clauses;
    CClause m_current;
    bool m_question = false;
};

}  // namespace

CglossTranslation TranslateJapanese(std::string_view source, const CglossMecab& mecab,
                                    const CglossLexicon& lexicon,
                                    const CglossDefinedWords* defined) {
    CJapaneseGlossTranslator translator(source, lexicon, defined);
    translator.Take(JoinNumberMorphemes(mecab.Parse(source)));
    return translator.Finish();
}

std::vector<std::string> JapaneseUnitsOf(std::string_view text, const CglossMecab& mecab) {
    std::vector<std::string> units;
    for (const CglossMorpheme& m : mecab.Parse(text)) {
        units.push_back(m.surface);
    }
    return units;
}

}  // namespace gloss
