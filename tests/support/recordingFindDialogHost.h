// A find dialog host for tests: it records the dialogs it is asked to show
// and the focus requests, and keeps the toolbar's web-search keyword.
#pragma once

#include <string>
#include <vector>

#include "client/modules/find/findDialogHost.h"

namespace testsupport {

// Writes each request to show a dialog or to focus a view as one line in calls, in the order they
// come, and opens nothing. The view, pane and bridge pointers are ignored, so a line does not tell
// which pane asked. The web-search keyword is plain state that leaves no line: the test and the
// code under test read and set the same field.
class RecordingFindDialogHost : public CfindDialogHost {
  public:
    void ShowFindDialog(CquorinViewApi*, CeditNEditBase*, int direction, const std::string& text,
                        int flags, int side) override {
        // Direction 1, text "cat", flags 0 and side 2 give "find 1 cat 0 2"; an empty text leaves
        // two spaces in a row.
        calls.push_back("find " + std::to_string(direction) + " " + text + " " +
                        std::to_string(flags) + " " + std::to_string(side));
    }
    void ShowJumpDialog(CquorinViewApi*, CeditNEditBase*, int sentence) override {
        calls.push_back("jump " + std::to_string(sentence));
    }
    void ShowReplaceDialog(CeditNEditBase*, int direction, const std::string& text, int flags,
                           int side) override {
        calls.push_back("replace " + std::to_string(direction) + " " + text + " " +
                        std::to_string(flags) + " " + std::to_string(side));
    }
    void ShowUnknownWordDialog(CeditNEditBase*, CmtBridgeBase*, const std::string& word,
                               int sentence, int position) override {
        calls.push_back("unknown " + word + " " + std::to_string(sentence) + ":" +
                        std::to_string(position));
    }
    void FocusView(CquorinViewApi*) override { calls.push_back("focus"); }
    std::string GetWebSearchKeyword() override { return keyword; }
    void SetWebSearchKeyword(const std::string& text) override { keyword = text; }

    std::vector<std::string> calls;
    std::string keyword;
};

}  // namespace testsupport
