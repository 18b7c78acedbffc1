#include "components/gramchk/gramchkWordForms.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "components/gramchk/gramchkSpeller.h"
#include "components/gramchk/gramchkWords.h"

namespace {

using namespace gramchk;

// Adjectives whose comparative takes -er; "more" before that form makes it twice.
const Words kGradableAdjectives = {
    "short", "long",  "fast",   "slow",  "easy",   "hard",    "big",    "small",   "high",
    "low",   "cheap", "old",    "new",   "young",  "strong",  "weak",   "quick",   "warm",
    "cold",  "hot",   "cool",   "large", "tall",   "great",   "wide",   "narrow",  "deep",
    "close", "near",  "early",  "late",  "heavy",  "light",   "bright", "dark",    "clean",
    "dirty", "safe",  "simple", "busy",  "happy",  "sad",     "rich",   "poor",    "soft",
    "loud",  "quiet", "thin",   "thick", "smart",  "nice",    "fine",   "brave",   "calm",
    "clear", "fresh", "full",   "kind",  "mild",   "neat",    "plain",  "proud",   "pure",
    "rare",  "rough", "sharp",  "steep", "strict", "sweet",   "tight",  "tough",   "wild",
    "wise",  "dry",   "wet",    "ugly",  "pretty", "lucky",   "funny",  "healthy", "noisy",
    "tidy",  "angry", "hungry", "lazy",  "silly",  "wealthy", "small",  "smooth",  "slim",
    "fat",   "flat",  "fair",   "firm",  "free",   "loose",   "rude",   "safe",    "tiny"};

// The adjective a comparative or superlative is made from, or "".
std::string_view AdjectiveOf(const std::string& form) {
    for (std::string_view ending : {"er", "est"}) {
        if (form.size() <= ending.size() + 1 || !std::string_view(form).ends_with(ending)) {
            continue;
        }
        const std::string stem = form.substr(0, form.size() - ending.size());
        std::vector<std::string> bases = {stem, stem + "e"};
        if (stem.back() == 'i') {
            bases.push_back(stem.substr(0, stem.size() - 1) + "y");  // easier
        }
        if (stem.size() > 2 && stem.back() == stem[stem.size() - 2]) {
            bases.push_back(stem.substr(0, stem.size() - 1));  // bigger
        }
        for (const std::string& base : bases) {
            for (std::string_view adjective : kGradableAdjectives) {
                if (adjective == base) {
                    return adjective;
                }
            }
        }
    }
    return {};
}

// What may follow a counted noun: a function word or the clause's end.
const Words kAfterCounted = {"at",   "for", "in",    "on",   "to",   "of",     "from",  "with",
                             "by",   "and", "or",    "but",  "ago",  "before", "after", "later",
                             "each", "per", "is",    "are",  "was",  "were",   "have",  "had",
                             "the",  "a",   "an",    "this", "that", "my",     "your",  "his",
                             "her",  "our", "their", "long", "old",  "away",   "until", "since"};

const Words kPossessives = {"the", "these", "those", "my",    "your",
                            "his", "her",   "our",   "their", "its"};

// base, past
constexpr std::array<std::pair<std::string_view, std::string_view>, 56> kIrregularPasts = {{
    {"be", "was"},        {"be", "were"},     {"go", "went"},       {"see", "saw"},
    {"know", "knew"},     {"write", "wrote"}, {"take", "took"},     {"give", "gave"},
    {"come", "came"},     {"eat", "ate"},     {"begin", "began"},   {"do", "did"},
    {"have", "had"},      {"make", "made"},   {"say", "said"},      {"get", "got"},
    {"think", "thought"}, {"find", "found"},  {"tell", "told"},     {"become", "became"},
    {"leave", "left"},    {"feel", "felt"},   {"bring", "brought"}, {"keep", "kept"},
    {"hold", "held"},     {"stand", "stood"}, {"hear", "heard"},    {"mean", "meant"},
    {"meet", "met"},      {"run", "ran"},     {"pay", "paid"},      {"sit", "sat"},
    {"speak", "spoke"},   {"lead", "led"},    {"grow", "grew"},     {"lose", "lost"},
    {"fall", "fell"},     {"send", "sent"},   {"build", "built"},   {"understand", "understood"},
    {"draw", "drew"},     {"break", "broke"}, {"spend", "spent"},   {"drive", "drove"},
    {"buy", "bought"},    {"wear", "wore"},   {"choose", "chose"},  {"drink", "drank"},
    {"sleep", "slept"},   {"swim", "swam"},   {"sing", "sang"},     {"fly", "flew"},
    {"forget", "forgot"}, {"sell", "sold"},   {"teach", "taught"},  {"catch", "caught"},
}};

// base, past participle where it differs from the past
constexpr std::array<std::pair<std::string_view, std::string_view>, 28> kIrregularParticiples = {{
    {"be", "been"},      {"go", "gone"},          {"see", "seen"},      {"do", "done"},
    {"take", "taken"},   {"give", "given"},       {"write", "written"}, {"eat", "eaten"},
    {"know", "known"},   {"speak", "spoken"},     {"break", "broken"},  {"choose", "chosen"},
    {"drive", "driven"}, {"forget", "forgotten"}, {"begin", "begun"},   {"fly", "flown"},
    {"grow", "grown"},   {"draw", "drawn"},       {"fall", "fallen"},   {"show", "shown"},
    {"steal", "stolen"}, {"wear", "worn"},        {"throw", "thrown"},  {"sing", "sung"},
    {"swim", "swum"},    {"ride", "ridden"},      {"hide", "hidden"},   {"rise", "risen"},
}};

// The base of an irregular past or past participle ("went", "gone"), or "".
std::string IrregularBaseOf(std::string_view form) {
    auto find = [form](const auto& table) {
        const auto hit = std::find_if(table.begin(), table.end(),
                                      [form](const auto& forms) { return forms.second == form; });
        return hit == table.end() ? std::string() : std::string(hit->first);
    };
    const std::string past = find(kIrregularPasts);
    return past.empty() ? find(kIrregularParticiples) : past;
}

// The third person singular of a verb in its base form.
std::string ThirdPersonOf(const std::string& verb, const CgcSpeller& speller) {
    if (verb == "have") {
        return "has";
    }
    if (verb == "are") {
        return "is";
    }
    if (verb == "were") {
        return "was";
    }
    if (verb == "do" || verb == "go") {
        return verb + "es";
    }
    return PluralOf(verb, speller);  // the same endings: needs, watches, carries
}

// The comparative or superlative of an adjective that the dictionary
// knows, or "": big -> bigger, easy -> easiest, wide -> wider.
std::string GradedFormOf(std::string_view adjective, bool superlative, const CgcSpeller& speller) {
    const std::string base(adjective);
    const std::string ending = superlative ? "est" : "er";
    std::vector<std::string> forms = {base + ending};
    if (base.ends_with('e')) {
        forms.push_back(base + ending.substr(1));
    }
    if (base.ends_with('y')) {
        forms.push_back(base.substr(0, base.size() - 1) + "i" + ending);
    }
    forms.push_back(base + base.back() + ending);
    for (const std::string& form : forms) {
        if (Known(speller, form)) {
            return form;
        }
    }
    return {};
}

// The base form of a verb written after "did" or "does", or "".
std::string BaseAfterDo(const std::string& form, bool past, const CgcSpeller& speller) {
    if (IsOneOf(kFunctionWords, form) || form.size() < 3) {
        return {};
    }
    if (past) {
        if (const std::string base = IrregularBaseOf(form); !base.empty()) {
            return base;
        }
        // "need" and "feed" end in -ed too, but take an -s of their own.
        if (!std::string_view(form).ends_with("ed") || Known(speller, form + "s")) {
            return {};
        }
        const std::string stem = form.substr(0, form.size() - 2);
        for (const std::string& base :
             {stem + "e", stem,
              stem.size() > 2 && stem.back() == stem[stem.size() - 2]
                  ? stem.substr(0, stem.size() - 1)
                  : std::string(),
              stem.ends_with('i') ? stem.substr(0, stem.size() - 1) + "y" : std::string()}) {
            if (base.size() > 1 && Known(speller, base) && Known(speller, form)) {
                return base;
            }
        }
        return {};
    }
    if (!std::string_view(form).ends_with("s") || std::string_view(form).ends_with("ss") ||
        std::string_view(form).ends_with("us") || std::string_view(form).ends_with("is")) {
        return {};
    }
    const std::string stem = form.substr(0, form.size() - 1);
    if (std::string_view(form).ends_with("ies")) {
        const std::string base = form.substr(0, form.size() - 3) + "y";
        return Known(speller, base) ? base : std::string();
    }
    if (std::string_view(form).ends_with("es") && !Known(speller, stem)) {
        const std::string base = form.substr(0, form.size() - 2);
        return Known(speller, base) ? base : std::string();
    }
    return Known(speller, stem) ? stem : std::string();
}

// Whether the dictionary knows a past form of a word: it is a verb.
bool IsVerb(const std::string& base, const CgcSpeller& speller) {
    if (std::any_of(kIrregularPasts.begin(), kIrregularPasts.end(),
                    [&](const auto& forms) { return forms.first == base; })) {
        return true;
    }
    if (base.size() < 3) {
        return false;
    }
    // saved, opened, copied, stopped
    const std::string stem = base.substr(0, base.size() - 1);
    for (const std::string& past :
         {base.ends_with('e') ? base + "d" : base + "ed",
          base.ends_with('y') ? stem + "ied" : std::string(), base + base.back() + "ed"}) {
        if (Known(speller, past)) {
            return true;
        }
    }
    return false;
}

// The base of a verb's -ing form, or "": "going" -> "go", "making" ->
// "make", "running" -> "run". A single consonant after a single vowel
// before the ending means the base ended in "e" ("hoping", "using").
std::string BaseOfIng(const std::string& form, const CgcSpeller& speller) {
    if (form.size() < 5 || !form.ends_with("ing")) {
        return {};
    }
    const std::string stem = form.substr(0, form.size() - 3);
    auto vowel = [](char c) { return std::string_view("aeiou").find(c) != std::string_view::npos; };
    const size_t n = stem.size();
    const bool shortVowel = n >= 2 && !vowel(stem[n - 1]) && vowel(stem[n - 2]) &&
                            (n < 3 || !vowel(stem[n - 3])) &&
                            std::string_view("wxy").find(stem[n - 1]) == std::string_view::npos;
    std::vector<std::string> bases;
    if (shortVowel) {
        bases = {stem + "e", stem};
    } else {
        bases = {stem, stem + "e"};
    }
    if (n > 2 && stem[n - 1] == stem[n - 2] && !vowel(stem[n - 1])) {
        bases.push_back(stem.substr(0, n - 1));
    }
    for (const std::string& base : bases) {
        if (base.size() > 1 && !IsOneOf(kFunctionWords, base) && Known(speller, base) &&
            IsVerb(base, speller)) {
            return base;
        }
    }
    return {};
}

// The base of any other form of a verb that a base must replace (after a
// modal or "to"), or "": "goes", "went", "gone", "is", "has".
std::string BaseOfForm(const std::string& form, const CgcSpeller& speller) {
    if (IsOneOf({"is", "are", "was", "were", "am"}, form)) {
        return "be";
    }
    if (form == "has" || form == "had") {
        return "have";
    }
    if (IsOneOf(kFunctionWords, form) || form == "been") {
        return {};
    }
    std::string base = BaseAfterDo(form, true, speller);
    if (base.empty()) {
        base = BaseAfterDo(form, false, speller);
    }
    return !base.empty() && IsVerb(base, speller) ? base : std::string();
}

// The verbs whose form follows the number of the subject: singular, plural.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kAgreeingVerbs = {{
    {"is", "are"},
    {"was", "were"},
    {"has", "have"},
    {"does", "do"},
}};

