/*
 * Steps through a pane's unknown words and replaces the one it stands on. Setup supplies the first
 * word and its position; after that FindNext hands at_ to the pane to go on from, and Replace
 * changes the word, corrects at_ and calls FindNext itself. The list shown_ decides which words
 * are passed over, and replaced_ what is offered for a word met again.
 */
#include "client/modules/find/findUnknownWordDlgCore.h"

#include <algorithm>

#include "client/modules/edit/pane/editNEditBase.h"

CfindUnknownWordDlgCore::CfindUnknownWordDlgCore(CeditNEditBase* pane, CmtBridgeBase* engine)
    : pane_(pane), engine_(engine) {
    if (pane_ != nullptr) {
        pane_->GetFindState().unknownWordDialog = this;
    }
}

CfindUnknownWordDlgCore::~CfindUnknownWordDlgCore() {
    if (pane_ != nullptr && pane_->GetFindState().unknownWordDialog == this) {
        pane_->GetFindState().unknownWordDialog = nullptr;
    }
}

void CfindUnknownWordDlgCore::Setup(const std::string& word, const std::string& replacement,
                                    int sentence, int position) {
    word_ = word;
    replacement_ = replacement;
    at_ = {.sentence = sentence, .offset = position};
    shown_.push_back(word);
}

bool CfindUnknownWordDlgCore::WasShown(const std::string& word) const {
    return std::find(shown_.begin(), shown_.end(), word) != shown_.end();
}

bool CfindUnknownWordDlgCore::FindNext(bool skipShown) {
    acted_ = true;
    if (pane_ == nullptr) {
        return false;
    }
    for (;;) {
        std::string word;
        if (pane_->FindUnknownWord(engine_, &at_, &word, 1) < 1) {
            pane_->EndUnknownWordSearch();
            return false;
        }
        word_ = word;
        const auto known = replaced_.find(word);
        replacement_ = known != replaced_.end() ? known->second : word;
        if (!WasShown(word)) {
            shown_.push_back(word);
            return true;
        }
        if (!skipShown) {
            return true;
        }
    }
}

bool CfindUnknownWordDlgCore::Replace(const std::string& replacement, bool skipShown) {
    acted_ = true;
    // A replacement equal to the word searches nothing and answers true, so the caller does not
    // take it for the end of the search.
    if (pane_ == nullptr || !CanReplace(replacement)) {
        return true;
    }
    if (pane_->FindNext(0x03, word_.c_str(), replacement.c_str(), 1) == 2) {
        // The text behind the word has shifted by the difference in bytes: "teh" replaced by
        // "their" moves the offset by 2.
        at_.offset += static_cast<int>(replacement.size()) - static_cast<int>(word_.size());
        // Once off the list, the word is offered again at its next occurrence, now with its
        // replacement, even under skipShown.
        shown_.erase(std::remove(shown_.begin(), shown_.end(), word_), shown_.end());
        replaced_[word_] = replacement;
    }
    return FindNext(skipShown);
}
