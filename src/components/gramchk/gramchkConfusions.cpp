#include "components/gramchk/gramchkConfusions.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "components/gramchk/gramchkSpeller.h"
#include "components/gramchk/gramchkWords.h"

namespace {

using namespace gramchk;

// A noun (or adjective) and the verb it is confused with; an intransitive
// verb may stand without an object ("I could not breathe.").
struct NounAndVerb {
    std::string_view noun;
    std::string_view verb;
    bool intransitive;
};

constexpr NounAndVerb kNounsAndVerbs[] = {
    {"advice", "advise", false}, {"breath", "breathe", true},  {"effect", "affect", false},
    {"device", "devise", false}, {"belief", "believe", false}, {"loose", "lose", false},
};

// Words that stand before a noun and never before a verb's base.
const Words kBeforeNouns = {"a",      "an",     "the",   "my",    "your",     "his",     "our",
                            "their",  "its",    "some",  "any",   "no",       "much",    "good",
                            "bad",    "great",  "deep",  "sound", "expert",   "legal",   "medical",
                            "useful", "little", "wise",  "free",  "side",     "strong",  "lasting",
                            "huge",   "big",    "small", "such",  "positive", "negative"};

// Words after which a verb's base stands.
const Words kBeforeVerbs = {"i",      "you",      "we",       "they",      "to",      "please",
                            "do",     "does",     "did",      "don't",     "doesn't", "didn't",
                            "let's",  "can",      "could",    "will",      "would",   "shall",
                            "should", "may",      "might",    "must",      "cannot",  "can't",
                            "won't",  "wouldn't", "couldn't", "shouldn't", "mustn't"};

// What "effect" as a verb is right with: bringing a change about.
const Words kEffectedThings = {"a",      "an",      "change",      "changes",   "repairs",
                               "reform", "reforms", "improvement", "transfer",  "payment",
                               "entry",  "rescue",  "cure",        "settlement"};

// Adverbs that tell an intransitive verb's manner or way.
const Words kManners = {"in",     "out",   "deeply",   "slowly", "through", "normally",
                        "easily", "again", "properly", "hard",   "freely",  "quietly"};

// Words after which a clause starts: verbs whose object is one ("I think
// it's"), and words that open one.
const Words kClauseTakers = {
    "think",    "thought", "know", "knew",  "hope",  "hoped",   "say",     "said",    "believe",
    "believed", "guess",   "feel", "felt",  "sure",  "seems",   "seem",    "suppose", "mean",
    "bet",      "now",     "what", "where", "why",   "how",     "whether", "as",      "like",
    "then",     "yes",     "no",   "well",  "maybe", "perhaps", "hear",    "heard"};

// Words of time that stand after a verb as no object ("rose overnight").
const Words kTimes = {"next",      "last",  "today",  "tomorrow",  "yesterday",
                      "overnight", "daily", "weekly", "again",     "tonight",
                      "early",     "late",  "once",   "everywhere"};

// Verbs that take an object where a possessive may stand ("won their
// games").
const Words kTakingVerbs = {"won",     "lost",   "sold",    "played",  "finished", "did",
                            "changed", "shared", "checked", "opened",  "closed",   "packed",
                            "cleaned", "moved",  "painted", "fixed",   "repaired", "raised",
                            "lowered", "spent",  "ate",     "drank",   "wore",     "wrote",
                            "drove",   "built",  "missed",  "started", "ended",    "reached"};

// Words that place a thing in a row ("their last three games").
const Words kOrdinals = {"first", "second", "third", "last", "next", "final", "previous", "latest"};

// Nouns of time an adverb of place may stand before ("stayed there last
// week").
const Words kTimeNouns = {"week",   "weeks",  "month",   "months",   "year",    "years",
                          "day",    "days",   "night",   "nights",   "time",    "times",
                          "hour",   "hours",  "weekend", "weekends", "morning", "evening",
                          "season", "summer", "winter",  "minutes",  "minute"};

// Places headed by a principal.
const Words kSchools = {"school", "college", "academy", "university", "institute", "seminary"};

// What a person does and an idea never does.
const Words kPersonsActs = {"gave",    "told",      "announced", "spoke",    "called",
                            "retired", "resigned",  "welcomed",  "praised",  "thanked",
                            "greeted", "addressed", "signed",    "visited",  "asked",
                            "smiled",  "phoned",    "hired",     "expelled", "congratulated"};

// Words that make a noun someone's.
const Words kOwnerWords = {"my", "your", "his", "her", "our", "their", "the"};

// Verbs in -ed whose object is a clause ("noticed they're late").
const Words kClauseVerbs = {"noticed",   "realized",   "realised", "decided",  "agreed",
                            "learned",   "suggested",  "assumed",  "insisted", "complained",
                            "explained", "claimed",    "reported", "admitted", "announced",
                            "confirmed", "warned",     "worried",  "figured",  "mentioned",
                            "pretended", "promised",   "replied",  "answered", "added",
                            "argued",    "discovered", "proved",   "showed",   "stated"};

// Verbs that agree with a subject before them.
const Words kFiniteVerbs = {"is",     "are",   "was",   "were",   "has",   "have",   "had",
                            "does",   "do",    "did",   "will",   "would", "can",    "could",
                            "should", "must",  "might", "may",    "went",  "came",   "got",
                            "left",   "took",  "made",  "said",   "met",   "found",  "sat",
                            "ate",    "saw",   "ran",   "gave",   "told",  "bought", "won",
                            "lost",   "spent", "kept",  "stayed", "wrote", "drove",  "flew"};

// Prepositions a pronoun in the object case follows.
const Words kObjectPrepositions = {"between", "for",  "with",    "to",      "from",    "of",
                                   "about",   "by",   "without", "among",   "against", "behind",
                                   "beside",  "near", "toward",  "towards", "except",  "at",
                                   "upon",    "into", "onto",    "like",    "on"};

// Verbs whose object a joined pronoun is ("invited my wife and I").
const Words kObjectVerbs = {"told", "gave",   "sent",   "saw",   "met",  "took",   "let",
                            "made", "paid",   "taught", "found", "kept", "heard",  "brought",
                            "left", "showed", "tell",   "give",  "send", "see",    "meet",
                            "take", "make",   "pay",    "teach", "find", "keep",   "bring",
                            "show", "help",   "join",   "ask",   "call", "invite", "thank"};

const std::pair<std::string_view, std::string_view> kSubjectCases[] = {
    {"me", "I"},         {"him", "he"},         {"her", "she"},    {"us", "we"},
    {"them", "they"},    {"myself", "I"},       {"himself", "he"}, {"herself", "she"},
    {"ourselves", "we"}, {"themselves", "they"}};

// A reflexive joined to another object stands for the plain object case
// ("to John and myself").
const std::pair<std::string_view, std::string_view> kObjectCases[] = {
    {"i", "me"},         {"he", "him"},         {"she", "her"},     {"we", "us"},
    {"they", "them"},    {"myself", "me"},      {"himself", "him"}, {"herself", "her"},
    {"ourselves", "us"}, {"themselves", "them"}};

// Forms of a verb of placing and of the verb of lying it is confused
// with: the placing one takes an object, the other never does.
struct PlaceAndLie {
    std::string_view placing;
    std::string_view lying;
    std::string_view perfectLying;  // after "have"
};

constexpr PlaceAndLie kPlaceAndLie[] = {
    {"lay", "lie", "lie"},        {"lays", "lies", "lies"},       {"laid", "lay", "lain"},
    {"laying", "lying", "lying"}, {"raise", "rise", "rise"},      {"raises", "rises", "rises"},
    {"raised", "rose", "risen"},  {"raising", "rising", "rising"}};

// Nouns that only count as a whole, before which "many" and "fewer" have
// no place.
const Words kMassNouns = {"information", "advice",   "money",     "furniture", "equipment",
                          "luggage",     "baggage",  "evidence",  "research",  "knowledge",
                          "traffic",     "homework", "software",  "feedback",  "water",
                          "progress",    "weather",  "music",     "garbage",   "rubbish",
                          "clothing",    "hardware", "machinery", "jewelry",   "jewellery",
                          "scenery",     "time",     "news",      "sugar",     "rice"};

// Plurals spoken of as an amount ("the amount of funds").
const Words kAmountPlurals = {"funds",   "resources", "earnings", "savings", "goods",
                              "damages", "means",     "proceeds", "sales",   "taxes",
                              "wages",   "profits",   "costs",    "fees",    "data"};

// Verbs of a plural subject, after which a word ending in 's is a plural.
const Words kPluralVerbs = {"are",    "were",    "have",    "do",   "don't",
                            "aren't", "weren't", "haven't", "need", "look"};

// Words that count more than one.
const Words kPluralCounts = {"these", "those",   "several",  "many",    "few",
                             "both",  "various", "multiple", "numerous"};

// Time words after a counted plural ("three cars last week").
const Words kAfterPlural = {"last", "next", "ago", "today", "yesterday", "this", "every"};

std::string Capitalised(std::string word) {
    if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') {
        word[0] = static_cast<char>(word[0] - 32);
    }
    return word;
}

