// A pane that paints nothing, for benchmarks of store operations that need
// one. Caret and selection queries answer the document start.
#pragma once

#include <cstdint>

#include "client/modules/data/store/dataNPaneApi.h"

namespace benchsupport {

// Satisfies the pane interface with empty bodies and constant answers, so the time a benchmark
// measures goes to the store and not to drawing. These overrides keep no state, and a query gives
// the same answer whatever was called before it.
class NullPane : public CdataNPaneApi {
  public:
    void BeginUpdate() override {}
    void EndUpdate() override {}
    nstore::ListMode GetSentMode() override { return nstore::ListMode::kSentences; }
    nstore::Position Caret() override { return {}; }
    // Null for any arguments, so the calling code has to cope with a pane that has no text.
    const char* GetSentText(int, int) override { return nullptr; }
    void SetDocModified() override {}
    void ClearDocModified() override {}
    void ClearHighlightSent(int) override {}
    void RedrawRows(int, int, int, int) override {}
    void RedrawSentence(int, int, int, int) override {}
    void ClearSelection(int) override {}
    void ClearPairSelection(int) override {}
    int EnsureCaretVisible() override { return 0; }
    void ResetColors() override {}
    void ResetCaretAndSelection() override {}
    nstore::Selection GetSelection() override { return {}; }
    int GetSelectionKind() override { return 0; }
    int GetColorSlot(uint16_t) override { return 0; }
    void ClearTermHighlight() override {}
    void SetFocus() override {}

  protected:
    // The position is dropped: Caret() still returns a default Position afterwards.
    void PlaceCaret(const nstore::Position&, nstore::ListMode, Anchor) override {}
};

}  // namespace benchsupport
