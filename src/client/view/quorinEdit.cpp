/*
 * Turns the pane's mouse, key and menu input into commands and runs them through one factory per
 * command family. OnCommand looks up the id's route, checks its guard, fills in the arguments,
 * executes and then does the route's follow-up work; some handlers call a factory directly and so
 * skip those steps. The view's busy state gates the input handlers, and the selection and caret
 * set by a press decide what later commands and the context menu work on. Bookmark and
 * first-sentence methods change the store themselves and then redraw.
 */
#include "client/view/quorinEdit.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>

#include "client/modules/bookmark/bookmarkMgr.h"
#include "client/modules/bookmark/bookmarkSlot.h"
#include "client/modules/cmd/attr/cmdAttr.h"
#include "client/modules/cmd/edit/cmdEdit.h"
#include "client/modules/cmd/edit/cmdEditCharClass.h"
#include "client/modules/cmd/find/cmdFind.h"
#include "client/modules/cmd/tdic/cmdTdic.h"
#include "client/modules/cmd/trm/cmdTrm.h"
#include "client/modules/cmd/trs/cmdTrs.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/data/io/dataNIo.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNCharCount.h"
#include "client/modules/edit/pane/editNPaneHost.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinToolServices.h"
#include "client/view/quorinContextMenuKeys.h"
#include "client/view/quorinContextMenus.h"
#include "client/view/quorinEditRoute.h"
#include "client/view/quorinView.h"
#include "client/view/quorinViewEnvApi.h"
#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"

namespace {

// The zones are compared with the low byte of a hit code, so callers mask with 0xFF first.
constexpr int kZoneSource = 0;
constexpr int kZoneTrans = 1;
constexpr int kZoneGap = 4;
constexpr int kZoneMark = 5;
// kSelRange is compared as a whole value, while the two constants after it are bits tested with &,
// since they can be set together with others.
constexpr int kSelRange = 4;
constexpr int kSelMulti = 0x10;
constexpr int kSelPhrase = 0x20;
constexpr int kMaxFirstText = 2048;
constexpr int kMaxSkippedBlanks = 1024;
constexpr unsigned kMsgPhraseAt = 40049;
constexpr unsigned kMsgSentenceNumber = 40051;
constexpr unsigned kMsgWholeSideSelected = 40329;

size_t FamilyIndex(EcmdFamily family) {
    return static_cast<size_t>(family);
}

}  // namespace

// env may be null: the factories are then built over null services and multi-server mode counts as
// off. Each family used here gets its factory now, because several methods use Factory() without a
// null check.
CquorinEdit::CquorinEdit(int direction, CquorinView* view, CquorinViewEnvApi* env)
    : direction_(direction), view_(view), env_(env) {
    // Every command works on the active child frame: the context names none.
    const DcmdContext context{env_ != nullptr ? env_->GetCommandServices() : nullptr};
    factories_[FamilyIndex(EcmdFamily::kEdit)] = std::make_unique<CcmdEditFactory>(context);
    factories_[FamilyIndex(EcmdFamily::kFind)] = std::make_unique<CcmdFindFactory>(context);
    // In multi-server mode every translation command works on this pane's
    // frame; otherwise on the active frame.
    const bool multi = env_ != nullptr && env_->IsMultiServer();
    factories_[FamilyIndex(EcmdFamily::kTrs)] =
        std::make_unique<CcmdTrsFactory>(context, multi ? this : nullptr);
    factories_[FamilyIndex(EcmdFamily::kAttr)] = std::make_unique<CcmdAttrFactory>(context);
    factories_[FamilyIndex(EcmdFamily::kTrm)] = std::make_unique<CcmdTrmFactory>(context);
    factories_[FamilyIndex(EcmdFamily::kTdic)] = std::make_unique<CcmdTdicFactory>(context);
}

CquorinEdit::~CquorinEdit() = default;

// Takes ownership and destroys the factory it replaces, so a pointer obtained earlier from
// Factory() for that family must not be used afterwards.
void CquorinEdit::ReplaceFactory(EcmdFamily family, std::unique_ptr<CcmdFactory> factory) {
    factories_[FamilyIndex(family)] = std::move(factory);
}

CcmdFactory* CquorinEdit::Factory(EcmdFamily family) const {
    return factories_[FamilyIndex(family)].get();
}

CmsgApi* CquorinEdit::Messages() const {
    return env_ != nullptr ? env_->GetMsgApi() : nullptr;
}

