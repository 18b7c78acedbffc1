/*
 * Shows and changes the checker's state for the rule behind one finding. Open fetches the
 * description while the rule is held, then reads whether the rule is on. Ok writes the choice back
 * as an ordered pair of calls. All of these go through one helper that reports a failure itself,
 * so its callers only decide whether to go on.
 */
#include "client/modules/gramcheck/gcRuleStatus.h"

#include "client/modules/gramcheck/gcState.h"
#include "platform/sjisChar.h"

namespace {

// Takes whole characters while they fit: with a limit of 30, a double-byte character starting at
// byte 29 is left out and the result has 29 bytes.
std::string CutOnCharacter(const std::string& sjis, size_t bytes) {
    size_t end = 0;
    while (end < sjis.size()) {
        const size_t next = end + plat::SjisCharLength(sjis, end);
        if (next > bytes) {
            break;
        }
        end = next;
    }
    return sjis.substr(0, end);
}

bool Profile(const DgcError& error, int operation, std::uint8_t state, std::uint8_t* out) {
    DgcState& s = GcState();
    // The checker gets the address of a local copy, and out is written only on success, so a
    // failed read leaves the caller's value unchanged.
    std::uint8_t value = state;
    const int result =
        Gprofile(error.ruleSet, error.ruleType, operation, &value, error.ruleFile, s.user);
    if (result != kGcOk) {
        GcMessage("Gprofile() エラー : %d", result);
        return false;
    }
    if (out != nullptr) {
        *out = value;
    }
    return true;
}

}  // namespace

bool CgcRuleStatus::Open(DgcRuleStatusView* view) {
    DgcState& s = GcState();
    // The description is fetched with the rule held; the hold is released on
    // every path.
    if (Profile(error_, kGcProfileHold, 1, nullptr)) {
        DgcDescQuery query;
        query.ruleSet = error_.ruleSet;
        query.ruleType = error_.ruleType;
        const int desc = Gdesc(1, query, error_.ruleFile, s.user);
        if (desc == kGcOk) {
            view->ruleName = CutOnCharacter(query.rule.name, kGcRuleNameBytes);
            view->level = query.rule.level;
            view->group = query.rule.group;
            view->described = true;
        } else if (desc != kGcRuleUnknown) {
            GcMessage("Gdesc() 呼出しに失敗しました");
        }
        Gdesc(2, query, error_.ruleFile, s.user);
        Profile(error_, kGcProfileHold, 0, nullptr);
    }
    // The group's name comes from the list in the shared state, so it is found even without a
    // description.
    for (const DgcRuleTypeName& group : s.groups) {
        if (group.code == error_.ruleSet) {
            view->groupName = group.name;
        }
    }
    std::uint8_t state = 0;
    if (!Profile(error_, kGcProfileRead, 0, &state)) {
        return false;
    }
    view->release = true;
    view->on = state != kGcRuleOff;
    return true;
}

void CgcRuleStatus::OnToggled() {
    GcState().ruleStatesChanged = true;
}

std::array<DgcProfileCall, 2> GcRuleStatusOkCalls(bool release, bool on) {
    // Both calls use 0 for the positive choice: release with the rule off gives switch 1, then
    // hold 0.
    return {DgcProfileCall{kGcProfileSwitch, static_cast<std::uint8_t>(on ? 0 : 1)},
            DgcProfileCall{kGcProfileHold, static_cast<std::uint8_t>(release ? 0 : 1)}};
}

bool CgcRuleStatus::Ok(bool release, bool on) {
    // A refused call ends OK there: the dialog closes after its message.
    for (const DgcProfileCall& call : GcRuleStatusOkCalls(release, on)) {
        if (!Profile(error_, call.operation, call.state, nullptr)) {
            return false;
        }
    }
    return true;
}
