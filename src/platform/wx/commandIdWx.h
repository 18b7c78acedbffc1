// The program's command ids (36000 to 57700) on the toolkit's menus and
// toolbars. The toolkit takes item ids below 0x7FFF only, so a command id
// travels on wxEVT_MENU, wxEVT_TOOL and wxEVT_UPDATE_UI shifted down by a
// fixed offset; handlers turn it back before asking the core.
#pragma once

namespace platwx {

inline constexpr int kCommandIdOffset = 30000;
inline constexpr int kFirstCommandId = 36000;
inline constexpr int kLastCommandId = 57700;

// The toolkit id of a command; every program command id maps above the
// toolkit's own standard ids (5000 to 5999).
constexpr int WxIdFromCommand(int commandId) {
    return commandId - kCommandIdOffset;
}

constexpr int CommandFromWxId(int wxId) {
    return wxId + kCommandIdOffset;
}

static_assert(WxIdFromCommand(kFirstCommandId) > 5999 && WxIdFromCommand(kLastCommandId) < 0x7FFF);

// Whether a toolkit id carries a command. Windows (the frame, its menu bar,
// panels and controls) have other ids, mostly negative ones the toolkit makes.
constexpr bool IsCommandWxId(int wxId) {
    return wxId >= WxIdFromCommand(kFirstCommandId) && wxId < 0x7FFF;
}

// The command an event's id carries, 0 for a window's id. Menus and toolbars
// send toolkit ids; a document's windows send the program's own ids to each
// other, and what they leave unhandled rises to the main frame as it is. The
// two ranges never overlap.
constexpr int CommandOfEventId(int id) {
    if (id >= kFirstCommandId && id <= kLastCommandId) {
        return id;
    }
    return IsCommandWxId(id) ? CommandFromWxId(id) : 0;
}

static_assert(CommandOfEventId(WxIdFromCommand(kFirstCommandId)) == kFirstCommandId &&
              CommandOfEventId(kLastCommandId) == kLastCommandId && CommandOfEventId(-100) == 0);

}  // namespace platwx
