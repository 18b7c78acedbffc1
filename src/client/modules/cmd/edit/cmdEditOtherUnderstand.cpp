// Alternative interpretations (36041): the engine translates the caret
// sentence with up to ten solutions, the user picks one in a dialog, and
// the chosen solution with its information becomes the translation.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "client/modules/cmd/edit/cmdEdit.h"
#include "client/modules/cmd/edit/cmdEditEquivBuffers.h"
#include "client/modules/cmd/edit/cmdEditWindowApi.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNCharCount.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/seams/quorinViewApi.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgEngineCode.h"
#include "components/msgdesk/traceApi.h"
#include "components/mtbridge/mtBridgeBase.h"
#include "components/mtbridge/mtBridgeParam.h"
#include "platform/codePage.h"

namespace {

constexpr int kLongSentence = 1024;
constexpr int kMaxSolutions = 10;
using Buffers = DcmdEditEquivBuffers;

// The sentence's source as the engine gets it, and its visible length.
int ReadSource(CdataNBase& store, int s, nstore::ListMode mode, std::string* text) {
    // A failed read gives an empty text, while the length is measured by a separate call. The two
    // can therefore disagree, and the caller tests both.
    std::vector<char> buffer(Buffers::kTextCapacity, '\0');
    if (store.GetVisibleText(s, nstore::Side::kSource, buffer.data(), Buffers::kTextCapacity,
                             mode) < 0) {
        buffer[0] = '\0';
    }
    *text = buffer.data();
    return store.GetVisibleLength(s, nstore::Side::kSource, mode, nstore::CharCount::kVisible, 0);
}

// A phrase table read within its capacity and cut to the engine's 32
// phrases; an unreadable table is sent empty.
std::vector<int16_t> ClampedTable(std::span<const int16_t> table) {
    // The count is worked out again from what was really copied. A count of 40 in a full table is
    // cut to 32 phrases, or 97 entries; a table of 5 entries that claims 2 phrases ends up with a
    // count of 1.
    const int count = table.empty() ? 0 : std::clamp<int>(table[0], 0, Buffers::kMaxPhrases);
    std::vector<int16_t> out(
        table.begin(), table.begin() + std::min<std::ptrdiff_t>(1 + 3 * count, std::ssize(table)));
    if (out.empty()) {
        out.push_back(0);
    }
    out[0] = static_cast<int16_t>((out.size() - 1) / 3);
    return out;
}

// The solutions of request 9, one after the other, each ended by a NUL.
std::vector<std::string> SplitSolutions(const std::string& text, int count) {
    // A last solution without its NUL is still taken, and a NUL at the very end adds no empty one.
    // Fewer strings than count may come back; the caller fetches the missing ones.
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size() && static_cast<int>(out.size()) < count) {
        const size_t end = std::min(text.find('\0', start), text.size());
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace

// Asks twice: first for all solutions, then, once the user has chosen, for that one together with
// its information and phrases. The translation is written only after the second answer has passed
// its checks, so a cancel or an engine error keeps the old one. A split of a long sentence comes
// before all this and is not taken back.
int CcmdEdit::execEditOtherUnderstand() {
    CeditNEditBase* pane = GetPane();
    CquorinViewApi* view = GetView();
    CmtBridgeBase* engine = GetEngine();
    if (pane == nullptr || view == nullptr || view->IsPrintPreview() || engine == nullptr ||
        (pane->GetSelectionKind() & 0x10) != 0) {
        return kCmdFailed;
    }
    CdataNBase* store = pane->GetStore();
    CmsgApi& msg = Msg();
    const nstore::ListMode mode = pane->GetSentMode();
    const int s = pane->GetCaretSentence();
    std::string source;
    int length = ReadSource(*store, s, mode, &source);
    // Exactly 1024 passes without a question. After a split the sentence is shorter, so its text
    // and length must be read again before they go to the engine.
    if (length > kLongSentence) {
        msg.Display(kMsgStyleConfirm, 40313);
        if (msg.GetResultCode() == kMsgAnswerNo) {
            return kCmdDone;
        }
        if (pane->SplitLongSentence(s, kLongSentence) < 0) {
            msg.Display(kMsgStyleFailure, 40314);
            return kCmdFailed;
        }
        pane->RedrawSentenceRows(s);
        length = ReadSource(*store, s, mode, &source);
    }
    if (length <= 0 || SourceIsBlank(source)) {
        return kCmdDone;
    }

    const int option = store->GetOptionCode(s, mode);
    pane->ScrollToSentence(s);
    pane->SetHighlightSent(s);
    pane->RedrawSentenceRows(s);
    std::vector<int16_t> read(Buffers::kTableCapacity, 0);
    if (store->GetPhrasePositions(s, nstore::Side::kSource, mode, read.data(),
                                  Buffers::kTableCapacity) < 0) {
        read[0] = 0;
    }
    const std::vector<int16_t> sourcePhrases = ClampedTable(read);

    // Codes that IsServerError recognises get no message here.
    const auto refused = [&]() {
        const long code = engine->GetResultCode();
        if (!CmsgEngineCode::IsServerError(code)) {
            msg.Display(kMsgStyleFailure, 40247, code);
        }
    };
    // From the moment the sentence is highlighted, every way out goes through here so that the
    // rows are drawn again. It does not remove the highlight; the cancel path does that itself
    // beforehand.
    const auto finish = [&](int result) {
        pane->ClearSelection(1);
        pane->RedrawRows(1, 1, -1, nreason::kAll);
        return result;
    };

    CmtBridgeParam ask;
    ask.SetTranslateMaxSol(kMaxSolutions);
    ask.SetTranslateOriginalText(option, source);
    ask.SetTranslatePhraseOrg(sourcePhrases);
    if (engine->Request(eRequestTypeTranslate, &ask) == 0) {
        refused();
        return finish(kCmdFailed);
    }
    const int count = ask.GetTranslateNSol();
    CtraceApi::TraceFile("%s", plat::Sjis("翻訳実行(別解釈) 原文=") + source +
                                   plat::Sjis(",解の数=") + std::to_string(count) + "\n");
    // The buffer size is checked along with the count because the requests for single solutions
    // pass it back to the engine.
    if (count < 1 || count > kMaxSolutions || ask.GetTranslateBufferSize() <= 0) {
        msg.Display(kMsgStyleCaution, 40248);
        return finish(kCmdFailed);
    }
    std::vector<std::string> solutions = SplitSolutions(ask.GetTranslateText(), count);
    // An engine that gives the count without the texts hands each by
    // request 10.
    for (int k = static_cast<int>(solutions.size()); k < count; ++k) {
        CmtBridgeParam fetch;
        fetch.SetTranslateNSol(count);
        fetch.SetTranslateSolNo(k);
        fetch.SetTranslateBufferSize(ask.GetTranslateBufferSize());
        if (engine->Request(eRequestTypeTranslateResult, &fetch) == 0) {
            refused();
            return finish(kCmdFailed);
        }
        solutions.push_back(fetch.GetTranslateText());
    }
    CcmdEditWindowApi* window = Services().editWindow;
    // Without a window to ask in, the choice is -1 and is treated as a cancel.
    const int choice = window != nullptr ? window->ShowOtherUnderstandDialog(view, solutions) : -1;
    if (choice < 0 || choice >= count) {
        pane->ClearHighlightSent(1);
        return finish(kCmdDone);
    }

    // The chosen solution is fetched even though its text is known by now, because its information
    // and translation phrases are taken from this answer.
    CmtBridgeParam result;
    result.SetTranslateNSol(count);
    result.SetTranslateSolNo(choice);
    result.SetTranslateBufferSize(ask.GetTranslateBufferSize());
    if (engine->Request(eRequestTypeTranslateResult, &result) == 0) {
        refused();
        return finish(kCmdFailed);
    }
    const std::string& info = result.GetTranslateInfoBytes();
    // Tested before anything is written: DcmdEditEquivBuffers::Read refuses a longer result with
    // this same message, so it could not be used later.
    if (info.size() > static_cast<size_t>(Buffers::kInfoCapacity)) {
        msg.Display(kMsgStyleCaution, 40203);
        return finish(kCmdFailed);
    }
    std::vector<int16_t> translationRead(Buffers::kTableCapacity, 0);
    if (result.GetTranslatePhraseTrs(translationRead) < 0) {
        translationRead[0] = 0;
    }
    const std::vector<int16_t> translationPhrases = ClampedTable(translationRead);
    // Taken before the new text and information are set, so that the low byte kept below is the
    // one from before the change.
    const int status = store->GetStatus(s, mode);
    pane->SetSentenceText(s, nstore::Side::kTarget, result.GetTranslateText().c_str());
    pane->SetTranslateInfo(s, static_cast<int>(info.size()), info.data(), sourcePhrases.data(),
                           translationPhrases.data());
    // Keeps the low byte, replaces the high one and sets the bits of 0x0102: a status of 0x3405
    // becomes 0x0107.
    store->SetStatus(s, static_cast<uint16_t>((status & 0xFF) | 0x0102), mode, 1);
    store->CommitCurrent();
    const nstore::Side side =
        store->GetDisplayMode() == 1 ? nstore::Side::kSource : nstore::Side::kTarget;
    // The caret goes to the end of the visible text, on the source side in display mode 1 and on
    // the target side otherwise.
    pane->SetCaretPos({.sentence = s,
                       .offset = store->GetVisibleLength(s, side, nstore::ListMode::kSentences,
                                                         nstore::CharCount::kVisible, 0),
                       .side = side});
    const int done = finish(kCmdDone);
    pane->SetHighlightSent(s);  // the sentence stays marked as the one changed
    return done;
}