// Without an environment just kAlways passes. kEngineTmFree adds a condition to the engine check,
// whereas kEngineLearning refuses nothing more: it passes like the plain engine guard and on the
// way may set equiv_.learning to 1, when the frame's learning dictionary is in use and writable.
bool CquorinEdit::PassGuard(int guard) {
    if (guard == DeditRoute::kAlways) {
        return true;
    }
    if (env_ == nullptr || !env_->IsEngineUsable()) {
        return false;
    }
    if (guard == DeditRoute::kEngineTmFree) {
        return !env_->IsTmBusy();
    }
    if (guard == DeditRoute::kEngineLearning) {
        CdataAppParam* app = env_->GetAppParam();
        CdataDocParam* param = app != nullptr ? app->GetDocParam(frame_) : nullptr;
        equiv_.learning = param != nullptr && param->DictInfo().UseLearnDic != 0 &&
                                  param->DictInfo().LearnDicReadOnly == 0
                              ? 1
                              : equiv_.learning;
    }
    return true;
}

// The flags are tested independently, so one route can ask for several follow-ups. They run in
// this fixed order, the view's term update last.
void CquorinEdit::RunAfter(unsigned after) {
    if (after & DeditRoute::kPostTermUpdate) {
        PostTermUpdate();
    }
    if (after & DeditRoute::kUpdateStatus) {
        UpdateStatusIfActive();
    }
    if (after & DeditRoute::kClearTermHighlight) {
        ClearTermHighlight();
    }
    if ((after & DeditRoute::kTermUpdate) && view_ != nullptr) {
        view_->OnTermUpdate();
    }
}

// False means that the id has no route here. A command refused by its guard, or a bookmark id
// without a slot, still returns true, because the id is this pane's even though nothing was
// executed.
bool CquorinEdit::OnCommand(int id) {
    const DeditRoute route = QuorinEditRouteOf(id);
    if (route.family == EcmdFamily::kNone) {
        return false;
    }
    if (!PassGuard(route.guard)) {
        return true;
    }
    // Stands after the guard, so a refused translation command does not replace the one
    // remembered.
    if (route.remembersTranslation) {
        lastTrsCommand_ = id;
    }
    CcmdFactory* factory = Factory(route.family);
    // A route may send another id than the one received. The argument cases below still work from
    // the received id, as the bookmark index and the category do.
    const int sent = route.sentId != 0 ? route.sentId : id;
    // The edit commands take their candidate or index in `third`; the
    // translation commands the pane's direction.
    DcmdArgs args;
    switch (route.param) {
        case DeditRoute::kChosenEquiv:
            args = DcmdEditArgs{.third = equiv_.chosenEquiv};
            break;
        case DeditRoute::kChosenParts:
            args = DcmdEditArgs{.third = equiv_.chosenPos};
            break;
        case DeditRoute::kBookmarkSlot: {
            const int index = GetBookmarkIndex(id);
            if (index < 0) {
                return true;
            }
            args = DcmdEditArgs{.third = index};
            break;
        }
        case DeditRoute::kCategory:
            // The category is the distance from the first switch id, so kCmdBookmarkSwitchFirst
            // itself gives 0.
            args = DcmdEditArgs{.third = id - kCmdBookmarkSwitchFirst};
            break;
        case DeditRoute::kDirection:
        case DeditRoute::kDirectionZero:
            args = DcmdTrsArgs{.direction = direction_};
            break;
        case DeditRoute::kLookupBlock: {
            DcmdTdicArgs lookup;
            lookup.activateTab = lookup.showPane = 1;
            args = lookup;
            break;
        }
        // ShowTerms runs its own checks and executes the command itself, so this route leaves
        // early and its follow-up flags are not looked at.
        case DeditRoute::kShowTerms:
            ShowTerms(1);
            return true;
        case DeditRoute::kNoParam:
            break;
    }
    if (factory != nullptr) {
        factory->Execute(sent, args);
    }
    RunAfter(route.after);
    return true;
}

bool CquorinEdit::IsTermDisplayEnabled() {
    CdataAppParam* app = env_ != nullptr ? env_->GetAppParam() : nullptr;
    CdataDocParam* param = app != nullptr ? app->GetDocParam(frame_) : nullptr;
    return param != nullptr && param->HasTermDict();
}

// Does nothing unless the pane is visible, the engine usable and the frame's document has a term
// dictionary; mode is passed through in `first`.
void CquorinEdit::ShowTerms(int mode) {
    if (IsHidden() || env_ == nullptr || !env_->IsEngineUsable() || !IsTermDisplayEnabled()) {
        return;
    }
    Factory(EcmdFamily::kEdit)->Execute(kCmdEditTermDisplay, DcmdEditArgs{.first = mode});
}

