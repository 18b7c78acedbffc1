#include "client/doc/quorinBackupFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "client/modules/data/io/dataFileKind.h"
#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"
#include "platform/fileByteStream.h"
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

// Whether a backup this process or another holds is open as fd, which the
// caller keeps (a free one stays locked through it until it is closed); one
// that cannot be probed is taken as held.
bool HeldByAnyone(int fd) {
    const int probe = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (probe < 0) {
        return true;
    }
    plat::FileLock lock;
    return lock.Adopt(probe) == EWOULDBLOCK;
}

}  // namespace

bool CquorinBackupFile::FolderTakesFiles(const plat::HeldFolder& folder, const std::string& name,
                                         std::string_view extension) {
    const std::string probe = "$$" + name + std::string(extension);
    int made = -1;
    const int rc = folder.CreateExclusive(probe, "", &made);
    if (rc == 0) {
        folder.RemoveMade(probe, made);
        close(made);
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
    plat::HeldFolder held;
    if (!documentPath.empty()) {
        std::string ext;
        SplitFileTitle(documentPath, folder, name, ext);
        folder = WithSeparator(folder);
        // A folder reached through a link someone else may have put on the
        // way is refused as one that takes no files.
        if (held.Open(folder) != 0 || !FolderTakesFiles(held, name, extension)) {
            if (!warned_) {
                warned_ = true;
                messages.Display(kMsgStyleCaution, plat::Sjis(kFolderRefused));
            }
            folder = WithSeparator(workFolder);
            held = plat::HeldFolder();
        }
    } else {
        folder = WithSeparator(workFolder);
        name = title;
    }
    Delete();
    if (!held.IsOpen() && held.Open(folder) != 0) {
        return path_;
    }
    folder_ = std::move(held);
    folderPath_ = folder;
    stem_ = "$" + name;
    extension_ = extension;
    if (TakeFreeName() != 0) {
        folder_ = plat::HeldFolder();
    }
    return path_;
}

int CquorinBackupFile::TakeFreeName() {
    // The name is taken by creating the file, so that two documents of one
    // name never share a backup; it stays empty until the first backup.
    std::string candidate = stem_ + extension_;
    int rc = TakeName(candidate);
    for (int n = 1; rc == EEXIST; ++n) {
        candidate = stem_ + "-" + std::to_string(n) + extension_;
        rc = TakeName(candidate);
    }
    if (rc == 0) {
        name_ = candidate;
        path_ = folderPath_ + candidate;
    }
    return rc;
}

int CquorinBackupFile::TakeName(const std::string& name) {
    // The backup holds the user's unsaved work: readable by the user alone,
    // whoever else may read the document's folder. Every later write keeps
    // these bits.
    constexpr uint32_t kOwnerOnly = 0600;
    int fd = -1;
    int rc = folder_.CreateExclusive(name, "", &fd, kOwnerOnly);
    if (rc == EEXIST) {
        // A name left empty by a program that has ended, and only a plain
        // file of the user's: a planted one is no name of ours to remove.
        int old = -1;
        plat::FileStatus status;
        if (folder_.OpenOwnFile(name, &old, &status) != 0) {
            return EEXIST;
        }
        // Removed only while the name still holds the file judged.
        const bool freed =
            status.size == 0 && !HeldByAnyone(old) && folder_.RemoveMade(name, old) == 0;
        close(old);
        if (!freed) {
            return EEXIST;
        }
        rc = folder_.CreateExclusive(name, "", &fd, kOwnerOnly);
    }
    return rc == 0 ? lock_.Adopt(fd) : rc;
}

void CquorinBackupFile::Adopt(const Leftover& leftover) {
    lock_.Release();
    path_.clear();
    name_.clear();
    folder_ = plat::HeldFolder();
    if (leftover.folder->Duplicate(&folder_) == 0) {
        path_ = leftover.path;
        name_ = leftover.name;
        HoldAgain();
    }
}

int CquorinBackupFile::Write(std::string_view bytes) {
    return WriteProduced([bytes](const plat::PutPiece& put) { return put(bytes); });
}

int CquorinBackupFile::WriteProduced(const plat::ByteProducer& produce) {
    if (!folder_.IsOpen()) {
        return EBADF;
    }
    const int error = folder_.ReplaceProduced(name_, produce);
    HoldAgain();
    return error;
}

int CquorinBackupFile::WriteOrMove(const plat::ByteProducer& produce) {
    const int error = WriteProduced(produce);
    return MoveAside(error) ? WriteProduced(produce) : error;
}

bool CquorinBackupFile::MoveAside(int error) {
    // A full disk, a file too large for it or a document the file's rules
    // refuse (ECANCELED) says nothing of the name.
    if (error == 0 || error == EBADF || error == ENOSPC || error == EDQUOT || error == EFBIG ||
        error == EIO || error == ECANCELED) {
        return false;
    }
    // Another file was put in place of the name this backup took (a link, a
    // fifo, another user's file): it is left as it is, and the backup takes
    // a free name beside it, so that the changes are kept and a close that
    // waits for them is not held.
    lock_.Release();
    return TakeFreeName() == 0;
}

void CquorinBackupFile::HoldAgain() {
    int fd = -1;
    if (folder_.IsOpen() && folder_.OpenForReading(name_, &fd) == 0) {
        lock_.Adopt(fd);
    }
}

void CquorinBackupFile::Delete() {
    lock_.Release();
    if (folder_.IsOpen()) {
        folder_.Remove(name_);
    }
    folder_ = plat::HeldFolder();
    name_.clear();
    path_.clear();
}

int CquorinBackupFile::OpenLeftover(const Leftover& leftover, plat::FileByteStream* stream) {
    int fd = -1;
    plat::FileStatus status;
    const int error = leftover.folder->OpenOwnFile(leftover.name, &fd, &status);
    return error != 0 ? error : stream->Adopt(fd);
}

int CquorinBackupFile::SetAside(const Leftover& leftover, std::string_view setAside) {
    const size_t slash = setAside.rfind('/');
    return leftover.folder->RenameNoReplace(
        leftover.name, slash == std::string_view::npos ? setAside : setAside.substr(slash + 1));
}

std::vector<CquorinBackupFile::Leftover> CquorinBackupFile::LeftoversIn(
    std::string_view folder, std::string_view name, std::string_view extension) {
    const std::string base = WithSeparator(folder);
    const std::string ext(extension);
    std::vector<Leftover> found;
    // Held once for every step of the recoveries of what it holds.
    const auto shared = std::make_shared<plat::HeldFolder>();
    plat::HeldFolder& held = *shared;
    std::vector<std::string> names;
    const std::string pattern = "$" + std::string(name.empty() ? "*" : name) + "*" + ext;
    if (held.Open(base) != 0 || held.List(pattern, &names) != 0) {
        return found;
    }
    const std::string exact = "$" + std::string(name) + ext;
    // "$" + name + "-" + digits + extension
    const std::string stem = "$" + std::string(name) + "-";
    for (const std::string& entry : names) {
        bool ours = !entry.starts_with("$$") && (name.empty() || entry == exact);
        if (!ours && entry.starts_with(stem) && entry.size() > stem.size() + ext.size()) {
            const std::string digits =
                entry.substr(stem.size(), entry.size() - stem.size() - ext.size());
            ours = digits.find_first_not_of("0123456789") == std::string::npos;
        }
        int fd = -1;
        plat::FileStatus status;
        // Only a plain file of the user's was left by a crash: a link, a
        // fifo, a folder or a second name of another file was put there by
        // someone, and is neither offered nor removed.
        if (!ours || held.OpenOwnFile(entry, &fd, &status) != 0) {
            continue;  // a probe, or no file of the user's
        }
        // The backup of a document that is open stays as it is.
        const bool open = HeldByAnyone(fd);
        if (!open && status.size == 0) {
            // A name taken whose first backup never came, by a program that
            // has ended; removed only while the name still holds that file.
            held.RemoveMade(entry, fd);
        } else if (!open) {
            found.push_back({base + entry, entry, status.modifiedNs, shared});
        }
        close(fd);
    }
    return found;
}

std::vector<CquorinBackupFile::Leftover> CquorinBackupFile::LeftoversOf(
    std::string_view documentPath, std::string_view workFolder, std::string_view extension) {
    std::vector<Leftover> found;
    if (documentPath.empty()) {
        found = LeftoversIn(workFolder, "", extension);
    } else {
        std::string folder;
        std::string name;
        std::string ext;
        SplitFileTitle(documentPath, folder, name, ext);
        found = LeftoversIn(folder, name, extension);
        for (Leftover& other : LeftoversIn(workFolder, name, extension)) {
            if (std::ranges::none_of(found,
                                     [&](const Leftover& f) { return f.path == other.path; })) {
                found.push_back(std::move(other));
            }
        }
    }
    std::ranges::stable_sort(
        found, [](const Leftover& a, const Leftover& b) { return a.modifiedNs > b.modifiedNs; });
    return found;
}

std::vector<std::string> CquorinBackupFile::FindLeftoversOf(std::string_view documentPath,
                                                            std::string_view workFolder,
                                                            std::string_view extension) {
    std::vector<std::string> paths;
    for (Leftover& leftover : LeftoversOf(documentPath, workFolder, extension)) {
        paths.push_back(std::move(leftover.path));
    }
    return paths;
}

std::string CquorinBackupFile::SetAsideName(const Leftover& leftover, std::string_view extension) {
    std::string folder;
    std::string stem;
    SplitPathDirName(leftover.path, folder, stem);
    if (stem.starts_with("$")) {
        stem.erase(0, 1);
    }
    if (stem.ends_with(extension)) {
        stem.resize(stem.size() - extension.size());
    }
    const std::string ext(extension);
    const std::string marked = stem + plat::Sjis(kSetAsideMark);
    std::string candidate = marked + ")" + ext;
    plat::FileStatus status;
    for (int n = 2; leftover.folder->Status(candidate, &status) == 0; ++n) {
        candidate = marked + " " + std::to_string(n) + ")" + ext;
    }
    return folder + candidate;
}
