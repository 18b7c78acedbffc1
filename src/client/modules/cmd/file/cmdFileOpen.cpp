// CcmdFile: the open and insert processes, and the filter and script runs
// they share.
#include "client/modules/cmd/cmdDocumentApi.h"
#include "client/modules/cmd/file/cmdFile.h"
#include "client/modules/cmd/file/cmdFileHost.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/file/fileScriptRunner.h"
#include "client/modules/file/fileTempFiles.h"
#include "client/quorinChildFrameApi.h"
#include "client/quorinMainFrameServices.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/codePageConverter.h"
#include "platform/fileSystem.h"

namespace {

// The kind word of a file kind for the encoding, filter and script steps;
// empty where those steps do not apply (native files, and Word and RTF in
// the edition that cannot convert them).
std::string StepKindWord(const CdataAppParam& app, int kind) {
    if (filekind::IsNative(kind)) {
        return "";
    }
    if (app.IsEditionCortexa() != 0 && (kind == filekind::kWord || kind == filekind::kRtf)) {
        return "";
    }
    return CdataAppParam::GetFileKindName(kind);
}

std::string Canonical(const std::string& path) {
    std::string canonical;
    return plat::CanonicalPath(path, &canonical) == 0 ? canonical : path;
}

}  // namespace

bool CcmdFile::runScript(const DfileScriptRun& run, std::string* description) {
    CcmdFileWindowsApi* windows = CmdFileWindows();
    CfileScriptRunnerApi* runner = windows != nullptr ? windows->GetScriptRunner() : nullptr;
    if (runner == nullptr) {
        *description = plat::Sjis("スクリプトを実行できません。");
        return false;
    }
    return runner->Run(run, description) == 0;
}

bool CcmdFile::runFilter(const std::string& filter, const std::string& filterScript,
                         const std::string& input, const std::string& output,
                         const std::string& inputKind, const std::string& outputKind,
                         std::string* description) {
    DfileScriptRun run;
    run.inputKind = inputKind;
    run.outputKind = outputKind;
    if (filterScript.empty()) {
        run.scriptPath = filter;
        run.arguments = {input, output};
    } else {
        run.scriptPath = filterScript;
        run.arguments = {filter, input, output};
    }
    return runScript(run, description);
}

CcmdDocumentApi* CcmdFile::findOpenDocument(int direction, const std::string& path, int kind) {
    CcmdFileWindowsApi* windows = CmdFileWindows();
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

int CcmdFile::execOpenProcess(int direction, int kind, std::string& path, const std::string& filter,
                              const std::string& filterScript, const std::string& script,
                              int& alreadyOpen, int codePage) {
    alreadyOpen = 0;
    CdataAppParam* app = App();
    CcmdFileWindowsApi* windows = CmdFileWindows();
    if (app == nullptr || windows == nullptr) {
        return 0;
    }
    CmsgApi& msg = MsgApiOrMainFrame(GetMsgApi());
    const std::string kindWord = StepKindWord(*app, kind);

    if (CcmdDocumentApi* open = findOpenDocument(direction, path, kind)) {
        if (windows->IsBatchPending(GetFrame())) {
            msg.Display(
                kMsgStyleCaution,
                plat::Sjis("次のファイルは既に開かれているので、スキップします。\r\n\r\n%s"), path);
            return 0;
        }
        windows->ActivateDocument(open);
        msg.Display(kMsgStyleCaution, plat::Sjis("既に開かれています。"));
        alreadyOpen = -1;
        return 1;
    }

    const std::string given = path;
    std::string current = path;
    int loadKind = kind;
    app->SetCurrentFileKindValue(kind);
    CfileTempFiles temps(app->GetWorkPath());
    auto fail = [&](const std::string& reason) {
        if (!reason.empty()) {
            msg.Display(kMsgStyleFailure, "%s", reason);
        }
        msg.Display(kMsgStyleRefusal, plat::Sjis("読み込みに失敗しました。"));
        app->SetCurrentFileKindValue(0);
        return 0;
    };
    auto tempFor = [&](std::string_view extension) {
        std::string name = temps.Create(given, extension);
        if (name.empty()) {
            msg.Display(kMsgStyleFailure,
                        plat::Sjis("作業フォルダに一時ファイルを作成できません。\n%s"),
                        app->GetWorkPath());
        }
        return name;
    };

    const bool docbridge = CdataAppParam::IsDocbridgeKind(kind) != 0;
    if (docbridge) {
        std::string text = tempFor(".txt");
        if (text.empty()) {
            return fail("");
        }
        const int rc = app->ConvertDocumentToText(current, text);
        if (rc != 0 && rc != -2) {
            return fail(app->GetErrorText());
        }
        if (rc == -2) {
            msg.Display(kMsgStyleCaution, "%s", app->GetErrorText());
        }
        current = text;
        // The converted copy is plain text; the document reads it as such.
        loadKind = filekind::kText;
    }

    // The converted copy of an Office or PDF file is already the program's
    // text; the code page chosen for the document does not apply to it.
    if (!kindWord.empty() && kindWord != "tmx" && !docbridge) {
        std::string converted = tempFor("");
        if (converted.empty()) {
            return fail("");
        }
        const int rc = app->ConvertEncoding(current, converted, codePage, true);
        if (rc == -1) {
            return fail(app->GetErrorText());
        }
        if (rc < -1) {
            msg.Display(kMsgStyleCaution, "%s", app->GetErrorText());
        }
        if (rc > 0 || rc < -1) {
            current = converted;
        }
    }

    if (!filter.empty() && !kindWord.empty()) {
        std::string filtered = tempFor("");
        if (filtered.empty()) {
            return fail("");
        }
        std::string description;
        if (runFilter(filter, filterScript, current, filtered, kindWord, "", &description)) {
            current = filtered;
        } else {
            CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
            CtraceApi::TraceFile("CcmdFile::execOpenProcess() filter failed: %s\n", description);
            msg.Display(kMsgStyleConfirm,
                        plat::Sjis("前処理フィルタの実行に失敗しました。\n%s\n\n"
                                   "フィルタを適用せずに開きますか?"),
                        description);
            if (msg.GetResultCode() != kMsgAnswerYes) {
                app->SetCurrentFileKindValue(0);
                return 0;
            }
        }
    }

    CcmdDocumentApi* active = GetActiveDocument();
    CdataNBase* activeStore = active != nullptr ? active->GetStore() : nullptr;
    const bool reuse = active != nullptr && active->GetDirection() == direction &&
                       active->GetEditPane() != nullptr && activeStore != nullptr &&
                       activeStore->IsEmpty();
    if (!reuse && !CanOpenWindow(direction)) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
        CtraceApi::TraceFile("CcmdFile::execOpenProcess() window limit reached\n");
        return fail("");
    }

    if (!script.empty() && !kindWord.empty()) {
        DfileScriptRun run;
        run.scriptPath = script;
        run.docType = reuse ? "Opened" : "New";
        run.inputKind = kindWord;
        run.arguments = {current, given};
        std::string description;
        if (!runScript(run, &description)) {
            return fail(plat::Sjis("スクリプトの実行に失敗しました。\n") + description);
        }
        if (CcmdDocumentApi* doc = GetActiveDocument(); doc != nullptr && !reuse) {
            doc->ActivateFrame();
        }
        return 1;
    }

    app->SetCurrentFileKindValue(loadKind);
    CcmdDocumentApi* loaded = nullptr;
    if (reuse) {
        loaded = active->OnOpenDocument(current) == 1 ? active : nullptr;
    } else {
        loaded = windows->OpenDocumentWindow(direction, current);
    }
    if (loaded == nullptr) {
        return fail("");
    }
    // The document was read from a converted copy: it belongs to the file
    // the user chose, never to a temporary file about to be removed.
    if (current != given) {
        loaded->SetPathName(given, true);
        loaded->SetBackupTimer(given, false);
    }
    if (!reuse) {
        loaded->ActivateFrame();
    }
    path = given;
    return 1;
}