bool CquorinEdit::IsTranslating() {
    CcmdFactory* factory = Factory(EcmdFamily::kTrs);
    return factory != nullptr && factory->GetState(0) != 0;
}

void CquorinEdit::ActivatePane() {
    if (view_ != nullptr) {
        view_->ActivatePane(this);
    }
}

// This and the two methods below go straight to the translation factory: no guard can hold them
// back, and no follow-up work or remembered command results.
void CquorinEdit::OnTrsInitState() {
    Factory(EcmdFamily::kTrs)->Execute(kCmdTrsInitState);
}

void CquorinEdit::OnFileRunEnd(int id) {
    Factory(EcmdFamily::kTrs)->Execute(id);
}

void CquorinEdit::OnTrsStop() {
    Factory(EcmdFamily::kTrs)->Execute(kCmdTranslateStop);
}

// ---- mouse and keys

bool CquorinEdit::IsViewBusy() const {
    return view_ != nullptr && view_->IsBusy();
}

void CquorinEdit::OnLButtonDown(int x, int y, bool shift) {
    if (IsViewBusy()) {
        Bell();
        return;
    }
    // Read before ActivatePane can change it. A click into a pane that was not the lead activates
    // it and goes to the ordinary press handling, but does not count as a press on a linked word.
    const bool led = IsLead();
    if (!led) {
        ActivatePane();
    }
    const Hit hit = HitTest(x, y);
    if (led && PressOnEquivalents(hit)) {
        return;
    }
    CeditNEdit::OnLButtonDown(x, y, shift);
    if (GetSentMode() != nstore::ListMode::kSentences) {
        return;
    }
    // Phrases are reported for the two text columns alone; a press in the gap or mark column ends
    // here.
    const int zone = hit.code & 0xFF;
    if (zone == kZoneSource || zone == kZoneTrans) {
        ReportPhrasesAt(hit.at, GetHost() != nullptr && GetHost()->IsCtrlDown());
    }
}

// Measures first and then copies: for 10 bytes the buffer gets 11, the extra one for the
// terminating zero, and the string is cut to the length the copy reports. A missing store or a
// negative length at either step gives an empty string.
std::string CquorinEdit::VisibleText(int sentence, nstore::Side side) {
    CdataNBase* store = GetStore();
    const int bytes = store != nullptr
                          ? store->GetVisibleLength(sentence, side, nstore::ListMode::kSentences,
                                                    nstore::CharCount::kEveryByte, 0)
                          : -1;
    if (bytes < 0) {
        return {};
    }
    std::string text(static_cast<size_t>(bytes) + 1, '\0');
    const int length = GetVisibleText(sentence, side, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(std::max(length, 0)));
    return text;
}

// A selection inside one side of one sentence gives that side's text and the ordered offsets, so a
// selection made backwards from 12 to 5 comes out as 5 and 12. One that crosses sentences or sides
// leaves the text empty and both offsets 0. Without a selection the run of like characters around
// the caret is taken.
void CquorinEdit::GetCurTextAndSel(std::string* text, int* start, int* end) {
    text->clear();
    *start = *end = 0;
    if (const auto [kind, from, to] = GetSelection(); kind != 0) {
        if (from.sentence != to.sentence || from.side != to.side) {
            return;
        }
        *text = VisibleText(from.sentence, from.side);
        *start = std::min(from.offset, to.offset);
        *end = std::max(from.offset, to.offset);
        return;
    }
    const nstore::Position caret = Caret();
    if (!caret.IsSet()) {
        return;
    }
    *text = VisibleText(caret.sentence, caret.side);
    // The offset is clamped to the text's length, so a caret beyond the copied text still gives a
    // valid index for the run search.
    FindCharClassRun(*text, std::min(caret.offset, static_cast<int>(text->size())), start, end);
}

