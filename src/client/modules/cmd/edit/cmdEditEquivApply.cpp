// Applying a chosen equivalent (37000) or part of speech (37100), with the
// engine learning the choice or keeping it to the sentence, and forgetting
// what was learned for a word (36116, 36125).
#include <cstdint>
#include <string>
#include <vector>

#include "client/modules/cmd/edit/cmdEdit.h"
#include "client/modules/cmd/edit/cmdEditEquivBuffers.h"
#include "client/modules/cmd/edit/cmdEquivState.h"
#include "client/modules/data/docParam/dataDictMessages.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "components/msgdesk/msgApi.h"
#include "components/mtbridge/mtBridgeBase.h"
#include "components/mtbridge/mtBridgeResultCode.h"

// Three outcomes are possible. A learning dictionary in use is reported with its file name, if the
// frame has a document parameter. Otherwise the caller's message is shown with the engine's code
// as its argument. When the caller passes 0 as message, as ChangeWord does, the code itself serves
// as the message id.
void CcmdEdit::tellRefusal(int code, unsigned message) {
    CdataDocParam* param = GetFrameDocParam(GetFrame());
    if (code == mtcode::kDictInUse && param != nullptr) {
        // What was learned or forgotten is not kept: the user may try again.
        Msg().Display(GetFrame(), kMsgStyleFailure, kMsgDictInUseNotWritten,
                      param->LearningDictFile());
    } else if (message != 0) {
        Msg().Display(kMsgStyleRefusal, message, code);
    } else {
        Msg().Display(static_cast<unsigned>(code), "");
    }
}

// Sends the stored phrase tables with the word index and the choice, writes the translation that
// comes back, then looks the word up again and stores the new engine result. The request kind
// decides more than what the engine does: it also sets what happens when the word is not found
// again.
bool CcmdEdit::ChangeWord(int request, int side, int sentence, int position, int wordIndex,
                          int choice) {
    CeditNEditBase* pane = GetPane();
    CmtBridgeBase* engine = GetEngine();
    CmsgApi& msg = Msg();
    CdataNBase* store = pane->GetStore();
    const nstore::ListMode mode = pane->GetSentMode();
    DcmdEditEquivBuffers b;
    const int read = b.Read(*store, sentence, mode);
    if (read == 40328 || read == 40210) {
        msg.Display(kMsgStyleNotice, 40328);
        return false;
    }
    CmtBridgeParam block;
    block.SetEquivPhraseOrg(b.SourceTable());
    block.SetEquivPhraseTrs(b.TranslationTable());
    block.SetEquivChangeData(wordIndex, choice);
    if (engine->Request(request, &block) == 0) {
        tellRefusal(engine->GetResultCode(), 0);
        return false;
    }
    store->SetTextTranslated(sentence, nstore::Side::kTarget, block.GetEquivTranslateText().c_str(),
                             mode, 0);
    NPhraseSel ranges;
    int word = -1;
    // Only the yes or no of this lookup counts; the ranges and the word index it fills in are not
    // used afterwards.
    const bool found = QueryEquivIn(sentence, side, position, &ranges, &word, true);
    // A part of speech keeps its new result even where the word is not found
    // again; an equivalent only where it is.
    if (!found && request != eRequestTypeChangeHinshi) {
        return false;
    }
    // The engine's new information and translation phrases are kept only
    // within the capacities the store reads back.
    const std::string& info = block.GetTranslateInfoBytes();
    const std::vector<int16_t>& phrases = block.GetTranslatePhraseTrsTable();
    // A table is a count followed by three values for each phrase, so a count of 2 needs at least
    // 1 + 3 * 2 = 7 entries. An empty table passes too, because the table read before the request
    // then takes its place.
    const bool fits =
        info.size() <= static_cast<size_t>(DcmdEditEquivBuffers::kInfoCapacity) &&
        (phrases.empty() || (phrases[0] >= 0 && phrases[0] <= DcmdEditEquivBuffers::kMaxPhrases &&
                             phrases.size() >= 1u + 3u * phrases[0]));
    if (fits) {
        // The source was not changed, so its phrase table goes back as it was read.
        store->StoreEngineResult(sentence, mode, static_cast<int>(info.size()), info.data(),
                                 b.sourceTable,
                                 phrases.empty() ? b.translationTable : phrases.data(), 1);
    }
    return true;
}

bool CcmdEdit::ChangeEquiv(int side, int sentence, int position, int wordIndex, int choice) {
    return ChangeWord(eRequestTypeChangeEquiv, side, sentence, position, wordIndex, choice);
}

bool CcmdEdit::ChangePos(int side, int sentence, int position, int wordIndex, int choice) {
    return ChangeWord(eRequestTypeChangeHinshi, side, sentence, position, wordIndex, choice);
}

