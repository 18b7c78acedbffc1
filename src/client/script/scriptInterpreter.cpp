/*
 * Matches the end of a path's file name against a fixed table to find the interpreter, and builds
 * the runner's path from the program folder.
 */
#include "client/script/scriptInterpreter.h"
#include "platform/asciiNoCase.h"
#include "platform/fileSystem.h"

#include <array>

namespace {

struct DscriptKind {
    std::string_view extension;
    std::string_view interpreter;
};

// Each extension keeps its dot, so a file named "happy" does not match ".py".
constexpr std::array<DscriptKind, 6> kScriptKinds = {{
    {".py", "python3"},
    {".sh", "sh"},
    {".pl", "perl"},
    {".rb", "ruby"},
    {".js", "node"},
    {".lua", "lua"},
}};

}  // namespace

std::string ScriptInterpreterFor(std::string_view path) {
    // The extension belongs to the file name, never to a folder.
    const size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    for (const DscriptKind& kind : kScriptKinds) {
        // The strict comparison demands a stem: ".py" alone has size 3, not above 3, and gives
        // empty.
        if (name.size() > kind.extension.size() &&
            plat::AsciiEndsWithNoCase(name, kind.extension)) {
            return std::string(kind.interpreter);
        }
    }
    return {};
}

std::string ScriptRunnerPath() {
    std::string folder;
    plat::GetProgramFolder(&folder);
    // Nothing is inserted between the parts, so the folder text must already end with a slash.
    return folder + "tolvane-script";
}
