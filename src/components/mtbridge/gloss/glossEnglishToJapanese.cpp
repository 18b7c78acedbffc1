#include "components/mtbridge/gloss/glossEnglishToJapanese.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <span>

#include "components/mtbridge/gloss/glossAddress.h"
#include "components/mtbridge/gloss/glossEnglishClosedClass.h"
#include "components/mtbridge/gloss/glossEnglishMorphology.h"
#include "components/mtbridge/gloss/glossEnglishTagger.h"
#include "components/mtbridge/gloss/glossJapaneseVerb.h"
#include "components/mtbridge/gloss/glossNumberText.h"
#include "platform/codePage.h"
#include "platform/sjisChar.h"
#include "platform/sjisStandIn.h"

namespace gloss {
namespace {

// kLiteral: a number, amount, date, time or abbreviation, already Japanese.
// kDefined: a defined word, in place of the tokens of its headword.
// kUserPhrase: a user dictionary's headword of several words, in place of
// its words.
enum class TokenKind { kWord, kPunct, kForeign, kLiteral, kDefined, kUserPhrase };

struct CToken {
    int start = 0;  // characters
    int length = 0;
    std::string text;   // as written (Shift-JIS)
    std::string lower;  // ASCII lower case
    TokenKind kind = TokenKind::kWord;
    bool titleAfterName = false;
    std::string unit;  // the source text in lower case: what headwords match
    const CglossDefinedWord* defined = nullptr;
    bool name = false;         // a name with initials ("J. R. Tanner"), kept as written
    bool ownParticle = false;  // a literal that says its postposition ("from 3 July")
    std::optional<CglossCandidate> phrase = std::nullopt;  // the equivalent of a user phrase
    bool blankBefore = false;                              // a blank stands before it in the source
};

// A number as the Japanese writes it ("250", "40万"), which a counter may follow.
bool IsAmount(std::string_view utf8) {
    for (std::string_view scale : {"万", "億", "兆"}) {
        if (utf8.ends_with(scale)) {
            utf8.remove_suffix(scale.size());
        }
    }
    return !utf8.empty() && std::isdigit(static_cast<unsigned char>(utf8.back())) != 0;
}

// Signs that carry meaning of their own ("Fenwick & Hale", "3 + 4", "10 - 3"): the
// Japanese keeps them where the words around them go. Sentence and clause
// marks are said the Japanese way or not at all.
bool IsKeptSymbol(const CToken& t) {
    return t.kind == TokenKind::kPunct && t.text.size() == 1 &&
           std::string_view("&@#%+-/=*<>|~^\\$").find(t.text[0]) != std::string_view::npos;
}

// A token that stands for several of the sentence's words with one
// equivalent, which no look-up of its own may change.
bool IsMerged(const CToken& t) {
    return t.kind == TokenKind::kDefined || t.kind == TokenKind::kUserPhrase;
}

using Table = std::span<const CClosedJapanese>;

// The Japanese of a function word of the table; an empty one drops the word.
std::string_view Lookup(Table table, std::string_view word, bool* found) {
    for (const auto& [en, ja] : table) {
        if (en == word) {
            *found = true;
            return ja;
        }
    }
    *found = false;
    return {};
}

// Verbs whose past is spelt as their base ("read", "put").
constexpr std::string_view kSameInThePast[] = {"read",  "set",   "cut",  "put",    "hit",
                                               "let",   "shut",  "cost", "hurt",   "quit",
                                               "split", "burst", "cast", "spread", "bet"};
constexpr std::string_view kSingularSubjects[] = {"he", "she", "it", "this", "that"};
// Places one leaves by going out of them ("left the office").
constexpr std::string_view kPlaces[] = {
    "office",  "room",    "house", "home",     "building", "station", "school", "company",
    "country", "city",    "town",  "hospital", "hotel",    "airport", "stage",  "party",
    "meeting", "village", "area",  "port",     "harbour",  "harbor",  "island", "house"};

bool IsAuxiliary(std::string_view w) {
    return IsOneOf(kClosedModals, w) || IsOneOf(kClosedDoHave, w);
}

bool IsFunctionWord(std::string_view w) {
    bool found = false;
    for (Table t : {Table(kJapaneseArticles), Table(kJapanesePronouns), Table(kJapaneseDeterminers),
                    Table(kJapanesePrepositions), Table(kJapaneseConjunctions)}) {
        Lookup(t, w, &found);
        if (found) {
            return true;
        }
    }
    return IsOneOf(kClosedBe, w) || IsAuxiliary(w) || w == "not" || w == "never";
}

// A name after its initials ("J. R. Tanner", "J.R.R. Tolkien"): its length,
// 0 when none starts at text[at].
size_t InitialledNameAt(std::string_view text, size_t at) {
    auto upper = [&](size_t i) {
        return i < text.size() && std::isupper(static_cast<unsigned char>(text[i])) != 0;
    };
    size_t i = at;
    while (upper(i) && i + 1 < text.size() && text[i + 1] == '.') {
        i += 2;
        i += i < text.size() && text[i] == ' ' ? 1 : 0;
    }
    if (i == at || !upper(i)) {
        return 0;
    }
    size_t end = i + 1;
    std::string surname(1, static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))));
    while (end < text.size() && (std::isalpha(static_cast<unsigned char>(text[end])) != 0 ||
                                 text[end] == '\'' || text[end] == '-')) {
        surname += static_cast<char>(std::tolower(static_cast<unsigned char>(text[end])));
        ++end;
    }
    // "B. The ...": a word that starts a sentence is no surname.
    if (surname.size() < 2 || IsFunctionWord(surname) ||
        (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0)) {
        return 0;
    }
    return end - at;
}

