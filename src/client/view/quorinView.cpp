/*
 * Carries the events and commands of a two-pane document view to the active pane, the command
 * factories, the host window or the environment. OnCreate must succeed first, because it sets the
 * pane pointers that the other methods rely on. Size and mouse events become a DviewLayoutChange,
 * which ApplyChange carries out; drag_ ties the mouse handlers and the split command together.
 * OnCommand picks a route for an id and switches on it, while GetCommandState judges an id from a
 * fresh Snapshot. The display mode lives in the store both panes share, not in the view.
 */
#include "client/view/quorinView.h"

#include <algorithm>
#include <cstring>

#include "client/modules/cmd/edit/cmdEquivPaneApi.h"
#include "client/modules/cmd/file/cmdFile.h"
#include "client/modules/cmd/find/cmdFind.h"
#include "client/modules/cmd/tdic/cmdTdic.h"
#include "client/modules/cmd/tool/cmdTool.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/display/editNDispPair.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinToolServices.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinViewEnvApi.h"
#include "client/view/viewCommandRoute.h"
#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"

namespace {
constexpr int kPaneMargin = 4;
// Both masks test bits of GetSelectionKind, so a kind of 0x30 passes for each of them.
constexpr int kViewSelPhrase = 0x20;
constexpr int kSelColumn = 0x10;
constexpr int kMaxVisible = 2049;

}  // namespace

CquorinView::CquorinView(CquorinViewHost* host, CquorinViewEnvApi* env)
    : CquorinView(kViewDirectionNone, host, env) {}

// The factories are built from CommandContext(), which reads env_. That works because env_ is
// declared before them in the class and members are initialized in declaration order; keep it so.
CquorinView::CquorinView(int direction, CquorinViewHost* host, CquorinViewEnvApi* env)
    : direction_(direction),
      host_(host),
      env_(env),
      tdic_(std::make_unique<CcmdTdicFactory>(CommandContext())),
      tool_(std::make_unique<CcmdToolFactory>(CommandContext())),
      find_(std::make_unique<CcmdFindFactory>(CommandContext())) {}

DcmdContext CquorinView::CommandContext() const {
    return DcmdContext{env_ != nullptr ? env_->GetCommandServices() : nullptr};
}

// Only the three factories are owned. The host, the environment and the panes are raw pointers
// that are left alone here.
CquorinView::~CquorinView() = default;

CcmdEquivPaneApi* CquorinView::EquivPane() const {
    const DcmdServices* services = env_ != nullptr ? env_->GetCommandServices() : nullptr;
    return services != nullptr ? services->equivPane : nullptr;
}

// Takes ownership and destroys the factory it replaces. For any other family the one passed in is
// destroyed on return. OnCommand calls these pointers untested, so the new factory must not be
// null.
void CquorinView::ReplaceFactory(EcmdFamily family, std::unique_ptr<CcmdFactory> factory) {
    if (family == EcmdFamily::kTdic) {
        tdic_ = std::move(factory);
    } else if (family == EcmdFamily::kTool) {
        tool_ = std::move(factory);
    } else if (family == EcmdFamily::kFind) {
        find_ = std::move(factory);
    }
}