class CConfusions {
  public:
    CConfusions(const std::u16string& sentence, const CgcSpeller& speller)
        : sentence_(sentence), speller_(speller), tokens_(Tokens(sentence)) {}

    std::vector<DgcWordFormHit> Run() {
        for (size_t i = 0; i < tokens_.size(); ++i) {
            nounForVerb(i);
            acceptAndExcept(i);
            itsAndItIs(i);
            itIsForIts(i);
            thereForTheir(i);
            yourAndYouAre(i);
            theirAndTheyAre(i);
            whoseAndWhoIs(i);
            principalAndPrinciple(i);
            complementAndCompliment(i);
            leadAndLed(i);
            objectCase(i);
            joinedSubject(i);
            placeAndLie(i);
            sitAndSet(i);
            countedNoun(i);
            pluralApostrophe(i);
        }
        return std::move(hits_);
    }

  private:
    const std::string& low(size_t i) const {
        static const std::string kNone;
        return i < tokens_.size() ? tokens_[i].lower : kNone;
    }
    // The token as written is in lower case, or a capital starts the sentence.
    bool plain(size_t i) const {
        return i < tokens_.size() && !tokens_[i].lower.empty() &&
               (tokens_[i].lower == tokens_[i].text || i == 0);
    }
    bool endsClause(size_t i) const { return i >= tokens_.size() || IsClauseEnd(tokens_[i]); }

