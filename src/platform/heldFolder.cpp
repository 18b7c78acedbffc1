/*
 * Files are read, created, replaced, renamed and removed here by entry names relative to one open
 * folder descriptor, so that renaming the folders above it cannot redirect the work. A path is
 * turned into such a descriptor by walking it element by element, with links followed only out of
 * folders that pass a check of owner and mode. Names given by callers go through a checked
 * conversion to the form on disk before use. Replacement writes a temporary beside the target and
 * renames it over the name, so a reader finds the old file or the new one. Errors come back as
 * errno values, with 0 for success.
 */
#include "platform/heldFolder.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <utility>

#include "platform/codePage.h"
#include "platform/staleTempFiles.h"

namespace plat {

namespace {

// As many links as the system itself follows in one path.
constexpr int kMaxLinks = 40;
// A folder above the root: far more than any real path has.
constexpr int kMaxDepth = 4096;

// Retries when a signal interrupts the open, and marks the descriptor to be closed on exec so that
// no child program inherits it. mode counts only where flags hold O_CREAT.
int OpenAt(int folder, const char* name, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = openat(folder, name, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Sole owner of one descriptor, with -1 for none. Early returns rely on it to close; Release
// passes the ownership on, to a HeldFolder, a caller's out parameter or an explicit close.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Reset(-1); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // The new descriptor is already open when the old one is closed, so a walk can open the next
    // folder relative to the current one within the same call.
    void Reset(int fd) {
        if (fd_ >= 0) {
            close(fd_);
        }
        fd_ = fd;
    }
    int Release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

}  // namespace

// Passes a folder owned by root or the effective user that has no write bit for others; a group
// write bit is accepted only for the process's own effective group. A root-owned folder of mode
// 1777 therefore fails, sticky bit or not. A status that cannot be read counts as a refusal.
bool OnlyOwnOrRootMayChange(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        return false;
    }
    const bool trustedOwner = info.st_uid == 0 || info.st_uid == geteuid();
    const bool othersWrite = (info.st_mode & S_IWOTH) != 0 ||
                             ((info.st_mode & S_IWGRP) != 0 && info.st_gid != getegid());
    return trustedOwner && !othersWrite;
}

namespace {

// The elements of a path on disk, in order, without empty ones and ".".
void PushElements(std::string_view path, std::deque<std::string>* elements) {
    // The parts go in front of what is still to be walked, in their own order: "/a//./b/" before a
    // waiting "c" gives a, b, c. ".." is kept, because it must be resolved by the folder actually
    // reached and not by the text.
    std::deque<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        const std::string_view part = path.substr(start, end - start);
        if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        start = end + 1;
    }
    elements->insert(elements->begin(), parts.begin(), parts.end());
}

// The text of the link name in folder, when nobody else may have put it
// there (ELOOP otherwise).
int ReadTrustedLink(int folder, const std::string& name, std::string* target) {
    // Whoever may write the folder could have placed the link, so the folder is judged and not the
    // link's target.
    if (!OnlyOwnOrRootMayChange(folder)) {
        return ELOOP;
    }
    char text[PATH_MAX];
    const ssize_t length = readlinkat(folder, name.c_str(), text, sizeof text);
    // readlinkat cuts a long text without an error, so a full buffer is taken as a cut one. An
    // empty text is refused too, which lets callers look at target[0] without a check.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof text) {
        return length < 0 ? errno : ENAMETOOLONG;
    }
    target->assign(text, static_cast<size_t>(length));
    return 0;
}

// Opens the folder of the path on disk, element by element from the folder
// at holds, following a link on the way only where OnlyOwnOrRootMayChange
// allows it; at then holds the folder reached.
int WalkOn(std::string_view disk, Descriptor* at) {
    std::deque<std::string> elements;
    PushElements(disk, &elements);
    int links = 0;
    while (!elements.empty()) {
        const std::string element = std::move(elements.front());
        elements.pop_front();
        // O_NOFOLLOW makes a link fail here instead of being followed by the system, so each link
        // comes through the check below. The open is relative to the folder already reached, so a
        // later rename of its parents does not matter.
        const int next = OpenAt(at->Get(), element.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (next >= 0) {
            at->Reset(next);
            continue;
        }
        const int error = errno;
        struct stat info {};
        // A link opened with these flags may be reported as either of the two errors; anything
        // else, such as ENOENT or EACCES, ends the walk as it is.
        if ((error != ELOOP && error != ENOTDIR) ||
            fstatat(at->Get(), element.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            return error;
        }
        // Counted before the kind is known, so that an entry switching between link and folder
        // cannot keep the loop going for ever either.
        if (++links > kMaxLinks) {
            return ELOOP;
        }
        if (!S_ISLNK(info.st_mode)) {
            if (!S_ISDIR(info.st_mode)) {
                return error;
            }
            // A link that became a folder again meanwhile: opened again.
            elements.push_front(element);
            continue;
        }
        std::string target;
        if (const int refused = ReadTrustedLink(at->Get(), element, &target); refused != 0) {
            return refused;
        }
        // The target's elements are walked before the rest of the path. With "b/c" left to walk
        // and b a link to "../x", the queue becomes "..", "x", "c", starting from the folder that
        // holds b.
        PushElements(target, &elements);
        // An absolute target starts again from the root; a relative one goes on from the link's
        // own folder, which at still holds.
        if (target[0] == '/') {
            at->Reset(OpenAt(AT_FDCWD, "/", O_RDONLY | O_DIRECTORY));
            if (at->Get() < 0) {
                return errno;
            }
        }
    }
    return 0;
}

// The same from "/", or for a relative path from the current folder.
int WalkFrom(std::string_view disk, Descriptor* at) {
    at->Reset(OpenAt(AT_FDCWD, disk.starts_with('/') ? "/" : ".", O_RDONLY | O_DIRECTORY));
    return at->Get() < 0 ? errno : WalkOn(disk, at);
}

// One element of a path, naming an entry of the folder itself.
bool IsEntryName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// Each method that takes a caller's name passes it through here, except RenameNoReplaceOnDisk.
// Refusing "/", "..", "." and a zero byte keeps the name inside the held folder; a character lost
// in conversion gives EILSEQ, since the altered name could be that of another file.
int DiskName(std::string_view name, std::string* disk) {
    if (!IsEntryName(name)) {
        return EINVAL;
    }
    size_t lost = 0;
    *disk = Utf8FromSjis(name, &lost);
    return lost == 0 ? 0 : EILSEQ;
}

// modifiedNs joins both parts of the time: 2 s and 5 ns give 2000000005. noWriteBits looks at the
// mode bits alone and does not say whether this process may write; MayWrite asks that.
void FillStatus(const struct stat& info, FileStatus* status) {
    status->size = static_cast<uint64_t>(info.st_size);
    status->modifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 +
                         static_cast<int64_t>(info.st_mtim.tv_nsec);
    status->isFolder = S_ISDIR(info.st_mode);
    status->isRegularFile = S_ISREG(info.st_mode);
    status->noWriteBits = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// The status of the file a write replaces, never followed through a link;
// all zero where there is none. A link, folder or device there is no file
// to replace.
int ReplaceableTarget(int folder, const std::string& disk, struct stat* target) {
    // A zeroed status stands for "no file there": callers test st_mode against 0, which no
    // existing file has, as its type bits are set.
    if (fstatat(folder, disk.c_str(), target, AT_SYMLINK_NOFOLLOW) != 0) {
        const int error = errno;
        *target = {};
        return error == ENOENT ? 0 : error;
    }
    if (!S_ISREG(target->st_mode)) {
        return S_ISLNK(target->st_mode) ? ELOOP : S_ISDIR(target->st_mode) ? EISDIR : ENOTSUP;
    }
    return 0;
}

// The mode a written file takes from the one it replaces or copies. Set-id
// and sticky bits are never kept: a member who plants a set-id file in a
// team's folder must not get a program of the user's that runs as the user.
// A file of another owner lends nothing: the user's file is made as a new
// one, so that its planter cannot write into a file that stays the user's.
mode_t ModeFrom(const struct stat& model) {
    // The mask keeps the nine permission bits: 04755 becomes 0755.
    return model.st_uid == geteuid() ? model.st_mode & 0777 : NewFileMode();
}

// Some file systems cannot sync a folder; that is no failure of ours.
// 0 while the entry names the file of made's status, ESTALE when another
// file or a link has taken the name meanwhile.
int StillNames(int folder, const std::string& disk, const struct stat& made) {
    struct stat there {};
    if (fstatat(folder, disk.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno;
    }
    return made.st_dev == there.st_dev && made.st_ino == there.st_ino ? 0 : ESTALE;
}

// EINVAL is what fsync gives for a descriptor that cannot be synced, so it counts as success;
// other errors, such as EIO, are reported.
int SyncFolder(int folder) {
    return fsync(folder) != 0 && errno != EINVAL ? errno : 0;
}

// Opens the regular file source of the folder from for a copy or a move,
// with its status.
int OpenCopySource(const HeldFolder& from, std::string_view source, Descriptor* in,
                   struct stat* info) {
    int raw = -1;
    if (const int error = from.OpenForReading(source, &raw); error != 0) {
        return error;
    }
    in->Reset(raw);
    return fstat(in->Get(), info) == 0 ? 0 : errno;
}

FolderId IdOf(const struct stat& info) {
    return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

}  // namespace

// fd_ is owned by this object; -1 means that it holds no folder, as after a move.
HeldFolder::~HeldFolder() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

HeldFolder::HeldFolder(HeldFolder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

// Only the descriptor moves: the hooks afterChecked_ and afterMade_ are not carried over. Without
// the test for the same object, an assignment to itself would close the folder it should keep.
HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

int HeldFolder::Open(std::string_view folder) {
    size_t lost = 0;
    const std::string disk = Utf8FromSjis(folder, &lost);
    if (lost != 0) {
        return EILSEQ;
    }
    // Only an absolute path is taken here, unlike in HoldFolderOf. A zero byte would cut the path
    // short when it is handed to the system as a C string.
    if (disk.empty() || disk[0] != '/' || disk.find('\0') != std::string::npos) {
        return EINVAL;
    }
    // The walk runs on a local descriptor, so a failure leaves the folder held before untouched.
    Descriptor at;
    if (const int error = WalkFrom(disk, &at); error != 0) {
        return error;
    }
    *this = HeldFolder();
    fd_ = at.Release();
    return 0;
}

// The copy has a descriptor of its own and may outlive this object, but both share one open file
// description and with it the reading position. That is why List and Ancestry open "." afresh.
int HeldFolder::Duplicate(HeldFolder* copy) const {
    const int fd = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        return errno;
    }
    *copy = HeldFolder();
    copy->fd_ = fd;
    return 0;
}

// Gives the ids from the folder itself up to the root: for /a/b those of b, a and "/". Going up
// through ".." on descriptors shows where the folder stands now, whatever path it was opened by.
// After an error ids may hold a part of the chain.
int HeldFolder::Ancestry(std::vector<FolderId>* ids) const {
    ids->clear();
    Descriptor at(OpenAt(fd_, ".", O_RDONLY | O_DIRECTORY));
    for (int depth = 0; at.Get() >= 0 && depth < kMaxDepth; ++depth) {
        struct stat info {};
        if (fstat(at.Get(), &info) != 0) {
            return errno;
        }
        if (!ids->empty() && ids->back() == IdOf(info)) {
            return 0;  // the root is its own parent
        }
        ids->push_back(IdOf(info));
        at.Reset(OpenAt(at.Get(), "..", O_RDONLY | O_DIRECTORY));
    }
    // The loop ends here either because a parent could not be opened or because kMaxDepth was
    // reached without finding the root, which gives ELOOP.
    return at.Get() < 0 ? errno : ELOOP;
}

int HeldFolder::FolderStatus(struct stat* info) const {
    return fstat(fd_, info) == 0 ? 0 : errno;
}

int HeldFolder::DiskPath(std::string* path) const {
    // The system's link for an open descriptor names the place the folder has now, so a rename
    // since it was opened shows in the result.
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    std::string named(PATH_MAX, '\0');
    const ssize_t length = readlink(self.c_str(), named.data(), named.size());
    if (length < 0) {
        return errno;
    }
    // readlink writes no terminator; the length it returns is the only mark of the end.
    named.resize(static_cast<size_t>(length));
    // A folder removed meanwhile has no path to give.
    if (!named.starts_with('/') || named.ends_with(" (deleted)")) {
        return ENOENT;
    }
    *path = std::move(named);
    return 0;
}

int HeldFolder::FileSystemStatus(struct statfs* info) const {
    return fstatfs(fd_, info) == 0 ? 0 : errno;
}

int HeldFolder::OpenForReading(std::string_view name, int* fd) const {
    std::string disk;
    if (const int error = DiskName(name, &disk); error != 0) {
        return error;
    }
    // O_NOFOLLOW refuses a link in the name's place with ELOOP. The kind is judged on the open
    // descriptor below, so the file tested is the file returned even if the name changes hands in
    // between.
    Descriptor file(OpenAt(fd_, disk.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK));
    if (file.Get() < 0) {
        return errno;
    }
    struct stat info {};
    if (fstat(file.Get(), &info) != 0) {
        return errno;
    }
    if (!S_ISREG(info.st_mode)) {
        return S_ISDIR(info.st_mode) ? EISDIR : ENOTSUP;
    }
    // Opened without waiting (a fifo would block); read as usual.
    if (fcntl(file.Get(), F_SETFL, O_RDONLY) != 0) {
        return errno;
    }
    *fd = file.Release();
    return 0;
}

// status, when asked for, is taken from the same descriptor and before the read, so a file changed
// during the read shows a later time when looked at again.
int HeldFolder::ReadWhole(std::string_view name, size_t limit, std::string* bytes,
                          FileStatus* status) const {
    bytes->clear();
    int raw = -1;
    if (const int error = OpenForReading(name, &raw); error != 0) {
        return error;
    }
    Descriptor file(raw);
    if (status != nullptr) {
        if (const int error = DescriptorStatus(file.Get(), status); error != 0) {
            return error;
        }
    }
    const int error = ReadFromDescriptorUpTo(file.Get(), limit, bytes);
    // On EFBIG the caller keeps what ReadFromDescriptorUpTo left in bytes, beside the error; after
    // any other error bytes is empty.
    if (error != 0 && error != EFBIG) {
        bytes->clear();
    }
    if (afterChecked_) {
        afterChecked_();
    }
    return error;
}

int DescriptorStatus(int fd, FileStatus* status) {
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        return errno;
    }
    FillStatus(info, status);
    return 0;
}

int HeldFolder::Status(std::string_view name, FileStatus* status) const {
    std::string disk;
    if (const int error = DiskName(name, &disk); error != 0) {
        return error;
    }
    struct stat info {};
    // A link is described as itself, so it shows as neither a folder nor a regular file.
    if (fstatat(fd_, disk.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno;
    }
    FillStatus(info, status);
    return 0;
}

// Accepts only a regular file of the effective user with a single name. With a second hard link
// the same file could be reached and changed under a name elsewhere. What is neither file nor
// folder is answered with EPERM as well, while a link still gives ELOOP.
int HeldFolder::OpenOwnFile(std::string_view name, int* fd, FileStatus* status) const {
    int raw = -1;
    if (const int error = OpenForReading(name, &raw); error != 0) {
        return error == ENOTSUP ? EPERM : error;
    }
    Descriptor file(raw);
    struct stat info {};
    if (fstat(file.Get(), &info) != 0) {
        return errno;
    }
    if (info.st_uid != geteuid() || info.st_nlink != 1) {
        return EPERM;
    }
    FillStatus(info, status);
    *fd = file.Release();
    return 0;
}

int HeldFolder::List(std::string_view pattern, std::vector<std::string>* names) const {
    names->clear();
    // A fresh open starts reading at the first entry and leaves the position of fd_ alone. Once
    // fdopendir succeeds, closedir closes this descriptor; until then it has to be closed by hand.
    const int at = OpenAt(fd_, ".", O_RDONLY | O_DIRECTORY);
    if (at < 0) {
        return errno;
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(fdopendir(at), closedir);
    if (!listing) {
        const int error = errno;
        close(at);
        return error;
    }
    for (;;) {
        // readdir returns null both at the end and on failure, and only errno tells them apart, so
        // it is cleared before each call.
        errno = 0;
        const dirent* entry = readdir(listing.get());
        if (entry == nullptr) {
            break;
        }
        const std::string_view disk = entry->d_name;
        size_t lost = 0;
        std::string name = SjisFromUtf8(disk, &lost);
        // An entry whose name cannot be converted without loss is left out, as no caller could
        // name it back to this class.
        if (disk != "." && disk != ".." && lost == 0 && MatchesFilePattern(name, pattern)) {
            names->push_back(std::move(name));
        }
    }
    if (errno != 0) {
        const int error = errno;
        names->clear();
        return error;
    }
    // The system gives entries in no fixed order; sorting by bytes makes the result repeatable.
    std::sort(names->begin(), names->end());
    return 0;
}

// Moves into the folder of into when one is given, otherwise renames within this one. An existing
// entry under the new name is left alone and reported.
int HeldFolder::RenameNoReplace(std::string_view from, std::string_view to,
                                const HeldFolder* into) const {
    std::string fromDisk;
    std::string toDisk;
    int error = DiskName(from, &fromDisk);
    if (error == 0) {
        error = DiskName(to, &toDisk);
    }
    const int target = into != nullptr ? into->fd_ : fd_;
    return error != 0 ? error : RenameNoReplaceAt(fd_, fromDisk.c_str(), target, toDisk.c_str());
}

// The names are taken as the bytes on disk, without conversion, so an entry that List leaves out
// can still be renamed. They must name entries of the folder all the same.
int HeldFolder::RenameNoReplaceOnDisk(std::string_view from, std::string_view to) const {
    if (!IsEntryName(from) || !IsEntryName(to)) {
        return EINVAL;
    }
    return RenameNoReplaceAt(fd_, std::string(from).c_str(), fd_, std::string(to).c_str());
}

int HeldFolder::Replace(std::string_view name, std::string_view bytes) const {
    return PutFile(name, [bytes](int out) { return WriteAllToDescriptor(out, bytes); });
}

// Skips both the sync of the file and that of the folder, so a crash may lose the new contents; it
// suits only bytes that can be made again.
int HeldFolder::ReplaceCache(std::string_view name, std::string_view bytes) const {
    return PutFile(
        name, [bytes](int out) { return WriteAllToDescriptor(out, bytes); }, nullptr, Sync::kNever);
}

// The contents come in pieces, each written as it is handed over, so they need not fit in memory.
// An error returned by produce discards the temporary and leaves the old file.
int HeldFolder::ReplaceProduced(std::string_view name, const ByteProducer& produce) const {
    return PutFile(name, [&produce](int out) {
        return produce([out](std::string_view piece) { return WriteAllToDescriptor(out, piece); });
    });
}

// write must leave out open: PutFile still syncs and closes it afterwards.
int HeldFolder::ReplaceWrittenBy(std::string_view name,
                                 const std::function<int(int out)>& write) const {
    return PutFile(name, write);
}

int HeldFolder::ReplaceWithCopyOf(std::string_view name, const HeldFolder& from,
                                  std::string_view source, const CopyBounds& bounds) const {
    int raw = -1;
    if (const int error = from.OpenForReading(source, &raw); error != 0) {
        return error;
    }
    Descriptor in(raw);
    return ReplaceWithCopyFrom(name, in.Get(), bounds);
}

// The core of every replacement by contents: it checks the target, makes a temporary, fills it
// through fill, syncs it, closes it and renames it over the name. Until the rename the old file is
// untouched, so a failure in any earlier step costs only the temporary. written, when given,
// receives the status of the finished file.
int HeldFolder::PutFile(std::string_view name, const std::function<int(int out)>& fill,
                        FileStatus* written, Sync sync) const {
    std::string disk;
    if (const int error = DiskName(name, &disk); error != 0) {
        return error;
    }
    struct stat target {};
    if (const int error = ReplaceableTarget(fd_, disk, &target); error != 0) {
        return error;
    }
    // The hook runs between the check and the change, so whatever it does to the folder is met by
    // the steps that follow.
    if (afterChecked_) {
        afterChecked_();
    }
    // A folder made after another was removed may take its inode: the time
    // of its making (where the file system keeps one) tells the two apart.
    struct statx folder {};
    if (statx(fd_, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &folder) != 0) {
        return errno;
    }
    RemoveStaleTempFilesAt(fd_, "folder " + std::to_string(folder.stx_dev_major) + ":" +
                                    std::to_string(folder.stx_dev_minor) + ":" +
                                    std::to_string(folder.stx_ino) + ":" +
                                    std::to_string(folder.stx_btime.tv_sec) + "." +
                                    std::to_string(folder.stx_btime.tv_nsec));
    std::string temp;
    Descriptor out;
    // Only a name already taken is worth another try; any other error would come again. After 100
    // taken names the call gives up with EEXIST.
    for (int attempt = 0; attempt < 100 && out.Get() < 0; ++attempt) {
        temp = NewTempFileName();
        // O_EXCL guarantees that the file is a new one made here and not an existing file or link
        // under that name.
        out.Reset(OpenAt(fd_, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666));
        if (out.Get() < 0 && errno != EEXIST) {
            return errno;
        }
    }
    if (out.Get() < 0) {
        return EEXIST;
    }
    // Device and inode are noted while the file is open, as the later checks compare the
    // temporary's name with them.
    struct stat made {};
    int error = fstat(out.Get(), &made) != 0 ? errno : 0;
    // Done before the contents are written, so they never stand under wider permissions than the
    // replaced file had. fchmod is not subject to the umask: an own file of mode 0664 stays 0664
    // under umask 022.
    if (error == 0 && target.st_mode != 0 && fchmod(out.Get(), ModeFrom(target)) != 0) {
        error = errno;
    }
    if (error == 0) {
        error = fill(out.Get());
    }
    // The contents must reach the disk before the rename does; otherwise a crash could leave the
    // name on an empty or partial file with the old one gone.
    if (error == 0 && sync == Sync::kAlways && fsync(out.Get()) != 0) {
        error = errno;
    }
    if (error == 0 && written != nullptr) {
        error = DescriptorStatus(out.Get(), written);
    }
    // Closed on failure too. Some file systems report a failed write only at close, so its result
    // counts; Release comes first so that the destructor does not close the number again.
    const int closed = close(out.Release());
    if (error == 0 && closed != 0) {
        error = errno;
    }
    // Whoever may write the folder may put a link or a file of theirs in the
    // temporary's place meanwhile: only the file written here takes the
    // name, and only it is removed.
    if (error == 0) {
        error = StillNames(fd_, temp, made);
    }
    if (error == 0 && renameat(fd_, temp.c_str(), fd_, disk.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        if (StillNames(fd_, temp, made) == 0) {
            unlinkat(fd_, temp.c_str(), 0);
        }
        return error;
    }
    // The rename is an entry of the folder, so it lasts through a crash only once the folder
    // itself is synced. An error here comes after the new file has taken the name.
    return sync == Sync::kAlways ? SyncFolder(fd_) : 0;
}

int HeldFolder::ReplaceWithFile(std::string_view name, const HeldFolder& from,
                                std::string_view source) const {
    std::string sourceDisk;
    std::string disk;
    int error = DiskName(source, &sourceDisk);
    if (error == 0) {
        error = DiskName(name, &disk);
    }
    Descriptor in;
    struct stat sourceInfo {};
    if (error == 0) {
        error = OpenCopySource(from, source, &in, &sourceInfo);
    }
    if (error != 0) {
        return error;
    }
    struct stat folderInfo {};
    if (fstat(fd_, &folderInfo) != 0) {
        return errno;
    }
    // A rename cannot cross file systems, so the contents are copied instead. The source then
    // stays where it is, whereas the rename below takes its name away.
    if (sourceInfo.st_dev != folderInfo.st_dev) {
        return PutFile(name, [&in](int out) { return CopyRestOfDescriptor(in.Get(), out); });
    }
    // One file system: the finished file itself takes the name's place.
    struct stat target {};
    if (error = ReplaceableTarget(fd_, disk, &target); error != 0) {
        return error;
    }
    if (afterChecked_) {
        afterChecked_();
    }
    // The source brings its own mode along, so it is given the one PutFile would have chosen: that
    // of the replaced file, or a new file's mode where there was none.
    const mode_t mode = target.st_mode != 0 ? ModeFrom(target) : NewFileMode();
    // As in PutFile, mode and contents are settled and synced before the name changes.
    if (fchmod(in.Get(), mode) != 0 || fsync(in.Get()) != 0) {
        return errno;
    }
    if (renameat(from.fd_, sourceDisk.c_str(), fd_, disk.c_str()) != 0) {
        return errno;
    }
    return SyncFolder(fd_);
}

// Makes a file that must not exist yet, from the descriptor source when it is 0 or more, otherwise
// from bytes. With held the file stays open and the caller must close it; without it the file is
// closed here. The umask applies to mode: 0666 under 022 gives 0644.
int HeldFolder::CreateNew(std::string_view name, std::string_view bytes, int source, uint32_t mode,
                          const struct timespec* times, int* held) const {
    std::string disk;
    if (const int error = DiskName(name, &disk); error != 0) {
        return error;
    }
    Descriptor file(OpenAt(fd_, disk.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode));
    if (file.Get() < 0) {
        return errno;
    }
    int error = source >= 0 ? CopyRestOfDescriptor(source, file.Get())
                            : WriteAllToDescriptor(file.Get(), bytes);
    // The times are set after the writing, which would otherwise move the modification time again.
    if (error == 0 && times != nullptr && futimens(file.Get(), times) != 0) {
        error = errno;
    }
    // An empty new file holds nothing to keep: its name is a reservation,
    // and whoever fills it later syncs what it writes. Synced anyway, an
    // open's backup name and probe waited on the disk for every other
    // program's writes.
    const bool holdsBytes = source >= 0 || !bytes.empty();
    if (error == 0 && holdsBytes && fsync(file.Get()) != 0) {
        error = errno;
    }
    // With held given, the descriptor must outlive this call, so no error from closing can be seen
    // here.
    if (error == 0 && held == nullptr && close(file.Release()) != 0) {
        error = errno;
    }
    // The name was taken by this call, so a failure gives it up again instead of leaving a partial
    // file there.
    if (error != 0) {
        unlinkat(fd_, disk.c_str(), 0);
        return error;
    }
    if (held != nullptr) {
        *held = file.Release();
    }
    if (afterMade_) {
        afterMade_();
    }
    return 0;
}

int HeldFolder::CreateExclusive(std::string_view name, std::string_view bytes, int* held,
                                uint32_t mode) const {
    return CreateNew(name, bytes, -1, mode, nullptr, held);
}

int HeldFolder::CreateCopyOf(std::string_view name, const HeldFolder& from,
                             std::string_view source) const {
    Descriptor in;
    struct stat info {};
    if (const int error = OpenCopySource(from, source, &in, &info); error != 0) {
        return error;
    }
    return CreateCopyFrom(name, in.Get());
}

// The descriptor comes from the caller, so its kind is checked here. The copy takes over the
// source's access and modification times, and its mode as ModeFrom allows.
int HeldFolder::CreateCopyFrom(std::string_view name, int source, int* held) const {
    struct stat info {};
    if (fstat(source, &info) != 0) {
        return errno;
    }
    if (!S_ISREG(info.st_mode)) {
        return S_ISDIR(info.st_mode) ? EISDIR : ENOTSUP;
    }
    if (afterChecked_) {
        afterChecked_();
    }
    // futimens expects the access time first and the modification time second.
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    return CreateNew(name, {}, source, ModeFrom(info), times, held);
}

// Writes into the existing file itself, or makes an empty one, with no temporary: what is written
// shows at once and a failure halfway stays. Appending opens for writing only; otherwise the file
// can be read as well.
int HeldFolder::OpenInPlace(std::string_view name, bool append, int* fd) const {
    std::string disk;
    if (const int error = DiskName(name, &disk); error != 0) {
        return error;
    }
    const int access = append ? O_WRONLY | O_APPEND : O_RDWR;
    Descriptor file(OpenAt(fd_, disk.c_str(), access | O_CREAT | O_NOFOLLOW | O_NONBLOCK, 0666));
    if (file.Get() < 0) {
        return errno;
    }
    struct stat info {};
    if (fstat(file.Get(), &info) != 0) {
        return errno;
    }
    if (S_ISFIFO(info.st_mode)) {
        return ENOTSUP;
    }
    // Opened without waiting; written as usual.
    if (fcntl(file.Get(), F_SETFL, append ? O_APPEND : 0) != 0) {
        return errno;
    }
    *fd = file.Release();
    return 0;
}

int HeldFolder::Remove(std::string_view name) const {
    std::string disk;
    if (const int error = DiskName(name, &disk); error != 0) {
        return error;
    }
    if (afterChecked_) {
        afterChecked_();
    }
    // Without AT_REMOVEDIR a folder is refused, and a link is removed itself, not what it points
    // to.
    return unlinkat(fd_, disk.c_str(), 0) == 0 ? 0 : errno;
}

// made is an open descriptor of the file the caller created; the name goes only if it still bears
// that file, and ESTALE says that another has taken it. While made is open its inode number cannot
// pass to a new file, so the comparison holds.
int HeldFolder::RemoveMade(std::string_view name, int made) const {
    std::string disk;
    if (const int error = DiskName(name, &disk); error != 0) {
        return error;
    }
    if (afterChecked_) {
        afterChecked_();
    }
    struct stat mine {};
    if (fstat(made, &mine) != 0) {
        return errno;
    }
    if (const int error = StillNames(fd_, disk, mine); error != 0) {
        return error;
    }
    return unlinkat(fd_, disk.c_str(), 0) == 0 ? 0 : errno;
}

// Replaces an existing file under the new name, unlike RenameNoReplace, and does not sync the
// folder.
int HeldFolder::Rename(std::string_view from, std::string_view to) const {
    std::string diskFrom;
    std::string diskTo;
    int error = DiskName(from, &diskFrom);
    if (error == 0) {
        error = DiskName(to, &diskTo);
    }
    if (error != 0) {
        return error;
    }
    return renameat(fd_, diskFrom.c_str(), fd_, diskTo.c_str()) == 0 ? 0 : errno;
}

// False also for a bad name and for a file that does not exist. The answer holds for the moment of
// asking only, so the write itself must still handle a refusal.
bool HeldFolder::MayWrite(std::string_view name) const {
    std::string disk;
    return DiskName(name, &disk) == 0 &&
           faccessat(fd_, disk.c_str(), W_OK, AT_SYMLINK_NOFOLLOW) == 0;
}

int HeldFolder::ReplaceWithCopyFrom(std::string_view name, int source, const CopyBounds& bounds,
                                    FileStatus* written) const {
    struct stat info {};
    if (fstat(source, &info) != 0) {
        return errno;
    }
    if (!S_ISREG(info.st_mode)) {
        return S_ISDIR(info.st_mode) ? EISDIR : ENOTSUP;
    }
    const uint64_t size = static_cast<uint64_t>(info.st_size);
    // Size and room are checked first, so that a copy that cannot succeed makes no temporary. The
    // limit goes to the copying as well, because the source may grow after its size was read.
    if (size > bounds.limit) {
        return EFBIG;
    }
    if (const int error = HasRoomFor(size, bounds.keepFree); error != 0) {
        return error;
    }
    return PutFile(
        name,
        [source, &bounds](int out) { return CopyRestOfDescriptor(source, out, bounds.limit); },
        written);
}

// A keepFree of 0 switches the check off altogether, even for a file larger than the free space.
int HeldFolder::HasRoomFor(uint64_t bytes, uint64_t keepFree) const {
    if (keepFree == 0) {
        return 0;
    }
    struct statvfs room {};
    if (fstatvfs(fd_, &room) != 0) {
        return errno;
    }
    const uint64_t free = static_cast<uint64_t>(room.f_bavail) * room.f_frsize;
    // With 10 units free, 4 to write and 5 to keep, 6 remain and the copy may go on; with 7 to
    // keep it is ENOSPC. The first comparison keeps the unsigned subtraction from wrapping round.
    return free < bytes || free - bytes < keepFree ? ENOSPC : 0;
}

int HoldFolderOf(std::string_view path, HeldFolder* folder, std::string* name) {
    // Without a slash rfind gives npos, and npos + 1 is 0, so the folder part is empty and the
    // walk stays in the current folder. "a/b" splits into "a/" and "b"; a path ending in a slash
    // names no entry and is refused.
    const size_t slash = path.rfind('/');
    if (path.empty() || slash + 1 == path.size()) {
        return path.empty() ? ENOENT : EINVAL;
    }
    size_t lost = 0;
    const std::string disk = Utf8FromSjis(path.substr(0, slash + 1), &lost);
    if (lost != 0) {
        return EILSEQ;
    }
    if (disk.find('\0') != std::string::npos) {
        return EINVAL;
    }
    Descriptor at;
    if (const int error = WalkFrom(disk, &at); error != 0) {
        return error;
    }
    *folder = HeldFolder();
    folder->fd_ = at.Release();
    *name = std::string(path.substr(slash + 1));
    return 0;
}

// Like HoldFolderOf, but a link in the last place is followed too, so folder and name are those of
// the file it finally leads to. That file need not exist. On failure folder may already hold a
// folder reached on the way, while name is unchanged.
int HoldFileOf(std::string_view path, HeldFolder* folder, std::string* name) {
    std::string last;
    const std::string_view end = path.substr(path.rfind('/') + 1);
    if (end == "." || end == ".." || (!path.empty() && end.empty())) {
        return EISDIR;
    }
    if (const int error = HoldFolderOf(path, folder, &last); error != 0) {
        return error;
    }
    std::string disk;
    if (const int error = DiskName(last, &disk); error != 0) {
        return error;
    }
    bool followed = false;
    for (int links = 0;; ++links) {
        struct stat info {};
        if (fstatat(folder->fd_, disk.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISLNK(info.st_mode)) {
            break;  // a new file, or one whose kind its writer judges
        }
        std::string target;
        if (links == kMaxLinks) {
            return ELOOP;
        }
        // The last link gets the same check as those on the way: its folder must pass
        // OnlyOwnOrRootMayChange.
        if (const int refused = ReadTrustedLink(folder->fd_, disk, &target); refused != 0) {
            return refused;
        }
        // The target is split as a path is: "../data/log" gives the folder part "../data/" and the
        // name "log", while a bare "log" gives an empty folder part and stays where the link is.
        const size_t slash = target.rfind('/');
        const std::string named = target.substr(slash + 1);
        if (named.empty() || named == "." || named == "..") {
            return EISDIR;
        }
        Descriptor at;
        // The walk needs a descriptor it may replace and close, so it gets a duplicate while
        // folder keeps its own until the walk succeeds.
        if (target[0] != '/') {
            // Relative to the link's own folder.
            at.Reset(fcntl(folder->fd_, F_DUPFD_CLOEXEC, 0));
            if (at.Get() < 0) {
                return errno;
            }
        }
        const std::string above = slash == std::string::npos ? "" : target.substr(0, slash + 1);
        if (const int error = target[0] == '/' ? WalkFrom(above, &at) : WalkOn(above, &at);
            error != 0) {
            return error;
        }
        *folder = HeldFolder();
        folder->fd_ = at.Release();
        disk = named;
        followed = true;
    }
    // Without a link the caller's own spelling is returned, with no conversion there and back.
    if (!followed) {
        *name = std::move(last);
        return 0;
    }
    // The name the link gives must come back as the same name on disk.
    size_t lost = 0;
    *name = SjisFromUtf8(disk, &lost);
    // A later call converts the name to its form on disk again; if the two forms differed, it
    // would work on another file than the one found here.
    return lost == 0 && Utf8FromSjis(*name) == disk ? 0 : EILSEQ;
}

// Both paths go through HoldFolderOf, so a link in the last place of either is refused with ELOOP
// and not followed.
int ReplaceFileWithCopy(std::string_view path, std::string_view source) {
    HeldFolder sourceFolder;
    HeldFolder targetFolder;
    std::string sourceName;
    std::string targetName;
    int error = HoldFolderOf(source, &sourceFolder, &sourceName);
    if (error == 0) {
        error = HoldFolderOf(path, &targetFolder, &targetName);
    }
    return error != 0 ? error
                      : targetFolder.ReplaceWithCopyOf(targetName, sourceFolder, sourceName, {});
}

// HoldFileOf follows a permitted link at path first, so the file it leads to is replaced and the
// link stays.
int ReplaceFileProduced(std::string_view path, const ByteProducer& produce) {
    HeldFolder folder;
    std::string name;
    const int error = HoldFileOf(path, &folder, &name);
    return error != 0 ? error : folder.ReplaceProduced(name, produce);
}

int RenameNoReplaceAt(int fromFolder, const char* from, int toFolder, const char* to) {
    if (renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // These two errors can mean that the file system or the kernel does not know the flag; others,
    // such as EEXIST, are the real answer.
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // The file system cannot refuse to replace by itself; a second name
    // made is refused where one exists, and the first then goes.
    if (linkat(fromFolder, from, toFolder, to, 0) == 0) {
        return unlinkat(fromFolder, from, 0) == 0 ? 0 : errno;
    }
    if (errno != EPERM) {
        return errno;
    }
    // A folder has no second name, nor has anything on a file system
    // without them: the new name is seen free just before the rename.
    struct stat info {};
    if (fstatat(toFolder, to, &info, AT_SYMLINK_NOFOLLOW) == 0) {
        return EEXIST;
    }
    // Only ENOENT shows that the name is free; any other failure to look it up stops the rename.
    return errno != ENOENT ? errno : renameat(fromFolder, from, toFolder, to) == 0 ? 0 : errno;
}

// Collects the ids of folder and of the folders below it, each before its own subfolders, using a
// list of pending paths instead of recursion. Links are not entered, which also keeps the search
// from running in circles. A folder that does not exist gives 0 and no ids.
int FolderIdsWithin(std::string_view folder, std::vector<FolderId>* ids) {
    ids->clear();
    size_t lost = 0;
    const std::string root = Utf8FromSjis(folder, &lost);
    if (lost != 0) {
        return EILSEQ;
    }
    std::vector<std::string> pending{root};
    while (!pending.empty()) {
        const std::string path = std::move(pending.back());
        pending.pop_back();
        // Nothing is collected until the starting folder has been opened, so an empty list marks
        // it. A link or a file in its place is an error, while below it such an entry is just
        // passed over.
        const bool isRoot = ids->empty();
        Descriptor at(OpenAt(AT_FDCWD, path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW));
        struct stat info {};
        if (at.Get() < 0 || fstat(at.Get(), &info) != 0) {
            const int error = errno;
            // Gone meanwhile, or a link or a file: no folder of it. The
            // folder itself may be made later.
            if (error == ENOENT || (!isRoot && (error == ELOOP || error == ENOTDIR))) {
                continue;
            }
            return error;
        }
        ids->push_back(IdOf(info));
        DIR* listing = fdopendir(at.Get());
        if (listing == nullptr) {
            return errno;
        }
        // The listing owns the descriptor now and closedir will close it; kept in at, it would be
        // closed twice.
        at.Release();
        while (const dirent* entry = readdir(listing)) {
            const std::string_view name = entry->d_name;
            // Some file systems do not tell an entry's type here. Such an entry is queued as well,
            // and the open with O_DIRECTORY sorts out what is no folder.
            if (name != "." && name != ".." &&
                (entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN)) {
                pending.push_back(path + (path.ends_with('/') ? "" : "/") + std::string(name));
            }
        }
        closedir(listing);
    }
    return 0;
}

}  // namespace plat
