/*
 * Runs the replace dialog's searches and replacements on its pane and keeps the replacement
 * history. Each action first refuses an empty search text or a lost pane; the replacing ones then
 * put the replacement into the history, and Prepare stores the search strings and builds the flags
 * before the pane does the work. The replacements the pane reports add up in a counter, which
 * Close reads to decide about the undo record. LoadHistory has to come before the first action,
 * since Close writes back the list held in memory.
 */
#include "client/modules/find/findReplaceDlgCore.h"

#include <algorithm>
#include <cstdio>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/modules/find/findLines.h"
#include "client/modules/find/findSearchState.h"
#include "components/msgdesk/msgApi.h"
#include "lib/segment/sjisNormalize.h"
#include "platform/codePage.h"

namespace {

constexpr const char* kDialogName = "Replace";

// The index is padded to two digits, so entry 3 is stored under "rstr03" and the last of 20 under
// "rstr19".
std::string HistoryKey(int index) {
    char key[16];
    std::snprintf(key, sizeof key, "rstr%02d", index);
    return key;
}

}  // namespace

CfindReplaceDlgCore::CfindReplaceDlgCore(CeditNEditBase* pane, CdataAppParam* app, CmsgApi* msg,
                                         int direction)
    : pane_(pane), app_(app), msg_(msg), direction_(direction) {
    if (pane_ != nullptr) {
        pane_->GetFindState().replaceDialog = this;
    }
}

CfindReplaceDlgCore::~CfindReplaceDlgCore() {
    // The slot is cleared if it still holds this object, so a dialog registered later on the same
    // pane stays known.
    if (pane_ != nullptr && pane_->GetFindState().replaceDialog == this) {
        pane_->GetFindState().replaceDialog = nullptr;
    }
}

void CfindReplaceDlgCore::Setup(const std::string& searchText, const std::string& replacement,
                                int flags, int caretSide) {
    searchText_ = searchText;
    replacement_ = replacement;
    flags_ = flags;
    caretSide_ = caretSide;
    changes_ = 0;
}

void CfindReplaceDlgCore::LoadHistory() {
    history_.clear();
    if (app_ == nullptr) {
        return;
    }
    int count = 0;
    app_->LoadDialogInt(kDialogName, "rcnt", &count, 0);
    // The stored count is capped and empty entries are dropped, so the list can end up shorter
    // than count.
    for (int i = 0; i < count && i < kMaxHistory; ++i) {
        std::string text;
        app_->LoadDialogString(kDialogName, HistoryKey(i), &text, "");
        if (!text.empty()) {
            history_.push_back(text);
        }
    }
}

int CfindReplaceDlgCore::Prepare(const std::string& searchText, bool matchCase, bool regExp,
                                 int base) {
    std::vector<std::string> strings;
    SplitLines(searchText, &strings);
    CfindSearchState::SetFindHistory(direction_, pane_, strings);
    searchText_ = searchText;
    acted_ = true;
    // With both boxes on, base 0x0B gives 0x1F for the call, while the pane keeps 0x1E, without
    // the lowest bit that the replacing actions add.
    const int flags = base | (matchCase ? 0x04 : 0) | (regExp ? 0x10 : 0);
    // The pane compares a selection with the strings by its own case flag.
    pane_->GetFindState().flags = static_cast<uint16_t>(flags & ~0x01);
    return flags;
}

int CfindReplaceDlgCore::FindNext(const std::string& searchText, bool matchCase, bool regExp) {
    if (pane_ == nullptr || !CanSearch(searchText)) {
        return -1;
    }
    const int flags = Prepare(searchText, matchCase, regExp, 0x0A);
    return pane_->FindNext(flags, nullptr, nullptr, 1);
}

int CfindReplaceDlgCore::Replace(const std::string& searchText, bool matchCase, bool regExp,
                                 std::string* replacement) {
    if (pane_ == nullptr || !CanSearch(searchText)) {
        return -1;
    }
    // Normalising comes first, so that the pane inserts the same text that the history keeps and
    // the caller gets back.
    TakeReplacement(replacement);
    const int flags = Prepare(searchText, matchCase, regExp, 0x0B);
    int replaced = 0;
    const int result = pane_->ReplaceNext(flags, nullptr, replacement->c_str(), 1, &replaced);
    changes_ += replaced;
    return result;
}

int CfindReplaceDlgCore::ReplaceAll(const std::string& searchText, bool matchCase, bool regExp,
                                    std::string* replacement) {
    if (pane_ == nullptr || !CanSearch(searchText)) {
        return 0;
    }
    TakeReplacement(replacement);
    const int flags = Prepare(searchText, matchCase, regExp, 0x0B);
    const int count = pane_->ReplaceAll(flags, replacement->c_str());
    changes_ += count;
    if (msg_ != nullptr) {
        if (count > 0) {
            msg_->Display(kMsgStyleStatus, plat::Sjis("%d 箇所置換しました。"), count);
        } else {
            msg_->Display(kMsgStyleStatus, plat::Sjis("置換できませんでした。"));
        }
    }
    return count;
}

bool CfindReplaceDlgCore::TakeReplacement(std::string* replacement) {
    const bool changed = NormalizeSjisString(*replacement) == 1;
    if (!replacement->empty()) {
        // An earlier copy goes before the insert, so reusing an entry moves it up: with A, B, C in
        // the list, taking C gives C, A, B.
        history_.erase(std::remove(history_.begin(), history_.end(), *replacement), history_.end());
        history_.insert(history_.begin(), *replacement);
        if (static_cast<int>(history_.size()) > kMaxHistory) {
            history_.resize(kMaxHistory);
        }
    }
    replacement_ = *replacement;
    return changed;
}

void CfindReplaceDlgCore::Close() {
    if (closed_) {
        return;
    }
    closed_ = true;
    if (app_ != nullptr) {
        const int count = std::min(static_cast<int>(history_.size()), kMaxHistory);
        // Keys from count upwards are not touched here; the smaller rcnt keeps LoadHistory from
        // reading them.
        app_->SaveDialogInt(kDialogName, "rcnt", count);
        for (int i = 0; i < count; ++i) {
            app_->SaveDialogString(kDialogName, HistoryKey(i), history_[i]);
        }
    }
    if (pane_ != nullptr) {
        // A single replacement leaves the undo record alone; from the second on it is cleared.
        if (changes_ > 1 && pane_->GetStore() != nullptr) {
            pane_->GetStore()->ClearUndo();
            pane_->GetStore()->SetModified();
        }
        if (pane_->GetFindState().replaceDialog == this) {
            pane_->GetFindState().replaceDialog = nullptr;
        }
    }
}
