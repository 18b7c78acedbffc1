// The script editor's decisions: the files it lists, the entry it selects,
// its title, question, colouring and the run's argument vector.
#include "client/modules/tool/script/toolScriptEditorCore.h"

#include <gtest/gtest.h>

#include "platform/codePage.h"
#include "support/tempDir.h"

namespace {

TEST(ToolScriptEditorCore, ListsRunnableScriptsByKindAndSelectsByPrefix) {
    testsupport::TempDir dir;
    for (const char* name : {"b.py", "a.PY", "run.sh", "notes.txt", "z.lua", "x.py~"}) {
        dir.Write(name, "");
    }
    std::filesystem::create_directory(dir.Path() / "folder.py");
    const std::vector<std::string> names = ListScriptFiles(dir.Folder());
    EXPECT_EQ(names, (std::vector<std::string>{"a.PY", "b.py", "run.sh", "z.lua"}));
    EXPECT_TRUE(ListScriptFiles(dir.Folder() + "none/").empty());

    struct Case {
        std::string current;
        int selected;
    };
    const std::vector<std::string> list{"a.py", "ab.py", "b.py"};
    for (const Case& c : std::vector<Case>{{"", 0},
                                           {"b.py", 2},
                                           {"A", 1},  // from the second entry on
                                           {"ab", 1},
                                           {"a.py", 0},  // wraps to the first
                                           {"q.py", 0}}) {
        EXPECT_EQ(SelectScriptFile(list, c.current), c.selected) << c.current;
    }
    EXPECT_EQ(SelectScriptFile({}, "a"), -1);
}

TEST(ToolScriptEditorCore, TitleQuestionLanguageAndRun) {
    EXPECT_EQ(ScriptEditorTitle("/s/", "a.py"), plat::Sjis("スクリプト(/s/a.py)"));
    EXPECT_EQ(ScriptEditorTitle("/s/", ""), plat::Sjis("スクリプト(新規)"));
    EXPECT_EQ(ScriptSaveQuestion("/s/", "a.py"), plat::Sjis("/s/a.pyへの変更は保存しますか？"));
    EXPECT_EQ(ScriptSaveQuestion("/s/", ""), plat::Sjis("変更を保存しますか？"));
    EXPECT_EQ(ScriptLanguageOf("a.Py"), EtoolScriptLanguage::kPython);
    EXPECT_EQ(ScriptLanguageOf("a.js"), EtoolScriptLanguage::kJavaScript);
    EXPECT_EQ(ScriptLanguageOf("a.txt"), EtoolScriptLanguage::kKeep);
    EXPECT_EQ(ScriptLanguageOf(".py"), EtoolScriptLanguage::kKeep);
    // One argument each, whatever the path holds: no line feed, no quoting.
    EXPECT_EQ(ScriptEditorRun("/bin/tolvane-script", "/s/a b\".py", -1).argv,
              (std::vector<std::string>{"/bin/tolvane-script", "/s/a b\".py", "/T:-1"}));
}

}  // namespace
