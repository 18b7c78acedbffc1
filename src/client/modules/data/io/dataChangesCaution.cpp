/*
 * Builds the message by appending parts in a fixed order: a line for characters that could not be
 * converted, one for replaced characters, a line for each listed kind of replacement, and a count
 * of the rest. A part whose count is zero adds nothing, so the text stays empty when there is
 * nothing to report.
 */
#include "client/modules/data/io/dataChangesCaution.h"

#include "platform/charChanges.h"
#include "platform/codePage.h"

std::string ChangesCaution(size_t lost, const plat::CharChanges& changes) {
    std::string text;
    if (lost > 0) {
        text += plat::Sjis(
            "エンコード処理中に一部変換できない文字がありました。(〓 または ？ が該当箇所です)\n");
    }
    if (changes.Changed() > 0) {
        text += plat::Sjis(
            "エンコード処理中に一部の文字を別の文字に置き換えました。"
            "保存しても元の文字には戻りません。\n");
    }
    for (const plat::CharChanges::Kind& kind : changes.Kinds()) {
        text += plat::CharChanges::Describe(kind.original) + plat::Sjis(" → ") +
                (kind.written.empty() ? plat::Sjis("(前の文字と合成)") : kind.written) + " (" +
                std::to_string(kind.count) + plat::Sjis(" 個: ");
        for (size_t i = 0; i < kind.lines.size(); ++i) {
            text += (i == 0 ? "" : ", ") + std::to_string(kind.lines[i]);
        }
        // A list that has reached kMaxLines may not hold all the lines, so it is marked as
        // open-ended, as is a kind with occurrences that have no line.
        if (kind.lines.size() == plat::CharChanges::kMaxLines || kind.unplaced > 0) {
            text += plat::Sjis(" ほか");
        }
        text += plat::Sjis(" 行目)\n");
    }
    if (changes.Unlisted() > 0) {
        text += plat::Sjis("ほか ") + std::to_string(changes.Unlisted()) + plat::Sjis(" 文字\n");
    }
    return text;
}
