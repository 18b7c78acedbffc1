// What the add-in needs of the word processor's document. A text (the main
// story, a table cell, a text frame's text) is a row of integer positions;
// most positions hold one character, but some hold objects the plain text
// does not show as they stand (hidden text, field codes, hyperlinks, comment
// marks, shape anchors, inline shapes), which Spans lists. Text is Shift-JIS;
// the host converts at its edge. The word processor's own colour values are
// used (0xBBGGRR).
#pragma once

#include <functional>
#include <string>
#include <vector>

enum class EaddinSpanKind {
    kHidden,
    kField,
    kHyperlink,
    kComment,
    kShapeAnchor,
    kInlineShape,
};

// Positions [start, start + length) that the text shows as shownText: an
// empty text for hidden runs, field codes, comment marks and anchors; a
// field's or hyperlink's result where the word processor keeps it in fewer
// positions than characters. Spans of one text never overlap.
struct DaddinSpan {
    EaddinSpanKind kind = EaddinSpanKind::kHidden;
    int start = 0;
    int length = 0;
    std::string shownText;
};

inline constexpr unsigned kAddinColourWhite = 0xFFFFFF;
inline constexpr unsigned kAddinColourYellow = 0x00FFFF;
inline constexpr unsigned kAddinColourBlue = 0xFF0000;
inline constexpr int kAddinUnderlineNone = 0;
// The double wavy underline that marks the visible target of a segment.
inline constexpr int kAddinUnderlineSegment = 43;

class CaddinTextApi {
  public:
    virtual ~CaddinTextApi() = default;

    // The position after the last one.
    virtual int End() = 0;
    // The characters of [start, end); hidden text only when asked for. Field
    // codes, comment marks and anchors never show.
    virtual std::string Text(int start, int end, bool includeHidden) = 0;
    // The spans that lie in [start, end) or overlap it, in order.
    virtual std::vector<DaddinSpan> Spans(int start, int end) = 0;

    // The underline and the background of one position.
    virtual int Underline(int position) = 0;
    virtual unsigned Background(int position) = 0;
    virtual void SetHidden(int start, int end, bool hidden) = 0;
    virtual void SetBackground(int start, int end, unsigned colour) = 0;
    virtual void SetUnderline(int start, int end, int kind, unsigned colour) = 0;
    virtual void SetFontName(int start, int end, const std::string& name) = 0;
    // Replaces [start, end) by text; the new characters take the format of
    // the first position replaced (of the one before, for an insertion).
    virtual void ReplaceText(int start, int end, const std::string& text) = 0;
};

class CaddinDocumentApi : public CaddinTextApi {
  public:
    struct Range {
        int start = 0;
        int end = 0;
    };

    // The main story's selection; false when there is none.
    virtual bool Selection(Range* range) = 0;
    virtual void Select(int start, int end) = 0;
    // The document's other texts: each table cell (without its end mark)
    // and each text frame's text, in document order.
    virtual void ForEachTableCell(const std::function<void(CaddinTextApi&)>& visit) = 0;
    virtual void ForEachTextFrame(const std::function<void(CaddinTextApi&)>& visit) = 0;
};