// The bytes of the mark that stands for a letter Shift-JIS lacks at
// text[at] ("?" of a conversion, the geta mark of a stand-in) when a letter
// follows it: it is part of the word ("S?ren", "?berg"), which no look-up of
// its pieces may translate; 0 otherwise.
size_t MissingLetterAt(std::string_view text, size_t at) {
    auto mark = [&](size_t i) {
        return text.substr(i, 1) == "?" ? 1 : text.substr(i, 2) == plat::kSjisGeta ? 2 : 0;
    };
    const size_t n = mark(at);
    // "Dvo??k": the letters lost side by side go with the word as one.
    size_t run = at + n;
    while (n > 0 && mark(run) > 0) {
        run += mark(run);
    }
    auto letter = [&](size_t i) {
        return i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])) != 0;
    };
    auto lower = [&](size_t i) {
        return i < text.size() && std::islower(static_cast<unsigned char>(text[i])) != 0;
    };
    // Last in its word ("Jos? now"): a question ends before a capital or
    // the end, never before a word in lower case.
    const bool last =
        at > 0 && letter(at - 1) && text.substr(at + n, 1) == " " && lower(at + n + 1);
    return n > 0 && (letter(run) || last) ? n : 0;
}

// A half-width katakana or its marks: one byte of Japanese text.
constexpr bool IsHalfWidthKana(unsigned char c) {
    return c >= 0xA1 && c <= 0xDF;
}

// An adjective as it says how a verb is done: 速い as 速く, 静か as 静かに;
// other words as they are.
std::string MannerForm(const std::string& sjis, std::uint16_t pos) {
    const std::string i = plat::Sjis("い");
    if ((pos & kPosAdjective) != 0 && sjis.ends_with(i)) {
        return sjis.substr(0, sjis.size() - i.size()) + plat::Sjis("く");
    }
    return (pos & kPosAdjNa) != 0 ? sjis + plat::Sjis("に") : sjis;
}

std::vector<CToken> Tokenise(std::string_view text) {
    std::vector<CToken> tokens;
    int chars = 0;
    size_t i = 0;
    bool afterDoubleByte = false;  // the character before text[i] is double-byte
    while (i < text.size()) {
        const size_t from = i;
        const size_t before = tokens.size();
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t n = plat::SjisCharLength(text, i);
        auto wordChar = [&](size_t at) {
            const auto b = static_cast<unsigned char>(text[at]);
            return std::isalnum(b) || b == '\'' || b == '-';
        };
        // A yen sign is the full-width yen in the program's text.
        const bool literalStart = n == 1 || text.substr(i, 2) == "\x81\x8F";
        CglossLiteral literal = literalStart ? EnglishLiteralAt(text, i) : CglossLiteral{};
        // Initials are no abbreviation the engine knows ("J.R." stays as
        // written): the name they start is taken whole.
        const size_t name = n == 1 ? InitialledNameAt(text, i) : 0;
        const bool named =
            name > literal.length &&
            (literal.length == 0 || literal.japanese == text.substr(i, literal.length));
        if (named) {
            literal = {name, std::string(text.substr(i, name)), false};
        }
        // An address or path is kept whole, whatever its points would make;
        // it starts no word ("and/or" has no path "/or"). A byte before it
        // is a letter only after a single-byte character.
        const bool afterWord =
            i > 0 && !afterDoubleByte && std::isalnum(static_cast<unsigned char>(text[i - 1])) != 0;
        // A dotted number, version or ratio is kept as written where the
        // number reader would take less of it ("1.2" of "1.2.3").
        if (const size_t written = n == 1 && !afterWord ? WrittenLiteralLength(text, i) : 0;
            written > literal.length) {
            literal = {written, std::string(text.substr(i, written)), false};
        }
        if (const size_t address = n == 1 && !afterWord ? AddressLength(text, i) : 0; address > 0) {
            literal = {address, std::string(text.substr(i, address)), false};
        }
        if (literal.length > 0) {
            const int length = static_cast<int>(literal.length);  // ASCII: bytes are characters
            tokens.push_back({chars,
                              length,
                              plat::Sjis(literal.japanese),
                              {},
                              TokenKind::kLiteral,
                              literal.titleAfterName,
                              {},
                              nullptr,
                              named,
                              literal.ownParticle});
            i += literal.length;
            chars += length;
        } else if ((n == 1 && std::isalnum(c) != 0) || MissingLetterAt(text, i) > 0) {
            CToken t{chars, 0, {}, {}, TokenKind::kWord, false, {}, nullptr};
            bool missing = false;
            for (;;) {
                size_t take = MissingLetterAt(text, i);
                missing = missing || take > 0;
                if (take == 0 && i < text.size() && plat::SjisCharLength(text, i) == 1 &&
                    wordChar(i)) {
                    take = 1;
                }
                if (take == 0) {
                    break;
                }
                t.text.append(text.substr(i, take));
                t.lower +=
                    take == 1 ? static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])))
                              : '?';
                i += take;
                ++chars;
            }
            t.length = chars - t.start;
            // A word with a letter the text lost is a name spelt in other
            // letters: kept as written, never looked up.
            if (missing) {
                t.kind = TokenKind::kLiteral;
                t.name = true;
                t.lower.clear();
            }
            tokens.push_back(std::move(t));
        } else if (n == 2 || IsHalfWidthKana(c)) {
            // Japanese text, half-width katakana (single bytes) with it.
            CToken t{chars, 0, {}, {}, TokenKind::kForeign, false, {}, nullptr};
            while (i < text.size() && (plat::SjisCharLength(text, i) == 2 ||
                                       IsHalfWidthKana(static_cast<unsigned char>(text[i])))) {
                const size_t step = plat::SjisCharLength(text, i);
                t.text.append(text.substr(i, step));
                i += step;
                ++chars;
            }
            t.length = chars - t.start;
            tokens.push_back(std::move(t));
        } else {
            if (c > ' ') {
                tokens.push_back({chars,
                                  1,
                                  std::string(1, static_cast<char>(c)),
                                  std::string(1, static_cast<char>(c)),
                                  TokenKind::kPunct,
                                  false,
                                  {},
                                  nullptr});
            }
            ++i;
            ++chars;
        }
        if (tokens.size() > before) {
            tokens.back().blankBefore = from > 0 && text[from - 1] == ' ';
            // Double-byte characters as they are: a trail byte may look like
            // an ASCII capital.
            std::string& unit = tokens.back().unit;
            for (size_t at = from; at < i; at += plat::SjisCharLength(text, at)) {
                if (plat::SjisCharLength(text, at) == 1) {
                    unit += static_cast<char>(std::tolower(static_cast<unsigned char>(text[at])));
                } else {
                    unit.append(text.substr(at, 2));
                }
            }
        }
        afterDoubleByte =
            literal.length == 0 && i >= 2 && plat::SjisLastCharOffset(text.substr(0, i)) == i - 2;
    }
    return tokens;
}

