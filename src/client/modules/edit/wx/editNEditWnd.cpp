/*
 * Hosts one editor pane in a toolkit window: turns window events into pane calls and carries out
 * the pane's requests for drawing, caret, scroll bar, capture, timer and menus. The pane's drawing
 * goes into a back buffer; a paint redraws that buffer through the pane only while it is stale,
 * copies it to the screen, then lays the pre-edit text and the caret on top. Size, scroll, mouse,
 * key, focus and timer events reach the pane only once it is ready. Keys pass through two stages,
 * commands at key down and text at the character event that follows.
 */
#include "client/modules/edit/wx/editNEditWnd.h"

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include <algorithm>
#include <string>

#include "client/modules/edit/wx/editNCaretWx.h"
#include "platform/wx/commandIdWx.h"
#include "platform/wx/menuLabelWx.h"

namespace {

// Virtual keys of the pane's key commands.
int KeyCommandOf(int key) {
    // The keypad's navigation keys give the same commands as the main ones. -1 marks a key that is
    // no command, which OnKeyDown passes on so that it can still arrive as a character.
    switch (key) {
        case WXK_TAB:
            return nkey::kTab;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            return nkey::kEnter;
        case WXK_BACK:
            return nkey::kBackspace;
        case WXK_DELETE:
        case WXK_NUMPAD_DELETE:
            return nkey::kDelete;
        case WXK_HOME:
        case WXK_NUMPAD_HOME:
            return nkey::kHome;
        case WXK_END:
        case WXK_NUMPAD_END:
            return nkey::kEnd;
        case WXK_PAGEDOWN:
        case WXK_NUMPAD_PAGEDOWN:
            return nkey::kPageDown;
        case WXK_PAGEUP:
        case WXK_NUMPAD_PAGEUP:
            return nkey::kPageUp;
        case WXK_UP:
        case WXK_NUMPAD_UP:
            return nkey::kUp;
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN:
            return nkey::kDown;
        case WXK_RIGHT:
        case WXK_NUMPAD_RIGHT:
            return nkey::kRight;
        case WXK_LEFT:
        case WXK_NUMPAD_LEFT:
            return nkey::kLeft;
        default:
            return -1;
    }
}

void AddItems(wxMenu& menu, const std::vector<DeditMenuItem>& items) {
    for (const DeditMenuItem& item : items) {
        const wxString label = plat::MenuLabelFromSjis(item.label);
        // Children are tested before the id because a submenu may carry id 0, which would
        // otherwise turn it into a separator. The parent menu takes ownership of the submenu.
        if (!item.children.empty()) {
            auto* sub = new wxMenu;
            AddItems(*sub, item.children);
            menu.AppendSubMenu(sub, label);
        } else if (item.id == 0) {
            menu.AppendSeparator();
        } else {
            // The id is mapped into the toolkit's range here, and TrackContextMenu maps the chosen
            // one back; the two conversions must stay a pair.
            menu.Append(platwx::WxIdFromCommand(item.id), label)->Enable(item.enabled);
        }
    }
}

}  // namespace

// Takes ownership of the pane, or makes a plain CeditNEditBase when given null, so pane_ can be
// used without a null test. wxWANTS_CHARS brings Tab, Enter and the arrows here instead of leaving
// them to dialog navigation.
CeditNEditWnd::CeditNEditWnd(wxWindow* parent, wxWindowID id, std::unique_ptr<CeditNEditBase> pane)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize,
               wxVSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      pane_(pane != nullptr ? std::move(pane) : std::make_unique<CeditNEditBase>()),
      timer_(this) {
    // The toolkit must not erase the background: OnPaint covers the client area from the buffer,
    // and an erase before it would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CeditNEditWnd::OnPaint, this);
    Bind(wxEVT_SIZE, &CeditNEditWnd::OnSize, this);
    for (const auto& type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
          wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
          wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE}) {
        Bind(type, &CeditNEditWnd::OnScroll, this);
    }
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN,
                             wxEVT_RIGHT_UP, wxEVT_MOTION, wxEVT_MOUSEWHEEL, wxEVT_ENTER_WINDOW}) {
        Bind(type, &CeditNEditWnd::OnMouse, this);
    }
    Bind(wxEVT_KEY_DOWN, &CeditNEditWnd::OnKeyDown, this);
    Bind(wxEVT_CHAR, &CeditNEditWnd::OnChar, this);
    Bind(wxEVT_SET_FOCUS, &CeditNEditWnd::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &CeditNEditWnd::OnFocus, this);
    Bind(wxEVT_TIMER, &CeditNEditWnd::OnTimer, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CeditNEditWnd::OnCaptureLost, this);
}

