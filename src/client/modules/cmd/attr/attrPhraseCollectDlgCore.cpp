/*
 * Searches for text and sets or releases phrases, using the pane's selection as the working state:
 * the current match is not stored but read back from the pane whenever it is needed. Start picks
 * the search text and flags, a search selects a match, and FollowPane then works out which actions
 * are possible there. Single steps and the run over all matches share ApplyAtMatch, which leaves
 * the match selected so that the search can go on from it. Start is meant to come first and Close
 * last, since Close acts on the number of changes gathered in between.
 */
#include "client/modules/cmd/attr/attrPhraseCollectDlgCore.h"

#include <tuple>
#include <vector>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNCharCount.h"
#include "client/modules/edit/display/editNDisplayTypes.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/modules/find/findLines.h"
#include "client/modules/find/findSearchState.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgDisplay.h"
#include "platform/codePage.h"

namespace {

constexpr const char* kMsgSetDone = "%d 箇所フレーズをセットしました。";
constexpr const char* kMsgSetNone = "フレーズをセットできませんでした。";
constexpr const char* kMsgRemoveDone = "%d 箇所フレーズを解除しました。";
constexpr const char* kMsgRemoveNone = "フレーズを解除できませんでした。";
// Enough for any selection the display hands out (it stops at 250
// characters).
constexpr int kSelectionBuffer = 1024;

}  // namespace

// A pane without a store is treated as no pane, so code that has checked pane_ can use GetStore()
// without a further test. Any direction other than 0 becomes 1.
CattrPhraseCollectDlgCore::CattrPhraseCollectDlgCore(CeditNEditBase* pane, int direction,
                                                     CmsgApi& msg)
    : pane_(pane != nullptr && pane->GetStore() != nullptr ? pane : nullptr),
      direction_(direction == 0 ? 0 : 1),
      msg_(msg) {}

// The flags are loaded even without a pane; the search text and the button states need one.
void CattrPhraseCollectDlgCore::Start() {
    const int flags = CfindSearchState::Flags(direction_);
    matchCase_ = (flags & nfind::kMatchCase) != 0;
    regExp_ = (flags & nfind::kRegExp) != 0;
    if (pane_ == nullptr) {
        return;
    }
    // Without a usable selection, the word around the caret is selected and then read like any
    // other match.
    if (!GetMatch().has_value()) {
        const nstore::Position caret = pane_->Caret();
        const int sentence = caret.sentence;
        CdataNBase& store = *pane_->GetStore();
        const int start =
            store.FindWordBoundQuoted(sentence, caret.side, caret.offset, 0x8000,
                                      nstore::ListMode::kSentences, nstore::CharCount::kVisible);
        const int end =
            store.FindWordBoundQuoted(sentence, caret.side, caret.offset, 0,
                                      nstore::ListMode::kSentences, nstore::CharCount::kVisible);
        // A failed lookup or an empty word (start 4, end 4) selects nothing, which leaves the
        // search text empty and CanFind false.
        if (sentence > 0 && start >= 0 && end > start) {
            pane_->SetSelection(nstore::Position{sentence, start, 0, caret.side},
                                nstore::Position{sentence, end, 0, caret.side}, 2);
        }
    }
    searchText_.clear();
    if (const std::optional<Match> match = GetMatch()) {
        char buffer[kSelectionBuffer];
        if (pane_->GetSelectedText(buffer, sizeof buffer, match->from.side) >= 0) {
            searchText_ = buffer;
        }
    }
    FollowPane();
}

void CattrPhraseCollectDlgCore::SetSearchText(const std::string& text) {
    searchText_ = text;
    canSet_ = false;
    canRemove_ = false;
}

std::string CattrPhraseCollectDlgCore::GetPreviousSearchText() const {
    std::string text;
    JoinLines(CfindSearchState::Strings(direction_), &text);
    return text;
}

