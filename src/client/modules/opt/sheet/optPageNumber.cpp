/*
 * Parses typed numbers in two ways that share one digit reader. LeadingNumber ignores whatever
 * follows the digits and clamps to the int range, while CheckNumberText refuses a text with any
 * other character and reports why. NumberCheckMessage puts that result into words.
 */
#include "client/modules/opt/sheet/optPageNumber.h"

#include <cstdint>
#include <limits>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits from the start of text, saturating at limit.
std::int64_t ReadDigits(std::string_view text, std::int64_t limit) {
    std::int64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c)) {
            break;
        }
        value = value * 10 + (c - '0');
        // Stopping here also keeps value * 10 within 64 bits however long the text is, as value is
        // at most limit when the next round starts.
        if (value > limit) {
            return limit;
        }
    }
    return value;
}

}  // namespace

int LeadingNumber(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // The magnitude of the lowest int is one above the highest, so it needs 64 bits and a limit of
    // its own: "-2147483648" is read exactly.
    const std::int64_t limit = negative
                                   ? -static_cast<std::int64_t>(std::numeric_limits<int>::min())
                                   : std::numeric_limits<int>::max();
    const std::int64_t value = ReadDigits(text.substr(at), limit);
    return static_cast<int>(negative ? -value : value);
}

EoptNumberCheck CheckNumberText(std::string_view text, int low, int high, int* value) {
    // Signs and blanks are refused here too: "-5" gives kNotDigits, not kOutOfRange.
    for (char c : text) {
        if (!IsDigit(c)) {
            return EoptNumberCheck::kNotDigits;
        }
    }
    // One above high is enough to recognise a number that is too large: with high 100, "5000"
    // stops at 101.
    const std::int64_t number = ReadDigits(text, std::int64_t{high} + 1);
    if (!text.empty() && (number < low || number > high)) {
        return EoptNumberCheck::kOutOfRange;
    }
    *value = static_cast<int>(number);
    return EoptNumberCheck::kValid;
}

std::string NumberCheckMessage(EoptNumberCheck check, int low, int high) {
    switch (check) {
        case EoptNumberCheck::kNotDigits:
            return "指定された入力値は不正です。半角数字で入力してください。";
        case EoptNumberCheck::kOutOfRange:
            return "指定された入力値は有効範囲外です。" + std::to_string(low) + " - " +
                   std::to_string(high) + " までの数字を入力してください。";
        case EoptNumberCheck::kValid:
            break;
    }
    return {};
}