// Returns true when the press was used up; OnLButtonDown then skips the ordinary press handling.
// That needs a hit on a character in the sentence that already holds the phrase selection.
bool CquorinEdit::PressOnEquivalents(const Hit& hit) {
    const int sentence = hit.at.sentence;
    const int offset = hit.at.offset;
    const bool source = hit.at.side == nstore::Side::kSource;
    const std::optional<PhraseSelection> selection = GetPhraseSelection(0);
    if (hit.code == 1 && selection.has_value() && selection->sentence == sentence) {
        const NPhraseSel& ranges = selection->record;
        // One array holds both sides, the source ranges first. With srcCount 2 and trnCount 3, a
        // press on the translation checks entries 2 to 4. The loop also stops at kMaxRanges,
        // whatever the counts say.
        const int first = source ? 0 : ranges.srcCount;
        const int count = source ? ranges.srcCount : ranges.trnCount;
        for (int r = first; r < first + count && r < kMaxRanges; ++r) {
            const int start = ranges.ranges[r][0];
            // A range is a start and a length, its end excluded: {10, 4} covers offsets 10 to 13.
            if (offset >= start && offset < start + ranges.ranges[r][1]) {
                // A press on a word the engine linked lists its equivalents
                // beside the text. It opens no popup: the press may be the
                // first click of a double click, whose second click would
                // pick a candidate, and a popup would take the keys meant
                // for the text. The popup is Ctrl+Y's, asked for.
                SetPhraseSelection(sentence, ranges, r, 0);
                SetCaretPos({.sentence = sentence, .offset = start, .side = hit.at.side});
                ListEquivalentsAfterClick();
                return true;
            }
        }
    }
    // Anywhere else the lists of the word left behind are cleared.
    if (GetSelectionType() != 0 || GetCaretSentence() > 0) {
        OnCommand(kCmdEditWordListClear);
    }
    return false;
}

// The arguments carry no sentence or offset, which is why PressOnEquivalents sets the phrase
// selection and the caret before it calls this.
void CquorinEdit::ListEquivalentsAfterClick() {
    if (env_ == nullptr || !env_->IsEngineUsable()) {
        return;
    }
    Factory(EcmdFamily::kEdit)->Execute(kCmdEditEquiv, DcmdEditArgs{.first = 1});
}

// The same number means different kinds by direction: 12 is 節 in direction 0 but 翻訳しない otherwise.
// A -1 marks a kind without a JE number, and a number not in the column falls back to 自動判別.
std::string CquorinEdit::PhraseKindName(int kind) const {
    struct Name {
        int ej;
        int je;
        const char* text;
    };
    static const Name kNames[] = {
        {4, 12, "翻訳しない"}, {6, 8, "名詞句"},        {11, 9, "動詞句"},    {9, 11, "副詞句"},
        {7, 10, "形容詞句"},   {8, -1, "後置形容詞句"}, {10, -1, "前置詞句"}, {12, -1, "節"},
    };
    for (const Name& n : kNames) {
        if ((direction_ == 0 ? n.ej : n.je) == kind) {
            return plat::Sjis(n.text);
        }
    }
    return plat::Sjis("自動判別");
}

void CquorinEdit::ReportPhrasesAt(const nstore::Position& at, bool ctrl) {
    CmsgApi* msg = Messages();
    if (msg == nullptr || GetStore() == nullptr) {
        return;
    }
    constexpr int kCapacity = 64;
    constexpr int kListed = 10;
    int16_t kinds[kCapacity];
    int16_t indexes[kCapacity];
    const int count = GetStore()->GetPhrasesAt(
        at.sentence, at.offset, at.side, nstore::ListMode::kSentences, kinds, indexes, kCapacity);
    if (count <= 0) {
        return;
    }
    const std::string line = msg->LoadStringA(kMsgPhraseAt);
    // The loaded message is itself the format string, so its text must take two integers and then
    // a string, in this order. The second integer is the level counted from 1; a longer result is
    // cut to the buffer.
    const auto describe = [&](int n) {
        char text[256];
        std::snprintf(text, sizeof text, line.c_str(), indexes[n], n + 1,
                      PhraseKindName(kinds[n]).c_str());
        return std::string(text);
    };
    // Without Ctrl just the last entry found goes to the status line. With Ctrl and several
    // entries a message lists the first ten: for 12 entries it opens with the notice and then
    // shows levels 1 to 10.
    if (count == 1 || !ctrl) {
        msg->Display(kMsgStyleStatus, describe(count - 1));
        return;
    }
    std::string text;
    if (count > kListed) {
        text += plat::Sjis("レベル10以上は表示できません。\n");
    }
    for (int n = 0; n < count && n < kListed; ++n) {
        text += describe(n) + "\n";
    }
    char number[64];
    std::snprintf(number, sizeof number, msg->LoadStringA(kMsgSentenceNumber).c_str(), at.sentence);
    text += number;
    text += plat::Sjis(at.side == nstore::Side::kSource ? "原文側" : "訳文側");
    msg->Display(kMsgStyleCaution, text);
}

void CquorinEdit::OnLButtonUp(int x, int y) {
    if (IsViewBusy()) {
        return;
    }
    CeditNEdit::OnLButtonUp(x, y);
    // Dragging over sentences in the gap column translates them.
    if (GetSelectionKind() == kSelRange) {
        OnCommand(kCmdTranslate);
    }
}

