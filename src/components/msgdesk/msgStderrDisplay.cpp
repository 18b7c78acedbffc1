#include "components/msgdesk/msgStderrDisplay.h"

#include <string>

#include "platform/codePage.h"

namespace {

const char* KindName(unsigned style) {
    if (IsMsgQuestion(style)) {
        return "question";
    }
    if ((style & kMsgStyleError) != 0) {
        return "error";
    }
    if ((style & 0xFF00) == kMsgStyleWarning) {
        return "warning";
    }
    return "information";
}

}  // namespace

int CmsgStderrDisplay::Show(const CmsgMessage& message) {
    std::string line = "tolvane: " + std::string(KindName(message.style));
    if (message.id != 0) {
        line += " " + std::to_string(message.id);
    }
    line += ": " + plat::Utf8FromSjis(message.text);
    int answer = kMsgAnswerOk;
    if (IsMsgQuestion(message.style)) {
        line += " [answered no]";
        answer = kMsgAnswerNo;
    }
    line += "\n";
    std::fputs(line.c_str(), stream_);
    std::fflush(stream_);
    return answer;
}
