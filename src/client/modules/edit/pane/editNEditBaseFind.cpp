// Find and replace over the pane's store: the nearest match of several
// search strings, replacing the selected match, replacing every match, and
// the sentence jump.
#include <cstring>
#include <string>
#include <vector>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNCharCount.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "components/msgdesk/msgDisplay.h"
#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace {

// The search works from the display's caret or selection, asks the store for matches, and leaves a
// match as the new selection. That selection is the link between the steps: the replace branch of
// FindNext changes whatever text is selected, so its callers must first make sure a match is
// selected. ReplaceNext does so by comparing the selection with the search strings, ReplaceAll by
// running a search right before each replacement. The search strings, the flags used with kStored,
// the replace dialog and the jump target are shared through find_.
constexpr unsigned kMsgFoundInSentence = 40028;
constexpr unsigned kMsgSearchedToStart = 40029;
constexpr unsigned kMsgSearchedToEnd = 40032;
// Enough for any selection the display hands out (it stops at 250
// characters).
constexpr int kSelectionBuffer = 1024;

// Strict order by sentence, then by offset: (2, 9) comes before (3, 0), and equal positions are
// not before each other. FindNext relies on that strictness to settle ties.
bool Before(int aSentence, int aOffset, int bSentence, int bOffset) {
    return aSentence < bSentence || (aSentence == bSentence && aOffset < bOffset);
}

}  // namespace

// True only when the selection lies in one sentence and on one side, so callers can subtract the
// offsets to get its length. The display gets both pointers before the test is made, so their
// contents mean nothing when the result is false.
bool CeditNEditBase::GetTextSelection(nstore::Position* start, nstore::Position* end) {
    if (display_ == nullptr) {
        return false;
    }
    const int kind = display_->GetSelection(start, end);
    return (kind == nsel::kSource || kind == nsel::kTrans) && start->sentence == end->sentence &&
           start->side == end->side;
}