void CquorinEdit::OnLButtonDblClk(int x, int y) {
    if (IsViewBusy()) {
        Bell();
        return;
    }
    // On a text column the hit test answers 1 on a character and 0 past
    // the end of the line's text.
    const Hit hit = HitTest(x, y);
    if (hit.code != 0 && hit.code != 1) {
        return;
    }
    const int sentence = hit.at.sentence;
    const nstore::Side hitSide = hit.at.side;
    CdataNBase* store = GetStore();
    const int length =
        store != nullptr ? store->GetVisibleLength(sentence, hitSide, nstore::ListMode::kSentences,
                                                   nstore::CharCount::kVisible, 0)
                         : 0;
    // An empty side has nothing to select, so a hit with code 0 there goes on to the ordinary
    // double-click path below.
    if (hit.code == 0 && length > 0) {
        // Past the end: the whole side of the sentence, the caret at its end.
        SetSelection(nstore::Position{sentence, 0, 0, hitSide},
                     nstore::Position{sentence, length, 0, hitSide}, 2);
        if (CmsgApi* msg = Messages()) {
            msg->Display(kMsgStyleStatus, kMsgWholeSideSelected);
        }
        return;
    }
    CeditNEdit::OnLButtonDblClk(x, y);
    // Replaces whatever selection the base handler made by the run of like characters under the
    // click, the same rule GetCurTextAndSel uses at the caret. It has to come before the
    // equivalents and the dictionary lookup, whose arguments name no word.
    if (hit.code == 1) {
        int start = 0;
        int end = 0;
        FindCharClassRun(VisibleText(sentence, hitSide), hit.at.offset, &start, &end);
        SetSelection(nstore::Position{sentence, start, 0, hitSide},
                     nstore::Position{sentence, end, 0, hitSide}, 2);
    }
    ListEquivalentsAfterClick();
    Factory(EcmdFamily::kTdic)->Execute(kCmdDictLookup, DcmdTdicArgs{});
    ActivatePane();
}

void CquorinEdit::OnRButtonDown(int x, int y) {
    if (IsViewBusy()) {
        Bell();
        return;
    }
    const nstore::Position at = HitTest(x, y).at;
    const auto [kind, from, to] = GetSelection();
    // A right click inside the selection keeps it, so the menu can act on it. Range and multi
    // selections are compared by sentence alone. Others need the same sentence and side in the
    // lead pane, both end offsets included: with 5 to 9 selected, a click at 9 keeps the selection
    // and one at 10 clears it.
    bool outside = false;
    if (kind == kSelRange || (kind & kSelMulti) != 0) {
        outside = at.sentence < from.sentence || at.sentence > to.sentence;
    } else if (kind != 0) {
        outside = !IsLead() || at.sentence != from.sentence || at.side != from.side ||
                  at.offset < from.offset || at.offset > to.offset;
    }
    if (outside) {
        ClearSelection(1);
    }
    // The caret moves even when the selection is kept; ContextMenuAt reads its side on button up
    // to decide on the dictionary commands.
    SetCaretPos(at);
}

// The state is worked out first, then the items are filtered by it, and the keys are added last,
// to the rows that remain. A menu number of 0 means that nothing is to be shown.
void CquorinEdit::OnRButtonUp(int x, int y) {
    const DquorinContextMenu menu = ContextMenuAt(x, y);
    if (menu.menu == 0 || GetHost() == nullptr) {
        return;
    }
    std::vector<DeditMenuItem> items = QuorinContextMenu(menu);
    AddQuorinMenuKeys(env_ != nullptr ? env_->GetOptionServices() : nullptr, items);
    GetHost()->TrackContextMenu(items, x, y);
    if (menu.menu == kMenuOptionEJ || menu.menu == kMenuOptionJE) {
        AfterOptionMenu(x, y);
    }
}

