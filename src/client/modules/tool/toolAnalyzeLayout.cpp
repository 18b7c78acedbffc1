/*
 * Turns the engine's decoded 16-bit table into a drawing of the analysed sentence: columns of
 * source and translation, with brackets of the phrases beneath. Build checks the table and fills
 * columns and brackets in character positions, Measure gives them pixel positions from the
 * caller's text widths, and Draw lists the texts and lines for one scroll position. They must run
 * in that order, and Measure once per Build, since it overwrites the bracket spans in place. The
 * two scroll functions at the end hold no state.
 */
#include "client/modules/tool/toolAnalyzeLayout.h"

#include <algorithm>
#include <cstring>

#include "platform/sjisChar.h"

namespace {

constexpr int kNodeValues = 7;

// The decoded table: values by index, with every region found from its
// byte offset and bounded by the next region or the table's end.
class AnalysisTable {
  public:
    AnalysisTable(const std::int16_t* table, size_t bytes)
        : table_(table), values_(static_cast<int>(bytes / 2)), bytes_(bytes) {}

    bool Valid() const { return values_ > 7; }
    int Value(int index) const { return table_[index]; }

    // Region of values at the byte offset header[slot]: first value and count.
    bool Region(int slot, int& first, int& count) const {
        const int offset = table_[slot];
        // The header takes 8 values, 16 bytes, so a smaller offset would point into it; an odd one
        // cannot address a 16-bit value.
        if (offset < 16 || offset % 2 != 0 || static_cast<size_t>(offset) >= bytes_) {
            return false;
        }
        // No size is read for a region: it runs to the nearest higher offset among header entries
        // 2 to 6. With offsets 16 and 44 the first region gives first 8 and count 14, room for two
        // nodes of seven values.
        int end = static_cast<int>(bytes_);
        for (int other = 2; other <= 6; ++other) {
            const int at = table_[other];
            if (at > offset && at < end) {
                end = at;
            }
        }
        first = offset / 2;
        count = (end - offset) / 2;
        return true;
    }

    // The NUL-terminated text at the byte offset header[slot].
    bool Text(int slot, std::string& text) const {
        const int offset = table_[slot];
        if (offset < 16 || static_cast<size_t>(offset) >= bytes_) {
            return false;
        }
        const char* start = reinterpret_cast<const char*>(table_) + offset;
        // The search stops at the table's end, so a text without its NUL is refused instead of
        // being read past the end.
        const void* nul = std::memchr(start, 0, bytes_ - static_cast<size_t>(offset));
        if (nul == nullptr) {
            return false;
        }
        text.assign(start, static_cast<const char*>(nul));
        return true;
    }

  private:
    const std::int16_t* table_;
    int values_;
    size_t bytes_;
};

std::vector<int> CharStarts(const std::string& text) {
    std::vector<int> starts;
    for (size_t at = 0; at < text.size(); at += plat::SjisCharLength(text, at)) {
        starts.push_back(static_cast<int>(at));
    }
    // The text's size closes the list, so character i spans starts[i] to starts[i + 1] and the
    // character count is one less than the number of entries. "A漢" gives 0, 1, 3; an empty text
    // gives a single 0.
    starts.push_back(static_cast<int>(text.size()));
    return starts;
}

// The engine's positions and lengths count bytes (a double-byte character
// counts two), as its word colouring does; the layout counts characters, so
// that no segment splits one. A position inside a character moves to the
// next one.
void ToChars(const std::vector<int>& starts, int& pos, int& length) {
    const auto index = [&](int byte) {
        return static_cast<int>(std::lower_bound(starts.begin(), starts.end(), byte) -
                                starts.begin());
    };
    // Taken before pos is overwritten with its character index. With starts 0, 1, 3, position 1
    // and length 2 become position 1 and length 1. A byte beyond the text gives an index above the
    // character count, so users of the result must still bound it.
    const int end = index(pos + length);
    pos = index(pos);
    length = std::max(0, end - pos);
}

struct Tree {
    const AnalysisTable& table;
    int nodes = 0;
    int nodeFirst = 0;
    int wordFirst = 0;
    int wordCount = 0;
    int childFirst = 0;
    int childCount = 0;

