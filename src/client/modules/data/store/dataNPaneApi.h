// What the sentence store asks of the editor pane that owns it: repainting,
// caret and selection, the document's modified flag and colour slots. The
// editor pane implements it; the store calls nothing else of the pane, and a
// store without a pane works headless.
#pragma once

#include <cstdint>

#include "client/modules/data/store/dataNListMode.h"
#include "client/modules/data/store/dataNPosition.h"
#include "client/modules/data/store/dataNRedrawReason.h"
#include "client/modules/data/store/dataNSelection.h"

class CdataNPaneApi {
  public:
    virtual ~CdataNPaneApi() = default;

    // Suspend / resume repainting of the pane and its partner.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    // How the pane's sentence numbers count the document (by sentences in
    // every view pane).
    virtual nstore::ListMode GetSentMode() = 0;
    // What a caret move does to the selection: kMove drops it (its anchor
    // goes with the caret), kKeep leaves the anchor where it stands.
    enum class Anchor : bool { kMove, kKeep };
    // Puts the caret at `at`, whose sentence counts by `mode`.
    void SetCaretPos(const nstore::Position& at,
                     nstore::ListMode mode = nstore::ListMode::kSentences,
                     Anchor anchor = Anchor::kMove) {
        PlaceCaret(at, mode, anchor);
    }
    // Where the caret stands; sentence 0 before the pane shows a document.
    virtual nstore::Position Caret() = 0;
    // The side's visible text as the pane displays it; null when none. The
    // text lives in one buffer of the pane: the next call overwrites it.
    virtual const char* GetSentText(int sentence, int side) = 0;
    virtual void SetDocModified() = 0;
    virtual void ClearDocModified() = 0;
    virtual void ClearHighlightSent(int flag) = 0;
    virtual void RedrawRows(int mode, int first, int last, int reason) = 0;
    // side 0 or 1 also puts the caret at offset on that side; any other
    // value is a repaint reason (nreason::kText: both text columns).
    virtual void RedrawSentence(int sentence, int offset, int side, int flag) = 0;
    virtual void ClearSelection(int repaint) = 0;
    virtual void ClearPairSelection(int repaint) = 0;
    // 1 when it scrolled and repainted.
    virtual int EnsureCaretVisible() = 0;
    virtual void ResetColors() = 0;
    virtual void ResetCaretAndSelection() = 0;
    virtual nstore::Selection GetSelection() = 0;
    virtual int GetSelectionKind() = 0;
    // Colour-table index of an attribute code.
    virtual int GetColorSlot(uint16_t attributeCode) = 0;
    virtual void ClearTermHighlight() = 0;
    // Gives the pane's window the keyboard focus.
    virtual void SetFocus() = 0;

  protected:
    virtual void PlaceCaret(const nstore::Position& at, nstore::ListMode mode, Anchor anchor) = 0;
};
