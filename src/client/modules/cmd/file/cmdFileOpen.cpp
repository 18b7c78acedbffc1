// CcmdFile: the open and insert processes, each a run of the open steps
// (convert, filter, script) and the load into a document.
#include "client/modules/cmd/cmdDocumentApi.h"
#include "client/modules/cmd/file/cmdFile.h"
#include "client/modules/cmd/file/cmdFileHost.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/file/fileOpenRefusal.h"
#include "client/modules/file/fileScriptRunner.h"
#include "client/seams/quorinToolServices.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace {

std::string Canonical(const std::string& path) {
    std::string canonical;
    return plat::CanonicalPath(path, &canonical) == 0 ? canonical : path;
}

// The reason of a load that failed is the document's own message, which the
// trace keeps beside this line; the line names the file.
void TraceStep(const char* process, const DfileStepResult& result, const std::string& path) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile("CcmdFile::%s() %s step failed on %s: %s\n", process,
                         std::string(FileOpenStepName(result.step)), path, result.message);
}

// The convert and filter steps of an open or an insert. A caution is shown;
// a failed step comes back failed; a failed pre-filter asks whether to go on
// without it (question), and the user's no comes back failed with no step.
DfileStepResult ConvertAndFilter(CfileOpenSteps& steps, CmsgApi& msg, const char* process,
                                 const char* question, const std::string& path) {
    const DfileStepResult converted = steps.Convert();
    if (converted.Failed()) {
        return converted;
    }
    if (!converted.message.empty()) {
        msg.Display(kMsgStyleCaution, "%s", converted.message);
    }
    DfileStepResult filtered = steps.Filter();
    if (!filtered.Failed() || !filtered.mayGoOn) {
        return filtered;
    }
    TraceStep(process, filtered, path);
    msg.Display(kMsgStyleConfirm,
                plat::Sjis("前処理フィルタの実行に失敗しました。\n%s\n\n") + plat::Sjis(question),
                filtered.message);
    if (msg.GetResultCode() == kMsgAnswerYes) {
        filtered.outcome = DfileStepResult::Eoutcome::kSkipped;
    } else {
        filtered.step = EfileOpenStep::kNone;
    }
    return filtered;
}

// One box for a refused open or insert: the file, and the reasons the hold
// kept (the document's own) with the step's.
void ShowRefusal(CmsgApi& msg, CmsgFailureHold& hold, EfileRefused what, const std::string& path,
                 const DfileStepResult& result) {
    std::vector<std::string> reasons = hold.Take();
    reasons.push_back(result.message);
    hold.Release();
    msg.Display(kMsgStyleFailure, "%s", FileOpenRefusalText(what, path, reasons));
}

}  // namespace

CfileScriptRunnerApi* CcmdFile::ScriptRunner() const {
    CcmdFileWindowsApi* windows = Services().fileWindows;
    return windows != nullptr ? windows->GetScriptRunner() : nullptr;
}

bool CcmdFile::runScript(const DfileScriptRun& run, std::string* description) {
    return RunScriptWith(ScriptRunner(), run, description);
}

CcmdDocumentApi* CcmdFile::findOpenDocument(int direction, const std::string& path, int kind) {
    CcmdFileWindowsApi* windows = Services().fileWindows;
    if (windows == nullptr) {
        return nullptr;
    }
    const std::string wanted = Canonical(path);
    for (CcmdDocumentApi* doc : windows->GetDocuments(direction)) {
        if (doc != nullptr && !doc->GetPathName().empty() && doc->GetFileKind() == kind &&
            Canonical(doc->GetPathName()) == wanted) {
            return doc;
        }
    }
    return nullptr;
}