// Expects the match to be selected and leaves it selected, though it moves the caret in between.
// The order matters: setting is queried with the selection in place, releasing with only the caret
// at the match's start.
void CattrPhraseCollectDlgCore::FollowPane() {
    if (pane_ == nullptr) {
        return;
    }
    const bool text = CanFind();
    canSet_ = text && pane_->IsPhraseCommandEnabled(1) != 0;
    // Releasing and the kind shown look at the match's start, where the
    // phrase operations act.
    const std::optional<Match> match = GetMatch();
    if (match.has_value()) {
        pane_->ClearSelection(0);
        pane_->SetCaretPos(match->from);
    }
    canRemove_ = text && pane_->IsPhraseCommandEnabled(0) != 0;
    int kind = 0;
    // Where no phrase is found, the kind row keeps its value, so the user's choice survives moving
    // to a plain match.
    if (pane_->GetPhraseKindAtCaret(&kind) > 0) {
        kindRow_ = AttrKindRowOf(kind, direction_);
    }
    // Put back because later steps find the match by reading the selection.
    if (match.has_value()) {
        pane_->SetSelection(match->from, match->to, 2);
    }
}

// Searching always goes forward and wraps, so matches before the caret are reached too, and a loop
// over matches needs its own end test.
int CattrPhraseCollectDlgCore::SearchFlags() const {
    return nfind::kForward | nfind::kWrap | (matchCase_ ? nfind::kMatchCase : 0) |
           (regExp_ ? nfind::kRegExp : 0);
}

// Has to run before a search: the FindNext calls here pass no text of their own, only flags.
bool CattrPhraseCollectDlgCore::StoreLines() {
    if (!CanFind()) {
        return false;
    }
    std::vector<std::string> lines;
    SplitLines(searchText_, &lines);
    CfindSearchState::SetFindHistory(direction_, pane_, lines);
    return true;
}

// Requires a pane; callers check that first. Offsets 4 to 9 on one side of one sentence are a
// match, while 4 to 4 or a selection across two sentences gives none.
std::optional<CattrPhraseCollectDlgCore::Match> CattrPhraseCollectDlgCore::GetMatch() const {
    const auto [kind, from, to] = pane_->GetSelection();
    if ((kind == nsel::kSource || kind == nsel::kTrans) && from.sentence == to.sentence &&
        from.side == to.side && to.offset > from.offset) {
        return Match{from.BeforeTrail(), to.BeforeTrail()};
    }
    return std::nullopt;
}

bool CattrPhraseCollectDlgCore::FindNextMatch() {
    if (!StoreLines()) {
        return false;
    }
    if (pane_->FindNext(SearchFlags(), nullptr, nullptr, 0) <= 0) {
        // A failed search also withdraws the selection and both actions, so nothing can be applied
        // to an earlier match.
        pane_->ClearSelection(1);
        canSet_ = false;
        canRemove_ = false;
        return false;
    }
    FollowPane();
    return true;
}

// Changes the match without moving on. Returns false when nothing is selected as a match or the
// pane's operation reports a negative result.
bool CattrPhraseCollectDlgCore::ApplyAtMatch(bool set) {
    const std::optional<Match> match = GetMatch();
    if (!match.has_value()) {
        return false;
    }
    const auto [from, to] = *match;
    pane_->ClearSelection(0);
    pane_->SetCaretPos(from);
    int rc = -1;
    if (set) {
        // kindRow_ is used as an index unchecked, so SetKindRow must be given a row of this
        // direction's table.
        const int code = GetKindRows()[static_cast<size_t>(kindRow_)].code;
        int kind = 0;
        // An existing phrase of another kind is only given the new kind. Otherwise the match is
        // selected again, because AddPhrase works with the selection while the kind lookup needed
        // the caret.
        if (pane_->GetPhraseKindAtCaret(&kind) > 0 && kind != code) {
            rc = pane_->SetPhraseKind(code);
        } else {
            pane_->SetSelection(from, to, 0);
            rc = pane_->AddPhrase(code);
        }
    } else {
        rc = pane_->RemovePhrase();
    }
    // Done after a failure too, so that the caller still finds the match selected.
    pane_->SetSelection(from, to, 2);
    return rc >= 0;
}

