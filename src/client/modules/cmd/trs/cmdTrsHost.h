// What a translation run asks of the program around it beyond the command
// accessors: the poster its steps travel by, the keyboard, one-shot timers,
// the engine manager, the translation memory, the reverse-translation manager,
// the settings it reads, and the child frame's progress line, icon
// animation and activation. The application implements it, in the commands'
// services; without it no run starts.
//
// Posting convention: a run's own next step, its watchdog and the engine's
// answer to its request go to the run's sink (cmdTrsRunSink.h) by
// PostCompletion; its stop (36022) goes to the run's own child frame,
// whichever window is shown. The child frame as a target, as an owner of
// messages and as the engine manager's frame key is CmdTrsFrameTarget(frame);
// the window layer routes a command posted to a frame to that frame's active
// view.
#pragma once

#include <string>

#include "platform/commandPoster.h"

class CcmdTrsMemory;
class CmtBridgeManage;
class CquorinChildFrameApi;
class CverifyTranMgr;

namespace plat {
class KeyState;
class OneShotTimers;
}  // namespace plat

// The document options a run reads for its window.
struct DcmdTrsDocOptions {
    // The translation-memory search flags of the document (0: no lookups).
    int tmSearchFlags = 0;
    // The document searches the memory only: no machine translation.
    bool tmOnly = false;
    // [MODE] OptTranUseTM: option runs look up the memory too.
    bool optionRunUsesTm = false;
};

class CcmdTrsHost {
  public:
    virtual ~CcmdTrsHost() = default;

    virtual plat::CommandPoster& Poster() = 0;
    virtual const plat::KeyState& Keys() = 0;
    virtual plat::OneShotTimers& Timers() = 0;
    // Null before the engine manager exists.
    virtual CmtBridgeManage* GetEngineManage() = 0;
    // The translation memory (a CcmdTrsMemoryBinding over the application's
    // CtrmAccessManage), initialised again first when it needs to be; null
    // while there is none or its start-up has not finished.
    virtual CcmdTrsMemory* GetMemory() = 0;
    // The main frame's reverse-translation manager; null before the main
    // frame.
    virtual CverifyTranMgr* GetVerifyTranMgr() = 0;

    // [ENGINE] TimeOut in milliseconds.
    virtual int GetEngineTimeOut() = 0;
    // [ENGINE] MultiTranMax (negative: no limit).
    virtual int GetMultiTranMax() = 0;
    // Whether one more window of the direction may translate now.
    virtual bool CanStartTranslation(int direction) = 0;
    virtual DcmdTrsDocOptions GetDocOptions(CquorinChildFrameApi* frame) = 0;

    // The frame's progress line: position 0 starts it, position at maximum
    // ends it (the text stays for clearDelay milliseconds).
    virtual void SetProgress(CquorinChildFrameApi* frame, int position, int maximum,
                             const std::string& text, bool showTime, int clearDelay) = 0;
    // Starts or stops the icon animation that marks a translating window.
    virtual void AnimateIcon(CquorinChildFrameApi* frame, bool on) = 0;
    // Brings the frame to the front of the document area.
    virtual void ActivateFrame(CquorinChildFrameApi* frame) = 0;
    // A window's run started or ended: the toolbars show at once which
    // commands may be chosen now. A run's steps keep the event queue busy,
    // so the toolkit's idle-time update may not come before the run ends.
    virtual void RunStateChanged() = 0;
    // A completion reached its run: one level of the application's counted
    // wait cursor, which the view begins when a run starts, ends (the count
    // never goes below zero).
    virtual void EndRunWaitCursor() = 0;
    // A key press or a click of the user's waits for the window: a step
    // that takes the engine's answers as they come lets it in at once.
    virtual bool UserInputWaits() = 0;
};

// The child frame as a command target, message owner and engine frame key.
inline plat::CommandTarget CmdTrsFrameTarget(CquorinChildFrameApi* frame) {
    return static_cast<plat::CommandTarget>(frame);
}
