#include "components/sharevault/sharedPathGuard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <span>
#include <vector>

#include "components/sharevault/networkFolder.h"
#include "components/sharevault/sharedFolderMgr.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/heldFolder.h"
#include "platform/sjisChar.h"

namespace {

bool IsLink(const std::string& file) {
    size_t lost = 0;
    const std::string disk = plat::Utf8FromSjis(file, &lost);
    struct stat info {};
    return lost != 0 || (lstat(disk.c_str(), &info) == 0 && S_ISLNK(info.st_mode));
}

bool IsLinkIn(const plat::HeldFolder& folder, const std::string& name) {
    size_t lost = 0;
    const std::string disk = plat::Utf8FromSjis(name, &lost);
    struct stat info {};
    return lost != 0 ||
           (fstatat(folder.HeldDescriptor(), disk.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(info.st_mode));
}

// The absolute form of a path of the service: a network path "//share/x"
// names the folder "/share/x" on this system.
std::string_view Absolute(std::string_view path) {
    return CsharedFileMgr::IsUNCPath(path) ? path.substr(1) : path;
}

bool IsInside(std::string_view path, std::string_view folder) {
    return !folder.empty() && path.starts_with(folder);
}

bool OrderOfIds(const plat::FolderId& a, const plat::FolderId& b) {
    return a.device != b.device ? a.device < b.device : a.inode < b.inode;
}

// Whether any of the folders is one of own (sorted by OrderOfIds).
bool AnyAmong(std::span<const plat::FolderId> folders, const std::vector<plat::FolderId>& own) {
    return std::ranges::any_of(folders, [&](const plat::FolderId& id) {
        return std::ranges::binary_search(own, id, OrderOfIds);
    });
}

}  // namespace

bool CsharedPathGuard::IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (size_t pos = 0; pos < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[pos]);
        if (c < 0x20 || c == 0x7F || c == '/') {
            return false;
        }
        if (plat::IsSjisLeadByte(c) && pos + 1 >= name.size()) {
            return false;
        }
        pos += plat::SjisCharLength(name, pos);
    }
    return true;
}

int CsharedPathGuard::HoldShareFolder(const std::string& folder,
                                      const std::vector<plat::FolderId>& own,
                                      plat::HeldFolder* held) {
    // Compared as the system knows the folders, not by their names: a bind
    // mount or a link gives the user's own folder, or any folder inside it,
    // a name outside it.
    std::vector<plat::FolderId> ancestry;
    int error = held->Open(folder);
    if (error == ELOOP) {
        return EPERM;  // reached through a link someone else may have put there
    }
    if (error == 0) {
        error = held->Ancestry(&ancestry);
    }
    if (error != 0) {
        return error;
    }
    // The rule that registers a file as shared: a folder only the user may
    // write is the user's own, whatever a record says of it.
    return !AnyAmong(ancestry, own) && IsNetworkFolder(*held) ? 0 : EPERM;
}

