#include "components/mtbridge/gloss/glossAlignment.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/modules/tool/tdDataJe.h"
#include "platform/codePage.h"

namespace {

using namespace gloss;

CglossAlignment Sample() {
    CglossAlignment a;
    a.source = plat::Sjis("私は本を読む。");
    a.translation = "I read book.";
    a.links = {{0, 1, 0, 1, 1, 0x10},
               {2, 1, 7, 4, 1260, 0x10},
               {4, 2, 2, 4, 16, 0x21},
               {6, 1, 0, 0, -1, 0}};
    return a;
}

TEST(GlossAlignment, InfoBytesDecodeToTheAnalysisTableTheProgramReads) {
    const CglossAlignment a = Sample();
    const std::string info = EncodeAlignment(a, true);
    std::vector<int16_t> table(kMaxTableBytes / 2 + 1, 0);
    ASSERT_EQ(td_get_data_je(reinterpret_cast<const unsigned char*>(info.data()), info.size(),
                             table.data(), kMaxTableBytes),
              0);
    ASSERT_EQ(table[0], 5);  // four words and the sentence
    EXPECT_NE(table[7], 4095);
    const int16_t* node = table.data() + table[2] / 2;
    const int16_t* ranges = table.data() + table[3] / 2;
    // Word 1 ("本" -> "book"): its source range, then its translation range,
    // in bytes as the program colours them ("本" is bytes 4-5).
    const int16_t* book = node + 7;
    EXPECT_EQ(book[1], 1);
    EXPECT_EQ(book[2], 1);
    EXPECT_EQ(book[5], 1260);
    EXPECT_EQ(ranges[book[0] * 2], 4);
    EXPECT_EQ(ranges[book[0] * 2 + 1], 2);
    EXPECT_EQ(ranges[book[0] * 2 + 2], 7);
    EXPECT_EQ(ranges[book[0] * 2 + 3], 4);
    // The unlinked word is skipped by colouring (bit 15) and analysis (negative).
    EXPECT_EQ(node[3 * 7 + 5], -1);
    EXPECT_EQ(node[3 * 7 + 2], 0);
    // The sentence node holds every word as its children.
    const int16_t* root = node + 4 * 7;
    EXPECT_EQ(root[4], 4);
    EXPECT_EQ(root[6], 256);
    const int16_t* children = table.data() + table[4] / 2;
    EXPECT_EQ(children[3], 3);
    // Both texts follow the values.
    const char* text = reinterpret_cast<const char*>(table.data());
    EXPECT_EQ(std::string(text + table[5]), a.source);
    EXPECT_EQ(std::string(text + table[6]), a.translation);
}

TEST(GlossAlignment, RoundTripsAndRefusesBytesThatAreNotOurs) {
    const CglossAlignment a = Sample();
    const std::string info = EncodeAlignment(a, false);
    CglossAlignment back;
    ASSERT_TRUE(DecodeAlignment(info, &back));
    EXPECT_EQ(back.source, a.source);
    EXPECT_EQ(back.translation, a.translation);
    ASSERT_EQ(back.links.size(), a.links.size());
    for (size_t i = 0; i < a.links.size(); ++i) {
        EXPECT_EQ(back.links[i].srcStart, a.links[i].srcStart);
        EXPECT_EQ(back.links[i].trnStart, a.links[i].trnStart);
        EXPECT_EQ(back.links[i].trnLength, a.links[i].trnLength);
        EXPECT_EQ(back.links[i].dictId, a.links[i].dictId);
        EXPECT_EQ(back.links[i].pos, a.links[i].pos);
    }
    for (size_t cut = 0; cut < info.size(); ++cut) {
        EXPECT_FALSE(DecodeAlignment(info.substr(0, cut), &back)) << cut;
    }
    std::string foreign = info;
    foreign[0] = 'X';
    EXPECT_FALSE(DecodeAlignment(foreign, &back));
    // A range past its text is refused, not trusted: the same table with a
    // translation too short for "book" at bytes 7-10.
    std::string shortened = info.substr(0, info.size() - a.translation.size() - 1) + "I.";
    shortened.push_back('\0');
    EXPECT_FALSE(DecodeAlignment(shortened, &back));
}

TEST(GlossAlignment, AnAlignmentTooLargeForTheTableIsWrittenWithoutATree) {
    CglossAlignment a;
    a.source = std::string(27000, 'x');
    a.translation = "y";
    a.links.push_back({0, 1, 0, 1, 1, 0x10});
    const std::string info = EncodeAlignment(a, true);
    CglossAlignment back;
    ASSERT_TRUE(DecodeAlignment(info, &back));
    EXPECT_TRUE(back.links.empty());
    // The program's decoder refuses it rather than write past its table.
    std::vector<int16_t> table(kMaxTableBytes / 2 + 1, 0);
    EXPECT_EQ(td_get_data_je(reinterpret_cast<const unsigned char*>(info.data()), info.size(),
                             table.data(), kMaxTableBytes),
              -1);
}

}  // namespace
