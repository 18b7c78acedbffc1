/*
 * Checks how a label at the start of a line, such as "1)" or "・", is recognized and measured in
 * Shift_JIS text. Recognize gives the kind and the length, and BeginsNoLabel looks at the start
 * beforehand. They must agree in one direction: where BeginsNoLabel is true, Recognize must return
 * 0, while false leaves the question open.
 */
#include "lib/segment/lineLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codePage.h"

TEST(LineLabel, RecognizesLabelsAndTheirLength) {
    // Lengths count bytes and leave out the blank after the label: "2.3 More" gives 3, and "（１）"
    // gives 6 for three double-byte characters. One double-byte character is enough for a wide
    // label, as in "(あ)" with 1 + 2 + 1 = 4 bytes.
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
        // Starts at -1 so that a result of 0 that leaves the length unset is noticed.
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
    // Read byte by byte, the text would contain the label "[12]". The bracket is the second half
    // of the first character, so only "12]" follows it.
    EXPECT_EQ(recognizer.Recognize(text.data(), static_cast<int32_t>(text.size()), &length), 0u);
}

TEST(LineLabel, WhatBeginsNoLabelIsNeverRecognizedAsOne) {
    // The quick look at a line's first bytes must never pass over a label
    // the recognizer would find: every single- and double-byte start, each
    // with what may follow it in a label.
    const std::string follows[] = {"",
                                   "1",
                                   "a",
                                   ")",
                                   ".",
                                   ":",
                                   " x",
                                   "12) x",
                                   plat::Sjis("１．"),
                                   plat::Sjis("）"),
                                   plat::Sjis("あ】"),
                                   plat::Sjis("』"),
                                   plat::Sjis("　項目")};
    std::vector<std::string> starts;
    for (int byte = 0x20; byte < 0x7f; ++byte) {
        starts.emplace_back(1, static_cast<char>(byte));
    }
    // Lead bytes run from 0x81 to 0x9F and from 0xE0 to 0xFC, so the step after 0x9F jumps over
    // the single-byte range between them. Trail bytes run from 0x40 to 0xFC without 0x7F.
    for (int lead = 0x81; lead <= 0xfc; lead = lead == 0x9f ? 0xe0 : lead + 1) {
        for (int trail = 0x40; trail <= 0xfc; ++trail) {
            if (trail != 0x7f) {
                starts.push_back({static_cast<char>(lead), static_cast<char>(trail)});
            }
        }
    }
    CLineLabel recognizer;
    int passedOver = 0;
    for (const std::string& start : starts) {
        for (const std::string& after : follows) {
            const std::string text = start + after;
            const char* end = text.data() + text.size();
            if (!CLineLabel::BeginsNoLabel(text.data(), end)) {
                continue;
            }
            ++passedOver;
            int32_t length = 0;
            EXPECT_EQ(recognizer.Recognize(text.data(), static_cast<int32_t>(text.size()), &length),
                      0u)
                << plat::Utf8FromSjis(text);
        }
    }
    // Without this the loop would also succeed if BeginsNoLabel returned false for every text and
    // nothing was compared.
    EXPECT_GT(passedOver, 0);
    // A quotation's opening mark begins no label; the brackets and marks
    // that open labels are left to the recognizer.
    for (const char* line : {"「本当ですか」", "、それで", "…と"}) {
        const std::string text = plat::Sjis(line);
        EXPECT_TRUE(CLineLabel::BeginsNoLabel(text.data(), text.data() + text.size())) << line;
    }
    for (const char* line : {"『第一』", "【注】", "・項目", "（１）", "※注"}) {
        const std::string text = plat::Sjis(line);
        EXPECT_FALSE(CLineLabel::BeginsNoLabel(text.data(), text.data() + text.size())) << line;
    }
}