int CsharedPathGuard::JudgeShareFolder(const std::string& folder, FolderVerdicts* seen,
                                       plat::HeldFolder* judged, std::string* inParent) {
    // The root has no parent to judge it from.
    const size_t cut = folder.size() > 1 ? folder.rfind('/', folder.size() - 2) : std::string::npos;
    if (cut != std::string::npos) {
        const std::string parent = folder.substr(0, cut + 1);
        FolderVerdicts::Parent& held = seen->parent;
        if (held.path != parent) {
            // A parent that cannot be held is not tried again for the
            // folders after it.
            held = {};
            held.path = parent;
            std::vector<plat::FolderId> ancestry;
            struct stat info {};
            if (held.folder.Open(parent) != 0 || held.folder.Ancestry(&ancestry) != 0 ||
                held.folder.FolderStatus(&info) != 0) {
                held.folder = plat::HeldFolder();
            }
            held.own = AnyAmong(ancestry, *seen->own);
            held.device = static_cast<uint64_t>(info.st_dev);
            held.network = held.folder.IsOpen() && IsOnNetworkFileSystem(held.folder);
        }
        // Looked at by its name in the parent, the folder's ancestry is
        // itself and the parent's. The load of the records judges by name
        // (a folder of a share the work holds and judges again): a system
        // call a folder.
        const std::string_view name =
            std::string_view(folder).substr(cut + 1, folder.size() - cut - 2);
        size_t lost = 0;
        const std::string disk = plat::Utf8FromSjis(name, &lost);
        struct stat info {};
        const int error =
            !held.folder.IsOpen() || lost != 0 ? EBADF
            : fstatat(held.folder.HeldDescriptor(), disk.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0
                ? errno
                : 0;
        if (error == ENOENT || error == EACCES || error == ENOTDIR) {
            return error;
        }
        // A link, and a folder of another file system, are walked to.
        if (error == 0 && S_ISDIR(info.st_mode) &&
            static_cast<uint64_t>(info.st_dev) == held.device) {
            const plat::FolderId self{static_cast<uint64_t>(info.st_dev),
                                      static_cast<uint64_t>(info.st_ino)};
            *inParent = std::string(name) + "/";
            return !held.own && !AnyAmong({&self, 1}, *seen->own) &&
                           IsNetworkFolder(info, held.network)
                       ? 0
                       : EPERM;
        }
        if (error == 0 && !S_ISDIR(info.st_mode) && !S_ISLNK(info.st_mode)) {
            return ENOTDIR;
        }
    }
    // A link (followed where only root or the user may have put it), or a
    // parent not held: the folder is walked to from the root.
    return HoldShareFolder(folder, *seen->own, judged);
}

const plat::HeldFolder* CsharedPathGuard::FolderVerdicts::FolderOfShare(
    std::string_view folder) const {
    if (share.path != folder) {
        return nullptr;
    }
    if (share.inParent.empty()) {
        return share.folder.IsOpen() ? &share.folder : nullptr;
    }
    return parent.folder.IsOpen() && folder.size() == parent.path.size() + share.inParent.size() &&
                   folder.starts_with(parent.path) && folder.ends_with(share.inParent)
               ? &parent.folder
               : nullptr;
}

bool CsharedPathGuard::ListOwnFolders(FolderVerdicts* seen) const {
    if (seen->own) {
        return true;
    }
    std::vector<plat::FolderId> listed;
    if (plat::FolderIdsWithin(ownFolder_, &listed) != 0) {
        return false;
    }
    std::ranges::sort(listed, OrderOfIds);
    seen->own = std::move(listed);
    return true;
}

bool CsharedPathGuard::IsShareFolder(const std::string& folder, FolderVerdicts* seen) const {
    if (!ListOwnFolders(seen)) {
        return false;
    }
    plat::HeldFolder judged;
    std::string inParent;
    const int error = JudgeShareFolder(folder, seen, &judged, &inParent);
    if (error == 0) {
        seen->share = {folder, std::move(judged), std::move(inParent)};
        return true;
    }
    if (error == EPERM) {
        return false;
    }
    // Not reachable now (a share not mounted): its name alone decides, and
    // every copy to or from it asks again.
    if (!seen->ownReal) {
        std::string real;
        if (plat::CanonicalPath(ownFolder_, &real) == 0) {
            real += '/';
        }
        seen->ownReal = std::move(real);
    }
    return !IsInside(folder, ownFolder_) && !IsInside(folder, *seen->ownReal);
}

std::optional<std::string> CsharedPathGuard::FolderOf(std::string_view netPath) {
    const std::string_view path = Absolute(netPath);
    if (!path.starts_with('/')) {
        return std::nullopt;
    }
    const size_t slash = path.rfind('/');
    for (size_t start = 1; start <= slash; ++start) {
        const size_t end = path.find('/', start);
        if (!IsPlainName(path.substr(start, end - start))) {
            return std::nullopt;
        }
        start = end;
    }
    if (!IsPlainName(path.substr(slash + 1))) {
        return std::nullopt;
    }
    return std::string(path.substr(0, slash + 1));
}

bool CsharedPathGuard::IsNetPathAllowed(int type, std::string_view netPath,
                                        FolderVerdicts* seen) const {
    const std::optional<std::string> folder = FolderOf(netPath);
    if (!folder) {
        return false;
    }
    bool share = false;
    if (seen == nullptr) {
        FolderVerdicts once;
        share = IsShareFolder(*folder, &once);
    } else if (auto known = seen->byFolder.find(*folder); known != seen->byFolder.end()) {
        share = known->second;
    } else {
        share = IsShareFolder(*folder, seen);
        seen->byFolder.emplace(*folder, share);
    }
    if (!share) {
        return false;
    }
    // Looked at in the folder just judged when it is this one: the path is
    // not walked again.
    if (const plat::HeldFolder* in = seen != nullptr ? seen->FolderOfShare(*folder) : nullptr) {
        const std::string name = seen->share.inParent + CsharedFileMgr::GetLastPathElement(netPath);
        return !IsLinkIn(*in, CsharedFolderMgr::FileOf(type, name)) &&
               !IsLinkIn(*in, CsharedFolderMgr::IniFileOf(type, name));
    }
    return !IsLink(CsharedFolderMgr::FileOf(type, netPath)) &&
           !IsLink(CsharedFolderMgr::IniFileOf(type, netPath));
}

int CsharedPathGuard::HoldNetFolder(int type, std::string_view netPath, NetFolder* net,
                                    FolderVerdicts* seen) const {
    const std::optional<std::string> folder = FolderOf(netPath);
    FolderVerdicts once;
    if (seen == nullptr) {
        seen = &once;
    }
    if (!folder || !ListOwnFolders(seen)) {
        return EPERM;
    }
    if (const int error = HoldShareFolder(*folder, *seen->own, &net->folder); error != 0) {
        return error;
    }
    // The files themselves are opened inside the held folder, never
    // through a link in their place.
    const std::string name = CsharedFileMgr::GetLastPathElement(netPath);
    net->file = CsharedFolderMgr::FileOf(type, name);
    net->ini = CsharedFolderMgr::IniFileOf(type, name);
    if (afterJudged_) {
        afterJudged_();
    }
    return 0;
}

int CsharedPathGuard::NetFolder::OpenFile(int* fd) const {
    int opened = -1;
    if (const int error = folder.OpenForReading(file, &opened); error != 0) {
        return error;
    }
    struct stat info {};
    const int error = fstat(opened, &info) != 0 ? errno : info.st_nlink != 1 ? EMLINK : 0;
    if (error != 0) {
        close(opened);
        return error;
    }
    *fd = opened;
    return 0;
}

std::optional<std::string> CsharedPathGuard::CopyPathOf(int type, std::string_view netPath,
                                                        std::string_view downloadPath,
                                                        FolderVerdicts* seen) const {
    if (!IsNetPathAllowed(type, netPath, seen)) {
        return std::nullopt;
    }
    if (downloadPath == netPath) {
        return std::string(netPath);
    }
    const std::string name = CsharedFileMgr::GetLastPathElement(downloadPath);
    if (!IsPlainName(name)) {
        return std::nullopt;
    }
    return copiesFolder_ + name;
}
