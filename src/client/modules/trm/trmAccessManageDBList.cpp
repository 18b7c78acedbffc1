// The databases the settings file lists (profile section "TRANSMEM", slots
// 01 to 32) and their registration with the shared-file service.
#include <cstdio>

#include "client/modules/trm/trmAccessManage.h"
#include "components/pellum400/pellumApi.h"
#include "components/sharevault/sharedFileMgr.h"
#include "platform/iniFile.h"
#include "platform/sjisChar.h"

namespace {

constexpr const char* kSection = "TRANSMEM";

// Two digits with a leading zero, so "DBFILE" and slot 7 give "DBFILE07". The longest result used
// here takes 9 bytes with its zero, and snprintf would cut a longer one at 15 characters.
std::string SlotKey(const char* name, int slot) {
    char key[16];
    std::snprintf(key, sizeof key, "%s%02d", name, slot);
    return key;
}

}  // namespace

void CtrmAccessManage::GetProfileDBList(DBList* list) {
    list->clear();
    plat::IniFile profile(SettingsFile());
    // Every slot is looked at, because an empty one may sit between filled ones and does not end
    // the list.
    for (int slot = 1; slot <= kDBSlots; ++slot) {
        std::string file = profile.GetString(kSection, SlotKey("DBFILE", slot)).value_or("");
        if (file.empty()) {
            continue;
        }
        // A missing DBATTR counts as 0, so the slot is taken as not shared and left out.
        if ((profile.GetInt(kSection, SlotKey("DBATTR", slot)).value_or(0) & kDBAttrShared) != 0) {
            list->emplace_back(file,
                               profile.GetString(kSection, SlotKey("DBNAME", slot)).value_or(""));
        }
    }
}

void CtrmAccessManage::RegisterSharedDBs() {
    CsharedFileMgr* mgr = CsharedFileMgr::GetInstance();
    if (mgr == nullptr) {
        return;
    }
    constexpr int kType = CsharedFileMgr::kTypeTransMem;
    // Both tests must pass before AddInfo: the path needs its ini file, and a path already
    // registered is not added again. The path fills both path fields of the record.
    auto registerOne = [&](const std::string& path, const std::string& name) {
        if (mgr->IsExistIniFile(kType, path) && !mgr->IsRegisteredFromDownloadPath(kType, path)) {
            mgr->AddInfo({kType, path, path, name, {}});
        }
    };
    DBList list;
    GetProfileDBList(&list);
    for (const auto& [file, name] : list) {
        registerOne(file, name);
    }
    std::string user = host_.GetUserTMPath() + "user";
    // The same test as in registerOne, made early so that the library is asked for a name only
    // when the user memory will be registered.
    if (mgr->IsExistIniFile(kType, user) && !mgr->IsRegisteredFromDownloadPath(kType, user)) {
        std::string name = CsharedFileMgr::GetLastPathElement(user);
        // The last path element stays as the name when the entry is missing, the call returns
        // non-zero or the stored name is empty.
        if (auto fn = Entry<pellum400::TMNameAtPathFn>(kEntryTMGetOtherDBNameAtPath)) {
            char stored[1024] = "";
            if (fn(user.c_str(), stored, static_cast<int>(sizeof stored)) == 0 &&
                stored[0] != '\0') {
                name = stored;
            }
        }
        registerOne(user, name);
    }
}

void CtrmAccessManage::SyncSharedDBNames() {
    CsharedFileMgr* mgr = CsharedFileMgr::GetInstance();
    // Both the service and the library entry are needed; without either nothing is renamed.
    auto reload = Entry<pellum400::TMNameAtPathFn>(kEntryTMReloadDBNameAtPath);
    if (mgr == nullptr || reload == nullptr) {
        return;
    }
    constexpr int kType = CsharedFileMgr::kTypeTransMem;
    plat::IniFile profile(SettingsFile());
    for (const DsharedFileInfo& info : mgr->ExtractInfoByType(kType)) {
        if (info.m_strDownloadPath.empty()) {
            continue;
        }
        char name[1024] = "";
        if (reload(info.m_strDownloadPath.c_str(), name, static_cast<int>(sizeof name)) != 0 ||
            name[0] == '\0') {
            continue;
        }
        if (std::unique_ptr<CsharedFileElement> element =
                mgr->CreateElmObjFromDownloadPath(kType, info.m_strDownloadPath)) {
            element->Rename(name);
        }
        // The loop does not stop at the first match, so a file listed in two slots gets the new
        // name in both. It also runs when no element could be created or renamed above.
        for (int slot = 1; slot <= kDBSlots; ++slot) {
            std::string file = profile.GetString(kSection, SlotKey("DBFILE", slot)).value_or("");
            if (!file.empty() && plat::SjisEqualNoCase(file, info.m_strDownloadPath)) {
                profile.WriteString(kSection, SlotKey("DBNAME", slot), name);
            }
        }
    }
}
