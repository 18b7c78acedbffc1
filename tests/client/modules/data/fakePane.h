// A recording editor pane for the store's tests.
#pragma once

#include <string>
#include <vector>

#include "client/modules/data/store/dataNPaneApi.h"

class FakePane : public CdataNPaneApi {
  public:
    void BeginUpdate() override { ++updateDepth; }
    void EndUpdate() override { --updateDepth; }
    int GetSentMode() override { return 1; }
    void SetCaretPos(int s, int o, int, int side, int, int) override {
        caretSent = s;
        caretOffset = o;
        caretSide = side;
    }
    nstore::Position Caret() override {
        return {caretSent, caretOffset, 0, nstore::SideOf(caretSide)};
    }
    const char* GetSentText(int, int) override { return nullptr; }
    void SetDocModified() override { docModified = true; }
    void ClearDocModified() override { docModified = false; }
    void ClearHighlightSent(int) override {}
    void RedrawRows(int, int, int, int reason) override {
        ++redrawAll;
        redrawReasons.push_back(reason);
    }
    void RedrawSentence(int s, int, int, int) override { redrawnSentences.push_back(s); }
    void ClearSelection(int) override { ++selectionCleared; }
    void ClearPairSelection(int) override {}
    int EnsureCaretVisible() override { return 0; }
    void ResetColors() override {}
    void ResetCaretAndSelection() override {}
    int GetSelection(int, int* ss, int* so, int* sside, int* es, int* eo, int* eside) override {
        *ss = selStartSent;
        *so = selStartOffset;
        *sside = selStartSide;
        *es = selEndSent;
        *eo = selEndOffset;
        *eside = selEndSide;
        return selKind;
    }
    int GetSelectionKind() override { return selKind; }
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
    int selKind = 0;
    int selStartSent = 0, selStartOffset = 0, selStartSide = 0;
    int selEndSent = 0, selEndOffset = 0, selEndSide = 0;
};
