// The command object of the translation commands: starting, stepping and
// stopping a run, the run states of the windows, sentence locks, the
// synchronous translation the translation memory asks for, and the hand-over
// to reverse translation and translation annotation. Its factory gives it
// the frame of the editor pane the factory belongs to, or none (the
// application's active child frame).
//
// Commands (Execute):
//   36021, 36055-36059, 36140-36152, 36167  start a run over the range and
//       with the option the id names (CcmdTrsStateDone::DoConduct)
//   36022            stop: cancels a reverse translation, else stops the window's run (posted
//   twice: the first
//                    marks the run, the second finishes the stop)
//   36139            batch file translation in the direction of the arguments
//   36153 / 36154    a file of the E->J / J->E batch is done: save it, go on
//   36109 / 36110    a translation window appears / goes away: gives it a
//                    run (and a run id) / ends and frees it. 36110 must come
//                    while the window's engine connection still exists.
//   36111-36113      translation lock / user lock / unlock the selection
//   36170 / 36171    the translation settings of the document's style /
//                    the style manager, in the arguments' direction (36171
//                    also takes their select-only flag)
//   36179 / 36180    the defined-word settings / a defined word prepared
//                    from the selection and its engine equivalent
//   36189, 36190     annotation start (its window count only: the main
//                    frame has no work-assist pane to annotate in) and
//                    engine answer (nothing to finish)
//   37253, 37254     reverse translation start and engine answer
// A run's steps and its engine's answers are no commands: they reach the
// run through its sink (cmdTrsRunSink.h), which makes a command on the run's
// window and calls Complete. A command or completion that reaches a
// window's run while one of that run's state operations is still running
// (its step pumps messages) waits until that operation has returned, and
// then runs in order.
#pragma once

#include <cstdint>
#include <string>

#include "client/modules/cmd/cmdFactory.h"
#include "client/modules/cmd/trs/cmdTrsFrameRun.h"
#include "client/modules/trm/trmTranslateRequestApi.h"
#include "platform/commandPoster.h"

class CcmdTrsHost;
class CdataDocParam;
class CdataNBase;
class CeditNEditBase;
class CmtBridgeParam;
class CquorinEditApi;
class CtoolTrsFileRunState;

class CcmdTrs : public CcmdFamilyBase<DcmdTrsArgs>, public CtrmTranslateRequestApi {
  public:
    using CcmdFamilyBase::CcmdFamilyBase;

    int Execute(int commandId, const DcmdTrsArgs& args) override;
    // Whether a run is in progress for the command's frame.
    int IsBusy(int commandId) override;
    // 1 while a reverse translation runs (for this frame in
    // multi-server mode), or while the frame's run is in any state but
    // Done; 0 otherwise.
    int IsTranslating();
    // The translation memory's request: the block's source translated with
    // the frame's engine before this returns (locked around it unless the
    // frame's run holds the lock), the translation left in the block, the
    // engine's code in its result code. 1 when the block holds a
    // translation.
    int TranslateParam(CmtBridgeParam* block) override;
    // A completion the run awaits, from its sink: the Done operation of the
    // run's state, or its Stop operation for the rest of a stop.
    int Complete(DcmdTrsFrameRun& run, std::uint32_t sequence);