// One token in place of tokens[at], ..., tokens[at + count - 1].
CToken MergedToken(const std::vector<CToken>& tokens, size_t at, size_t count, TokenKind kind) {
    const CToken& last = tokens[at + count - 1];
    CToken merged;
    merged.start = tokens[at].start;
    merged.length = last.start + last.length - tokens[at].start;
    merged.kind = kind;
    return merged;
}

// The longest run of words from tokens[at] that a user dictionary has as
// one headword ("reading room": the user's word, not "reading" and "room"
// looked up apart), as written or in lower case; its length in tokens and
// its equivalent, 0 when none of two words or more starts there.
size_t UserPhraseAt(const std::vector<CToken>& tokens, size_t at, const CglossLexicon& lexicon,
                    CglossCandidate* equivalent, std::string* key) {
    constexpr size_t kLongest = 8;
    std::vector<std::string> written;
    std::vector<std::string> lower;
    for (size_t i = at;
         i < tokens.size() && written.size() < kLongest && tokens[i].kind == TokenKind::kWord;
         ++i) {
        written.push_back((written.empty() ? "" : written.back() + " ") + tokens[i].text);
        lower.push_back((lower.empty() ? "" : lower.back() + " ") + tokens[i].lower);
    }
    for (size_t count = written.size(); count >= 2; --count) {
        for (const std::string* form : {&written[count - 1], &lower[count - 1]}) {
            if (std::optional<CglossCandidate> found = lexicon.UserEntryFor(*form)) {
                *equivalent = std::move(*found);
                *key = lower[count - 1];
                return count;
            }
        }
    }
    return 0;
}

// Each run of tokens that spells a defined headword, or a user dictionary's
// headword of several words, becomes one token: at each place a defined
// word comes first, and the longest of each.
void MergeHeadwords(std::vector<CToken>& tokens, const CglossDefinedWords* defined,
                    const CglossLexicon& lexicon) {
    std::vector<std::string> units;
    if (defined != nullptr && !defined->IsEmpty()) {
        for (const CToken& t : tokens) {
            units.push_back(t.unit);
        }
    }
    std::vector<CToken> merged;
    for (size_t i = 0; i < tokens.size();) {
        if (const CglossDefinedWord* word =
                units.empty() ? nullptr : defined->LongestAt(units, i)) {
            merged.push_back(MergedToken(tokens, i, word->units.size(), TokenKind::kDefined));
            merged.back().text = word->translation;
            merged.back().defined = word;
            i += word->units.size();
            continue;
        }
        CglossCandidate equivalent;
        std::string key;
        if (const size_t count = UserPhraseAt(tokens, i, lexicon, &equivalent, &key); count > 0) {
            merged.push_back(MergedToken(tokens, i, count, TokenKind::kUserPhrase));
            merged.back().text = equivalent.text;
            merged.back().lower = std::move(key);
            merged.back().phrase = std::move(equivalent);
            i += count;
            continue;
        }
        merged.push_back(std::move(tokens[i]));
        ++i;
    }
    tokens = std::move(merged);
}

class CTranslator {
  public:
    CTranslator(std::string_view source, const CglossLexicon& lexicon,
                const CglossDefinedWords* defined)
        : m_lexicon(lexicon) {
        m_result.alignment.source = std::string(source);
        m_tokens = Tokenise(source);
        MergeHeadwords(m_tokens, defined, lexicon);
        std::vector<std::string> units;
        for (const CToken& t : m_tokens) {
            units.push_back(IsMerged(t) ? std::string() : t.unit);
        }
        m_tags = TagEnglish(units, lexicon);
    }

