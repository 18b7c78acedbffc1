// The popup menus of a word's candidate equivalents (ids 37000 + n) and
// parts of speech (37100 + n), and clearing the equivalents pane.
#include <string>
#include <vector>

#include "client/modules/cmd/edit/cmdEdit.h"
#include "client/modules/cmd/edit/cmdEquivPaneApi.h"
#include "client/modules/cmd/edit/cmdEquivState.h"
#include "client/modules/cmd/tdic/cmdTdic.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/seams/quorinCommandIds.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "components/mtbridge/mtBridgeDataWordList.h"
#include "platform/codePage.h"

namespace {

// Keeps the ids of a popup within 37000 to 37018, or 37100 to 37118, so the two groups cannot
// meet.
constexpr int kMaxMenuCandidates = 19;

// "&" shows as itself in a menu only when doubled.
std::string MenuText(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '&') {
            out += '&';
        }
    }
    return out;
}

// The tab is there even when no dictionary name follows it.
std::string CandidateItem(const CmtBridgeDataWord& word, bool showName) {
    std::string item = MenuText(word.GetWord()) + "\t";
    if (showName && !word.GetDictName().empty()) {
        item += plat::Sjis("←【") + word.GetDictName() + plat::Sjis("】");
    }
    return item;
}

}  // namespace

// The current word is kept only if a phrase is highlighted, the highlight is in the caret's
// sentence and the word index is not negative. Otherwise the index is reset and execEditEquiv
// looks for a word again. The return value does not tell whether one was found: callers must test
// wordIndex afterwards. Pane and state are used without a null test, so the caller has to make it.
bool CcmdEdit::RenewWordAtCaret(bool* renewed) {
    CeditNEditBase* pane = GetPane();
    DcmdEquivViewState* state = GetEquivState();
    *renewed = false;
    int highlighted = 0;
    pane->GetDisplay()->GetPhraseSelection(&highlighted, nullptr, 0);
    if ((pane->GetSelectionKind() & nsel::kPhrase) == 0 || highlighted != pane->Caret().sentence ||
        state->wordIndex < 0) {
        state->wordIndex = -1;
        refusalsOnStatus_ = false;
        execEditEquiv();
        *renewed = true;
    }
    return true;
}

// The null tests must stay in front of RenewWordAtCaret, which uses the pane and the state
// unchecked. The two popup commands rely on them as well: they use the pane, the state and the
// pane state without tests of their own once this returns true.
bool CcmdEdit::HasWordAtCaret(unsigned missing) {
    bool renewed = false;
    if (GetPane() == nullptr || GetEquivState() == nullptr || GetEquivPaneState() == nullptr ||
        !RenewWordAtCaret(&renewed)) {
        return false;
    }
    if (GetEquivState()->wordIndex < 0) {
        // A renewal that found no word has said why; a second box would
        // only repeat it.
        CmsgApi& msg = Msg();
        if (!renewed) {
            msg.Display(GetFrame(), kMsgStyleEditRefusal, missing);
        }
        return false;
    }
    return true;
}

