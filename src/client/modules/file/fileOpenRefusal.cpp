/*
 * Builds the refusal text from a heading for the action, the path, and the reasons that still hold
 * text once their trailing line ends are cut.
 */
#include "client/modules/file/fileOpenRefusal.h"

#include "platform/codePage.h"

std::string FileOpenRefusalText(EfileRefused what, std::string_view path,
                                const std::vector<std::string>& reasons) {
    std::string text =
        plat::Sjis(what == EfileRefused::kOpen ? "次のファイルを開けませんでした。\n\n"
                                               : "次のファイルを挿入できませんでした。\n\n");
    text += path;
    // A blank line between the file and its reasons, one line for each.
    text += "\n";
    // Set by a reason with text, not by the list's size: a list holding only "\n" still gets the
    // general line.
    bool given = false;
    for (std::string_view reason : reasons) {
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) {
            reason.remove_suffix(1);
        }
        if (!reason.empty()) {
            text += "\n";
            text += reason;
            given = true;
        }
    }
    if (!given) {
        text += "\n" + plat::Sjis("読み込みに失敗しました。");
    }
    return text;
}
