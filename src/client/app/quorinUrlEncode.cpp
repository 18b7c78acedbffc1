/*
 * Turns a Shift-JIS keyword into percent-encoded bytes of the code page asked for.
 */
#include "client/app/quorinUrlEncode.h"

#include "platform/codePageConverter.h"

namespace {

constexpr int kShiftJis = 932;

}  // namespace

std::string UrlEncodeKeyword(std::string_view keyword, int targetCodePage) {
    if (keyword.empty()) {
        return {};
    }
    std::string bytes(keyword);
    // A page that can't be converted to leaves the Shift-JIS bytes as they are.
    if (targetCodePage != kShiftJis && plat::IsConvertibleCodePage(targetCodePage)) {
        bytes = plat::ConvertCodePage(keyword, kShiftJis, targetCodePage);
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    // Unsigned, because bytes from 0x80 up would otherwise give negative indexes into kHex.
    for (unsigned char byte : bytes) {
        out.push_back('%');
        out.push_back(kHex[byte >> 4]);
        out.push_back(kHex[byte & 0x0F]);
    }
    return out;
}
