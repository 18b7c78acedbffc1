/*
 * Translates a wxWidgets key event into a Windows virtual-key code plus modifier flags.
 * WindowsKeyOf folds letter case, lets VirtualKeyOf map the code, and adds the modifiers only when
 * the key has a mapping.
 */
#include "client/modules/opt/wx/optWindowsKey.h"

#include <wx/event.h>

#include "client/modules/util/keyNames.h"

namespace {

// Returns 0 for a key without a mapping, which WindowsKeyOf turns into false. Capital letters and
// digits pass through because their virtual-key codes equal their ASCII codes.
int VirtualKeyOf(int code) {
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) {
        return code;
    }
    // Both numberings are consecutive, so an offset is enough: F5 gives 0x70 + 4 = 0x74.
    if (code >= WXK_F1 && code <= WXK_F24) {
        return 0x70 + (code - WXK_F1);
    }
    if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9) {
        return 0x60 + (code - WXK_NUMPAD0);
    }
    switch (code) {
        case WXK_BACK:
            return 0x08;
        case WXK_TAB:
            return 0x09;
        // Both Enter keys share one virtual-key code, so a shortcut cannot tell them apart.
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            return 0x0D;
        case WXK_ESCAPE:
            return 0x1B;
        case WXK_SPACE:
            return 0x20;
        case WXK_PAGEUP:
            return 0x21;
        case WXK_PAGEDOWN:
            return 0x22;
        case WXK_END:
            return 0x23;
        case WXK_HOME:
            return 0x24;
        case WXK_LEFT:
            return 0x25;
        case WXK_UP:
            return 0x26;
        case WXK_RIGHT:
            return 0x27;
        case WXK_DOWN:
            return 0x28;
        case WXK_INSERT:
            return 0x2D;
        case WXK_DELETE:
        case WXK_NUMPAD_DELETE:
            return 0x2E;
        case WXK_NUMPAD_MULTIPLY:
            return 0x6A;
        case WXK_NUMPAD_ADD:
            return 0x6B;
        case WXK_NUMPAD_SUBTRACT:
            return 0x6D;
        case WXK_NUMPAD_DECIMAL:
            return 0x6E;
        case WXK_NUMPAD_DIVIDE:
            return 0x6F;
        default:
            return 0;
    }
}

}  // namespace

bool WindowsKeyOf(const wxKeyEvent& event, int* flags, int* key) {
    const int code = event.GetKeyCode();
    // VirtualKeyOf knows only capitals, so 'a' (97) becomes 'A' (65) first.
    const int virtualKey = VirtualKeyOf(code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code);
    // The outputs stay untouched on failure.
    if (virtualKey == 0) {
        return false;
    }
    *key = virtualKey;
    *flags = kAccelVirtualKey | (event.ControlDown() ? kAccelControl : 0) |
             (event.ShiftDown() ? kAccelShift : 0) | (event.AltDown() ? kAccelAlt : 0);
    return true;
}