bool IsAgreeingVerb(const std::string& word) {
    return std::any_of(kAgreeingVerbs.begin(), kAgreeingVerbs.end(), [&](const auto& forms) {
        return forms.first == word || forms.second == word;
    });
}

const Words kSubjectDeterminers = {"the", "these", "those", "this",  "that", "my", "your",
                                   "his", "her",   "our",   "their", "its",  "a",  "an"};

// Words that end the noun phrase of a subject before its verb: a clause of
// its own starts ("the list of names that were missing is"), or a verb that
// is not the one agreeing comes first.
const Words kPhraseEnders = {"that",    "which",  "who",   "whom", "whose", "where", "when",
                             "had",     "will",   "would", "can",  "could", "may",   "might",
                             "must",    "should", "did",   "not",  "to",    "than",  "if",
                             "because", "while",  "but",   "and",  "or"};

// Nouns of a quantity or a part, whose verb follows what they count ("a
// number of people are", "the rest of the boxes are").
const Words kQuantityNouns = {
    "number",     "lot",    "lots",    "majority", "minority", "percentage", "percent",
    "proportion", "half",   "rest",    "most",     "all",      "some",       "none",
    "variety",    "couple", "bunch",   "range",    "total",    "plenty",     "remainder",
    "fraction",   "part",   "portion", "third",    "quarter",  "handful",    "host",
    "dozen",      "kind",   "kinds",   "sort",     "sorts",    "type",       "types",
    "each",       "either", "neither", "any",      "many",     "few",        "group",
    "series",     "set",    "pair",    "amount",   "share",    "average",    "one"};