int CcmdFile::execInsertProcess(int, int kind, std::string& path, const std::string& filter,
                                const std::string& filterScript, const std::string& script,
                                int codePage) {
    CdataAppParam* app = App();
    CcmdDocumentApi* doc = GetActiveDocument();
    if (app == nullptr || doc == nullptr) {
        return 0;
    }
    CmsgApi& msg = MsgApiOrMainFrame(GetMsgApi());
    const std::string kindWord = CdataAppParam::GetFileKindName(kind);
    const std::string given = path;
    std::string current = path;
    CfileTempFiles temps(app->GetWorkPath());
    auto tempFor = [&]() {
        std::string name = temps.Create(given);
        if (name.empty()) {
            msg.Display(kMsgStyleFailure,
                        plat::Sjis("作業フォルダに一時ファイルを作成できません。\n%s"),
                        app->GetWorkPath());
        }
        return name;
    };

    if (kindWord != "tmx") {
        std::string converted = tempFor();
        if (converted.empty()) {
            return 0;
        }
        const int rc = app->ConvertEncoding(current, converted, codePage, true);
        // A file that cannot be converted is not inserted as garbage.
        if (rc == -1) {
            msg.Display(kMsgStyleFailure, "%s", app->GetErrorText());
            return 0;
        }
        if (rc < -1) {
            msg.Display(kMsgStyleCaution, "%s", app->GetErrorText());
        }
        if (rc != 0) {
            current = converted;
        }
    }

    if (!filter.empty()) {
        std::string filtered = tempFor();
        if (filtered.empty()) {
            return 0;
        }
        std::string description;
        if (runFilter(filter, filterScript, current, filtered, "", "", &description)) {
            current = filtered;
        } else {
            msg.Display(kMsgStyleConfirm,
                        plat::Sjis("前処理フィルタの実行に失敗しました。\n%s\n\n"
                                   "フィルタを適用せずに挿入しますか?"),
                        description);
            if (msg.GetResultCode() != kMsgAnswerYes) {
                return 0;
            }
        }
    }

    if (!script.empty()) {
        DfileScriptRun run;
        run.scriptPath = script;
        run.docType = "Insert";
        run.inputKind = kindWord;
        run.arguments = {current, given};
        std::string description;
        if (!runScript(run, &description)) {
            msg.Display(kMsgStyleFailure, plat::Sjis("スクリプトの実行に失敗しました。\n%s"),
                        description);
            return 0;
        }
        return 1;
    }
    app->SetCurrentFileKindValue(kind);
    return doc->OnInsertDocument(current);
}
