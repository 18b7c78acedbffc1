#include "platform/fileTooLargeText.h"

#include "platform/codePage.h"

namespace plat {

namespace {

// 1099511627776 as "1,099,511,627,776": a size the reader can take in.
std::string GroupedDigits(uint64_t value) {
    std::string digits = std::to_string(value);
    for (size_t at = digits.size(); at > 3; at -= 3) {
        digits.insert(at - 3, ",");
    }
    return digits;
}

}  // namespace

std::string FileTooLargeText(uint64_t size, uint64_t limit) {
    return Sjis("ファイルが大きすぎるため読み込みません (") + GroupedDigits(size) +
           Sjis(" バイト。読み込めるのは ") + GroupedDigits(limit) +
           Sjis(" バイトまで)。正しいファイルを選んだか確かめてください。");
}

}  // namespace plat
