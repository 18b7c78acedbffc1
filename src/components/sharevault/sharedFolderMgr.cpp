#include "components/sharevault/sharedFolderMgr.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "components/msgdesk/msgApi.h"
#include "components/sharevault/sharedFolderElement.h"
#include "components/sharevault/sharedFolderLock.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/iniFile.h"

namespace {

constexpr const char* kRecordsFile = "shared.ini";

const char* Extension(int type) {
    return type == CsharedFileMgr::kTypeTransMem ? ".tmdb" : ".tdic";
}

bool Same(const DsharedFileInfo& info, int type, std::string_view netPath,
          std::string_view downloadPath) {
    return info.m_nType == type && (netPath.empty() || info.m_strNetPath == netPath) &&
           (downloadPath.empty() || info.m_strDownloadPath == downloadPath);
}

bool Accessible(const std::string& file, int mode) {
    size_t lost = 0;
    std::string disk = plat::Utf8FromSjis(file, &lost);
    return lost == 0 && access(disk.c_str(), mode) == 0;
}

}  // namespace

CsharedFolderMgr::CsharedFolderMgr(std::string downloadFolder, bool sharingAvailable,
                                   CmsgApi* messages)
    : downloadFolder_(std::move(downloadFolder)),
      sharingAvailable_(sharingAvailable),
      messages_(messages) {}

std::string CsharedFolderMgr::FileOf(int type, std::string_view path) {
    return std::string(path) + Extension(type);
}

namespace {

std::pair<int, int> FileTime(const std::string& file) {
    plat::FileStatus status;
    if (plat::GetFileStatus(file, &status) != 0) {
        return {0, 0};
    }
    return {static_cast<int>(status.modifiedNs / 1000000000),
            static_cast<int>(status.modifiedNs % 1000000000)};
}

}  // namespace

void CsharedFolderMgr::KeepTime(DsharedFileInfo* info, int slot, const std::string& file) {
    auto [seconds, nanoseconds] = FileTime(file);
    info->m_reserved[static_cast<size_t>(slot)] = seconds;
    info->m_reserved[static_cast<size_t>(slot) + 2] = nanoseconds;
}

bool CsharedFolderMgr::SameTime(const DsharedFileInfo& info, int slot, const std::string& file) {
    auto [seconds, nanoseconds] = FileTime(file);
    return info.m_reserved[static_cast<size_t>(slot)] == seconds &&
           info.m_reserved[static_cast<size_t>(slot) + 2] == nanoseconds;
}

bool CsharedFolderMgr::LoadFromDBIni() {
    records_.clear();
    plat::IniFile file(downloadFolder_ + kRecordsFile);
    for (const std::string& section : file.GetSectionNames()) {
        DsharedFileInfo info;
        info.m_nType = file.GetInt(section, "Type").value_or(-1);
        info.m_strNetPath = file.GetString(section, "NetPath").value_or("");
        info.m_strDownloadPath = file.GetString(section, "DownloadPath").value_or("");
        info.m_strTitle = file.GetString(section, "Title").value_or("");
        for (size_t i = 0; i < 4; ++i) {
            info.m_reserved[i] = file.GetInt(section, "Time" + std::to_string(i)).value_or(0);
        }
        if (info.m_nType >= 0 && !info.m_strNetPath.empty()) {
            records_.push_back(std::move(info));
        }
    }
    return true;
}

bool CsharedFolderMgr::SaveToDBIni() const {
    // Written whole through a temporary file: a failure keeps the old records.
    std::string text;
    for (size_t i = 0; i < records_.size(); ++i) {
        const DsharedFileInfo& info = records_[i];
        char section[32];
        std::snprintf(section, sizeof section, "[File%03zu]\n", i + 1);
        text += section;
        text += "Type=" + std::to_string(info.m_nType) + "\n";
        text += "NetPath=" + info.m_strNetPath + "\n";
        text += "DownloadPath=" + info.m_strDownloadPath + "\n";
        text += "Title=" + info.m_strTitle + "\n";
        for (size_t t = 0; t < 4; ++t) {
            text += "Time" + std::to_string(t) + "=" + std::to_string(info.m_reserved[t]) + "\n";
        }
    }
    return plat::ReplaceFileContents(downloadFolder_ + kRecordsFile, text) == 0;
}

