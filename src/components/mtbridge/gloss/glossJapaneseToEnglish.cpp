#include "components/mtbridge/gloss/glossJapaneseToEnglish.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "components/mtbridge/gloss/glossAddress.h"
#include "components/mtbridge/gloss/glossCode.h"
#include "components/mtbridge/gloss/glossEdictEntry.h"
#include "components/mtbridge/gloss/glossEnglishClause.h"
#include "components/mtbridge/gloss/glossJapaneseClause.h"
#include "components/mtbridge/gloss/glossJapaneseNameReading.h"
#include "components/mtbridge/gloss/glossJapaneseNumberReading.h"
#include "components/mtbridge/gloss/glossJapaneseNumeral.h"
#include "components/mtbridge/gloss/glossJapaneseSense.h"
#include "components/mtbridge/gloss/glossJapaneseVerbChoice.h"
#include "components/mtbridge/gloss/glossNumberText.h"
#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace gloss {
namespace {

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
// A noun followed by に and する or なる: what something is made or becomes.
bool IsComplementAt(const std::vector<CglossMorpheme>& morphs, size_t i) {
    return morphs[i].kind == MorphKind::kNoun && i + 2 < morphs.size() &&
           morphs[i + 1].kind == MorphKind::kParticle && morphs[i + 1].baseUtf8 == "に" &&
           morphs[i + 2].kind == MorphKind::kVerb &&
           (morphs[i + 2].baseUtf8 == "する" || morphs[i + 2].baseUtf8 == "なる");
}

// The morphemes of a denied copula after a noun that start at i (では
// ない, じゃない, ではありません: "is not"); 0 when none starts there.
size_t DeniedCopulaLength(const std::vector<CglossMorpheme>& morphs, size_t i) {
    auto base = [&](size_t at) { return at < morphs.size() ? morphs[at].baseUtf8 : std::string(); };
    if (i == 0 || morphs[i - 1].kind != MorphKind::kNoun ||
        (plat::Utf8FromSjis(morphs[i].surface) != "で" &&
         plat::Utf8FromSjis(morphs[i].surface) != "じゃ")) {
        return 0;
    }
    size_t j = i + 1;
    if (base(j) == "は") {
        ++j;
    }
    // でなければ is a condition, no denial.
    const std::string denial = j < morphs.size() ? plat::Utf8FromSjis(morphs[j].surface) : "";
    if (base(j) == "ない" && (denial == "ない" || denial == "なかっ")) {
        return j + 1 - i;
    }
    if (base(j) == "ある" && base(j + 1) == "ます" && base(j + 2) == "ん") {
        return j + 3 - i;
    }
    return 0;
}

// The English determiner a noun of quantity says before the noun its の
// joins it to (すべての窓: "all windows", 一部の商品: "some goods"); null
// for any other noun.
const char* QuantifierOf(std::string_view base) {
    static const std::pair<std::string_view, const char*> kQuantifiers[] = {
        {"すべて", "all"}, {"全て", "all"},  {"全部", "all"},      {"一部", "some"},
        {"多く", "many"},  {"大半", "most"}, {"ほとんど", "most"}, {"複数", "several"},
    };
    for (const auto& [japanese, english] : kQuantifiers) {
        if (base == japanese) {
            return english;
        }
    }
    return nullptr;
}

// Whether the mark joins a range from the literal before it (English,
// Shift-JIS) to the number after it: a wave dash always, a hyphen only
// between times.
bool IsRangeMarkBetween(const CglossMorpheme& mark, const std::string& before,
                        const CglossMorpheme& after) {
    const std::string utf8 = plat::Utf8FromSjis(mark.surface);
    const std::string next = plat::Utf8FromSjis(after.surface);
    if (AsciiNumber(next).empty() && LeadingNumberLength(next) == 0) {
        return false;
    }
    if (utf8 == "～" || utf8 == "〜" || utf8 == "~") {
        return true;
    }
    return (utf8 == "-" || utf8 == "－") && before.find(':') != std::string::npos;
}

// Whether an English gloss says when or how often ("every day", "today").
bool IsTimeWord(std::string_view english) {
    static constexpr std::string_view kTimes[] = {"today",   "yesterday", "tomorrow", "now",
                                                  "tonight", "always",    "often",    "sometimes"};
    return english.starts_with("every ") ||
           std::find(std::begin(kTimes), std::end(kTimes), english) != std::end(kTimes);
}

class CJapaneseGlossTranslator {
  public:
    CJapaneseGlossTranslator(std::string_view source, const CglossLexicon& lexicon,
                             const CglossDefinedWords* defined)
        : m_lexicon(lexicon), m_defined(defined), m_out(source) {}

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
            if (const size_t used = DeniedCopulaLength(morphs, i); used > 0) {
                m_out.Current().copula = true;
                m_out.Current().copulaNegative = true;
                i += used - 1;
                continue;
            }
            if (const size_t used = takeUserPhrase(morphs, i); used > 0) {
                i += used - 1;
                continue;
            }
            if (const size_t used = ReadJapaneseName(morphs, i, m_lexicon, m_out); used > 0) {
                i += used - 1;
                continue;
            }
            if (const size_t used = ReadJapaneseNumber(morphs, i, m_out); used > 0) {
                i += used - 1;
                continue;
            }
            if (const size_t used = takePrefixedWords(morphs, i); used > 0) {
                i += used - 1;
                continue;
            }
            // 9:00〜17:30, 14:00-15:30: the mark between two numbers (or two
            // times, for a hyphen) is the range's "to".
            if (const CglossClauseUnit* last = m_out.LastUnit();
                last != nullptr && last->literal && i + 1 < morphs.size() &&
                IsRangeMarkBetween(morphs[i], last->text, morphs[i + 1])) {
                CglossClauseUnit to;
                to.text = "to";
                to.phrase = m_out.CurrentPhrase();
                m_out.Current().units.push_back(to);
                continue;
            }
            // て before ている, てしまう, ... joins, it does not end a clause.
            if (morphs[i].kind == MorphKind::kParticle && morphs[i].detail == "接続助詞" &&
                i + 1 < morphs.size() && morphs[i + 1].kind == MorphKind::kVerb &&
                morphs[i + 1].detail == "非自立") {
                continue;
            }
            const size_t words = m_out.Result().words.size();
            take(morphs[i]);
            if (IsComplementAt(morphs, i) && m_out.Result().words.size() > words) {
                // 空にする, 静かになる: the noun's sense as an adjective is
                // meant, whatever reading MeCab gave it (空: から, not そら).
                CglossWord& word = m_out.Result().words.back();
                word.wantPos = kPosAdjNa | kPosAdjective;
                word.reading.clear();
                m_out.Current().units.back().complement = true;
            }
            if (i >= 2 && IsComplementAt(morphs, i - 2) && morphs[i].baseUtf8 == "する" &&
                m_out.Result().words.size() > words) {
                m_out.Current().units.back().sense = "make";
            }
        }
        m_out.CloseClause("");
    }

    CglossTranslation Finish() {
        CglossTranslation& result = m_out.Result();
        CglossTextBuilder text;
        for (CglossClause& clause : m_out.Clauses()) {
            for (CglossClauseUnit& unit : clause.units) {
                GlossUnit(unit, m_lexicon, result);
            }
            WriteEnglishClause(clause, text);
        }
        text.Finish(result.alignment, true);
        return std::move(result);
    }

  private:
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

    void take(const CglossMorpheme& m) {
        const bool honorific = std::exchange(m_honorific, false);
        // MeCab may call a full-width sign a noun ("＃"): it is a sign still.
        if (const std::string narrow = NarrowSign(m.surface);
            narrow.size() == 1 && std::ispunct(static_cast<unsigned char>(narrow[0])) != 0) {
            takeSymbol(m);
            return;
        }
        CglossClauseUnit* last = m_out.LastUnit();
        const bool lastInPhrase = last != nullptr && last->phrase == m_out.CurrentPhrase();
        if (m.kind == MorphKind::kNoun) {
            m_lastNoun = m.baseUtf8;
        }
        switch (m.kind) {
            case MorphKind::kNoun:
                if (lastInPhrase && last->kind == MorphKind::kNoun && last->link >= 0 &&
                    !last->literal && !last->defined) {
                    std::string joined =
                        m_out.Result().words[static_cast<size_t>(last->link)].key + m.surface;
                    if (!m_lexicon.EnglishFor(joined, 0, 1).empty()) {
                        m_out.Result().words[static_cast<size_t>(last->link)].key = joined;
                        m_out.Extend(*last, m);
                        return;
                    }
                    // A suffix of place says something of its own when the
                    // dictionary translates it (毎朝 and 駅: "station", 県
                    // "prefecture"); any other goes with the noun before it
                    // (the 中 of 会議中 is no "medium").
                    // たち, 達, ら: more than one of them.
                    if (m.detail == "接尾" &&
                        (m.baseUtf8 == "たち" || m.baseUtf8 == "達" || m.baseUtf8 == "ら")) {
                        last->plural = true;
                        m_out.Extend(*last, m);
                        return;
                    }
                    // No suffix hangs on a word of time (今日車を: "car", today).
                    if (((m.detail == "接尾" && !(m.detail2 == "地域" && translates(m.base))) ||
                         m.detail == "非自立") &&
                        !last->adverbial) {
                        m_out.Extend(*last, m);
                        return;
                    }
                }
                if (takeCompound(m)) {
                    return;
                }
                {
                    CglossClauseUnit& unit = m_out.NewUnit(m, m.base, MorphKind::kNoun);
                    // お届けする: a noun after お or ご takes する as a verb.
                    // MeCab may keep the お with its noun (お持ち).
                    unit.honorific =
                        honorific || m.baseUtf8.starts_with("お") || m.baseUtf8.starts_with("ご");
                    unit.suruNoun = m.detail == "サ変接続" || unit.honorific;
                    unit.adverbial = m.detail == "副詞可能";
                    if (const char* quantifier = QuantifierOf(m.baseUtf8)) {
                        unit.count = true;
                        unit.countNumber = quantifier;
                        unit.adverbial = false;
                    }
                }
                return;
            case MorphKind::kVerb:
                if (m.baseUtf8 == "する" && lastInPhrase && last->suruNoun) {
                    takeNiOf(m_lastNoun);
                    last->kind = MorphKind::kVerb;
                    m_out.Result().words[static_cast<size_t>(last->link)].wantPos =
                        kPosVerb | kPosNoun;
                    if (!last->defined) {
                        m_out.Extend(*last, m);  // a defined word's link keeps to its headword
                    }
                    return;
                }
                // お持ちする: the する of a humble verb says nothing more.
                if (m.baseUtf8 == "する" && lastInPhrase && last->kind == MorphKind::kVerb &&
                    last->honorific) {
                    m_out.Extend(*last, m);
                    return;
                }
                // 読み終える: the second verb says how far the first went.
                if (const std::string_view aspect = AspectOfSecondVerb(m.baseUtf8);
                    !aspect.empty() && lastInPhrase && last->kind == MorphKind::kVerb) {
                    last->aspect = aspect;
                    m_out.Extend(*last, m);
                    return;
                }
                if ((m.detail == "非自立" || m.detail == "接尾") && last != nullptr) {
                    return;  // ている, てしまう: the main verb says it
                }
                {
                    CglossClauseUnit& unit = m_out.NewUnit(m, m.base, MorphKind::kVerb);
                    unit.honorific = honorific;
                    unit.chosen = VerbChosenByObject(std::exchange(m_object, {}), m.baseUtf8);
                }
                takeNiOf(m.baseUtf8);
                return;
            case MorphKind::kAdjective:
                if (m.baseUtf8 == "ない" && last != nullptr) {
                    // 在庫なし, 問題ない: a noun it follows is had none of.
                    last->negative = true;
                    last->none = lastInPhrase && last->kind == MorphKind::kNoun;
                    return;
                }
                m_out.NewUnit(m, m.base, MorphKind::kAdjective);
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
                    m_honorific = true;  // nothing to say in English
                    return;
                }
                m_out.NewUnit(m, m.base, MorphKind::kNoun);
                return;
            default:
                m_out.NewUnit(m, m.base, m.kind).adverbial = m.kind == MorphKind::kAdverb;
                return;
        }
    }

    // The に phrase before the verb said as the verb takes it: its object
    // (友達に会う: "meet a friend") or with its own preposition.
    void takeNiOf(std::string_view verb) {
        const char* prep = PrepositionOfNiBefore(verb);
        std::vector<CglossPhrase>& phrases = m_out.Current().phrases;
        for (auto phrase = phrases.rbegin(); prep != nullptr && phrase != phrases.rend();
             ++phrase) {
            if (phrase->role == PhraseRole::kPrep && phrase->prep == "to") {
                phrase->role = *prep == '\0' ? PhraseRole::kObject : PhraseRole::kPrep;
                phrase->prep = prep;
                return;
            }
        }
    }

    // A proper noun MeCab reads whole that the dictionary lacks but holds
    // as two words (毎日新聞, a paper's name, in 毎日新聞を読む: "newspaper",
    // every day) as those two; false when it is no such compound. A name
    // of a person is no compound.
    bool takeCompound(const CglossMorpheme& m) {
        return m.detail == "固有名詞" && m.detail2 != "人名" && takeTwoWords(m);
    }

    // A prefix MeCab cut from a noun it belongs with (昨 日本 of 昨日本を:
    // "yesterday", "book") read again as two words the dictionary holds;
    // the morphemes it takes, 0 when the prefix is a word's of its own.
    size_t takePrefixedWords(const std::vector<CglossMorpheme>& morphs, size_t i) {
        if (morphs[i].kind != MorphKind::kPrefix || i + 1 >= morphs.size() ||
            morphs[i + 1].kind != MorphKind::kNoun || morphs[i].baseUtf8 == "お" ||
            morphs[i].baseUtf8 == "ご") {
            return 0;
        }
        CglossMorpheme joined = morphs[i + 1];
        joined.start = morphs[i].start;
        joined.length = morphs[i].length + morphs[i + 1].length;
        joined.surface = joined.base = morphs[i].surface + morphs[i + 1].surface;
        return takeTwoWords(joined) ? 2 : 0;
    }

    // The noun as the two words the dictionary holds that it is made of,
    // the longest first word first; false when the dictionary holds it
    // whole or as no two words.
    bool takeTwoWords(const CglossMorpheme& m) {
        if (!m_lexicon.EnglishFor(m.base, 0, 1).empty()) {
            return false;
        }
        std::vector<size_t> cuts;  // the byte each character after the first starts at
        for (size_t at = plat::SjisCharLength(m.surface, 0); at < m.surface.size();
             at += plat::SjisCharLength(m.surface, at)) {
            cuts.push_back(at);
        }
        for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
            const std::string head = m.surface.substr(0, *cut);
            const std::string tail = m.surface.substr(*cut);
            const std::vector<CglossCandidate> first = m_lexicon.EnglishFor(head, kPosNoun, 1);
            if (first.empty() || m_lexicon.EnglishFor(tail, kPosNoun, 1).empty()) {
                continue;
            }
            CglossMorpheme part = m;
            part.length = static_cast<int>(cuts.rend() - cut);
            part.surface = part.base = head;
            part.reading.clear();
            // 毎日, 今日: a word of time is said after the object.
            m_out.NewUnit(part, head, MorphKind::kNoun).adverbial = IsTimeWord(first.front().text);
            part.start += part.length;
            part.length = m.length - part.length;
            part.surface = part.base = tail;
            m_out.NewUnit(part, tail, MorphKind::kNoun);
            return true;
        }
        return false;
    }

    // A web or e-mail address, a path, a code, a version or dotted number
    // (as lengthOf finds them) that starts at i and ends where a word does,
    // kept whole as written, widths aside (MeCab cuts it at its points,
    // slashes and hyphens); the
    // morphemes it takes, 0 when none starts there.
    size_t takeWritten(const std::vector<CglossMorpheme>& morphs, size_t i,
                       size_t (*lengthOf)(std::string_view, size_t)) {
        const std::string& source = m_out.Source();
        const auto start = static_cast<size_t>(morphs[i].start);
        const size_t from = m_out.CharStarts()[start];
        // Only ASCII before it can run into it: a trail byte is no letter.
        if (start > 0 && m_out.CharStarts()[start - 1] + 1 == from &&
            std::isalnum(static_cast<unsigned char>(source[from - 1])) != 0) {
            return 0;
        }
        const size_t length = lengthOf(source, from);
        if (length == 0) {
            return 0;
        }
        for (size_t j = i; j < morphs.size(); ++j) {
            const auto end = static_cast<size_t>(morphs[j].start + morphs[j].length);
            if (m_out.CharStarts()[end] == from + length) {
                CglossClauseUnit& unit = m_out.NewUnit(morphs[i], morphs[i].base, MorphKind::kNoun);
                m_out.Extend(unit, morphs[j]);
                unit.text = NarrowCode(source.substr(from, length));
                unit.literal = true;
                return j + 1 - i;
            }
            if (m_out.CharStarts()[end] > from + length) {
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
        CglossClauseUnit& unit = m_out.NewUnit(morphs[i], d->headword, kind);
        m_out.Extend(unit, morphs[i + count - 1]);
        unit.text = d->translation;
        unit.defined = true;
        unit.definedPos = d->pos;
        unit.suruNoun = d->verbClass == kVerbSuru;
        m_out.Result().words[static_cast<size_t>(unit.link)].defined = d->translation;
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
            CglossClauseUnit& unit =
                m_out.NewUnit(morphs[i], joined[count - 1], KindOfPos(entry->pos));
            m_out.Extend(unit, morphs[i + count - 1]);
            return count;
        }
        return 0;
    }

    void takeAuxiliary(const CglossMorpheme& m, CglossClauseUnit* last) {
        const std::string& b = m.baseUtf8;
        const bool afterPredicate = last != nullptr && (last->kind == MorphKind::kVerb ||
                                                        last->kind == MorphKind::kAdjective);
        // 遊んだ, 住んだ: the past's た sounds だ after ん.
        if (b == "た" ||
            (b == "だ" && last != nullptr && last->kind == MorphKind::kVerb && afterPredicate)) {
            if (afterPredicate) {
                last->past = true;
            } else {
                m_out.Current().copulaPast = true;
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
            m_out.Current().copula = true;
        }
    }

    void takeParticle(const CglossMorpheme& m) {
        const std::string& b = m.baseUtf8;
        if (m.detail == "接続助詞") {
            m_out.CloseClause(b == "て" || b == "で" ? "and" : ",");
            return;
        }
        if (m.detail == "終助詞") {
            if (b == "か") {
                m_question = true;
            }
            return;
        }
        if (b == "は" || b == "が" || b == "も") {
            m_out.EndPhrase(PhraseRole::kSubject, nullptr);
        } else if (b == "を") {
            m_object = m_lastNoun;
            m_out.EndPhrase(PhraseRole::kObject, nullptr);
        } else if (b == "の" && m_out.LastUnit() != nullptr && m_out.LastUnit()->count &&
                   m_out.LastUnit()->phrase == m_out.CurrentPhrase()) {
            // ３本のペン: the count stays with the noun it counts ("3 pens");
            // a share is of the many it counts (３割の社員: "30% of employees").
            if (CglossClauseUnit* share = m_out.LastUnit(); share->text.ends_with('%')) {
                share->countNumber = share->text + " of";
            }
        } else if (b == "の") {
            m_out.EndPhrase(PhraseRole::kOf, nullptr);
        } else if (b == "に" && m_out.LastUnit() != nullptr && m_out.LastUnit()->complement) {
            m_out.EndPhrase(PhraseRole::kPrep, "");  // "make the tank empty"
        } else if (const char* prep = PrepositionOf(b)) {
            m_out.EndPhrase(PhraseRole::kPrep, prep);
        } else {
            m_out.EndPhrase(PhraseRole::kNone, nullptr);
        }
    }

    void takeSymbol(const CglossMorpheme& m) {
        const std::string utf8 = plat::Utf8FromSjis(m.surface);
        const char* mark = PunctuationOf(utf8);
        if (mark != nullptr && (*mark == '.' || *mark == ',' || *mark == '?' || *mark == '!')) {
            m_out.CloseClause(m_question && *mark == '.' ? "?" : mark);
            return;
        }
        CglossClauseUnit unit;
        unit.text = mark != nullptr ? mark : NarrowSign(m.surface);
        unit.phrase = m_out.CurrentPhrase();
        m_out.Current().units.push_back(unit);
    }

    const CglossLexicon& m_lexicon;
    const CglossDefinedWords* m_defined;
    CglossClauseBuilder m_out;
    bool m_question = false;
    bool m_honorific = false;  // the word before was お or ご
    std::string m_lastNoun;    // UTF-8 base form of the last noun taken
    std::string m_object;      // ... and of the object the next verb takes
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
