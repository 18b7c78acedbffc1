#include "client/script/scriptInterpreter.h"

#include <array>

namespace {

struct DscriptKind {
    std::string_view extension;
    std::string_view interpreter;
};

constexpr std::array<DscriptKind, 6> kScriptKinds = {{
    {".py", "python3"},
    {".sh", "sh"},
    {".pl", "perl"},
    {".rb", "ruby"},
    {".js", "node"},
    {".lua", "lua"},
}};

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) {
        return false;
    }
    std::string_view tail = text.substr(text.size() - suffix.size());
    for (size_t i = 0; i < suffix.size(); ++i) {
        if (LowerAscii(tail[i]) != suffix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string ScriptInterpreterFor(std::string_view path) {
    // The extension belongs to the file name, never to a folder.
    const size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    for (const DscriptKind& kind : kScriptKinds) {
        if (name.size() > kind.extension.size() && EndsWithNoCase(name, kind.extension)) {
            return std::string(kind.interpreter);
        }
    }
    return {};
}
