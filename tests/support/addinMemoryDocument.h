// The add-in's document model held in memory, for the add-in's tests: one
// cell per position, each a Shift-JIS character with its format, or a part of
// an object (field code, comment mark, anchor, inline shape, hyperlink) that
// the plain text shows as the object's shown text. Table cells and text
// frames are texts of their own.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "addin/tolvane/TolvaneAddin/addinDocumentApi.h"
#include "platform/sjisChar.h"

namespace addintest {

// Keeps a text as a vector of cells, so that a position in the interface is an index into that
// vector. Tests build the content with Append and AppendObject, pass the object to code that works
// through the interface, and read the outcome from Cells(). Text and Spans work out their answers
// from the cells at each call, so there is no second copy to keep in step. Format changes leave
// positions alone, while ReplaceText can shift the positions after it.
struct MemoryCell {
    std::string ch;
    bool hidden = false;
    unsigned background = kAddinColourWhite;
    int underline = kAddinUnderlineNone;
    unsigned underlineColour = 0;
    std::string font = "Century";
    // Non-zero for the cells of one object.
    int object = 0;
    EaddinSpanKind kind = EaddinSpanKind::kField;
    // On an object's first cell: what the plain text shows of it.
    std::string shown;
};

template <class Api>
class MemoryTextOf : public Api {
  public:
    // Plain Shift-JIS text, one character per position.
    void Append(std::string_view text, bool hidden = false) {
        for (std::size_t i = 0; i < text.size(); i += plat::SjisCharLength(text, i)) {
            MemoryCell cell;
            cell.ch = std::string(text.substr(i, plat::SjisCharLength(text, i)));
            cell.hidden = hidden;
            cells_.push_back(cell);
        }
    }
    // An object over `positions` positions that the plain text shows as
    // `shown`.
    void AppendObject(EaddinSpanKind kind, int positions, std::string_view shown = {}) {
        // Counting up before use makes the first object 1, since 0 marks plain text. Two objects
        // appended one after the other get different numbers and so stay separate runs.
        ++objects_;
        for (int i = 0; i < positions; ++i) {
            MemoryCell cell;
            cell.object = objects_;
            cell.kind = kind;
            cell.shown = i == 0 ? std::string(shown) : std::string();
            cells_.push_back(cell);
        }
    }
    const std::vector<MemoryCell>& Cells() const { return cells_; }
    std::vector<MemoryCell>& Cells() { return cells_; }

    int End() override { return static_cast<int>(cells_.size()); }

    std::string Text(int start, int end, bool includeHidden) override {
        std::string text;
        for (int p = Clamp(start); p < Clamp(end); ++p) {
            const MemoryCell& cell = cells_[static_cast<std::size_t>(p)];
            if (cell.object != 0) {
                // The shown text comes in once per run, whatever the hidden flag says. For an
                // object at positions 2 to 4 shown as "x", Text(0, 5) adds "x" at 2 and nothing at
                // 3 and 4, while Text(3, 5) adds only the empty shown of cell 3.
                if (p == start || cells_[static_cast<std::size_t>(p - 1)].object != cell.object) {
                    text += cell.shown;
                }
            } else if (includeHidden || !cell.hidden) {
                text += cell.ch;
            }
        }
        return text;
    }

    std::vector<DaddinSpan> Spans(int start, int end) override {
        std::vector<DaddinSpan> spans;
        // The scan starts at 0, not at start, so that a run reaching into the range from before it
        // is reported whole. With hidden cells at 2 to 4, Spans(3, 10) gives position 2 and length
        // 3.
        for (int p = 0; p < End();) {
            const MemoryCell& cell = cells_[static_cast<std::size_t>(p)];
            int q = p + 1;
            if (cell.object != 0) {
                while (q < End() && cells_[static_cast<std::size_t>(q)].object == cell.object) {
                    ++q;
                }
                if (q > start && p < end) {
                    spans.push_back({cell.kind, p, q - p, cell.shown});
                }
            } else if (cell.hidden) {
                // A hidden run stops at an object even when the object's cells are hidden too,
                // because those are reported under the object's own kind.
                while (q < End() && cells_[static_cast<std::size_t>(q)].object == 0 &&
                       cells_[static_cast<std::size_t>(q)].hidden) {
                    ++q;
                }
                if (q > start && p < end) {
                    spans.push_back({EaddinSpanKind::kHidden, p, q - p, {}});
                }
            }
            p = q;
        }
        return spans;
    }

