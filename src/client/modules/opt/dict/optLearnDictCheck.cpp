/*
 * Turns the text typed for a learning dictionary into a full path, or into the reason for refusing
 * it. CheckLearnDictPath trims the text, resolves it against the user folder, adds the direction's
 * extension where it is missing, and only then looks at the disk, so the disk tests see the final
 * name.
 */
#include "client/modules/opt/dict/optLearnDictCheck.h"

#include "client/modules/data/tables/dataStaticTables.h"
#include "client/modules/opt/dict/optDictNameCheck.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/pathUtil.h"
#include "platform/sjisChar.h"

namespace {

std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // For "  ab \n" the first kept position is 2 and the last 3, so the length is 3 - 2 + 1 = 2.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The full path of name taken inside userFolder; empty when it names no
// file: no name after the last "/", or a name the disk cannot carry.
std::string FullPathOf(std::string_view name, std::string_view userFolder) {
    std::string full = OptDictFullPath(name, userFolder);
    if (full.empty() || plat::SjisEndsWithChar(full, kPathSeparator)) {
        return {};
    }
    // Characters that cannot be converted are counted in lost; one is enough to refuse the name,
    // rather than use an altered one.
    size_t lost = 0;
    plat::Utf8FromSjis(full, &lost);
    return lost == 0 ? full : std::string();
}

}  // namespace

const char* LearnDictExtension(int direction) {
    return direction == 1 ? ".jld" : ".ldc";
}

DoptLearnDictCheck CheckLearnDictPath(std::string_view text, std::string_view userFolder,
                                      int direction) {
    DoptLearnDictCheck check;
    const std::string_view name = TrimBlanks(text);
    if (name.empty()) {
        check.result = EoptLearnDictCheck::kEmpty;
        return check;
    }
    std::string full = FullPathOf(name, userFolder);
    if (full.empty()) {
        check.result = EoptLearnDictCheck::kInvalidName;
        return check;
    }
    const std::string_view extension = LearnDictExtension(direction);
    // Case does not matter, so for E->J "x.LDC" stays as it is. A different extension is kept and
    // added to: "x.jld" becomes "x.jld.ldc".
    if (!plat::SjisEqualNoCase(GetPathExt(full), extension)) {
        full += extension;
    }
    // Swapping the extension finds a user dictionary with the same base name in the same folder.
    if (plat::FileExists(ChangeFileExt(full, UserDicExtensionTable(direction == 1 ? 1 : 0)))) {
        check.result = EoptLearnDictCheck::kSameNameUserDict;
        return check;
    }
    // Whether a file can be created is asked only where none exists yet; something already there
    // just must not be a folder.
    const bool usable = plat::FileExists(full) ? !plat::IsFolder(full) : plat::CanCreateFile(full);
    if (!usable) {
        check.result = EoptLearnDictCheck::kNoAccess;
        return check;
    }
    // The comparison has to come before the move, which gives up the contents of full.
    check.replaceText = name != full;
    check.fullPath = std::move(full);
    return check;
}

std::string LearnDictCheckMessage(EoptLearnDictCheck result) {
    switch (result) {
        case EoptLearnDictCheck::kEmpty:
            return plat::Sjis("学習辞書のファイル名を入力してください。");
        case EoptLearnDictCheck::kInvalidName:
            return plat::Sjis(
                "指定されたファイル名は無効です。\n正しいファイル名を指定してください。");
        case EoptLearnDictCheck::kSameNameUserDict:
            return plat::Sjis(
                "同じファイル名のユーザー辞書が存在します。\n別のファイル名を指定してください。");
        case EoptLearnDictCheck::kNoAccess:
            return plat::Sjis(
                "指定されたファイルにアクセスできません。\n別のファイル名を指定してください。");
        // The accepted result has no message and falls through to the empty text.
        case EoptLearnDictCheck::kOk:
            break;
    }
    return {};
}