    void add(int type, size_t from, size_t to, const std::string& correction) {
        const bool capital = StartsUpper(tokens_[from].text) && tokens_[from].text != "I";
        AddHit(sentence_, tokens_, {type, from, to, capital ? Capitalised(correction) : correction},
               hits_);
    }

    // Whether a subject may start at i: the sentence's start, a clause's or a comma's.
    bool startsSubject(size_t i) const {
        return i == 0 || IsOneOf(kClauseOpeners, low(i - 1)) || tokens_[i - 1].text == ",";
    }

    // An adjective as far as its ending or an adverb or superlative made
    // from it tells ("ready": "readily", "fine": "finest").
    bool adjectiveLike(const std::string& word) const {
        for (std::string_view ending : {"ful", "able", "ible", "ous", "ive", "ic", "less", "ish"}) {
            if (word.ends_with(ending)) {
                return true;
            }
        }
        const std::string stem = word.substr(0, word.size() - 1);
        return Known(speller_, word + "ly") || Known(speller_, word + "est") ||
               Known(speller_, word + "st") ||
               (word.ends_with('y') &&
                (Known(speller_, stem + "ily") || Known(speller_, stem + "iest")));
    }

    // A noun and nothing else as far as the dictionary and its ending tell.
    bool isNoun(size_t i) const {
        const std::string& w = low(i);
        return plain(i) && !w.ends_with("ing") && !w.ends_with("ed") && !w.ends_with("ly") &&
               !IsOneOf(kPrepositions, w) && NumberOf(w, speller_) != Number::kUnknown &&
               !adjectiveLike(w);
    }

    // Whether a verb stands at i: after a subject pronoun, a modal, "to" or
    // "please", with "not" or an adverb between.
    bool verbSlot(size_t i) const {
        if (i == 0) {
            return true;
        }
        size_t p = i - 1;
        if (p > 0 && (low(p) == "not" || IsOneOf(kMidAdverbs, low(p)))) {
            --p;
        }
        return IsOneOf(kBeforeVerbs, low(p));
    }

    bool objectAt(size_t i) const {
        return IsOneOf(kObjectStarts, low(i)) ||
               IsOneOf({"you", "everyone", "anyone", "everybody", "people", "others"}, low(i));
    }

    // "I would advice you" -> "advise", "some good advise" -> "advice".
    void nounForVerb(size_t i) {
        if (!plain(i)) {
            return;
        }
        const std::string& w = low(i);
        for (const NounAndVerb& pair : kNounsAndVerbs) {
            if (w == pair.noun && verbSlot(i)) {
                const bool effected = w == "effect" && IsOneOf(kEffectedThings, low(i + 1));
                const bool object = objectAt(i + 1) && !effected;
                const bool alone = pair.intransitive &&
                                   ((endsClause(i + 1) && i > 0) || IsOneOf(kManners, low(i + 1)));
                // "listen to advice": after "to" the verb needs its object.
                if (object || alone) {
                    add(kGcTypeConfusedWord, i, i, std::string(pair.verb));
                }
            } else if (w == std::string(pair.noun) + "s" && verbAfterSubject(i)) {
                add(kGcTypeConfusedWord, i, i,
                    std::string(pair.verb) + "s");  // "The weather effects our plans"
            } else if ((w == pair.verb || w == std::string(pair.verb) + "s") && nounSlot(i)) {
                const std::string noun(pair.noun);
                const std::string plural = noun + "s";
                if (w == pair.verb) {
                    add(kGcTypeConfusedWord, i, i, noun);
                } else if (Known(speller_, plural)) {
                    add(kGcTypeConfusedWord, i, i, plural);  // "the side affects"
                }
            }
        }
    }

    // Whether a verb's -s form stands at i: after a singular subject, before
    // an object, with no other verb after it ("the sound effects the team
    // added were").
    bool verbAfterSubject(size_t i) const {
        if (i == 0 || !plain(i) || !objectAt(i + 1) || IsOneOf(kEffectedThings, low(i + 1))) {
            return false;
        }
        const bool subject =
            IsOneOf({"he", "she", "it", "this", "that", "which", "who"}, low(i - 1)) ||
            (((isNoun(i - 1) && NumberOf(low(i - 1), speller_) == Number::kSingular) ||
              (plain(i - 1) && IsOneOf(kMassNouns, low(i - 1)))) &&
             i > 1 && IsOneOf(kBeforeNouns, low(i - 2)));
        return subject && std::none_of(tokens_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                       tokens_.end(), [&](const Token& t) {
                                           return IsOneOf(kFiniteVerbs, t.lower) ||
                                                  (t.lower.ends_with("ed") && t.lower.size() > 4);
                                       });
    }

    // Whether a noun stands at i: after a determiner or an adjective, not
    // before an object ("let her breathe", "a lose-lose deal").
    bool nounSlot(size_t i) const {
        const std::string& before = i > 0 ? low(i - 1) : low(tokens_.size());
        const bool possessiveHer =
            before == "her" &&
            !(i > 1 &&
              IsOneOf({"let", "lets", "help", "helps", "helped", "make", "makes", "made", "watch",
                       "watched", "saw", "see", "heard", "hear", "felt", "feel", "have", "had"},
                      low(i - 2)));
        return (IsOneOf(kBeforeNouns, before) || possessiveHer) && !objectAt(i + 1) &&
               (i + 1 >= tokens_.size() || tokens_[i + 1].text != "-");
    }

