/*
 * Turns a catalogue id or a given text into one finished message and passes it to Show, which
 * decides its fate. Show first answers it automatically if confirmation is on, then keeps it if a
 * hold is in place and the style has a lone OK, and otherwise gives it to a display. Each way sets
 * the result code, so a caller must read an answer before the next message is given.
 */
#include "components/msgdesk/msgApi.h"

#include <algorithm>
#include <utility>

#include "components/msgdesk/msgCatalogue.h"
#include "components/msgdesk/msgEngineCode.h"
#include "components/msgdesk/msgFormatter.h"
#include "components/msgdesk/msgStderrDisplay.h"
#include "components/msgdesk/traceApi.h"

namespace {

// Null stands for no program display. The pointer is not owned: a display set here must live until
// it is replaced or cleared.
CmsgDisplay*& ProgramDisplaySlot() {
    static CmsgDisplay* display = nullptr;
    return display;
}

CmsgDisplay& ProgramDisplay() {
    static CmsgStderrDisplay standardError;
    CmsgDisplay* display = ProgramDisplaySlot();
    return display != nullptr ? *display : standardError;
}

}  // namespace

void CmsgApi::SetProgramDisplay(CmsgDisplay* display) {
    ProgramDisplaySlot() = display;
}

int CmsgApi::IsServerError(long engineCode) const {
    return CmsgEngineCode::IsServerError(engineCode) ? 1 : 0;
}

std::string CmsgApi::LoadStringA(unsigned messageId) const {
    if (messageId == 0) {
        return CmsgCatalogue::FailureText();
    }
    if (const std::string* text = CmsgCatalogue::Find(messageId)) {
        return *text;
    }
    return CmsgCatalogue::UnknownText(messageId);
}

void CmsgApi::ShowById(MsgOwnerWindow owner, unsigned style, unsigned messageId,
                       std::span<const CmsgArg> args) {
    CmsgMessage message{owner, style, messageId, {}};
    if (messageId == 0) {
        message.text = CmsgCatalogue::FailureText();
    } else if (const std::string* text = CmsgCatalogue::Find(messageId)) {
        // A catalogue text may name more than some callers pass (a path that
        // one caller has and another has not): what is not passed is left out.
        message.text = CmsgFormatter::Format(*text, args, CmsgFormatter::Unfilled::Drop);
    } else {
        // Without a text the arguments are still what the user needs to
        // know (a file name, a code), so they are shown after the id.
        message.text = CmsgCatalogue::UnknownText(messageId);
        // "%s" suits every kind of argument, and each call sees just one of them: a file name
        // "a.txt" and the number 5 are added as " a.txt, 5".
        for (size_t i = 0; i < args.size(); ++i) {
            message.text += (i == 0 ? " " : ", ") + CmsgFormatter::Format("%s", args.subspan(i, 1));
        }
    }
    Show(std::move(message));
}

void CmsgApi::ShowText(MsgOwnerWindow owner, unsigned style, std::string_view text,
                       std::span<const CmsgArg> args) {
    // Style codes are small and positive; a negative one is an engine
    // result code shown with an empty text.
    int engineCode = static_cast<int>(style);
    // The code went through an unsigned parameter: -100 arrives as 4294967196 and the cast gives
    // -100 back. With a text that is not empty the value is still used as a style.
    if (text.empty() && engineCode < 0) {
        Show(CmsgMessage{owner, kMsgStyleFailure, 0, CmsgEngineCode::Text(engineCode)});
        return;
    }
    Show(CmsgMessage{owner, style, 0, CmsgFormatter::Format(text, args)});
}

void CmsgApi::ControlConfirm(bool on) {
    // An off without its on stops at 0, so it cannot cancel an on that comes later.
    automatic_ = on ? automatic_ + 1 : std::max(automatic_ - 1, 0);
}

void CmsgApi::Show(CmsgMessage message) {
    if (automatic_ > 0) {
        CtraceApi::TraceFile("message %u (style 0x%x) answered automatically: %s", message.id,
                             message.style, message.text);
        // A box with OK and Cancel is not a question, so it is answered OK here and the work goes
        // on.
        resultCode_ = IsMsgQuestion(message.style) ? kMsgAnswerNo : kMsgAnswerOk;
        return;
    }
    // Only boxes with a lone OK can wait, as their answer is known beforehand.
    if (held_ != nullptr && MsgLookOf(message.style).buttons == MsgButtons::Ok) {
        held_->push_back(std::move(message));
        resultCode_ = kMsgAnswerOk;
        return;
    }
    int answer = (display_ != nullptr ? *display_ : ProgramDisplay()).Show(message);
    // Cancel is tested first because a box with Yes, No and Cancel also counts as a question, and
    // the next branch would turn its Cancel into No.
    if (IsMsgCancellable(message.style) && answer == kMsgAnswerCancel) {
        resultCode_ = kMsgAnswerCancel;
    } else if (IsMsgQuestion(message.style)) {
        resultCode_ = answer == kMsgAnswerYes ? kMsgAnswerYes : kMsgAnswerNo;
    } else {
        resultCode_ = kMsgAnswerOk;
    }
}

// The service now points into this object, and Release puts back the hold found here, so nested
// holds must end innermost first and before the service does.
CmsgFailureHold::CmsgFailureHold(CmsgApi& api) : api_(api), outer_(api.held_) {
    api_.held_ = &held_;
}

CmsgFailureHold::~CmsgFailureHold() {
    Release();
}

std::vector<std::string> CmsgFailureHold::Take() {
    std::vector<std::string> texts;
    for (CmsgMessage& message : held_) {
        texts.push_back(std::move(message.text));
    }
    held_.clear();
    return texts;
}

void CmsgFailureHold::Release() {
    if (released_) {
        return;
    }
    released_ = true;
    // The outer hold is put back before the loop. Otherwise Show would add to the very list being
    // walked. With an outer hold in place the messages move on to that one; without it they are
    // shown, and each sets the result code anew.
    api_.held_ = outer_;
    for (const CmsgMessage& message : held_) {
        api_.Show(message);
    }
    held_.clear();
}
