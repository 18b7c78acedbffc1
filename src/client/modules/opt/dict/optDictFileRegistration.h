// Registering an existing user-dictionary file on the dictionary page, local
// or in a shared network folder, as a new available dictionary, and
// bringing the page in line with what the file-operation dialog did to a
// dictionary.
#pragma once

#include <string_view>

#include "client/modules/opt/dict/optDictPageLists.h"
#include "client/modules/trm/trmFileOperationResult.h"

class CsharedFileMgr;

// "この辞書はすでに登録されています。", shown with kMsgStyleCaution.
inline constexpr unsigned kMsgDictAlreadyRegistered = 40750;

enum class EoptDictRegister {
    kAdded,
    kNotDictionaryFile,  // another extension than the direction's user dictionaries'
    kAlreadyRegistered,
    kDownloadFailed,
    kRefused,  // the engine could not read it
};

struct DoptDictRegisterResult {
    EoptDictRegister outcome = EoptDictRegister::kRefused;
    int availableRow = -1;  // with kAdded
};

// chosenPath is the file the user picked, with its extension; sharing is
// null when sharing is not available. A file in a network folder is
// downloaded and registered with the shared-file service; a download the
// engine then refuses is deleted again. Failures of the service are written
// to its error log.
DoptDictRegisterResult RegisterDictionaryFile(CoptDictPageLists& lists, int direction,
                                              std::string_view chosenPath, CsharedFileMgr* sharing,
                                              const OptDictRegisterRequest& request);

// The operation codes of the file-operation dialog's record.
enum : int {
    kOptDictOperationCopy = 0,
    kOptDictOperationMove = 1,
    kOptDictOperationDelete = 2,
    kOptDictOperationPublish = 3,
    kOptDictOperationStopSharing = 4,
    kOptDictOperationAdministrators = 5,
};

enum class EoptDictOperationEffect {
    kNone,          // nothing the lists show changed
    kRows,          // rows went or came: refill, select the place
    kSharingState,  // the row's sharing picture may have changed
};

struct DoptDictOperationEffect {
    EoptDictOperationEffect effect = EoptDictOperationEffect::kNone;
    DoptDictPlace select;
};

// Applies the dialog's completed operation to the dictionary at place: a
// move puts the moved file in its place, a delete drops it, the sharing
// operations change its picture. An unknown operation goes to the
// shared-file service's error log.
DoptDictOperationEffect ApplyDictOperation(CoptDictPageLists& lists, const DoptDictPlace& place,
                                           const DfileOperationResult& result,
                                           CsharedFileMgr* sharing,
                                           const OptDictRegisterRequest& request);