// Words before a modal that make it a noun ("the will", "a can").
const Words kNounMarkers = {"the",  "a",   "an",    "this", "that", "his",   "her", "my",
                            "your", "our", "their", "its",  "each", "every", "free"};

// Verbs that take "to" and a verb's base after them ("plan to go").
const Words kInfinitiveTakers = {
    "want",    "wants",  "wanted",  "plan",     "plans",    "planned", "need",     "needs",
    "needed",  "decide", "decides", "decided",  "hope",     "hopes",   "hoped",    "try",
    "tries",   "tried",  "expect",  "expects",  "expected", "promise", "promised", "refuse",
    "refused", "manage", "managed", "seem",     "seems",    "seemed",  "forgot",   "learn",
    "learned", "intend", "intends", "intended", "wish",     "wished",  "able",     "unable",
    "going",   "have",   "has",     "had",      "supposed", "allowed", "like"};

class CWordForms {
  public:
    CWordForms(const std::u16string& sentence, const CgcSpeller& speller)
        : sentence_(sentence), speller_(speller), tokens_(Tokens(sentence)) {}

    std::vector<DgcWordFormHit> Run() {
        for (size_t i = 0; i < tokens_.size(); ++i) {
            doubleComparative(i);
            singularAfterNumber(i);
            eachOfAgreement(i);
            eitherNounAgreement(i);
            formAfterDo(i);
            pluralSubject(i);
            headNounAcrossOf(i);
            pairedSubject(i);
            subjectVerb(i);
            numberOfAgreement(i);
            formAfterModal(i);
            toAfterModal(i);
            formAfterTo(i);
            participleAfterBe(i);
        }
        return std::move(hits_);
    }

