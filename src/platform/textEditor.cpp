/*
 * Builds an argument vector from the environment, starts it as a child process and leaves a
 * detached thread to reap it.
 */
#include "platform/textEditor.h"

#include <sys/wait.h>

#include <cstdlib>
#include <thread>

#include "platform/childProcess.h"
#include "platform/codePage.h"

namespace plat {

std::vector<std::string> TextEditorCommand(std::string_view path) {
    std::vector<std::string> argv;
    // The variable is UTF-8; arguments are program text.
    const char* visual = std::getenv("VISUAL");
    const std::string_view words = visual != nullptr ? visual : "";
    size_t start = words.find_first_not_of(" \t");
    while (start != std::string_view::npos) {
        const size_t end = words.find_first_of(" \t", start);
        // For the last word end is npos: substr stops at the text's end and the next search gives
        // npos, which ends the loop. "vi -R" gives "vi", "-R".
        argv.push_back(SjisFromUtf8(words.substr(start, end - start)));
        start = words.find_first_not_of(" \t", end);
    }
    // Also reached when $VISUAL is empty or only blanks.
    if (argv.empty()) {
        argv.emplace_back("xdg-open");
    }
    argv.emplace_back(path);
    return argv;
}

int OpenInTextEditor(std::string_view path, int* pid) {
    ChildProcessRun run;
    run.argv = TextEditorCommand(path);
    int started = 0;
    if (const int error = StartChildProcess(run, false, &started); error != 0) {
        return error;
    }
    *pid = started;
    // Captured by value, as the thread outlives this call.
    std::thread([started] {
        int status = 0;
        waitpid(started, &status, 0);
    }).detach();
    return 0;
}

}  // namespace plat
