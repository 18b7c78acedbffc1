/*
 * Connects a view core with the toolkit: window events are handed to the core, and what the core
 * wants done comes back through the host methods as focus, capture, drawing and window placement.
 * CreatePanes has to succeed before the panes can be used, because it builds them, gives each to
 * its own window and puts an input handler in front of it. The core owns the layout, and
 * PanesMoved only copies its rectangles to the windows. Commands the core does not take travel on
 * to the parent, and document work goes to a document that may be absent.
 */
#include "client/wx/view/quorinViewWnd.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "client/modules/cmd/edit/cmdEquivPaneApi.h"
#include "client/modules/edit/wx/editNEditWnd.h"
#include "client/modules/edit/wx/editNViewMessages.h"
#include "client/view/quorinDirectionView.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinViewDocApi.h"
#include "client/wx/messages/quorinMessageEvent.h"
#include "client/wx/view/quorinEditInput.h"
#include "platform/wx/focusInFrameWx.h"
#include "platform/wx/idlePassWx.h"

// No pane exists yet when this returns: the pane pointers stay null until CreatePanes.
CquorinViewWnd::CquorinViewWnd(wxWindow* parent, int direction, CquorinViewEnvApi* env,
                               CquorinViewDocApi* document)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS),
      view_(CreateDirectionView(direction, this, env)),
      env_(env),
      document_(document),
      backupTimer_(this),
      changeTimer_(this) {
    // With this style the toolkit leaves the background alone, so OnPaint must fill the whole
    // client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Only the boundary bar shows between the panes: the whole view is its
    // handle.
    wxWindow::SetCursor(wxCursor(wxCURSOR_SIZENS));
    Bind(wxEVT_SIZE, &CquorinViewWnd::OnSize, this);
    Bind(wxEVT_PAINT, &CquorinViewWnd::OnPaint, this);
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MOTION}) {
        Bind(type, &CquorinViewWnd::OnMouse, this);
    }
    Bind(wxEVT_SET_FOCUS, &CquorinViewWnd::OnFocus, this);
    Bind(wxEVT_MENU, &CquorinViewWnd::OnCommand, this);
    Bind(wxEVT_UPDATE_UI, &CquorinViewWnd::OnUpdateUI, this);
    Bind(wxEVT_TIMER, &CquorinViewWnd::OnBackupTimer, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CquorinViewWnd::OnCaptureLost, this);
    // The active pane is looked up when a notification arrives, since there is none yet at this
    // point and it can change later.
    BindTermUpdateNotify(*this, [this]() -> CeditNEditBase* { return view_->GetActivePane(); });
    // The equivalents pane says what the user did in it; its pointer is the
    // sender the view checks and asks.
    Bind(QUORIN_EVT_EDIT_CHANGE_EQUIV_NOTIFY, [this](CquorinMessageEvent& event) {
        event.SetResult(view_->OnChangeEquivNotify(static_cast<int>(event.GetWParam()),
                                                   event.GetLParamPointer<CcmdEquivPaneApi>()));
    });
    Bind(QUORIN_EVT_EDIT_CHANGE_PARTS_NOTIFY, [this](CquorinMessageEvent& event) {
        event.SetResult(view_->OnChangePartsNotify(static_cast<int>(event.GetWParam()),
                                                   event.GetLParamPointer<CcmdEquivPaneApi>()));
    });
}

CquorinViewWnd::~CquorinViewWnd() {
    // Both timers name this window as their owner, so they are stopped before anything they would
    // reach is taken apart.
    backupTimer_.Stop();
    changeTimer_.Stop();
    // The pushed input handlers go before the windows they sit on.
    if (upperInput_ != nullptr) {
        // The handler is freed with this object's members, but the pane window lives until the
        // wxWindow base destroys its children. Left in place, the window's handler chain would
        // point at freed memory. The pointer is null when CreatePanes was not called or was
        // refused.
        upperWnd_->RemoveEventHandler(upperInput_.get());
    }
    if (lowerInput_ != nullptr) {
        lowerWnd_->RemoveEventHandler(lowerInput_.get());
    }
    if (wxWindow::HasCapture()) {
        wxWindow::ReleaseMouse();
    }
}

