// The size a top-level window shows at first.
#pragma once

#include <wx/gdicmn.h>

class wxTopLevelWindow;

namespace platwx {

// Sizes a window that has not shown yet to size, its whole size with the
// frame (-1 keeps that side), so that it shows at once at that size. A
// whole size given as such defers the show until the window manager has
// told the frame, and the window is first laid out in the stub size it has
// before: lists, buttons and check boxes squeezed lower than GTK can draw.
void SetSizeBeforeShow(wxTopLevelWindow& window, wxSize size);

}  // namespace platwx
