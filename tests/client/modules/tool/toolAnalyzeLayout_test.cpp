#include "client/modules/tool/toolAnalyzeLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "analysisBytes.h"
#include "client/modules/tool/tdDataJe.h"
#include "client/modules/tool/tdPosNameJe.h"
#include "platform/codePage.h"

namespace {

using plat::Sjis;

// "Yes, I read the book": "Yes," is not covered by the engine; the tree is
// S(I, VP(read, NP(the, book))). Positions count bytes, as the engine writes
// them: 私は is bytes 0 to 4 of the translation, 読んだ 12 to 18.
AnalysisTree ReadTheBook() {
    AnalysisTree tree;
    tree.source = "Yes, I read the book";
    tree.translation = Sjis("私はその本を読んだ");
    tree.words = {{5, 1}, {0, 4}, {7, 4}, {12, 6}, {12, 3}, {4, 4}, {16, 4}, {8, 4}};
    tree.nodes = {
        {0, 1, 1, 0, 0, 0, 0x10},  // I
        {2, 1, 1, 0, 0, 0, 0x21},  // read
        {4, 1, 1, 0, 0, 0, 0x40},  // the
        {6, 1, 1, 0, 0, 0, 0x10},  // book
        {4, 1, 0, 0, 2, 0, 0x10},  // NP
        {2, 1, 0, 2, 2, 0, 0x21},  // VP
        {0, 1, 0, 4, 2, 0, 256},   // S
    };
    tree.childSlots = {2, 3, 1, 4, 0, 5};
    return tree;
}

std::vector<int16_t> Decode(const std::string& bytes) {
    std::vector<int16_t> table(CtoolAnalyzeLayout::kTableBytes / 2 + 1, 0);
    EXPECT_EQ(td_get_data_je(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                             table.data(), CtoolAnalyzeLayout::kTableBytes),
              0);
    return table;
}

bool Build(CtoolAnalyzeLayout& layout, const AnalysisTree& tree, int engineType) {
    const std::vector<int16_t> table = Decode(EncodeAnalysis(tree));
    return layout.Build(table.data(), CtoolAnalyzeLayout::kTableBytes, engineType);
}

int ByteWidth(std::string_view text) {
    return static_cast<int>(text.size());
}

std::string TestName(int code) {
    static const std::map<int, std::string> names = {
        {0x10, "NN"}, {0x21, "V"}, {0x40, "DT"}, {256, "SS"}};
    const auto found = names.find(code);
    return found == names.end() ? std::string() : found->second;
}

TEST(ToolAnalyzeLayout, ColumnsGapsAndBracketsOfATree) {
    CtoolAnalyzeLayout layout;
    ASSERT_TRUE(Build(layout, ReadTheBook(), 0));
    std::vector<std::string> sources;
    for (const DtoolAnalyzeColumn& column : layout.Columns()) {
        sources.push_back(layout.Source().substr(column.srcPos, column.srcLen));
    }
    // The uncovered words lead, without their trailing blank, translation or label.
    EXPECT_EQ(sources, (std::vector<std::string>{"Yes,", "I", "read", "the", "book"}));
    EXPECT_EQ(layout.Columns()[0].trnPos, -1);
    EXPECT_EQ(layout.Columns()[0].pos, -1);
    EXPECT_EQ(layout.Columns()[2].trnPos, 6);
    ASSERT_EQ(layout.Brackets().size(), 3u);
    const DtoolAnalyzeBracket np = layout.Brackets()[0];
    const DtoolAnalyzeBracket vp = layout.Brackets()[1];
    const DtoolAnalyzeBracket s = layout.Brackets()[2];
    EXPECT_EQ((std::vector<int>{np.depth, np.start, np.length}), (std::vector<int>{1, 12, 8}));
    EXPECT_EQ((std::vector<int>{vp.depth, vp.start, vp.length}), (std::vector<int>{2, 7, 13}));
    EXPECT_EQ((std::vector<int>{s.depth, s.start, s.length}), (std::vector<int>{3, 5, 15}));
    EXPECT_EQ(layout.GreatestDepth(), 3);

    // Japanese-to-English data takes every valid node as a column.
    CtoolAnalyzeLayout je;
    ASSERT_TRUE(Build(je, ReadTheBook(), 1));
    EXPECT_EQ(je.Columns().size(), 8u);
}

TEST(ToolAnalyzeLayout, MeasuresColumnsAndBracketsInPixels) {
    CtoolAnalyzeLayout layout;
    ASSERT_TRUE(Build(layout, ReadTheBook(), 0));
    layout.Measure(ByteWidth, TestName, 1);
    std::vector<int> widths;
    std::vector<int> xs;
    for (const DtoolAnalyzeColumn& column : layout.Columns()) {
        widths.push_back(column.width);
        xs.push_back(column.x);
    }
    // A labelled column is at least "漢" (2 here) plus 4 wide; the translations
    // are 4 to 6 bytes.
    EXPECT_EQ(widths, (std::vector<int>{4, 6, 6, 6, 6}));
    EXPECT_EQ(xs, (std::vector<int>{0, 5, 12, 19, 26}));
    EXPECT_EQ(layout.TotalWidth(), 33);
    EXPECT_EQ(layout.Brackets()[0].start, 19);
    EXPECT_EQ(layout.Brackets()[0].length, 13);
    EXPECT_EQ(layout.Brackets()[1].start, 12);
    EXPECT_EQ(layout.Brackets()[1].length, 20);
}

TEST(ToolAnalyzeLayout, DrawsLabelsOnlyForTwoByteNamesAndNeverTheDeepestBrackets) {
    CtoolAnalyzeLayout layout;
    ASSERT_TRUE(Build(layout, ReadTheBook(), 0));
    layout.Measure(ByteWidth, TestName, 1);
    const DtoolAnalyzeDrawing drawing = layout.Draw(3, 10, ByteWidth, TestName);
    std::vector<std::string> labels;
    std::vector<std::string> translations;
    for (const DtoolAnalyzeText& text : drawing.texts) {
        if (text.y >= 32) {
            labels.push_back(text.text);
        } else if (text.y == 16) {
            translations.push_back(text.text);
        }
    }
    // Each word's own translation, whole characters from the engine's byte range.
    EXPECT_EQ(translations,
              (std::vector<std::string>{Sjis("私は"), Sjis("読んだ"), Sjis("その"), Sjis("本を")}));
    // Word labels at 2h + 12: "I", "the", "book"; "read" has a one-byte name.
    // Brackets of depth 1 and 2 at (h + 4)(depth + 2) + 8; S, the deepest, is not drawn.
    EXPECT_EQ(labels, (std::vector<std::string>{"NN", "DT", "NN", "[NN]", "[V]"}));
    EXPECT_EQ(drawing.lines.size(), 5u * 4u);
    // Scrolled by 3: the first column starts at 4 - 3.
    EXPECT_EQ(drawing.texts[0].x, 1);
    EXPECT_EQ(drawing.texts[0].text, "Yes,");
}

TEST(ToolAnalyzeLayout, RefusesDamageAndTheMissingTree) {
    CtoolAnalyzeLayout layout;
    AnalysisTree noTree = ReadTheBook();
    noTree.noTree = CtoolAnalyzeLayout::kNoTree;
    EXPECT_FALSE(Build(layout, noTree, 1));
    EXPECT_TRUE(layout.HasNoTree());

    // More nodes claimed than the node table holds.
    std::vector<int16_t> table = Decode(EncodeAnalysis(ReadTheBook()));
    table[0] = 900;
    EXPECT_FALSE(layout.Build(table.data(), CtoolAnalyzeLayout::kTableBytes, 0));
    // An offset beyond the table.
    table = Decode(EncodeAnalysis(ReadTheBook()));
    table[3] = 30000;
    EXPECT_FALSE(layout.Build(table.data(), CtoolAnalyzeLayout::kTableBytes, 0));

    // Children out of range and a node that is its own child: skipped, the walk ends.
    AnalysisTree cyclic = ReadTheBook();
    cyclic.childSlots = {2, 4, 1, 4, 0, 5};  // NP lists itself
    cyclic.nodes[5].firstChild = 5;          // VP lists itself and reads past the table
    cyclic.nodes[5].children = 3;
    cyclic.nodes[6].firstChild = 40;  // S's children lie outside it
    ASSERT_TRUE(Build(layout, cyclic, 0));
    EXPECT_EQ(layout.Columns().size(), 5u);

    // Words outside the word table or the source give no column.
    AnalysisTree stray = ReadTheBook();
    stray.nodes[0].firstWord = 99;
    ASSERT_TRUE(Build(layout, stray, 0));
    EXPECT_EQ(layout.Columns().size(), 4u);  // "Yes, I" is one uncovered column now
}

TEST(ToolAnalyzeLayout, StopsAtTheColumnLimit) {
    AnalysisTree many;
    many.source = "abcdefghij";
    many.translation = "x";
    for (int i = 0; i < 1100; ++i) {
        many.words.push_back({i % 10, 1});
        many.nodes.push_back({i, 0, 0, 0, 0, 0, 0x10});
    }
    many.words.push_back({0, 1});
    CtoolAnalyzeLayout layout;
    ASSERT_TRUE(Build(layout, many, 0));
    EXPECT_EQ(static_cast<int>(layout.Columns().size()), CtoolAnalyzeLayout::kMaxColumns);
}

TEST(ToolAnalyzeScroll, StaysWithinZeroAndTheMaximum) {
    struct Case {
        EtoolAnalyzeScroll request;
        int from;
        int thumb;
        int want;
    };
    // Line 12 ("漢"), client 400 (page 100), end step 7, maximum 250.
    const Case cases[] = {
        {EtoolAnalyzeScroll::kLineLeft, 5, 0, 0},    {EtoolAnalyzeScroll::kLineRight, 5, 0, 17},
        {EtoolAnalyzeScroll::kPageLeft, 150, 0, 50}, {EtoolAnalyzeScroll::kPageRight, 200, 0, 250},
        {EtoolAnalyzeScroll::kThumb, 0, 999, 250},   {EtoolAnalyzeScroll::kLeft, 10, 0, 3},
        {EtoolAnalyzeScroll::kRight, 249, 0, 250},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToolAnalyzeScrollTo(c.request, c.from, c.thumb, 12, 400, 7, 250), c.want)
            << static_cast<int>(c.request) << " from " << c.from;
    }
    EXPECT_EQ(ToolAnalyzeScrollMaximum(300, 400), 1);
    EXPECT_EQ(ToolAnalyzeScrollMaximum(900, 400), 500);
}

TEST(TdPosNameJe, NamesByHighNibble) {
    const std::pair<int, const char*> cases[] = {
        {256, "文"},      {0x10, "名詞"},     {0x1F, "名詞"},   {0x21, "動詞"},
        {0x22, "形容詞"}, {0x23, "形容動詞"}, {0x2A, "活用語"}, {0x35, "副詞"},
        {0x40, "限定詞"}, {0x51, "並列詞"},   {0x60, "接続詞"}, {0xA3, "感動詞"},
        {0x70, ""},       {0x0F, ""},         {-1, ""},         {0x110, ""},
    };
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(td_get_posname_je(code), Sjis(name)) << code;
    }
}

}  // namespace
