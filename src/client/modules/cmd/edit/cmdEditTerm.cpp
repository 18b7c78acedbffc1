// Terminology: the hits of the caret sentence in the terminology
// dictionaries (36225), replacing the chosen term in the translation
// (36226) and showing where it stands (36228).
#include <algorithm>
#include <string>
#include <vector>

#include "client/modules/cmd/edit/cmdEdit.h"
#include "client/modules/cmd/edit/cmdEditEquivBuffers.h"
#include "client/modules/cmd/edit/cmdEditTermRanges.h"
#include "client/modules/cmd/edit/cmdEquivPaneApi.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/seams/quorinViewApi.h"
#include "components/msgdesk/msgApi.h"
#include "components/mtbridge/mtBridgeBase.h"
#include "components/mtbridge/mtBridgeDataDictList.h"
#include "components/mtbridge/mtBridgeParam.h"

namespace {

// The id is a bare two-byte array that need not end in a NUL, so its length is passed with it and
// both bytes take part in the comparison. A match in a dictionary that is not a terminology one
// (IsYougo false) does not count.
bool IsTermDictionary(const CmtBridgeDataDictList& list, const char (&id)[2]) {
    for (int i = 0; i < list.GetCount(); ++i) {
        const CmtBridgeDataDict* dict = list.GetAt(i);
        if (dict->IsYougo() &&
            CmtBridgeDataDict::GetDictIDText(dict->GetID()) == std::string(id, sizeof id)) {
            return true;
        }
    }
    return false;
}

// The term chosen in the terminology pane and the caret sentence it is
// applied to.
struct DcmdChosenTerm {
    DcmdTermHit hit;
    // Caret position at the time the term was read, before any edit. A replacement hands it on
    // afterwards, and the highlight uses the side to decide whether the caret moves.
    int sentence = 0;
    int offset = 0;
    int side = 0;
    DcmdEditEquivBuffers texts;
};

// False when there is nothing to apply a term to: no pane or view, a print
// preview, the terminology pane hidden or without a choice, a block
// selection, or a sentence whose texts cannot be read.
bool ReadChosenTerm(CeditNEditBase* pane, CquorinViewApi* view, CcmdEquivPaneApi* bar,
                    DcmdChosenTerm* chosen) {
    // The tests run left to right, so the pointers are checked before they are used and the pane
    // is asked for its hit last, when nothing else stands in the way.
    if (pane == nullptr || view == nullptr || view->IsPrintPreview() || bar == nullptr ||
        !bar->IsVisible() || (pane->GetSelectionKind() & 0x10) != 0 ||
        !bar->GetSelectedYougoSearchResult(&chosen->hit)) {
        return false;
    }
    const nstore::Position caret = pane->Caret();
    chosen->sentence = caret.sentence;
    chosen->offset = caret.offset;
    chosen->side = nstore::SideIndex(caret.side);
    const int read = chosen->texts.Read(*pane->GetStore(), chosen->sentence, pane->GetSentMode());
    // Result 40210 is accepted beside 0: the texts can still be used, and ShowTermsOfCaretSentence
    // then merely leaves out the extra info.
    return read == 0 || read == 40210;
}

}  // namespace

// Works in three passes: clip to (start, end) pairs, sort and merge, then turn back into (start,
// length) from the last to the first. With a text length of 12, the pieces (2,3), (5,2) and (10,4)
// become (2,5), (5,7) and (10,12), merge to (2,7) and (10,12), and come out as (10,2) and (2,5).
std::vector<std::pair<int, int>> MergeTermRanges(std::vector<std::pair<int, int>> pieces,
                                                 int textLength) {
    std::vector<std::pair<int, int>> valid;
    for (auto [start, length] : pieces) {
        const int end = std::min(start + length, textLength);
        // Drops a piece with a negative start, one without length and one that starts at or beyond
        // the end of the text.
        if (start >= 0 && end > start) {
            valid.emplace_back(start, end);
        }
    }
    std::sort(valid.begin(), valid.end());
    std::vector<std::pair<int, int>> merged;
    for (auto [start, end] : valid) {
        // Ranges that only touch are joined too; left apart, each would receive the whole
        // replacement and the term would appear twice in a row.
        if (!merged.empty() && start <= merged.back().second) {
            merged.back().second = std::max(merged.back().second, end);
        } else {
            merged.emplace_back(start, end);
        }
    }
    std::vector<std::pair<int, int>> out;
    for (auto it = merged.rbegin(); it != merged.rend(); ++it) {
        out.emplace_back(it->first, it->second - it->first);
    }
    return out;
}