    // "I cannot except this offer" -> "accept", "Everyone accept Tom" ->
    // "except".
    void acceptAndExcept(size_t i) {
        const std::string& w = low(i);
        if (w == "except" && plain(i) && i > 0 && verbSlot(i) &&
            (objectAt(i + 1) || isNoun(i + 1) || IsOneOf({"i", "we", "they"}, low(i - 1)))) {
            add(kGcTypeConfusedWord, i, i, "accept");
        } else if (w == "accept" && i > 0 && i + 1 < tokens_.size()) {
            const bool everyone = IsOneOf({"everyone", "everybody", "everything", "nobody",
                                           "nothing", "anyone", "anything", "all", "none"},
                                          low(i - 1));
            const bool name = StartsUpper(tokens_[i + 1].text) && low(i + 1) != "i";
            if ((everyone && (name || low(i + 1) == "for")) ||
                (tokens_[i - 1].text == "," && low(i + 1) == "for")) {
                add(kGcTypeConfusedWord, i, i, "except");
            }
        }
    }

    // "The dog chased it's tail" -> "its": "it's" as the object of a verb
    // or a preposition, before a noun that ends the phrase.
    void itsAndItIs(size_t i) {
        if (low(i) == "it's" && objectOfVerb(i)) {
            add(kGcTypeConfusedWord, i, i, "its");
            return;
        }
        if (low(i) != "it's" || i == 0 || startsSubject(i) || IsOneOf(kClauseTakers, low(i - 1)) ||
            !isNoun(i + 1) ||
            !(endsClause(i + 2) || IsOneOf(kPrepositions, low(i + 2)) ||
              IsOneOf(kTimes, low(i + 2)) || IsOneOf({"and", "or", "to"}, low(i + 2)))) {
            return;
        }
        add(kGcTypeConfusedWord, i, i, "its");
    }

    // "Its raining again" -> "It's": "its" at a subject's place before what
    // only a verb or a complement starts.
    void itIsForIts(size_t i) {
        if (low(i) != "its" || !plain(i) ||
            !(startsSubject(i) || IsOneOf(kClauseTakers, low(i - 1)))) {
            return;
        }
        const std::string& next = low(i + 1);
        const std::string& after = low(i + 2);
        const bool complement = IsOneOf({"not", "a", "an", "been", "too", "very", "so"}, next);
        // An -ing with no verb after it ("Its raining outside"), unlike a
        // noun in -ing ("Its training ended").
        const bool progressive =
            next.ends_with("ing") && plain(i + 1) &&
            (endsClause(i + 2) || after == "to" || IsOneOf(kTimes, after) ||
             IsOneOf(kManners, after) || after.ends_with("ly") ||
             IsOneOf({"outside", "inside", "here", "there", "now", "fine", "well"}, after));
        if (complement || progressive) {
            add(kGcTypeConfusedWord, i, i, "it's");
        }
    }

    // "Your going to" -> "You're", "for you're help" -> "your".
    void yourAndYouAre(size_t i) {
        const std::string& w = low(i);
        const std::string& next = low(i + 1);
        // "I think your right": at a subject's place, before an adjective
        // and what ends a clause.
        const bool subject = startsSubject(i) || (i > 0 && IsOneOf(kClauseTakers, low(i - 1)));
        const bool adjective =
            subject && plain(i + 1) &&
            (adjectiveLike(next) || IsOneOf({"welcome", "sure", "ready", "wrong"}, next)) &&
            (endsClause(i + 2) || IsOneOf({"about", "that", "for"}, low(i + 2)) ||
             // "Your right to vote" is a noun's phrase; "your welcome to" none.
             (next == "welcome" && low(i + 2) == "to"));
        if (w == "your" && (IsOneOf({"not", "a", "an", "the", "being"}, next) || adjective ||
                            (next.ends_with("ing") && low(i + 2) == "to") ||
                            // "if your coming": an -ing at a subject's place
                            // with no verb of its own after it.
                            (subject && next.ends_with("ing") && plain(i + 1) &&
                             (endsClause(i + 2) || IsOneOf(kTimes, low(i + 2)))))) {
            add(kGcTypeConfusedWord, i, i, "you're");
        } else if (w == "you're" && i + 1 < tokens_.size() && plain(i + 1) &&
                   ((i > 0 && IsOneOf(kObjectPrepositions, low(i - 1)) && low(i - 1) != "like") ||
                    next == "own")) {
            add(kGcTypeConfusedWord, i, i, "your");
        }
    }

    // "They're house is" -> "Their", "over they're." -> "there".
    void theirAndTheyAre(size_t i) {
        if (low(i) != "they're") {
            return;
        }
        if (objectOfVerb(i)) {
            add(kGcTypeConfusedWord, i, i, "their");  // "We visited they're new office"
            return;
        }
        const bool afterPreposition =
            i > 0 && IsOneOf(kObjectPrepositions, low(i - 1)) && low(i - 1) != "like";
        if (afterPreposition && endsClause(i + 1)) {
            add(kGcTypeConfusedWord, i, i, "there");
        } else if (afterPreposition || low(i + 1) == "own" ||
                   (isNoun(i + 1) && IsOneOf(kFiniteVerbs, low(i + 2)))) {
            add(kGcTypeConfusedWord, i, i, "their");
        }
    }

