// The run states of a translation window. A run translates the sentences of
// one window in order, one sentence per step: a sentence is looked up in the
// translation memory when the document allows it, otherwise sent to the
// engine as an asynchronous request. Every step ends with a posted
// completion, so the user interface stays responsive and the user can stop
// the run at any time.
//
// The states are stateless: each kind has one object (Of), and a window's
// run names its current kind, so switching state never destroys the object
// whose operation runs. Every operation takes the running command, which
// reaches the window, pane, engine, run record and registry entry.
//
// Operations return 1 for success and 0 for failure.
//
//   state    event               action                            next
//   Done     run (DoConduct)     start, translate the first one    Conduct
//   Done     completion          end the run                       Done
//   Done     stop                mark, stop at once (Stop's stop)  Done
//   Conduct  completion          take the result, next sentence    Conduct / Done
//   Conduct  stop                mark, stop at once (Stop's stop)  Done
//   Skip     completion          translate the current sentence    Conduct
//   Skip     stop                stop at once (Stop's stop)        Done
//   Stop     stop                break, unlock, tidy up, reset     Done
#pragma once

#include <string>
#include <string_view>

#include "client/modules/cmd/trs/cmdTrsFrameRun.h"
#include "client/modules/data/store/dataNListMode.h"

class CcmdTrs;
class CdataNBase;

class CcmdTrsState {
  public:
    virtual ~CcmdTrsState() = default;

    virtual EcmdTrsStateKind Kind() const { return EcmdTrsStateKind::kBase; }
    virtual const char* ClassName() const { return "CcmdTrsState"; }
    // Shows the progress of the run.
    virtual int DoConduct(CcmdTrs& cmd);
    // Ends a run: the end message, the similar-sentence search.
    virtual int DoDone(CcmdTrs& cmd);
    // Resets a run after a stop.
    virtual int DoStop(CcmdTrs& cmd);

    // The one object of the kind.
    static CcmdTrsState& Of(EcmdTrsStateKind kind);
    // The one object of the class named ("CcmdTrsStateDone", ...); null for
    // another name.
    static CcmdTrsState* GetState(std::string_view className);

    // Stores an engine translation into its sentence.
    static void StoreResult(CcmdTrs& cmd, DcmdTrsHeldResult& result);
    // Stores the result the run holds, if any, unless the window went away.
    static void StoreHeldResult(CcmdTrs& cmd);
    // Writes the engine records the step's stored sentences left in the
    // work file's buffer; when that fails, those sentences keep their
    // translations without records, and the run's end says so.
    static void FlushStoredRecords(CcmdTrs& cmd);

    // What a sentence's source and the engine's result are read into.
    static constexpr int kSourceArea = 4096;
    static constexpr int kInfoArea = 64000;

  protected:
    // Ends the run at its last sentence: marks it finishing and posts the
    // completion that the Done state ends it with. Returns 0.
    static int FinishRun(CcmdTrs& cmd);
    // Ends the run after a refusal the engine cannot go on from: the run
    // stops as if the user had stopped it (its stop is posted). Returns 0.
    static int AbandonRun(CcmdTrs& cmd);
    // The user's stop ends the run in its own command: posted, the rest of
    // it waited in the window's queue behind paints, input and the run's own
    // next step, and the run still counted as going meanwhile.
    static int StopNow(CcmdTrs& cmd);
    // Goes on with the next sentence by a posted completion (Skip), or
    // finishes. Returns 0.
    static int NextSentence(CcmdTrs& cmd);
    // Translates the current sentence: 1 when a completion is pending and
    // the run waits in Conduct, 0 when it must not switch to Conduct. A
    // result held for the sentence before is stored once the current one
    // is with the engine, or before anything else of the current one is
    // stored.
    static int doTranslateOne(CcmdTrs& cmd);
    // Reads the sentence as doTranslateOne acts on it; changes nothing of
    // the run or of the sentences before it.
    static void ReadSentence(CcmdTrs& cmd, int sentence, DcmdTrsSentenceRead* read);
    // The sentence's source without its leading blanks; false (and empty)
    // when it has nothing else.
    static bool ReadVisibleSource(CdataNBase& store, int sentence, nstore::ListMode mode,
                                  std::string* source);
    // The memory's exact answer for the sentence read (its translation into
    // read->text when found): from the lookup made with an earlier sentence
    // of the step, or from one made now of this sentence and those after it.
    static CcmdTrsMemory::ExactAnswer ExactAnswerOf(CcmdTrs& cmd, CcmdTrsMemory& memory,
                                                    int sentence, DcmdTrsSentenceRead* read);
    // Reads the sentences after the current one, which is with the engine,
    // when half of those read before are taken, and tells the engine to
    // expect those that are its.
    static void ReadAhead(CcmdTrs& cmd);
    static void SwitchTo(CcmdTrs& cmd, EcmdTrsStateKind kind);
    // The base DoConduct: the progress of the run.
    static int ShowProgress(CcmdTrs& cmd) { return Of(EcmdTrsStateKind::kBase).DoConduct(cmd); }
    static void ClearStatusLine(CcmdTrs& cmd);
    // At the run's end: how many sentences' engine records could not be
    // written to the work file.
    static void ReportLostRecords(CcmdTrs& cmd);
    // At the run's end: the memory files another program held, which the
    // run's lookups left out; once a run, not for each sentence.
    static void ReportMemoriesInUse(CcmdTrs& cmd);
    // The sentences whose records wait unflushed lose them (a write failed).
    static void LoseUnflushedRecords(CcmdTrs& cmd);
    // Ends the wait cursor when the run shows it.
    static void EndWaitCursor(CcmdTrs& cmd);
    // Shows an engine's refusal unless the engine reports it itself.
    static void ShowEngineCode(CcmdTrs& cmd, int code);
    static bool IsFatalRefusal(int code);
};
