/*
 * Runs one list of style codes with their expected looks through MsgLookOf. Each row is judged a
 * second time through IsMsgQuestion and IsMsgCancellable, whose expected answers are derived from
 * the row's buttons, so the look and the two predicates have to agree for every listed code.
 */
#include "components/msgdesk/msgDisplay.h"

#include <gtest/gtest.h>

namespace {

TEST(MsgLook, EachStyleHasTheIconAndButtonsOfItsKind) {
    // Leaves out the third member, which the kMsgStyleBell row sets to true; that member alone
    // tells a bell from a status line.
    const MsgLook statusLine{MsgIcon::None, MsgButtons::None};
    const MsgLook information{MsgIcon::Information, MsgButtons::Ok};
    const MsgLook warning{MsgIcon::Warning, MsgButtons::Ok};
    const MsgLook error{MsgIcon::Error, MsgButtons::Ok};
    const MsgLook question{MsgIcon::Question, MsgButtons::YesNo};
    struct Case {
        unsigned style;
        MsgLook look;
    };
    const Case cases[] = {
        {kMsgStyleStatus, statusLine},
        {kMsgStyleNotice, information},
        {kMsgStyleRefusal, information},
        {kMsgStyleWarning, warning},
        {kMsgStyleCaution, warning},
        {kMsgStyleFailure, warning},
        {kMsgStyleStartFailure, warning},
        {kMsgStyleQuestion, question},
        {kMsgStyleConfirm, question},
        {kMsgStyleAskOrCancel, MsgLook{MsgIcon::Question, MsgButtons::YesNoCancel}},
        {kMsgStyleGoOnOrCancel, MsgLook{MsgIcon::Warning, MsgButtons::OkCancel}},
        {kMsgStyleError, error},
        {kMsgStyleBell, MsgLook{MsgIcon::None, MsgButtons::None, true}},
        {kMsgStyleEditError, error},
        {kMsgStyleEditRefusal, error},
        // The error bit over the warning bits: a failed write is an error.
        {kMsgStyleFileError, error},
        // Codes without a name fall back on their kind bits; only the plain
        // information code goes to the status line.
        {0x103, information},
        {0x2203, error},
        {0x402, question},
        {1, information},
        {0, information},
    };
    for (const Case& c : cases) {
        // The style is streamed in hex, so a failing row can be matched to its bits.
        EXPECT_EQ(MsgLookOf(c.style), c.look) << std::hex << c.style;
        // A question is a look with a No button: YesNo and YesNoCancel count, OkCancel does not.
        EXPECT_EQ(IsMsgQuestion(c.style),
                  c.look.buttons == MsgButtons::YesNo || c.look.buttons == MsgButtons::YesNoCancel)
            << std::hex << c.style;
        // YesNoCancel makes both predicates true, while OkCancel can be cancelled without being a
        // question.
        EXPECT_EQ(IsMsgCancellable(c.style), c.look.buttons == MsgButtons::OkCancel ||
                                                 c.look.buttons == MsgButtons::YesNoCancel)
            << std::hex << c.style;
    }
}

}  // namespace