    CglossTranslation Run() {
        // A negative word anywhere but after a preposition ("with no
        // delay") denies the clause.
        for (size_t i = 0; i < m_tokens.size(); ++i) {
            m_negative = m_negative || (m_tokens[i].kind == TokenKind::kWord &&
                                        IsNegativeWord(m_tokens[i].lower) && !afterPreposition(i));
        }
        findVerb();
        findFailure();
        std::string end;
        size_t last = m_tokens.size();
        if (last > 0 && m_tokens[last - 1].kind == TokenKind::kPunct) {
            end = m_tokens[last - 1].lower;
            --last;
        } else if (last > 0 && m_tokens[last - 1].kind == TokenKind::kLiteral &&
                   plat::SjisEndsWithChar(
                       std::string_view(m_result.alignment.source)
                           .substr(0, plat::SjisCharsToBytes(
                                          m_result.alignment.source,
                                          static_cast<size_t>(m_tokens[last - 1].start +
                                                              m_tokens[last - 1].length))),
                       '.')) {
            end = ".";  // "etc." ends the sentence with its own point
        }
        // Subject: what comes before the verb (or the copula).
        const size_t pivot = m_verb >= 0     ? static_cast<size_t>(m_verb)
                             : m_copula >= 0 ? static_cast<size_t>(m_copula)
                                             : last;
        const size_t afterPivot = m_verb >= 0 ? pivot + 1 : (m_copula >= 0 ? pivot + 1 : last);
        // Adverbs beside the verb ("quickly opened", "rose quickly", "opened
        // it slowly") go right before it: no case particle follows them,
        // and an order's adverb ("Please call me") is no subject.
        std::vector<size_t> adverbs;
        size_t subjectEnd = std::min(pivot, last);
        while (m_verb >= 0 && subjectEnd > 0 && isAdverb(subjectEnd - 1)) {
            adverbs.insert(adverbs.begin(), --subjectEnd);
        }
        // "No fee", "Neither party", "Nobody": the subject of a denied
        // clause takes も ("いずれの当事者も…ない").
        bool deniedSubject = false;
        for (size_t k = 0; k < subjectEnd; ++k) {
            deniedSubject = deniedSubject || (m_tokens[k].kind == TokenKind::kWord &&
                                              IsNegativeWord(m_tokens[k].lower));
        }
        // "Nobody", "None of the samples" say their own も (誰も, いずれも):
        // the head before "of" is said last.
        size_t said = 0;
        bool ownMo = false;
        for (size_t k = 0; k < subjectEnd && m_tokens[k].lower != "of"; ++k) {
            const std::string& w = m_tokens[k].lower;
            if (!IsOneOf(kClosedBe, w) && !IsAuxiliary(w) && !IsNegation(w)) {
                ++said;
                ownMo = IsNegativeWord(w) && w != "no" && w != "neither";
            }
        }
        ownMo = ownMo && said == 1;
        if (emitPhrase(0, subjectEnd) && !ownMo) {
            m_text.Add(plat::Sjis(deniedSubject ? "も" : "は"), -1, true);
        }
        // After the verb: the object up to the first preposition, then each
        // prepositional phrase with its postposition.
        size_t i = afterPivot;
        while (m_verb >= 0 && i < last && isAdverb(i)) {
            adverbs.push_back(i++);
        }
        size_t objectEnd = i;
        while (objectEnd < last && !isPreposition(objectEnd)) {
            ++objectEnd;
        }
        const size_t prepositionsFrom = objectEnd;
        const auto objectAdverbs = static_cast<std::ptrdiff_t>(adverbs.size());
        while (m_verb >= 0 && objectEnd > i && isAdverb(objectEnd - 1)) {
            adverbs.insert(adverbs.begin() + objectAdverbs, --objectEnd);
        }
        std::vector<std::pair<size_t, size_t>> prepositional;
        for (size_t p = prepositionsFrom; p < last;) {
            size_t q = p + 1;
            while (q < last && !isPreposition(q)) {
                ++q;
            }
            prepositional.emplace_back(p, q);
            p = q;
        }
        for (const auto& [p, q] : prepositional) {
            if (m_tokens[p].ownParticle) {
                m_text.Add(m_tokens[p].text, -1, true);
                emitPhrase(p + 1, q);
            } else if (emitPhrase(p + 1, q)) {
                bool found = false;
                m_text.Add(plat::Sjis(Lookup(kJapanesePrepositions, m_tokens[p].lower, &found)), -1,
                           true);
            }
        }
        // "runs three times as fast": a multiple after the verb says how,
        // 3倍速く, with no を.
        const bool manner = m_verb >= 0 && i < objectEnd &&
                            m_tokens[i].kind == TokenKind::kLiteral &&
                            plat::Utf8FromSjis(m_tokens[i].text).ends_with("倍");
        m_manner = manner;
        const bool hasObject = emitPhrase(i, objectEnd) && !manner;
        m_manner = false;
        if (m_verb >= 0) {
            if (hasObject) {
                m_text.Add(plat::Sjis("を"), -1, true);
            }
            for (size_t adverb : adverbs) {
                emitPhrase(adverb, adverb + 1);
            }
            emitVerb();
        } else if (m_copula >= 0) {
            m_text.Add(plat::Sjis(m_negative ? (m_past ? "ではなかった" : "ではない")
                                             : (m_past ? "だった" : "だ")),
                       -1, true);
        }
        if (end == "?") {
            m_text.Add(plat::Sjis("か？"), -1, true);
        } else if (end == "!") {
            m_text.Add(plat::Sjis("！"), -1, true);
        } else if (!end.empty()) {
            m_text.Add(plat::Sjis("。"), -1, true);
        }
        m_text.Finish(m_result.alignment, false);
        return std::move(m_result);
    }