    // "won there last three games" -> "their": "there" as the object of a
    // verb, before a noun phrase with its adjectives or count.
    void thereForTheir(size_t i) {
        if (low(i) != "there" || !plain(i) || i == 0 || !plain(i - 1) ||
            !(IsOneOf(kObjectVerbs, low(i - 1)) || IsOneOf(kTakingVerbs, low(i - 1)))) {
            return;
        }
        // The words up to the phrase's end: the last is its noun, those
        // before it say which or how many.
        auto phraseEnd = [&](size_t k) {
            return endsClause(k) || IsOneOf(kPrepositions, low(k)) ||
                   IsOneOf({"and", "or", "to"}, low(k));
        };
        size_t end = i + 1;
        while (end < i + 5 && plain(end) && !phraseEnd(end)) {
            ++end;
        }
        const size_t noun = end - 1;
        if (noun < i + 2 || !phraseEnd(end) || NumberOf(low(noun), speller_) == Number::kUnknown ||
            IsOneOf(kTimeNouns, low(noun))) {
            return;
        }
        for (size_t k = i + 1; k < noun; ++k) {
            if (!(low(k) == "own" || IsOneOf(kNumbers, low(k)) || IsOneOf(kOrdinals, low(k)) ||
                  adjectiveLike(low(k)))) {
                return;
            }
        }
        add(kGcTypeConfusedWord, i, i, "their");
    }

    // Whether the word at i stands as the object of a verb before it, with a
    // noun after it ("visited they're new office"): a possessive.
    bool objectOfVerb(size_t i) const {
        if (i == 0 || !plain(i - 1) || IsOneOf(kClauseTakers, low(i - 1)) ||
            IsOneOf(kClauseVerbs, low(i - 1))) {
            return false;
        }
        const std::string& verb = low(i - 1);
        const bool isVerb = IsOneOf(kObjectVerbs, verb) ||
                            (verb.ends_with("ed") && verb.size() > 4 && Known(speller_, verb));
        return isVerb &&
               (isNoun(i + 1) || (plain(i + 1) && adjectiveLike(low(i + 1)) && isNoun(i + 2)));
    }

    // "Whose going to drive?" -> "Who's", "Who's bag is this?" -> "Whose".
    void whoseAndWhoIs(size_t i) {
        const std::string& next = low(i + 1);
        if (low(i) == "whose" &&
            (IsOneOf({"not", "a", "an", "the", "been", "there", "here", "ready", "your", "my"},
                     next) ||
             (next.ends_with("ing") && (endsClause(i + 2) || low(i + 2) == "to")))) {
            add(kGcTypeConfusedWord, i, i, "who's");
        } else if (low(i) == "who's" && isNoun(i + 1) &&
                   (IsOneOf(kFiniteVerbs, low(i + 2)) || endsClause(i + 2) ||
                    IsOneOf({"this", "that", "these", "those", "it", "he", "she", "they", "you",
                             "we", "i"},
                            low(i + 2)))) {
            add(kGcTypeConfusedWord, i, i, "whose");
        }
    }

    // "The principle reason" -> "principal", "in principal" -> "principle".
    void principalAndPrinciple(size_t i) {
        const std::string& w = low(i);
        // The head of a school: named with it ("the principle of the
        // school") or doing what a person does ("The principle gave").
        size_t act = i + 1;
        if (low(act) == "of" && IsOneOf(kSchools, low(act + 1))) {
            act += 2;
        } else if (low(act) == "of" && IsOneOf(kBeforeNouns, low(act + 1)) &&
                   IsOneOf(kSchools, low(act + 2))) {
            act += 3;
        }
        const bool acts = IsOneOf(kPersonsActs, low(act)) && low(act + 1) != "rise";
        const bool person = acts || (i > 0 && IsOneOf({"school", "head", "vice", "assistant",
                                                       "deputy", "college", "acting"},
                                                      low(i - 1)));
        if (w == "principle" &&
            (person ||
             (i > 0 && (IsOneOf(kBeforeNouns, low(i - 1)) || low(i - 1).ends_with("'s")) &&
              isNoun(i + 1) && !IsOneOf(kFunctionWords, low(i + 1)) &&
              !low(i + 1).ends_with('s')))) {
            add(kGcTypeConfusedWord, i, i, "principal");
        } else if (w == "principal" && i > 0 && IsOneOf({"in", "on"}, low(i - 1)) &&
                   (endsClause(i + 1) || IsOneOf({"and", "but", "only"}, low(i + 1)))) {
            add(kGcTypeConfusedWord, i, i, "principle");
        }
    }

    // Praise is a compliment ("paid me a nice complement"); what completes a
    // thing is its complement ("a perfect compliment to the meal").
    void complementAndCompliment(size_t i) {
        const std::string& w = low(i);
        const std::string& before = i > 0 ? low(i - 1) : low(tokens_.size());
        const bool praise = IsOneOf({"nice", "kind", "lovely", "great", "sincere", "warm",
                                     "backhanded", "genuine", "best", "high", "highest"},
                                    before);
        const bool paid = i > 1 && IsOneOf({"a", "the", "any"}, before) &&
                          (IsOneOf({"paid", "pay", "pays", "give", "gave", "for"}, low(i - 2)) ||
                           (i > 2 && IsOneOf({"paid", "pay", "pays", "give", "gave"}, low(i - 3))));
        const std::string& next = low(i + 1);
        if ((w == "complement" || w == "complements") && (praise || paid) &&
            !IsOneOf({"to", "of"}, next)) {
            add(kGcTypeConfusedWord, i, i, w == "complement" ? "compliment" : "compliments");
        } else if ((w == "compliment" || w == "compliments") &&
                   ((IsOneOf({"perfect", "ideal", "natural", "full", "excellent", "fine"},
                             before) &&
                     IsOneOf({"to", "of", "for"}, next)) ||
                    (next == "each" && low(i + 2) == "other" && low(i + 3) != "on"))) {
            add(kGcTypeConfusedWord, i, i, w == "compliment" ? "complement" : "complements");
        }
    }