  private:
    const Token* at(size_t i) const { return i < tokens_.size() ? &tokens_[i] : nullptr; }

    void add(int type, size_t from, size_t to, std::string correction) {
        AddHit(sentence_, tokens_, {type, from, to, std::move(correction)}, hits_);
    }

    // "more shorter", "most biggest", "more better".
    void doubleComparative(size_t i) {
        const Token* next = at(i + 1);
        if ((tokens_[i].lower != "more" && tokens_[i].lower != "most") || next == nullptr ||
            next->lower.empty()) {
            return;
        }
        const bool irregular = IsOneOf({"better", "worse", "best", "worst"}, next->lower);
        const std::string_view adjective = AdjectiveOf(next->lower);
        if (irregular || !adjective.empty()) {
            // A misspelt form ("more biger") is mended to the one the
            // dictionary knows.
            std::string correction =
                irregular || Known(speller_, next->lower)
                    ? next->lower
                    : GradedFormOf(adjective, next->lower.ends_with("est"), speller_);
            if (correction.empty()) {
                return;
            }
            if (StartsUpper(tokens_[i].text) || StartsUpper(next->text)) {
                correction[0] = static_cast<char>(correction[0] - 32);
            }
            add(kGcTypeDoubleComparative, i, i + 1, correction);
        }
    }

    // Whether token i ends a count of more than one: a number word, or
    // digits (not one, not a year, not a decimal or a code) after a word
    // that asks how many ("for 5 minute", "took 3 day").
    bool isCount(size_t i) const {
        if (IsOneOf(kNumbers, tokens_[i].lower) ||
            IsOneOf({"several", "various", "multiple", "numerous"}, tokens_[i].lower)) {
            return true;
        }
        auto digit = [&](size_t k) {
            return tokens_[k].text.size() == 1 && tokens_[k].text[0] >= '0' &&
                   tokens_[k].text[0] <= '9';
        };
        if (!digit(i)) {
            return false;
        }
        size_t first = i;
        while (first > 0 && digit(first - 1)) {
            --first;
        }
        if (i - first > 2 || (first == i && tokens_[i].text == "1") || first == 0) {
            return false;
        }
        return IsOneOf(
            {"for",    "in",     "after",  "within", "about", "over",  "under", "than",   "only",
             "just",   "nearly", "almost", "around", "took",  "takes", "take",  "wait",   "waited",
             "lasted", "lasts",  "spent",  "spend",  "costs", "cost",  "paid",  "bought", "ordered",
             "needs",  "need",   "needed", "has",    "have",  "had",   "is",    "was",    "are",
             "were",   "every",  "ran",    "walked", "lost"},
            tokens_[first - 1].lower);
    }