CeditNEditWnd::~CeditNEditWnd() {
    // The timer reports to this window, so it stops first. The toolkit also requires that a window
    // give up the mouse capture before it is destroyed.
    timer_.Stop();
    if (HasCapture()) {
        wxWindow::ReleaseMouse();
    }
}

void CeditNEditWnd::EnsureBuffer() {
    const wxSize size = GetClientSize();
    // A bitmap needs at least one pixel each way, and a window may be 0 wide or high before its
    // first layout.
    const int w = std::max(size.GetWidth(), 1);
    const int h = std::max(size.GetHeight(), 1);
    if (!buffer_.IsOk() || buffer_.GetWidth() != w || buffer_.GetHeight() != h) {
        buffer_ = wxBitmap(w, h);
        // A new bitmap holds no drawing yet, so the next paint has to fill it whole. At an
        // unchanged size the old bitmap and its content stay.
        bufferStale_ = true;
    }
}

plat::DrawSurface* CeditNEditWnd::BeginDraw() {
    // While PaintWholeBuffer runs, the buffer is already selected into its device context, and a
    // bitmap can be in only one at a time. Drawing asked for by the pane then joins the surface of
    // that paint.
    if (paintSurface_ != nullptr) {
        return paintSurface_;
    }
    EnsureBuffer();
    // A buffer the next paint draws whole takes no part drawn now: a new
    // window's pane was drawn at the open, again at the caret's first move,
    // and once more when it was first shown.
    if (bufferStale_) {
        Refresh(false);
        return nullptr;
    }
    memoryDc_.SelectObject(buffer_);
    if (!memoryDc_.IsOk()) {
        return nullptr;
    }
    surface_.emplace(memoryDc_, metrics_);
    return &*surface_;
}

void CeditNEditWnd::EndDraw() {
    if (paintSurface_ != nullptr) {
        // The surface belongs to PaintWholeBuffer, so it is only flushed here and stays usable for
        // the rest of the paint.
        paintSurface_->Flush();
        return;
    }
    // The surface draws on memoryDc_, so it ends before the bitmap is taken out. The bitmap must
    // be out before OnPaint copies it or PaintWholeBuffer selects it again.
    surface_.reset();
    memoryDc_.SelectObject(wxNullBitmap);
    Refresh(false);
}

wxBitmap CeditNEditWnd::Snapshot() {
    EnsureBuffer();
    // Painted at once, whether stale or not, so that the picture returned shows the pane as it is
    // now, without waiting for a paint event.
    PaintWholeBuffer();
    Refresh(false);
    return buffer_;
}

// Needs a buffer from EnsureBuffer. BeginDraw tests paintSurface_ before bufferStale_, so the pane
// can draw here although the stale mark is still set.
void CeditNEditWnd::PaintWholeBuffer() {
    wxMemoryDC buffer(buffer_);
    plat::WxDrawSurface surface(buffer, metrics_);
    paintSurface_ = &surface;
    pane_->OnPaint();
    // The pointer refers to a local surface and must be cleared before that goes out of scope, or
    // the next BeginDraw would hand out a dead one.
    paintSurface_ = nullptr;
    bufferStale_ = false;
}

void CeditNEditWnd::RefreshAll() {
    // Without the mark, Refresh would only copy the old buffer to the screen again.
    bufferStale_ = true;
    Refresh(false);
}

void CeditNEditWnd::OnPaint(wxPaintEvent&) {
    EnsureBuffer();
    // The toolkit requires a paint context in each paint handler, even when there is nothing new
    // to draw.
    wxPaintDC dc(this);
    // A pane that is not ready leaves the mark set, so the first paint after it becomes ready
    // draws it whole.
    if (bufferStale_ && pane_->IsReady()) {
        PaintWholeBuffer();
    }
    dc.DrawBitmap(buffer_, 0, 0);
    // The pre-edit goes over the text on the screen only, and the buffer keeps
    // the text under it. Drawn into the buffer, every paint while composing
    // had to draw the pane again, and drawing the pane (its caret placed
    // again) asked for the next paint: the window never fell idle.
    if (inputContext_.IsOpen() && !inputContext_.Preedit().empty()) {
        DrawPreedit(dc);
    }
    // The caret goes over both; the pane's caret is always its own kind.
    if (auto* caret = dynamic_cast<CeditNCaretWx*>(GetCaret())) {
        caret->Draw(dc);
    }
}

