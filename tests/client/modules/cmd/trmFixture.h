// The translation-memory commands over a real pane core, reached through the
// frame, view and pane seams: a recording memory, main frame and dialog
// host, and a shared-file service whose open locks are counted while they
// live.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/modules/cmd/cmdDialogHost.h"
#include "client/modules/cmd/cmdFixture.h"
#include "client/modules/cmd/trm/cmdTrm.h"
#include "client/modules/cmd/trm/cmdTrmHost.h"
#include "client/modules/cmd/trm/cmdTrmMemory.h"
#include "client/modules/cmd/trm/trmCollectEntryDlgCore.h"
#include "client/modules/trm/trmCallbacks.h"
#include "platform/codePage.h"
#include "support/fakeQuorinAppServices.h"
#include "support/fakeQuorinFrames.h"
#include "support/fakeQuorinMainFrameServices.h"
#include "support/scriptedSharedFileMgr.h"

// Lets a test script what the collaborators of CcmdTrm answer and read back, as strings, what was
// called. TrmTest::SetUp puts the memory, host and dialog fakes into the services, Run executes
// one command against them, and the test then inspects the logs. Memory, host and dialogs keep
// separate logs, so call order can be checked within one log but not between two. Progress windows
// write into the dialogs' log, which places their positions and their closing after the entry that
// created them.
class FakeTrmMemory : public CcmdTrmMemory {
  public:
    int TMSetSentencePair(const std::string& source, const std::string& translation,
                          int flag) override {
        calls.push_back("Set(" + source + "|" + translation + "|" + std::to_string(flag) + ")");
        return 0;
    }
    void TMGetPanePair(std::string* source, std::string* translation) override {
        *source = paneSource;
        *translation = paneTranslation;
    }
    int TMAddSentencePair() override {
        calls.push_back("Add");
        // The hook runs after the call is logged and before addAnswer is read, so it can still
        // change the answer of the call in progress. The test for an empty hook is needed because
        // calling an empty std::function throws.
        if (onAdd) {
            onAdd();
        }
        return addAnswer;
    }
    int TMAddSentencePairDirect(const std::string& source, const std::string& translation,
                                int flag) override {
        calls.push_back("Direct(" + source + "|" + translation + "|" + std::to_string(flag) + ")");
        // The answer depends on the source alone; translation and flag show up only in the log.
        auto found = answers.find(source);
        return found == answers.end() ? 0 : found->second;
    }
    std::string TMGetWritableUserDBPath() override { return path; }
    int TMCloseRegDB() override {
        calls.push_back("Close");
        return 0;
    }
    int TMReopenRegDB() override {
        calls.push_back("Reopen");
        return reopenStatus;
    }
    int TMSetDocName(const std::string& name) override {
        calls.push_back("DocName(" + name + ")");
        return 0;
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& call : calls) {
            // rfind with position 0 matches only at the start of an entry. After "Close",
            // "Direct(a|b|0)" and "DocName(x)", Count("Direct(") is 1 but Count("D") is 2, so pass
            // enough of the name.
            n += call.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    }

    std::string paneSource;
    std::string paneTranslation;
    std::string path;
    int reopenStatus = 0;
    // Source -> answer of TMAddSentencePairDirect (0 when absent).
    std::map<std::string, int> answers;
    std::function<void()> onAdd;
    // The answer of TMAddSentencePair.
    int addAnswer = 0;
    std::vector<std::string> calls;
};

class FakeTrmHost : public CcmdTrmHost {
  public:
    CcmdTrmMemory* GetMemory() override { return memory; }
    bool IsTmBarVisible() override { return barVisible; }
    void ShowTmBar() override {
        // The state changes too, so a later IsTmBarVisible answers true, as after a real show.
        barVisible = true;
        calls.push_back("ShowTmBar");
    }
    std::string GetSharedTitle() override { return "shared title"; }
    void SetModal(bool modal) override { calls.push_back(modal ? "Modal" : "Modeless"); }

    // Not owned. SetUp points it at the fixture's memory; a test can set it back to null to run
    // without one.
    CcmdTrmMemory* memory = nullptr;
    bool barVisible = false;
    std::vector<std::string> calls;
};