    // "three night." -> "three nights."
    void singularAfterNumber(size_t i) {
        const Token* noun = at(i + 1);
        const Token* after = at(i + 2);
        if (!isCount(i) || noun == nullptr || noun->lower.size() < 3 || noun->lower != noun->text ||
            noun->lower.back() == 's' || noun->lower.find('\'') != std::string::npos ||
            IsOneOf(kNotCounted, noun->lower) || IsOneOf(kNumbers, noun->lower)) {
            return;
        }
        if (after != nullptr && !IsClauseEnd(*after) && !IsOneOf(kAfterCounted, after->lower)) {
            return;  // "two new cars": the noun comes later
        }
        if (!Known(speller_, noun->lower)) {
            return;
        }
        const std::string plural = PluralOf(noun->lower, speller_);
        if (!plural.empty()) {
            add(kGcTypeSingularAfterNumber, i + 1, i + 1, plural);
        }
    }

    // "Each of the rooms have" -> "has".
    void eachOfAgreement(size_t i) {
        const Token* of = at(i + 1);
        const Token* determiner = at(i + 2);
        const bool one = tokens_[i].lower == "one" && startsSubject(i);
        if ((!one && !IsOneOf({"each", "either", "neither"}, tokens_[i].lower)) || of == nullptr ||
            of->lower != "of" || determiner == nullptr) {
            return;
        }
        // "neither of them are", "either of the two plans are"
        const bool pronoun = IsOneOf({"them", "us", "you"}, determiner->lower);
        size_t n = pronoun ? i + 2 : i + 3;
        if (!pronoun && at(n + 1) != nullptr && IsOneOf(kNumbers, tokens_[n].lower)) {
            ++n;
        }
        const Token* noun = at(n);
        const Token* verb = at(n + 1);
        if ((!pronoun && !IsOneOf(kPossessives, determiner->lower)) || noun == nullptr ||
            verb == nullptr || verb->lower.empty() || verb->lower != verb->text) {
            return;
        }
        const bool plural = pronoun || noun->lower.ends_with('s') ||
                            IsOneOf({"children", "people", "men", "women"}, noun->lower);
        const std::string& v = verb->lower;
        // A past form has no -s form the dictionary knows, so "need" stays.
        if (!plural || v.ends_with('s') || v.ends_with("ing") || v.ends_with("ly") ||
            IsOneOf(kFunctionWords, v) ||
            (IsOneOf(kNotCounted, v) && !IsOneOf({"have", "are", "were"}, v)) ||
            !Known(speller_, v)) {
            return;
        }
        const std::string singular = ThirdPersonOf(v, speller_);
        if (!singular.empty()) {
            add(kGcTypeEachOfAgreement, n + 1, n + 1, singular);
        }
    }

    // "Neither answer are correct" -> "is": "either" or "neither" before a
    // singular noun makes a singular subject.
    void eitherNounAgreement(size_t i) {
        const Token* noun = at(i + 1);
        if (!IsOneOf({"either", "neither"}, tokens_[i].lower) || !startsSubject(i) ||
            noun == nullptr || noun->lower != noun->text ||
            NumberOf(noun->lower, speller_) != Number::kSingular) {
            return;
        }
        agreeWith(kGcTypeEachOfAgreement, Number::kSingular, i + 2);
    }

    // "didn't went" -> "didn't go", "doesn't likes" -> "doesn't like".
    void formAfterDo(size_t i) {
        const std::string& w = tokens_[i].lower;
        const bool past = w == "did" || w == "didn't";
        if (!past && w != "does" && w != "doesn't" && w != "do" && w != "don't") {
            return;
        }
        size_t v = i + 1;
        if (at(v) != nullptr && at(v)->lower == "not") {
            ++v;
        } else if (at(v) != nullptr && startsSubject(i) &&
                   IsOneOf({"you", "he", "she", "it", "we", "they", "i"}, at(v)->lower)) {
            ++v;  // a question: "Did you saw"
        } else if (w == "did" || w == "does" || w == "do") {
            return;  // "did" alone is a verb of its own ("did the work")
        }
        const Token* verb = at(v);
        if (verb == nullptr || verb->lower.empty() || verb->lower != verb->text) {
            return;
        }
        const std::string base = BaseAfterDo(verb->lower, past, speller_);
        if (!base.empty()) {
            add(kGcTypeFormAfterDo, v, v, base);
        }
    }

    // Whether a subject may start at token i: at the start of the sentence
    // or of a clause, not inside a phrase ("the price of the shoes is").
    bool startsSubject(size_t i) const {
        return i == 0 || IsOneOf(kClauseOpeners, tokens_[i - 1].lower) ||
               tokens_[i - 1].text == ",";
    }

    // The verb at v in the number of the noun before it: "was" after a
    // plural becomes "were", "are" after a singular "is".
    void agreeWith(int type, Number noun, size_t v) {
        const Token* verb = at(v);
        if (verb == nullptr || verb->lower != verb->text || noun == Number::kUnknown) {
            return;
        }
        for (const auto& [singular, plural] : kAgreeingVerbs) {
            if (noun == Number::kPlural && verb->lower == singular) {
                add(type, v, v, std::string(plural));
            } else if (noun == Number::kSingular && verb->lower == plural) {
                add(type, v, v, std::string(singular));
            }
        }
    }

