/*
 * Translates between the dictionary page's terms (direction, local path) and the shared-file
 * service's terms (file type, network path), and condenses the service's answers into one picture
 * number.
 */
#include "client/modules/opt/dict/optDictSharingState.h"

#include "components/sharevault/sharedFileMgr.h"

CsharedFileMgr* AvailableDictSharing() {
    CsharedFileMgr* mgr = CsharedFileMgr::GetInstance();
    return mgr != nullptr && mgr->IsSharingAvailable() ? mgr : nullptr;
}

int DictSharedFileType(int direction) {
    return direction == 1 ? CsharedFileMgr::kTypeDictJE : CsharedFileMgr::kTypeDictEJ;
}

int DictSharingImage(CsharedFileMgr& sharing, int direction, std::string_view path) {
    std::unique_ptr<CsharedFileElement> element =
        sharing.CreateElmObjFromDownloadPath(DictSharedFileType(direction), path);
    if (element == nullptr) {
        return kOptDictShareNone;
    }
    // Existence is tested before the rights, so a vanished network file gets its own picture
    // instead of the one for refused writing.
    if (!element->IsExistNetFile()) {
        return kOptDictShareNetFileGone;
    }
    const int status = element->CheckWritePermission();
    if (status == CsharedFileMgr::kPermissionNoAdmin) {
        return kOptDictShareNoAdmin;
    }
    // A status other than 0 and "no administrators" shows as refused, a failed check included.
    return status == 0 ? kOptDictShareWritable : kOptDictShareWriteRefused;
}

std::string DictNetworkOrLocalPath(CsharedFileMgr* sharing, int direction, std::string_view path) {
    // Without a service, or without a record of the path, the path comes back as given.
    if (sharing != nullptr) {
        if (const DsharedFileInfo* info =
                sharing->ElementInfoFromDownloadPath(DictSharedFileType(direction), path)) {
            return info->m_strNetPath;
        }
    }
    return std::string(path);
}
