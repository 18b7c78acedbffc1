// The design's command ids (36000 to 57700) on the toolkit's menus and
// toolbars. The toolkit takes item ids below 0x7FFF only, so a command id
// travels on wxEVT_MENU, wxEVT_TOOL and wxEVT_UPDATE_UI shifted down by a
// fixed offset; handlers turn it back before asking the core.
#pragma once

namespace platwx {

inline constexpr int kCommandIdOffset = 30000;

// The toolkit id of a command; every design command id maps above the
// toolkit's own standard ids (5000 to 5999).
constexpr int WxIdFromCommand(int commandId) {
    return commandId - kCommandIdOffset;
}

constexpr int CommandFromWxId(int wxId) {
    return wxId + kCommandIdOffset;
}

static_assert(WxIdFromCommand(36000) > 5999 && WxIdFromCommand(57700) < 0x7FFF);

// Whether a toolkit id carries a command. Windows (the frame, its menu bar,
// panels and controls) have other ids, mostly negative ones the toolkit makes.
constexpr bool IsCommandWxId(int wxId) {
    return wxId >= WxIdFromCommand(36000) && wxId < 0x7FFF;
}

}  // namespace platwx
