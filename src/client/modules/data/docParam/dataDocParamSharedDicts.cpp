/*
 * Brings together the user's stored dictionary catalogue, the dictionary files in the user folder
 * and the records of the shared-file service. The catalogue reader keeps only entries whose files
 * exist; registration joins them to a folder scan and offers the unregistered ones to the service,
 * whose records SharedDictCopies later reads back. Paths are held without extension, so each test
 * for a file adds the one of the direction. A direction other than 0 or 1 yields nothing.
 */
#include "client/modules/data/docParam/dataDocParamSharedDicts.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "client/modules/data/tables/dataStaticTables.h"
#include "components/msgdesk/traceApi.h"
#include "components/sharevault/sharedFileMgr.h"
#include "components/termhelp/termDicHelper.h"
#include "platform/fileSystem.h"

namespace {

std::string dictExtension(int direction) {
    return UserDicExtensionTable(direction);
}

// Pads to at least two digits: "KIND" and 3 give "KIND03", while 100 gives "KIND100".
std::string sharedKeyName(const char* prefix, int k) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%02d", prefix, k);
    return buffer;
}

}  // namespace

void ReadRegistryUserDictList(CdataDocParamAppLink& app, int direction,
                              CmtBridgeDataDictList& list) {
    // Cleared before the direction is checked, so an unknown direction returns an empty list and
    // not the caller's old entries.
    list.Clear();
    if (direction != 0 && direction != 1) {
        return;
    }
    std::unique_ptr<varnel::RegIniAccessor> store = app.OpenUserSettings();
    store->SetSection(direction == 1 ? "DICT\\JE\\P" : "DICT\\EJ\\P");
    int count = store->GetInt("_Count", 0);
    for (int k = 0; k < count; ++k) {
        int kind = store->GetInt(sharedKeyName("KIND", k), 0);
        // A gap in the numbering does no harm: a missing KIND key reads as 0 and is skipped here.
        if (kind != 2 && kind != 3) {
            continue;
        }
        std::string path = store->GetString(sharedKeyName("PATH", k), "");
        if (!path.empty()) {
            // Expanded before the file test and the search for duplicates, so that two spellings
            // of one path are compared in their final form.
            path = app.ExpandPathMacros(path);
        }
        if (path.empty() || !plat::IsRegularFile(path + dictExtension(direction))) {
            continue;
        }
        CmtBridgeDataDict dict;
        dict.SetPathName(path);
        dict.SetDictName(store->GetString(sharedKeyName("NAME", k), ""));
        dict.SetKind(kind);
        // A later entry for the same path replaces the earlier one in its place, so the list keeps
        // its order and holds the path once.
        int known = list.Find(path);
        if (known >= 0) {
            list.ReplaceAt(known, dict);
        } else {
            list.Add(dict);
        }
    }
}

void RegisterDownloadedDicts(CdataDocParamAppLink& app, int direction) {
    CsharedFileMgr* mgr = CsharedFileMgr::GetInstance();
    if (mgr == nullptr || (direction != 0 && direction != 1)) {
        return;
    }
    const std::string extension = dictExtension(direction);
    std::vector<std::string> files;
    std::string folder = app.GetUserSubPath(direction);
    plat::FolderListing listing;
    if (plat::ListFolder(folder, "*" + extension, &listing) == 0) {
        for (const plat::FolderEntry& entry : listing.entries) {
            if (!entry.isFolder) {
                // The name is joined directly, so the folder path has to end with its separator.
                files.push_back(folder + entry.name);
            }
        }
    }
    // Stored entries are paths without extension; giving them theirs lets a
    // dot in the dictionary's own name survive the extension's removal.
    CmtBridgeDataDictList stored;
    ReadRegistryUserDictList(app, direction, stored);
    for (int i = 0; i < stored.GetCount(); ++i) {
        files.push_back(stored.GetAt(i)->GetPathName() + extension);
    }

    std::unique_ptr<TermDicHelper> helper =
        TermDicHelper::Create(app.GetSystemSubPath(direction), app.GetWorkPath());
    for (const std::string& file : files) {
        std::string path = mgr->RemoveExtFromPath(file);
        // Tested file by file inside the loop, because the folder and the catalogue can both
        // supply the same dictionary.
        if (!mgr->IsExistIniFile(direction, path) ||
            mgr->IsRegisteredFromDownloadPath(direction, path)) {
            continue;
        }
        DsharedFileInfo info;
        info.m_nType = direction;
        info.m_strNetPath = path;
        // Both paths start out equal. SharedDictCopies passes over such a record, since it takes
        // only those whose two paths differ.
        info.m_strDownloadPath = path;
        // The file name serves as the title when there is no helper to look up a description.
        info.m_strTitle = CsharedFileMgr::GetLastPathElement(path);
        if (helper != nullptr) {
            helper->GetDesc(direction, path, info.m_strTitle);
        }
        // A failure is traced and the loop goes on with the next file.
        if (!mgr->AddInfo(info)) {
            CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
            CtraceApi::TraceFile("downloaded dictionary %s not registered", path);
        }
    }
}

std::vector<std::string> SharedDictCopies(int direction) {
    std::vector<std::string> copies;
    CsharedFileMgr* mgr = CsharedFileMgr::GetInstance();
    if (mgr == nullptr || (direction != 0 && direction != 1)) {
        return copies;
    }
    for (const DsharedFileInfo& info : mgr->ExtractInfoByType(direction)) {
        if (info.m_strDownloadPath != info.m_strNetPath &&
            plat::IsRegularFile(info.m_strDownloadPath + dictExtension(direction))) {
            copies.push_back(info.m_strDownloadPath);
        }
    }
    return copies;
}