// Returns -1 when it cannot run, 0 when nothing is found, 2 after a replacement, and the match
// length after a search. A match can also be 2 long, so the result only makes sense together with
// the flags passed in. A given text stands in for the whole stored list of strings; with null the
// stored list is used.
int CeditNEditBase::FindNext(int flags, const char* text, const char* replacement,
                             int showMessages) {
    if (display_ == nullptr || store_ == nullptr) {
        return -1;
    }
    // The stored flags take the place of the caller's flags entirely, so a kReplace passed along
    // with kStored would be lost unless the stored flags hold it too. ReplaceNext and ReplaceAll
    // therefore resolve kStored before they call.
    if (flags & nfind::kStored) {
        flags = find_.flags;
    }
    const std::vector<std::string> strings =
        text != nullptr ? std::vector<std::string>{text} : find_.strings;
    if (strings.empty()) {
        return -1;
    }
    const bool forward = (flags & nfind::kForward) != 0;
    const nstore::ListMode mode = GetSentMode();
    const nstore::Position caret = display_->GetCaret();
    const nstore::Side side = caret.side;
    int sentence = caret.sentence;
    int offset = caret.offset + caret.trail;
    nstore::Position selStart;
    nstore::Position selEnd;
    const bool selected = GetTextSelection(&selStart, &selEnd);

    // The selection is replaced without being compared with the search text; that check is the
    // caller's duty. An empty replacement is valid and deletes the selection, while a null one is
    // refused.
    if (flags & nfind::kReplace) {
        if (!selected || replacement == nullptr) {
            return -1;
        }
        // Must be measured before the store changes the text, since the end of the replacement is
        // worked out from the difference between the two lengths.
        const int before =
            store_->GetVisibleLength(selStart.sentence, selStart.side, nstore::ListMode::kSentences,
                                     nstore::CharCount::kVisible, 0);
        const int length = static_cast<int>(std::strlen(replacement));
        const int count = selEnd.offset - selStart.offset;
        const short rc = length > 0
                             ? store_->ReplaceChars(selStart, count, replacement, length, mode, 0)
                             : store_->DeleteChars(selStart, count, mode, 1);
        if (rc != 0) {
            return -1;
        }
        ClearSelection(0);
        // The caret goes past the replacement in the search direction, so
        // that a replacement holding the search text is never found again.
        const int after =
            store_->GetVisibleLength(selStart.sentence, selStart.side, nstore::ListMode::kSentences,
                                     nstore::CharCount::kVisible, 0);
        // With a match at 4 to 6 in a text of length 10, a three-byte replacement that makes the
        // length 11 gives 6 + (11 - 10) = 7, the offset just behind it. A deletion gives 6 + (8 -
        // 10) = 4, where the match began.
        const int end = selEnd.offset + (after - before);
        SetCaretPos({.sentence = selStart.sentence,
                     .offset = forward ? end : selStart.offset,
                     .side = selStart.side});
        RedrawRows(1, 1, -1, nreason::kAll);
        return 2;
    }
    // A selected match must not be found again, so the search leaves from its far edge. With 4 to
    // 6 selected, a forward search starts at 6 and a backward one at 4.
    if (selected) {
        sentence = forward ? selEnd.sentence : selStart.sentence;
        offset = forward ? selEnd.offset : selStart.offset;
    }

    int result = 0;
    // The first pass runs from the starting point to the end of the document in the search
    // direction. The second happens only with kWrap, after the first found nothing, and starts
    // from the opposite end. It covers the whole document, so a lone match that was already
    // selected is found again.
    for (int pass = 0; pass < 2; ++pass) {
        int bestSentence = 0;
        int bestOffset = 0;
        int bestLength = 0;
        for (const std::string& s : strings) {
            // Find moves the position it is given to the match, so each string needs its own copy
            // of the common starting point.
            int a = sentence;
            int p = offset;
            const int length = store_->Find(&a, &p, side, mode, s.c_str(), flags);
            if (length <= 0) {
                continue;
            }
            // At equal positions the later string wins.
            const bool nearer =
                bestLength == 0 || (forward ? !Before(bestSentence, bestOffset, a, p)
                                            : !Before(a, p, bestSentence, bestOffset));
            if (nearer) {
                bestSentence = a;
                bestOffset = p;
                bestLength = length;
            }
        }
        if (bestLength > 0) {
            const nstore::Position start{bestSentence, bestOffset, 0, side};
            const nstore::Position end{bestSentence, bestOffset + bestLength, 0, side};
            display_->SetSelection(start, end, 0);
            // Caret and anchor follow the search direction, with the caret on the edge that is
            // farther along.
            display_->SetCaret(forward ? end : start);
            display_->SetAnchor(forward ? start : end);
            // While repainting is suspended (replace all) the caret is
            // scrolled into view once at the end.
            if ((kind_ & kSuspended) == 0) {
                EnsureCaretVisible();
            }
            if (showMessages) {
                store_->ShowMessage(kMsgStyleStatus, kMsgFoundInSentence, bestSentence);
            }
            result = bestLength;
            break;
        }
        // The searched-to-the-end message is shown here only if the first pass was also the last;
        // a wrapped search has already shown it before the second pass.
        if (pass == 1 || (flags & nfind::kWrap) == 0) {
            if (showMessages) {
                if (pass == 0) {
                    store_->ShowMessage(kMsgStyleStatus,
                                        forward ? kMsgSearchedToEnd : kMsgSearchedToStart);
                }
                store_->ShowText(kMsgStyleStatus, plat::Sjis("見つかりませんでした。"));
            }
            break;
        }
        if (showMessages) {
            store_->ShowMessage(kMsgStyleStatus, forward ? kMsgSearchedToEnd : kMsgSearchedToStart);
        }
        if (forward) {
            sentence = 1;
            offset = 0;
        } else {
            // At least 1, so that a backward wrap in an empty document still passes a valid
            // sentence number to the store.
            sentence = std::max(display_->GetSentCount(), 1);
            offset = store_->GetVisibleLength(sentence, side, nstore::ListMode::kSentences,
                                              nstore::CharCount::kVisible, 0);
        }
    }
    RedrawRows(1, 1, -1, nreason::kAll);
    return result;
}

// Returns 1 when the whole selected text equals one of the strings, or satisfies it as a pattern
// under kRegExp. The first string that fits is handed back through matched, not the selected text
// itself. A missing selection, or one whose text cannot be fetched, counts as no match.
int CeditNEditBase::SelectionMatchesSearch(int flags, const std::vector<std::string>& strings,
                                           std::string* matched) {
    nstore::Position start;
    nstore::Position end;
    if (store_ == nullptr || !GetTextSelection(&start, &end)) {
        return 0;
    }
    char buffer[kSelectionBuffer];
    if (GetSelectedText(buffer, sizeof buffer, start.side) < 0) {
        return 0;
    }
    const bool matchCase = (find_.flags & nfind::kMatchCase) != 0;
    for (const std::string& s : strings) {
        bool equal = false;
        if (flags & nfind::kRegExp) {
            equal = store_->MatchRegExp(s.c_str(), buffer, flags) > 0;
        } else if (matchCase) {
            equal = s == buffer;
        } else {
            equal = plat::SjisEqualNoCase(s, buffer);
        }
        if (equal) {
            if (matched != nullptr) {
                *matched = s;
            }
            return 1;
        }
    }
    return 0;
}

