#include "components/msgdesk/msgDisplay.h"

MsgLook MsgLookOf(unsigned style) {
    constexpr MsgLook kStatusLine{MsgIcon::None, MsgButtons::None};
    constexpr MsgLook kInformation{MsgIcon::Information, MsgButtons::Ok};
    constexpr MsgLook kWarning{MsgIcon::Warning, MsgButtons::Ok};
    constexpr MsgLook kError{MsgIcon::Error, MsgButtons::Ok};
    constexpr MsgLook kQuestion{MsgIcon::Question, MsgButtons::YesNo};
    if (style == kMsgStyleAskOrCancel) {
        return MsgLook{MsgIcon::Question, MsgButtons::YesNoCancel};
    }
    if (style == kMsgStyleGoOnOrCancel) {
        return MsgLook{MsgIcon::Warning, MsgButtons::OkCancel};
    }
    if (style == kMsgStyleStatus) {
        // A box for each would stop the user at every step of a long
        // operation.
        return kStatusLine;
    }
    if (style == kMsgStyleBell) {
        // A box for a refused key would take the keys that follow.
        return MsgLook{MsgIcon::None, MsgButtons::None, true};
    }
    if ((style & kMsgStyleError) != 0) {
        return kError;
    }
    switch (style & 0xFF00) {
        case kMsgStyleQuestion:
            return kQuestion;
        case kMsgStyleWarning:
            return kWarning;
        default:
            return kInformation;
    }
}
