// What the sentence store asks of the editor pane that owns it: repainting,
// caret and selection, the document's modified flag and colour slots. The
// editor pane implements it; the store calls nothing else of the pane, and a
// store without a pane works headless.
#pragma once

#include <cstdint>

#include "client/modules/data/store/dataNPosition.h"
#include "client/modules/data/store/dataNRedrawReason.h"

class CdataNPaneApi {
  public:
    virtual ~CdataNPaneApi() = default;

    // Suspend / resume repainting of the pane and its partner.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    // Numbering mode the pane passes to the store (1 for every view pane).
    virtual int GetSentMode() = 0;
    virtual void SetCaretPos(int sentence, int offset, int subOffset, int side, int mode,
                             int flag) = 0;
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
    // Selection kind word (0 none, 4 sentence range, 8 one sentence, 0x10 side
    // selection with side bits 0x01 / 0x02, 0x20 other forms) and its ends.
    virtual int GetSelection(int mode, int* startSent, int* startOffset, int* startSide,
                             int* endSent, int* endOffset, int* endSide) = 0;
    virtual int GetSelectionKind() = 0;
    // Colour-table index of an attribute code.
    virtual int GetColorSlot(uint16_t attributeCode) = 0;
    virtual void ClearTermHighlight() = 0;
    // Gives the pane's window the keyboard focus.
    virtual void SetFocus() = 0;
};