int CquorinViewWnd::CreatePanes(CquorinChildFrameApi* frame, const char* systemFolder,
                                const char* workFolder) {
    const int direction = view_->GetDirection() == kViewDirectionJE ? 1 : 0;
    auto upper = std::make_unique<CquorinEdit>(direction, view_.get(), env_);
    auto lower = std::make_unique<CquorinEdit>(direction, view_.get(), env_);
    // The addresses are kept before std::move gives the panes to their windows. From then on these
    // are borrowed pointers, valid only while the windows live.
    upper_ = upper.get();
    lower_ = lower.get();
    upperWnd_ = new CeditNEditWnd(this, wxID_ANY, std::move(upper));
    lowerWnd_ = new CeditNEditWnd(this, wxID_ANY, std::move(lower));
    // The pane and window members are already set here, so a host method called by the core during
    // OnCreate finds them. On refusal the windows stay as children, but no input handler has been
    // pushed, and the destructor then has none to remove.
    if (view_->OnCreate(upper_, lower_, frame, upperWnd_, lowerWnd_, systemFolder, workFolder) !=
        0) {
        return -1;
    }
    upperInput_ = std::make_unique<CquorinEditInput>(upper_);
    lowerInput_ = std::make_unique<CquorinEditInput>(lower_);
    upperWnd_->PushEventHandler(upperInput_.get());
    lowerWnd_->PushEventHandler(lowerInput_.get());
    // Lays the panes out once by hand, since a size event that came before they existed could not
    // place them.
    view_->OnSize();
    return 0;
}

// Zero or a negative value stops both timers. With 600000 the backup tick comes every ten minutes
// while the change check still runs every kChangeCheckMs; calling again restarts both with a full
// period.
void CquorinViewWnd::SetBackupInterval(int milliseconds) {
    if (milliseconds > 0) {
        backupTimer_.Start(milliseconds);
        changeTimer_.Start(kChangeCheckMs);
    } else {
        backupTimer_.Stop();
        changeTimer_.Stop();
    }
}

// Gives null for a pane that is not one of the two, and also for a null pane: before CreatePanes
// that matches upper_, but upperWnd_ is null then too.
CeditNEditWnd* CquorinViewWnd::WindowOf(const CquorinEdit* pane) const {
    if (pane == upper_) {
        return upperWnd_;
    }
    return pane == lower_ ? lowerWnd_ : nullptr;
}

// ---- CquorinViewHost

void CquorinViewWnd::GetClientSize(int* width, int* height) {
    // The qualified name is needed: without it this method would call itself. The capture methods
    // below do the same.
    wxWindow::GetClientSize(width, height);
}

// Without a window for the pane, the focus goes to the view window, whose OnFocus then tells the
// core.
void CquorinViewWnd::FocusPane(CquorinEdit* pane) {
    if (CeditNEditWnd* window = WindowOf(pane)) {
        platwx::FocusInFrame(*window);
    } else {
        platwx::FocusInFrame(*this);
    }
}

bool CquorinViewWnd::PaneHasFocus(const CquorinEdit* pane) {
    CeditNEditWnd* window = WindowOf(pane);
    // The null test matters: FindFocus gives null when no window of the program has the focus, and
    // two nulls would compare as equal.
    return window != nullptr && FindFocus() == window;
}

void CquorinViewWnd::CaptureMouse() {
    // wxWidgets stacks captures, so a second one would need a second release. The test keeps it to
    // one.
    if (!wxWindow::HasCapture()) {
        wxWindow::CaptureMouse();
    }
}

void CquorinViewWnd::ReleaseMouse() {
    if (wxWindow::HasCapture()) {
        wxWindow::ReleaseMouse();
    }
}

bool CquorinViewWnd::HasCapture() {
    return wxWindow::HasCapture();
}

// Inverting the same band twice restores the pixels, so a band is removed by calling this again
// with the same y. A negative y means no band. With y 120 and a bar 5 thick, rows 120 to 124 are
// inverted; a thickness of 0 still gives one row.
void CquorinViewWnd::InvertBand(int y) {
    if (y < 0) {
        return;
    }
    wxClientDC dc(this);
    dc.SetLogicalFunction(wxINVERT);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(0, y, wxWindow::GetClientSize().GetWidth(),
                     std::max(view_->GetBarThickness(), 1));
}

void CquorinViewWnd::CenterPointer() {
    const wxSize size = wxWindow::GetClientSize();
    WarpPointer(size.GetWidth() / 2, size.GetHeight() / 2);
}

// Needs both panes, so it may run only once CreatePanes has set them. A pane of height 0 is hidden
// and its window keeps its last size.
void CquorinViewWnd::PanesMoved() {
    for (CquorinEdit* pane : {upper_, lower_}) {
        const CeditNEditBase::PaneRect rect = pane->GetPaneRect();
        CeditNEditWnd* window = WindowOf(pane);
        window->Show(rect.height > 0);
        if (rect.height > 0) {
            window->SetSize(rect.x, rect.y, rect.width, rect.height);
        }
    }
    // The bar has moved with the panes. No erase is asked for, because OnPaint covers the whole
    // area.
    Refresh(false);
}

// The notification is addressed to this window itself and so returns through the binding made in
// the constructor.
void CquorinViewWnd::PostTermUpdate() {
    PostTermUpdateNotify(*this);
}

void CquorinViewWnd::SetDocModified(bool modified) {
    // A view may have no document; this request and the two backup requests below then do nothing.
    if (document_ != nullptr) {
        document_->SetModifiedFlag(modified);
    }
}

