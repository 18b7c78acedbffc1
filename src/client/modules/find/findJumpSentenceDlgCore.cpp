/*
 * Turns a requested sentence number into a valid jump target on the pane and posts the command
 * that acts on it.
 */
#include "client/modules/find/findJumpSentenceDlgCore.h"

#include <algorithm>

#include "client/modules/edit/pane/editNEditBase.h"
#include "client/seams/quorinCommandIds.h"
#include "platform/commandPoster.h"

void CfindJumpSentenceDlgCore::Jump(int number) {
    if (pane_ == nullptr) {
        return;
    }
    const int count = pane_->GetSentCount();
    // The lower bound is applied last, so a pane without sentences still gives 1; with 9
    // sentences, 12 becomes 9 and 0 becomes 1.
    number_ = std::max(std::min(number, count), 1);
    pane_->GetFindState().jumpTarget = number_;
    if (poster_ != nullptr) {
        poster_->PostCommand(nullptr, kCmdGotoMarkedSentence);
    }
}

void CfindJumpSentenceDlgCore::JumpToLast() {
    if (pane_ != nullptr) {
        Jump(pane_->GetSentCount());
    }
}
