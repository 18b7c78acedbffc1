/*
 * Serves the dictionary commands from the main window and looks words up for the equivalents bar.
 * A look-up goes from SetWordRobo through the dictionary, and for Japanese (direction 1) through
 * MeCab, to rows shown in the bar's look-up tab. Dictionary and MeCab are obtained on first need
 * and then kept. The frame, its bar and the active view can each be missing, so they are fetched
 * and tested at each use.
 */
#include "client/wx/app/quorinTdicWindows.h"

#include <algorithm>

#include "client/app/rendPaneRows.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinView.h"
#include "client/wx/app/eqivMainCtrlBar.h"
#include "client/wx/app/quorinApp.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "components/mtbridge/gloss/glossDictionary.h"
#include "components/mtbridge/gloss/glossMecab.h"
#include "components/mtbridge/mtBridgeGlossEngine.h"
#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace {

constexpr size_t kLookupRows = 40;

}  // namespace

CquorinTdicWindows::CquorinTdicWindows(CquorinApp& app) : app_(app) {}

CquorinTdicWindows::~CquorinTdicWindows() = default;

bool CquorinTdicWindows::IsEquivBarVisible() {
    CquorinMainFrame* frame = app_.MainFrame();
    return frame != nullptr && frame->IsEquivPaneShown();
}

void CquorinTdicWindows::ShowEquivBar() {
    if (CquorinMainFrame* frame = app_.MainFrame()) {
        frame->ShowEquivPane();
    }
}

void CquorinTdicWindows::ActiveTab(int tab) {
    CquorinMainFrame* frame = app_.MainFrame();
    if (frame != nullptr && frame->GetEquivBar() != nullptr) {
        frame->GetEquivBar()->Pane().ActiveTab(tab);
    }
}

void CquorinTdicWindows::SetWordRobo(int direction, std::string_view word) {
    CquorinMainFrame* frame = app_.MainFrame();
    CdataAppParam* settings = app_.GetAppParam();
    if (frame == nullptr || frame->GetEquivBar() == nullptr || settings == nullptr) {
        return;
    }
    std::string reason;
    // Stays null when Shared fails, so the next look-up tries again with a fresh reason.
    if (dictionary_ == nullptr) {
        dictionary_ = gloss::CglossDictionary::Shared(
            CmtBridgeGlossEngine::IndexPath(settings->GetSystemPath()), &reason);
    }
    // Asked at every look-up, not just the first: a dictionary object can exist while its load is
    // unfinished or has failed. The reason shown comes from whichever of the two calls failed.
    if (dictionary_ == nullptr || !dictionary_->WaitLoaded(&reason)) {
        MsgApiOrMainFrame(nullptr).Display(
            kMsgStyleCaution, plat::Sjis("辞書を読み込めないため、引けません。\n%s"), reason);
        return;
    }
    // Must come before JapaneseWordAtCaret, which reads mecab_ without opening it; in the other
    // order the first Japanese look-up would use the word as given.
    const gloss::CglossMecab* mecab = direction == 1 ? Mecab() : nullptr;
    const std::string looked = direction == 1 ? JapaneseWordAtCaret(word) : std::string(word);
    const std::vector<DrendLookupRow> rows =
        RendLookUpWord(*dictionary_, direction, looked, kLookupRows, mecab);
    CrendPaneSubWnd& pane = frame->GetEquivBar()->Pane();
    // The title names the word really looked up, which may differ from the one passed in. The rows
    // are in place before the tab is brought forward.
    pane.SetLookupRows(RendLookUpTitle(direction, looked, rows), rows);
    pane.ActiveTab(CrendPaneSubWnd::kTabLookup);
}

const gloss::CglossMecab* CquorinTdicWindows::Mecab() {
    if (!mecabTried_) {
        // Set before the attempt, so a failed open is traced once and not repeated at each
        // look-up. Since mecab_ is filled only after a successful open, a non-null pointer is
        // always ready for use.
        mecabTried_ = true;
        auto mecab = std::make_unique<gloss::CglossMecab>();
        std::string reason;
        if (mecab->Open(&reason)) {
            mecab_ = std::move(mecab);
        } else {
            CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
            CtraceApi::TraceFile("%s\n", reason);
        }
    }
    return mecab_.get();
}

std::optional<DcmdJapaneseWord> CquorinTdicWindows::JapaneseWordAt(std::string_view sentence,
                                                                   size_t at) {
    const gloss::CglossMecab* mecab = Mecab();
    std::optional<DrendJapaneseWord> word =
        mecab != nullptr ? RendJapaneseWordSpan(*mecab, sentence, at) : std::nullopt;
    // Empty both when MeCab is unavailable and when it finds no word at that place.
    if (!word) {
        return std::nullopt;
    }
    // The length is that of the surface form in the sentence, not of the base form: 食べ with the
    // base 食べる covers 4 bytes in Shift-JIS, although the base takes 6.
    return DcmdJapaneseWord{word->start, word->morpheme.surface.size(),
                            std::move(word->morpheme.base)};
}

std::string CquorinTdicWindows::JapaneseWordAtCaret(std::string_view word) {
    CquorinView* view = app_.GetActiveView();
    CquorinEdit* pane = view != nullptr ? view->GetActivePane() : nullptr;
    // An empty word would match at every position in the search below, and a selection (kind not
    // 0) is taken exactly as the user made it.
    if (mecab_ == nullptr || pane == nullptr || word.empty() || pane->GetSelection().kind != 0) {
        return std::string(word);
    }
    const nstore::Position at = pane->Caret();
    // A negative offset would turn into a huge size_t in the cast below and be cut to the end of
    // the text.
    if (!at.IsSet() || at.offset < 0) {
        return std::string(word);
    }
    // Without a selection the word is the run of like characters that starts
    // at or before the caret; MeCab's word there is what the user points at.
    const std::string text = pane->VisibleText(at.sentence, at.side);
    // The caret's offset counts bytes of the program text.
    const size_t caret = std::min(text.size(), static_cast<size_t>(at.offset));
    // Steps by whole characters, so a match cannot begin at the second byte of a two-byte
    // character.
    for (size_t at = 0; at < text.size(); at += plat::SjisCharLength(text, at)) {
        if (at > caret) {
            break;
        }
        // The caret may also stand right after the word. With a 4-byte word at byte 6, carets 6 to
        // 10 match; with the caret at 12 the search goes on to a later occurrence.
        if (text.compare(at, word.size(), word) == 0 && caret <= at + word.size()) {
            const std::string found = RendJapaneseWordAt(*mecab_, text, at);
            return found.empty() ? std::string(word) : found;
        }
    }
    // Reached when no occurrence of the word touches the caret; the word is then looked up as
    // given.
    return std::string(word);
}

int CquorinTdicWindows::ShowOptionSheet(int page, int subPage, int flag) {
    return app_.ShowOptionSheet(page, subPage, flag);
}

void CquorinTdicWindows::FocusView(CquorinViewApi* view) {
    app_.FocusView(view);
}
