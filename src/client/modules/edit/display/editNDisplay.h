// The display of one editor pane: caret, selection, phrase selections,
// terminology highlights and the metrics of the pane's columns, with a
// default answer for every operation. CeditNDispPair lays the sentence pairs
// out, scrolls, hit-tests, edits and paints them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "client/modules/edit/display/editNDisplayTypes.h"

class CeditNEditBase;
class CdataNBase;
class CeditNPainter;

class CeditNDisplay {
  public:
    static constexpr int kMetrics = 11;
    enum Metric {
        kHalfMargin = 0,
        kMarkLeft = 1,
        kMarkWidth = 2,
        kGapWidth = 3,
        kTextWidth = 4,
        kDispAttr = 6,
        kDispNum = 7,
        kZeroFormat = 8,
        kRuledLine = 9,
        kDispBookmark = 10,
    };

    CeditNDisplay();
    virtual ~CeditNDisplay() = default;
    CeditNDisplay(const CeditNDisplay&) = delete;
    CeditNDisplay& operator=(const CeditNDisplay&) = delete;

    virtual int GetTopSentence() { return 0; }
    void SetMetric(int index, int value);
    int GetSourceLeft() const { return metric_[1] + metric_[2] + metric_[3]; }
    int GetGapLeft() const { return metric_[1] + metric_[2]; }
    int GetMarkWidth() const { return metric_[2]; }
    int GetTranslationLeft() const { return GetSourceLeft() + metric_[4]; }
    virtual void Layout(int /*repaint*/) {}
    virtual void ScrollTo(int /*sentence*/, int /*line*/) {}
    virtual void ScrollToBottomAt(int /*sentence*/, int /*line*/) {}
    virtual void RedrawRows(int /*mode*/, int /*first*/, int /*last*/, int /*reason*/) {}
    virtual void RedrawSentence(int /*sentence*/, int /*offset*/, int /*sideOrReason*/) {}
    virtual void SetCursorAt(int /*x*/, int /*y*/) {}
    virtual void OnButtonDown(int /*x*/, int /*y*/, bool /*shift*/) {}
    virtual void OnDrag(int /*x*/, int /*y*/) {}
    virtual void OnButtonUp(int /*x*/, int /*y*/) {}
    virtual void OnRightButtonUp(int /*x*/, int /*y*/) {}
    void ResetImeSide() { imeSide_ = -1; }
    virtual int HitTest(int /*x*/, int /*y*/, NDispHit* /*hit*/) { return -1; }
    virtual int PosToPoint(const nstore::Position& /*pos*/, int* /*x*/, int* /*y*/) { return -10; }
    virtual int RowAt(int /*x*/, int /*y*/, int* /*sentence*/, int* /*line*/) { return 0; }
    virtual void ShowCaret(int /*show*/) {}
    virtual void ResetState(int flags, int repaint);
    nstore::Position GetCaret() const { return caret_; }
    virtual void SetCaret(const nstore::Position& caret);
    void SetAnchor(const nstore::Position& anchor) { anchor_ = anchor; }
    // Kind word; the ends in the order they were set.
    int GetSelection(nstore::Position* start, nstore::Position* end) const;
    int GetSelectionKind() const { return selKind_; }
    virtual void SetSelection(const nstore::Position& start, const nstore::Position& end,
                              int repaint);
    void ExtendSelectionToCaret(int repaint);
    virtual void SelectSentenceRange(int /*first*/, int /*last*/, int /*repaint*/) {}
    virtual void RedrawMarks(int /*repaint*/) {}
    void SetRangeAnchor(int sentence) { rangeAnchor_ = sentence; }
    int GetRangeAnchor() const { return rangeAnchor_; }
    virtual void SelectSentence(int /*sentence*/, int /*repaint*/) {}
    virtual void SetPhraseSelection(int /*sentence*/, const NPhraseSel& /*record*/, int /*index*/,
                                    int /*which*/) {}
    int GetPhraseSelection(int* sentence, NPhraseSel* record, int which) const;
    virtual const char* GetSentText(int /*sentence*/, int /*side*/) { return nullptr; }
    virtual int GetSelectedText(char* /*buffer*/, int /*capacity*/, int /*side*/) { return -1; }
    virtual void InsertChars(const char* /*bytes*/, const uint16_t* /*attrs*/, int /*count*/,
                             bool /*ctrl*/) {}
    virtual void KeyCommand(int /*command*/, bool /*ctrl*/, bool /*shift*/) {}
    virtual void MoveCaret(int /*command*/, bool /*ctrl*/, bool /*extend*/) {}
    virtual int EnsureCaretVisible() { return 0; }
    virtual int ScrollToPos(const nstore::Position& /*pos*/, int /*mode*/) { return 0; }
    virtual void ScrollToSentence(int /*sentence*/) {}
    virtual void ScrollLines(int /*direction*/) {}
    virtual void ScrollPage(int /*direction*/) {}
    virtual void PageMoveCaret(int /*direction*/) {}
    virtual int GetSentCount() { return 0; }
    virtual void ResetDigits() {}
    virtual void PaintRow(int /*row*/, int /*reason*/) {}
    virtual int GetCharSelectState(int sentence, int side, int offset) const;
    virtual void RedrawSentences(int /*first*/, int /*last*/, int /*reason*/) {}

    // Terminology highlights of the caret's sentence.
    void SetTermList(std::vector<NTermEntry> terms) { terms_ = std::move(terms); }
    void ClearTermList() { terms_.clear(); }
    const std::vector<NTermEntry>& GetTermList() const { return terms_; }

  protected:
    bool InTextSelection(int sentence, int side, int offset) const;
    static bool InRanges(const NPhraseSel& sel, int side, int offset);

    CeditNEditBase* pane_ = nullptr;
    CdataNBase* store_ = nullptr;
    CeditNPainter* painter_ = nullptr;
    int caretShown_ = 1;
    int caretOnScreen_ = 0;
    nstore::Position caret_{.sentence = 1};
    nstore::Position anchor_{.sentence = 1};
    int pressSentence_ = 0;
    int selKind_ = 0;
    nstore::Position selStart_{.sentence = 1};
    nstore::Position selEnd_{.sentence = 1};
    int secondKind_ = 0;
    int phraseSentence_ = 0;
    NPhraseSel phraseSel_[2];
    int rangeAnchor_ = 0;
    std::vector<NTermEntry> terms_;
    std::array<int, kMetrics> metric_{};
    int imeSide_ = -1;
};
