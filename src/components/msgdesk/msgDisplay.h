// Where messages are shown. The message service formats the text and hands
// each message to one display: the window shell's message boxes, standard
// error while there is no window, or a recording display in tests.
#pragma once

#include <string>

// The window a message is modal to, as the window shell knows it; null when
// the message has no owner.
using MsgOwnerWindow = const void*;

// Style codes. The kind bits say what a message is: 0x100 information,
// 0x200 warning, 0x400 a yes-or-no question, 0x2000 an error (alone or over
// the information or warning bits); the low byte is a variant of the kind.
enum : unsigned {
    kMsgStyleStatus = 0x100,        // a note or progress on the status line; no text clears it
    kMsgStyleNotice = 0x101,        // an information box
    kMsgStyleRefusal = 0x102,       // a request refused (by the engine, or input it cannot take)
    kMsgStyleWarning = 0x200,       // the command is not for this file or window
    kMsgStyleCaution = 0x201,       // the work stops or goes another way; the user may act
    kMsgStyleFailure = 0x202,       // an operation failed
    kMsgStyleStartFailure = 0x203,  // a part of start-up failed; the program runs without it
    kMsgStyleGoOnOrCancel = 0x210,  // the work goes on another way unless the user cancels it
    kMsgStyleQuestion = 0x400,      // a yes-or-no question
    kMsgStyleConfirm = 0x401,       // a yes-or-no confirmation before the work goes on
    kMsgStyleAskOrCancel = 0x410,   // a yes-or-no confirmation that may also stop the work
    kMsgStyleError = 0x2000,        // an error; with id 0, a failure with no message of its own
    kMsgStyleBell = 0x2001,         // input the editor cannot take: the desktop's bell, no text
    kMsgStyleEditError = 0x2100,    // an editing step failed or had nothing to do
    kMsgStyleEditRefusal = 0x2101,  // a change to the sentence's phrases refused
    kMsgStyleFileError = 0x2202,    // reading or writing a document's file failed
};

// Answers to a message: a question is answered yes or no, anything else is
// acknowledged; a box with a Cancel may be cancelled instead.
enum : int {
    kMsgAnswerOk = 1,
    kMsgAnswerCancel = 2,
    kMsgAnswerYes = 6,
    kMsgAnswerNo = 7,
};

// How a display shows a style: a box with an icon and buttons, the status
// line (no icon, no buttons), or the bell alone.
enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { None, Ok, YesNo, OkCancel, YesNoCancel };
struct MsgLook {
    MsgIcon icon;
    MsgButtons buttons;
    bool bell = false;
    bool operator==(const MsgLook&) const = default;
};

MsgLook MsgLookOf(unsigned style);

// True for the styles that ask a yes-or-no question.
inline bool IsMsgQuestion(unsigned style) {
    const MsgButtons buttons = MsgLookOf(style).buttons;
    return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel;
}

// True for the styles whose box has a Cancel.
inline bool IsMsgCancellable(unsigned style) {
    const MsgButtons buttons = MsgLookOf(style).buttons;
    return buttons == MsgButtons::OkCancel || buttons == MsgButtons::YesNoCancel;
}

struct CmsgMessage {
    MsgOwnerWindow owner = nullptr;
    unsigned style = 0;
    unsigned id = 0;   // catalogue id; 0 for a message given as text
    std::string text;  // final Shift-JIS text, placeholders filled
};

class CmsgDisplay {
  public:
    virtual ~CmsgDisplay() = default;
    // Shows the message and returns kMsgAnswerYes or kMsgAnswerNo for a
    // question, kMsgAnswerOk for anything else; kMsgAnswerCancel when a box
    // with a Cancel was cancelled.
    virtual int Show(const CmsgMessage& message) = 0;
};
