/*
 * Turns a message into text such as "tolvane: error 12: ..." and answers at once, without waiting
 * for input. A message whose look has the bell is not written.
 */
#include "components/msgdesk/msgStderrDisplay.h"

#include <string>

#include "platform/codePage.h"

namespace {

const char* KindName(unsigned style) {
    switch (MsgLookOf(style).icon) {
        case MsgIcon::Question:
            return "question";
        case MsgIcon::Error:
            return "error";
        case MsgIcon::Warning:
            return "warning";
        default:
            return "information";
    }
}

}  // namespace

int CmsgStderrDisplay::Show(const CmsgMessage& message) {
    // Without a window nobody is typing into one.
    if (MsgLookOf(message.style).bell) {
        return kMsgAnswerOk;
    }
    std::string line = "tolvane: " + std::string(KindName(message.style));
    if (message.id != 0) {
        line += " " + std::to_string(message.id);
    }
    line += ": " + plat::Utf8FromSjis(message.text);
    int answer = kMsgAnswerOk;
    // A box with a Cancel that is not a question keeps the OK answer and gets no note.
    if (IsMsgQuestion(message.style)) {
        line += " [answered no]";
        answer = kMsgAnswerNo;
    }
    line += "\n";
    std::fputs(line.c_str(), stream_);
    // The stream may be a buffered one given to the constructor, so the line is pushed out before
    // the caller goes on.
    std::fflush(stream_);
    return answer;
}
