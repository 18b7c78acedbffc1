#include "components/mtbridge/gloss/glossEnglishClause.h"

#include <algorithm>
#include <cctype>

#include "components/mtbridge/gloss/glossEnglishMorphology.h"

namespace gloss {
namespace {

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

// Who the verb agrees with: I, you, we or they and plural subjects take
// the base form; he, she, it and one thing the -s form; with no subject
// said, the verb says no person (an instruction).
enum class Person { kNone, kFirst, kPlural, kSingular };

// "be" as its subject asks for it.
const char* FormOfBe(Person person, bool past) {
    if (past) {
        return person == Person::kPlural ? "were" : "was";
    }
    return person == Person::kFirst ? "am" : person == Person::kPlural ? "are" : "is";
}

// The comparative of an English adjective: "-er" on a short one
// ("narrower", "bigger", "happier"), "more" before a long one or a phrase.
std::string Comparative(std::string_view adjective) {
    const std::string word(adjective);
    if (word.find(' ') != std::string::npos || word.size() > 6) {
        return "more " + word;
    }
    if (word.ends_with('y') && word.size() > 3) {
        return word.substr(0, word.size() - 1) + "ier";
    }
    if (word.ends_with('e')) {
        return word + "r";
    }
    const auto vowel = [](char c) {
        return std::string_view("aeiou").find(c) != std::string_view::npos;
    };
    const size_t n = word.size();
    if (n >= 3 && !vowel(word[n - 1]) && vowel(word[n - 2]) && !vowel(word[n - 3]) &&
        std::string_view("wxy").find(word[n - 1]) == std::string_view::npos) {
        return word + word[n - 1] + "er";  // big, hot, thin
    }
    return word + "er";
}

void EmitPredicate(const CglossClauseUnit& unit, Person person, CglossTextBuilder& text,
                   bool compared) {
    const bool third = person == Person::kSingular;
    if (unit.kind == MorphKind::kAdjective) {
        text.Add(FormOfBe(person, unit.past), -1);
        if (unit.negative) {
            text.Add("not", -1);
        }
        text.Add(compared ? Comparative(unit.text) : unit.text, unit.link);
        return;
    }
    if (unit.want) {
        text.Add(unit.negative ? (third ? "does not want to" : "do not want to")
                 : unit.past   ? "wanted to"
                 : third       ? "wants to"
                               : "want to",
                 -1);
        text.Add(unit.text, unit.link);
    } else if (unit.passive) {
        text.Add(FormOfBe(person, unit.past), -1);
        if (unit.negative) {
            text.Add("not", -1);
        }
        text.Add(EnglishPast(unit.text), unit.link);
    } else if (unit.negative) {
        text.Add(unit.past ? "did not" : (third ? "does not" : "do not"), -1);
        text.Add(unit.text, unit.link);
    } else if (unit.text == "be") {
        text.Add(FormOfBe(person == Person::kNone ? Person::kSingular : person, unit.past),
                 unit.link);
    } else if (unit.past) {
        text.Add(EnglishPast(unit.text), unit.link);
    } else {
        text.Add(third ? EnglishThirdPerson(unit.text) : unit.text, unit.link);
    }
}

bool IsPronoun(std::string_view word) {
    static constexpr std::string_view kPronouns[] = {
        "I",        "you",     "he",        "she",      "it",      "we",         "they",  "me",
        "him",      "her",     "us",        "them",     "this",    "that",       "these", "those",
        "everyone", "someone", "something", "anything", "nothing", "everything", "one"};
    return std::find(std::begin(kPronouns), std::end(kPronouns), word) != std::end(kPronouns);
}

// Whether the English already starts with a word that says which thing is
// meant ("every day", "my book", "all members").
bool StartsWithDeterminer(std::string_view text) {
    static constexpr std::string_view kDeterminers[] = {
        "the",     "a",     "an",   "my",   "your", "his",  "her",     "its",   "our",   "their",
        "every",   "each",  "all",  "some", "any",  "this", "that",    "these", "those", "no",
        "another", "other", "such", "both", "many", "much", "several", "few",   "most"};
    const std::string_view first = text.substr(0, text.find(' '));
    return std::find(std::begin(kDeterminers), std::end(kDeterminers), first) !=
           std::end(kDeterminers);
}

// Whether an English noun is plural as it stands ("business hours",
// "people"), as far as its ending tells.
bool LooksPlural(std::string_view noun) {
    const std::string_view last =
        noun.substr(noun.rfind(' ') == std::string_view::npos ? 0 : noun.rfind(' ') + 1);
    if (last == "people" || last == "children" || last == "men" || last == "women") {
        return true;
    }
    return last.size() > 3 && last.ends_with('s') && !last.ends_with("ss") &&
           !last.ends_with("us") && !last.ends_with("is");
}

// The preposition English puts before a time, date or floor that に marks:
// "at 3 o'clock", "on March 3", "in 2024", "on the 3rd floor"; null for any
// other text.
const char* PrepositionOfTime(std::string_view text) {
    if (text.ends_with(" floor")) {
        return "on the";
    }
    if (text.find("o'clock") != std::string_view::npos ||
        text.find("a.m.") != std::string_view::npos ||
        text.find("p.m.") != std::string_view::npos ||
        (text.find(':') != std::string_view::npos &&
         std::isdigit(static_cast<unsigned char>(text[0])) != 0)) {
        return "at";
    }
    static constexpr std::string_view kMonths[] = {"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
    static constexpr std::string_view kDays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                 "Friday", "Saturday", "Sunday"};
    for (std::string_view day : kDays) {
        if (text.starts_with(day)) {
            return "on";
        }
    }
    for (std::string_view month : kMonths) {
        if (text.starts_with(month)) {
            // "March 3" names a day, "March 2024" a month.
            const size_t from = month.size() + 1;
            const size_t digits =
                from < text.size() ? text.find_first_not_of("0123456789", from) : from;
            const size_t length = (digits == std::string_view::npos ? text.size() : digits) - from;
            return from < text.size() && length >= 1 && length <= 2 ? "on" : "in";
        }
    }
    if (text.size() == 4 && text.find_first_not_of("0123456789") == std::string_view::npos) {
        return "in";
    }
    return nullptr;
}

// Whether the unit stands in its phrase before the noun it says
// something of, and is said after the object instead (毎日ピアノを練習する:
// "practises the piano every day").
bool IsMovedAdverbial(const CglossClause& clause, int i, int predicate) {
    const auto at = static_cast<size_t>(i);
    if (!clause.units[at].adverbial || predicate < 0 ||
        clause.units[static_cast<size_t>(predicate)].kind != MorphKind::kVerb ||
        at + 1 >= clause.units.size() || i + 1 == predicate) {
        return false;
    }
    const CglossClauseUnit& next = clause.units[at + 1];
    return next.phrase == clause.units[at].phrase &&
           (next.kind == MorphKind::kNoun || next.kind == MorphKind::kAdjective ||
            next.kind == MorphKind::kAdnominal);
}

// The one unit of a phrase, null when it has none or several.
const CglossClauseUnit* UnitOf(const CglossClause& clause, int phrase) {
    const CglossClauseUnit* found = nullptr;
    for (const CglossClauseUnit& unit : clause.units) {
        if (unit.phrase == phrase) {
            if (found != nullptr) {
                return nullptr;
            }
            found = &unit;
        }
    }
    return found;
}

const char* PossessiveOfPhrase(const CglossClause& clause, int phrase, int predicate) {
    const CglossClauseUnit* unit = UnitOf(clause, phrase);
    if (unit == nullptr || unit->link < 0 ||
        &clause.units[static_cast<size_t>(std::max(predicate, 0))] == unit) {
        return nullptr;
    }
    return PossessiveOf(unit->text);
}

// The units of a phrase in order; a count of things before the noun it
// counts says its number alone and the noun in the plural ("4
// engineers", not "4 people engineer").
void EmitUnits(const CglossClause& clause, int phrase, int predicate, CglossTextBuilder& text) {
    int noun = -1;
    for (int i = 0; i < static_cast<int>(clause.units.size()); ++i) {
        const CglossClauseUnit& unit = clause.units[static_cast<size_t>(i)];
        if (unit.phrase == phrase && i != predicate && unit.kind == MorphKind::kNoun &&
            !unit.literal && unit.link >= 0) {
            noun = i;
        }
    }
    bool plural = false;
    for (int i = 0; i < static_cast<int>(clause.units.size()); ++i) {
        const CglossClauseUnit& unit = clause.units[static_cast<size_t>(i)];
        if (unit.phrase != phrase || i == predicate || IsMovedAdverbial(clause, i, predicate)) {
            continue;
        }
        plural = plural || unit.plural;
        if (!unit.countNumber.empty() && i < noun) {
            text.Add(unit.countNumber, unit.link);
            plural = plural || unit.countNumber != "1";
        } else {
            text.Add(i == noun && plural ? EnglishPlural(unit.text) : unit.text, unit.link);
        }
    }
}

// The unit a phrase's English hangs on: its last noun, null when it has
// none (the predicate and moved adverbials aside).
const CglossClauseUnit* HeadOf(const CglossClause& clause, int phrase, int predicate) {
    const CglossClauseUnit* head = nullptr;
    for (int i = 0; i < static_cast<int>(clause.units.size()); ++i) {
        const CglossClauseUnit& unit = clause.units[static_cast<size_t>(i)];
        if (unit.phrase == phrase && i != predicate && !IsMovedAdverbial(clause, i, predicate) &&
            unit.kind == MorphKind::kNoun && unit.link >= 0) {
            head = &unit;
        }
    }
    return head;
}

// Whether English puts "the" before the phrase: a common noun said as a
// thing known (the subject, after a preposition, after "of"), with no
// number, name, pronoun or determiner of its own.
bool NeedsArticle(const CglossClause& clause, int phrase, int predicate) {
    const CglossClauseUnit* head = HeadOf(clause, phrase, predicate);
    if (head == nullptr || head->literal || head->text.empty() ||
        std::islower(static_cast<unsigned char>(head->text[0])) == 0 || IsPronoun(head->text)) {
        return false;
    }
    for (int i = 0; i < static_cast<int>(clause.units.size()); ++i) {
        const CglossClauseUnit& unit = clause.units[static_cast<size_t>(i)];
        if (unit.phrase != phrase || i == predicate || IsMovedAdverbial(clause, i, predicate)) {
            continue;
        }
        // The first word said: a count, a name or a determiner says enough.
        return !unit.literal && unit.countNumber.empty() && unit.link >= 0 &&
               !StartsWithDeterminer(unit.text) && !IsPronoun(unit.text);
    }
    return false;
}

// Whether English counts the thing the noun names ("a car") rather than
// measuring it ("coffee", "water", "email"): drinks, foods, materials,
// games, instruments played and things said as an amount take no "a".
bool IsCountable(std::string_view noun) {
    static constexpr std::string_view kMass[] = {
        "coffee",      "tea",        "water",  "milk",      "juice",       "beer",      "wine",
        "rice",        "bread",      "meat",   "fish",      "soup",        "sugar",     "salt",
        "oil",         "food",       "email",  "mail",      "information", "advice",    "news",
        "money",       "music",      "work",   "homework",  "furniture",   "equipment", "luggage",
        "baggage",     "software",   "data",   "research",  "weather",     "help",      "progress",
        "knowledge",   "traffic",    "snow",   "rain",      "tennis",      "soccer",    "baseball",
        "golf",        "breakfast",  "lunch",  "dinner",    "sleep",       "damage",    "evidence",
        "feedback",    "permission", "access", "attention", "care",        "time",      "paper",
        "electricity", "gas",        "fun",    "stock",     "inventory",   "piano",     "guitar",
        "violin"};
    const size_t space = noun.rfind(' ');
    const std::string_view last = space == std::string_view::npos ? noun : noun.substr(space + 1);
    return std::find(std::begin(kMass), std::end(kMass), last) == std::end(kMass);
}

// The indefinite article before the word said first: "an" before a vowel
// sound as the spelling shows it ("an apple", "a unit").
const char* IndefiniteArticleFor(std::string_view word) {
    if (word.empty() || word.starts_with("uni") || word.starts_with("use") ||
        word.starts_with("one")) {
        return "a";
    }
    const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
    return std::string_view("aeiou").find(first) != std::string_view::npos ? "an" : "a";
}

// The "a" or "an" an object takes when it is one countable thing that
// nothing else says which of; null when it takes none. Only a clause that
// says who does it says of what it does that it is some thing: an
// instruction's object is the one at hand.
const char* IndefiniteArticleOfObject(const CglossClause& clause, int phrase, int predicate) {
    if (!NeedsArticle(clause, phrase, predicate)) {
        return nullptr;
    }
    const CglossClauseUnit* head = HeadOf(clause, phrase, predicate);
    if (head->plural || head->kind != MorphKind::kNoun || LooksPlural(head->text) ||
        !IsCountable(head->text)) {
        return nullptr;
    }
    for (int i = 0; i < static_cast<int>(clause.units.size()); ++i) {
        const CglossClauseUnit& unit = clause.units[static_cast<size_t>(i)];
        if (unit.phrase == phrase && i != predicate && !IsMovedAdverbial(clause, i, predicate)) {
            return IndefiniteArticleFor(unit.text);
        }
    }
    return nullptr;
}

// The person of the clause's subject.
Person PersonOf(const CglossClause& clause, int predicate) {
    for (int p = 0; p < static_cast<int>(clause.phrases.size()); ++p) {
        if (clause.phrases[static_cast<size_t>(p)].role != PhraseRole::kSubject) {
            continue;
        }
        const CglossClauseUnit* head = HeadOf(clause, p, predicate);
        if (head == nullptr) {
            return Person::kNone;
        }
        if (head->text == "I") {
            return Person::kFirst;
        }
        if (head->text == "you" || head->text == "we" || head->text == "they") {
            return Person::kPlural;
        }
        bool counted = false;
        for (const CglossClauseUnit& unit : clause.units) {
            counted = counted ||
                      (unit.phrase == p && !unit.countNumber.empty() && unit.countNumber != "1");
        }
        if (head->literal) {
            // "5 people", "around 100 people": a number other than one.
            const size_t digit = head->text.find_first_of("0123456789");
            const bool many =
                digit != std::string::npos &&
                !(head->text[digit] == '1' &&
                  (digit + 1 == head->text.size() ||
                   std::isdigit(static_cast<unsigned char>(head->text[digit + 1])) == 0));
            return many && LooksPlural(head->text) ? Person::kPlural : Person::kSingular;
        }
        return counted || head->plural || LooksPlural(head->text) ? Person::kPlural
                                                                  : Person::kSingular;
    }
    return Person::kNone;
}

}  // namespace

void WriteEnglishClause(const CglossClause& clause, CglossTextBuilder& text) {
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
        while (p + 1 < clause.phrases.size() && clause.phrases[p].role == PhraseRole::kOf) {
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
    // 東京にある: being or living somewhere is in it, not to it.
    const std::string& verb =
        predicate >= 0 ? clause.units[static_cast<size_t>(predicate)].text : std::string();
    const bool existence = verb == "be" || verb == "live" || verb == "exist" || verb == "stay";
    // 店がある with nowhere said: "there is a shop".
    bool thereIs = verb == "be" && clause.phrases.front().role == PhraseRole::kSubject;
    for (int p = 0; p < static_cast<int>(clause.phrases.size()); ++p) {
        const PhraseRole role = clause.phrases[static_cast<size_t>(p)].role;
        thereIs =
            thereIs && (role == PhraseRole::kSubject || role == PhraseRole::kOf || !hasUnits(p));
    }
    const Person person = PersonOf(clause, predicate);
    // 姉の部屋より狭い: an adjective with より says "narrower than".
    bool compared = false;
    for (int p = 0; p < static_cast<int>(clause.phrases.size()); ++p) {
        compared =
            compared || (clause.phrases[static_cast<size_t>(p)].prep == "than" && hasUnits(p));
    }
    auto emitPhrases = [&](auto wanted) {
        std::vector<int> held;
        bool owned = false;  // a possessive said which ("my book")
        for (int p = 0; p < static_cast<int>(clause.phrases.size()); ++p) {
            const CglossPhrase& phrase = clause.phrases[static_cast<size_t>(p)];
            if (!wanted(effectiveRole(static_cast<size_t>(p))) || !hasUnits(p)) {
                continue;
            }
            if (phrase.role == PhraseRole::kOf) {
                if (const char* possessive = PossessiveOfPhrase(clause, p, predicate)) {
                    text.Add(possessive, UnitOf(clause, p)->link);
                    owned = true;
                } else {
                    held.push_back(p);
                }
                continue;
            }
            if (phrase.role == PhraseRole::kPrep) {
                // 毎週土曜日に: a day said with "every week" is still a day.
                const CglossClauseUnit* time = UnitOf(clause, p);
                time = time != nullptr ? time : HeadOf(clause, p, predicate);
                const char* at = phrase.prep == "to" && time != nullptr
                                     ? PrepositionOfTime(time->text)
                                     : nullptr;
                text.Add(at != nullptr                      ? at
                         : phrase.prep == "to" && existence ? "in"
                                                            : phrase.prep.c_str(),
                         -1);
            } else if (const CglossClauseUnit* place = UnitOf(clause, p);
                       phrase.role == PhraseRole::kNone && predicate < 0 && place != nullptr &&
                       place->literal && place->text.ends_with(" floor")) {
                text.Add("on the", -1);  // ５階です: is on the 5th floor
            }
            // An object is a thing known when "of" says which.
            const bool known = phrase.role == PhraseRole::kSubject ||
                               (phrase.role == PhraseRole::kPrep && !phrase.prep.empty()) ||
                               (phrase.role == PhraseRole::kObject && !held.empty());
            if (known && !owned && NeedsArticle(clause, p, predicate)) {
                text.Add(thereIs ? "a" : "the", -1);
            } else if (phrase.role == PhraseRole::kObject && !known && !owned &&
                       person != Person::kNone) {
                if (const char* article = IndefiniteArticleOfObject(clause, p, predicate)) {
                    text.Add(article, -1);
                }
            }
            EmitUnits(clause, p, predicate, text);
            for (auto it = held.rbegin(); it != held.rend(); ++it) {
                text.Add("of", -1);
                if (NeedsArticle(clause, *it, predicate)) {
                    text.Add("the", -1);
                }
                EmitUnits(clause, *it, predicate, text);
            }
            held.clear();
            owned = false;
        }
        for (int p : held) {
            EmitUnits(clause, p, predicate, text);
        }
    };
    if (thereIs) {
        text.Add("there", -1);
        EmitPredicate(clause.units[static_cast<size_t>(predicate)], person, text, compared);
    }
    emitPhrases([](PhraseRole r) { return r == PhraseRole::kSubject; });
    if (thereIs) {
    } else if (predicate >= 0) {
        EmitPredicate(clause.units[static_cast<size_t>(predicate)], person, text, compared);
    } else if (clause.copula || clause.copulaPast) {
        text.Add(FormOfBe(person == Person::kNone ? Person::kSingular : person, clause.copulaPast),
                 -1);
        if (clause.copulaNegative) {
            text.Add("not", -1);
        }
    }
    emitPhrases([](PhraseRole r) { return r == PhraseRole::kObject; });
    emitPhrases([](PhraseRole r) { return r != PhraseRole::kSubject && r != PhraseRole::kObject; });
    // Time, frequency and manner come last (English: subject, verb, object,
    // adverbial).
    for (int i = 0; i < static_cast<int>(clause.units.size()); ++i) {
        if (IsMovedAdverbial(clause, i, predicate)) {
            const CglossClauseUnit& unit = clause.units[static_cast<size_t>(i)];
            text.Add(unit.text, unit.link);
        }
    }
    if (!clause.end.empty() && !(clause.end == "." && text.EndsWith('.'))) {
        text.Add(clause.end, -1);
    }
}

}  // namespace gloss
