// The editor's command: $VISUAL's words, else the desktop's opener, with the
// path as one argument whatever it holds.
#include "platform/textEditor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

TEST(TextEditorCommand, VisualWordsElseTheDesktopOpener) {
    const char* saved = std::getenv("VISUAL");
    const std::string previous = saved != nullptr ? saved : "";
    const std::string path = "/tmp/a b; rm -rf x/list.txt";
    unsetenv("VISUAL");
    EXPECT_EQ(plat::TextEditorCommand(path), (std::vector<std::string>{"xdg-open", path}));
    setenv("VISUAL", "  ", 1);
    EXPECT_EQ(plat::TextEditorCommand(path), (std::vector<std::string>{"xdg-open", path}));
    setenv("VISUAL", "gedit  --new-window", 1);
    EXPECT_EQ(plat::TextEditorCommand(path),
              (std::vector<std::string>{"gedit", "--new-window", path}));
    if (saved != nullptr) {
        setenv("VISUAL", previous.c_str(), 1);
    } else {
        unsetenv("VISUAL");
    }
}

}  // namespace
