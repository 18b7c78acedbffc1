/*
 * Checks two ways of reading a number from text, and the message for a refusal. LeadingNumber is
 * lenient and takes what stands at the start, while CheckNumberText judges the whole text and
 * reports why it refuses; NumberCheckMessage turns that reason into the Japanese text.
 */
#include "client/modules/opt/sheet/optPageNumber.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(LeadingNumber, ReadsTheDigitsAtTheStart) {
    struct Case {
        const char* text;
        int value;
    };
    // Leading space and a sign are read, and full-width digits count as no digits. Text without a
    // number gives 0, the same as a real zero, and values beyond int stop at its limits.
    const Case cases[] = {
        {"12", 12},
        {"12pt", 12},
        {" 7", 7},
        {"", 0},
        {"abc", 0},
        {"-3", -3},
        {"+4", 4},
        {"１２", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LeadingNumber(c.text), c.value) << c.text;
    }
}

TEST(CheckNumberText, AcceptsEmptyOrHalfWidthDigitsInRange) {
    struct Case {
        const char* text;
        int low;
        int high;
        EoptNumberCheck check;
        int value;  // what value holds afterwards (it starts at -1)
    };
    // Empty text is valid and stores 0 even where 0 lies below the range. Twenty digits must come
    // out as out of range, not wrap into it.
    const Case cases[] = {
        {"", 2, 72, EoptNumberCheck::kValid, 0},
        {"12", 2, 72, EoptNumberCheck::kValid, 12},
        {"072", 2, 72, EoptNumberCheck::kValid, 72},
        {"1", 2, 72, EoptNumberCheck::kOutOfRange, -1},
        {"73", 2, 72, EoptNumberCheck::kOutOfRange, -1},
        {"99999999999999999999", 2, 72, EoptNumberCheck::kOutOfRange, -1},
        {"１２", 2, 72, EoptNumberCheck::kNotDigits, -1},
        {"12a", 2, 72, EoptNumberCheck::kNotDigits, -1},
        {"-5", 0, 60, EoptNumberCheck::kNotDigits, -1},
        {" 5", 0, 60, EoptNumberCheck::kNotDigits, -1},
        {"0", 0, 60, EoptNumberCheck::kValid, 0},
        {"61", 0, 60, EoptNumberCheck::kOutOfRange, -1},
    };
    for (const Case& c : cases) {
        // No valid case stores -1, so finding it afterwards shows that a refusal left the output
        // alone.
        int value = -1;
        EXPECT_EQ(CheckNumberText(c.text, c.low, c.high, &value), c.check) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(NumberCheckMessage, NamesTheRangeOrAsksForHalfWidthDigits) {
    EXPECT_EQ(NumberCheckMessage(EoptNumberCheck::kOutOfRange, 2, 72),
              "指定された入力値は有効範囲外です。2 - 72 までの数字を入力してください。");
    EXPECT_EQ(NumberCheckMessage(EoptNumberCheck::kNotDigits, 0, 60),
              "指定された入力値は不正です。半角数字で入力してください。");
    EXPECT_EQ(NumberCheckMessage(EoptNumberCheck::kValid, 0, 60), "");
}

}  // namespace