// What the input method composes, over the text at the caret in the
// editor's Japanese font: underlined, with its own cursor.
void CeditNEditWnd::DrawPreedit(wxDC& dc) {
    const wxString& text = inputContext_.Preedit();
    const wxFont& font = metrics_.Font(0, false);
    // Falls back to the window's own font when the metrics have no usable one.
    dc.SetFont(font.IsOk() ? font : GetFont());
    const wxSize extent = dc.GetTextExtent(text);
    const int height = std::max(caretHeight_, extent.GetHeight());
    const int bottom = caretY_ + height - 1;
    const wxColour ink = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    // Blanks the text beneath. The two extra pixels leave room for the cursor line when it stands
    // after the last character, at caretX_ plus the text width.
    dc.DrawRectangle(caretX_, caretY_, extent.GetWidth() + 2, height);
    dc.SetTextForeground(ink);
    // Centred in the taller of caret and text: with a caret of 20 and text of 16 it starts 2
    // pixels below caretY_.
    dc.DrawText(text, caretX_, caretY_ + (height - extent.GetHeight()) / 2);
    dc.SetPen(wxPen(ink));
    dc.DrawLine(caretX_, bottom, caretX_ + extent.GetWidth(), bottom);
    // Kept within the text, so a position of 7 in three characters puts the cursor after the
    // third.
    const int cursor =
        std::clamp(inputContext_.PreeditCursor(), 0, static_cast<int>(text.length()));
    const int cursorX = caretX_ + dc.GetTextExtent(text.Left(cursor)).GetWidth();
    dc.DrawLine(cursorX, caretY_, cursorX, bottom);
}

void CeditNEditWnd::OnSize(wxSizeEvent& event) {
    if (!pane_->IsReady()) {
        event.Skip();
        return;
    }
    const wxSize size = GetClientSize();
    // The width added is 0 here, as the client area excludes the scroll bar; any other value would
    // lay text out beyond the visible edge.
    pane_->SetPaneRect(0, 0, size.GetWidth() + ScrollBarWidth(), size.GetHeight(), 0);
    EnsureBuffer();
    // The layout has changed with the new rectangle, so the buffer is redrawn even when
    // EnsureBuffer kept the bitmap.
    bufferStale_ = true;
    Refresh(false);
    event.Skip();
}

int CeditNEditWnd::ScrollBarWidth() {
    // The core lays out the client area, which the scroll bar already left.
    return 0;
}

void CeditNEditWnd::SetScrollBar(int maximum, int position) {
    // The pane counts positions from 1, the toolkit from 0: position 5 is set as 4, and OnScroll
    // reports 4 back as 5. A negative position keeps the present one and changes the range without
    // a redraw.
    const int pos = position < 0 ? GetScrollPos(wxVERTICAL) : position - 1;
    wxWindow::SetScrollbar(wxVERTICAL, pos, 1, std::max(maximum, 1), position >= 0);
}

void CeditNEditWnd::OnScroll(wxScrollWinEvent& event) {
    if (!pane_->IsReady()) {
        event.Skip();
        return;
    }
    if (event.GetOrientation() != wxVERTICAL) {
        pane_->OnHScroll();
        return;
    }
    const wxEventType type = event.GetEventType();
    // Dragging the thumb and letting it go share one code, so the pane follows the thumb during
    // the drag. The types bound in the constructor all have a code, so -1 does not reach the pane.
    int code = -1;
    if (type == wxEVT_SCROLLWIN_LINEUP) {
        code = 0;
    } else if (type == wxEVT_SCROLLWIN_LINEDOWN) {
        code = 1;
    } else if (type == wxEVT_SCROLLWIN_PAGEUP) {
        code = 2;
    } else if (type == wxEVT_SCROLLWIN_PAGEDOWN) {
        code = 3;
    } else if (type == wxEVT_SCROLLWIN_THUMBTRACK || type == wxEVT_SCROLLWIN_THUMBRELEASE) {
        code = 4;
    } else if (type == wxEVT_SCROLLWIN_TOP) {
        code = 6;
    } else if (type == wxEVT_SCROLLWIN_BOTTOM) {
        code = 7;
    }
    pane_->OnVScroll(code, event.GetPosition() + 1);
}

