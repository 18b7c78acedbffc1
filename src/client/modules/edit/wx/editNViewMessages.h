// The registered message between an editor pane and its document view: the
// pane asks for a terminology update by posting "WM_YOUGO_UPDATE_DISP_NOTIFY"
// (0, 0) to the view's window (CeditNViewApi::PostTermUpdate), so the update
// runs after the edit that asked for it has finished; the view's handler
// renews the marks of its active pane (CeditNEditBase::OnTermUpdate).
//
// The view window realises CeditNViewApi::PostTermUpdate with
// PostTermUpdateNotify(*this) and binds its handler once with
// BindTermUpdateNotify.
#pragma once

#include <wx/event.h>

#include <functional>

class CeditNEditBase;

void PostTermUpdateNotify(wxEvtHandler& view);
// activePane answers the view's active pane, null when it has none (a print
// preview, a view being closed); the handler then does nothing.
void BindTermUpdateNotify(wxEvtHandler& view, std::function<CeditNEditBase*()> activePane);
