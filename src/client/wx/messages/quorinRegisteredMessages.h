// The program's registered messages: one list of the names through which
// windows, worker threads, the pane and translation-memory components and the
// add-in channel notify one another, with what may cross a process boundary.
//
// A message whose parameters carry a pointer (a request block, a window of
// this process) is in-process only. The few names other programs share (the
// close-all broadcasts, the set-up change, the add-in channel's notice) carry
// no pointer: where one names a window, it is an opaque identifier compared
// with our own, never dereferenced. The toolkit's event types are made from
// these identifiers by the window layer.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/registeredMessage.h"

enum class EquorinMessage {
    kReceiveDataNotify,
    kCloseAllUserDict,
    kCloseAllUserTmdb,
    kTranSetupChanged,
    kTmemSearchNotify,
    kEditChangeEquivNotify,
    kEditChangePartsNotify,
    kYougoUpdateDispNotify,
    kYougoChangeLiveUpdateModeNotify,
    kYougoHighlightNotify,
    kYougoReplaceNotify,
    kScriptEndNotify,
    kChangeIconTimerNotify,
    kChangeStyleCategory,
    kYougoExtractNotify,
    kUpdateDefwordListNotify,
    kDefwordEditDlgUpdateComboBoxesNotify,
    kSecToolbarWndNotify,
    kOptChangeTdicNotify,
    kOptRegistTdicNotify,
    kWorkAssistSwitchPaneNotify,
};

struct DquorinMessageInfo {
    EquorinMessage message;
    std::string_view name;
    // Another program registers the same name and may send it.
    bool sharedWithOtherPrograms;
    // wParam or lParam carries a pointer or a window of this process.
    bool carriesPointer;
};

// In the order of EquorinMessage.
inline constexpr std::array<DquorinMessageInfo, 21> kQuorinMessages = {{
    {EquorinMessage::kReceiveDataNotify, "TOLVANE_MSG_RECEIVE_DATA_NOTIFY", true, false},
    {EquorinMessage::kCloseAllUserDict, "VN_BROADCAST_CLOSE_ALL_USER_DICT", true, false},
    {EquorinMessage::kCloseAllUserTmdb, "VN_BROADCAST_CLOSE_ALL_USER_TMDB", true, false},
    {EquorinMessage::kTranSetupChanged, "VN_BROADCAST_TRAN_SETUP_CHANGED", true, false},
    {EquorinMessage::kTmemSearchNotify, "WM_TMEM_SEARCH_NOTIFY", false, true},
    {EquorinMessage::kEditChangeEquivNotify, "WM_EDIT_CHANGE_EQUIV_NOTIFY", false, true},
    {EquorinMessage::kEditChangePartsNotify, "WM_EDIT_CHANGE_PARTS_NOTIFY", false, true},
    {EquorinMessage::kYougoUpdateDispNotify, "WM_YOUGO_UPDATE_DISP_NOTIFY", false, false},
    {EquorinMessage::kYougoChangeLiveUpdateModeNotify, "WM_YOUGO_CHANGE_LIVE_UPDATE_MODE_NOTYFY",
     false, false},
    {EquorinMessage::kYougoHighlightNotify, "WM_YOUGO_HIGHLIGHT_NOTIFY", false, false},
    {EquorinMessage::kYougoReplaceNotify, "WM_YOUGO_REPLACE_NOTIFY", false, false},
    {EquorinMessage::kScriptEndNotify, "WM_SCRIPT_END_NOTIFY", false, false},
    {EquorinMessage::kChangeIconTimerNotify, "WM_CHANGE_ICON_TIMER_NOTIFY", false, true},
    {EquorinMessage::kChangeStyleCategory, "WM_CHANGE_STYLE_CATEGORY", false, false},
    {EquorinMessage::kYougoExtractNotify, "WM_YOUGO_EXTRACT_NOTIFY", false, false},
    {EquorinMessage::kUpdateDefwordListNotify, "WM_UPDATE_DEFWORD_LIST_NOTIFY", false, false},
    {EquorinMessage::kDefwordEditDlgUpdateComboBoxesNotify,
     "WM_DEFWORDEDITDLG_UPDATE_COMBOBOXES_NOTIFY", false, false},
    {EquorinMessage::kSecToolbarWndNotify, "WM_SECTOOLBARWNDNOTIFY", false, true},
    {EquorinMessage::kOptChangeTdicNotify, "WM_OPT_CHANGE_TDIC_NOTIFY", false, false},
    {EquorinMessage::kOptRegistTdicNotify, "WM_OPT_REGIST_TDIC_NOTIFY", false, false},
    {EquorinMessage::kWorkAssistSwitchPaneNotify, "WM_WORK_ASSIST_SWITCH_PANE_NOTIFY", false,
     false},
}};

// A name other programs share never carries a pointer: a pointer of this
// process must not be handed to, or taken from, another program.
constexpr bool NoSharedMessageCarriesPointer() {
    for (const DquorinMessageInfo& info : kQuorinMessages) {
        if (info.sharedWithOtherPrograms && info.carriesPointer) {
            return false;
        }
    }
    return true;
}
static_assert(NoSharedMessageCarriesPointer());

inline const DquorinMessageInfo& QuorinMessageInfo(EquorinMessage message) {
    return kQuorinMessages[static_cast<std::size_t>(message)];
}

// The message's identifier, registered on first use of any of them.
inline unsigned QuorinMessageId(EquorinMessage message) {
    static const std::array<unsigned, kQuorinMessages.size()> ids = [] {
        std::array<unsigned, kQuorinMessages.size()> registered{};
        for (std::size_t i = 0; i < kQuorinMessages.size(); ++i) {
            registered[i] = plat::RegisterMessage(kQuorinMessages[i].name);
        }
        return registered;
    }();
    return ids[static_cast<std::size_t>(message)];
}

// The program's message of an identifier; none for any other identifier.
inline std::optional<EquorinMessage> QuorinMessageOfId(unsigned id) {
    for (const DquorinMessageInfo& info : kQuorinMessages) {
        if (QuorinMessageId(info.message) == id) {
            return info.message;
        }
    }
    return std::nullopt;
}