    // The first verb that agrees with a subject at most `reach` tokens after
    // from, when only the words of a noun phrase come before it.
    size_t verbAfter(size_t from, size_t reach) const {
        for (size_t k = from; k < tokens_.size() && k <= from + reach; ++k) {
            const Token& token = tokens_[k];
            if (IsAgreeingVerb(token.lower)) {
                return k;
            }
            if (token.lower.empty() || IsOneOf(kPhraseEnders, token.lower)) {
                return tokens_.size();
            }
        }
        return tokens_.size();
    }

    // "The children was", "In the end the police was": a plural noun with
    // its determiner right before the verb is its subject unless a
    // preposition governs it ("the head of the police was").
    void pluralSubject(size_t i) {
        const Token* noun = at(i + 1);
        const bool governed =
            i > 0 && (IsOneOf(kPrepositions, tokens_[i - 1].lower) ||
                      IsOneOf({"to", "by", "into", "onto", "than", "like", "as", "through",
                               "during", "against", "towards", "upon", "within", "via"},
                              tokens_[i - 1].lower));
        if (governed || !IsOneOf(kSubjectDeterminers, tokens_[i].lower) || noun == nullptr) {
            return;
        }
        // The noun right before the verb heads the phrase ("the new printers is").
        for (size_t k = i + 1; k <= i + 3 && at(k + 1) != nullptr; ++k) {
            const Token& head = tokens_[k];
            if (head.lower != head.text || head.lower.empty()) {
                return;
            }
            if (IsOneOf({"was", "is", "has"}, at(k + 1)->lower)) {
                if (NumberOf(head.lower, speller_) == Number::kPlural) {
                    agreeWith(kGcTypePluralSubject, Number::kPlural, k + 1);
                }
                return;
            }
            if (!isModifier(head)) {
                return;
            }
        }
    }

    // A word that may stand in a noun phrase before its head noun.
    static bool isModifier(const Token& token) {
        return !token.lower.empty() && token.lower == token.text &&
               token.lower.find('\'') == std::string::npos &&
               !IsOneOf(kFunctionWords, token.lower) && !IsOneOf(kPhraseEnders, token.lower) &&
               !IsOneOf(kPrepositions, token.lower) && !IsAgreeingVerb(token.lower) &&
               !IsOneOf(kModals, token.lower);
    }

    // The head noun of a subject that starts with the determiner at i and
    // is followed by a word that `follows` accepts: the word right before
    // it, after at most two modifiers. tokens_.size() when there is none.
    template <typename Follows>
    size_t headOfPhrase(size_t i, Follows follows) const {
        for (size_t k = i + 1; k <= i + 3 && at(k + 1) != nullptr; ++k) {
            if (tokens_[k].lower != tokens_[k].text || tokens_[k].lower.empty()) {
                break;
            }
            if (follows(k + 1)) {
                return k;
            }
            if (!isModifier(tokens_[k])) {
                break;
            }
        }
        return tokens_.size();
    }

