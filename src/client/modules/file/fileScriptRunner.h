// How the file commands run a script or a filter and wait for it. The
// program's main window is one runner (it shows the run and can stop it);
// CfileProgramRunner runs any executable directly, without a window. A run is described by what the
// script is told: its document type ("New", "Opened", "Insert"), the input and output kind words
// and its arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct DfileScriptRun {
    std::string scriptPath;
    std::string docType;
    std::string inputKind;
    std::string outputKind;
    std::vector<std::string> arguments;
};

class CfileScriptRunnerApi {
  public:
    virtual ~CfileScriptRunnerApi() = default;
    // Runs the script and waits for it to end: 0 when it succeeded, else a
    // non-zero value (its exit status, or -1 when it could not start).
    // description receives what went wrong, for the message to the user.
    virtual int Run(const DfileScriptRun& run, std::string* description) = 0;
};

// The run of a filter: through the filter-runner script when one is named
// (filterScript filter input output), else the filter file itself runs as a
// program with (input, output).
DfileScriptRun FilterRun(const std::string& filter, const std::string& filterScript,
                         const std::string& input, const std::string& output);
// Runs through the runner: true when the script succeeded. Without a
// runner nothing runs and description says so.
bool RunScriptWith(CfileScriptRunnerApi* runner, const DfileScriptRun& run,
                   std::string* description);

// What the user is told of a script that could not start (error: an errno
// value) or ended with a non-zero exit code (Shift-JIS). errorOutput is what
// the script wrote to its standard error (UTF-8): its last lines follow, as
// a traceback ends with the error, and a Python module the script could not
// import is named first.
std::string ScriptStartFailureText(const std::string& scriptPath, int error);
std::string ScriptExitFailureText(const std::string& scriptPath, int exitCode,
                                  std::string_view errorOutput = {});

// Runs the script path as a program with the arguments as its argument
// vector; the document type and kind words travel in the environment as
// TOLVANE_DOC_TYPE, TOLVANE_INPUT_KIND and TOLVANE_OUTPUT_KIND.
class CfileProgramRunner : public CfileScriptRunnerApi {
  public:
    int Run(const DfileScriptRun& run, std::string* description) override;
};
