#include "platform/wx/showSizeWx.h"

#include <wx/toplevel.h>

namespace platwx {

void SetSizeBeforeShow(wxTopLevelWindow& window, wxSize size) {
    size.SetDefaults(window.GetSize());
    // A client size shows the window at once.
    window.SetClientSize(window.WindowToClientSize(size));
}

}  // namespace platwx
