// A defined word prepared from the selection: the engine's word
// correspondence of the sentence supplies the other half of the pair when it
// can, and the user confirms both in the defined-word editor.
#include <optional>
#include <string>

#include "client/modules/cmd/edit/cmdEditEquivBuffers.h"
#include "client/modules/cmd/edit/cmdEquivState.h"
#include "client/modules/cmd/trs/cmdTrs.h"
#include "client/modules/cmd/trs/cmdTrsDialogsApi.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinViewApi.h"
#include "components/mtbridge/mtBridgeBase.h"
#include "components/mtbridge/mtBridgeDataWordList.h"
#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace {

// A character range of the engine as bytes of the text.
struct ByteRange {
    size_t start = 0;
    size_t length = 0;
};

// The engine gives a start and a count in characters, which take one or two bytes each in
// Shift-JIS, so both ends are converted from the beginning of the text. With two double-byte
// characters followed by "ab", the range {1, 2} starts at byte 2 and ends at byte 5, a length of
// 3.
ByteRange BytesOf(const std::string& text, const int16_t (&range)[2]) {
    const size_t start = plat::SjisCharsToBytes(text, static_cast<size_t>(range[0]));
    const size_t end = plat::SjisCharsToBytes(text, static_cast<size_t>(range[0] + range[1]));
    return {start, end - start};
}

// Part-of-speech queries go to the engine with the dictionaries writable;
// whatever the engine answers, they are sent read-only again afterwards,
// which is how every other command leaves them.
class WritableDictionaries {
  public:
    WritableDictionaries(CdataDocParam* param, CmtBridgeBase* engine)
        : param_(param), engine_(engine) {
        if (param_ != nullptr) {
            param_->CheckDict(engine_, 0, 0, -1);
        }
    }
    ~WritableDictionaries() {
        if (param_ != nullptr) {
            param_->CheckDict(engine_, 1, 0, -1);
        }
    }
    // A copy's destructor would send the dictionaries read-only while the original still needs
    // them writable.
    WritableDictionaries(const WritableDictionaries&) = delete;
    WritableDictionaries& operator=(const WritableDictionaries&) = delete;

  private:
    CdataDocParam* param_;
    CmtBridgeBase* engine_;
};

}  // namespace

// The editor opens whatever FindEquivalent could fill in: both texts may be empty, or only the
// word set, and the user completes them.
int CcmdTrs::QueryEquivalent() {
    CcmdTrsDialogsApi* dialogs = Services().trsDialogs;
    CdataDocParam* param = GetFrameDocParam(GetFrame());
    CdefwordMgr* words = param != nullptr ? param->GetDefwordMgr() : nullptr;
    CeditNEditBase* pane = Pane();
    if (dialogs == nullptr || words == nullptr) {
        return Unavailable(EcmdFamily::kTrs, kCmdQueryEquivalent);
    }
    if (pane == nullptr) {
        return kCmdFailed;
    }
    std::string word;
    std::string translation;
    FindEquivalent(*pane, param, &word, &translation);
    dialogs->RegisterDefinedWord(*words, word, translation);
    return kCmdDone;
}

