/*
 * Implements the part of the shared-file manager that does not depend on how records are kept:
 * lookups, path and name helpers, and the slots for the active manager and the renamer factory.
 * The lookups are built on virtual calls such as ExtractInfoByType, so a derived class supplies
 * the records and inherits the rest. Both slots start empty, so callers must expect null from
 * GetInstance and from DicRenamer::Create.
 */
#include "components/sharevault/sharedFileMgr.h"

#include <utility>

#include "platform/codePage.h"

namespace {

CsharedFileMgr* g_instance = nullptr;

CsharedFileMgr::DicRenamer::Factory& renamerFactory() {
    // Made on the first call, so a factory can be installed even while other globals are still
    // being initialised.
    static CsharedFileMgr::DicRenamer::Factory factory;
    return factory;
}

}  // namespace

CsharedFileMgr* CsharedFileMgr::GetInstance() {
    return g_instance;
}

void CsharedFileMgr::SetInstance(CsharedFileMgr* mgr) {
    g_instance = mgr;
}

std::vector<std::unique_ptr<CsharedFileElement>> CsharedFileMgr::GetAllInfoElements(int type) {
    std::vector<std::unique_ptr<CsharedFileElement>> elements;
    for (const DsharedFileInfo& info : ExtractInfoByType(type)) {
        // Skipped records make the result shorter than the record list, so positions in the two
        // need not match.
        if (auto element = CreateElmObjFromDownloadPath(type, info.m_strDownloadPath)) {
            elements.push_back(std::move(element));
        }
    }
    return elements;
}

std::vector<DsharedFileInfo> CsharedFileMgr::GetAllInfo() const {
    std::vector<DsharedFileInfo> all;
    for (int type : {kTypeDictEJ, kTypeDictJE, kTypeTransMem}) {
        std::vector<DsharedFileInfo> ofType = ExtractInfoByType(type);
        all.insert(all.end(), ofType.begin(), ofType.end());
    }
    return all;
}

bool CsharedFileMgr::GetInfoFromNetPath(int type, std::string_view path, DsharedFileInfo* info) {
    const DsharedFileInfo* found = ElementInfoFromNetPath(type, path);
    // info is written only when a record is found, and it gets a copy that stays valid after the
    // manager's records change.
    if (found == nullptr) {
        return false;
    }
    *info = *found;
    return true;
}

bool CsharedFileMgr::GetInfoFromDownloadPath(int type, std::string_view path,
                                             DsharedFileInfo* info) {
    const DsharedFileInfo* found = ElementInfoFromDownloadPath(type, path);
    if (found == nullptr) {
        return false;
    }
    *info = *found;
    return true;
}

bool CsharedFileMgr::IsRegisteredFromNetPath(int type, std::string_view path) {
    return ElementInfoFromNetPath(type, path) != nullptr;
}

bool CsharedFileMgr::RemoveInfo(const DsharedFileInfo& info) {
    // Only the type and network path select the record; a differing title or download path in info
    // does not matter.
    return RemoveInfoFromNetPath(info.m_nType, info.m_strNetPath);
}

std::vector<std::string> CsharedFileMgr::GetExtArrayByType(int type) {
    switch (type) {
        case kTypeDictJE:
            return {".jdc"};
        case kTypeTransMem:
            return {".tmdb"};
        default:
            return {".udc"};
    }
}

std::string CsharedFileMgr::GetIniExtByType(int) {
    return ".ini";
}

std::string CsharedFileMgr::AppendExtToPath(std::string_view path, std::string_view ext) {
    return std::string(path) + std::string(ext);
}

std::string CsharedFileMgr::SwapDirectory(std::string_view path, std::string_view folder) {
    std::string swapped(folder);
    // "/srv/tm/a" under "/home/u" gives "/home/u/a". An empty folder gets no slash, as that would
    // turn the bare name "a" into "/a" in the root.
    if (!swapped.empty() && swapped.back() != '/') {
        swapped += '/';
    }
    return swapped + GetLastPathElement(path);
}

bool CsharedFileMgr::IsUNCPath(std::string_view path) {
    // "//server/share" passes, while "//" and "///server" do not.
    return path.size() > 2 && path[0] == '/' && path[1] == '/' && path[2] != '/';
}

bool CsharedFileMgr::RenameFileIfExistSameName(int type, std::string& path) const {
    auto taken = [&](const std::string& candidate) {
        // A leftover administrator file alone also makes a name taken, so that a new file does not
        // end up beside it.
        return IsExist(type, candidate) || IsExistIniFile(type, candidate);
    };
    if (!taken(path)) {
        return true;
    }
    // The number goes on the original path, not on the last try: "tm", "tm_1", "tm_2", up to
    // "tm_9999". If all are taken, path is left unchanged.
    for (int n = 1; n < 10000; ++n) {
        std::string candidate = path + "_" + std::to_string(n);
        if (!taken(candidate)) {
            path = std::move(candidate);
            return true;
        }
    }
    return false;
}

std::string CsharedFileMgr::GetInfoTitleByType(int type, int form) {
    switch (type) {
        case kTypeDictEJ:
            return plat::Sjis(form == 0 ? "英日辞書" : "辞書");
        case kTypeDictJE:
            return plat::Sjis(form == 0 ? "日英辞書" : "辞書");
        default:
            return plat::Sjis("翻訳メモリ");
    }
}

std::string CsharedFileMgr::GetLastPathElement(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::unique_ptr<CsharedFileMgr::DicRenamer> CsharedFileMgr::DicRenamer::Create(
    std::string_view systemFolder, std::string_view workFolder) {
    const Factory& factory = renamerFactory();
    // Calling an empty std::function would throw, so a missing factory is answered with null.
    return factory ? factory(systemFolder, workFolder) : nullptr;
}

void CsharedFileMgr::DicRenamer::SetFactory(Factory factory) {
    renamerFactory() = std::move(factory);
}