// Nothing is stored in upper_ or lower_ until both panes exist, so after a -1 the view still
// behaves as one without panes.
int CquorinView::OnCreate(CquorinEdit* upper, CquorinEdit* lower, CquorinChildFrameApi* frame,
                          CeditNPaneHost* upperHost, CeditNPaneHost* lowerHost,
                          const char* systemFolder, const char* workFolder) {
    if (frame == nullptr || upper == nullptr || lower == nullptr) {
        return -1;
    }
    const int ej = direction_ == kViewDirectionEJ ? CeditNEditBase::kEnglishToJapanese : 0;
    // A pane without a store would show nothing and lose every edit: the
    // window does not open.
    if (upper->Create(this, upperHost, CeditNEditBase::kUpperPane | ej, nullptr, kPaneMargin,
                      systemFolder, workFolder) != 0 ||
        upper->GetStore() == nullptr) {
        return -1;
    }
    // A document starts with the bookmark categories of the settings; one
    // read from its file brings its own.
    if (CdataAppParam* app = env_ != nullptr ? env_->GetAppParam() : nullptr) {
        upper->GetStore()->LoadCategories(*app);
    }
    // The lower pane is handed the upper pane's store, so the upper one has to be created first.
    if (lower->Create(this, lowerHost, CeditNEditBase::kLowerPane | ej, upper->GetStore(),
                      kPaneMargin, nullptr, nullptr) != 0) {
        return -1;
    }
    upper->SetPartner(lower);
    lower->SetPartner(upper);
    // Panes that touch leave no bar to grab: the boundary could never be
    // found or moved with the mouse.
    barThickness_ = kBarThickness;
    upper->SetBarThickness(barThickness_);
    lower->SetBarThickness(barThickness_);
    upper_ = upper;
    lower_ = lower;
    upper->SetParentChildFrame(frame);
    lower->SetParentChildFrame(frame);
    // Has to follow the assignment of upper_: SetMode reaches the store through it and would
    // otherwise do nothing.
    SetMode(kInitialMode);
    upperHeight_ = kLowerCollapsed;
    upper->SetUpperHeight(upperHeight_);
    // Comes after SetPartner, because ActivatePane takes the lead away from the other pane through
    // that link.
    ActivatePane(lower);
    return 0;
}

bool CquorinView::IsTermLiveUpdate() {
    CdataAppParam* settings = env_ != nullptr ? env_->GetAppParam() : nullptr;
    return settings != nullptr && settings->GetLiveUpdate() != 0;
}

bool CquorinView::IsActivePane(const CeditNEditBase* pane) {
    // A null pane is never active, even while active_ is null too. The cast makes both sides
    // pointers to the same base before they are compared.
    return pane != nullptr && pane == static_cast<const CeditNEditBase*>(active_);
}

CquorinEditApi* CquorinView::GetActiveEdit() const {
    return active_;
}

// Exactly one pane of the pair leads, and the shared store is pointed at it. active_ is set before
// the focus call, so anything the focus change sets off already finds the new pane active.
void CquorinView::ActivatePane(CquorinEdit* pane) {
    if (pane == nullptr) {
        return;
    }
    active_ = pane;
    pane->SetLead(1);
    if (pane->GetPartner() != nullptr) {
        pane->GetPartner()->SetLead(0);
    }
    if (pane->GetStore() != nullptr) {
        pane->GetStore()->SetPane(pane);
    }
    if (host_ != nullptr) {
        host_->FocusPane(pane);
    }
}

// Before OnCreate there is no store to ask, and the initial mode is reported instead.
int CquorinView::GetDisplayMode() const {
    return upper_ != nullptr && upper_->GetStore() != nullptr ? upper_->GetStore()->GetDisplayMode()
                                                              : kInitialMode;
}

void CquorinView::SetMode(int mode) {
    if (upper_ != nullptr && upper_->GetStore() != nullptr) {
        upper_->GetStore()->SetDisplayMode(mode);
    }
}

void CquorinView::ClearDocument() {
    if (active_ != nullptr && active_->GetStore() != nullptr) {
        // Both panes show this store, so clearing it through the active one empties the whole
        // document.
        active_->GetStore()->ClearAll(1, 1);
    }
}

// The sizes are zeroed first, so without a host callers compute with 0 by 0 rather than with
// uninitialized values.
void CquorinView::GetClientSize(int* width, int* height) {
    *width = 0;
    *height = 0;
    if (host_ != nullptr) {
        host_->GetClientSize(width, height);
    }
}

void CquorinView::SetDocModified(bool modified) {
    if (host_ != nullptr) {
        host_->SetDocModified(modified);
    }
}

void CquorinView::PostTermUpdate() {
    if (host_ != nullptr) {
        host_->PostTermUpdate();
    }
}

int CquorinView::ShowProgress(const std::string&, const std::string&, int, int) {
    return 0;
}

// ---- layout

