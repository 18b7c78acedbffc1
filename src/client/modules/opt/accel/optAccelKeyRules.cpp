// Which keys may be shortcuts, and the order a command's keys are sorted in.
#include "client/modules/opt/accel/optAccelDataMgr.h"
#include "client/modules/util/keyNames.h"

namespace {

constexpr int kModifierMask = kAccelShift | kAccelControl | kAccelAlt;

bool IsLetterOrDigit(int code) {
    return (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9');
}

bool IsFunctionKey(int code) {
    return code >= 0x70 && code <= 0x87;
}

// Numeric-pad digits and operators (Separator 0x6C excluded).
bool IsNumPadKey(int code) {
    return code >= 0x60 && code <= 0x6F && code != 0x6C;
}

// Back Space, Enter, Page Up to Down arrow, Insert, Delete.
bool IsEditingKey(int code) {
    return code == 0x08 || code == 0x0D || (code >= 0x21 && code <= 0x28) || code == 0x2D ||
           code == 0x2E;
}

// The order of the tests matters: three modifiers first, then pairs, then single ones, because
// each test ignores the modifiers it does not name. Ctrl+Shift gives 5; with the Shift test first
// it would give 3.
int ModifierGroup(int flags) {
    const bool ctrl = flags & kAccelControl;
    const bool alt = flags & kAccelAlt;
    const bool shift = flags & kAccelShift;
    if (ctrl && alt && shift) {
        return 7;
    }
    if (alt && shift) {
        return 6;
    }
    if (ctrl && shift) {
        return 5;
    }
    if (ctrl && alt) {
        return 4;
    }
    if (shift) {
        return 3;
    }
    if (alt) {
        return 2;
    }
    return ctrl ? 1 : 0;
}

// Ranks stay below 1000 so that they never spill into the next modifier group. The offsets give
// each range its own block: F1 (112 - 12) starts at 100, 'A' (65 + 135) at 200, '0' (48 + 252) at
// 300.
int KeyRank(int code) {
    if (code == 0x1B) {
        return 0;
    }
    if (IsFunctionKey(code)) {
        return code - 12;
    }
    if (code >= 'A' && code <= 'Z') {
        return code + 135;
    }
    if (code >= '0' && code <= '9') {
        return code + 252;
    }
    switch (code) {
        case 0x20:
            return 400;
        case 0x0D:
            return 410;
        case 0x08:
            return 420;
        case 0x2D:
            return 430;
        case 0x2E:
            return 431;
        case 0x23:
            return 440;
        case 0x24:
            return 441;
        case 0x21:
            return 450;
        case 0x22:
            return 451;
        case 0x6A:
            return 500;
        case 0x6B:
            return 501;
        default:
            break;
    }
    if (code >= 0x25 && code <= 0x28) {
        return 460 + code - 0x25;
    }
    if (code >= 0x6D && code <= 0x6F) {
        return 510 + code - 0x6D;
    }
    if (code >= 0x60 && code <= 0x69) {
        return 520 + code - 0x60;
    }
    // Codes without a place of their own share this rank and sort last within their modifier
    // group.
    return 999;
}

}  // namespace

// Ctrl+S gives 1 * 1000 + (83 + 135) = 1218 and plain F3 gives 102, so F3 sorts first.
int CoptAccelDataMgr::GetKeyOrder(AccelKey key) {
    int code = 0;
    int flags = 0;
    SplitAccelKey(key, &code, &flags);
    return ModifierGroup(flags) * 1000 + KeyRank(code);
}

// The sign gives the order. Zero does not prove the keys equal: two different codes of rank 999
// with the same modifiers also compare as zero.
int CoptAccelDataMgr::CompareKey(AccelKey a, AccelKey b) {
    return a == b ? 0 : GetKeyOrder(a) - GetKeyOrder(b);
}

bool CoptAccelDataMgr::IsAssignableKey(AccelKey key) {
    int code = 0;
    int flags = 0;
    SplitAccelKey(key, &code, &flags);
    // Both bits must be set, and no bits other than these and the three modifiers are accepted.
    const int required = kAccelVirtualKey | kAccelNoHighlight;
    if ((flags & required) != required || (flags & ~(required | kModifierMask)) != 0) {
        return false;
    }
    if (code == 0x1B || IsFunctionKey(code)) {
        return true;
    }
    // Shift alone is not enough here, because Shift with a letter is ordinary typing; Ctrl or Alt
    // has to be held.
    if (IsLetterOrDigit(code) || IsNumPadKey(code) || code == 0x20) {
        return (flags & (kAccelControl | kAccelAlt)) != 0;
    }
    // Shift alone does suffice for these: Shift+Enter passes, plain Enter is refused.
    if (IsEditingKey(code)) {
        return (flags & kModifierMask) != 0;
    }
    return false;
}

// Sorts each command's keys in place by exchange: after the pass for j, slot j holds the lowest
// rank of those left. The first key is the one shown in menus, so this order decides which
// shortcut the user sees there.
void CoptAccelDataMgr::SortKeys(CoptAccelData& keys) const {
    for (int e = 0; e < keys.GetCount(); ++e) {
        CoptAccelParam* param = keys.GetAt(e);
        for (int j = 0; j < param->GetKeyCount(); ++j) {
            for (int k = j + 1; k < param->GetKeyCount(); ++k) {
                if (CompareKey(param->GetKeyAt(j), param->GetKeyAt(k)) > 0) {
                    param->SwapKeys(j, k);
                }
            }
        }
    }
}
