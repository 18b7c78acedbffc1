// The message service: shows a message named by catalogue id (40000-42999)
// or given as text, with a style code, and keeps the answer to the last
// question. The catalogue text and a given text are both formats whose
// placeholders the arguments fill; data from outside (file names, engine
// texts) is passed as an argument, never as the text.
//
// An engine refusal without a message of its own is shown with the engine
// result code in place of the style and an empty text: Display(code, "").
//
// The main frame owns one object. It is used on the user-interface thread
// only, as windows are.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "components/msgdesk/msgArg.h"
#include "components/msgdesk/msgDisplay.h"

class CmsgApi {
  public:
    // Shows messages on the program's display (below) until a display is set.
    CmsgApi() = default;
    explicit CmsgApi(CmsgDisplay& display) : display_(&display) {}

    void SetDisplay(CmsgDisplay& display) { display_ = &display; }

    // Where a service without a display of its own shows its messages: the
    // program's message boxes while it has windows (the main frame sets them
    // and clears them with null when it goes), standard error otherwise. A
    // service made by code that has no window at hand still reaches the user,
    // so nobody answers a question the user was not shown.
    static void SetProgramDisplay(CmsgDisplay* display);

    template <class... Args>
    void Display(unsigned style, unsigned messageId, const Args&... args) {
        const std::array<CmsgArg, sizeof...(Args)> list{CmsgArg(args)...};
        ShowById(nullptr, style, messageId, list);
    }
    template <class... Args>
    void Display(unsigned style, std::string_view text, const Args&... args) {
        const std::array<CmsgArg, sizeof...(Args)> list{CmsgArg(args)...};
        ShowText(nullptr, style, text, list);
    }
    template <class... Args>
    void Display(MsgOwnerWindow owner, unsigned style, unsigned messageId, const Args&... args) {
        const std::array<CmsgArg, sizeof...(Args)> list{CmsgArg(args)...};
        ShowById(owner, style, messageId, list);
    }
    template <class... Args>
    void Display(MsgOwnerWindow owner, unsigned style, std::string_view text, const Args&... args) {
        const std::array<CmsgArg, sizeof...(Args)> list{CmsgArg(args)...};
        ShowText(owner, style, text, list);
    }

    // Shows a message another service formatted (one that work on a worker
    // thread gave), as if it were given here: its answer is kept here.
    void Reshow(const CmsgMessage& message) { Show(message); }

    // The answer to the last message: kMsgAnswerYes (6) or kMsgAnswerNo (7)
    // after a question, kMsgAnswerOk after any other message,
    // kMsgAnswerCancel (2) after a box with a Cancel that was cancelled, 0
    // before the first message.
    int GetResultCode() const { return resultCode_; }

    // Non-zero when the engine result code is a failure of the engine server,
    // which the engine component reports itself; the caller then shows
    // nothing further.
    int IsServerError(long engineCode) const;

    // Automatic confirmation, for work that runs without the user watching
    // (a batch translation, the equivalents under the pointer): while on,
    // no message is shown; each goes to the trace log and a question is
    // answered No. Counted: every on needs its off.
    void ControlConfirm(bool on);
    bool IsConfirmAutomatic() const { return automatic_ > 0; }

    // The catalogue text of an id, placeholders unfilled; for an id the
    // catalogue lacks, a text that names the id.
    std::string LoadStringA(unsigned messageId) const;

  private:
    friend class CmsgFailureHold;

    void ShowById(MsgOwnerWindow owner, unsigned style, unsigned messageId,
                  std::span<const CmsgArg> args);
    void ShowText(MsgOwnerWindow owner, unsigned style, std::string_view text,
                  std::span<const CmsgArg> args);
    void Show(CmsgMessage message);

    CmsgDisplay* display_ = nullptr;
    int resultCode_ = 0;
    int automatic_ = 0;
    // The messages a CmsgFailureHold keeps instead of showing; null without one.
    std::vector<CmsgMessage>* held_ = nullptr;
};

// Keeps the messages a message service is given while the hold is in place
// and that only tell (failures, warnings, refusals, notices), instead of
// showing them: work that may end refused says in one box of its own why,
// from the reasons it takes. Questions, the status line and the bell go on
// as ever. What is not taken is shown, as it was given, when the hold is
// released or ends. Holds nest: the inner one keeps what is given while it
// is in place.
class CmsgFailureHold {
  public:
    explicit CmsgFailureHold(CmsgApi& api);
    ~CmsgFailureHold();
    CmsgFailureHold(const CmsgFailureHold&) = delete;
    CmsgFailureHold& operator=(const CmsgFailureHold&) = delete;

    // The texts kept so far, in the order given; they are not shown later.
    std::vector<std::string> Take();
    // Ends the hold and shows what it kept.
    void Release();

  private:
    CmsgApi& api_;
    std::vector<CmsgMessage> held_;
    std::vector<CmsgMessage>* outer_;
    bool released_ = false;
};