// More than a query: it may ring the bell, hand the click to the base class or activate the pane.
// A menu returned with number 0 tells OnRButtonUp to stop.
DquorinContextMenu CquorinEdit::ContextMenuAt(int x, int y) {
    DquorinContextMenu menu;
    if (IsViewBusy()) {
        Bell();
        return menu;
    }
    const int zone = HitTest(x, y).code & 0xFF;
    if (zone == kZoneMark) {
        CeditNEdit::OnRButtonUp(x, y);
        return menu;
    }
    if (zone == kZoneGap) {
        menu.menu = direction_ == 0 ? kMenuOptionEJ : kMenuOptionJE;
        CdataAppParam* app = env_ != nullptr ? env_->GetAppParam() : nullptr;
        // The command is taken out of the EJ menu, not greyed, unless the application parameters
        // are there and report the edition; missing parameters count as not having it.
        if (direction_ == 0 && (app == nullptr || app->IsEditionIpx() == 0)) {
            menu.removed.push_back(kCmdTranslateRange);
        }
        return menu;
    }
    if (zone != kZoneSource && zone != kZoneTrans) {
        return menu;
    }
    menu.menu = direction_ == 0 ? kMenuTextEJ : kMenuTextJE;
    ActivatePane();
    const int kind = GetSelectionKind();
    const bool multi = (kind & kSelMulti) != 0 || kind == kSelRange;
    if (multi) {
        // Ids of both directions can be listed together, since the filter looks up the ids of
        // items present and an id without an item has no effect.
        menu.disabled.insert(menu.disabled.end(), {kCmdEditEquiv, kCmdEditEquivChange,
                                                   kCmdEditPartsChange, kCmdEditThesaurus});
    }
    if (GetSelectionType() == 0) {
        menu.disabled.insert(menu.disabled.end(), {kCmdEditCut, kCmdEditCopy});
    }
    if (GetStore() == nullptr || GetStore()->GetClip().CanPaste() == 0) {
        menu.disabled.push_back(kCmdEditPaste);
    }
    if (GetStore() == nullptr || GetStore()->GetUndoType() == 0) {
        menu.disabled.push_back(kCmdEditUndo);
    }
    // Both loops rely on consecutive command ids. The second runs on to kCmdPhraseRelease, so
    // releasing a phrase is disabled together with changing one.
    if (IsPhraseCommandEnabled(1) == 0) {
        for (int id = kCmdPhraseSetFirst; id <= kCmdPhraseSetLast; ++id) {
            menu.disabled.push_back(id);
        }
    }
    if (IsPhraseCommandEnabled(0) == 0) {
        for (int id = kCmdPhraseChangeFirst; id <= kCmdPhraseRelease; ++id) {
            menu.disabled.push_back(id);
        }
    }
    // The dictionary commands need a caret on the source side and no multi or range selection. A
    // phrase selection lifts both conditions, so with its bit set they stay enabled on the
    // translation side too.
    if ((Caret().side == nstore::Side::kTarget || multi) && (kind & kSelPhrase) == 0) {
        menu.disabled.insert(menu.disabled.end(), {kCmdDictLookup, kCmdDictRegister});
    }
    return menu;
}

// Hit-tests again after the menu has closed, so it goes by the sentence under the point at that
// time. The caret is left alone when it is already in that sentence or when the point has none.
void CquorinEdit::AfterOptionMenu(int x, int y) {
    const int sentence = HitTest(x, y).at.sentence;
    if (sentence > 0 && sentence != GetCaretSentence()) {
        SetCaretPos({.sentence = sentence});
    }
}

void CquorinEdit::OnMouseMove(int x, int y, bool leftDown) {
    if (IsViewBusy()) {
        return;
    }
    CeditNEdit::OnMouseMove(x, y, leftDown);
    OnPaneMouseHover(x, y, leftDown);
}

void CquorinEdit::OnMouseWheel(int delta, bool ctrl, bool shift) {
    if (!IsViewBusy()) {
        CeditNEdit::OnMouseWheel(delta, ctrl, shift);
    }
}

void CquorinEdit::OnVScroll(int code, int thumb) {
    if (!IsViewBusy()) {
        CeditNEdit::OnVScroll(code, thumb);
    }
}

void CquorinEdit::OnSetCursor(bool overClient) {
    if (IsViewBusy() && GetHost() != nullptr) {
        GetHost()->SetCursor(CeditNPaneHost::kCursorWait);
        return;
    }
    CeditNEdit::OnSetCursor(overClient);
}

void CquorinEdit::OnPaneMouseHover(int x, int y, bool buttonDown) {
    // Hovering stays quiet while the user composes, drags, has a selection or a translation runs,
    // so it does not disturb the lists that belong to that work.
    if (IsViewBusy() || composing_ || buttonDown || GetSelectionType() != 0 || IsTranslating()) {
        return;
    }
    CdataAppParam* app = env_ != nullptr ? env_->GetAppParam() : nullptr;
    if (app == nullptr || app->Option().mouseOver == 0) {
        return;
    }
    const Hit hit = HitTest(x, y);
    if (hit.code == 0 || hit.code == 1) {
        // The command's arguments carry the side as its number.
        Factory(EcmdFamily::kEdit)
            ->Execute(kCmdEditEquivPos, DcmdEditArgs{nstore::SideIndex(hit.at.side), 0,
                                                     hit.at.sentence, hit.at.offset});
    }
}