// Replaces the selection if it is a match, then moves on to the next match in either case. When
// nothing suitable is selected, the call therefore only searches and replaced stays 0. The return
// value is that of the final search, so the outcome of the replacement is known only through
// replaced.
int CeditNEditBase::ReplaceNext(int flags, const char* text, const char* replacement,
                                int showMessages, int* replaced) {
    if (replaced != nullptr) {
        *replaced = 0;
    }
    if (find_.replaceDialog == nullptr) {
        return -1;
    }
    if (flags & nfind::kStored) {
        flags = find_.flags;
    }
    const std::vector<std::string> strings =
        text != nullptr ? std::vector<std::string>{text} : find_.strings;
    std::string matched;
    if (SelectionMatchesSearch(flags, strings, &matched) == 1 &&
        FindNext(flags | nfind::kReplace, matched.c_str(), replacement, showMessages) == 2 &&
        replaced != nullptr) {
        *replaced = 1;
    }
    return FindNext(flags & ~nfind::kReplace, nullptr, nullptr, showMessages);
}

// Returns the number of replacements made. Matches that come before the caret are included,
// because the caret is first moved to sentence 1.
int CeditNEditBase::ReplaceAll(int flags, const char* replacement) {
    if (find_.replaceDialog == nullptr || find_.strings.empty() || display_ == nullptr ||
        replacement == nullptr) {
        return 0;
    }
    if (flags & nfind::kStored) {
        flags = find_.flags;
    }
    // One pass from the start of the caret's side to the end of the
    // document: every search starts past the last replacement, so the pass
    // ends, and nothing is replaced twice, whatever the replacement holds.
    const int searchFlags = (flags | nfind::kForward) & ~(nfind::kReplace | nfind::kWrap);
    const nstore::Position caret = display_->GetCaret();
    // A selection left in place would become the starting point of the first search, ahead of the
    // caret set on the next line.
    ClearSelection(0);
    SetCaretPos({.sentence = 1, .side = caret.side});
    BeginUpdate();
    int count = 0;
    while (FindNext(searchFlags, nullptr, nullptr, 0) > 0) {
        // The search has just selected the match, so this call replaces exactly that one. Any
        // result other than 2 ends the loop, as the same match could otherwise be selected again
        // and again.
        if (FindNext(searchFlags | nfind::kReplace, nullptr, replacement, 0) != 2) {
            break;
        }
        ++count;
    }
    EndUpdate();
    EnsureCaretVisible();
    return count;
}

// Fetches the selected text as a proposal for the search field. Without a usable selection the
// text comes back empty, and that empty text is also remembered as the last one. A selection of
// the kMulti kind is dropped.
void CeditNEditBase::GetFindText(std::string* text) {
    text->clear();
    if (display_ == nullptr) {
        return;
    }
    nstore::Position start;
    nstore::Position end;
    if (GetTextSelection(&start, &end)) {
        char buffer[kSelectionBuffer];
        if (GetSelectedText(buffer, sizeof buffer, start.side) >= 0) {
            text->assign(buffer);
        }
    } else if (display_->GetSelectionKind() & nsel::kMulti) {
        ClearSelection(1);
    }
    find_.lastFindText = *text;
}

void CeditNEditBase::GotoMarkedSentence() {
    if (display_ == nullptr) {
        return;
    }
    const int count = display_->GetSentCount();
    // A negative target stands for the last sentence. Zero, which also results from a negative
    // target in an empty document, moves nothing and only clears the selection.
    const int target = find_.jumpTarget < 0 ? count : find_.jumpTarget;
    ClearSelection(0);
    if (target > 0) {
        display_->ScrollTo(target, 1);
        SetCaretPos({.sentence = target, .side = display_->GetCaret().side});
    }
    RedrawRows(1, 1, -1, nreason::kAll);
}
