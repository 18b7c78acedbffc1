#include "client/doc/quorinBackupFile.h"

#include <algorithm>
#include <cerrno>

#include "client/modules/data/io/dataFileKind.h"
#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/pathUtil.h"

namespace {

constexpr std::string_view kSetAsideMark = " (未復元";

constexpr std::string_view kFolderRefused =
    "指定ファイルのフォルダにバックアップファイルを書き込むことが出来ません。\r\n"
    "書き込む位置をワークフォルダへと変更しました。";

std::string WithSeparator(std::string_view folder) {
    return folder.empty() ? std::string() : AddBackslash(folder);
}

bool IsEmptyFile(const std::string& path) {
    plat::FileStatus status;
    return plat::GetFileStatus(path, &status) == 0 && status.size == 0;
}

}  // namespace

bool CquorinBackupFile::FolderTakesFiles(const std::string& folder, const std::string& name,
                                         std::string_view extension) {
    const std::string probe = folder + "$$" + name + std::string(extension);
    const int rc = plat::CreateFileExclusive(probe, "");
    if (rc == 0) {
        plat::RemoveFile(probe);
        return true;
    }
    // Someone else's file of that name says nothing about the folder, and
    // stays where it is.
    return rc != EACCES && rc != EPERM && rc != EROFS;
}

const std::string& CquorinBackupFile::MakePath(std::string_view documentPath,
                                               std::string_view title, std::string_view workFolder,
                                               std::string_view extension, CmsgApi& messages) {
    std::string folder;
    std::string name;
    if (!documentPath.empty()) {
        std::string ext;
        SplitFileTitle(documentPath, folder, name, ext);
        folder = WithSeparator(folder);
        if (!FolderTakesFiles(folder, name, extension)) {
            if (!warned_) {
                warned_ = true;
                messages.Display(kMsgStyleCaution, plat::Sjis(kFolderRefused));
            }
            folder = WithSeparator(workFolder);
        }
    } else {
        folder = WithSeparator(workFolder);
        name = title;
    }
    Delete();
    // The name is taken by creating the file, so that two documents of one
    // name never share a backup; it stays empty until the first backup.
    const std::string ext(extension);
    std::string candidate = folder + "$" + name + ext;
    int rc = TakeName(candidate);
    for (int n = 1; rc == EEXIST; ++n) {
        candidate = folder + "$" + name + "-" + std::to_string(n) + ext;
        rc = TakeName(candidate);
    }
    path_ = rc == 0 ? candidate : std::string();
    return path_;
}

int CquorinBackupFile::TakeName(const std::string& path) {
    int rc = lock_.Create(path);
    if (rc == EEXIST && IsEmptyFile(path) && !plat::FileLock::IsHeldByAnyone(path)) {
        plat::RemoveFile(path);
        rc = lock_.Create(path);
    }
    return rc;
}

void CquorinBackupFile::Adopt(std::string_view path) {
    path_ = path;
    HoldAgain();
}

void CquorinBackupFile::HoldAgain() {
    if (!path_.empty()) {
        lock_.Hold(path_);
    }
}

void CquorinBackupFile::Delete() {
    lock_.Release();
    if (!path_.empty()) {
        plat::RemoveFile(path_);
        path_.clear();
    }
}

std::vector<std::string> CquorinBackupFile::FindLeftovers(std::string_view folder,
                                                          std::string_view name,
                                                          std::string_view extension) {
    const std::string base = WithSeparator(folder);
    const std::string ext(extension);
    std::vector<std::string> found;
    plat::FolderListing listing;
    const std::string pattern = "$" + std::string(name.empty() ? "*" : name) + "*" + ext;
    if (plat::ListFolder(base.empty() ? "." : base, pattern, &listing) != 0) {
        return found;
    }
    const std::string exact = "$" + std::string(name) + ext;
    for (const plat::FolderEntry& entry : listing.entries) {
        const std::string path = base + entry.name;
        plat::FileStatus status;
        if (entry.isFolder || entry.name.starts_with("$$") ||
            plat::GetFileStatus(path, &status) != 0 || plat::FileLock::IsHeldByAnyone(path)) {
            continue;  // a probe, or the backup of a document that is open
        }
        bool ours = name.empty() || entry.name == exact;
        if (!ours) {
            // "$" + name + "-" + digits + extension
            const std::string stem = "$" + std::string(name) + "-";
            if (entry.name.starts_with(stem) && entry.name.size() > stem.size() + ext.size()) {
                const std::string digits =
                    entry.name.substr(stem.size(), entry.name.size() - stem.size() - ext.size());
                ours = digits.find_first_not_of("0123456789") == std::string::npos;
            }
        }
        if (!ours) {
            continue;
        }
        if (status.size == 0) {
            // A name taken whose first backup never came, by a program that
            // has ended.
            plat::RemoveFile(path);
        } else {
            found.push_back(path);
        }
    }
    return found;
}

std::vector<std::string> CquorinBackupFile::FindLeftoversOf(std::string_view documentPath,
                                                            std::string_view workFolder,
                                                            std::string_view extension) {
    std::vector<std::string> found;
    if (documentPath.empty()) {
        found = FindLeftovers(workFolder, "", extension);
    } else {
        std::string folder;
        std::string name;
        std::string ext;
        SplitFileTitle(documentPath, folder, name, ext);
        found = FindLeftovers(folder, name, extension);
        for (std::string& other : FindLeftovers(workFolder, name, extension)) {
            if (std::find(found.begin(), found.end(), other) == found.end()) {
                found.push_back(std::move(other));
            }
        }
    }
    auto modified = [](const std::string& file) {
        plat::FileStatus status;
        return plat::GetFileStatus(file, &status) == 0 ? status.modifiedNs : 0;
    };
    std::stable_sort(found.begin(), found.end(), [&](const std::string& a, const std::string& b) {
        return modified(a) > modified(b);
    });
    return found;
}

std::string CquorinBackupFile::SetAsideName(std::string_view leftover, std::string_view extension) {
    std::string folder;
    std::string stem;
    SplitPathDirName(leftover, folder, stem);
    if (stem.starts_with("$")) {
        stem.erase(0, 1);
    }
    if (stem.ends_with(extension)) {
        stem.resize(stem.size() - extension.size());
    }
    const std::string ext(extension);
    const std::string marked = folder + stem + plat::Sjis(kSetAsideMark);
    std::string candidate = marked + ")" + ext;
    for (int n = 2; plat::FileExists(candidate); ++n) {
        candidate = marked + " " + std::to_string(n) + ")" + ext;
    }
    return candidate;
}