// Fills the two texts as far as it gets; each early return keeps what is already there. The stored
// sentence pair is given to the engine, the engine is asked which words correspond at the
// position, and the translation is set only at the very end.
void CcmdTrs::FindEquivalent(CeditNEditBase& pane, CdataDocParam* param, std::string* word,
                             std::string* translation) {
    const nstore::ListMode mode = pane.GetSentMode();
    const nstore::Position caret = pane.Caret();
    const int sentence = caret.sentence;
    const int offset = caret.offset;
    // The engine names the side by its number.
    const int side = nstore::SideIndex(caret.side);
    // Taken before the engine and the store are checked, so that the selected text reaches the
    // editor even when no correspondence can be found.
    char selected[DcmdEditEquivBuffers::kTextCapacity];
    if (pane.GetSelectedText(selected, sizeof selected, std::nullopt) >= 0) {
        *word = selected;
    }
    const auto [selKind, selStart, selEnd] = pane.GetSelection();
    const bool hasSelection = selKind != 0;

    CmtBridgeBase* engine = GetEngine();
    CdataNBase* store = pane.GetStore();
    if (engine == nullptr || store == nullptr) {
        return;
    }
    // Only an engine translation carries a correspondence the engine can
    // take back.
    const int status = store->GetStatus(sentence, mode);
    const int origin = status & nsent::kOriginMask;
    // A negative status is no set of flags, so its masked origin means nothing and it is refused
    // first. Origin 0 passes along with the engine's own.
    if (status < 0 || (origin != 0 && origin != nsent::kOriginMt)) {
        return;
    }
    DcmdEditEquivBuffers pair;
    if (pair.Read(*store, sentence, mode) != 0 || pair.source.empty() || pair.translation.empty()) {
        return;
    }
    CmtBridgeParam block;
    block.SetEquivText(pair.source, pair.translation);
    block.SetEquivTranslateInfo(pair.info.data(), pair.infoLength);
    block.SetEquivPhraseOrg(pair.SourceTable());
    block.SetEquivPhraseTrs(pair.TranslationTable());
    // This request must come first: the query below is about the pair it hands over, and reuses
    // the same block. A result of 0 is a failure for both.
    if (engine->Request(eRequestTypeSetEquiv, &block) == 0) {
        return;
    }
    // A selection is asked about where it starts, wherever the caret ended.
    const std::string& caretText = side == 0 ? pair.source : pair.translation;
    const int position = hasSelection ? selStart.offset : offset;
    // The store counts bytes and the engine characters: offset 4 after two double-byte characters
    // is sent as 2. The text converted must be that of the caret's side.
    block.SetEquivWhichStart(
        side, static_cast<int>(plat::SjisBytesToChars(caretText, static_cast<size_t>(position))));
    if (engine->Request(eRequestTypeGetEquiv, &block) == 0) {
        return;
    }
    EG_TRAN_EQUIV_T equiv;
    int wordIndex = -1;
    block.GetEquiv(&equiv, &wordIndex);
    // Only a single, flagged correspondence is used, as there is one word and one translation to
    // fill. Its range 0 lies in the source and range 1 in the translation.
    if (equiv.count != 1 || equiv.flag == 0) {
        return;
    }
    const ByteRange source = BytesOf(pair.source, equiv.range[0]);
    const ByteRange target = BytesOf(pair.translation, equiv.range[1]);
    if (hasSelection) {
        // The selection must lie in the caret's sentence and side and cover exactly the engine's
        // range there. If that range is bytes 4 to 8, a selection of 4 to 6 returns here, with the
        // word as selected and no translation, since the engine's counterpart belongs to the
        // longer text.
        const ByteRange& onCaretSide = caret.side == nstore::Side::kSource ? source : target;
        if (selStart.sentence != sentence || selEnd.sentence != sentence ||
            selStart.side != caret.side || selEnd.side != caret.side ||
            onCaretSide.start != static_cast<size_t>(selStart.offset) ||
            onCaretSide.length != static_cast<size_t>(selEnd.offset - selStart.offset)) {
            return;
        }
    }
    // Without selected text the word comes from the source side, even when the caret stands in the
    // translation.
    if (word->empty()) {
        *word = pair.source.substr(source.start, source.length);
    }
    CquorinViewApi* view = GetView();
    DcmdEquivViewState* viewState = view != nullptr ? view->GetEquivState() : nullptr;
    CmtBridgeParam query;
    query.SetWord(wordIndex, viewState != nullptr ? viewState->wordOption : 0);
    bool answered = false;
    {
        // The scope ends right after the request, so the dictionaries are read-only again before
        // the answer is examined; the answer itself is held by the query block.
        WritableDictionaries writable(param, engine);
        answered = engine->Request(eRequestTypeGetHinshiList, &query) != 0;
    }
    const CmtBridgeDataWordList& parts = query.GetWordList();
    // The first part of speech listed decides: only for a noun is the translation offered. The
    // list is checked for entries before its first one is read.
    if (answered && !parts.IsEmpty() &&
        plat::SjisEqualNoCase(parts.GetAt(0)->GetWord(), plat::Sjis("名詞"))) {
        *translation = pair.translation.substr(target.start, target.length);
    }
}
