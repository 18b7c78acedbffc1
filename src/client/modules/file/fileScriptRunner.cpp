/*
 * Describes the run of a filter, executes runs as child processes and words their failures for the
 * user. RunScriptWith passes a run to the runner it is given and reduces the status to true or
 * false; CfileProgramRunner is the runner that starts the program itself. Messages are built in
 * Shift-JIS, so system error texts and script output are converted from UTF-8 on the way in.
 */
#include "client/modules/file/fileScriptRunner.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "platform/childProcess.h"
#include "platform/codePage.h"

std::string ScriptStartFailureText(const std::string& scriptPath, int error) {
    return scriptPath + plat::Sjis(" を起動できません: ") +
           plat::SjisFromUtf8(std::strerror(error));
}

namespace {

// Enough of a traceback for the error and the line that raised it.
constexpr size_t kErrorLines = 8;

// The last non-blank lines of the output, at most count.
std::string LastLines(std::string_view output, size_t count) {
    // The lines are views into output; text is copied only when the wanted ones are joined.
    std::vector<std::string_view> lines;
    while (!output.empty()) {
        const size_t end = output.find('\n');
        std::string_view line = output.substr(0, end);
        // A last line without a newline must empty the view: npos + 1 wraps to 0, which would take
        // the same text again without end.
        output = end == std::string_view::npos ? std::string_view() : output.substr(end + 1);
        // Drops the CR of a CRLF line end and trailing spaces, so a line of nothing else counts as
        // blank. Leading indentation stays.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
            line.remove_suffix(1);
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    std::string text;
    // The comparison comes first because the unsigned subtraction would wrap: with count 8, 12
    // lines start at index 4 and 5 lines at 0.
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) {
        text.append(lines[i]).push_back('\n');
    }
    return text;
}

// The module of Python's "No module named 'x'"; empty when there is none.
std::string MissingModule(std::string_view output) {
    constexpr std::string_view kMarker = "No module named '";
    // Searching from the end names the module of the last import error when the output holds
    // several.
    const size_t at = output.rfind(kMarker);
    if (at == std::string_view::npos) {
        return {};
    }
    const std::string_view rest = output.substr(at + kMarker.size());
    const size_t end = rest.find('\'');
    // A name whose closing quote is missing counts as no module.
    return end == std::string_view::npos ? std::string() : std::string(rest.substr(0, end));
}

}  // namespace

std::string ScriptExitFailureText(const std::string& scriptPath, int exitCode,
                                  std::string_view errorOutput) {
    std::string text = scriptPath + plat::Sjis(" が終了コード ") + std::to_string(exitCode) +
                       plat::Sjis(" で終了しました。");
    if (const std::string module = MissingModule(errorOutput); !module.empty()) {
        text += plat::Sjis("\nPython のモジュール ") + plat::SjisFromUtf8(module) +
                plat::Sjis(" がありません。スクリプトを実行する python3 に入れてください。");
    }
    if (const std::string last = LastLines(errorOutput, kErrorLines); !last.empty()) {
        text += plat::Sjis("\n\n") + plat::SjisFromUtf8(last);
    }
    return text;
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
    // The program's own path goes first, as argv[0], and the run's arguments follow it.
    child.argv.push_back(run.scriptPath);
    child.argv.insert(child.argv.end(), run.arguments.begin(), run.arguments.end());
    child.environment = {{"TOLVANE_DOC_TYPE", run.docType},
                         {"TOLVANE_INPUT_KIND", run.inputKind},
                         {"TOLVANE_OUTPUT_KIND", run.outputKind}};
    int exitCode = 0;
    // Two results are kept apart: the return value is the errno of a failed start, while exitCode
    // is the status of a program that did run.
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