namespace {

// The caret's point in the pane, below its line.
void PopupPoint(CeditNEditBase* pane, int* x, int* y) {
    const nstore::Position caret = pane->Caret();
    // A result below -9 puts the point at 0, 0. The line height is added in either case, so the
    // popup does not cover the caret's line.
    if (pane->PosToPoint({caret.sentence, caret.CaretOffset(), 0, caret.side}, x, y) < -9) {
        *x = 0;
        *y = 0;
    }
    *y += pane->GetPainter()->GetLineHeight() + 2;
}

// The word the popup is about: the selected text, or, when a press on a word
// the pointer highlighted brought the popup without selecting anything, the
// highlight's source text (its parts joined by a space).
std::string PopupWordOfPane(CeditNEditBase* pane) {
    char selected[512];
    if (pane->GetSelectedText(selected, sizeof selected, nstore::Side::kSource) >= 0 &&
        selected[0] != '\0') {
        return selected;
    }
    int sentence = 0;
    NPhraseSel highlight;
    if ((pane->GetSelectionKind() & nsel::kPhrase) == 0 ||
        pane->GetDisplay()->GetPhraseSelection(&sentence, &highlight, 0) <= 0) {
        return "";
    }
    CdataNBase* store = pane->GetStore();
    const nstore::ListMode mode = pane->GetSentMode();
    const char* text = store->GetText(sentence, nstore::Side::kSource, mode);
    // A null text becomes an empty one, and every highlighted part then fails the size test below.
    const std::string all = text != nullptr ? text : "";
    std::string word;
    // A range holds a start and a length, so both ends are converted separately. If positions and
    // bytes agree, {0, 4} and {8, 2} in "look it up" give "look up".
    for (int i = 0; i < highlight.srcCount; ++i) {
        const int start = highlight.ranges[i][0];
        const int from = store->CharToByte(sentence, nstore::Side::kSource, start, mode, 1);
        const int to = store->CharToByte(sentence, nstore::Side::kSource,
                                         start + highlight.ranges[i][1], mode, 1);
        // Leaves out parts that could not be converted, are empty or run past the text, which
        // keeps substr within its bounds.
        if (from < 0 || to <= from || to > static_cast<int>(all.size())) {
            continue;
        }
        if (!word.empty()) {
            word += ' ';
        }
        word += all.substr(from, to - from);
    }
    return word;
}

}  // namespace

// Finds the word, asks the engine for its candidates with learning off, and then goes one of three
// ways: a refusal when there are none, an offer to register a word the dictionaries lack, or the
// popup. The choice is not applied here; the popup only hands out the ids and leaves the learning
// flag in the pane state, where execEditEquivSelect reads it.
int CcmdEdit::execEditEquivChange() {
    CeditNEditBase* pane = GetPane();
    DcmdEquivViewState* state = GetEquivState();
    DcmdEquivPaneState* paneState = GetEquivPaneState();
    CmsgApi& msg = Msg();
    if (!HasWordAtCaret(40246)) {
        return kCmdFailed;
    }
    int x = 0;
    int y = 0;
    PopupPoint(pane, &x, &y);
    // This is the most that is allowed; the engine's canLearn can still turn it off further down,
    // but never on.
    paneState->learning = LearningAllowed() && state->wordOption == 0 ? 1 : 0;
    const std::string word = PopupWordOfPane(pane);
    SetLearning(false);
    CmtBridgeDataWordList list;
    bool canLearn = false;
    bool allList = false;
    if (!QueryWordList(state->wordIndex, &list, &canLearn, &allList)) {
        return kCmdFailed;
    }
    SetLearning(true);
    if (list.IsEmpty()) {
        msg.Display(GetFrame(), kMsgStyleEditRefusal, 40246);
        return kCmdFailed;
    }
    // A single candidate with dictionary id 0 stands for a word that is not registered. Only
    // answer 6 opens the registration, and the command ends without a popup either way.
    if (list.GetCount() == 1 && list.GetAt(0)->GetDictID() == 0) {
        msg.Display(kMsgStyleQuestion,
                    plat::Sjis("%s は辞書に登録されていません。ユーザー辞書に登録しますか?"), word);
        if (msg.GetResultCode() == 6) {
            CcmdTdicFactory(ActiveFrameContext()).Execute(kCmdDictRegister);
        }
        return kCmdDone;
    }
    // Has to come before the heading is built, which shows this flag as ON or OFF.
    if (!canLearn) {
        paneState->learning = 0;
    }
    // The pane lists every candidate of the word, also those the popup
    // leaves to it, even when the word came highlighted by the pointer.
    if (CcmdEquivPaneApi* equivPane = Services().equivPane) {
        equivPane->SetWordList(list, canLearn, allList, paneState->wordOption, false);
    }
    std::vector<DcmdMenuItem> items;
    // Id 0 marks the rows that are not choices: the heading, the separators and the closing hint.
    items.push_back(
        {0, MenuText(word) + "\t" + plat::Sjis(paneState->learning != 0 ? "学習 ON" : "学習 OFF"),
         true});
    items.push_back({0, "", false});
    int lastId = kCmdEditEquivSelect;
    // The id carries the candidate's place in the list, so no candidate may be skipped or
    // reordered here. Of 25 candidates the first 19 are offered, and the hint below sends the user
    // to the pane for the rest.
    for (int i = 0; i < list.GetCount() && i < kMaxMenuCandidates; ++i) {
        const CmtBridgeDataWord& candidate = *list.GetAt(i);
        lastId = kCmdEditEquivSelect + i;
        items.push_back({lastId, CandidateItem(candidate, candidate.GetDictID() != 1), false});
        CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
        CtraceApi::TraceFile("index = %d, dictid = %d, word = %s item = %s\n", i,
                             candidate.GetDictID(), candidate.GetWord(), items.back().text);
    }
    if (list.GetCount() > kMaxMenuCandidates) {
        items.push_back({0, "", false});
        items.push_back({0, plat::Sjis("他は訳語ペインを参照"), false});
    }
    // One past the last id offered: three candidates end at 37002 and give 37003.
    state->equivRangeEnd = lastId + 1;
    if (CcmdEquivPaneApi* equivPane = Services().equivPane) {
        equivPane->TrackPopupMenu(pane, items, x, y);
    }
    return kCmdDone;
}

