// What the script editor decides without its window: the script files a
// folder offers, which of them is selected when the list is filled, the
// window title, the editor's colouring for a file, the save question and the
// argument vector of a run.
#pragma once

#include <string>
#include <vector>

#include "platform/childProcess.h"

// The colouring of the editor.
enum class EtoolScriptLanguage { kKeep, kPython, kShell, kPerl, kRuby, kJavaScript, kLua };

// The names of the files of folder that the script runner can run, by kind
// (".py" first) and each kind by name; folders are left out.
std::vector<std::string> ListScriptFiles(const std::string& folder);
// The entry to select after the list is filled: the first entry, from the
// second on and then wrapping to the first, whose name begins with current
// (ASCII letters without case); the first entry when none does; -1 for an
// empty list.
int SelectScriptFile(const std::vector<std::string>& names, const std::string& current);
// "スクリプト(<folder><file>)", or "スクリプト(新規)" without a file.
std::string ScriptEditorTitle(const std::string& folder, const std::string& file);
// The question before the text is left: "<folder><file>への変更は保存しますか？",
// or "変更を保存しますか？" without a file.
std::string ScriptSaveQuestion(const std::string& folder, const std::string& file);
EtoolScriptLanguage ScriptLanguageOf(const std::string& file);
// The script through the runner with the direction of the active document
// window as "/T:<direction>" (-1 none).
plat::ChildProcessRun ScriptEditorRun(const std::string& runner, const std::string& path,
                                      int direction);
