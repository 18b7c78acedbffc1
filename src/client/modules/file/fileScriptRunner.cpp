#include "client/modules/file/fileScriptRunner.h"

#include <cstring>

#include "platform/childProcess.h"
#include "platform/codePage.h"

std::string ScriptStartFailureText(const std::string& scriptPath, int error) {
    return scriptPath + plat::Sjis(" を起動できません: ") +
           plat::SjisFromUtf8(std::strerror(error));
}

std::string ScriptExitFailureText(const std::string& scriptPath, int exitCode) {
    return scriptPath + plat::Sjis(" が終了コード ") + std::to_string(exitCode) +
           plat::Sjis(" で終了しました。");
}

DfileScriptRun FilterRun(const std::string& filter, const std::string& filterScript,
                         const std::string& input, const std::string& output) {
    DfileScriptRun run;
    if (filterScript.empty()) {
        run.scriptPath = filter;
        run.arguments = {input, output};
    } else {
        run.scriptPath = filterScript;
        run.arguments = {filter, input, output};
    }
    return run;
}

bool RunScriptWith(CfileScriptRunnerApi* runner, const DfileScriptRun& run,
                   std::string* description) {
    if (runner == nullptr) {
        *description = plat::Sjis("スクリプトを実行できません。");
        return false;
    }
    return runner->Run(run, description) == 0;
}

int CfileProgramRunner::Run(const DfileScriptRun& run, std::string* description) {
    plat::ChildProcessRun child;
    child.argv.push_back(run.scriptPath);
    child.argv.insert(child.argv.end(), run.arguments.begin(), run.arguments.end());
    child.environment = {{"TOLVANE_DOC_TYPE", run.docType},
                         {"TOLVANE_INPUT_KIND", run.inputKind},
                         {"TOLVANE_OUTPUT_KIND", run.outputKind}};
    int exitCode = 0;
    int error = plat::RunChildProcess(child, &exitCode);
    if (error != 0) {
        *description = ScriptStartFailureText(run.scriptPath, error);
        return -1;
    }
    if (exitCode != 0) {
        *description = ScriptExitFailureText(run.scriptPath, exitCode);
    }
    return exitCode;
}