bool CeditNEditWnd::HasFocus() {
    // The qualified name matters: a plain HasFocus() would call this method again without end.
    return wxWindow::HasFocus();
}

void CeditNEditWnd::CreateCaret(int width, int height) {
    // SetCaret owns the caret and deletes the one before it. A new caret stays hidden until
    // ShowCaret.
    SetCaret(new CeditNCaretWx(this, width, height));
    caretHeight_ = height;
    inputContext_.SetCaret(caretX_, caretY_, caretHeight_);
}

void CeditNEditWnd::DestroyCaret() {
    SetCaret(nullptr);
}

void CeditNEditWnd::MoveCaret(int x, int y) {
    if (wxCaret* caret = GetCaret()) {
        caret->Move(x, y);
    }
    // Kept even when there is no caret, because DrawPreedit and the input method take their place
    // from these fields.
    caretX_ = x;
    caretY_ = y;
    inputContext_.SetCaret(caretX_, caretY_, caretHeight_);
}

void CeditNEditWnd::ShowCaret(bool show) {
    if (wxCaret* caret = GetCaret()) {
        // The toolkit counts shows and hides, so calls must balance: after two hides, one show
        // does not bring the caret back.
        caret->Show(show);
    }
}

// The input method is told the caret's place as the caret moves (above),
// and is opened and closed by the user, not by the program.
void CeditNEditWnd::SetCompositionWindow(int, int, int) {}

void CeditNEditWnd::SetImeOpen(bool) {}

void CeditNEditWnd::CaptureMouse() {
    // The toolkit stacks captures, and each needs its own release. Taking at most one here lets a
    // single ReleaseMouse end it.
    if (!wxWindow::HasCapture()) {
        wxWindow::CaptureMouse();
    }
}

void CeditNEditWnd::ReleaseMouse() {
    if (wxWindow::HasCapture()) {
        wxWindow::ReleaseMouse();
    }
}

bool CeditNEditWnd::HasCapture() {
    return wxWindow::HasCapture();
}

void CeditNEditWnd::StartTimer(int milliseconds) {
    // Repeats at this interval until StopTimer; a running timer starts over with the new interval.
    timer_.Start(milliseconds);
}

void CeditNEditWnd::StopTimer() {
    timer_.Stop();
}

bool CeditNEditWnd::IsCtrlDown() {
    // Reads the key as it is at the moment of the call, whereas the event handlers pass on the
    // state stored in their event.
    return wxGetKeyState(WXK_CONTROL);
}

bool CeditNEditWnd::IsShiftDown() {
    return wxGetKeyState(WXK_SHIFT);
}

int CeditNEditWnd::WheelLines() {
    return 3;
}

void CeditNEditWnd::SetCursor(Cursor cursor) {
    // kCursorSecond has no shape of its own and shows as the arrow, like kCursorArrow.
    wxWindow::SetCursor(wxCursor(cursor == kCursorIBeam        ? wxCURSOR_IBEAM
                                 : cursor == kCursorWait       ? wxCURSOR_WAIT
                                 : cursor == kCursorLeftMargin ? wxCURSOR_RIGHT_ARROW
                                                               : wxCURSOR_ARROW));
}

void CeditNEditWnd::TrackContextMenu(const std::vector<DeditMenuItem>& items, int x, int y) {
    wxMenu menu;
    AddItems(menu, items);
    // Waits until the menu closes and returns the choice instead of sending an event; wxID_NONE
    // means that it was dismissed.
    const int chosen = GetPopupMenuSelectionFromUser(menu, x, y);
    if (chosen == wxID_NONE) {
        return;
    }
    // The chosen command is this pane's, which the menu took the focus from
    // and gets back only later; the commands that need it (undo, the
    // clipboard) must find it. It goes up the window chain to the view with
    // the program's id, as the document's own keys send it.
    SetFocus();
    wxCommandEvent command(wxEVT_MENU, platwx::CommandFromWxId(chosen));
    command.SetEventObject(this);
    ProcessWindowEvent(command);
}