    // "The system automatically save your work" -> "saves", "the printers
    // needs a cartridge" -> "need", "She always forget" -> "forgets": a
    // verb after a subject, where an adverb before it or an object after it
    // shows it is the verb.
    void subjectVerb(size_t i) {
        // "Him and his brother own": the second part of a joined subject
        // does not agree alone.
        const bool joined = i > 1 && tokens_[i - 1].lower == "and" && startsSubject(i - 2);
        if (!startsSubject(i) || joined || (i > 0 && tokens_[i - 1].lower == "that")) {
            return;
        }
        const std::string& w = tokens_[i].lower;
        const bool pronoun = IsOneOf({"he", "she", "it"}, w);
        if (IsOneOf({"i", "you", "we", "they"}, w) && at(i + 1) != nullptr &&
            at(i + 1)->text == "doesn't") {
            add(kGcTypeSubjectVerb, i + 1, i + 1, "don't");
        }
        size_t v = tokens_.size();
        Number number = Number::kUnknown;
        if (pronoun) {
            v = i + 1;
            number = Number::kSingular;
        } else if (IsOneOf(kSubjectDeterminers, w)) {
            const size_t head = headOfPhrase(i, [&](size_t k) {
                const Token& t = tokens_[k];
                return IsOneOf(kMidAdverbs, t.lower) || IsOneOf({"don't", "doesn't"}, t.lower) ||
                       (t.lower.ends_with("ly") && t.lower.size() > 4) ||
                       (at(k + 1) != nullptr && IsOneOf(kObjectStarts, at(k + 1)->lower));
            });
            if (head == tokens_.size()) {
                return;
            }
            v = head + 1;
            number = NumberOf(tokens_[head].lower, speller_);
        }
        if (number == Number::kUnknown || at(v) == nullptr) {
            return;
        }
        // "She don't like" -> "doesn't", "The printers doesn't" -> "don't".
        if (number == Number::kSingular && at(v)->text == "don't") {
            add(kGcTypeSubjectVerb, v, v, "doesn't");
            return;
        }
        if (number == Number::kPlural && at(v)->text == "doesn't") {
            add(kGcTypeSubjectVerb, v, v, "don't");
            return;
        }
        const bool adverb = IsOneOf(kMidAdverbs, tokens_[v].lower) ||
                            (tokens_[v].lower.ends_with("ly") && tokens_[v].lower.size() > 4);
        if (adverb) {
            ++v;
        }
        const Token* verb = at(v);
        const Token* object = at(v + 1);
        // "He go" at the start of a sentence is the style rules' finding.
        if (verb == nullptr || verb->lower != verb->text || verb->lower.size() < 2 ||
            (!adverb && (object == nullptr || !IsOneOf(kObjectStarts, object->lower))) ||
            (pronoun && !adverb && i == 0) || IsOneOf(kFunctionWords, verb->lower) ||
            IsOneOf(kNotCounted, verb->lower) || IsOneOf(kPrepositions, verb->lower) ||
            IsAgreeingVerb(verb->lower) || !Known(speller_, verb->lower)) {
            return;
        }
        const std::string& form = verb->lower;
        if (number == Number::kSingular && !form.ends_with('s') && !form.ends_with("ed") &&
            !form.ends_with("ing") && IsVerb(form, speller_)) {
            const std::string third = ThirdPersonOf(form, speller_);
            if (!third.empty()) {
                add(kGcTypeSubjectVerb, v, v, third);
            }
        } else if (number == Number::kPlural && !pronoun &&
                   // A plural noun there may head a clause of its own ("the
                   // sales numbers the report shows").
                   (adverb || NumberOf(form, speller_) != Number::kPlural)) {
            const std::string base = BaseAfterDo(form, false, speller_);
            if (!base.empty() && IsVerb(base, speller_)) {
                add(kGcTypeSubjectVerb, v, v, base);
            }
        }
    }

    // "was wrote" -> "written", "been drove" -> "driven": in the passive an
    // irregular verb stands as its participle, not its past. The style
    // rules name the pasts after "have".
    void participleAfterBe(size_t i) {
        if (!IsOneOf({"is", "are", "was", "were", "be", "been", "being", "am"}, tokens_[i].lower)) {
            return;
        }
        size_t v = i + 1;
        if (at(v) != nullptr && (IsOneOf(kMidAdverbs, at(v)->lower) || at(v)->lower == "not")) {
            ++v;
        }
        const Token* verb = at(v);
        if (verb == nullptr || verb->lower != verb->text) {
            return;
        }
        const auto past =
            std::find_if(kIrregularPasts.begin(), kIrregularPasts.end(),
                         [&](const auto& forms) { return forms.second == verb->lower; });
        if (past == kIrregularPasts.end() || past->first == "be" || past->first == "do") {
            return;
        }
        const auto participle =
            std::find_if(kIrregularParticiples.begin(), kIrregularParticiples.end(),
                         [&](const auto& forms) { return forms.first == past->first; });
        if (participle != kIrregularParticiples.end()) {
            add(kGcTypeParticiple, v, v, std::string(participle->second));
        }
    }

    // "A number of customers has asked" -> "have": the verb follows what
    // is counted; "the number of ..." is one number ("the number of
    // visitors are" -> "is").
    void numberOfAgreement(size_t i) {
        const Token* number = at(i + 1);
        const Token* of = at(i + 2);
        const std::string& w = tokens_[i].lower;
        if ((w != "a" && w != "the") || number == nullptr || number->lower != "number" ||
            of == nullptr || of->lower != "of") {
            return;
        }
        const size_t verb = verbAfter(i + 3, 6);
        if (verb >= tokens_.size() || verb <= i + 3) {
            return;
        }
        if (w == "the") {
            agreeWith(kGcTypeNumberOfAgreement, Number::kSingular, verb);
        } else if (NumberOf(tokens_[verb - 1].lower, speller_) == Number::kPlural) {
            agreeWith(kGcTypeNumberOfAgreement, Number::kPlural, verb);
        }
    }

