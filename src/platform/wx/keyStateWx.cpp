/*
 * Reads the Shift key straight from wxWidgets and holds no state.
 */
#include "platform/wx/keyStateWx.h"

#include <wx/utils.h>

namespace plat {

bool WxKeyState::IsShiftDown() const {
    return wxGetKeyState(WXK_SHIFT);
}

}  // namespace plat
