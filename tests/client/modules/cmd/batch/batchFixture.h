// Batch file translation over real document windows without windows: the
// file commands' fixture (settings of a temporary install tree, documents
// over real editor panes, new windows on request) with what a translation
// run needs on each window (a scripted engine, the view's run record and
// editor) and the run host of the translation tests. The batch dialog is a
// fake that fills the dialog's core as a user would and starts it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/modules/cmd/cmdDialogHost.h"
#include "client/modules/cmd/trs/cmdTrsFileRun.h"
#include "client/modules/cmd/trs/toolTrsFileRunDlgCore.h"
#include "client/modules/cmd/trsFixture.h"
#include "client/modules/file/fileCommandFixture.h"

namespace batchtest {

class FakeBatchDialogs : public CcmdDialogHost {
  public:
    bool RunTrmCollectEntryDlg(CtrmCollectEntryDlgCore&) override { return false; }
    std::unique_ptr<CcmdProgress> CreateProgress(const std::string&, int, int) override {
        return nullptr;
    }
    void RunPhraseCollectDlg(CattrPhraseCollectDlgCore&) override {}
    bool RunTrsFileRunDlg(CtoolTrsFileRunDlgCore& core) override {
        ++runs;
        return answer ? answer(core) : false;
    }

    std::function<bool(CtoolTrsFileRunDlgCore&)> answer;
    int runs = 0;
};

class BatchTest : public FileCommandTest {
  protected:
    // What a window needs to translate.
    struct RunParts {
        explicit RunParts(int direction, plat::CommandPoster* poster) : engine(direction, poster) {}
        CmtBridgeScriptedEngine engine;
        testsupport::FakeView view;
        testsupport::FakeEdit edit;
        DcmdTrsRunInfo runInfo;
    };

    void SetUp() override {
        FileCommandTest::SetUp();
        CcmdTrsRegistry::Instance().DeleteAllRunSlots();
        CcmdTrsFileRuns::Instance().Clear();
        commands.trs = &host;
        commands.dialogs = &dialogs;
        commands.status = &ui;
        Equip(*window);
        windows.openWindow = [this](const DfileOpenRequest& request, int* answer) -> CquorinDoc* {
            extra.push_back(MakeWindow(request.direction, "new"));
            Window& w = *extra.back();
            Equip(w);
            windows.documents.push_back(w.doc.get());
            services.activeChildFrame = &w.frame;
            *answer = request.path.empty() ? 1 : w.doc->OnOpenDocument(request);
            return *answer == 1 ? w.doc.get() : nullptr;
        };
        output = root + "out/";
    }
    void TearDown() override {
        CcmdTrsFileRuns::Instance().Clear();
        CcmdTrsRegistry::Instance().DeleteAllRunSlots();
        FileCommandTest::TearDown();
    }

    // Gives the window its engine, view and run (36109).
    void Equip(Window& w) {
        auto made = std::make_unique<RunParts>(w.frame.tranKind, &host.poster);
        RunParts& p = *made;
        parts[&w.frame] = std::move(made);
        w.frame.document = w.doc.get();
        w.frame.engine = &p.engine;
        w.frame.view = &p.view;
        p.view.edit = &p.edit;
        p.view.runInfo = &p.runInfo;
        p.edit.frame = &w.frame;
        p.edit.core = &w.pane;
        Execute(w, kCmdTrsInitState);
    }
    RunParts& Parts(Window& w) { return *parts.at(&w.frame); }
    void Execute(Window& w, int commandId, const DcmdArgs& args = {}) {
        CcmdTrsFactory factory(DcmdContext{&commands}, &Parts(w).edit);
        factory.Execute(commandId, args);
    }
    Window* WindowOf(plat::CommandTarget target) {
        if (CmdTrsFrameTarget(&window->frame) == target) {
            return window.get();
        }
        for (auto& w : extra) {
            if (CmdTrsFrameTarget(&w->frame) == target) {
                return w.get();
            }
        }
        return nullptr;
    }

    // The user's 36139 in the window.
    void StartBatch(Window& w) {
        Execute(w, kCmdBatchTranslate, DcmdTrsArgs{.direction = w.frame.tranKind});
    }
    // The dialog answers with these files and outputs; beside the inputs
    // when folder is empty.
    void AnswerDialog(std::vector<std::string> files, int outputType, const std::string& folder,
                      bool showConfirmations = false) {
        dialogs.answer = [=](CtoolTrsFileRunDlgCore& core) {
            core.AddFiles(files);
            core.SetOutDirType(folder.empty() ? 0 : 1);
            core.SetOutputFolder(folder);
            core.SetOutputTypeChoice(outputType - 1);
            core.SetShowConfirmations(showConfirmations);
            return core.Start();
        };
    }

    // Runs the oldest posted command or completion as the windows would;
    // false when none.
    bool Deliver() {
        std::optional<QueuedCommandPoster::Posted> posted = host.poster.Take();
        if (!posted) {
            return false;
        }
        delivered.push_back(posted->commandId);
        if (posted->IsCompletion()) {
            posted->Complete();
        } else if (posted->commandId == kCmdFileClose) {
            closed.push_back(WindowOf(posted->target));
        } else if (posted->target != nullptr) {
            if (Window* w = WindowOf(posted->target)) {
                Execute(*w, posted->commandId);
            }
        }
        return true;
    }
    int DeliverAll(int limit = 10000) {
        int n = 0;
        while (n < limit && Deliver()) {
            ++n;
        }
        return n;
    }
    // The last message of the id shown.
    std::optional<CmsgMessage> Shown(unsigned id) const {
        std::optional<CmsgMessage> found;
        for (const CmsgMessage& m : messages.Messages()) {
            if (m.id == id) {
                found = m;
            }
        }
        return found;
    }
    // An English text file of the test folder.
    std::string Text(const std::string& name, const std::string& body) {
        Write(name, body);
        return File(name);
    }
    std::string Utf8(const std::string& path) { return plat::Utf8FromSjis(Read(path)); }

    trstest::FakeHost host;
    trstest::RecordingUiStatus ui{messages};
    FakeBatchDialogs dialogs;
    std::map<CquorinChildFrameApi*, std::unique_ptr<RunParts>> parts;
    std::vector<int> delivered;
    // The windows a close was posted to.
    std::vector<Window*> closed;
    std::string output;
};

}  // namespace batchtest
