/*
 * Derives each pane text from one state snapshot, independently of the others; a text whose
 * conditions fail stays empty.
 */
#include "client/app/quorinStatusPanes.h"

DquorinStatusTexts QuorinStatusTexts(const DquorinStatusState& state) {
    DquorinStatusTexts texts;
    const bool editing =
        state.hasChildFrame && state.editorView && !state.printPreview && !state.printing;
    // caretSide can be -1, so both sides are tested by value; otherwise -1 would read as 訳文.
    if (editing && (state.caretSide == 0 || state.caretSide == 1)) {
        texts.caretSide = state.caretSide == 0 ? "原文" : "訳文";
    }
    if (state.hasChildFrame && (state.activeDirection == 0 || state.activeDirection == 1)) {
        texts.direction = state.activeDirection == 0 ? "EJ" : "JE";
    }
    if (state.hasChildFrame && state.inputMethodOpen) {
        texts.inputMethod = "日本語";
    }
    if (state.tmSearchRunning) {
        texts.memory = "TM...";
    }
    return texts;
}