    int Node(int node, int value) const {
        return table.Value(nodeFirst + node * kNodeValues + value);
    }
    bool Word(int index, int& pos, int& length) const {
        if (index < 0 || index >= wordCount / 2) {
            return false;
        }
        pos = table.Value(wordFirst + index * 2);
        length = table.Value(wordFirst + index * 2 + 1);
        return pos >= 0 && length >= 0;
    }
    // The children of a node that are real nodes; a slot outside the child
    // table or an index outside the node table is skipped.
    std::vector<int> Children(int node) const {
        std::vector<int> children;
        const int slot = Node(node, 3);
        const int count = Node(node, 4);
        for (int k = 0; k < count; ++k) {
            if (slot < 0 || slot + k >= childCount) {
                break;
            }
            const int child = table.Value(childFirst + slot + k);
            if (child >= 0 && child < nodes) {
                children.push_back(child);
            }
        }
        return children;
    }
};

// Span and depth of a node's subtree. Each node is visited once, so a table
// whose children form a cycle or share nodes still ends.
struct SubtreeWalk {
    const Tree& tree;
    const std::vector<int>& sourceStarts;
    std::vector<char> seen;
    int start = 0;
    int end = -1;

    // Levels of nodes with children from node down: 0 for a leaf.
    int Walk(int node) {
        if (seen[node]) {
            return 0;
        }
        seen[node] = 1;
        int pos = 0;
        int length = 0;
        if (tree.Node(node, 1) > 0 && tree.Word(tree.Node(node, 0), pos, length)) {
            ToChars(sourceStarts, pos, length);
            start = end < 0 ? pos : std::min(start, pos);
            end = std::max(end, pos + length);
        }
        const std::vector<int> children = tree.Children(node);
        if (children.empty()) {
            return 0;
        }
        int deepest = 0;
        for (int child : children) {
            deepest = std::max(deepest, Walk(child));
        }
        // One level above the deepest child: a phrase over two leaves gives 1, a phrase over that
        // phrase 2.
        return deepest + 1;
    }
};

}  // namespace

// Answers false with no columns or brackets when the table does not hold together; noTree_ tells
// the kNoTree mark from a damaged table. The object is cleared first, so nothing of an earlier
// sentence survives.
bool CtoolAnalyzeLayout::Build(const std::int16_t* data, size_t tableBytes, int engineType) {
    *this = CtoolAnalyzeLayout();
    const AnalysisTable table(data, std::min(tableBytes, kTableBytes));
    if (data == nullptr || !table.Valid()) {
        return false;
    }
    if (engineType == 1 && table.Value(7) == kNoTree) {
        noTree_ = true;
        return false;
    }
    Tree tree{table};
    tree.nodes = table.Value(0);
    int nodeValues = 0;
    // The node region must cover seven values for each claimed node, which keeps the later Node
    // calls inside the table: 3 nodes need 21 values.
    if (tree.nodes < 0 || !table.Region(2, tree.nodeFirst, nodeValues) ||
        nodeValues < tree.nodes * kNodeValues || !table.Region(3, tree.wordFirst, tree.wordCount) ||
        !table.Region(4, tree.childFirst, tree.childCount) || !table.Text(5, source_) ||
        !table.Text(6, translation_)) {
        return false;
    }
    sourceStarts_ = CharStarts(source_);
    translationStarts_ = CharStarts(translation_);
    const int sourceChars = static_cast<int>(sourceStarts_.size()) - 1;

    // Columns from the valid leaves (every valid node for J->E), by source position.
    for (int node = 0; node < tree.nodes; ++node) {
        // For engine type 0 only nodes without children become columns; for other types phrases do
        // too, so columns may overlap there.
        if (tree.Node(node, 5) < 0 || (engineType == 0 && tree.Node(node, 4) != 0)) {
            continue;
        }
        DtoolAnalyzeColumn column;
        const int first = tree.Node(node, 0);
        if (!tree.Word(first, column.srcPos, column.srcLen)) {
            continue;
        }
        ToChars(sourceStarts_, column.srcPos, column.srcLen);
        int trnPos = 0;
        int trnLen = 0;
        // The node's translation entry lies behind its source entries in the word table: with
        // value 0 at 4 and value 1 at 2 it is word 6.
        if (tree.Node(node, 2) >= 1 && tree.Word(first + tree.Node(node, 1), trnPos, trnLen)) {
            ToChars(translationStarts_, trnPos, trnLen);
            column.trnPos = trnPos;
            column.trnLen = trnLen;
        }
        column.pos = tree.Node(node, 6);
        if (static_cast<int>(columns_.size()) >= kMaxColumns) {
            break;
        }
        // Inserting behind columns of equal position keeps those in table order; the gap search
        // and Measure need the ascending order.
        const auto at =
            std::upper_bound(columns_.begin(), columns_.end(), column.srcPos,
                             [](int pos, const DtoolAnalyzeColumn& c) { return pos < c.srcPos; });
        columns_.insert(at, column);
    }

    // Source the engine did not cover becomes columns of its own.
    auto isSpace = [&](int pos) {
        return pos < sourceChars && source_[static_cast<size_t>(sourceStarts_[pos])] == ' ';
    };
    int cursor = 0;
    while (isSpace(cursor)) {
        ++cursor;
    }
    // The cursor is the first character not yet covered. With columns over 0 to 2 and 8 to 9 and
    // spaces at 3 and 7, it moves to 4, and the gap column starts at 4 with length 3.
    for (size_t i = 0; i < columns_.size() && cursor < sourceChars; ++i) {
        if (columns_[i].srcPos > cursor) {
            int end = std::min(columns_[i].srcPos, sourceChars);
            while (end > cursor && isSpace(end - 1)) {
                --end;
            }
            if (end > cursor && static_cast<int>(columns_.size()) < kMaxColumns) {
                DtoolAnalyzeColumn gap;
                gap.srcPos = cursor;
                gap.srcLen = end - cursor;
                columns_.insert(columns_.begin() + static_cast<std::ptrdiff_t>(i), gap);
                // The insertion pushed the current column one place on; this step makes
                // columns_[i] that column again, so the cursor moves past it below.
                ++i;
            }
        }
        // The maximum keeps a short column inside a longer one from pulling the cursor back over
        // covered source.
        cursor = std::max(cursor, columns_[i].srcPos + columns_[i].srcLen);
        while (isSpace(cursor)) {
            ++cursor;
        }
    }

    // Brackets of the phrases, in table order.
    for (int node = 0; node < tree.nodes; ++node) {
        if (tree.Node(node, 4) <= 0) {
            continue;
        }
        if (static_cast<int>(brackets_.size()) >= kMaxBrackets) {
            break;
        }
        // Each bracket needs its own marks, because a phrase's nodes are visited again for the
        // phrase that contains it.
        SubtreeWalk walk{tree, sourceStarts_,
                         std::vector<char>(static_cast<size_t>(tree.nodes), 0)};
        DtoolAnalyzeBracket bracket;
        bracket.depth = walk.Walk(node);
        // Depth 0 means that no child index was usable; a negative end, that the subtree has no
        // source word to span.
        if (bracket.depth == 0 || walk.end < 0) {
            continue;
        }
        bracket.start = walk.start;
        bracket.length = walk.end - walk.start;
        bracket.pos = tree.Node(node, 6);
        greatestDepth_ = std::max(greatestDepth_, bracket.depth);
        brackets_.push_back(bracket);
    }
    return true;
}

