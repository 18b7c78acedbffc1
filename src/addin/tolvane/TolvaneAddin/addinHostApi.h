// What the add-in's core needs of the word processor it lives in: its
// toolbar, the active document and its caption, starting the program,
// messages, and a way to run the monitor's notices on the user-interface
// thread. Every call but PostNotice comes from that thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "addin/tolvane/TolvaneAddin/addinDocumentApi.h"

enum class EaddinButton {
    kNext,
    kForward,
    kSend,
    kReceive,
    kRun,
    kOptimize,
    kOption,
};

enum class EaddinNoticeKind {
    // A record of the program waits (the add-in is not replacing).
    kRecordWaiting,
    // The program came or went, or started anew.
    kPresenceChanged,
    // A highlighted sentence waits to be cleared once the selection leaves it.
    kClearHighlight,
    // Every monitor cycle: the caption check.
    kTick,
    // A record could not be sent in its time.
    kSendFailed,
};

struct DaddinNotice {
    EaddinNoticeKind kind = EaddinNoticeKind::kTick;
    // kPresenceChanged: whether the program is there, and its start.
    bool present = false;
    std::uint32_t generation = 0;
};

class CaddinHostApi {
  public:
    virtual ~CaddinHostApi() = default;

    virtual void SetButtonEnabled(EaddinButton button, bool enabled) = 0;
    // The edition menu: one item per name, the item `chosen` pressed (none
    // for -1).
    virtual void ShowEditions(const std::vector<std::string>& names, int chosen) = 0;

    // The active document; null when none is open. The same object stands
    // for the same document while it stays open.
    virtual CaddinDocumentApi* ActiveDocument() = 0;
    // The caption of the active document's window (Shift-JIS); false when
    // no document is open.
    virtual bool DocumentCaption(std::string* caption) = 0;

    // Starts the program; false when it could not be started.
    virtual bool LaunchProgram(const std::string& path) = 0;
    // Brings the running program's window to the front (the program raises
    // itself when started again).
    virtual void RaiseProgram(const std::string& path) = 0;

    // Messages titled "Tolvane アドイン" (Shift-JIS texts).
    virtual void ShowMessage(const std::string& text) = 0;
    virtual bool AskYesNo(const std::string& text) = 0;

    // From the monitor's thread: the host calls CConnect::HandleNotice with
    // the notice on its user-interface thread.
    virtual void PostNotice(const DaddinNotice& notice) = 0;
};
