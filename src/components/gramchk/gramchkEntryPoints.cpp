// The entry points of the checker over the one engine of a context.
#include <memory>
#include <string>

#include "components/gramchk/gramchkApi.h"
#include "components/gramchk/gramchkEngine.h"
#include "platform/codePage.h"

// Both are defaulted here, where CgcEngine is a complete type, so the code that destroys
// user.engine is generated with the full class in view.
DgcUser::DgcUser() = default;
DgcUser::~DgcUser() = default;

// Mode 1 starts an engine, and mode 2 only changes the level of one already running. The level
// must be 1 to 3 in both modes, and that is tested first, so a bad level is reported even when
// nothing has been started.
int Ginit(int mode, DgcInitBlock& init, DgcUser& user) {
    if (init.level < 1 || init.level > 3 || (mode != 1 && mode != 2)) {
        return kGcBadParameters;
    }
    if (mode == 2) {
        if (!user.engine) {
            return kGcNotStarted;
        }
        user.engine->SetLevel(init.level);
        return kGcOk;
    }
    if (user.engine) {
        return kGcAlreadyStarted;
    }
    // The new engine stays local until Open succeeds. After a failure it is destroyed on return
    // and user.engine is still empty, so mode 1 can be tried again.
    auto engine = std::make_unique<CgcEngine>();
    std::string error;
    const int result = engine->Open(init, &error);
    if (result != kGcOk) {
        return result;
    }
    user.engine = std::move(engine);
    return kGcOk;
}

// The caller walks the text by adding *consumed to start until kGcEndOfText comes back. If the
// first call on the 9 bytes "Go. Stop." consumes 4, the next one passes start 4. A start equal to
// length is accepted, so the last step of the walk is not an error.
int GCS(const char* text, int length, int flags, int start, int* consumed, DgcUser& user) {
    if (!user.engine) {
        return kGcNotStarted;
    }
    if (text == nullptr || consumed == nullptr || start < 0 || start > length) {
        return kGcBadParameters;
    }
    // Cleared before the end-of-text return, so that a call without a sentence leaves no finding
    // of the previous one behind.
    user.errors.fill(nullptr);
    *consumed = user.engine->NextSentence(text, length, start);
    if (*consumed == 0) {
        return kGcEndOfText;
    }
    const std::string sentence(text + start, *consumed);
    // kGcOk means here that there is at least one finding; a sentence without any gives
    // kGcSentenceClean.
    return user.engine->Check(sentence, flags, user) > 0 ? kGcOk : kGcSentenceClean;
}

// Request 1 fills only the fields that message.kind selects and leaves the others as they were;
// request 2 empties all four texts.
int Gmessage(int request, DgcError& error, DgcMessage& message, DgcUser& user) {
    if (!user.engine) {
        return kGcNotStarted;
    }
    if (request == 2) {
        message.text.clear();
        message.detail.clear();
        message.note.clear();
        message.explanation.clear();
        return kGcOk;
    }
    if (request != 1) {
        return kGcBadParameters;
    }
    switch (message.kind) {
        case kGcMessageFull:
            message.text = error.message;
            message.detail = error.detail;
            return kGcOk;
        case kGcMessageShort:
            message.text = error.shortMessage;
            return kGcOk;
        case kGcMessageNote:
            message.note.clear();
            return kGcOk;
        case kGcMessageExplain: {
            // The explanation is not carried by the finding but looked up by its rule set and
            // type, so a finding whose pair is not in the rule book gives kGcRuleUnknown.
            const DgcStyleRule* rule = user.engine->Rules().Find(error.ruleSet, error.ruleType);
            if (rule == nullptr) {
                return kGcRuleUnknown;
            }
            message.explanation = plat::SjisFromUtf8(rule->explanation);
            return kGcOk;
        }
        default:
            return kGcBadParameters;
    }
}

// Also succeeds when no engine is running, so it may be called twice. Afterwards Ginit accepts
// mode 1 again.
int Gterm(int, int, int* result, DgcUser& user) {
    user.errors.fill(nullptr);
    user.words.clear();
    user.engine.reset();
    if (result != nullptr) {
        *result = kGcOk;
    }
    return kGcOk;
}