std::vector<DsharedFileInfo> CsharedFolderMgr::ExtractInfoByType(int type) const {
    std::vector<DsharedFileInfo> out;
    for (const DsharedFileInfo& info : records_) {
        if (info.m_nType == type) {
            out.push_back(info);
        }
    }
    return out;
}

DsharedFileInfo* CsharedFolderMgr::ElementInfoFromNetPath(int type, std::string_view path) {
    for (DsharedFileInfo& info : records_) {
        if (Same(info, type, path, "")) {
            return &info;
        }
    }
    return nullptr;
}

DsharedFileInfo* CsharedFolderMgr::ElementInfoFromDownloadPath(int type, std::string_view path) {
    for (DsharedFileInfo& info : records_) {
        if (Same(info, type, "", path)) {
            return &info;
        }
    }
    return nullptr;
}

bool CsharedFolderMgr::IsRegisteredFromDownloadPath(int type, std::string_view path) const {
    for (const DsharedFileInfo& info : records_) {
        if (Same(info, type, "", path)) {
            return true;
        }
    }
    return false;
}

bool CsharedFolderMgr::AddInfo(const DsharedFileInfo& info) {
    if (info.m_strNetPath.empty() || info.m_strDownloadPath.empty() ||
        IsRegisteredFromDownloadPath(info.m_nType, info.m_strDownloadPath)) {
        return false;
    }
    records_.push_back(info);
    return SaveToDBIni();
}

bool CsharedFolderMgr::RemoveInfoFromNetPath(int type, std::string_view netPath) {
    if (std::erase_if(records_, [&](const DsharedFileInfo& info) {
            return Same(info, type, netPath, "");
        }) == 0) {
        return false;
    }
    return SaveToDBIni();
}

bool CsharedFolderMgr::RemoveInfoFromDownloadPath(int type, std::string_view downloadPath) {
    if (std::erase_if(records_, [&](const DsharedFileInfo& info) {
            return Same(info, type, "", downloadPath);
        }) == 0) {
        return false;
    }
    return SaveToDBIni();
}

bool CsharedFolderMgr::UpdateModTimeWithNetPath(int type, std::string_view netPath) {
    DsharedFileInfo* info = ElementInfoFromNetPath(type, netPath);
    if (info == nullptr) {
        return false;
    }
    KeepTime(info, 0, FileOf(type, netPath));
    return SaveToDBIni();
}

bool CsharedFolderMgr::CheckModifiedWithNetPath(int type, std::string_view netPath) {
    const DsharedFileInfo* info = ElementInfoFromNetPath(type, netPath);
    return info != nullptr && !SameTime(*info, 0, FileOf(type, netPath));
}

bool CsharedFolderMgr::IsExist(int type, std::string_view path) const {
    return plat::FileExists(FileOf(type, path));
}

bool CsharedFolderMgr::IsExistIniFile(int, std::string_view path) const {
    return plat::FileExists(std::string(path) + ".ini");
}

int CsharedFolderMgr::Download(int type, std::string_view netPath, std::string& downloadPath, int) {
    std::string target = downloadFolder_ + GetLastPathElement(netPath);
    std::string bytes;
    if (plat::ReadWholeFile(FileOf(type, netPath), &bytes) != 0 ||
        plat::ReplaceFileContents(FileOf(type, target), bytes) != 0) {
        return kStatusIo;
    }
    downloadPath = target;
    DsharedFileInfo* info = ElementInfoFromNetPath(type, netPath);
    if (info != nullptr) {
        info->m_strDownloadPath = target;
        KeepTime(info, 0, FileOf(type, netPath));
        KeepTime(info, 1, FileOf(type, target));
        SaveToDBIni();
    }
    return 0;
}

