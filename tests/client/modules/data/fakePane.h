// A recording editor pane for the store's tests.
#pragma once

#include <string>
#include <vector>

#include "client/modules/data/store/dataNPaneApi.h"

// Does no drawing. Calls that matter to a test change a public field, and the others do nothing or
// return a fixed value.
class FakePane : public CdataNPaneApi {
  public:
    // Goes back to 0 when each BeginUpdate has its EndUpdate; any other value shows an unbalanced
    // pair.
    void BeginUpdate() override { ++updateDepth; }
    void EndUpdate() override { --updateDepth; }
    nstore::ListMode GetSentMode() override { return nstore::ListMode::kSentences; }
    nstore::Position Caret() override {
        return {caretSent, caretOffset, 0, nstore::SideOf(caretSide)};
    }
    const char* GetSentText(int, int) override { return nullptr; }
    void SetDocModified() override { docModified = true; }
    void ClearDocModified() override { docModified = false; }
    void ClearHighlightSent(int) override {}
    // The row range is dropped. Only the number of calls and their reasons are kept, in step with
    // each other.
    void RedrawRows(int, int, int, int reason) override {
        ++redrawAll;
        redrawReasons.push_back(reason);
    }
    void RedrawSentence(int s, int, int, int) override { redrawnSentences.push_back(s); }
    // Counts the call but leaves selection as the test set it, so GetSelection still returns it.
    void ClearSelection(int) override { ++selectionCleared; }
    void ClearPairSelection(int) override {}
    int EnsureCaretVisible() override { return 0; }
    void ResetColors() override {}
    void ResetCaretAndSelection() override {}
    nstore::Selection GetSelection() override { return selection; }
    int GetSelectionKind() override { return selection.kind; }
    // Codes 0, 1, 2 and 9 have a slot of their own number; others, such as 3, fall back to 0.
    int GetColorSlot(uint16_t code) override { return code <= 2 || code == 9 ? code : 0; }
    void ClearTermHighlight() override {}
    void SetFocus() override {}

    int updateDepth = 0;
    int caretSent = 0, caretOffset = 0, caretSide = 0;
    bool docModified = false;
    int redrawAll = 0;
    std::vector<int> redrawReasons;
    int selectionCleared = 0;
    std::vector<int> redrawnSentences;
    nstore::Selection selection;

  protected:
    // Writes the fields that Caret() reads, so a placed caret can be read back. List mode and
    // anchor are ignored.
    void PlaceCaret(const nstore::Position& at, nstore::ListMode, Anchor) override {
        caretSent = at.sentence;
        caretOffset = at.offset;
        caretSide = nstore::SideIndex(at.side);
    }
};