// The old hits are cleared from both the terminology pane and the text display before the search,
// because the search has many early exits and would otherwise leave the marks of another sentence.
// The rows are redrawn whatever the search returns, so the cleared marks vanish as well.
int CcmdEdit::execEditTermDisplay(bool bringForward) {
    CeditNEditBase* pane = GetPane();
    CquorinViewApi* view = GetView();
    if (pane == nullptr || view == nullptr || view->IsPrintPreview()) {
        return kCmdFailed;
    }
    CcmdEquivPaneApi* bar = Services().equivPane;
    if (bar != nullptr) {
        bar->ClearYougoSearchResult();
    }
    pane->GetDisplay()->ClearTermList();
    const int result = ShowTermsOfCaretSentence(bringForward);
    pane->RedrawRows(1, 1, -1, nreason::kAll);
    return result;
}

// Uses the editor pane without testing it, so the caller must have made sure there is one. Having
// nothing to search counts as done; only a failed engine request returns kCmdFailed.
int CcmdEdit::ShowTermsOfCaretSentence(bool bringForward) {
    CeditNEditBase* pane = GetPane();
    CmtBridgeBase* engine = GetEngine();
    CdataDocParam* param = GetFrameDocParam(GetFrame());
    if (engine == nullptr || param == nullptr || !param->HasTermDict() ||
        (pane->GetSelectionKind() & 0x10) != 0) {
        return kCmdDone;
    }
    CdataNBase* store = pane->GetStore();
    const nstore::ListMode mode = pane->GetSentMode();
    const int s = pane->GetCaretSentence();
    LoadEquivPair(s, false);
    DcmdEditEquivBuffers b;
    const int read = b.Read(*store, s, mode);
    if ((read != 0 && read != 40210) || b.source.empty() || SourceIsBlank(b.source)) {
        return kCmdDone;
    }
    // The buffer only serves the call: its text is not read afterwards, and just the sign of the
    // returned length decides whether the sentence has anything to translate.
    std::vector<char> translatable(DcmdEditEquivBuffers::kTextCapacity, '\0');
    if (store->GetTranslatableText(s, translatable.data(), DcmdEditEquivBuffers::kTextCapacity,
                                   mode) <= 0) {
        return kCmdDone;
    }
    CcmdEquivPaneApi* bar = Services().equivPane;
    // Must come before the results are handed over, since they go only to a visible pane. A
    // display without bringForward leaves a hidden pane hidden.
    if (bringForward && bar != nullptr && !bar->IsVisible()) {
        bar->ShowBar();
    }
    const CmtBridgeDataDictList dictionaries = param->GetDictList();
    const std::string ids = dictionaries.CreateYougoDicIDs();
    if (ids.empty()) {
        return kCmdDone;
    }
    CmsgApi& msg = Msg();
    CmtBridgeParam search;
    // Two requests are made over the same dictionaries: this one fetches the dictionary texts, the
    // next one the places of each term in both sentences. The pane needs both, so a failure of
    // either ends the command before any list is filled.
    search.SetSentenceSearchDictionary(b.source, ids, 0);
    if (engine->Request(eRequestTypeSentenceSearch, &search) == 0) {
        msg.Display(kMsgStyleRefusal, 41201, engine->GetResultCode());
        return kCmdFailed;
    }
    // The info belongs to a full read only; after 40210 the engine gets a null pointer and length
    // 0.
    const int infoLength = read == 0 ? b.infoLength : 0;
    CmtBridgeParam guess;
    guess.SetGuessAllEquiv(b.source, b.translation, infoLength > 0 ? b.info.data() : nullptr,
                           infoLength, ids, 0);
    if (engine->Request(eRequestTypeGuessAllEquiv, &guess) == 0) {
        msg.Display(kMsgStyleRefusal, 41202, engine->GetResultCode());
        return kCmdFailed;
    }
    if (bar != nullptr && bar->IsVisible()) {
        bar->SetYougoSearchResult(guess, search, bringForward);
    }
    std::vector<NTermEntry> terms;
    for (const EG_EQUIV_DIC_T& hit : guess.GetEquivArray()) {
        // The engine's positions are turned into pane positions here. The source ranges come first
        // in the array and the translation ranges follow them, so the two counts are needed to
        // tell them apart.
        const NPhraseSel ranges = PaneRangesOf(hit.equiv, b.source, b.translation);
        NTermEntry entry;
        entry.kind = IsTermDictionary(dictionaries, hit.dictId) ? 1 : 0;
        entry.srcCount = ranges.srcCount;
        entry.trnCount = ranges.trnCount;
        std::copy(&ranges.ranges[0][0], &ranges.ranges[0][0] + 2 * kMaxRanges, &entry.ranges[0][0]);
        terms.push_back(entry);
    }
    // The marks in the text are set even when the pane is hidden, and an empty list is set when
    // the engine found no term.
    pane->GetDisplay()->SetTermList(std::move(terms));
    LoadEquivPair(s, false);
    return kCmdDone;
}

