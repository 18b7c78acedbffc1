/*
 * Builds the Shift-JIS refusal text for an oversized file; the two-argument form passes its fixed
 * advice to the other.
 */
#include "platform/fileTooLargeText.h"

#include "platform/codePage.h"
#include "platform/groupedDigits.h"

namespace plat {

std::string FileTooLargeText(uint64_t size, uint64_t limit) {
    return FileTooLargeText(size, limit, Sjis("正しいファイルを選んだか確かめてください。"));
}

std::string FileTooLargeText(uint64_t size, uint64_t limit, std::string_view advice) {
    // GroupedDigits yields ASCII digits and commas, the same bytes in Shift-JIS, so they join
    // unconverted.
    return Sjis("ファイルが大きすぎるため読み込みません (") + GroupedDigits(size) +
           Sjis(" バイト。読み込めるのは ") + GroupedDigits(limit) + Sjis(" バイトまで)。") +
           std::string(advice);
}

}  // namespace plat