// Cancels after the given number of sentences (never with -1).
class FakeProgress : public CcmdProgress {
  public:
    FakeProgress(int cancelAfter, std::vector<std::string>& calls)
        : cancelAfter_(cancelAfter), calls_(calls) {}
    ~FakeProgress() override { calls_.push_back("ProgressClosed"); }
    // Counts queries, so it matches sentences only if the caller asks once for each. With
    // cancelAfter 2 the first two queries answer false, and the third and later ones true. With -1
    // the counter is not touched.
    bool IsCancelled() const override { return cancelAfter_ >= 0 && asked_++ >= cancelAfter_; }
    void SetPos(int position) override {
        calls_.push_back("Pos(" + std::to_string(position) + ")");
    }
    void SetText(const std::string&) override {}

  private:
    int cancelAfter_;
    mutable int asked_ = 0;
    // Refers to the log of the FakeCmdDialogs that created it, which must outlive this object
    // because the destructor still writes there.
    std::vector<std::string>& calls_;
};

class FakeCmdDialogs : public CcmdDialogHost {
  public:
    bool RunTrmCollectEntryDlg(CtrmCollectEntryDlgCore& core) override {
        calls.push_back("CollectEntryDlg");
        // The callback plays the user: it works on the core and returns the dialog's result.
        // Without a callback the dialog reports false.
        return answer ? answer(core) : false;
    }
    std::unique_ptr<CcmdProgress> CreateProgress(const std::string&, int low, int high) override {
        calls.push_back("Progress(" + std::to_string(low) + "," + std::to_string(high) + ")");
        // cancelAfter is copied here, so set it before the command runs; a later change does not
        // reach an open progress window.
        return std::make_unique<FakeProgress>(cancelAfter, calls);
    }
    void RunPhraseCollectDlg(CattrPhraseCollectDlgCore&) override {
        calls.push_back("PhraseCollectDlg");
    }
    bool RunTrsFileRunDlg(CtoolTrsFileRunDlgCore&) override {
        calls.push_back("TrsFileRunDlg");
        return false;
    }

    std::function<bool(CtrmCollectEntryDlgCore&)> answer;
    int cancelAfter = -1;
    std::vector<std::string> calls;
};

// Open locks count themselves while they live.
class LockCountingSharedFileMgr : public testsupport::ScriptedSharedFileMgr {
  public:
    std::unique_ptr<OpenLocker> CreateOpenLocker(int type, std::string_view path, int access,
                                                 int* status) override {
        // The scripted manager decides success and gets the status pointer. Its own lock serves
        // only as a yes or no: it is released on return and a CountedLock is handed out instead. A
        // null result leaves liveLocks unchanged.
        std::unique_ptr<OpenLocker> made =
            ScriptedSharedFileMgr::CreateOpenLocker(type, path, access, status);
        return made != nullptr ? std::make_unique<CountedLock>(liveLocks) : nullptr;
    }
    int liveLocks = 0;

  private:
    class CountedLock : public OpenLocker {
      public:
        explicit CountedLock(int& live) : live_(live) { ++live_; }
        ~CountedLock() override { --live_; }

      private:
        // Refers to the manager's liveLocks, so the manager must outlive the locks it hands out.
        int& live_;
    };
};

class TrmTest : public CmdTest {
  public:
    void SetUp() override {
        CmdTest::SetUp();
        host.memory = &memory;
        services.trm = &host;
        services.dialogs = &dialogs;
    }
    void TearDown() override { trm_callbacks::Reset(); }
    int Run(int id) {
        // A new command object for each call, so two Run calls share state only through the
        // services and whatever lives outside the command.
        CcmdTrm command(Context());
        return command.Execute(id);
    }
    void Caret(int sentence, int offset = 0, int side = 0) {
        // A selection left by an earlier step is cleared first, so the command meets a plain
        // caret.
        pane->ClearSelection(0);
        pane->SetCaretPos({.sentence = sentence, .offset = offset, .side = nstore::SideOf(side)});
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const CmsgMessage& m : messages.Messages()) {
            out.push_back(m.text);
        }
        return out;
    }
    // Expected texts are written as UTF-8 literals but messages are recorded in Shift-JIS, so
    // convert them before comparing with Texts().
    static std::string J(const char* utf8) { return plat::Sjis(utf8); }

    FakeTrmMemory memory;
    FakeTrmHost host;
    FakeCmdDialogs dialogs;
};
