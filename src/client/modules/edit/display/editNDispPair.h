// The paired display the editor panes use: every sentence is a block of rows
// with the mark column, the gap column, the wrapped source and, beside it,
// the wrapped translation, and one empty row at the end of the block. The
// row table holds the visible rows plus the row above and the row below;
// painting, hit testing and RowAt share one row formula (RowOfY).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "client/modules/edit/display/editNDisplay.h"
#include "client/modules/edit/wrap/editNWrap.h"

struct NSideView;

class CeditNDispPair : public CeditNDisplay {
  public:
    CeditNDispPair();

    short Init(CeditNEditBase* pane);

    int GetTopSentence() override;
    void Layout(int repaint) override;
    void ScrollTo(int sentence, int line) override;
    void ScrollToBottomAt(int sentence, int line) override;
    void RedrawRows(int mode, int first, int last, int reason) override;
    void RedrawSentence(int sentence, int offset, int sideOrReason) override;
    void SetCursorAt(int x, int y) override;
    void OnButtonDown(int x, int y, bool shift) override;
    void OnDrag(int x, int y) override;
    void OnButtonUp(int x, int y) override;
    void OnRightButtonUp(int x, int y) override;
    int HitTest(int x, int y, NDispHit* hit) override;
    int PosToPoint(const nstore::Position& pos, int* x, int* y) override;
    int RowAt(int x, int y, int* sentence, int* line) override;
    void ShowCaret(int show) override;
    void ResetState(int flags, int repaint) override;
    void SetCaret(const nstore::Position& caret) override;
    void SetSelection(const nstore::Position& start, const nstore::Position& end,
                      int repaint) override;
    void SelectSentenceRange(int first, int last, int repaint) override;
    void RedrawMarks(int repaint) override;
    void SelectSentence(int sentence, int repaint) override;
    void SetPhraseSelection(int sentence, const NPhraseSel& record, int index, int which) override;
    const char* GetSentText(int sentence, int side) override;
    int GetSelectedText(char* buffer, int capacity, int side) override;
    void InsertChars(const char* bytes, const uint16_t* attrs, int count, bool ctrl) override;
    void KeyCommand(int command, bool ctrl, bool shift) override;
    void MoveCaret(int command, bool ctrl, bool extend) override;
    int EnsureCaretVisible() override;
    int ScrollToPos(const nstore::Position& pos, int mode) override;
    void ScrollToSentence(int sentence) override;
    void ScrollLines(int direction) override;
    void ScrollPage(int direction) override;
    void PageMoveCaret(int direction) override;
    int GetSentCount() override;
    void ResetDigits() override;
    void PaintRow(int row, int reason) override;
    void RedrawSentences(int first, int last, int reason) override;

    // Rows of a sentence's block; leaves both wrappers holding its lines.
    // A sentence is wrapped again only when its text, attributes or the
    // column width changed since it was last wrapped.
    int GetBlockRows(int sentence);
    // Row of the table under a y coordinate of the client area.
    int RowOfY(int y) const;
    int GetDigitCount() const { return digits_; }
    // Off-screen drawing of each row (the "TextRenderingType" setting).
    const std::vector<NDispRow>& GetRows() const { return rows_; }
    int GetVisibleRows() const { return static_cast<int>(rows_.size()) - 2; }
    void SwitchImeForSide(int side);

    // Composition of one sentence side for painting: display words and
    // second words per byte.
    void ComposeAttrs(int sentence, int side, int forcedState);
    int MeasureText(bool japaneseSide, const char* text, const uint16_t* words, int count);

  private:
    // Stores the caret; one that moved to another sentence brings the
    // sentence's terminology and guidance up to date once it is stored.
    void PlaceCaret(const nstore::Position& caret);
    NDispRow MakeRow(int sentence, int line) const;
    bool NextRow(int* sentence, int* line);
    bool PrevRow(int* sentence, int* line);
    int FindRow(int sentence, int line) const;
    int FirstRowOf(int sentence) const;
    bool JapaneseSide(int side) const;
    int WrapWidth() const;
    NSideView View(int sentence, nstore::Side side) const;
    void Bell() const;
    void RepaintAll();
    int CaretRow() const;
    void ClearSelectionAndRepaint(int reason);
    bool LineOf(const nstore::Position& pos, int* line, int* startByte, int* endByte);
    void DeleteSelectionOrChar(int command, bool shift);
    int ByteOf(int sentence, nstore::Side side, int offset) const;
    int SideLength(int sentence, nstore::Side side) const;
    struct Fill {
        int index;
        int fromMarks;
    };
    void DrawText(bool japaneseSide, int y, const char* text, int start, int end, int side,
                  Fill fill);
    void DrawTextBuffered(bool japaneseSide, int y, const char* text, int start, int end, int side,
                          Fill fill);
    void AttrForPhrase(int side, const int16_t* phrases, int length);
    uint16_t AttrForTerms(int side, int offset) const;
    static void AttrForStatus(int status, int side, int state, uint16_t* word, uint16_t* second);
    static void AttrForStripe(int sentence, uint16_t* word, uint16_t* second);
    static void AttrForSelection(int type, uint16_t* word);

    // The wrapped lines of a sentence, with what they were wrapped for: the
    // lengths, text bytes and attribute words of both sides.
    struct WrapMemo {
        std::string content;
        int width = 0;
        int rows = 0;
        CeditNWrap wrap[2];
    };
    // Enough for the rows around the visible ones, and more than one screen
    // of a long scroll; the memo starts again when it is full.
    static constexpr size_t kWrapMemoLimit = 1024;

    std::vector<NDispRow> rows_;
    int digits_ = 2;
    int composed_ = -1;
    int composedSide_ = -1;
    int composedForced_ = -1;
    CeditNWrap wrap_[2];
    int wrapSentence_ = 0;
    std::unordered_map<int, WrapMemo> wrapMemo_;
    int zone_ = 0;
    int colLeft_ = 0;
    int colRight_ = 0;
    std::vector<char> text_;
    std::vector<uint16_t> disp_;
    std::vector<uint16_t> second_;
    std::string sentText_;
    bool buffered_ = false;
};
