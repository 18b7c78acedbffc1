/*
 * Keeps the message texts as a UTF-8 table and hands them out in Shift-JIS. The first look-up
 * converts the whole table into a map that later look-ups share, while the two fallback texts are
 * converted at each call.
 */
#include "components/msgdesk/msgCatalogue.h"

#include <unordered_map>

#include "platform/codePage.h"

namespace {

// Every placeholder here matches what the callers of the id pass, in order.
constexpr CmsgCatalogue::Entry kEntries[] = {
    {40000, "文の挿入に失敗しました。"},
    {40008, "%d 文を挿入しました。"},
    {40013, "挿入できる文がありませんでした。"},
};

// The map is not changed once built, so the pointers Find returns stay valid. Of two entries with
// the same id the first would win.
const std::unordered_map<unsigned, std::string>& Texts() {
    static const std::unordered_map<unsigned, std::string> texts = [] {
        std::unordered_map<unsigned, std::string> map;
        for (const CmsgCatalogue::Entry& entry : kEntries) {
            map.emplace(entry.id, plat::Sjis(entry.utf8));
        }
        return map;
    }();
    return texts;
}

}  // namespace

const std::string* CmsgCatalogue::Find(unsigned id) {
    auto found = Texts().find(id);
    return found != Texts().end() ? &found->second : nullptr;
}

std::string CmsgCatalogue::UnknownText(unsigned id) {
    return plat::Sjis("メッセージ番号 ") + std::to_string(id) +
           plat::Sjis(" (文言が登録されていません)");
}

std::string CmsgCatalogue::FailureText() {
    return plat::Sjis("処理を完了できませんでした。");
}

std::span<const CmsgCatalogue::Entry> CmsgCatalogue::Entries() {
    return kEntries;
}