void CeditNEditWnd::OnMouse(wxMouseEvent& event) {
    if (!pane_->IsReady()) {
        event.Skip();
        return;
    }
    const int x = event.GetX();
    const int y = event.GetY();
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN) {
        // A click moves the caret out from under what is being composed.
        inputContext_.Reset();
        // Focus comes before the press is passed on, so the pane handles the click with its focus
        // already set.
        if (pane_->TakesFocusOnPress()) {
            SetFocus();
        }
        pane_->OnLButtonDown(x, y, event.ShiftDown());
    } else if (type == wxEVT_LEFT_UP) {
        pane_->OnLButtonUp(x, y);
    } else if (type == wxEVT_LEFT_DCLICK) {
        pane_->OnLButtonDblClk(x, y);
    } else if (type == wxEVT_RIGHT_DOWN) {
        pane_->OnRButtonDown(x, y);
    } else if (type == wxEVT_RIGHT_UP) {
        pane_->OnRButtonUp(x, y);
    } else if (type == wxEVT_MOTION) {
        pane_->OnMouseMove(x, y, event.LeftIsDown());
        pane_->OnSetCursor(true);
    } else if (type == wxEVT_MOUSEWHEEL) {
        // Whole notches only; a touchpad's small steps add up.
        wheelRotation_ += event.GetWheelRotation();
        // Small steps collect until they make a notch: with a delta of 120, three steps of 50 give
        // 0, 0 and then 1, leaving 30. Division rounds toward zero, so -150 gives -1 and leaves
        // -30. A missing delta counts as 120.
        const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
        const int notches = wheelRotation_ / delta;
        wheelRotation_ -= notches * delta;
        for (int k = 0; k < (notches < 0 ? -notches : notches); ++k) {
            pane_->OnMouseWheel(notches, event.ControlDown(), event.ShiftDown());
        }
    } else if (type == wxEVT_ENTER_WINDOW) {
        pane_->OnSetCursor(true);
    }
    // Only the left press goes on to the toolkit's default handling; the other mouse events end
    // here.
    event.Skip(type == wxEVT_LEFT_DOWN);
}

void CeditNEditWnd::OnKeyDown(wxKeyEvent& event) {
    if (!pane_->IsReady()) {
        event.Skip();
        return;
    }
    const int command = KeyCommandOf(event.GetKeyCode());
    if (command < 0) {
        event.Skip();
        return;
    }
    // The event is not skipped, so the toolkit sends no character event for the key and a command
    // is never typed as text too.
    pane_->OnKeyCommand(command, event.ControlDown(), event.ShiftDown());
}

void CeditNEditWnd::OnChar(wxKeyEvent& event) {
    if (!pane_->IsReady()) {
        event.Skip();
        return;
    }
    // An Alt chord is a menu's mnemonic, not text.
    const wxChar unicode = event.GetUnicodeKey();
    // Control characters and Ctrl chords are left to the toolkit and the parent windows, where
    // shortcuts can pick them up.
    if (unicode == WXK_NONE || unicode < 0x20 || event.ControlDown() || event.AltDown()) {
        event.Skip();
        return;
    }
    InsertTyped(wxString(unicode));
}

void CeditNEditWnd::InsertTyped(const wxString& text) {
    if (!pane_->IsReady()) {
        return;
    }
    // The whole string is gathered first, so text of several characters reaches the pane as one
    // input and not one call per character.
    std::u32string typed;
    for (const wxUniChar c : text) {
        typed += static_cast<char32_t>(c.GetValue());
    }
    pane_->OnTyped(typed);
}

void CeditNEditWnd::OnFocus(wxFocusEvent& event) {
    if (!pane_->IsReady()) {
        event.Skip();
        return;
    }
    if (event.GetEventType() == wxEVT_SET_FOCUS) {
        pane_->OnSetFocus();
    } else {
        pane_->OnKillFocus();
    }
    // The toolkit does its own work on focus changes, so the event must go on after the pane has
    // seen it.
    event.Skip();
}

void CeditNEditWnd::OnTimer(wxTimerEvent&) {
    if (pane_->IsReady()) {
        pane_->OnTimer();
    }
}

void CeditNEditWnd::OnCaptureLost(wxMouseCaptureLostEvent&) {
    // The toolkit expects a window that captures the mouse to handle this event. The capture is
    // already gone, so there is nothing to release; only the auto-scroll timer has to stop.
    timer_.Stop();
}
