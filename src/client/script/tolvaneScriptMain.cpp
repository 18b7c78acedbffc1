// tolvane-script: runs one script for the program. The program starts it
// with an argument vector: the script's path, then the switches the script is
// told (/ST:1, /PID:, /TK:, /DT:, /IF:, /OF:) and the extra arguments. The
// runner chooses the interpreter by the script's extension and replaces
// itself with it, so the program's process is the script's and its exit code
// is the script's. Scripts find the program's Python client module through
// PYTHONPATH (the "python" folder beside the program).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "client/script/scriptInterpreter.h"
#include "platform/fileSystem.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitNoInterpreter = 127;

void AddPythonPath() {
    std::string folder;
    if (plat::GetProgramFolder(&folder) != 0) {
        return;
    }
    std::string modules = folder + "python";
    if (access(modules.c_str(), R_OK | X_OK) != 0) {
        return;
    }
    const char* existing = std::getenv("PYTHONPATH");
    if (existing != nullptr && *existing != '\0') {
        modules += ":";
        modules += existing;
    }
    setenv("PYTHONPATH", modules.c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: tolvane-script SCRIPT [/SWITCH:VALUE ...] [ARGUMENT ...]\n");
        return kExitUsage;
    }
    const std::string script = argv[1];
    const std::string interpreter = ScriptInterpreterFor(script);
    if (interpreter.empty()) {
        std::fprintf(stderr, "tolvane-script: %s: not a script of a known kind\n", script.c_str());
        return kExitUsage;
    }
    if (access(script.c_str(), R_OK) != 0) {
        std::fprintf(stderr, "tolvane-script: %s: %s\n", script.c_str(), std::strerror(errno));
        return kExitUsage;
    }
    AddPythonPath();
    std::vector<char*> arguments;
    arguments.push_back(const_cast<char*>(interpreter.c_str()));
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(argv[i]);
    }
    arguments.push_back(nullptr);
    execvp(interpreter.c_str(), arguments.data());
    std::fprintf(stderr, "tolvane-script: %s: cannot run %s: %s\n", script.c_str(),
                 interpreter.c_str(), std::strerror(errno));
    return kExitNoInterpreter;
}