// Works like execEditEquivChange but never learns: the flag is cleared at once and the heading
// says OFF. The heading word comes from the selected text alone, so it is empty when that cannot
// be read. The equivalents pane is not given this list.
int CcmdEdit::execEditPartsChange() {
    CeditNEditBase* pane = GetPane();
    DcmdEquivViewState* state = GetEquivState();
    DcmdEquivPaneState* paneState = GetEquivPaneState();
    CmsgApi& msg = Msg();
    if (!HasWordAtCaret(40243)) {
        return kCmdFailed;
    }
    paneState->learning = 0;
    int x = 0;
    int y = 0;
    PopupPoint(pane, &x, &y);
    char selected[512];
    const std::string word =
        pane->GetSelectedText(selected, sizeof selected, nstore::Side::kSource) >= 0 ? selected
                                                                                     : "";
    CmtBridgeDataWordList list;
    bool canLearn = false;
    SetLearning(false);
    // The result and canLearn are not looked at; an empty list is what counts as a refusal.
    QueryPosList(state->wordIndex, &list, &canLearn);
    SetLearning(true);
    if (list.IsEmpty()) {
        msg.Display(GetFrame(), kMsgStyleEditRefusal, 40214);
        return kCmdFailed;
    }
    std::vector<DcmdMenuItem> items;
    items.push_back({0, MenuText(word) + "\t" + plat::Sjis("学習 OFF"), true});
    items.push_back({0, "", false});
    int lastId = kCmdEditEquivSelect2;
    for (int i = 0; i < list.GetCount() && i < kMaxMenuCandidates; ++i) {
        const CmtBridgeDataWord& candidate = *list.GetAt(i);
        lastId = kCmdEditEquivSelect2 + i;
        // Dictionary id 9 goes without a name here, in addition to the id 1 that the equivalents
        // popup leaves unnamed.
        const bool named = candidate.GetDictID() != 1 && candidate.GetDictID() != 9;
        items.push_back({lastId, CandidateItem(candidate, named), false});
    }
    // For any other translation kind the previous end of the range stays in place. Four parts of
    // speech give 37104.
    if (GetTranKind() == 0) {
        state->posRangeEnd = lastId + 1;
    }
    if (CcmdEquivPaneApi* equivPane = Services().equivPane) {
        equivPane->TrackPopupMenu(pane, items, x, y);
    }
    return kCmdDone;
}

// Reports success even when there is no equivalents pane to clear.
int CcmdEdit::execEditWordListClear() {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile("%s",
                         plat::Sjis("CcmdEdit::execEditWordListClear() 訳語(品詞)リストクリア\n"));
    if (CcmdEquivPaneApi* equivPane = Services().equivPane) {
        equivPane->ClearList();
    }
    return kCmdDone;
}