CcmdFile::DopenOutcome CcmdFile::execOpenProcess(const DfileOpenRequest& request) {
    DopenOutcome outcome;
    CdataAppParam* app = App();
    CcmdFileWindowsApi* windows = Services().fileWindows;
    if (app == nullptr || windows == nullptr) {
        return outcome;
    }
    CmsgApi& msg = Msg();

    if (CcmdDocumentApi* open = findOpenDocument(request.direction, request.path, request.kind)) {
        if (windows->IsBatchPending(GetFrame())) {
            msg.Display(
                kMsgStyleCaution,
                plat::Sjis("次のファイルは既に開かれているので、スキップします。\r\n\r\n%s"),
                request.path);
            return outcome;
        }
        windows->ActivateDocument(open);
        msg.Display(kMsgStyleCaution, plat::Sjis("既に開かれています。"));
        outcome.done = true;
        outcome.alreadyOpen = true;
        return outcome;
    }

    CfileOpenSteps steps(*app, request, windows->GetScriptRunner());
    // The steps and the document say why they refused: one box gives it all.
    CmsgFailureHold hold(msg);
    auto fail = [&](const DfileStepResult& result) {
        TraceStep("execOpenProcess", result, request.path);
        ShowRefusal(msg, hold, EfileRefused::kOpen, request.path, result);
        outcome.failedStep = result.step;
        return outcome;
    };

    const DfileStepResult prepared = ConvertAndFilter(
        steps, msg, "execOpenProcess", "フィルタを適用せずに開きますか?", request.path);
    if (prepared.Failed()) {
        return prepared.step == EfileOpenStep::kNone ? outcome : fail(prepared);
    }

    CcmdDocumentApi* active = GetActiveDocument();
    CdataNBase* activeStore = active != nullptr ? active->GetStore() : nullptr;
    const bool reuse = active != nullptr && active->GetDirection() == request.direction &&
                       active->GetEditPane() != nullptr && activeStore != nullptr &&
                       activeStore->IsEmpty();
    DfileStepResult load;
    load.step = EfileOpenStep::kLoad;
    load.outcome = DfileStepResult::Eoutcome::kFailed;
    if (!reuse && !CanOpenWindow(request.direction)) {
        return fail(load);
    }

    const DfileStepResult scripted = steps.Script(reuse ? "Opened" : "New");
    if (scripted.Failed()) {
        return fail(scripted);
    }
    if (scripted.outcome == DfileStepResult::Eoutcome::kDone) {
        if (CcmdDocumentApi* doc = GetActiveDocument(); doc != nullptr && !reuse) {
            doc->ActivateFrame();
        }
        outcome.done = true;
        return outcome;
    }

    CcmdDocumentApi* loaded = nullptr;
    int opened = 0;
    if (reuse) {
        opened = active->OnOpenDocument(steps.LoadRequest());
        loaded = opened == 1 ? active : nullptr;
    } else {
        loaded = windows->OpenDocumentWindow(steps.LoadRequest(), &opened);
    }
    if (opened == CcmdDocumentApi::kDocOpenStopped) {
        // Stopped on request: nothing opened, nothing to say.
        TraceStep("execOpenProcess", load, request.path);
        return outcome;
    }
    if (loaded == nullptr) {
        return fail(load);
    }
    hold.Release();
    if (!reuse) {
        loaded->ActivateFrame();
    }
    // Work a crash left in a backup of this file is offered back, except
    // to a batch run, which nobody watches.
    if (!windows->IsBatchPending(GetFrame())) {
        if (request.offerLeftovers) {
            loaded->OfferLeftoverBackups(request.path);
        }
        if (CquorinToolServices* tools = Services().tools) {
            tools->ExtractDefinedWords();
        }
    }
    outcome.done = true;
    return outcome;
}

CcmdFile::DopenOutcome CcmdFile::execInsertProcess(const DfileOpenRequest& request) {
    DopenOutcome outcome;
    CdataAppParam* app = App();
    CcmdDocumentApi* doc = GetActiveDocument();
    if (app == nullptr || doc == nullptr) {
        return outcome;
    }
    CmsgApi& msg = Msg();
    CfileOpenSteps steps(*app, request, ScriptRunner());
    CmsgFailureHold hold(msg);
    auto fail = [&](const DfileStepResult& result) {
        TraceStep("execInsertProcess", result, request.path);
        ShowRefusal(msg, hold, EfileRefused::kInsert, request.path, result);
        outcome.failedStep = result.step;
        return outcome;
    };

    // A file that cannot be converted is not inserted as garbage.
    const DfileStepResult prepared = ConvertAndFilter(
        steps, msg, "execInsertProcess", "フィルタを適用せずに挿入しますか?", request.path);
    if (prepared.Failed()) {
        return prepared.step == EfileOpenStep::kNone ? outcome : fail(prepared);
    }

    const DfileStepResult scripted = steps.Script("Insert");
    if (scripted.Failed()) {
        return fail(scripted);
    }
    if (scripted.outcome == DfileStepResult::Eoutcome::kDone) {
        outcome.done = true;
        return outcome;
    }
    if (doc->OnInsertDocument(steps.LoadRequest()) != 1) {
        DfileStepResult load;
        load.step = EfileOpenStep::kLoad;
        return fail(load);
    }
    outcome.done = true;
    return outcome;
}
