#include "lib/segment/lineLabel.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/codePage.h"

TEST(LineLabel, RecognizesLabelsAndTheirLength) {
    struct Case {
        std::string text;
        uint32_t result;
        int32_t length;
    } cases[] = {
        {"1) First", CLineLabel::kLabel, 2},
        {"* item", CLineLabel::kLabel, 1},
        {"[12] ref", CLineLabel::kLabel, 4},
        {"(a) text", CLineLabel::kLabel, 3},
        {"1. Intro", CLineLabel::kLabel, 2},
        {"2.3 More", CLineLabel::kLabel, 3},
        {"A1: x", CLineLabel::kLabel, 3},
        {"-- x", CLineLabel::kLabel, 2},
        {"[2024]", CLineLabel::kLabel, 6},
        {plat::Sjis("①　項目"), CLineLabel::kWideLabel, 2},
        {plat::Sjis("（１）項目"), CLineLabel::kWideLabel, 6},
        {plat::Sjis("・項目"), CLineLabel::kWideLabel, 2},
        {plat::Sjis("１．項目"), CLineLabel::kWideLabel, 4},
        {plat::Sjis("(あ) x"), CLineLabel::kWideLabel, 4},
        {"10:30 meeting", 0, 0},
        {"---- rule", 0, 0},
        {"&amp; more", 0, 0},
        {plat::Sjis("１．５倍"), 0, 0},
        {"1.5", 0, 0},
        {"Hello world", 0, 0},
        {"", 0, 0},
    };
    CLineLabel recognizer;
    for (const Case& c : cases) {
        int32_t length = -1;
        EXPECT_EQ(recognizer.Recognize(c.text.data(), static_cast<int32_t>(c.text.size()), &length),
                  c.result)
            << plat::Utf8FromSjis(c.text);
        EXPECT_EQ(length, c.length) << plat::Utf8FromSjis(c.text);
    }
}

TEST(LineLabel, DoubleByteTrailNeverStartsALabel) {
    // 0x83 0x5B ends in "[", 0x81 0x5C in a backslash; neither opens a label.
    std::string text = "\x83[12]";
    CLineLabel recognizer;
    int32_t length = 0;
    EXPECT_EQ(recognizer.Recognize(text.data(), static_cast<int32_t>(text.size()), &length), 0u);
}
