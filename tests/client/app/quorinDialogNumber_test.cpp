/*
 * Checks the validation of text typed into dialog fields: numbers against a range, and text
 * against a length limit. Both functions return a DquorinFieldCheck holding the verdict and the
 * Shift-JIS message for the user.
 */
#include <gtest/gtest.h>

#include "client/app/quorinDialogNumber.h"
#include "platform/codePage.h"

namespace {

TEST(CheckDialogNumber, AcceptsDigitsInRangeAndRefusesTheRest) {
    const std::string notDigits =
        plat::Sjis("指定された入力値は不正です。半角数字で入力してください。");
    const std::string outOfRange =
        plat::Sjis("指定された入力値は有効範囲外です。1 - 9999 までの数字を入力してください。");
    struct Case {
        std::string text;
        bool ok;
        int value;  // after the call; 77 is the value before it
        std::string message;
    };
    // An empty field passes but leaves the value alone, and a leading zero does not mean octal:
    // "0120" is 120. The value 4294967297 is 2^32 + 1, which would become an acceptable 1 if it
    // wrapped in 32 bits.
    const Case cases[] = {
        {"", true, 77, ""},
        {"0120", true, 120, ""},
        {"9999", true, 9999, ""},
        {"12a", false, 77, notDigits},
        {"-5", false, 77, notDigits},
        {plat::Sjis("１２"), false, 77, notDigits},
        {"0", false, 77, outOfRange},
        {"10000", false, 77, outOfRange},
        // Past int: refused as out of range, never wrapped into it.
        {"4294967297", false, 77, outOfRange},
        {"99999999999999999999999", false, 77, outOfRange},
    };
    for (const Case& c : cases) {
        // Set anew for each row so that a refused text can be seen to leave the caller's value
        // untouched.
        int value = 77;
        DquorinFieldCheck check = CheckDialogNumber(c.text, 1, 9999, &value);
        EXPECT_EQ(check.ok, c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(check.message, c.message) << c.text;
    }
}

TEST(CheckDialogTextLength, CountsBytes) {
    EXPECT_TRUE(CheckDialogTextLength("abcd", 4).ok);
    // Three characters take six bytes in Shift-JIS, so a limit of 5 is exceeded although the
    // character count is below it.
    DquorinFieldCheck check = CheckDialogTextLength(plat::Sjis("日本語"), 5);
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(check.message,
              plat::Sjis("入力された文字数が制限値を超えました。5 文字以内で入力してください。"));
}

}  // namespace
