// Fakes of the print layout's device and document: fixed widths per font
// (single bytes and double-byte characters), recorded drawing, and a
// document of sentence pairs held in memory.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "client/view/print/printMeasureApi.h"
#include "client/view/print/printTextSource.h"
#include "platform/sjisChar.h"

// One recorded DrawText call. The font is the index passed to the canvas, so a test can tell which
// side's font a run used.
struct FakePrintText {
    int x;
    int y;
    int font;
    std::string text;
};

// Widths depend only on the byte length and the font: two bytes give doubleWidth in whatever font,
// one byte the font's own single width. A test changes these public fields before it measures or
// paints.
class FakePrintCanvas : public CprintCanvasApi {
  public:
    int CharWidth(int font, const char*, int length) override {
        return length == 2 ? doubleWidth : singleWidth[font];
    }
    // Steps by whole characters, so a trail byte is not measured as a character of its own. "ab"
    // and one double-byte character give 10 + 10 + 20 = 40.
    int TextWidth(int font, std::string_view sjis) override {
        int width = 0;
        for (size_t pos = 0; pos < sjis.size();) {
            const size_t n = plat::SjisCharLength(sjis, pos);
            width += CharWidth(font, sjis.data() + pos, static_cast<int>(n));
            pos += n;
        }
        return width;
    }
    DprintFontMetric Metric(int font) override { return metrics[font]; }
    void DrawText(int x, int y, int font, std::string_view sjis) override {
        // The view is copied into a string, because the caller's buffer may be gone by the time a
        // test looks at it.
        texts.push_back({x, y, font, std::string(sjis)});
    }
    void DrawLine(int x1, int y1, int x2, int y2) override { lines.push_back({x1, y1, x2, y2}); }

    // Japanese, European, header.
    int singleWidth[3] = {10, 10, 10};
    int doubleWidth = 20;
    DprintFontMetric metrics[3] = {{20, 0}, {20, 0}, {10, 0}};
    std::vector<FakePrintText> texts;
    std::vector<std::vector<int>> lines;
};

class FakePrintDocument : public CprintTextSourceApi {
  public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    explicit FakePrintDocument(Pairs pairs) : pairs_(std::move(pairs)) {}
    FakePrintDocument(std::initializer_list<std::pair<std::string, std::string>> pairs)
        : pairs_(pairs) {}

    int GetSentCount() override { return static_cast<int>(pairs_.size()); }
    // Sentences count from 1. A number outside the range returns false and leaves the text
    // untouched, but it still counts as a read.
    bool GetSideText(int sentence, int side, std::string* text) override {
        ++reads;
        if (sentence < 1 || sentence > GetSentCount()) {
            return false;
        }
        const auto& pair = pairs_[static_cast<size_t>(sentence - 1)];
        *text = side == 0 ? pair.first : pair.second;
        return true;
    }
    // Joins sentences from *sentence up to the first one after which the text ends in a line feed,
    // or up to last. *sentence then holds the last sentence joined, so the next paragraph starts
    // one later. With a start beyond last, the text is empty and *sentence does not move.
    bool GetParagraph(int side, int* sentence, int last, std::string* text) override {
        text->clear();
        for (int s = *sentence; s <= last; ++s) {
            std::string part;
            GetSideText(s, side, &part);
            *text += part;
            *sentence = s;
            if (!text->empty() && text->back() == '\n') {
                break;
            }
        }
        return true;
    }

    int reads = 0;

  private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};
