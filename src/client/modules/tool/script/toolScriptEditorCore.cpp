/*
 * Stateless helpers behind the script editor window, built around one table that pairs file
 * patterns with languages. That table drives both the folder listing and the choice of colouring,
 * so a kind added to it reaches both. Folder and file are joined as they stand, so the folder
 * passed in must already end with a slash.
 */
#include "client/modules/tool/script/toolScriptEditorCore.h"

#include "platform/asciiNoCase.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace {

struct DscriptPattern {
    std::string_view pattern;
    EtoolScriptLanguage language;
};

// The kinds the script runner knows, in the order the list shows them.
constexpr DscriptPattern kPatterns[] = {
    {"*.py", EtoolScriptLanguage::kPython},     {"*.sh", EtoolScriptLanguage::kShell},
    {"*.pl", EtoolScriptLanguage::kPerl},       {"*.rb", EtoolScriptLanguage::kRuby},
    {"*.js", EtoolScriptLanguage::kJavaScript}, {"*.lua", EtoolScriptLanguage::kLua},
};

}  // namespace

std::vector<std::string> ListScriptFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const DscriptPattern& kind : kPatterns) {
        plat::FolderListing listing;
        // A kind whose listing fails counts as having no files, and the other kinds are still
        // tried.
        if (plat::ListFolder(folder, kind.pattern, &listing) != 0) {
            continue;
        }
        for (const plat::FolderEntry& entry : listing.entries) {
            if (!entry.isFolder) {
                names.push_back(entry.name);
            }
        }
    }
    return names;
}

int SelectScriptFile(const std::vector<std::string>& names, const std::string& current) {
    if (names.empty()) {
        return -1;
    }
    if (current.empty()) {
        return 0;
    }
    const size_t count = names.size();
    // With three names the indices tried are 1, 2, 0; with a single name only 0.
    for (size_t step = 1; step <= count; ++step) {
        const size_t index = step % count;
        if (plat::AsciiStartsWithNoCase(names[index], current)) {
            return static_cast<int>(index);
        }
    }
    return 0;
}

std::string ScriptEditorTitle(const std::string& folder, const std::string& file) {
    return plat::Sjis("スクリプト") +
           (file.empty() ? plat::Sjis("(新規)") : "(" + folder + file + ")");
}

std::string ScriptSaveQuestion(const std::string& folder, const std::string& file) {
    return file.empty() ? plat::Sjis("変更を保存しますか？")
                        : folder + file + plat::Sjis("への変更は保存しますか？");
}

EtoolScriptLanguage ScriptLanguageOf(const std::string& file) {
    for (const DscriptPattern& kind : kPatterns) {
        // Dropping the "*" turns "*.py" into ".py". The size test demands something before the
        // extension, so "A.PY" is Python but a file named just ".py" keeps the colouring.
        const std::string_view extension = kind.pattern.substr(1);
        if (file.size() > extension.size() && plat::AsciiEndsWithNoCase(file, extension)) {
            return kind.language;
        }
    }
    return EtoolScriptLanguage::kKeep;
}

plat::ChildProcessRun ScriptEditorRun(const std::string& runner, const std::string& path,
                                      int direction) {
    plat::ChildProcessRun run;
    // Direction 0 gives {runner, path, "/T:0"}; the path is an element of its own and is not
    // quoted.
    run.argv = {runner, path, "/T:" + std::to_string(direction)};
    return run;
}