    // Whether token i is a modal verb, not a noun ("the will", "a can",
    // "in May").
    bool isModal(size_t i) const {
        const Token& t = tokens_[i];
        return IsOneOf(kModals, t.lower) && (t.lower == t.text || i == 0) &&
               (i == 0 || !IsOneOf(kNounMarkers, tokens_[i - 1].lower));
    }

    // "can goes" -> "can go", "should went" -> "should go", "must has" ->
    // "must have".
    void formAfterModal(size_t i) {
        if (!isModal(i)) {
            return;
        }
        size_t v = i + 1;
        if (at(v) != nullptr && at(v)->lower == "not") {
            ++v;
        }
        if (at(v) != nullptr && IsOneOf(kMidAdverbs, at(v)->lower)) {
            ++v;
        }
        const Token* verb = at(v);
        if (verb == nullptr || verb->lower != verb->text) {
            return;
        }
        const std::string base = BaseOfForm(verb->lower, speller_);
        if (!base.empty()) {
            add(kGcTypeFormAfterModal, v, v, base);
        }
    }

    // "must to sign" -> "must sign".
    void toAfterModal(size_t i) {
        const Token* to = at(i + 1);
        const Token* verb = at(i + 2);
        if (!isModal(i) || to == nullptr || to->lower != "to" || verb == nullptr ||
            verb->lower != verb->text || !IsVerb(verb->lower, speller_)) {
            return;
        }
        add(kGcTypeToAfterModal, i, i + 1, tokens_[i].text);
    }

    // "plan to going" -> "plan to go", "decided to went" -> "decided to go".
    void formAfterTo(size_t i) {
        const Token* to = at(i + 1);
        const Token* verb = at(i + 2);
        if (!IsOneOf(kInfinitiveTakers, tokens_[i].lower) || to == nullptr || to->lower != "to" ||
            verb == nullptr || verb->lower != verb->text) {
            return;
        }
        std::string base = BaseOfIng(verb->lower, speller_);
        if (base.empty()) {
            base = BaseOfForm(verb->lower, speller_);
        }
        if (!base.empty() && base != "be") {
            add(kGcTypeFormAfterTo, i + 2, i + 2, base);
        }
    }

    // "The list of items were", "the people in the queue was": the verb
    // agrees with the noun before the preposition, not with the nearer one.
    // Nouns of quantity take the number of what follows ("a number of
    // people are"), so they are left alone.
    void headNounAcrossOf(size_t i) {
        if (!startsSubject(i) || !IsOneOf(kSubjectDeterminers, tokens_[i].lower)) {
            return;
        }
        const size_t noun =
            headOfPhrase(i, [&](size_t k) { return IsOneOf(kPrepositions, tokens_[k].lower); });
        if (noun == tokens_.size() || IsOneOf(kQuantityNouns, tokens_[noun].lower)) {
            return;
        }
        const size_t verb = verbAfter(noun + 2, 6);
        if (verb < tokens_.size() && verb > noun + 2) {
            agreeWith(kGcTypeHeadNounAgreement, NumberOf(tokens_[noun].lower, speller_), verb);
        }
    }

    // "Neither the manager nor the engineers was": the verb agrees with the
    // subject nearer to it, the one after "nor" (or "or" after "either").
    void pairedSubject(size_t i) {
        const std::string& w = tokens_[i].lower;
        if ((w != "neither" && w != "either") ||
            (at(i + 1) != nullptr && at(i + 1)->lower == "of")) {
            return;
        }
        const std::string_view joint = w == "neither" ? "nor" : "or";
        for (size_t j = i + 2; j < tokens_.size() && j <= i + 8; ++j) {
            if (tokens_[j].lower.empty()) {
                return;
            }
            if (tokens_[j].lower != joint) {
                continue;
            }
            const size_t verb = verbAfter(j + 1, 4);
            if (verb < tokens_.size() && verb > j + 1) {
                const Token& noun = tokens_[verb - 1];
                agreeWith(kGcTypePairedSubject,
                          StartsUpper(noun.text) && noun.lower != noun.text
                              ? Number::kSingular
                              : NumberOf(noun.lower, speller_),
                          verb);
            }
            return;
        }
    }

    const std::u16string& sentence_;
    const CgcSpeller& speller_;
    std::vector<Token> tokens_;
    std::vector<DgcWordFormHit> hits_;
};

}  // namespace

std::vector<DgcWordFormHit> FindWordFormFaults(const std::u16string& sentence,
                                               const CgcSpeller& speller) {
    return CWordForms(sentence, speller).Run();
}
