/*
 * Opens the clipboard, empties it before setting the key, and closes it even when either step
 * fails.
 */
#include "client/modules/tool/share/toolAdminKeyCopy.h"

bool CopyAdminKeyToClipboard(plat::Clipboard& clipboard, std::string_view key) {
    if (!clipboard.Open()) {
        return false;
    }
    const bool copied = clipboard.Empty() && clipboard.SetText(key);
    clipboard.Close();
    return copied;
}