// True means the key may be processed further. While the view is busy keys are swallowed, with
// Escape turned into a stop command; that goes through OnCommand and is therefore subject to its
// route's guard.
bool CquorinEdit::OnPaneKeyDown(int key) {
    if (!IsViewBusy()) {
        return true;
    }
    if (key == kKeyEscape) {
        OnCommand(kCmdTranslateStop);
    } else {
        Bell();
    }
    return false;
}

void CquorinEdit::OnPaneChar(std::u32string_view text) {
    if (IsViewBusy()) {
        Bell();
        return;
    }
    OnTyped(text);
}

// ---- bookmarks

void CquorinEdit::MarkSelection(int set) {
    auto [kind, first, last] = GetSelSentRange(nstore::ListMode::kSentences);
    // With no selection, or with a phrase selected, the caret's sentence alone is marked. If there
    // is no such sentence, MarkSentences drops the call because the number is not positive.
    if (kind == 0 || (kind & kSelPhrase) != 0) {
        first = last = GetCaretSentence();
    }
    MarkSentences(first, last, set);
}

// Reason 1 is the limit on the number of bookmarks; other values give the general error text,
// which OnBookmarkSlot also uses by passing 2.
void CquorinEdit::ShowBookmarkRefusal(int reason) const {
    CmsgApi* msg = Messages();
    if (msg == nullptr) {
        return;
    }
    const std::string text = reason == 1
                                 ? plat::Sjis(
                                       "これ以上ブックマークをつけることはできません。\n"
                                       "ブックマークは10000件までです。")
                                 : plat::Sjis("ブックマークを追加中にエラーが発生しました。");
    msg->Display(kMsgStyleCaution, text);
}

void CquorinEdit::ShowMissingSlotCategory(int index) const {
    CmsgApi* msg = Messages();
    if (msg == nullptr) {
        return;
    }
    char text[160];
    std::snprintf(text, sizeof text,
                  plat::Sjis("ブックマーク %d の分類がありません。\n"
                             "[ブックマーク]-[分類の編集]で分類を追加してください。")
                      .c_str(),
                  index + 1);
    msg->Display(kMsgStyleCaution, text);
}

void CquorinEdit::MarkSentences(int first, int last, int set) {
    CdataNBase* store = GetStore();
    if (store == nullptr || first <= 0) {
        return;
    }
    // Room is checked before adding; removing marks skips the check. Without a bookmark manager
    // the verdict is 0 and adding goes ahead.
    if (set != 0) {
        CbookmarkMgr* bookmarks = env_ != nullptr ? env_->GetBookmarkMgr() : nullptr;
        const int verdict = bookmarks != nullptr ? bookmarks->CanAdd(first, last) : 0;
        if (verdict != 0) {
            ShowBookmarkRefusal(verdict);
            return;
        }
    }
    // A result of 0 is success. On another result the document is not set modified and no marks
    // are redrawn.
    if (store->MarkRange(first, last, set) == 0) {
        SetDocModified();
        RedrawMarks(1);
    }
}

int CquorinEdit::GetBookmarkIndex(int commandId) {
    return BookmarkIndexOf(commandId);
}

// Toggles the slot on the caret's sentence. Returns 0 after a change and -1 when nothing was
// changed, in most cases after telling the user why.
int CquorinEdit::OnBookmarkSlot(int index) {
    CdataNBase* store = GetStore();
    const int sentence = GetCaretSentence();
    if (store == nullptr || sentence <= 0) {
        return -1;
    }
    // With three categories the indexes 0 to 2 pass and 3 is refused. A negative index skips this
    // check and goes on to the slot functions.
    if (index >= 0 && static_cast<size_t>(index) >= store->GetCategories().size()) {
        ShowMissingSlotCategory(index);
        return -1;
    }
    const int set = HasBookmarkSlot(*store, sentence, index) ? 0 : 1;
    if (set != 0) {
        CbookmarkMgr* bookmarks = env_ != nullptr ? env_->GetBookmarkMgr() : nullptr;
        const int verdict = bookmarks != nullptr ? bookmarks->CanAdd(sentence, sentence) : 0;
        if (verdict != 0) {
            ShowBookmarkRefusal(verdict);
            return -1;
        }
    }
    if (SetBookmarkSlot(*store, sentence, index, set) != 0) {
        ShowBookmarkRefusal(2);
        return -1;
    }
    SetDocModified();
    RedrawMarks(1);
    return 0;
}

