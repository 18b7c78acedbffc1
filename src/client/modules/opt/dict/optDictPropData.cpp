/*
 * Gathers the values a dictionary's property sheet shows and answers the sharing questions about
 * it from the shared-file service. FillDictPropData has to run first: it leaves the folder, file
 * name, direction and user-dictionary flag in the data, and HasDictSharePage and ReadDictShareView
 * rebuild the shared path from those fields. Size and times are read from the network file of a
 * downloaded copy while sharing is available, otherwise from the local file.
 */
#include "client/modules/opt/dict/optDictPropData.h"

#include <cstdio>

#include "client/modules/data/docParam/dataDocParamDictInfo.h"
#include "client/modules/data/tables/dataStaticTables.h"
#include "client/modules/file/filePropertyFields.h"
#include "client/modules/opt/dict/optDictSharingState.h"
#include "client/modules/opt/optDictParam.h"
#include "client/modules/opt/optDictRequest.h"
#include "components/sharevault/adminInfoParser.h"
#include "components/sharevault/sharedFileMgr.h"
#include "components/sharevault/sharedFolderMgr.h"
#include "platform/codePage.h"
#include "platform/pathUtil.h"

namespace {

// The shared file the sheet speaks of: the file's path without extension.
std::string SharedPath(const CoptDictPropData& data) {
    // The folder already ends with "/", so plain joining gives the path: "/d/" and "my.abc" become
    // "/d/my".
    return ChangeFileExt(data.m_strLocation + data.m_strFileName, "");
}

std::string ColorText(COLORREF color) {
    char text[16];
    // A COLORREF keeps red in its lowest byte, so the bytes are taken from the bottom up to print
    // red first: 0x00336699 gives "(996633)".
    std::snprintf(text, sizeof text, "(%02X%02X%02X)", static_cast<unsigned>(color & 0xFF),
                  static_cast<unsigned>((color >> 8) & 0xFF),
                  static_cast<unsigned>((color >> 16) & 0xFF));
    return text;
}

void FillFileFields(const std::string& path, CoptDictPropData& data) {
    // Folder and name are stored before the file is looked at, so they stay filled when its times
    // cannot be read.
    SplitPathDirName(path, data.m_strLocation, data.m_strFileName);
    const FileTimes times = ReadFileTimes(path);
    if (!times.valid || times.folder) {
        return;
    }
    data.m_strSize = std::to_string(times.size) + plat::Sjis(" バイト");
    // A creation time of zero counts as unknown and leaves the field empty.
    if (times.creation != 0) {
        data.m_strCreated = FormatFileTime(times.creation);
    }
    data.m_strModified = FormatFileTime(times.modification);
}

}  // namespace

void FillDictPropData(CoptDictParam& entry, int direction, const OptDictCountRequest& ask,
                      CoptDictPropData& data) {
    data.m_strName = entry.m_strName;
    entry.GetKindName(data.m_strKind, false);
    data.m_color = entry.m_color;
    data.m_strColor = ColorText(entry.m_color);
    data.m_strUse = plat::Sjis(entry.m_nUsed != 0 ? "使用中" : "未使用");
    data.m_nDirection = direction;
    const std::string path =
        DictNetworkOrLocalPath(AvailableDictSharing(), direction, entry.m_strPath);
    // The extension is appended to the path, so an empty path must be caught first, or the bare
    // extension would pass for a file name.
    if (!path.empty() && entry.m_nKind != kDictKindBasic) {
        FillFileFields(path + UserDicExtensionTable(direction), data);
    }
    if (entry.m_nKind != kDictKindUserWrite && entry.m_nKind != kDictKindUser) {
        return;
    }
    data.m_bUserDict = true;
    // The labels are set before the counts are asked for; without an answer the data has two
    // labels and no values.
    data.m_detailLabels = {plat::Sjis("見出し語数"), plat::Sjis("訳語数")};
    std::vector<std::int32_t> counts;
    CoptDictRequest request;
    request.kind = kOptDictRequestChange;
    request.entry = &entry;
    request.result = &counts;
    // An answer of any length but two is ignored, which keeps values and labels paired: {120, 340}
    // gives "120" headwords and "340" translations.
    if (ask && ask(request) == 0 && counts.size() == 2) {
        data.m_detailValues = {std::to_string(counts[0]), std::to_string(counts[1])};
    }
}

bool HasDictSharePage(const CoptDictPropData& data) {
    CsharedFileMgr* shared = AvailableDictSharing();
    return data.m_bUserDict && shared != nullptr &&
           shared->IsRegisteredFromNetPath(DictSharedFileType(data.m_nDirection), SharedPath(data));
}

SoptDictShareView ReadDictShareView(const CoptDictPropData& data) {
    SoptDictShareView view;
    CsharedFileMgr* shared = CsharedFileMgr::GetInstance();
    const std::string path = SharedPath(data);
    const int type = DictSharedFileType(data.m_nDirection);
    // A missing service and a file it does not know end in the same message, with no
    // administrators listed.
    if (shared == nullptr || !shared->IsExist(type, path)) {
        view.status = plat::Sjis("※ 管理者情報を取得することができません。");
        return view;
    }
    std::vector<std::string> keys;
    int status = shared->GetAdminInfoArray(type, path, &keys);
    for (const std::string& key : keys) {
        const CadminInfoParser parser(key);
        std::string account;
        std::string computer;
        // An administrator is listed only when both parts can be extracted; an entry with just one
        // of them is dropped silently.
        if (parser.ExtractUserAccount(&account) && parser.ExtractNetBiosName(&computer)) {
            view.admins.emplace_back(account, computer);
        }
    }
    // The read-write text stands unless a step below replaces it. A failed list without an ini
    // file leaves it in place too, and the rights are then not checked.
    const char* text = "読み書き可能";
    if (status != 0) {
        if (shared->IsExistIniFile(type, path)) {
            text = "※ 管理者情報の取得に失敗しました。";
            shared->WriteErrorLog("optDictPropSharePage", __LINE__, status, path, -1);
        }
    } else {
        status = shared->CheckWritePermission(type, path);
        if (status == CsharedFolderMgr::kNoRightDict) {
            text = "読み込みのみ";
        } else if (status != 0 && status != CsharedFileMgr::kPermissionNoAdmin) {
            text = "※ アクセス権のチェックに失敗しました。";
            shared->WriteErrorLog("optDictPropSharePage", __LINE__, status, path, -1);
        }
    }
    view.status = plat::Sjis(text);
    return view;
}
