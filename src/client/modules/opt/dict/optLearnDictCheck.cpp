#include "client/modules/opt/dict/optLearnDictCheck.h"

#include <filesystem>

#include "client/modules/data/tables/dataStaticTables.h"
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
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The absolute, normalised form of name; empty when it names no file. A
// Shift-JIS trail byte is never "/" or ".", so the bytes are split safely.
std::string FullPathOf(std::string_view name, std::string_view userFolder) {
    std::string joined(name);
    if (joined.front() != kPathSeparator) {
        std::string base(userFolder);
        if (base.empty() || base.front() != kPathSeparator) {
            std::string current;
            std::error_code error;
            const std::filesystem::path cwd = std::filesystem::current_path(error);
            size_t lost = 0;
            current = plat::SjisFromUtf8(cwd.string(), &lost);
            if (error || lost != 0) {
                return {};
            }
            base = CombinePath(current, base);
        }
        joined = CombinePath(base, joined);
    }
    // Normalising folds "//", so a network share keeps its leading one.
    const bool share = IsNetworkSharePath(joined);
    std::string full = std::filesystem::path(joined).lexically_normal().string();
    if (share && !IsNetworkSharePath(full)) {
        full.insert(0, 1, kPathSeparator);
    }
    if (full.empty() || plat::SjisEndsWithChar(full, kPathSeparator)) {
        return {};
    }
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
    if (!plat::SjisEqualNoCase(GetPathExt(full), extension)) {
        full += extension;
    }
    if (plat::FileExists(ChangeFileExt(full, UserDicExtensionTable(direction == 1 ? 1 : 0)))) {
        check.result = EoptLearnDictCheck::kSameNameUserDict;
        return check;
    }
    const bool usable = plat::FileExists(full) ? !plat::IsFolder(full) : plat::CanCreateFile(full);
    if (!usable) {
        check.result = EoptLearnDictCheck::kNoAccess;
        return check;
    }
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
        case EoptLearnDictCheck::kOk:
            break;
    }
    return {};
}
