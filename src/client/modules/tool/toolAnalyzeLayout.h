// The layout of the syntax-analysis window, built from the engine's decoded
// analysis table: one column per source word (with its translation and part
// of speech) and the parse tree's phrases as brackets by depth. Measuring
// turns source positions into pixels; the drawing is a list of texts and
// lines that the window paints. Everything read from the table is checked:
// offsets, indexes and the tree walk stay inside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct DtoolAnalyzeColumn {
    int srcPos = 0;  // characters of the source
    int srcLen = 0;
    int trnPos = -1;  // -1: no translation
    int trnLen = 0;
    int pos = -1;   // part-of-speech code, -1 none
    int width = 0;  // pixels, once measured
    int x = 0;      // pixels from the left of the row, once measured
};

struct DtoolAnalyzeBracket {
    int depth = 0;
    int start = 0;   // source characters, then pixels once measured
    int length = 0;  // source characters, then pixels once measured
    int pos = 0;
};

struct DtoolAnalyzeText {
    int x = 0;
    int y = 0;
    std::string text;  // Shift-JIS
};

struct DtoolAnalyzeLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

struct DtoolAnalyzeDrawing {
    std::vector<DtoolAnalyzeText> texts;
    std::vector<DtoolAnalyzeLine> lines;
};

class CtoolAnalyzeLayout {
  public:
    static constexpr size_t kTableBytes = 26640;
    static constexpr int kMaxColumns = 1024;
    static constexpr int kMaxBrackets = 500;
    static constexpr int kNoTree = 4095;

    // Width in pixels of a Shift-JIS text in the window's font.
    using Measurer = std::function<int(std::string_view sjis)>;
    // Shift-JIS part-of-speech name of a code, empty for none.
    using Namer = std::function<std::string(int code)>;

    // table holds tableBytes of decoded data; engineType 0 E->J, 1 J->E.
    // False when the data is damaged or (J->E) the engine made no tree:
    // the window then shows nothing.
    bool Build(const std::int16_t* table, size_t tableBytes, int engineType);

    // Column widths and positions, the brackets in pixels, the total width;
    // averageCharWidth is the font's, put after each column.
    void Measure(const Measurer& measure, const Namer& name, int averageCharWidth);
    int TotalWidth() const { return totalWidth_; }
    int AverageCharWidth() const { return averageWidth_; }
    int KanjiWidth() const { return kanjiWidth_; }

    // What the window paints at the scroll position for a text height.
    DtoolAnalyzeDrawing Draw(int scroll, int textHeight, const Measurer& measure,
                             const Namer& name) const;

    const std::string& Source() const { return source_; }
    const std::string& Translation() const { return translation_; }
    const std::vector<DtoolAnalyzeColumn>& Columns() const { return columns_; }
    const std::vector<DtoolAnalyzeBracket>& Brackets() const { return brackets_; }
    int GreatestDepth() const { return greatestDepth_; }
    bool HasNoTree() const { return noTree_; }

  private:
    // A text of the source or translation by character position.
    std::string_view Segment(const std::string& text, const std::vector<int>& starts, int pos,
                             int length) const;

    std::string source_;
    std::string translation_;
    std::vector<int> sourceStarts_;  // byte offset of each character, and the end
    std::vector<int> translationStarts_;
    std::vector<DtoolAnalyzeColumn> columns_;
    std::vector<DtoolAnalyzeBracket> brackets_;
    int greatestDepth_ = 0;
    bool noTree_ = false;
    int totalWidth_ = 0;
    int averageWidth_ = 0;
    int kanjiWidth_ = 0;
};

// The scroll position after a horizontal scroll request.
enum class EtoolAnalyzeScroll {
    kLineLeft,
    kLineRight,
    kPageLeft,
    kPageRight,
    kThumb,
    kLeft,
    kRight
};
int ToolAnalyzeScrollTo(EtoolAnalyzeScroll request, int position, int thumb, int lineWidth,
                        int clientWidth, int endStep, int maximum);
// The greatest scroll position: the total width beyond the client, at least 1.
int ToolAnalyzeScrollMaximum(int totalWidth, int clientWidth);