// The order matters here: learning goes off, the learn mode is sent, the change is made, and
// learning goes back on. Only after that is the sentence marked, committed and redrawn, and its
// equivalents are queried again last. Each return after SetLearning(false) has SetLearning(true)
// before it, and a new early return must keep to that.
int CcmdEdit::execEditEquivSelect(int choice, bool partOfSpeech) {
    CeditNEditBase* pane = GetPane();
    DcmdEquivViewState* state = GetEquivState();
    DcmdEquivPaneState* paneState = GetEquivPaneState();
    CmtBridgeBase* engine = GetEngine();
    CmsgApi& msg = Msg();
    if (pane == nullptr || state == nullptr || paneState == nullptr || engine == nullptr) {
        return kCmdFailed;
    }
    const int word = state->wordIndex;
    const nstore::Position caret = pane->Caret();
    const int s = caret.sentence;
    int offset = caret.CaretOffset();
    int side = nstore::SideIndex(caret.side);
    NPhraseSel highlight;
    // With the caret on side 1 and a highlight that has source ranges, the change is asked for at
    // the first source range instead. A first range of {12, 5} gives offset 12 on side 0, and the
    // caret later goes there too.
    if (side == 1 && pane->GetDisplay()->GetPhraseSelection(nullptr, &highlight, 0) > 0 &&
        highlight.srcCount > 0) {
        offset = highlight.ranges[0][0];
        side = 0;
    }
    SetLearning(false);
    if (partOfSpeech) {
        // Neither the list nor the flag is read afterwards, so this query matters only for what
        // the call itself does.
        CmtBridgeDataWordList list;
        bool canLearn = false;
        QueryPosList(word, &list, &canLearn);
    }
    // The word option holds back learning for equivalents only. Mode 0 learns the choice and mode
    // 1 keeps it to the sentence; execEditPartsChange sets learning to 0, so a part of speech
    // picked right after its popup goes out as mode 1.
    const bool learn = paneState->learning != 0 && (partOfSpeech || state->wordOption == 0);
    const int learnMode = learn ? 0 : 1;
    CmtBridgeParam block;
    block.SetLearnWord(learnMode, "");
    if (engine->Request(eRequestTypeLearnWord, &block) == 0) {
        // Learning goes back on, so that a refusal leaves the dictionaries
        // as they were.
        SetLearning(true);
        msg.Display(kMsgStyleRefusal, 40240, engine->GetResultCode());
        return kCmdFailed;
    }
    const bool done = partOfSpeech ? ChangePos(side, s, offset, word, choice)
                                   : ChangeEquiv(side, s, offset, word, choice);
    // Restored before the result is tested, so that a failed change also leaves learning on.
    SetLearning(true);
    if (!done) {
        return kCmdFailed;
    }
    CdataNBase* store = pane->GetStore();
    const nstore::ListMode mode = pane->GetSentMode();
    // A choice that was not learned exists only in this sentence, so the sentence gets the lock
    // bit; the OR keeps its other status bits.
    if (learnMode == 1) {
        store->SetStatus(s, static_cast<uint16_t>(store->GetStatus(s, mode) | nsent::kTransLock),
                         mode, 0);
    }
    store->CommitCurrent();
    pane->SetHighlightSent(s);
    pane->ClearSelection(0);
    // The new translation is wrapped again: a longer one needs more of its
    // rows, and perhaps more rows, than the old one was drawn on.
    pane->SetCaretPos({.sentence = s, .offset = offset, .side = nstore::SideOf(side)});
    pane->RedrawSentence(s, offset, side, 0);
    execEditEquivPos(DcmdEditArgs{side, 1, s, offset});
    execEditEquiv();
    pane->PostTermUpdate();
    msg.Display(kMsgStyleStatus, partOfSpeech ? 42002u : 42001u);
    return kCmdDone;
}

// Uses the same request as execEditEquivSelect, but with mode 2 and the word index with -1 in
// place of a candidate. It refuses to start while the pane state has learning off. The edit pane
// is not required: it is only refreshed if there is one.
int CcmdEdit::execEditUnlearn() {
    DcmdEquivViewState* state = GetEquivState();
    DcmdEquivPaneState* paneState = GetEquivPaneState();
    CmtBridgeBase* engine = GetEngine();
    CmsgApi& msg = Msg();
    if (state == nullptr || paneState == nullptr || engine == nullptr || paneState->learning == 0) {
        return kCmdFailed;
    }
    SetLearning(false);
    CmtBridgeParam block;
    block.SetLearnWord(2, "");
    block.SetWord(state->wordIndex, -1);
    const bool forgotten = engine->Request(eRequestTypeLearnWord, &block) != 0;
    // Goes back on before the outcome is looked at, so both ways out leave learning on.
    SetLearning(true);
    if (!forgotten) {
        tellRefusal(engine->GetResultCode(), 40242);
        return kCmdFailed;
    }
    // The listed candidates may rest on what was just forgotten, so the list is emptied.
    execEditWordListClear();
    if (CeditNEditBase* pane = GetPane()) {
        pane->PostTermUpdate();
    }
    msg.Display(kMsgStyleStatus, 40241);
    return kCmdDone;
}