void CquorinView::ApplyChange(const DviewLayoutChange& change) {
    // Kept before SetMode runs, since GetDisplayMode would return the new mode afterwards and the
    // focus test below needs the old one. The code from here on uses both panes unchecked, so
    // callers must have tested them.
    const int before = GetDisplayMode();
    if (change.mode != before) {
        SetMode(change.mode);
    }
    CquorinEdit* activate =
        change.activate == 1 ? upper_ : (change.activate == 2 ? lower_ : nullptr);
    // Focus moves only when the mode really changed and the pane lacks it, so an ordinary resize
    // does not pull the keyboard away from where the user is.
    if (activate != nullptr && change.mode != before &&
        (host_ == nullptr || !host_->PaneHasFocus(activate))) {
        ActivatePane(activate);
    }
    if (change.setUpperHeight) {
        upperHeight_ = change.upperHeight;
        upper_->SetUpperHeight(upperHeight_);
    } else {
        upper_->UpdatePaneLayout(1);
        lower_->UpdatePaneLayout(1);
    }
    if (host_ != nullptr) {
        host_->PanesMoved();
    }
}

void CquorinView::OnSize() {
    if (upper_ == nullptr || lower_ == nullptr || active_ == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    GetClientSize(&width, &height);
    const DviewPaneMetrics metrics{active_->GetPainter()->GetLineHeight(), active_->GetMargin()};
    DviewLayoutChange change = ResizeChange(GetDisplayMode(), height, upperHeight_, metrics);
    // A resize must not overwrite the stored boundary height. With the flag off, ApplyChange keeps
    // upperHeight_ and just lays out both panes again.
    change.setUpperHeight = false;
    ApplyChange(change);
}

void CquorinView::OnSetFocus() {
    if (active_ != nullptr && host_ != nullptr) {
        host_->FocusPane(active_);
    }
}

int CquorinView::GetBarTop() const {
    if (active_ == nullptr) {
        return -1;
    }
    int width = 0;
    int height = 0;
    // The host is asked directly because the view's own GetClientSize is not const.
    if (host_ != nullptr) {
        host_->GetClientSize(&width, &height);
    }
    return BarTop(GetDisplayMode(), height, barThickness_, upperHeight_);
}

void CquorinView::OnLButtonDown(int y) {
    // Remembers where the band is drawn, as a second inversion at the same place is what erases
    // it.
    drag_ = y;
    host_->CaptureMouse();
    host_->InvertBand(y);
}

void CquorinView::OnMouseMove(int y) {
    if (active_ == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    GetClientSize(&width, &height);
    y = ClampDrag(y, height, barThickness_);
    if (host_->HasCapture()) {
        // The new band is drawn before the old one is erased. Moving from 100 to 120 inverts 120,
        // then 100, leaving one band at 120; if y has not changed, the two inversions cancel and
        // the band stays.
        host_->InvertBand(y);
        host_->InvertBand(drag_);
    }
    drag_ = y;
}

void CquorinView::OnLButtonUp(int y) {
    // Without the capture no drag is under way, and the release is ignored.
    if (!host_->HasCapture()) {
        return;
    }
    if (active_ != nullptr && upper_ != nullptr && lower_ != nullptr) {
        const int previous = drag_;
        drag_ = -1;
        int width = 0;
        int height = 0;
        GetClientSize(&width, &height);
        y = ClampDrag(y, height, barThickness_);
        // Erases the band at its last drawn place, which may differ from the release point. A
        // negative drag_ holds no usable place, so y stands in for it.
        host_->InvertBand(previous >= 0 ? previous : y);
        const DviewPaneMetrics metrics{active_->GetPainter()->GetLineHeight(),
                                       active_->GetMargin()};
        ApplyChange(ReleaseChange(y, height, barThickness_, metrics));
    }
    host_->ReleaseMouse();
}

void CquorinView::OnLButtonDblClk() {
    if (upper_ == nullptr || lower_ == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    GetClientSize(&width, &height);
    ApplyChange(DoubleClickChange(GetDisplayMode(), kInitialMode, height, barThickness_));
}

// ---- notifications and timers

void CquorinView::OnBackupTimer() {
    // A tick that falls during a translation is dropped, not queued.
    if (active_ != nullptr && !active_->IsTranslating() && host_ != nullptr) {
        host_->DoBackup();
    }
}

void CquorinView::OnChangeTimer() {
    if (active_ != nullptr && !active_->IsTranslating() && host_ != nullptr) {
        host_->BackupChanges();
    }
}

void CquorinView::OnTermUpdate() {
    if (active_ != nullptr) {
        active_->OnTermUpdate();
    }
}

bool CquorinView::SelectionFitsEquivalents() {
    // Both tests must hold: with something selected, kind 0x20 or 0x30 fits, while 0x10 does not.
    return active_ != nullptr && active_->GetSelectionType() != 0 &&
           (active_->GetSelectionKind() & kViewSelPhrase) != 0;
}

// active_ is used unchecked, so callers test it first. The lists are cleared even when there is no
// message service to tell the user.
void CquorinView::WrongSelection() {
    if (CmsgApi* msg = env_ != nullptr ? env_->GetMsgApi() : nullptr) {
        msg->Display(kMsgStyleNotice, plat::Sjis("訳語対応されていません。"));
    }
    active_->Factory(EcmdFamily::kEdit)->Execute(kCmdEditWordListClear);
}

// Without a usable engine the command is dropped silently. The caller must have made sure that
// there is an active pane.
void CquorinView::ForwardIfEngine(int id) {
    if (env_ != nullptr && env_->IsEngineUsable()) {
        active_->OnCommand(id);
    }
}

int CquorinView::OnChangeEquivNotify(int code, int nextIndex, int canLearn) {
    if (active_ == nullptr) {
        return 0;
    }
    switch (code) {
        case 1:
        case 2:
            if (!SelectionFitsEquivalents()) {
                WrongSelection();
            } else if (code == 1) {
                // The forwarded command carries only an id, so the choice and the learn flag have
                // to be in the pane before it is sent.
                active_->SetChosenEquiv(nextIndex);
                active_->SetLearnFlag(canLearn);
                ForwardIfEngine(kCmdEditEquivSelect);
            } else {
                ForwardIfEngine(kCmdEditUnlearnPopup);
            }
            break;
        case 3:
            // Flips between 0 and 1; any other value becomes 0.
            equiv_.correspondence = static_cast<int16_t>(equiv_.correspondence == 0 ? 1 : 0);
            ForwardIfEngine(kCmdEditEquiv);
            break;
        case 4:
            // Goes through the virtual OnCommand, so it is routed like the same command from a
            // menu.
            OnCommand(kCmdDictRegister);
            break;
        default:
            break;
    }
    return 0;
}

int CquorinView::OnChangeEquivNotify(int code, CcmdEquivPaneApi* sender) {
    // The sender is compared by address and called only once it proves to be the registered pane.
    if (sender == nullptr || sender != EquivPane()) {
        return 0;
    }
    return OnChangeEquivNotify(code, sender->GetNextEquivIndex(),
                               sender->EquivIsCanLearn() ? 1 : 0);
}

int CquorinView::OnChangePartsNotify(int, CcmdEquivPaneApi*) {
    return 0;
}

// ---- commands

bool CquorinView::OnCommand(int id) {
    // The popups' dynamic ids.
    if (id >= kCmdEditEquivSelect && id < equiv_.equivRangeEnd) {
        // The offset from the first id is the entry: the first id gives 0, the third gives 2. Ids
        // in the range count as handled even without a pane.
        if (active_ != nullptr) {
            active_->SetChosenEquiv(id - kCmdEditEquivSelect);
            ForwardIfEngine(kCmdEditEquivSelect);
        }
        return true;
    }
    const EviewRoute route = ViewRouteOf(id, direction_);
    // False tells the caller that the view does not know the id.
    if (route == EviewRoute::kNone) {
        return false;
    }
    // A known command without a pane is swallowed. This also lets every case below use active_
    // without testing it.
    if (active_ == nullptr) {
        return true;
    }
    // Chosen on the bookmark list, a command on the whole document gives the
    // document the keyboard, as a jump from the list does.
    const bool fromList = host_ != nullptr && !host_->PaneHasFocus(active_) && env_ != nullptr &&
                          env_->IsBookmarkListFocused() && ActsOnDocumentFromList(id);
    if (fromList) {
        host_->FocusPane(active_);
    }
    const bool engine = env_ != nullptr && env_->IsEngineUsable();
    switch (route) {
        case EviewRoute::kForward:
            active_->OnCommand(id);
            break;
        case EviewRoute::kForwardIfEngine:
            ForwardIfEngine(id);
            break;
        case EviewRoute::kPartsChosen:
            ForwardIfEngine(kCmdEditUnlearnPopup);
            break;
        case EviewRoute::kForwardRun:
        case EviewRoute::kForwardBatch:
            // A batch is forwarded whatever the engine's state; a plain run needs a usable engine.
            if (route == EviewRoute::kForwardBatch || engine) {
                active_->OnCommand(id);
                // Only a run that started ends with a completion that ends
                // the wait cursor again.
                if (active_->IsTranslating() && env_ != nullptr) {
                    env_->BeginWaitCursor();
                }
            }
            break;
        case EviewRoute::kFileRunEnd:
            active_->OnFileRunEnd(id);
            // The wait cursor is counted, so this takes back one BeginWaitCursor.
            env_->EndWaitCursor();
            break;
        case EviewRoute::kStop:
            active_->OnTrsStop();
            env_->EndWaitCursor();
            break;
        case EviewRoute::kClipboard:
            // fromList was worked out before the focus moved, so it counts as focus here without
            // asking the host again. During a translation only select-all gets through, as it
            // changes no text.
            if (host_ != nullptr && (fromList || host_->PaneHasFocus(active_)) &&
                (id == kCmdEditSelectAll || !active_->IsTranslating())) {
                active_->OnCommand(id);
            }
            break;
        case EviewRoute::kDictRegister:
            tdic_->Execute(id, DcmdTdicArgs{});
            break;
        case EviewRoute::kDictFactory:
            tdic_->Execute(id);
            break;
        case EviewRoute::kDictBrowser:
            tdic_->Execute(id);
            // Refreshes the active pane's terminology as soon as the browser command returns,
            // which the plain dictionary commands do not do.
            OnTermUpdate();
            break;
        case EviewRoute::kToolFactory:
        case EviewRoute::kToolFactoryPane:
            tool_->Execute(id);
            break;
        case EviewRoute::kFindFactory:
            find_->Execute(id);
            break;
        case EviewRoute::kBrowserPreview:
            // This factory lives for the one call and takes the services as they are now.
            // ReplaceFactory has no influence on it.
            CcmdFileFactory(CommandContext()).Execute(kCmdBrowserPreview);
            break;
        case EviewRoute::kPageSetup:
            CcmdFileFactory(CommandContext()).Execute(kCmdFilePageSetup);
            break;
        case EviewRoute::kSplit: {
            int width = 0;
            int height = 0;
            GetClientSize(&width, &height);
            // Starts a drag without a button press: the band is put at half the height (401 gives
            // 200) and the mouse is captured. OnMouseMove and OnLButtonUp go by the capture, so
            // they carry the drag on.
            host_->CenterPointer();
            drag_ = height / 2;
            host_->CaptureMouse();
            host_->FocusPane(nullptr);
            host_->InvertBand(drag_);
            break;
        }
        case EviewRoute::kSideEdit: {
            // Any id on this route other than the first two joins below, so a new side command
            // needs its own branch here.
            const int operation = id == kCmdSideBreak       ? CeditNEditBase::kSideBreak
                                  : id == kCmdSideJoinAbove ? CeditNEditBase::kSideJoinAbove
                                                            : CeditNEditBase::kSideJoinBelow;
            env_->BeginWaitCursor();
            active_->EditSide(operation);
            env_->EndWaitCursor();
            break;
        }
        case EviewRoute::kTermExtract:
            // The services are looked up when the command runs. If they or the tools are missing,
            // nothing opens, yet the command still counts as handled.
            if (const DcmdServices* services = CommandContext().services;
                services != nullptr && services->tools != nullptr) {
                services->tools->ShowTermExtraction();
            }
            break;
        case EviewRoute::kPrint:
        case EviewRoute::kPrintPreview:
            host_->RunViewOperation(id);
            break;
        // Not reached, since this route returned false above; it keeps the switch complete.
        case EviewRoute::kNone:
            break;
    }
    return true;
}

// Collects the state in two stages: first what the view and the environment know, then what needs
// a pane with a store. Without such a pane the later fields keep their defaults.
DviewStateSnapshot CquorinView::Snapshot() {
    DviewStateSnapshot s;
    s.direction = direction_;
    s.pane = active_ != nullptr;
    s.printing = printing_;
    s.runBusy = runInfo_.IsBusy();
    // Clamped before the cast, because a bound of -1 would turn into a huge unsigned number and
    // make the range look nearly endless.
    s.equivBound = static_cast<unsigned>(std::max(equiv_.equivRangeEnd, 0));
    s.partsBound = static_cast<unsigned>(std::max(equiv_.posRangeEnd, 0));
    static const int kClaimable[] = {
        kCmdEditUndo,   kCmdEditCut, kCmdEditCopy, kCmdEditPaste, kCmdEditSelectAll,
        kCmdTmFindNext, 3019,        3002,         3003,          3048,
        3008,           3041,        3042};
    if (env_ != nullptr) {
        s.engineUsable = env_->IsEngineUsable();
        s.engineError = env_->IsEngineError();
        s.multiServer = env_->IsMultiServer();
        s.tmBusy = env_->IsTmBusy();
        s.tmAvailable = env_->HasTm();
        s.defwordBusy = env_->IsDefwordBusy();
        // Any count but 0 is acting, so the -1 reported when there is no frame counts as well.
        s.engineActing = env_->EngineActionCount(direction_) != 0;
        s.batchRunning = env_->IsBatchRunning(direction_);
        s.englishChecker = env_->IsEnglishCheckerAvailable();
        s.webKeyword = !env_->GetWebSearchKeyword().empty();
        s.tmKeyword = !env_->GetTrmSearchKeyword().empty();
        s.findHistory = env_->HasFindHistory(direction_);
        s.listFocus = env_->IsBookmarkListFocused();
        // Each id is asked about separately, and only those taken elsewhere are listed.
        for (int id : kClaimable) {
            if (env_->GetClipboardCmdState(id)) {
                s.claimed.push_back(id);
            }
        }
    }
    if (active_ == nullptr || active_->GetStore() == nullptr) {
        return s;
    }
    CquorinEdit& pane = *active_;
    CdataNBase& store = *pane.GetStore();
    s.focus = host_ != nullptr && host_->PaneHasFocus(active_);
    s.translating = pane.IsTranslating();
    s.emptyDocument = pane.IsEmptyDocument();
    s.selectionKind = pane.GetSelectionKind();
    s.columnSelection = (s.selectionKind & kSelColumn) != 0;
    s.hasSelection = pane.GetSelectionType() != 0;
    const nstore::Position caret = pane.Caret();
    const int sentence = caret.sentence;
    s.caretSide = nstore::SideIndex(caret.side);
    s.caretSentence = sentence;
    char buffer[kMaxVisible];
    // Only whether any text came back matters; the buffer's content is not used, so both sides can
    // share it.
    s.caretSourceText =
        pane.GetVisibleText(sentence, nstore::Side::kSource, buffer, sizeof buffer) > 0;
    s.caretTransText =
        pane.GetVisibleText(sentence, nstore::Side::kTarget, buffer, sizeof buffer) > 0;
    const char* memo = store.GetMemo(sentence, nstore::ListMode::kSentences);
    // A missing memo and an empty one are treated alike.
    s.caretMemo = memo != nullptr && *memo != '\0';
    // Offset 0 is a valid result; only a negative one means there is none.
    s.caretEngineResult = store.GetBlobOffset(sentence, nstore::ListMode::kSentences) >= 0;
    s.caretMarks = store.GetMarks(sentence, nstore::ListMode::kSentences);
    s.currentCategory = static_cast<int>(store.GetCurrentCategory());
    s.undoAvailable = store.GetUndoType() != 0;
    s.redoAvailable = store.CanRedo();
    s.canPaste = store.GetClip().CanPaste() != 0;
    s.canAddPhrase = pane.IsPhraseCommandEnabled(1) != 0;
    s.canChangePhrase = pane.IsPhraseCommandEnabled(0) != 0;
    // The pane is asked only when settings exist; otherwise the field keeps its default.
    if (env_ != nullptr && env_->GetAppParam() != nullptr) {
        s.termDictionary = pane.IsTermDisplayEnabled();
    }
    return s;
}

DviewCommandState CquorinView::GetCommandState(int id) {
    // Nothing is cached between calls, so the answer is current, but updating a whole menu takes
    // one snapshot per item.
    return EvaluateViewCommandState(id, Snapshot());
}
