/*
 * Carries out the phrase commands on the current edit pane. Execute turns a command id into a
 * phrase kind by its offset within the group, then into a code for the current direction, and
 * passes that to the pane. The pane is fetched anew for each command, and a missing pane or a
 * negative result becomes kCmdFailed.
 */
#include "client/modules/cmd/attr/cmdAttr.h"

#include <array>

#include "client/modules/cmd/attr/attrPhraseCollectDlgCore.h"
#include "client/modules/cmd/attr/attrPhraseKinds.h"
#include "client/modules/cmd/cmdDialogHost.h"
#include "client/modules/cmd/cmdFamily.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinEditApi.h"

namespace {

using P = EattrPhrase;
// By offset from the first id of each group.
constexpr std::array<P, 9> kSetKinds = {P::kAutomatic,     P::kNotTranslated, P::kNoun,
                                        P::kAdjective,     P::kPostAdjective, P::kAdverb,
                                        P::kPrepositional, P::kVerb,          P::kClause};
// The first two kinds are swapped compared with kSetKinds: for direction 0, offset 0 gives code 4
// here but 5 there. The tables cannot be merged without changing what the commands do.
constexpr std::array<P, 9> kChangeKinds = {P::kNotTranslated, P::kAutomatic,     P::kNoun,
                                           P::kAdjective,     P::kPostAdjective, P::kAdverb,
                                           P::kPrepositional, P::kVerb,          P::kClause};

}  // namespace

int CcmdAttr::Execute(int commandId) {
    // The offset indexes a table of nine, so the id range must not grow without a new entry there.
    if (commandId >= kCmdPhraseSetFirst && commandId <= kCmdPhraseSetLast) {
        return SetPhrase(AttrPhraseCode(kSetKinds[commandId - kCmdPhraseSetFirst], Direction()));
    }
    if (commandId >= kCmdPhraseChangeFirst && commandId <= kCmdPhraseChangeLast) {
        return ChangePhraseKind(
            AttrPhraseCode(kChangeKinds[commandId - kCmdPhraseChangeFirst], Direction()));
    }
    if (commandId == kCmdPhraseRelease) {
        return ReleasePhrase();
    }
    if (commandId == kCmdPhraseCollect) {
        return ShowPhraseCollectDlg();
    }
    return NotHandled(EcmdFamily::kAttr, commandId);
}

// Returns a pane only if it has a store, so callers need just one null check.
CeditNEditBase* CcmdAttr::Pane() const {
    CquorinEditApi* edit = GetEdit();
    CeditNEditBase* pane = edit != nullptr ? edit->GetEditCore() : nullptr;
    return pane != nullptr && pane->GetStore() != nullptr ? pane : nullptr;
}

int CcmdAttr::Direction() const {
    return GetTranKind() == 0 ? 0 : 1;
}

int CcmdAttr::SetPhrase(int code) {
    CeditNEditBase* pane = Pane();
    return pane != nullptr && pane->AddPhrase(code) >= 0 ? kCmdDone : kCmdFailed;
}

int CcmdAttr::ChangePhraseKind(int code) {
    CeditNEditBase* pane = Pane();
    return pane != nullptr && pane->SetPhraseKind(code) >= 0 ? kCmdDone : kCmdFailed;
}

int CcmdAttr::ReleasePhrase() {
    CeditNEditBase* pane = Pane();
    return pane != nullptr && pane->RemovePhrase() >= 0 ? kCmdDone : kCmdFailed;
}

// The frame, view and dialog host are required, but the pane is not: without one the dialog still
// runs and its actions are refused.
int CcmdAttr::ShowPhraseCollectDlg() {
    CcmdDialogHost* dialogs = Services().dialogs;
    if (GetFrame() == nullptr || GetView() == nullptr || dialogs == nullptr) {
        return kCmdFailed;
    }
    // Lives only for this call, so the host must not keep the reference after returning.
    CattrPhraseCollectDlgCore dialog(Pane(), Direction(), Msg());
    dialogs->RunPhraseCollectDlg(dialog);
    return kCmdDone;
}