  private:
    bool isPreposition(size_t i) const {
        if (m_tokens[i].ownParticle) {
            return true;
        }
        bool found = false;
        Lookup(kJapanesePrepositions, m_tokens[i].lower, &found);
        return found && m_tokens[i].kind == TokenKind::kWord && m_tokens[i].lower != "of";
    }

    // Right after a preposition other than "to", which may start a verb.
    bool afterPreposition(size_t i) const {
        return i > 0 && m_tokens[i - 1].kind == TokenKind::kWord && m_tokens[i - 1].lower != "to" &&
               (isPreposition(i - 1) || m_tokens[i - 1].lower == "of");
    }

    bool isAdverb(size_t i) const {
        return m_tokens[i].kind == TokenKind::kWord && m_tags[i] == kCodeAdverb;
    }

    bool isArticleOrDeterminer(size_t i) const {
        bool found = false;
        Lookup(kJapaneseArticles, m_tokens[i].lower, &found);
        if (!found) {
            Lookup(kJapaneseDeterminers, m_tokens[i].lower, &found);
        }
        return found;
    }

    bool isContent(size_t i) const {
        return (IsMerged(m_tokens[i]) && !isSilent(i)) ||
               (m_tokens[i].kind == TokenKind::kWord && !isSilent(i) &&
                !IsFunctionWord(m_tokens[i].lower));
    }

    bool hasVerbReading(size_t i, bool* inflected) const {
        if (const CglossDefinedWord* d = m_tokens[i].defined) {
            *inflected = false;
            return (d->pos & kPosVerb) != 0 || d->verbClass == kVerbSuru;
        }
        if (const std::optional<CglossCandidate>& phrase = m_tokens[i].phrase) {
            *inflected = false;
            return (phrase->pos & kPosVerb) != 0;
        }
        for (const CglossLemma& lemma : EnglishLemmas(m_tokens[i].lower)) {
            if (m_lexicon.PosOf(lemma.base, false) & kPosVerb) {
                *inflected = lemma.verbForm || lemma.base != m_tokens[i].lower;
                return true;
            }
        }
        return false;
    }

    // An order: the sentence (after "please") starts with a verb in its
    // base form and its object follows ("Add the salt", "Open it"), which
    // no subject comes before.
    bool findImperative() {
        const size_t first = !m_tokens.empty() && m_tokens[0].lower == "please" ? 1 : 0;
        if (first + 1 >= m_tokens.size() || m_tokens[first].kind != TokenKind::kWord ||
            IsFunctionWord(m_tokens[first].lower)) {
            return false;
        }
        const bool object = isArticleOrDeterminer(first + 1) ||
                            IsOneOf(kClosedObjectPronouns, m_tokens[first + 1].lower);
        // "Leave now.": a verb alone before an adverb of time or place that
        // ends the sentence.
        const bool alone = first + 2 < m_tokens.size() && isAdverb(first + 1) &&
                           m_tokens[first + 2].kind == TokenKind::kPunct &&
                           m_tokens[first + 2].lower != "?";
        bool inflected = false;
        if (!(object || alone) || !hasVerbReading(first, &inflected) || inflected) {
            return false;
        }
        m_verb = static_cast<int>(first);
        m_tags[first] = kCodeVerb;
        return true;
    }

    // "failed to pay": the verb after "to" is the clause's, denied; "fail
    // to" says nothing of its own.
    void findFailure() {
        const auto verb = static_cast<size_t>(m_verb);
        if (m_verb < 0 || verb + 2 >= m_tokens.size() || m_tokens[verb + 1].lower != "to" ||
            m_tokens[verb + 2].kind != TokenKind::kWord) {
            return;
        }
        bool past = false;
        bool fail = false;
        for (const CglossLemma& lemma : EnglishLemmas(m_tokens[verb].lower)) {
            if (lemma.base == "fail") {
                fail = true;
                past = past || lemma.past;
            }
        }
        bool inflected = false;
        if (!fail || !hasVerbReading(verb + 2, &inflected)) {
            return;
        }
        m_silent.assign(m_tokens.size(), false);
        m_silent[verb] = true;
        m_silent[verb + 1] = true;
        m_verb += 2;
        m_negative = true;
        m_past = m_past || past;
    }

    bool isSilent(size_t i) const { return i < m_silent.size() && m_silent[i]; }