int Gprofile(int ruleSet, int ruleType, int operation, std::uint8_t* state, int, DgcUser& user) {
    if (!user.engine) {
        return kGcNotStarted;
    }
    if (state == nullptr) {
        return kGcBadParameters;
    }
    CgcRuleBook& rules = user.engine->Rules();
    switch (operation) {
        case kGcProfileRead:
            return rules.GetState(ruleSet, ruleType, user.engine->Level(), state) ? kGcOk
                                                                                  : kGcRuleUnknown;
        case kGcProfileHold:
            return rules.Find(ruleSet, ruleType) != nullptr ? kGcOk : kGcRuleUnknown;
        case kGcProfileSwitch:
            // The state byte is inverted for SetOn: 0 switches the rule on, and any other value,
            // such as 1, switches it off.
            return rules.SetOn(ruleSet, ruleType, *state == 0) ? kGcOk : kGcRuleUnknown;
        default:
            return kGcBadParameters;
    }
}

int Gdesc(int request, DgcDescQuery& query, int, DgcUser& user) {
    if (!user.engine) {
        return kGcNotStarted;
    }
    if (request == 2) {
        query.groups.clear();
        query.rule = DgcRuleDescription{};
        return kGcOk;
    }
    if (request != 1) {
        return kGcBadParameters;
    }
    CgcRuleBook& rules = user.engine->Rules();
    // A negative rule set asks for the list of groups instead of a single rule; ruleType is then
    // ignored.
    if (query.ruleSet < 0) {
        query.groups.clear();
        for (const auto& [set, name] : rules.Groups()) {
            query.groups.push_back({set, plat::SjisFromUtf8(name)});
        }
        return kGcOk;
    }
    const DgcStyleRule* rule = rules.Find(query.ruleSet, query.ruleType);
    if (rule == nullptr) {
        return kGcRuleUnknown;
    }
    query.rule.level = static_cast<std::uint8_t>(rule->level);
    query.rule.group = static_cast<std::uint8_t>(rule->set);
    query.rule.name = plat::SjisFromUtf8(rule->name);
    return kGcOk;
}

int Gstat(int, DgcUser& user) {
    // The checker keeps no statistics.
    return user.engine ? kGcStatNotCollected : kGcNotStarted;
}

// Only mode 0 needs alternatives; the other modes accept null. In mode 0 kGcOk means that no
// suggestion was found, not that the word is spelled correctly.
int Gspell(const std::string& word, std::vector<std::string>* alternatives, int mode,
           DgcUser& user) {
    if (!user.engine) {
        return kGcNotStarted;
    }
    CgcSpeller& speller = user.engine->Speller();
    const std::string utf8 = plat::Utf8FromSjis(word);
    switch (mode) {
        case 0: {
            if (alternatives == nullptr) {
                return kGcBadParameters;
            }
            alternatives->clear();
            for (const std::string& alternative : speller.Suggest(utf8, 10)) {
                alternatives->push_back(plat::SjisFromUtf8(alternative));
            }
            return alternatives->empty() ? kGcOk : kGcAlternatives;
        }
        case 1:
            return speller.InPersonal(utf8) ? kGcWordInPersonalDict : kGcOk;
        case 2:
            return kGcOk;
        default:
            return kGcBadParameters;
    }
}

int Gadddict(int request, DgcDictRequest& record, DgcUser& user) {
    if (!user.engine) {
        return kGcNotStarted;
    }
    CgcSpeller& speller = user.engine->Speller();
    if (request == 1) {
        if (!speller.OpenPersonal(record.path)) {
            return kGcOpenFailed;
        }
        record.opened = 1;
        return kGcOk;
    }
    if (request != 2) {
        return kGcBadParameters;
    }
    // A word that cannot be added gives the same code as a dictionary that cannot be opened, so
    // only the request number tells the two apart.
    return speller.AddPersonal(plat::Utf8FromSjis(record.word)) ? kGcOk : kGcOpenFailed;
}