    // ---- What the run states use while an operation of theirs runs ----
    DcmdTrsFrameRun& Run() const { return *m_pRun; }
    // The editor pane core and its store; null without a pane.
    CeditNEditBase* Pane() const;
    CdataNBase* Store() const;
    CcmdTrsHost& Host() const { return *m_pHost; }
    // The id of the command the operation serves.
    int CommandId() const { return m_nCommandId; }
    bool IsMultiServer() const;
    // The state of the run becomes the kind's.
    void SetState(EcmdTrsStateKind kind) { m_pRun->state = kind; }
    // The run's own next step and the stop of a run it abandons, to its
    // sink (so that neither reaches a later run of the window); a command to
    // the main window.
    void PostCompletion();
    void PostStop();
    void PostToMainWindow(int commandId);
    // A run starts: its sink, which its steps and the engine's answers
    // reach it by until it ends.
    void OpenSink();
    // Lets one pending message run; false when the window went away
    // meanwhile (nothing of it may be touched then).
    bool PumpOnce();
    // Tells the host when the window starts or stops running, so that the
    // commands on a run (the stop, its key and button) follow at once.
    void AnnounceRunState();
    // The engine's answer is awaited for 1.5 times [ENGINE] TimeOut; then
    // the watchdog marks the run and posts its completion.
    void StartWatchdog();
    void StopWatchdog();
    // The frame is the application's active child frame.
    bool IsActiveFrame() const;
    // The frame as target, message owner and engine key.
    plat::CommandTarget FrameTarget() const;
    // Unlocks the engine when this window holds its lock; a refused unlock
    // is traced.
    void UnlockEngine(const char* where);
    // Tells the engine manager that the window no longer runs.
    void EndAction();
    // The batch state when the window's run translates a file of a batch;
    // null otherwise.
    CtoolTrsFileRunState* FileRunState() const;
    // The run of a batch file ended (or was stopped, which stops the
    // batch): the batch's end command is posted to the window.
    void EndFileOfRun(bool stopped);

  private:
    // The operation on the run of the command's frame.
    int DispatchOwn(DcmdTrsFrameRun::Operation operation, int commandId);
    // sequence: a completion's number (kOpDone), else unused.
    int Dispatch(DcmdTrsFrameRun* run, DcmdTrsFrameRun::Operation operation, int commandId,
                 std::uint32_t sequence);
    int RunOperation(DcmdTrsFrameRun::Operation operation, int commandId);
    // After a completion: the answers the engine has ready within a slice
    // of time are taken at once, each as its completion would, so a run does
    // not go through the window's event loop for every sentence; one not yet
    // there ends the step, and a key press or click of the user's that waits
    // ends the slice, and is let in.
    void TakeAnswersAsTheyCome(int commandId);
    // Lets the user's waiting input in within the step: what it asks of the
    // window runs at the step's end.
    void LetInputIn();
    // Multi-server mode: as many windows of the direction translate as
    // [ENGINE] MultiTranMax allows.
    bool TooManyTranslating(CcmdTrsHost& host) const;
    int execTrsRun(int commandId);
    int execTrsStop();
    int execTrsFileRun(int direction);
    // Opens the batch's current file into its window and starts its run.
    int ContinueFileRun(int direction);
    int FileRunEnd(int commandId);
    // Forgets the batch and shows its end message; restoreDocument gives the
    // window its document back as it was before the batch.
    void FinishFileRun(int direction, bool restoreDocument);
    void StopFileRunOfClosingFrame();
    int initState();
    int clearState();
    int SetLock(int kind);
    int StartAnnotation();
    int TranslationSettings(int direction);
    int StyleDialog(int direction, int selectOnly);
    int DefinedWords();
    int QueryEquivalent();
    // The word and, for a noun, its translation from the engine's word
    // correspondence at the caret; each stays as it is when the sentence or
    // the engine cannot give it.
    void FindEquivalent(CeditNEditBase& pane, CdataDocParam* param, std::string* word,
                        std::string* translation);

    DcmdTrsFrameRun* m_pRun = nullptr;
    CcmdTrsHost* m_pHost = nullptr;
    int m_nCommandId = 0;
};

class CcmdTrsFactory : public CcmdFactory {
  public:
    // edit: the pane whose frame every command works on; null for the
    // context's frame.
    CcmdTrsFactory(const DcmdContext& context, CquorinEditApi* edit)
        : CcmdFactory(context), m_pEdit(edit) {}

    std::unique_ptr<CcmdBase> Create() override;

  private:
    CquorinEditApi* m_pEdit;
};