    // "has lead the project" -> "led": after "have" or "be" the past
    // participle.
    void leadAndLed(size_t i) {
        // "She lead the meeting yesterday": the past of a third person.
        const bool past = std::any_of(tokens_.begin(), tokens_.end(), [](const Token& t) {
            return IsOneOf({"yesterday", "ago", "last"}, t.lower);
        });
        if (low(i) == "lead" && plain(i) && i > 0 && past && objectAt(i + 1) &&
            (IsOneOf({"he", "she", "it"}, low(i - 1)) || StartsUpper(tokens_[i - 1].text))) {
            add(kGcTypeConfusedWord, i, i, "led");
            return;
        }
        if (low(i) != "lead" || i == 0 || !plain(i) ||
            !IsOneOf({"has", "have", "had", "having", "was", "were", "been", "being", "is", "are",
                      "be", "got", "get"},
                     low(i - 1)) ||
            !(objectAt(i + 1) ||
              IsOneOf({"by", "to", "into", "through", "astray", "away", "off"}, low(i + 1)))) {
            return;
        }
        add(kGcTypeConfusedWord, i, i, "led");
    }

    // "between you and I" -> "me", "for he and his wife" -> "him": a
    // pronoun joined to another after a preposition or as the object of a
    // verb is in the object case.
    void objectCase(size_t i) {
        const bool preposition = IsOneOf(kObjectPrepositions, low(i));
        const bool verb =
            plain(i) && i > 0 && !startsSubject(i) &&
            (IsOneOf(kObjectVerbs, low(i)) || (low(i).ends_with("ed") && Known(speller_, low(i))));
        if (!preposition && !verb) {
            return;
        }
        for (size_t k = i + 1; k < tokens_.size() && k <= i + 5; ++k) {
            if (tokens_[k].lower.empty() || IsOneOf(kFiniteVerbs, low(k))) {
                return;
            }
            if (low(k) != "and" && low(k) != "or") {
                continue;
            }
            // The pronoun before "and" ("for he and his wife").
            // A reflexive first is joined to a name or a noun's phrase ("to
            // myself and Tom"), not to a verb ("talked to herself and smiled").
            const bool reflexive =
                IsOneOf({"myself", "himself", "herself", "ourselves", "themselves"}, low(k - 1)) &&
                (StartsUpper(tokens_[k + 1].text) || IsOneOf(kOwnerWords, low(k + 1)) ||
                 IsOneOf({"me", "him", "her", "us", "them"}, low(k + 1)));
            if (k == i + 2 && preposition &&
                (IsOneOf({"he", "she", "we", "they"}, low(k - 1)) || reflexive)) {
                for (const auto& [subject, object] : kObjectCases) {
                    if (low(k - 1) == subject) {
                        add(kGcTypePronounCase, k - 1, k - 1, std::string(object));
                    }
                }
            }
            const size_t last = k + 1;
            const std::string& after = low(last + 1);
            // "Anna and I left" starts a clause: the pronoun is its subject.
            const bool objectEnds = endsClause(last + 1) || IsOneOf(kObjectPrepositions, after) ||
                                    (verb && IsOneOf({"a", "an", "the"}, after));
            if (!objectEnds) {
                return;
            }
            for (const auto& [subject, object] : kObjectCases) {
                if (low(last) == subject && (subject != "i" || tokens_[last].text == "I")) {
                    add(kGcTypePronounCase, last, last, std::string(object));
                }
            }
            return;
        }
    }

    // The pronoun's subject case, or "" for a word that is none.
    static std::string SubjectCase(const std::string& word) {
        for (const auto& [object, subject] : kSubjectCases) {
            if (word == object) {
                return std::string(subject);
            }
        }
        return {};
    }

