#include "components/mtbridge/gloss/glossEnglishClause.h"

#include <algorithm>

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

void EmitPredicate(const CglossClauseUnit& unit, CglossTextBuilder& text) {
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
    auto emitPhrases = [&](auto wanted) {
        std::vector<int> held;
        for (int p = 0; p < static_cast<int>(clause.phrases.size()); ++p) {
            const CglossPhrase& phrase = clause.phrases[static_cast<size_t>(p)];
            if (!wanted(effectiveRole(static_cast<size_t>(p))) || !hasUnits(p)) {
                continue;
            }
            if (phrase.role == PhraseRole::kOf) {
                if (const char* possessive = PossessiveOfPhrase(clause, p, predicate)) {
                    text.Add(possessive, UnitOf(clause, p)->link);
                } else {
                    held.push_back(p);
                }
                continue;
            }
            if (phrase.role == PhraseRole::kPrep) {
                text.Add(phrase.prep, -1);
            }
            EmitUnits(clause, p, predicate, text);
            for (auto it = held.rbegin(); it != held.rend(); ++it) {
                text.Add("of", -1);
                EmitUnits(clause, *it, predicate, text);
            }
            held.clear();
        }
        for (int p : held) {
            EmitUnits(clause, p, predicate, text);
        }
    };
    emitPhrases([](PhraseRole r) { return r == PhraseRole::kSubject; });
    if (predicate >= 0) {
        EmitPredicate(clause.units[static_cast<size_t>(predicate)], text);
    } else if (clause.copula || clause.copulaPast) {
        text.Add(clause.copulaPast ? "was" : "is", -1);
    }
    emitPhrases([](PhraseRole r) { return r == PhraseRole::kObject; });
    emitPhrases([](PhraseRole r) { return r != PhraseRole::kSubject && r != PhraseRole::kObject; });
    if (!clause.end.empty() && !(clause.end == "." && text.EndsWith('.'))) {
        text.Add(clause.end, -1);
    }
}

}  // namespace gloss
