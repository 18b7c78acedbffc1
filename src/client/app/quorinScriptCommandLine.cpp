/*
 * Turns a script run into an argument vector and environment for a child process, choosing between
 * the runner and direct execution by the script's path.
 */
#include "client/app/quorinScriptCommandLine.h"

#include "client/automation/quorinAutomationNames.h"
#include "client/modules/util/uiText.h"
#include "client/script/scriptInterpreter.h"

namespace {

// The automation name of the application object scripts create.
std::string AppProgId() {
    // Without a matching table entry the name is empty, and the /PID: switch is still passed with
    // nothing after it.
    for (const DquorinAutomationClass& kind : kAutomationClasses) {
        if (kind.templateIndex == 2) {
            return std::string(kind.progId);
        }
    }
    return {};
}

}  // namespace

plat::ChildProcessRun BuildScriptProcess(const DfileScriptRun& run, const std::string& runner,
                                         int direction) {
    plat::ChildProcessRun process;
    // An empty interpreter means the file is not a known script kind, so it becomes the program
    // itself and gets no switches.
    if (ScriptInterpreterFor(run.scriptPath).empty()) {
        process.argv.push_back(run.scriptPath);
    } else {
        process.argv = {runner, run.scriptPath, "/ST:1", "/PID:" + AppProgId()};
        if (std::string code = GetDirectionCode(direction); !code.empty()) {
            process.argv.push_back("/TK:" + code);
        }
        if (!run.docType.empty()) {
            process.argv.push_back("/DT:" + run.docType);
        }
        if (!run.inputKind.empty()) {
            process.argv.push_back("/IF:" + run.inputKind);
        }
        if (!run.outputKind.empty()) {
            process.argv.push_back("/OF:" + run.outputKind);
        }
    }
    process.argv.insert(process.argv.end(), run.arguments.begin(), run.arguments.end());
    // Unlike the switches, these variables are set even when their value is empty.
    process.environment = {{"TOLVANE_DOC_TYPE", run.docType},
                           {"TOLVANE_INPUT_KIND", run.inputKind},
                           {"TOLVANE_OUTPUT_KIND", run.outputKind}};
    return process;
}
