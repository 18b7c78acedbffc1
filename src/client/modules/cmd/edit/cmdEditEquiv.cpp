// The word correspondence between source and translation: loading a
// sentence's engine result into the engine, the word at a position, its
// candidate equivalents and parts of speech, and the word selection by
// character class that ends several equivalents commands. Engine positions
// count characters, the pane's count visible bytes.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "client/modules/cmd/edit/cmdEdit.h"
#include "client/modules/cmd/edit/cmdEditCharClass.h"
#include "client/modules/cmd/edit/cmdEditEquivBuffers.h"
#include "client/modules/cmd/edit/cmdEquivPaneApi.h"
#include "client/modules/cmd/edit/cmdEquivState.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNCharCount.h"
#include "client/modules/data/tables/dataStaticTables.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/seams/quorinChildFrameApi.h"
#include "components/msgdesk/msgApi.h"
#include "components/mtbridge/mtBridgeBase.h"
#include "components/mtbridge/mtBridgeDataWordList.h"
#include "components/mtbridge/mtBridgeResultCode.h"
#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace {

// Null text becomes an empty string, so the callers can measure and convert it without a test.
std::string TextOf(const char* text) {
    return text != nullptr ? text : "";
}

// One entry from one of the dictionary ids is enough; an empty list gives false.
bool FromDictionary(const CmtBridgeDataWordList& list, std::initializer_list<int> ids) {
    for (int i = 0; i < list.GetCount(); ++i) {
        if (std::find(ids.begin(), ids.end(), list.GetAt(i)->GetDictID()) != ids.end()) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Swaps the given style for the status line while refusalsOnStatus_ is set, so callers pass the
// style they would use otherwise.
unsigned CcmdEdit::RefusalStyle(unsigned style) const {
    return refusalsOnStatus_ ? static_cast<unsigned>(kMsgStyleStatus) : style;
}

// Has the document check its dictionaries against the engine in the wanted mode. Without document
// parameters or an engine it does nothing and tells nobody.
void CcmdEdit::SetLearning(bool on) {
    CdataDocParam* param = GetFrameDocParam(GetFrame());
    if (param != nullptr && GetEngine() != nullptr) {
        param->CheckDict(GetEngine(), on ? 1 : 0, 0, -1);
    }
}

bool CcmdEdit::LearningAllowed() const {
    CdataDocParam* param = GetFrameDocParam(GetFrame());
    return param != nullptr && param->DictInfo().UseLearnDic != 0 &&
           param->DictInfo().LearnDicReadOnly == 0;
}

// Reads the stored result of the sentence with both its texts and hands them to the engine. The
// later queries send only a position or a word index, never the sentence, so this has to succeed
// before QueryEquivIn, QueryWordList or QueryPosList can ask about it.
bool CcmdEdit::LoadEquivPair(int sentence, bool showErrors) {
    CeditNEditBase* pane = GetPane();
    CmtBridgeBase* engine = GetEngine();
    CmsgApi& msg = Msg();
    if (pane == nullptr || engine == nullptr) {
        return false;
    }
    const auto fail = [&](unsigned id) {
        if (showErrors) {
            msg.Display(GetFrame(), RefusalStyle(kMsgStyleEditRefusal), id);
        }
        return false;
    };
    // Declared before the request block and alive until after the request, so the data and tables
    // handed to the block stay valid while the engine reads them.
    DcmdEditEquivBuffers b;
    // A non-zero answer is itself the id of the message to show.
    const int code = b.Read(*pane->GetStore(), sentence, pane->GetSentMode());
    if (code != 0) {
        return fail(static_cast<unsigned>(code));
    }
    CmtBridgeParam block;
    block.SetEquivText(b.source, b.translation);
    block.SetEquivTranslateInfo(b.info.data(), b.infoLength);
    block.SetEquivPhraseOrg(b.SourceTable());
    block.SetEquivPhraseTrs(b.TranslationTable());
    if (engine->Request(eRequestTypeSetEquiv, &block) == 0) {
        const int refusal = engine->GetResultCode();
        if (!showErrors) {
            return false;
        }
        if (refusal == mtcode::kBadInfo) {
            // The stored result is another sentence's (the whole one this
            // was split from, or one edited since): the sentence has no
            // correspondence to show, which is no engine failure.
            msg.Display(kMsgStyleStatus, 40210);
        } else if (m_bShowMessages) {
            msg.Display(static_cast<unsigned>(refusal), "");
        }
        return false;
    }
    return true;
}

// Asks the engine which word stands at a position of the pair loaded last. The sentence must be
// the one given to LoadEquivPair. On false neither ranges nor wordIndex has been written, so
// callers must test the result first.
bool CcmdEdit::QueryEquivIn(int sentence, int side, int position, NPhraseSel* ranges,
                            int* wordIndex, bool showErrors) {
    CeditNEditBase* pane = GetPane();
    CmtBridgeBase* engine = GetEngine();
    CmsgApi& msg = Msg();
    if (pane == nullptr || engine == nullptr) {
        return false;
    }
    std::string text[2];
    text[0] = TextOf(pane->GetSentText(sentence, 0));
    text[1] = TextOf(pane->GetSentText(sentence, 1));
    CmtBridgeParam block;
    // The pane counts bytes and the engine characters: position 4 behind two double-byte
    // characters is sent as 2. The text of the asked side is needed for this, since the widths
    // depend on it.
    block.SetEquivWhichStart(side, static_cast<int>(plat::SjisBytesToChars(
                                       text[side == 1 ? 1 : 0], static_cast<size_t>(position))));
    if (engine->Request(eRequestTypeGetEquiv, &block) == 0) {
        const int code = engine->GetResultCode();
        if (showErrors) {
            // These two codes get a message of their own in a style that can move to the status
            // line; the others are shown by their own text, and only while message boxes are
            // allowed.
            if (code == -1012 || code == -1001) {
                msg.Display(RefusalStyle(kMsgStyleRefusal), 40219, code);
            } else if (m_bShowMessages) {
                msg.Display(static_cast<unsigned>(code), "");
            }
        }
        return false;
    }
    EG_TRAN_EQUIV_T equiv;
    // The engine's ranges count characters in both sentences, so both texts are needed to turn
    // them back into pane positions.
    block.GetEquiv(&equiv, wordIndex);
    *ranges = PaneRangesOf(equiv, text[0], text[1]);
    return true;
}

// Fetches the candidate equivalents of a word. A refusal by the engine is shown to the user here,
// so callers need no message of their own; the output arguments are then left unwritten.
bool CcmdEdit::QueryWordList(int wordIndex, CmtBridgeDataWordList* list, bool* canLearn,
                             bool* allList) {
    CmtBridgeBase* engine = GetEngine();
    DcmdEquivViewState* state = GetEquivState();
    if (engine == nullptr) {
        return false;
    }
    CmtBridgeParam block;
    // Without a view state the option falls back to 0.
    block.SetWord(wordIndex, state != nullptr ? state->wordOption : 0);
    if (engine->Request(eRequestTypeGetWordList, &block) == 0) {
        Msg().Display(RefusalStyle(kMsgStyleRefusal), 40244, engine->GetResultCode());
        return false;
    }
    *list = block.GetWordList();
    *canLearn = block.IsCanLearn();
    *allList = block.IsAllList();
    return true;
}

// Unlike QueryWordList this stays silent and returns true even without an engine or after a
// refusal. Callers have to look at the list: it is cleared first, so empty means that nothing was
// found.
bool CcmdEdit::QueryPosList(int wordIndex, CmtBridgeDataWordList* list, bool* canLearn) {
    CmtBridgeBase* engine = GetEngine();
    DcmdEquivViewState* state = GetEquivState();
    list->Clear();
    *canLearn = false;
    if (engine == nullptr) {
        return true;
    }
    CmtBridgeParam block;
    block.SetWord(wordIndex, state != nullptr ? state->wordOption : 0);
    if (engine->Request(eRequestTypeGetHinshiList, &block) != 0) {
        *list = block.GetWordList();
        *canLearn = block.IsCanLearn();
    }
    return true;
}

void CcmdEdit::ClassifyPosName(int direction, const std::string& name) {
    DcmdEquivViewState* state = GetEquivState();
    if (state == nullptr) {
        return;
    }
    // The class of each name of the direction's table, in table order.
    static constexpr int kEnglishToJapanese[] = {0, 1, 1, 1, 1, 1, 1, 1, 2,
                                                 3, 3, 3, 4, 5, 6, 7, -1};
    // Here each name has its own class, while the other table merges several: its entries 1 to 7
    // all give class 1. The -1 at the end leaves the class unset.
    static constexpr int kJapaneseToEnglish[] = {0, 1, 2, 3, 4, 5, 6, -1};
    const std::span<const int> classes = direction == 1 ? std::span<const int>(kJapaneseToEnglish)
                                                        : std::span<const int>(kEnglishToJapanese);
    state->posClass = -1;
    // Ends at the first name that matches. For direction 0 a match at entry 8 stores class 2;
    // without a match posClass stays -1, as set before the loop. The tables must keep the order of
    // the name table, since only the index joins them.
    for (size_t n = 0; n < classes.size() && state->posClass == -1; ++n) {
        if (plat::SjisEqualNoCase(
                PartOfSpeechNameTable(direction == 1 ? 1 : 0, static_cast<int>(n)), name)) {
            state->posClass = static_cast<int16_t>(classes[n]);
        }
    }
}

// Turns the pane offset into a byte offset of the stored text, finds the run there and turns both
// ends back into pane positions. The run has to be found in bytes, because the character classes
// are read from the raw Shift-JIS text.
void CcmdEdit::SelectWordAt(int sentence, int offset, nstore::Side side) {
    CeditNEditBase* pane = GetPane();
    if (pane == nullptr) {
        return;
    }
    CdataNBase* store = pane->GetStore();
    const nstore::ListMode mode = pane->GetSentMode();
    // A side without visible text has no word, and the selection is left as it was.
    if (store->GetVisibleLength(sentence, side, nstore::ListMode::kSentences,
                                nstore::CharCount::kVisible, 0) <= 0) {
        return;
    }
    const std::string text = TextOf(store->GetText(sentence, side, mode));
    int start = 0;
    int end = 0;
    FindCharClassRun(text, store->CharToByte(sentence, side, offset, mode, 1), &start, &end);
    pane->SetSelection(
        nstore::Position{sentence, store->ByteToChar(sentence, side, start, mode), 0, side},
        nstore::Position{sentence, store->ByteToChar(sentence, side, end, mode), 0, side}, 2);
}

// Shows the correspondence of the word at the caret. It first rules out sentences without a usable
// engine result, then loads the pair, finds the word, marks its phrases on both sides and fills
// the equivalents pane with parts of speech and candidates. Where there is no correspondence to
// show, the word is selected by character class instead, so the user still gets a selection.
int CcmdEdit::execEditEquiv() {
    CeditNEditBase* pane = GetPane();
    DcmdEquivViewState* state = GetEquivState();
    DcmdEquivPaneState* paneState = GetEquivPaneState();
    if (pane == nullptr || state == nullptr || paneState == nullptr) {
        return kCmdFailed;
    }
    CdataNBase* store = pane->GetStore();
    CmsgApi& msg = Msg();
    const nstore::Position caret = pane->Caret();
    const int s = caret.sentence;
    const int offset = caret.CaretOffset();
    const int side = nstore::SideIndex(caret.side);
    const nstore::ListMode mode = pane->GetSentMode();
    const int status = store->GetStatus(s, mode);
    const int origin = status & nsent::kOriginMask;
    // Ends the command as done, not failed: the sentence merely has nothing to show, and the user
    // has been told.
    const auto notice = [&](unsigned style, unsigned id) {
        msg.Display(style, id);
        SelectWordAt(s, offset, caret.side);
        return kCmdDone;
    };
    // Tested before the stored result, so a sentence from the translation memory gets its own
    // message and not the general one below.
    if (nsent::IsMemoryOrigin(status)) {
        msg.Display(kMsgStyleStatus, plat::Sjis("翻訳メモリにマッチしました。"));
        SelectWordAt(s, offset, caret.side);
        return kCmdDone;
    }
    // A negative offset means that no engine result is stored. An origin other than 0 or machine
    // translation is turned away even if a result is there.
    if (store->GetBlobOffset(s, mode) < 0 || (origin != nsent::kOriginMt && origin != 0)) {
        return notice(RefusalStyle(kMsgStyleNotice), 40210);
    }
    // A correspondence needs visible text on both sides, so one empty side is enough to stop.
    if (store->GetVisibleLength(s, nstore::Side::kSource, nstore::ListMode::kSentences,
                                nstore::CharCount::kVisible, 0) <= 0 ||
        store->GetVisibleLength(s, nstore::Side::kTarget, nstore::ListMode::kSentences,
                                nstore::CharCount::kVisible, 0) <= 0) {
        return notice(RefusalStyle(kMsgStyleNotice), 40214);
    }
    // LoadEquivPair has already shown the reason. The old highlight is taken away, since it would
    // point to a pair that is no longer the one asked for.
    if (!LoadEquivPair(s, true)) {
        pane->ClearHighlightSent(1);
        SelectWordAt(s, offset, caret.side);
        return kCmdFailed;
    }
    pane->SetHighlightSent(s);
    state->correspondence = 0;
    state->posClass = -1;
    // Reduced to 0 or 1 and stored before the queries, because QueryPosList and QueryWordList read
    // the option from this state.
    state->wordOption = paneState->wordOption != 0 ? 1 : 0;
    NPhraseSel ranges;
    int wordIndex = -1;
    if (!QueryEquivIn(s, side, offset, &ranges, &wordIndex, true)) {
        return kCmdFailed;
    }
    // Kept in the view so that later commands know which word the highlight stands for.
    state->wordIndex = static_cast<int16_t>(wordIndex);
    pane->SetPhraseSelection(s, ranges, 0, 0);
    CcmdEquivPaneApi* equivPane = Services().equivPane;
    // Read once before the dictionaries are switched below, so that the switching cannot change
    // the answer.
    const bool learning = LearningAllowed();
    CmtBridgeDataWordList posList;
    bool canLearn = false;
    // The parts of speech are asked for with the learning dictionary sent read-only, and it is
    // made writable again straight after the query.
    SetLearning(false);
    QueryPosList(wordIndex, &posList, &canLearn);
    SetLearning(true);
    std::string firstPos;
    if (!posList.IsEmpty()) {
        // The first entry stands for the word: it sets the view's class and is named on the status
        // line at the end.
        firstPos = posList.GetAt(0)->GetWord();
        ClassifyPosName(GetTranKind(), firstPos);
        // Only direction 0 hands its parts of speech to the pane; the other direction still has
        // its class set above.
        if (GetTranKind() == 0 && equivPane != nullptr) {
            equivPane->SetHinshiList(posList, canLearn, learning && FromDictionary(posList, {2}));
        }
    }
    SetLearning(false);
    CmtBridgeDataWordList words;
    bool allList = false;
    if (!QueryWordList(wordIndex, &words, &canLearn, &allList)) {
        return kCmdFailed;
    }
    SetLearning(true);
    if (equivPane != nullptr) {
        // The last argument needs both a writable learning dictionary and an entry from dictionary
        // id 2 or 9; for the parts of speech above only id 2 counts.
        equivPane->SetWordList(words, canLearn, allList, paneState->wordOption,
                               learning && FromDictionary(words, {2, 9}));
    }
    // The text depends on whether a part of speech was found, as QueryPosList reports none by an
    // empty list and not by a failure.
    if (!firstPos.empty()) {
        msg.Display(kMsgStyleStatus, 40218, firstPos);
    } else {
        msg.Display(kMsgStyleStatus, 40213);
    }
    return kCmdDone;
}

// Follows the pointer: finds the word under it and highlights its phrases on both sides, without
// lists and without messages. It runs often, so cheap tests come first and end the command before
// the engine is asked.
int CcmdEdit::execEditEquivPos(const DcmdEditArgs& args) {
    CeditNEditBase* pane = GetPane();
    DcmdEquivViewState* state = GetEquivState();
    CquorinChildFrameApi* frame = GetFrame();
    if (pane == nullptr || state == nullptr) {
        return kCmdFailed;
    }
    // A hover during a batch run counts as done and does not touch the engine.
    if (frame != nullptr && frame->IsBatchTranslating()) {
        return kCmdDone;
    }
    const int side = args.first == 1 ? 1 : 0;
    const int s = args.third;
    const int offset = args.fourth;
    int highlighted = 0;
    NPhraseSel current;
    pane->GetDisplay()->GetPhraseSelection(&highlighted, &current, 0);
    // While the pointer stays inside the phrase already shown there is nothing to do. A non-zero
    // second argument skips this test and forces a new query.
    if (args.second == 0 && highlighted == s) {
        // The ranges hold the source entries first and the translation entries behind them. With 2
        // source and 3 translation entries, side 1 looks at indexes 2, 3 and 4.
        const int first = side == 0 ? 0 : current.srcCount;
        const int count = side == 0 ? current.srcCount : current.trnCount;
        for (int k = first; k < first + count && k < kMaxRanges; ++k) {
            // The end is exclusive: a range starting at 4 with length 6 holds the offsets 4 to 9.
            if (offset >= current.ranges[k][0] &&
                offset < current.ranges[k][0] + current.ranges[k][1]) {
                return kCmdDone;
            }
        }
    }
    CdataNBase* store = pane->GetStore();
    const nstore::ListMode mode = pane->GetSentMode();
    const int origin = store->GetStatus(s, mode) & nsent::kOriginMask;
    // The same kinds of sentence that execEditEquiv answers with a notice are passed over silently
    // here, and only the side under the pointer needs text.
    if ((origin != 0 && origin != nsent::kOriginMt) || store->GetBlobOffset(s, mode) < 0 ||
        store->GetVisibleLength(s, nstore::SideOf(side), nstore::ListMode::kSentences,
                                nstore::CharCount::kVisible, 0) <= 0) {
        return kCmdDone;
    }
    // A hover opens no message box: the command shows none and the message
    // service answers its confirmations itself.
    m_bShowMessages = 0;
    CmsgApi& msg = Msg();
    // From here to the matching call below there must be no early return: both the confirmation
    // control and m_bShowMessages would stay switched off for the commands that follow.
    msg.ControlConfirm(true);
    int result = kCmdDone;
    if (!LoadEquivPair(s, false)) {
        // The pair could not be loaded, so a highlight left from an earlier sentence is removed.
        pane->ClearHighlightSent(1);
        result = kCmdFailed;
    } else {
        NPhraseSel ranges;
        int wordIndex = -1;
        if (QueryEquivIn(s, side, offset, &ranges, &wordIndex, false)) {
            state->wordIndex = static_cast<int16_t>(wordIndex);
            // The locks enclose just the selection change, which keeps the linked term and status
            // updates from following each pointer move. They are released in reverse order, and
            // the -1 takes back the 1.
            pane->LockTermUpdateLinked();
            pane->LockStatusUpdate(1);
            pane->SetPhraseSelection(s, ranges, 0, 0);
            pane->LockStatusUpdate(-1);
            pane->UnlockTermUpdateLinked();
        } else {
            // No word lies under the pointer, so the index of the last one is dropped together
            // with its selection; a later command then cannot act on the old word.
            state->wordIndex = -1;
            pane->ClearSelection(1);
            result = kCmdFailed;
        }
    }
    msg.ControlConfirm(false);
    m_bShowMessages = 1;
    return result;
}
