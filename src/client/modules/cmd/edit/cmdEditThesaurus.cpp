// The thesaurus (36049): words of like meaning for the selected word, or
// for the word at the caret when nothing is selected (in Japanese MeCab's
// word); an inflected Japanese word, selected or at the caret, is offered its
// base form's words. The word chosen replaces it, locks the translation and
// is selected.
#include <optional>
#include <string>
#include <string_view>

#include "client/modules/cmd/edit/cmdEdit.h"
#include "client/modules/cmd/edit/cmdEditCharClass.h"
#include "client/modules/cmd/edit/cmdJapaneseWordsApi.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/seams/quorinAppServices.h"
#include "components/msgdesk/msgApi.h"
#include "components/synodlg/thes.h"
#include "platform/codePage.h"

namespace {

// A range of one side of one sentence in pane positions.
struct Range {
    int sentence = 0;
    nstore::Side side = nstore::Side::kSource;
    int start = 0;
    int length = 0;
};

// MeCab's word holding the byte of a side that is Japanese: the source of a
// Japanese-to-English document (direction 1), the translation of the other.
std::optional<DcmdJapaneseWord> JapaneseWordAt(CcmdJapaneseWordsApi* words, int direction,
                                               nstore::Side side, std::string_view text, int byte) {
    const nstore::Side english = direction == 0 ? nstore::Side::kSource : nstore::Side::kTarget;
    if (words == nullptr || direction < 0 || side == english || byte < 0) {
        return std::nullopt;
    }
    return words->JapaneseWordAt(text, static_cast<size_t>(byte));
}

}  // namespace

int CcmdEdit::execEditThesaurus() {
    CeditNEditBase* pane = GetPane();
    CquorinAppServices* services = Services().app;
    CdataAppParam* app = services != nullptr ? services->GetAppParam() : nullptr;
    if (pane == nullptr || app == nullptr) {
        return kCmdFailed;
    }
    const int kind = pane->GetSelectionKind();
    if ((kind & 0x10) != 0) {
        return kCmdDone;
    }
    CdataNBase* store = pane->GetStore();
    const nstore::ListMode mode = pane->GetSentMode();
    Range r;
    std::string baseForm;
    if ((kind & 0x20) != 0) {
        const auto selection = pane->GetPhraseSelection(0);
        if (!selection.has_value() || selection->record.trnCount <= 0) {
            return kCmdDone;
        }
        const NPhraseSel& phrase = selection->record;
        r.sentence = selection->sentence;
        r.side = nstore::Side::kTarget;
        r.start = phrase.ranges[phrase.srcCount][0];
        r.length = phrase.ranges[phrase.srcCount][1];
    } else if (kind != 0) {
        const nstore::Selection selection = pane->GetSelection();
        r.sentence = selection.start.sentence;
        r.start = selection.start.offset;
        r.side = selection.start.side;
        r.length = selection.end.offset - r.start;
    } else {
        // Without a selection the word at the caret is looked up and replaced:
        // in Japanese MeCab's word, since a run of like characters splits
        // 良い into 良 and い.
        const nstore::Position at = pane->Caret();
        r.sentence = at.sentence;
        r.start = at.offset;
        r.side = at.side;
        const char* stored = store->GetText(r.sentence, r.side, mode);
        const std::string_view text = stored != nullptr ? stored : "";
        const int caret = store->CharToByte(r.sentence, r.side, r.start, mode, 1);
        const std::optional<DcmdJapaneseWord> japanese =
            JapaneseWordAt(Services().japaneseWords, GetTranKind(), r.side, text, caret);
        int startByte = 0;
        int endByte = 0;
        if (japanese) {
            startByte = static_cast<int>(japanese->start);
            endByte = static_cast<int>(japanese->start + japanese->length);
            baseForm = japanese->base;
        } else {
            FindCharClassRun(text, caret, &startByte, &endByte);
        }
        r.start = store->ByteToChar(r.sentence, r.side, startByte, mode);
        r.length = store->ByteToChar(r.sentence, r.side, endByte, mode) - r.start;
    }
    const char* sideText = store->GetText(r.sentence, r.side, mode);
    const std::string all = sideText != nullptr ? sideText : "";
    const int from = store->CharToByte(r.sentence, r.side, r.start, mode, 1);
    const int to = store->CharToByte(r.sentence, r.side, r.start + r.length, mode, 1);
    const std::string word = from >= 0 && to >= from && to <= static_cast<int>(all.size())
                                 ? all.substr(from, to - from)
                                 : std::string();
    if (kind != 0 && !word.empty()) {
        // A selection that is one inflected word (良かっ of 良かった) is
        // offered its base form's words as the word at the caret is.
        const std::optional<DcmdJapaneseWord> japanese =
            JapaneseWordAt(Services().japaneseWords, GetTranKind(), r.side, all, from);
        if (japanese && japanese->start == static_cast<size_t>(from) &&
            japanese->length == word.size()) {
            baseForm = japanese->base;
        }
    }

    Cthes thesaurus;
    const int result = thesaurus.createSynoDlg(GetView(), app->GetSystemPath(), word, baseForm);
    if (result < 0) {
        Msg().Display(kMsgStyleCaution, plat::Sjis("類語辞書を開けませんでした。"));
        return kCmdFailed;
    }
    if (result != 1) {
        return kCmdDone;
    }
    const std::string& chosen = thesaurus.GetWord();
    if (store->ReplaceChars({.sentence = r.sentence, .offset = r.start, .side = r.side}, r.length,
                            chosen.c_str(), static_cast<int>(chosen.size()), mode, 1) != 0) {
        return kCmdFailed;
    }
    store->SetStatus(r.sentence, static_cast<uint16_t>(store->GetStatus(r.sentence, mode) | 0x02),
                     mode, 1);
    const int end =
        store->ByteToChar(r.sentence, r.side, from + static_cast<int>(chosen.size()), mode);
    pane->SetSelection(nstore::Position{r.sentence, r.start, 0, r.side},
                       nstore::Position{r.sentence, end, 0, r.side}, 2);
    return kCmdDone;
}
