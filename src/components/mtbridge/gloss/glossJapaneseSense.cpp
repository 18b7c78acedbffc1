#include "components/mtbridge/gloss/glossJapaneseSense.h"

#include <algorithm>

#include "components/mtbridge/gloss/glossDefinedWords.h"
#include "components/mtbridge/gloss/glossEdictEntry.h"
#include "components/mtbridge/gloss/glossEnglishMorphology.h"
#include "components/mtbridge/gloss/glossJapaneseVerbChoice.h"
#include "components/mtbridge/gloss/glossPos.h"
#include "platform/codePage.h"

namespace gloss {
namespace {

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

// The spellings a word the dictionary lacks may be listed by: without
// the honorific お or ご that MeCab keeps on it (お送り: 送る, 送り), and with
// the okurigana り that is often left out (大通: 大通り). Shift-JIS in and
// out.
// The verbs a noun made of a verb's stem may come from (送り: 送る, 届け:
// 届ける); Shift-JIS in and out.
std::vector<std::string> VerbsOfStem(const std::string& stem) {
    static constexpr std::pair<std::string_view, std::string_view> kStems[] = {
        {"り", "る"}, {"き", "く"}, {"し", "す"}, {"ち", "つ"}, {"い", "う"},
        {"み", "む"}, {"び", "ぶ"}, {"ぎ", "ぐ"}, {"に", "ぬ"}};
    std::vector<std::string> verbs;
    for (const auto& [noun, verb] : kStems) {
        const std::string ending = plat::Sjis(noun);
        if (stem.ends_with(ending)) {
            verbs.push_back(stem.substr(0, stem.size() - ending.size()) + plat::Sjis(verb));
        }
    }
    verbs.push_back(stem + plat::Sjis("る"));
    return verbs;
}

std::vector<std::string> OtherSpellings(const std::string& key) {
    std::vector<std::string> spellings;
    for (const char* prefix : {"お", "ご"}) {
        const std::string sjis = plat::Sjis(prefix);
        if (key.size() <= sjis.size() || !key.starts_with(sjis)) {
            continue;
        }
        // お送りする is 送る said humbly: the verb comes before its noun.
        const std::string stem = key.substr(sjis.size());
        spellings = VerbsOfStem(stem);
        spellings.push_back(stem);
    }
    const std::u16string wide = plat::Utf16FromSjis(key);
    if (!wide.empty() && wide.back() >= u'\u4E00' && wide.back() <= u'\u9FFF') {
        spellings.push_back(key + plat::Sjis("り"));
    }
    return spellings;
}

}  // namespace

void GlossUnit(CglossClauseUnit& unit, const CglossLexicon& lexicon, CglossTranslation& result) {
    if (unit.link < 0) {
        return;
    }
    CglossWord& word = result.words[static_cast<size_t>(unit.link)];
    CglossLink& link = result.alignment.links[static_cast<size_t>(unit.link)];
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
        lexicon.EnglishFor(word.key, word.wantPos, kSenses, word.reading);
    // お届けする is 届ける said humbly: the verb, not the noun of it.
    // MeCab may keep the お with its noun (お持ち): the verb of the rest.
    std::vector<std::string> verbs;
    if (unit.honorific && suruVerb) {
        verbs = OtherSpellings(word.key);
        verbs = verbs.empty() ? VerbsOfStem(word.key) : verbs;
    }
    for (const std::string& verb : verbs) {
        if (std::vector<CglossCandidate> senses = lexicon.EnglishFor(verb, kPosVerb, kSenses);
            !senses.empty()) {
            found = std::move(senses);
            word.key = verb;
            word.reading.clear();
            break;
        }
    }
    for (const std::string& spelling :
         found.empty() ? OtherSpellings(word.key) : std::vector<std::string>()) {
        // MeCab's reading is of the spelling it saw, not of the one found.
        found = lexicon.EnglishFor(spelling, word.wantPos, kSenses);
        if (!found.empty()) {
            word.key = spelling;
            word.reading.clear();
            break;
        }
    }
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
                                 : suruVerb            ? VerbOfSuruNoun(found, lexicon)
                                                       : found.front();
    unit.text = unit.complement        ? AdjectiveOfQuality(best.text)
                : !unit.chosen.empty() ? std::string(unit.chosen)
                                       : best.text;
    if (!unit.aspect.empty()) {
        unit.text = WithAspect(unit.aspect, unit.text);
    }
    if (unit.none) {
        unit.text = "no " + unit.text;
    }
    link.dictId = best.dictId;
    link.pos = suruVerb ? kCodeVerb
                        : CodeOfPos(best.pos & word.wantPos ? best.pos & word.wantPos : best.pos);
}

}  // namespace gloss