    // "Me and him went" -> "He and I", "Sarah and me went" -> "Sarah and
    // I": the parts of a subject joined by "and" are in the subject case.
    void joinedSubject(size_t i) {
        // The first part: a word, or a possessive with its noun ("My
        // brother and me fixed").
        const size_t joint =
            IsOneOf(kOwnerWords, low(i)) && isNounOrName(i + 1) && low(i + 2) == "and" ? i + 2
                                                                                       : i + 1;
        if (!startsSubject(i) || low(joint) != "and" || tokens_[i].lower.empty()) {
            return;
        }
        // The second part: a word, or a possessive with its noun.
        size_t last = joint + 1;
        if (IsOneOf(kOwnerWords, low(last)) && isNounOrName(last + 1)) {
            ++last;
        }
        if (last >= tokens_.size() || tokens_[last].lower.empty()) {
            return;
        }
        const std::string& verb = low(last + 1);
        const std::string first = joint == i + 1 ? SubjectCase(low(i)) : std::string();
        // A verb in any present form after a joined subject that starts with
        // an object pronoun ("Him and his brother own").
        const bool presentVerb = !first.empty() && plain(last + 1) && Known(speller_, verb) &&
                                 !IsOneOf(kFunctionWords, verb) && !IsOneOf(kPrepositions, verb) &&
                                 !IsOneOf(kClauseOpeners, verb) && !IsOneOf(kBeforeNouns, verb) &&
                                 NumberOf(verb, speller_) != Number::kPlural;
        if (!IsOneOf(kFiniteVerbs, verb) && !(verb.ends_with("ed") && Known(speller_, verb)) &&
            !presentVerb) {
            return;
        }
        const std::string second = last == joint + 1 ? SubjectCase(low(last)) : std::string();
        if (first.empty() && second.empty()) {
            return;
        }
        auto written = [&](size_t from, size_t to) {
            std::string text;
            for (size_t k = from; k <= to; ++k) {
                text += (k == from ? "" : " ") + tokens_[k].text;
            }
            return text;
        };
        const std::string secondText = second.empty() ? written(joint + 1, last) : second;
        std::string correction;
        if (low(i) == "me" || low(i) == "myself") {
            correction = secondText + " and I";  // the speaker last
        } else {
            correction = (first.empty() ? written(i, joint - 1) : first) + " and " + secondText;
        }
        add(kGcTypePronounCase, i, last, correction);
    }

    bool isNounOrName(size_t i) const {
        return i < tokens_.size() && !tokens_[i].lower.empty() &&
               (StartsUpper(tokens_[i].text) || NumberOf(low(i), speller_) != Number::kUnknown);
    }

    // Whether an object follows at i, past a "down" or "back" ("laid down
    // the rules").
    bool objectAfterVerb(size_t i) const {
        if (IsOneOf({"down", "back", "up", "out"}, low(i))) {
            ++i;
        }
        return objectAt(i) || IsOneOf(kNumbers, low(i)) ||
               (i < tokens_.size() && !tokens_[i].text.empty() && tokens_[i].text[0] >= '0' &&
                tokens_[i].text[0] <= '9') ||
               (isNoun(i) && !IsOneOf(kTimes, low(i)));
    }

    // "I need to lay down" -> "lie", "Lie the book on the table" -> "Lay",
    // "The price raised sharply" -> "rose", "Please rise your hand" ->
    // "raise".
    void placeAndLie(size_t i) {
        if (!plain(i)) {
            return;
        }
        const std::string& w = low(i);
        const std::string& before = i > 0 ? low(i - 1) : low(tokens_.size());
        const bool passive = IsOneOf({"is", "are", "was", "were", "be", "been", "being", "get",
                                      "got", "gets", "newly", "freshly"},
                                     before);
        const bool perfect = IsOneOf({"has", "have", "had", "having"}, before);
        const bool participle = w.ends_with("ed") || w == "laid";
        // A participle without an object and with no verb after it is the
        // clause's verb ("The river raised after the storm"), not a
        // participle of a phrase ("the points raised at the meeting were").
        const bool mainVerb =
            std::none_of(tokens_.begin() + static_cast<std::ptrdiff_t>(i) + 1, tokens_.end(),
                         [&](const Token& t) { return IsOneOf(kFiniteVerbs, t.lower); });
        for (const PlaceAndLie& forms : kPlaceAndLie) {
            if (w == forms.placing && !(passive && participle) && !objectAfterVerb(i + 1)) {
                // "lay" is also the past of "lie": only where a base stands is it the placing verb.
                const bool joinedBase =
                    before == "and" && i > 1 && IsOneOf({"go", "come", "try"}, low(i - 2));
                if (w == "lay" && !joinedBase &&
                    (!verbSlot(i) || IsOneOf({"i", "you", "we", "they"}, before))) {
                    continue;
                }
                // "raised" without an object is mostly a participle ("the
                // points raised at the meeting"): only a change in amount is
                // a rise.
                const bool rising = forms.lying.starts_with('r');
                const std::string& next = low(i + 1);
                const bool amount = next.ends_with("ly") || endsClause(i + 1) ||
                                    IsOneOf({"again", "next", "by", "steadily"}, next) ||
                                    (participle && mainVerb && i > 1);
                const bool lying = IsOneOf({"down", "in", "on", "awake", "still", "flat", "around",
                                            "back", "low", "there", "here"},
                                           next) ||
                                   endsClause(i + 1);
                if ((rising && amount) || (!rising && lying)) {
                    add(kGcTypeLieAndLay, i, i,
                        std::string(perfect ? forms.perfectLying : forms.lying));
                }
            } else if (w == forms.lying && w != "lay" && objectAt(i + 1) &&
                       !IsOneOf(kBeforeNouns, before) &&
                       !IsOneOf({"here", "there", "therein", "where", "herein"}, before)) {
                add(kGcTypeLieAndLay, i, i, std::string(forms.placing));
            }
        }
    }

    // "Come in and set down" -> "sit", "Sit the vase on the shelf" -> "Set".
    void sitAndSet(size_t i) {
        const std::string& w = low(i);
        if ((w == "set" || w == "sets") && plain(i) && low(i + 1) == "down" &&
            !objectAfterVerb(i + 2) && (verbSlot(i) || (i > 0 && low(i - 1) == "and"))) {
            add(kGcTypeLieAndLay, i, i, w == "set" ? "sit" : "sits");
        } else if (w == "sit" && plain(i) && (i == 0 || verbSlot(i)) && objectAt(i + 1) &&
                   !IsOneOf({"exam", "test", "examination", "paper", "exams", "tests"},
                            low(i + 2))) {
            add(kGcTypeLieAndLay, i, i, "set");
        }
    }