void CquorinViewWnd::DoBackup() {
    if (document_ != nullptr) {
        document_->DoBackup();
    }
}

void CquorinViewWnd::BackupChanges() {
    if (document_ != nullptr) {
        document_->BackupChanges();
    }
}

void CquorinViewWnd::RunViewOperation(int commandId) {
    // The handler has the first chance, and its true ends the matter. With no handler, or on
    // false, the command goes to the parent as a menu event.
    if (operations_ && operations_(commandId)) {
        return;
    }
    // Printing and preview belong to the frame.
    wxCommandEvent event(wxEVT_MENU, commandId);
    event.SetEventObject(this);
    if (GetParent() != nullptr) {
        GetParent()->GetEventHandler()->ProcessEvent(event);
    }
}

// ---- events

void CquorinViewWnd::OnSize(wxSizeEvent& event) {
    view_->OnSize();
    event.Skip();
}

void CquorinViewWnd::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize size = wxWindow::GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE)));
    dc.DrawRectangle(0, 0, size.GetWidth(), size.GetHeight());
    // The bar: shaded edges against both panes and a grip in the middle, so
    // that it reads as a handle on any theme.
    const int top = view_->GetBarTop();
    const int thickness = view_->GetBarThickness();
    // A negative top means there is no bar. Under 3 rows, the two edge lines would leave no row
    // between them for the grip.
    if (top < 0 || thickness < 3) {
        return;
    }
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW);
    dc.SetPen(wxPen(shadow));
    dc.DrawLine(0, top, size.GetWidth(), top);
    dc.DrawLine(0, top + thickness - 1, size.GetWidth(), top + thickness - 1);
    dc.SetBrush(wxBrush(shadow));
    dc.SetPen(*wxTRANSPARENT_PEN);
    // With top 200 and thickness 6, the edges are rows 200 and 205 and the grip starts at row 202,
    // two rows high. In a view 400 wide its five dots start at x 188, 194, 200, 206 and 212.
    const int middle = top + thickness / 2 - 1;
    for (int x = size.GetWidth() / 2 - 12; x <= size.GetWidth() / 2 + 12; x += 6) {
        dc.DrawRectangle(x, middle, 2, 2);
    }
}

void CquorinViewWnd::OnMouse(wxMouseEvent& event) {
    // Only the height counts, as the bar moves up and down. During a capture the pointer may leave
    // the window, so y can be negative or lie below the bottom edge.
    const int y = event.GetY();
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN) {
        view_->OnLButtonDown(y);
    } else if (type == wxEVT_MOTION) {
        // Sent whether or not a button is down; the core has to know by itself if a drag is
        // running.
        view_->OnMouseMove(y);
    } else if (type == wxEVT_LEFT_UP) {
        view_->OnLButtonUp(y);
    } else if (type == wxEVT_LEFT_DCLICK) {
        view_->OnLButtonDblClk();
    }
}

void CquorinViewWnd::OnFocus(wxFocusEvent& event) {
    view_->OnSetFocus();
    event.Skip();
}

void CquorinViewWnd::OnCommand(wxCommandEvent& event) {
    if (!view_->OnCommand(event.GetId())) {
        event.Skip();
    }
}

void CquorinViewWnd::OnUpdateUI(wxUpdateUIEvent& event) {
    const std::uint64_t pass = platwx::IdlePass();
    // Pass 0 is never reused: snapshotPass_ starts at 0, and without this test the first request
    // could be answered from a snapshot not yet read. If forty ids ask during pass 7, the first
    // reads the state and the other thirty-nine share it.
    if (pass == 0 || pass != snapshotPass_) {
        snapshot_ = view_->Snapshot();
        snapshotPass_ = pass;
    }
    const DviewCommandState state = EvaluateViewCommandState(event.GetId(), snapshot_);
    // The core has no say on this id, so the event goes on to whoever else may answer it.
    if (state.kind == DviewCommandState::kUnchanged) {
        event.Skip();
        return;
    }
    event.Enable(state.enabled);
    if (event.IsCheckable()) {
        event.Check(state.checked);
    }
}

void CquorinViewWnd::OnBackupTimer(wxTimerEvent& event) {
    // The constructor binds one handler for both timers, so the timer object tells the ticks
    // apart.
    if (&event.GetTimer() == &backupTimer_) {
        view_->OnBackupTimer();
    } else if (&event.GetTimer() == &changeTimer_) {
        view_->OnChangeTimer();
    }
}

void CquorinViewWnd::OnCaptureLost(wxMouseCaptureLostEvent&) {
    // The drag ends where it is; the band is not left on the screen.
    const int drag = view_->GetDragPosition();
    // A second inversion at the drag's position takes the band away. The capture is already gone
    // here, so there is nothing to release.
    if (drag >= 0) {
        InvertBand(drag);
    }
}