bool CsharedFolderMgr::DeleteFiles(int type, std::string_view path) {
    std::string file = FileOf(type, path);
    return !plat::FileExists(file) || plat::RemoveFile(file) == 0;
}

bool CsharedFolderMgr::CanOpen(int type, std::string_view path, int access, int) {
    std::string file = FileOf(type, path);
    if (access == kAccessWrite) {
        return Accessible(file, W_OK) && !CsharedFolderLock::IsHeld(file);
    }
    return Accessible(file, R_OK);
}

std::unique_ptr<CsharedFileElement> CsharedFolderMgr::CreateElmObjFromDownloadPath(
    int type, std::string_view path) {
    const DsharedFileInfo* info = ElementInfoFromDownloadPath(type, path);
    if (info == nullptr) {
        return nullptr;
    }
    return std::make_unique<CsharedFolderElement>(*this, *info);
}

std::unique_ptr<CsharedFileMgr::OpenLocker> CsharedFolderMgr::CreateOpenLocker(
    int type, std::string_view path, int, int* status) {
    std::unique_ptr<CsharedFolderLock> lock = CsharedFolderLock::Take(FileOf(type, path));
    *status = lock != nullptr ? 0 : kStatusInUse;
    return lock;
}

std::string CsharedFolderMgr::RemoveExtFromPath(std::string_view path) const {
    for (int type : {kTypeDictEJ, kTypeTransMem}) {
        std::string_view extension = Extension(type);
        if (path.size() > extension.size() &&
            path.substr(path.size() - extension.size()) == extension) {
            return std::string(path.substr(0, path.size() - extension.size()));
        }
    }
    return std::string(path);
}

bool CsharedFolderMgr::Local2UNCPath(std::string_view, std::string&) const {
    // Plain folders have no other name on the network.
    return false;
}

bool CsharedFolderMgr::WaitForAccess(int type, std::string_view path, int, int timeoutMs) {
    std::string file = FileOf(type, path);
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (CsharedFolderLock::IsHeld(file)) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

void CsharedFolderMgr::ShowErrorMessageForAnotherClientUsing(int, std::string_view title,
                                                             std::string_view path) {
    if (messages_ != nullptr) {
        messages_->Display(0x101, plat::Sjis("他のユーザーが使用中のため処理できません。\n%s\n%s"),
                           title, path);
    }
}

int CsharedFolderMgr::CheckWritePermission(int type, std::string_view path) {
    if (!IsExistIniFile(type, path)) {
        return kPermissionNoAdmin;
    }
    if (Accessible(std::string(path) + ".ini", W_OK) && Accessible(FileOf(type, path), W_OK)) {
        return 0;
    }
    return type == kTypeTransMem ? kNoRightTransMem : kNoRightDict;
}

std::string CsharedFolderMgr::GetWritePermissionErrorMessage(int status) const {
    return GetErrorMessage(status, -1);
}

std::string CsharedFolderMgr::GetErrorMessage(int status, int) const {
    switch (status) {
        case kNoRightTransMem:
            return plat::Sjis("この翻訳メモリに書き込む権限がありません。");
        case kNoRightDict:
            return plat::Sjis("この辞書に書き込む権限がありません。");
        case kStatusInUse:
            return plat::Sjis("他のユーザーが使用中です。");
        case kStatusNoRecord:
            return plat::Sjis("共有情報が見つかりません。");
        default:
            return plat::Sjis("共有ファイルの読み書きに失敗しました。");
    }
}

void CsharedFolderMgr::WriteErrorLog(std::string_view source, int line, int status,
                                     std::string_view text, int) {
    plat::AppendToFile(downloadFolder_ + "shared_error.log",
                       std::string(source) + ":" + std::to_string(line) + " " +
                           std::to_string(status) + " " + std::string(text) + "\n");
}