    void findVerb() {
        if (findImperative()) {
            return;
        }
        bool subjectSeen = false;
        bool auxiliary = false;
        int fallback = -1;
        for (size_t i = 0; i < m_tokens.size(); ++i) {
            const std::string& w = m_tokens[i].lower;
            bool pronoun = false;
            Lookup(kJapanesePronouns, w, &pronoun);
            // "wasn't", "can't": a be form or auxiliary that also denies.
            if (IsNegation(w)) {
                m_negative = true;
            }
            if (IsOneOf(kClosedBe, w)) {
                if (m_copula < 0) {
                    m_copula = static_cast<int>(i);
                    m_past = w.starts_with("was") || w.starts_with("were");
                }
                auxiliary = true;
                continue;
            }
            // "We have no spare parts": have before its object is the verb.
            if (IsOneOf(kClosedDoHave, w) && !IsNegation(w) && (subjectSeen || pronoun) &&
                i + 1 < m_tokens.size() && isArticleOrDeterminer(i + 1) && m_copula < 0) {
                m_verb = static_cast<int>(i);
                return;
            }
            if (IsAuxiliary(w)) {
                m_past = m_past || w.starts_with("did") || w.starts_with("had");
                auxiliary = true;
                continue;
            }
            if (IsNegation(w)) {
                continue;
            }
            if (pronoun &&
                !(i + 1 < m_tokens.size() && isContent(i + 1) && isArticleOrDeterminer(i))) {
                subjectSeen = true;
                continue;
            }
            // "one second": the unit of a number, not the verb "second".
            if (!isContent(i) || !counterAfterAmount(i).empty()) {
                continue;
            }
            bool inflected = false;
            // A word a preposition governs ("on Mill Lane") and a name inside
            // the sentence are nouns, whatever else the dictionary has them as.
            const bool verb = !isName(i) && !afterPreposition(i) && hasVerbReading(i, &inflected);
            const bool afterDeterminer = i > 0 && isArticleOrDeterminer(i - 1);
            // An order opens with its verb ("Call the office."), which the
            // tagger has told from the noun of the same spelling.
            if (verb && !subjectSeen && !auxiliary && m_tags[i] == kCodeVerb) {
                m_verb = static_cast<int>(i);
                return;
            }
            if (verb && !afterDeterminer &&
                (auxiliary || (subjectSeen && (inflected || (i > 0 && !isContent(i - 1)))))) {
                m_verb = static_cast<int>(i);
                return;
            }
            if (verb && !afterDeterminer && subjectSeen && inflected) {
                m_verb = static_cast<int>(i);
                return;
            }
            if (verb && !afterDeterminer && fallback < 0 && i > 0 && m_copula < 0) {
                fallback = static_cast<int>(i);
            }
            subjectSeen = true;
        }
        if (m_copula < 0) {
            m_verb = fallback;
        }
    }

    // Looks the word up as the part of speech its place asks for; the link.
    int word(size_t i, std::uint16_t wantPos, bool verb) {
        const CToken& t = m_tokens[i];
        CglossLink link;
        link.srcStart = t.start;
        link.srcLength = t.length;
        std::string key = t.lower;
        std::vector<CglossCandidate> best;
        if (t.phrase) {
            best.push_back(*t.phrase);
        }
        // "party's", "parties'": the owner, said with の ("it's", "let's"
        // are no owners).
        const std::string_view owner =
            std::string_view(t.lower).substr(0, t.lower.size() - (t.lower.ends_with("'s")   ? 2
                                                                  : t.lower.ends_with("s'") ? 1
                                                                                            : 0));
        const bool possessive = !verb && owner.size() < t.lower.size() && !owner.empty() &&
                                !IsOneOf(kClosedPronouns, owner) &&
                                !IsOneOf(kClosedDeterminerOrPronoun, owner) &&
                                !IsOneOf(kClosedAdverbs, owner) && owner != "let";
        std::vector<CglossLemma> lemmas = EnglishLemmas(possessive ? owner : t.lower);
        if (verb && isFinite(i)) {
            // "saw", "fell", "found": a clause's verb is the past of see,
            // fall, find before it is the verb of the same spelling.
            std::stable_partition(lemmas.begin(), lemmas.end(), [&](const CglossLemma& lemma) {
                return lemma.past && lemma.base != t.lower;
            });
            // "He read the book": a past spelt as its base, since the
            // present would end in -s.
            m_past = m_past || (IsOneOf(kSameInThePast, t.lower) && singularSubject(i));
        }
        for (int pass = 0; pass < 2 && best.empty() && t.defined == nullptr; ++pass) {
            for (const CglossLemma& lemma : lemmas) {
                std::vector<CglossCandidate> found = m_lexicon.JapaneseFor(lemma.base, wantPos, 1);
                if (!found.empty() && (pass == 1 || (found.front().pos & wantPos) != 0)) {
                    best = std::move(found);
                    key = lemma.base;
                    if (verb) {
                        m_past = m_past || lemma.past;
                    }
                    break;
                }
            }
        }
        if (verb && key == "leave" && !best.empty()) {
            leaveSense(i, best.front());
        }
        const int index = static_cast<int>(m_result.alignment.links.size());
        std::string text = t.text;
        std::string definedText;
        if (const CglossDefinedWord* d = t.defined) {
            key.clear();
            for (const std::string& unit : d->units) {
                key += (key.empty() ? "" : " ") + unit;
            }
            definedText = d->translation;
            link.dictId = kDefinedWordDictId;
            link.pos = CodeOfPos(d->pos != 0 ? d->pos : wantPos);
            text = verb ? JapaneseVerbForm(d->translation, d->verbClass, m_past, m_negative)
                        : d->translation;
        } else if (!best.empty()) {
            link.dictId = best.front().dictId;
            link.pos = CodeOfPos(best.front().pos & wantPos ? best.front().pos & wantPos
                                                            : best.front().pos);
            text = verb ? JapaneseVerbForm(best.front().text, best.front().verbClass, m_past,
                                           m_negative)
                        : best.front().text + (possessive ? plat::Sjis("の") : std::string());
            if (m_manner && !verb) {
                text = MannerForm(text, best.front().pos);
            }
        } else {
            link.dictId = 0;
            link.pos = CodeOfPos(wantPos);
        }
        // What the word is in its sentence, not the sense the lookup took.
        if (!IsMerged(t) && m_tags[i] != 0) {
            link.pos = m_tags[i];
        }
        m_result.alignment.links.push_back(link);
        m_result.words.push_back({key, wantPos, {}, definedText});
        // "12 engineers": people are counted with 人, 12人の技師.
        if (!verb && !best.empty() && countsPeople(i, plat::Utf8FromSjis(best.front().text))) {
            m_text.Add(plat::Sjis("人の"), -1, true);
        }
        m_text.Add(text, index, true);
        return index;
    }

