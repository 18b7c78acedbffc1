/*
 * Decides whether a dialog field's text is acceptable and words the refusal. A result starts as
 * ok, and each check fills in a message just when it refuses; the caller's value changes only for
 * an accepted, non-empty number.
 */
#include "client/app/quorinDialogNumber.h"

#include <cstdio>

#include "platform/codePage.h"

namespace {

std::string Format(const char* utf8, int a, int b = 0) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, plat::Sjis(utf8).c_str(), a, b);
    return buffer;
}

}  // namespace

DquorinFieldCheck CheckDialogNumber(std::string_view text, int min, int max, int* value) {
    DquorinFieldCheck check;
    if (text.empty()) {
        return check;
    }
    long long number = 0;
    bool overflow = false;
    for (char c : text) {
        if (c < '0' || c > '9') {
            check.ok = false;
            check.message = plat::Sjis("指定された入力値は不正です。半角数字で入力してください。");
            return check;
        }
        // Stop growing once past any int; the range check refuses it.
        if (number <= 0x7FFFFFFFLL) {
            number = number * 10 + (c - '0');
        } else {
            // The scan goes on so that a stray letter further along still gets the digits-only
            // message. For "99999999999" the number stops at 9999999999 and the eleventh digit
            // sets overflow.
            overflow = true;
        }
    }
    if (overflow || number < min || number > max) {
        check.ok = false;
        check.message = Format(
            "指定された入力値は有効範囲外です。%d - %d までの数字を入力してください。", min, max);
        return check;
    }
    *value = static_cast<int>(number);
    return check;
}

DquorinFieldCheck CheckDialogTextLength(std::string_view text, int maximum) {
    DquorinFieldCheck check;
    if (static_cast<long long>(text.size()) > maximum) {
        check.ok = false;
        check.message = Format(
            "入力された文字数が制限値を超えました。%d 文字以内で入力してください。", maximum);
    }
    return check;
}