// False means the dialog could not be run or reported no change; otherwise the rows are redrawn
// from the first to the end.
bool CquorinEdit::EditBookmarkCategories() {
    const DcmdServices* services = env_ != nullptr ? env_->GetCommandServices() : nullptr;
    CquorinToolServices* tools = services != nullptr ? services->tools : nullptr;
    if (tools == nullptr || GetStore() == nullptr || !tools->EditBookmarkCategories(*GetStore())) {
        return false;
    }
    RedrawRows(1, 1, -1, nreason::kAll);
    return true;
}

std::vector<std::string> CquorinEdit::CategoryMenuItems() const {
    std::vector<std::string> names;
    if (GetStore() != nullptr) {
        GetStore()->GetCategoryNames(names);
    }
    return names;
}

// ---- the translation-memory pane

std::string CquorinEdit::GetFirstSentText(nstore::Side side) {
    char buffer[kMaxFirstText + 1] = {};
    if (GetVisibleText(1, side, buffer, sizeof buffer) < 0) {
        return {};
    }
    int skip = 0;
    // The limit of 1024 stays below the buffer size, so the index cannot leave the buffer; a text
    // with more leading blanks keeps the rest. The terminating zero ends the loop for a text of
    // blanks alone.
    while (skip < kMaxSkippedBlanks && (buffer[skip] == ' ' || buffer[skip] == '\t')) {
        ++skip;
    }
    return std::string(buffer + skip);
}

namespace {
// InsertDocument formats: text into the side, and sentence pairs.
constexpr int kInsertText = 3;
constexpr int kInsertPairs = 2;
}  // namespace

// Clears the undo history before it edits, so earlier undo steps cannot be applied to the replaced
// text. Pending input is committed first, then the old text is measured and deleted, and the new
// text goes in at the start of the same side.
void CquorinEdit::ReplaceFirstSentSide(const std::string& text, nstore::Side side, int format) {
    CdataNBase* store = GetStore();
    if (store == nullptr) {
        return;
    }
    store->CommitCurrent();
    store->ClearUndo();
    const nstore::ListMode mode = GetSentMode();
    const int length = store->GetTextLength(1, side, mode);
    if (length > 0) {
        store->DeleteRange({.sentence = 1, .side = side},
                           {.sentence = 1, .offset = length, .side = side}, mode);
    }
    store->InsertDocument({.sentence = 1, .side = side}, text.c_str(),
                          static_cast<int>(text.size()), format, mode, 0);
    // The old selection's offsets belong to the deleted text, so it is dropped before the redraw.
    ClearSelection(0);
    RedrawRows(1, 1, -1, nreason::kAll);
}

void CquorinEdit::SetFirstSentText(const std::string& text, nstore::Side side) {
    ReplaceFirstSentSide(text, side, kInsertText);
}

// The pair travels as one string with a newline between the halves: "A" and "B" become "A\nB",
// inserted in the pair format. An empty translation takes the plain text format, with no newline
// added.
void CquorinEdit::SetFirstSentPair(const std::string& source, const std::string& translation) {
    if (translation.empty()) {
        ReplaceFirstSentSide(source, nstore::Side::kSource, kInsertText);
    } else {
        ReplaceFirstSentSide(source + "\n" + translation, nstore::Side::kSource, kInsertPairs);
    }
}

void CquorinEdit::RemoveFirstSentence() {
    CdataNBase* store = GetStore();
    if (store == nullptr) {
        return;
    }
    // BeginUpdate and EndUpdate must stay paired, so the check for a missing store returns before
    // the bracket opens.
    BeginUpdate();
    store->DeleteSent(1, GetSentMode());
    EndUpdate();
}

// The second parameter is ignored. The last argument is 1 for direction 0 and 0 for others, the
// reverse of direction_ itself; ExportTm passes the same flag, and the two must agree. Without an
// io object both return -1.
int CquorinEdit::ImportTm(const char* path, int) {
    CdataNIo* io = Io();
    return io != nullptr ? io->ImportTm(path, -1, nstore::ListModeIndex(GetSentMode()),
                                        direction_ == 0 ? 1 : 0)
                         : -1;
}

int CquorinEdit::ExportTm(const char* path) {
    CdataNIo* io = Io();
    return io != nullptr ? io->ExportTm(path, 1, -1, nstore::ListModeIndex(GetSentMode()),
                                        direction_ == 0 ? 1 : 0)
                         : -1;
}
