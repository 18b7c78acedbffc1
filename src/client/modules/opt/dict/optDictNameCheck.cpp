/*
 * Checks a typed dictionary name or file and answers the first reason to refuse it, which
 * OptDictRefusalText turns into a message. The checks trim the caller's string in place, even when
 * they then refuse it, so the dialog can go on with the trimmed text. The file check builds the
 * full path, splits off the dictionary path, and looks first at the folder, then at the page's
 * entries and last at the disk; it fills its result only when all of them pass.
 */
#include "client/modules/opt/dict/optDictNameCheck.h"

#include <unistd.h>

#include <vector>

#include "client/modules/opt/optDictData.h"
#include "client/modules/util/uiText.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/pathUtil.h"
#include "platform/sjisChar.h"

namespace {

// An empty result tells the callers that the working folder could not be read, or that its path
// does not fit the 4096 bytes.
std::string WorkingFolder() {
    std::vector<char> buffer(4096);
    if (getcwd(buffer.data(), buffer.size()) == nullptr) {
        return {};
    }
    return AddBackslash(plat::SjisFromUtf8(buffer.data()));
}

}  // namespace

std::string OptDictRefusalText(EoptDictRefusal refusal) {
    switch (refusal) {
        case EoptDictRefusal::kNone:
            return {};
        case EoptDictRefusal::kNameEmpty:
            return plat::Sjis("辞書名を入力してください。");
        case EoptDictRefusal::kNameTaken:
            return plat::Sjis("すでに同じ名称の辞書があります。別の名称を入力してください。");
        case EoptDictRefusal::kFileEmpty:
            return plat::Sjis("ファイル名を入力してください。");
        case EoptDictRefusal::kFileInvalid:
            return plat::Sjis("ファイル名が無効です。");
        case EoptDictRefusal::kPathTaken:
            return plat::Sjis(
                "すでに同じファイル名の辞書が登録されています。別のファイル名を入力してください。");
        case EoptDictRefusal::kFileExists:
            return plat::Sjis("すでにファイルが存在しています。別のファイル名を入力してください。");
    }
    return {};
}

EoptDictRefusal CheckDictName(std::string& name, const CoptDictData* data, bool checkNames,
                              const CoptDictParam* renamed) {
    TrimBlanks(name);
    if (name.empty()) {
        return EoptDictRefusal::kNameEmpty;
    }
    // Without checkNames or data, being non-empty is all that is asked of a name.
    if (!checkNames || data == nullptr) {
        return EoptDictRefusal::kNone;
    }
    for (const auto& entry : data->m_entries) {
        // Empty slots are skipped. The id comparison also finds the renamed entry when renamed
        // points to another copy of it, where comparing addresses would fail.
        if (!entry || entry.get() == renamed ||
            (renamed != nullptr && entry->m_nID == renamed->m_nID)) {
            continue;
        }
        if (plat::SjisEqualNoCase(entry->m_strName, name)) {
            return EoptDictRefusal::kNameTaken;
        }
    }
    return EoptDictRefusal::kNone;
}

std::string OptDictFullPath(std::string_view text, std::string_view base) {
    return MakeFullPath(text, base.empty() ? WorkingFolder() : std::string(base));
}

EoptDictRefusal CheckNewDictFile(std::string& fileText, std::string_view folder,
                                 std::string_view extension, const CoptDictData& data,
                                 SoptNewDictFile& file) {
    TrimBlanks(fileText);
    if (fileText.empty()) {
        return EoptDictRefusal::kFileEmpty;
    }
    std::string path = OptDictFullPath(fileText, folder);
    if (path.empty()) {
        return EoptDictRefusal::kFileInvalid;
    }
    // With ".udc", "a.UDC" stays as typed, while "a.txt" becomes "a.txt.udc".
    if (!plat::SjisEqualNoCase(GetPathExt(path), extension)) {
        path += extension;
    }
    // The path now ends with the extension in some letter case, so cutting by length is enough:
    // "a.UDC" gives "a", and "a.txt.udc" gives "a.txt".
    const std::string dictPath = path.substr(0, path.size() - extension.size());
    std::string dictFolder;
    std::string dictName;
    SplitPathDirName(dictPath, dictFolder, dictName);
    if (dictFolder.empty() || dictName.empty() || !plat::IsFolder(dictFolder)) {
        return EoptDictRefusal::kFileInvalid;
    }
    // Entries keep their paths without the extension, so dictPath is compared and not path.
    if (data.FindPath(dictPath) >= 0) {
        return EoptDictRefusal::kPathTaken;
    }
    // The engine makes the file with the extension as it writes it; on a
    // disk that tells letter cases apart that may be another name than the
    // one typed.
    if (plat::FileExists(path) || plat::FileExists(dictPath + std::string(extension))) {
        return EoptDictRefusal::kFileExists;
    }
    file.filePath = path;
    file.dictPath = dictPath;
    return EoptDictRefusal::kNone;
}

std::string NewDictBrowseStartName(std::string_view fileText, std::string_view folder,
                                   std::string_view extension) {
    const std::string any = "*" + std::string(extension);
    if (fileText.empty()) {
        return AddBackslash(folder) + any;
    }
    std::string textFolder;
    std::string name;
    SplitPathDirName(fileText, textFolder, name);
    // A bare name is only put behind the folder and does not go through OptDictFullPath.
    if (textFolder.empty()) {
        return AddBackslash(folder) + name;
    }
    const std::string full = OptDictFullPath(fileText, folder);
    // The text names only a folder, so the pattern stands where the file name would be.
    if (name.empty()) {
        return full + any;
    }
    // When no full path can be made, the dialog starts with the text as typed.
    return full.empty() ? std::string(fileText) : full;
}