bool CattrPhraseCollectDlgCore::SetPhrase() {
    return StepAtMatch(true);
}

bool CattrPhraseCollectDlgCore::RemovePhrase() {
    return StepAtMatch(false);
}

bool CattrPhraseCollectDlgCore::StepAtMatch(bool set) {
    if (pane_ == nullptr || !ApplyAtMatch(set)) {
        return false;
    }
    // The change counts even if no further match follows; the result of the search does not affect
    // the return value.
    ++changes_;
    FindNextMatch();
    return true;
}

int CattrPhraseCollectDlgCore::ApplyToAll(bool set) {
    int count = 0;
    if (StoreLines()) {
        // Saved before the searches move them, and restored after the loop.
        const nstore::Selection selection = pane_->GetSelection();
        const nstore::Position caret = pane_->Caret();

        // The selection counts as the first match only when it is one: the
        // search text may have been edited since it was found.
        const bool found = pane_->SelectionMatchesSearch(
                               SearchFlags(), pane_->GetFindState().strings, nullptr) == 1 ||
                           pane_->FindNext(SearchFlags(), nullptr, nullptr, 0) > 0;
        std::optional<Match> match = found ? GetMatch() : std::nullopt;
        if (match.has_value()) {
            // The search wraps at the end of the document: the loop ends
            // when, after wrapping, it reaches the first match again or
            // passes where that match was (a phrase changed the text).
            const auto first = std::make_tuple(match->from.sentence, match->from.offset);
            auto previous = first;
            bool wrapped = false;
            for (int n = 0; n < kMaxMatches; ++n) {
                // A match that could not be changed is not counted, but the loop goes on to the
                // next.
                count += ApplyAtMatch(set) ? 1 : 0;
                if (pane_->FindNext(SearchFlags(), nullptr, nullptr, 0) <= 0) {
                    break;
                }
                match = GetMatch();
                if (!match.has_value()) {
                    break;
                }
                const auto here = std::make_tuple(match->from.sentence, match->from.offset);
                // Starting at (4,0) with further matches at (7,3) and (2,5): (2,5) <= (7,3) sets
                // wrapped, but it lies before the first match and is still handled. The next hit,
                // (4,0), ends the loop. A single match is found again at once and ends it after
                // one pass.
                wrapped = wrapped || here <= previous;
                if (wrapped && here >= first) {
                    break;
                }
                previous = here;
            }
        }
        pane_->ClearSelection(0);
        // Without an earlier selection only the caret is restored.
        if (selection.kind != 0) {
            const nstore::Position& from = selection.start;
            const nstore::Position& to = selection.end;
            pane_->SetSelection(nstore::Position{from.sentence, from.offset, 0, from.side},
                                nstore::Position{to.sentence, to.offset, 0, to.side}, 0);
        }
        pane_->SetCaretPos(caret, nstore::ListMode::kSentences, CdataNPaneApi::Anchor::kKeep);
        pane_->RedrawRows(1, 1, -1, nreason::kAll);
    }
    CmsgApi& msg = msg_;
    if (count > 0) {
        msg.Display(kMsgStyleStatus, plat::Sjis(set ? kMsgSetDone : kMsgRemoveDone), count);
    } else {
        // Also shown when the run never started because there was no pane or no search text.
        msg.Display(kMsgStyleStatus, plat::Sjis(set ? kMsgSetNone : kMsgRemoveNone));
    }
    changes_ += count;
    return count;
}

void CattrPhraseCollectDlgCore::Close() {
    // A single change leaves the store's undo step in place.
    if (pane_ != nullptr && changes_ > 1) {
        pane_->GetStore()->ClearUndo();
        pane_->GetStore()->SetModified();
    }
}