std::string_view CtoolAnalyzeLayout::Segment(const std::string& text,
                                             const std::vector<int>& starts, int pos,
                                             int length) const {
    const int chars = static_cast<int>(starts.size()) - 1;
    if (pos < 0 || pos >= chars || length <= 0) {
        return {};
    }
    const int end = std::min(chars, pos + length);
    return std::string_view(text).substr(static_cast<size_t>(starts[pos]),
                                         static_cast<size_t>(starts[end] - starts[pos]));
}

// Lays the columns side by side and turns each bracket from a character span into a pixel span. A
// second run without a new Build would take those pixels for characters.
void CtoolAnalyzeLayout::Measure(const Measurer& measure, const Namer& name, int averageCharWidth) {
    averageWidth_ = std::max(1, averageCharWidth);
    kanjiWidth_ = measure("\x8A\xBF");  // 漢
    int x = 0;
    for (DtoolAnalyzeColumn& column : columns_) {
        int width = std::max(
            measure(Segment(source_, sourceStarts_, column.srcPos, column.srcLen)),
            measure(Segment(translation_, translationStarts_, column.trnPos, column.trnLen)));
        // The label drawn beneath is one double-byte character; 4 more pixels leave 2 on each side
        // for the connector lines.
        if (column.pos >= 0 && !name(column.pos).empty()) {
            width = std::max(width, kanjiWidth_ + 4);
        }
        column.width = width;
        column.x = x;
        // One average character separates columns: widths 30 and 20 with an average of 8 give x 0
        // and 38 and a total of 66, the last gap included.
        x += width + averageWidth_;
    }
    totalWidth_ = x;
    for (DtoolAnalyzeBracket& bracket : brackets_) {
        const int end = bracket.start + bracket.length;
        const DtoolAnalyzeColumn* first = nullptr;
        const DtoolAnalyzeColumn* last = nullptr;
        for (const DtoolAnalyzeColumn& column : columns_) {
            // Both spans are half-open, so a column that merely touches the bracket's edge is left
            // out.
            if (column.srcPos + column.srcLen > bracket.start && column.srcPos < end) {
                first = first == nullptr ? &column : first;
                last = &column;
            }
        }
        if (first == nullptr) {
            // Length 0 makes Draw skip a bracket that meets no column.
            bracket.start = 0;
            bracket.length = 0;
            continue;
        }
        bracket.start = first->x;
        bracket.length = last->x + last->width - first->x;
    }
}

