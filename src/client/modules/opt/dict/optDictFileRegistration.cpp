/*
 * Takes a picked file path into the available list, and carries a finished file operation over to
 * the rows. Registration settles the path's spelling first, then checks extension and duplicates,
 * downloads a network file, asks the engine, and only then appends the row and tells the
 * shared-file service, so a refusal at any step leaves the lists as they were. An applied
 * operation changes rows through the lists' ReplaceEntry and RemoveEntry, and the answer tells the
 * page whether to refill its rows or only to refresh the sharing picture.
 */
#include "client/modules/opt/dict/optDictFileRegistration.h"

#include <string>

#include "client/modules/data/tables/dataStaticTables.h"
#include "client/modules/opt/dict/optDictSharingState.h"
#include "components/sharevault/sharedFileMgr.h"
#include "platform/pathUtil.h"
#include "platform/sjisChar.h"

namespace {

// The source name of the page's lines in the shared-file error log.
constexpr std::string_view kDictPageLogSource = "optDictPage";

}  // namespace

DoptDictRegisterResult RegisterDictionaryFile(CoptDictPageLists& lists, int direction,
                                              std::string_view chosenPath, CsharedFileMgr* sharing,
                                              const OptDictRegisterRequest& request) {
    DoptDictRegisterResult result;
    std::string path(chosenPath);
    std::string netPath;
    // The converted path replaces the picked one before anything is compared, so the duplicate
    // check, the share test and the download all use one spelling.
    if (sharing != nullptr && sharing->Local2UNCPath(path, netPath)) {
        path = netPath;
    }
    const std::string& extension = UserDicExtensionTable(direction == 1 ? 1 : 0);
    if (!plat::SjisEqualNoCase(GetPathExt(path), extension)) {
        result.outcome = EoptDictRegister::kNotDictionaryFile;
        return result;
    }
    // Entries keep their path without the extension, so it must go before the lookups; with it a
    // known dictionary would not be found.
    path = ChangeFileExt(path, "");
    const int type = DictSharedFileType(direction);
    // The row of a shared dictionary holds its local download path, which the list lookup cannot
    // match with a network path. The service's lookup by network path covers that case.
    if (lists.KnowsPath(path) ||
        (sharing != nullptr && sharing->ElementInfoFromNetPath(type, path) != nullptr)) {
        result.outcome = EoptDictRegister::kAlreadyRegistered;
        return result;
    }
    const bool shared = sharing != nullptr && IsNetworkSharePath(path);
    // For a file that is not shared this stays the picked file itself; after a download it is the
    // path the engine reads and the row keeps.
    std::string localPath = path;
    if (shared) {
        const int status = sharing->Download(type, path, localPath, 1);
        if (status != 0) {
            sharing->WriteErrorLog(kDictPageLogSource, __LINE__, status, chosenPath, -1);
            result.outcome = EoptDictRegister::kDownloadFailed;
            return result;
        }
    }
    CoptDictParam accepted;
    accepted.m_strPath = localPath;
    CoptDictRequest call;
    call.kind = kOptDictRequestCreate;
    call.entry = &accepted;
    // An empty callback counts as a refusal, the same as a result other than 0.
    if (!request || request(call) != 0) {
        // Only a download is deleted. Without sharing, localPath is the user's own file and must
        // stay.
        if (shared && !sharing->DeleteFiles(type, localPath)) {
            sharing->WriteErrorLog(kDictPageLogSource, __LINE__, -1, localPath, -1);
        }
        result.outcome = EoptDictRegister::kRefused;
        return result;
    }
    result.availableRow = lists.AppendAvailable(accepted);
    if (shared) {
        DsharedFileInfo info;
        info.m_nType = type;
        info.m_strNetPath = path;
        info.m_strDownloadPath = localPath;
        // The title is the name the engine filled in during the request, so this has to follow the
        // request.
        info.m_strTitle = accepted.m_strName;
        // A failure here is only logged: the row is already in the list and the outcome stays
        // kAdded.
        if (!sharing->AddInfo(info)) {
            sharing->WriteErrorLog(kDictPageLogSource, __LINE__, -1, path, -1);
        }
        sharing->UpdateModTimeWithNetPath(type, path);
    }
    result.outcome = EoptDictRegister::kAdded;
    return result;
}

DoptDictOperationEffect ApplyDictOperation(CoptDictPageLists& lists, const DoptDictPlace& place,
                                           const DfileOperationResult& result,
                                           CsharedFileMgr* sharing,
                                           const OptDictRegisterRequest& request) {
    DoptDictOperationEffect effect;
    effect.select = place;
    // With m_nValue2 at 0 the record changes nothing: the effect stays kNone and the selection
    // stays at place.
    if (result.m_nValue2 == 0) {
        return effect;
    }
    const std::string& destination = result.m_texts[1];
    const std::string& newPath =
        result.m_nValue != 0 && IsNetworkSharePath(destination) ? result.m_texts[2] : destination;
    switch (result.m_nOperation) {
        case kOptDictOperationCopy:
            break;
        case kOptDictOperationMove:
            // When the engine refuses the moved file, the row keeps its old entry and the effect
            // stays kNone.
            if (lists.ReplaceEntry(place.used, place.row, newPath, result.m_texts[3], request)) {
                effect.effect = EoptDictOperationEffect::kRows;
            }
            break;
        case kOptDictOperationDelete:
            // The selection follows the shrunken list: deleting row 4 of five rows selects row 3,
            // and deleting the only row gives -1.
            if (const std::optional<int> row = lists.RemoveEntry(place.used, place.row)) {
                effect.effect = EoptDictOperationEffect::kRows;
                effect.select.row = *row;
            }
            break;
        case kOptDictOperationPublish:
            // The row goes on with the download copy the publishing made,
            // which is kept in step with the share; the file it showed stays.
            if (result.m_nValue != 0 && !result.m_texts[2].empty() &&
                result.m_texts[2] != destination && result.m_texts[2] != result.m_texts[0] &&
                lists.ReplaceEntry(place.used, place.row, result.m_texts[2], result.m_texts[3],
                                   request)) {
                effect.effect = EoptDictOperationEffect::kRows;
            } else {
                // Also reached when the engine refuses the download copy: the row then keeps its
                // entry, and only its picture may differ.
                effect.effect = EoptDictOperationEffect::kSharingState;
            }
            break;
        case kOptDictOperationStopSharing:
        case kOptDictOperationAdministrators:
            effect.effect = EoptDictOperationEffect::kSharingState;
            break;
        default:
            if (sharing != nullptr) {
                sharing->WriteErrorLog(kDictPageLogSource, __LINE__, -1, "", -1);
            }
            break;
    }
    return effect;
}