    int Underline(int position) override { return At(position).underline; }
    unsigned Background(int position) override { return At(position).background; }
    void SetHidden(int start, int end, bool hidden) override {
        ForRange(start, end, [hidden](MemoryCell& cell) { cell.hidden = hidden; });
    }
    void SetBackground(int start, int end, unsigned colour) override {
        ForRange(start, end, [colour](MemoryCell& cell) { cell.background = colour; });
    }
    void SetUnderline(int start, int end, int kind, unsigned colour) override {
        ForRange(start, end, [kind, colour](MemoryCell& cell) {
            cell.underline = kind;
            cell.underlineColour = colour;
        });
    }
    void SetFontName(int start, int end, const std::string& name) override {
        ForRange(start, end, [&name](MemoryCell& cell) { cell.font = name; });
    }
    void ReplaceText(int start, int end, const std::string& text) override {
        start = Clamp(start);
        end = std::max(start, Clamp(end));
        MemoryCell format;
        // New text takes the format of the first replaced cell, or of the cell before it when
        // nothing is replaced; an insertion at 0 gets the defaults. The copy has to be made before
        // the erase below.
        if (start < end) {
            format = cells_[static_cast<std::size_t>(start)];
        } else if (start > 0) {
            format = cells_[static_cast<std::size_t>(start - 1)];
        }
        // Without this, text put in place of an object's cells would carry the object's number,
        // and Text would pass over the new characters.
        format.object = 0;
        format.shown.clear();
        std::vector<MemoryCell> added;
        for (std::size_t i = 0; i < text.size(); i += plat::SjisCharLength(text, i)) {
            MemoryCell cell = format;
            cell.ch = text.substr(i, plat::SjisCharLength(text, i));
            added.push_back(cell);
        }
        cells_.erase(cells_.begin() + start, cells_.begin() + end);
        cells_.insert(cells_.begin() + start, added.begin(), added.end());
    }

  protected:
    int Clamp(int position) const {
        return std::clamp(position, 0, static_cast<int>(cells_.size()));
    }
    MemoryCell& At(int position) {
        // A position outside the text answers with the default format, white and not underlined.
        // Changes go through ForRange instead, so this shared cell keeps its defaults.
        static MemoryCell none;
        return position >= 0 && position < End() ? cells_[static_cast<std::size_t>(position)]
                                                 : none;
    }
    template <class Change>
    void ForRange(int start, int end, Change change) {
        for (int p = Clamp(start); p < Clamp(end); ++p) {
            change(cells_[static_cast<std::size_t>(p)]);
        }
    }

    std::vector<MemoryCell> cells_;
    int objects_ = 0;
};

using MemoryText = MemoryTextOf<CaddinTextApi>;

class MemoryDocument : public MemoryTextOf<CaddinDocumentApi> {
  public:
    bool Selection(Range* range) override {
        // Limited again here because ReplaceText may have shortened the text since Select: a
        // selection of 8 to 10 in a text cut to 5 reads as 5 to 5.
        range->start = std::min(selection_.start, End());
        range->end = std::min(selection_.end, End());
        return true;
    }
    void Select(int start, int end) override { selection_ = {Clamp(start), Clamp(end)}; }
    void ForEachTableCell(const std::function<void(CaddinTextApi&)>& visit) override {
        for (MemoryText& cell : cells) {
            visit(cell);
        }
    }
    void ForEachTextFrame(const std::function<void(CaddinTextApi&)>& visit) override {
        for (MemoryText& frame : frames) {
            visit(frame);
        }
    }

    // A deque keeps references to its elements valid when more are added at the end, so a test can
    // hold on to one cell while it adds the next.
    std::deque<MemoryText> cells;
    std::deque<MemoryText> frames;

  private:
    Range selection_;
};

}  // namespace addintest