// Places everything by the row height h and shifts it left by scroll. With h 16 the source is at y
// 4, the translation at 22, the column labels at 44, and the bracket labels at 68, 88 and so on,
// 20 apart.
DtoolAnalyzeDrawing CtoolAnalyzeLayout::Draw(int scroll, int h, const Measurer& measure,
                                             const Namer& name) const {
    DtoolAnalyzeDrawing drawing;
    // A label and the connector lines that run from the span's left edge down
    // to the label row and on from the label to the right edge.
    auto label = [&](const std::string& text, int left, int width, int labelY, int topLeft,
                     int topRight) {
        const int labelWidth = measure(text);
        const int labelX = left + (width - labelWidth) / 2;
        const int middle = labelY + h / 2;
        drawing.texts.push_back({labelX, labelY, text});
        drawing.lines.push_back({left, topLeft, left, middle});
        drawing.lines.push_back({left, middle, labelX - 1, middle});
        drawing.lines.push_back({labelX + labelWidth + 1, middle, left + width, middle});
        drawing.lines.push_back({left + width, middle, left + width, topRight});
    };
    const int origin = 4 - scroll;
    for (const DtoolAnalyzeColumn& column : columns_) {
        const int x = origin + column.x;
        drawing.texts.push_back(
            {x, 4, std::string(Segment(source_, sourceStarts_, column.srcPos, column.srcLen))});
        const std::string_view translation =
            Segment(translation_, translationStarts_, column.trnPos, column.trnLen);
        if (!translation.empty()) {
            drawing.texts.push_back({x, h + 6, std::string(translation)});
        }
        const std::string posName = column.pos >= 0 ? name(column.pos) : std::string();
        if (posName.size() >= 2) {
            label(posName.substr(0, 2), x, column.width, 2 * h + 12, 2 * h + 11, 2 * h + 10);
        }
    }
    // Stops below greatestDepth_, so brackets of that depth are not drawn; when the greatest depth
    // is 1, no bracket is.
    for (int depth = 1; depth < greatestDepth_; ++depth) {
        const int row = (h + 4) * (depth + 2);
        for (const DtoolAnalyzeBracket& bracket : brackets_) {
            if (bracket.depth != depth || bracket.length <= 0) {
                continue;
            }
            const std::string posName = name(bracket.pos);
            const std::string text =
                "[" + posName.substr(0, std::min<size_t>(2, posName.size())) + "]";
            label(text, origin + bracket.start, bracket.length, row + 8, row + 4, row + 3);
        }
    }
    return drawing;
}

int ToolAnalyzeScrollMaximum(int totalWidth, int clientWidth) {
    return std::max(1, totalWidth - clientWidth);
}

// Answers the new position, kept within 0 and maximum. A page is a quarter of the window: from 30
// with a client width of 400, a page right gives 130, cut to 120 if that is the maximum.
int ToolAnalyzeScrollTo(EtoolAnalyzeScroll request, int position, int thumb, int lineWidth,
                        int clientWidth, int endStep, int maximum) {
    switch (request) {
        case EtoolAnalyzeScroll::kLineLeft:
            position -= lineWidth;
            break;
        case EtoolAnalyzeScroll::kLineRight:
            position += lineWidth;
            break;
        case EtoolAnalyzeScroll::kPageLeft:
            position -= clientWidth / 4;
            break;
        case EtoolAnalyzeScroll::kPageRight:
            position += clientWidth / 4;
            break;
        case EtoolAnalyzeScroll::kThumb:
            position = thumb;
            break;
        case EtoolAnalyzeScroll::kLeft:
            position -= endStep;
            break;
        case EtoolAnalyzeScroll::kRight:
            position += endStep;
            break;
    }
    // std::clamp needs an upper bound that is not below the lower one, hence the guard against a
    // negative maximum.
    return std::clamp(position, 0, std::max(0, maximum));
}