// Writes the replacement over every translation range of the chosen hit, then searches the
// sentence again, because the old marks no longer fit the changed text.
int CcmdEdit::execEditTermReplace() {
    CeditNEditBase* pane = GetPane();
    DcmdChosenTerm chosen;
    if (!ReadChosenTerm(pane, GetView(), Services().equivPane, &chosen) ||
        chosen.texts.translation.empty()) {
        return kCmdDone;
    }
    const DcmdEditEquivBuffers& b = chosen.texts;
    const DcmdTermHit& hit = chosen.hit;
    const int s = chosen.sentence;
    std::vector<std::pair<int, int>> pieces;
    for (const EG_TRAN_EQUIV_T& place : hit.places) {
        const NPhraseSel ranges = PaneRangesOf(place, b.source, b.translation);
        // Skips the source ranges at the front of the array: with srcCount 2 and trnCount 1 only
        // entry 2 is taken.
        for (int k = ranges.srcCount; k < ranges.srcCount + ranges.trnCount; ++k) {
            pieces.emplace_back(ranges.ranges[k][0], ranges.ranges[k][1]);
        }
    }
    CdataNBase* store = pane->GetStore();
    const nstore::ListMode mode = pane->GetSentMode();
    const int length = static_cast<int>(b.translation.size());
    // The highest start comes first, so a longer or shorter replacement at 10 leaves a range at 2
    // where it was.
    for (auto [start, count] : MergeTermRanges(std::move(pieces), length)) {
        store->ReplaceChars({.sentence = s, .offset = start, .side = nstore::Side::kTarget}, count,
                            hit.replacement.c_str(), static_cast<int>(hit.replacement.size()), mode,
                            1);
    }
    execEditTermDisplay(false);
    // Passes on the side, sentence and offset saved before the text was changed.
    DcmdEditArgs at;
    at.first = chosen.side;
    at.second = 1;
    at.third = s;
    at.fourth = chosen.offset;
    execEditEquivPos(at);
    pane->ClearSelection(1);
    return kCmdDone;
}

// Shows the first place of the chosen hit only, as a phrase selection over its source and
// translation ranges; a hit without places or with an empty first place changes nothing.
int CcmdEdit::execEditTermHighlight() {
    CeditNEditBase* pane = GetPane();
    DcmdChosenTerm chosen;
    if (!ReadChosenTerm(pane, GetView(), Services().equivPane, &chosen) ||
        chosen.hit.places.empty() || chosen.hit.places.front().count <= 0) {
        return kCmdDone;
    }
    const int s = chosen.sentence;
    // A term at the start of the sentence is shown as well as any other.
    const NPhraseSel ranges =
        PaneRangesOf(chosen.hit.places.front(), chosen.texts.source, chosen.texts.translation);
    // The caret moves to the start of the first range only when it stood on side 1; otherwise it
    // stays.
    if (chosen.side == 1) {
        pane->SetCaretPos({.sentence = s, .offset = ranges.ranges[0][0]});
    }
    pane->SetPhraseSelection(s, ranges, 0, 0);
    return kCmdDone;
}
