/*
 * Checks how QuorinStatusTexts turns a snapshot of the application's state into the texts of the
 * status bar. A test fills a DquorinStatusState, changes single flags and compares the resulting
 * texts, so no window is needed.
 */
#include "client/app/quorinStatusPanes.h"

#include <gtest/gtest.h>

namespace {

// The starting point is an active document in an editor view. Direction 0 shows as EJ and 1 as JE;
// side 0 is the source, 1 the translation and -1 no caret yet.
DquorinStatusState Editing(int direction, int side) {
    DquorinStatusState state;
    state.hasChildFrame = true;
    state.activeDirection = direction;
    state.editorView = true;
    state.caretSide = side;
    return state;
}

}  // namespace

// The caret's side shows only in an editor view that is neither a preview
// nor printing; the direction whenever a document window is active.
TEST(QuorinStatusPanes, CaretSideAndDirectionFollowTheActiveView) {
    struct Case {
        const char* what;
        DquorinStatusState state;
        const char* side;
        const char* direction;
    };
    DquorinStatusState preview = Editing(0, 0);
    preview.printPreview = true;
    DquorinStatusState printing = Editing(1, 1);
    printing.printing = true;
    // The child frame stays set, so the direction still shows while the caret's side does not.
    DquorinStatusState webWindow = Editing(0, 0);
    webWindow.editorView = false;
    const Case cases[] = {
        {"source side", Editing(0, 0), "原文", "EJ"},
        {"translation side", Editing(1, 1), "訳文", "JE"},
        {"no caret yet", Editing(0, -1), "", "EJ"},
        {"print preview", preview, "", "EJ"},
        {"printing", printing, "", "JE"},
        {"not an editor view", webWindow, "", "EJ"},
        {"no document window", DquorinStatusState{}, "", ""},
    };
    for (const Case& c : cases) {
        const DquorinStatusTexts texts = QuorinStatusTexts(c.state);
        EXPECT_EQ(texts.caretSide, c.side) << c.what;
        EXPECT_EQ(texts.direction, c.direction) << c.what;
    }
}

TEST(QuorinStatusPanes, InputMethodAndMemorySearchShowWhileOn) {
    DquorinStatusState state = Editing(0, 1);
    EXPECT_EQ(QuorinStatusTexts(state).inputMethod, "");
    state.inputMethodOpen = true;
    EXPECT_EQ(QuorinStatusTexts(state).inputMethod, "日本語");
    // Printing does not close the input method.
    state.printing = true;
    EXPECT_EQ(QuorinStatusTexts(state).inputMethod, "日本語");
    // The flags build up: the input method is still open here, and only the missing window empties
    // its text.
    state.hasChildFrame = false;
    EXPECT_EQ(QuorinStatusTexts(state).inputMethod, "") << "no view, no input method of it";
    EXPECT_EQ(QuorinStatusTexts(state).memory, "");
    // The search text does not depend on a document window, as hasChildFrame is still false.
    state.tmSearchRunning = true;
    EXPECT_EQ(QuorinStatusTexts(state).memory, "TM...");
}
