// The administrator-key dialog's copy: the key goes to the clipboard as
// text. A clipboard that cannot be opened or emptied is left as it was.
#pragma once

#include <string_view>

#include "platform/clipboard.h"

// True when the key is on the clipboard.
bool CopyAdminKeyToClipboard(plat::Clipboard& clipboard, std::string_view key);