    // A noun phrase from..to: "A of B" reads "B の A"; false when it says nothing.
    bool emitPhrase(size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            // A preposition inside a noun phrase ("the old station on Mill
            // Lane") ties what follows to the noun before it as "of" does.
            const bool inner = i > from && isPreposition(i) && m_tokens[i].kind == TokenKind::kWord;
            if ((m_tokens[i].lower == "of" || inner) && m_tokens[i].kind == TokenKind::kWord) {
                const bool any = emitPhrase(i + 1, to);
                if (any) {
                    m_text.Add(plat::Sjis("の"), -1, true);
                }
                return emitPhrase(from, i) || any;
            }
        }
        bool any = false;
        size_t head = to;
        for (size_t i = from; i < to; ++i) {
            if (isContent(i) || m_tokens[i].kind == TokenKind::kForeign) {
                head = i;
            }
        }
        std::string title;  // "Dr.": said after the name that follows
        for (size_t i = from; i < to; ++i) {
            const CToken& t = m_tokens[i];
            if (t.kind == TokenKind::kLiteral && t.titleAfterName && i + 1 < to &&
                (m_tokens[i + 1].kind == TokenKind::kWord || m_tokens[i + 1].name)) {
                title = t.text;
                continue;
            }
            any = emitToken(i, to, head) || any;
            if (!title.empty() && !(i + 1 < to && isNamePart(i) && isNamePart(i + 1))) {
                m_text.Add(title, -1, true);
                title.clear();
            }
        }
        return any;
    }

    // The Japanese counter of a word that counts the amount before it
    // ("ten years": 年間); empty for any other word.
    std::string_view counterAfterAmount(size_t i) const {
        const std::string_view counter = JapaneseCounterOf(m_tokens[i].lower);
        return !counter.empty() && m_tokens[i].kind == TokenKind::kWord && i > 0 &&
                       m_tokens[i - 1].kind == TokenKind::kLiteral &&
                       IsAmount(plat::Utf8FromSjis(m_tokens[i - 1].text))
                   ? counter
                   : std::string_view();
    }

    // The noun at i, whose Japanese is japanese, names people and follows a
    // bare count ("12 engineers", "about 600 respondents").
    bool countsPeople(size_t i, std::string_view japanese) const {
        if (i == 0 || m_tokens[i - 1].kind != TokenKind::kLiteral) {
            return false;
        }
        // A plain count, perhaps about so many: not a fraction (8分の1), a
        // bound (20超) or a decimal.
        std::string_view count = m_tokens[i - 1].text;
        const std::string about = plat::Sjis("約");
        count.remove_prefix(count.starts_with(about) ? about.size() : 0);
        if (count.empty() || !std::all_of(count.begin(), count.end(), [](char c) {
                return c == ',' || std::isdigit(static_cast<unsigned char>(c)) != 0;
            })) {
            return false;
        }
        // Endings of Japanese words for a person: 技師, 応募者, 従業員, 乗客.
        static constexpr std::string_view kPersonEndings[] = {"者", "員", "師", "人", "士",
                                                              "客", "官", "徒", "児", "たち"};
        return std::any_of(std::begin(kPersonEndings), std::end(kPersonEndings),
                           [&](std::string_view e) { return japanese.ends_with(e); });
    }

    bool isNamePart(size_t i) const { return m_tokens[i].name || isName(i); }

    bool isCapitalised(size_t i) const {
        const CToken& t = m_tokens[i];
        return t.kind == TokenKind::kWord &&
               std::isupper(static_cast<unsigned char>(t.text[0])) != 0 && t.lower != "i";
    }

    // A name: a capitalised word inside the sentence, not its first word,
    // unless an ampersand joins it to another ("Smith & Wesson").
    bool isName(size_t i) const {
        if (!isCapitalised(i)) {
            return false;
        }
        if (i + 2 < m_tokens.size() && m_tokens[i + 1].text == "&" && isCapitalised(i + 2)) {
            return true;
        }
        for (size_t j = 0; j < i; ++j) {
            if (m_tokens[j].kind != TokenKind::kPunct) {
                return true;
            }
        }
        return false;
    }

    // One token of a phrase; false when it says nothing.
    bool emitToken(size_t i, size_t to, size_t head) {
        const CToken& t = m_tokens[i];
        if (isSilent(i)) {
            return false;
        }
        // A sign between blanks keeps them on both sides ("Fenwick & Hale").
        const bool spaced = i > 0 && t.blankBefore &&
                            ((IsKeptSymbol(t) && i + 1 < to && m_tokens[i + 1].blankBefore) ||
                             (IsKeptSymbol(m_tokens[i - 1]) && m_tokens[i - 1].blankBefore));
        if (IsKeptSymbol(t)) {
            m_text.Add(t.text, -1, !spaced);
            return true;
        }
        if (t.kind == TokenKind::kPunct) {
            if (t.lower == ",") {
                m_text.Add(plat::Sjis("、"), -1, true);
            }
            return false;
        }
        // Japanese text, numbers, abbreviations and names the engine does
        // not translate pass through.
        if (IsMerged(t)) {
            word(i,
                 i == head ? kPosNoun | kPosPronoun | kPosNumber
                           : kPosAdjective | kPosAdjNa | kPosNoun,
                 false);
            return true;
        }
        if (t.kind == TokenKind::kForeign || t.kind == TokenKind::kLiteral || isName(i)) {
            // The words of one name keep their spaces: "John F. Kennedy".
            // "+1 (555) 010-7788": numbers the source spaces stay spaced.
            const bool afterLiteral =
                i > 0 && t.blankBefore && t.kind == TokenKind::kLiteral &&
                m_tokens[i - 1].kind == TokenKind::kLiteral && !m_tokens[i - 1].titleAfterName &&
                std::isalnum(static_cast<unsigned char>(m_tokens[i - 1].text.back())) != 0 &&
                static_cast<unsigned char>(t.text.front()) < 0x80;
            m_text.Add(t.text, -1,
                       !(spaced || afterLiteral || (i > 0 && isNamePart(i) && isNamePart(i - 1))));
            return true;
        }
        bool found = false;
        std::string_view ja = Lookup(kJapaneseArticles, t.lower, &found);
        if (!found && i + 1 < to && isContent(i + 1)) {
            ja = Lookup(kJapaneseDeterminers, t.lower, &found);
        }
        if (!found) {
            ja = Lookup(kJapanesePronouns, t.lower, &found);
        }
        if (!found) {
            ja = Lookup(kJapaneseConjunctions, t.lower, &found);
        }
        if (found) {
            if (!ja.empty()) {
                m_text.Add(plat::Sjis(ja), -1, true);
            }
            return !ja.empty();
        }
        if (IsFunctionWord(t.lower)) {
            return false;
        }
        // "four hundred thousand people": 40万人, the counter after its number.
        if (const std::string_view counter = counterAfterAmount(i); !counter.empty()) {
            m_text.Add(plat::Sjis(counter), -1, true);
            return true;
        }
        const bool adverb = t.lower.ends_with("ly") || m_tags[i] == kCodeAdverb;
        // "3倍 fast": what a multiple compares is an adjective.
        const bool compared = i > 0 && m_tokens[i - 1].kind == TokenKind::kLiteral &&
                              plat::Utf8FromSjis(m_tokens[i - 1].text).ends_with("倍");
        word(i,
             compared    ? kPosAdjective | kPosAdjNa | kPosAdverb
             : adverb    ? kPosAdverb
             : i == head ? kPosNoun | kPosPronoun | kPosNumber
                         : kPosAdjective | kPosAdjNa | kPosNoun,
             false);
        return true;
    }

    // A verb with no auxiliary or "to" before it, which says its tense.
    bool isFinite(size_t i) const {
        if (i == 0) {
            return true;
        }
        const std::string& before = m_tokens[i - 1].lower;
        return !IsAuxiliary(before) && before != "to" && !IsNegation(before);
    }

    // The subject right before the verb at i is one thing or person ("he",
    // "the price"), which a present verb would follow with -s.
    bool singularSubject(size_t i) const {
        size_t at = i;
        while (at > 0 && isAdverb(at - 1)) {
            --at;
        }
        if (at == 0) {
            return false;
        }
        const CToken& t = m_tokens[at - 1];
        if (t.kind != TokenKind::kWord) {
            return false;
        }
        return IsOneOf(kSingularSubjects, t.lower) ||
               (isContent(at - 1) && !t.lower.ends_with('s'));
    }

    // "leave" with an object: leaving a place is 出る, leaving a thing is
    // putting it down (置く) or, told in the past, forgetting it (置き忘れた).
    void leaveSense(size_t i, CglossCandidate& sense) const {
        size_t object = i + 1;
        while (object < m_tokens.size() && (isArticleOrDeterminer(object) || isAdverb(object))) {
            ++object;
        }
        if (object >= m_tokens.size() || !isContent(object) || afterPreposition(object) ||
            IsOneOf(kPlaces, m_tokens[object].lower)) {
            return;
        }
        sense.text = plat::Sjis(m_past ? "置き忘れる" : "置く");
        sense.verbClass = m_past ? kVerbIchidan : kVerbKu;
    }

    void emitVerb() { word(static_cast<size_t>(m_verb), kPosVerb, true); }

    const CglossLexicon& m_lexicon;
    CglossTranslation m_result;
    CglossTextBuilder m_text;
    std::vector<CToken> m_tokens;
    std::vector<std::int16_t> m_tags;  // analysis code of each token
    bool m_manner = false;             // the words said say how the verb is done
    std::vector<bool> m_silent;        // words another says for them ("failed to")
    int m_verb = -1;
    int m_copula = -1;
    bool m_past = false;
    bool m_negative = false;
};

}  // namespace

CglossTranslation TranslateEnglish(std::string_view source, const CglossLexicon& lexicon,
                                   const CglossDefinedWords* defined) {
    return CTranslator(source, lexicon, defined).Run();
}

std::vector<std::string> EnglishUnitsOf(std::string_view text) {
    std::vector<std::string> units;
    for (const CToken& t : Tokenise(text)) {
        units.push_back(t.unit);
    }
    return units;
}

}  // namespace gloss
