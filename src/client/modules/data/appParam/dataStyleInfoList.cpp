/*
 * Keeps the list of translation styles and derives their file paths. A style is identified by its
 * name together with its key, which also selects the folder, so the same name may stand under two
 * keys. The list is in memory only: adding and removing entries touches no file, and Rename is the
 * one method that deletes one. Paths need m_pAppParam; without it they come back empty.
 */
#include "client/modules/data/appParam/dataStyleInfoList.h"

#include <filesystem>
#include <system_error>

#include "client/modules/data/appParam/dataAppParam.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace {

// The settings paths are Shift-JIS, while the file system is given UTF-8.
std::filesystem::path DiskPath(const std::string& path) {
    return std::filesystem::path(plat::Utf8FromSjis(path));
}

// The first %s and the first %d are filled in; other conversions stay as text. "%s%d" with "Style"
// and 2 gives "Style2".
std::string FormatName(std::string_view format, std::string_view base, int counter) {
    std::string out;
    bool baseDone = false;
    bool counterDone = false;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            char conversion = format[i + 1];
            if (conversion == 's' && !baseDone) {
                out += base;
                baseDone = true;
                ++i;
                continue;
            }
            if (conversion == 'd' && !counterDone) {
                out += std::to_string(counter);
                counterDone = true;
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    // Without a number every numbered try in MakeUniqueName would give the same name, and its loop
    // might never end.
    if (!counterDone) {
        out += std::to_string(counter);
    }
    return out;
}

}  // namespace

void CdataStyleInfoList::Add(std::string_view name, int key, int kind) {
    m_entries.push_back(std::make_unique<CdataStyleInfo>(std::string(name), key, kind));
}

void CdataStyleInfoList::AddParsed(std::string_view fileName, int key, int kind) {
    auto entry = std::make_unique<CdataStyleInfo>();
    int isDefault = 0;
    if (entry->ParseFileName(fileName, &isDefault) == 0) {
        return;
    }
    entry->m_nKey = key;
    // The default style's file outranks the kind passed in.
    entry->m_nKind = isDefault != 0 ? CdataStyleInfo::kDefault : kind;
    m_entries.push_back(std::move(entry));
}

void CdataStyleInfoList::Remove(std::string_view name, int key) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if ((*it)->m_strName == name && (*it)->m_nKey == key) {
            m_entries.erase(it);
            return;
        }
    }
}

const CdataStyleInfo* CdataStyleInfoList::find(std::string_view name, int key) const {
    for (const auto& entry : m_entries) {
        if (entry->m_strName == name && entry->m_nKey == key) {
            return entry.get();
        }
    }
    return nullptr;
}

int CdataStyleInfoList::Exists(std::string_view fileName, int key) const {
    for (const auto& entry : m_entries) {
        // Compares file names, so the default style is found by its stored key name, not by the
        // name shown.
        if (entry->m_nKey == key && entry->GetFileName() == fileName) {
            return 1;
        }
    }
    return 0;
}

int CdataStyleInfoList::ExistsKind(std::string_view name, int key, int kindMask) const {
    for (const auto& entry : m_entries) {
        // The kinds are single bits, so 6 asks for system or user styles in one call.
        if (entry->m_strName == name && entry->m_nKey == key && (entry->m_nKind & kindMask) != 0) {
            return 1;
        }
    }
    return 0;
}

int CdataStyleInfoList::CountKind(int kind) const {
    int count = 0;
    for (const auto& entry : m_entries) {
        count += entry->m_nKind == kind ? 1 : 0;
    }
    return count;
}

int CdataStyleInfoList::CountKey(int key) const {
    int count = 0;
    for (const auto& entry : m_entries) {
        count += entry->m_nKey == key ? 1 : 0;
    }
    return count;
}

std::string CdataStyleInfoList::GetKindLabel(std::string_view name, int key) const {
    const CdataStyleInfo* entry = find(name, key);
    if (entry == nullptr) {
        return "";
    }
    if (entry->m_nKind == CdataStyleInfo::kSystem) {
        return plat::Sjis("システム");
    }
    if (entry->m_nKind == CdataStyleInfo::kUser) {
        return plat::Sjis("ユーザー");
    }
    // A default style has no label, like a style not listed.
    return "";
}

std::string CdataStyleInfoList::GetFilePath(std::string_view name, int key, int kindMask) const {
    if (m_pAppParam == nullptr || !CdataStyleInfo::IsValidName(name)) {
        return "";
    }
    // A mask of 0 skips the list, so a path can be had for a name not yet added.
    if (kindMask != 0 && ExistsKind(name, key, kindMask) == 0) {
        return "";
    }
    // Made only to get the file name, with the default style mapped to its key; the kind has no
    // part in it.
    CdataStyleInfo entry(std::string(name), key, CdataStyleInfo::kUser);
    return m_pAppParam->GetUserStylePath(key) + entry.GetFileName();
}

std::string CdataStyleInfoList::GetFilePath2(std::string_view name, int key) const {
    if (m_pAppParam == nullptr || !CdataStyleInfo::IsValidName(name) ||
        ExistsKind(name, key, CdataStyleInfo::kSystem) == 0) {
        return "";
    }
    CdataStyleInfo entry(std::string(name), key, CdataStyleInfo::kSystem);
    return m_pAppParam->GetSystemStylePath(key) + entry.GetFileName();
}

bool CdataStyleInfoList::FileExists(std::string_view name, int key) const {
    std::string path = GetFilePath(name, key, 0);
    // With an error code passed, a failed look means false instead of an exception.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(DiskPath(path), ec);
}

std::string CdataStyleInfoList::MakeUniqueName(std::string_view base, int key, bool alwaysNumber,
                                               std::string_view format) const {
    std::string_view pattern = format.empty() ? std::string_view("%s%d") : format;
    // Starting from "Style", the default pattern tries "Style", "Style2", "Style3"; with
    // alwaysNumber it begins at "Style1".
    for (int counter = 1;; ++counter) {
        std::string name = (counter == 1 && !alwaysNumber) ? std::string(base)
                                                           : FormatName(pattern, base, counter);
        if (!FileExists(name, key)) {
            return name;
        }
    }
}

int CdataStyleInfoList::Rename(std::string_view oldName, std::string_view newName, int key) {
    if (oldName == newName || !CdataStyleInfo::IsValidName(newName)) {
        return 0;
    }
    // Mask 0 gives the path whatever the old style's kind, and even if it is not listed.
    std::string oldPath = GetFilePath(oldName, key, 0);
    Remove(oldName, key);
    // The new entry is a user style whatever the old kind was; its file is not written here.
    Add(newName, key, CdataStyleInfo::kUser);
    // The old file goes from its folder held open, never through a link
    // another user put on the way; one that cannot go stays, and is listed
    // under its old name again.
    if (!oldPath.empty()) {
        plat::RemoveFile(oldPath);
    }
    return 1;
}
