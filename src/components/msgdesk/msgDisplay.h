// Where messages are shown. The message service formats the text and hands
// each message to one display: the window shell's message boxes, standard
// error while there is no window, or a recording display in tests.
#pragma once

#include <string>

// The window a message is modal to, as the window shell knows it; null when
// the message has no owner.
using MsgOwnerWindow = const void*;

// Style codes the program passes. The high byte says what kind of message it
// is; the low bits are variants of one kind.
enum : unsigned {
    kMsgStyleInformation = 0x100,
    kMsgStyleWarning = 0x200,
    kMsgStyleQuestion = 0x400,
    kMsgStyleError = 0x2000,
};

// Answers to a message: a question is answered yes or no, anything else is
// acknowledged.
enum : int {
    kMsgAnswerOk = 1,
    kMsgAnswerYes = 6,
    kMsgAnswerNo = 7,
};

// True for the styles that ask a yes-or-no question (0x400, 0x401).
constexpr bool IsMsgQuestion(unsigned style) {
    return (style & 0xFF00) == kMsgStyleQuestion;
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
    // question, kMsgAnswerOk for anything else.
    virtual int Show(const CmsgMessage& message) = 0;
};