    // "amount of people" -> "number", "too much errors" -> "many", "many
    // information" -> "much", "fewer time" -> "less".
    void countedNoun(size_t i) {
        const std::string& w = low(i);
        size_t noun = i + 1;
        if (w == "amount" && low(i + 1) == "of") {
            noun = i + 2;
            if (plain(noun) && adjectiveLike(low(noun)) && isNoun(noun + 1)) {
                ++noun;  // "of new complaints"
            }
            if (NumberOf(low(noun), speller_) == Number::kPlural && plain(noun) &&
                !IsOneOf(kAmountPlurals, low(noun))) {
                add(kGcTypeCountedNoun, i, i, "number");
            }
        } else if (w == "much" && plain(noun) && low(noun) != "thanks" &&
                   !IsOneOf(kFiniteVerbs, low(noun)) &&
                   NumberOf(low(noun), speller_) == Number::kPlural && !low(noun).ends_with("ss") &&
                   // "Much remains to be done": "much" is the subject.
                   !startsSubject(i) && low(noun + 1) != "to") {
            add(kGcTypeCountedNoun, i, i, "many");
        } else if ((w == "many" || w == "fewer") && IsOneOf(kMassNouns, low(noun)) && plain(noun) &&
                   // "many progress calls": the mass noun names the counted one.
                   NumberOf(low(noun + 1), speller_) != Number::kPlural) {
            add(kGcTypeCountedNoun, i, i, w == "many" ? "much" : "less");
        }
    }

    // "The apple's are ripe" -> "apples", "three car's" -> "cars": a word
    // with 's before a plural verb or after a count is a plural.
    void pluralApostrophe(size_t i) {
        const std::string& w = low(i);
        if (!w.ends_with("'s") || w != tokens_[i].text || w.size() < 5) {
            return;
        }
        const std::string stem = w.substr(0, w.size() - 2);
        if (IsOneOf(kFunctionWords, stem) ||
            IsOneOf({"one", "what", "who", "where", "let"}, stem)) {
            return;
        }
        const std::string plural = PluralOf(stem, speller_);
        if (plural.empty()) {
            return;
        }
        const std::string& before = i > 0 ? low(i - 1) : low(tokens_.size());
        auto count = [&](const std::string& word) {
            return IsOneOf(kNumbers, word) || IsOneOf(kPluralCounts, word);
        };
        const bool counted =
            count(before) || (i > 1 && plain(i - 1) && !isNoun(i - 1) && count(low(i - 2)));
        const std::string& next = low(i + 1);
        // "fresh apple's and pear's": words with 's joined or after an
        // adjective, with no owner before them and no noun after, are plurals.
        auto bare = [&](size_t k) {
            return k + 1 < tokens_.size() && low(k).ends_with("'s") && low(k) == tokens_[k].text &&
                   noOwnerBefore(k);
        };
        auto phraseEnds = [&](size_t k) {
            return endsClause(k) || IsOneOf(kPrepositions, low(k)) || IsOneOf(kTimes, low(k));
        };
        const bool joined =
            (IsOneOf({"and", "or"}, next) && bare(i) && bare(i + 2) && phraseEnds(i + 3)) ||
            (i > 1 && IsOneOf({"and", "or"}, before) && bare(i - 2) && phraseEnds(i + 1));
        const bool described =
            i > 0 && plain(i - 1) && adjectiveLike(before) && bare(i) && phraseEnds(i + 1);
        // After a count, a word with 's that no noun follows is a plural.
        if (IsOneOf(kPluralVerbs, next) || joined || described ||
            (counted && (!isNoun(i + 1) || IsOneOf(kAfterPlural, next)))) {
            add(kGcTypePluralApostrophe, i, i, plural);
        }
    }

    // Whether no determiner or owner stands before the word at k and its
    // adjectives ("the teacher's", "my father's and uncle's").
    bool noOwnerBefore(size_t k) const {
        while (k > 0 && plain(k - 1) && adjectiveLike(low(k - 1)) &&
               !IsOneOf(kBeforeNouns, low(k - 1))) {
            --k;
        }
        if (k > 1 && IsOneOf({"and", "or"}, low(k - 1)) && low(k - 2).ends_with("'s")) {
            return noOwnerBefore(k - 2);
        }
        return k == 0 ||
               (tokens_[k - 1].lower.empty()
                    ? tokens_[k - 1].text != "'"
                    : !IsOneOf(kBeforeNouns, low(k - 1)) && !IsOneOf(kOwnerWords, low(k - 1)) &&
                          !low(k - 1).ends_with("'s") && !IsOneOf(kPluralCounts, low(k - 1)) &&
                          !IsOneOf({"this", "that", "of"}, low(k - 1)));
    }

    const std::u16string& sentence_;
    const CgcSpeller& speller_;
    std::vector<Token> tokens_;
    std::vector<DgcWordFormHit> hits_;
};

}  // namespace

std::vector<DgcWordFormHit> FindConfusedWords(const std::u16string& sentence,
                                              const CgcSpeller& speller) {
    return CConfusions(sentence, speller).Run();
}
