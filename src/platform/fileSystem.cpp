/*
 * Turns the program's Shift-JIS paths into UTF-8 names on disk and does the file work behind them,
 * mostly reporting 0 or an errno value. Queries, folder making and listing convert with ToDisk and
 * call the system on the whole path. Reading, copying, renaming, removing, replacing and appending
 * first take hold of the file's folder through HeldFolder and then work on a name inside it. The
 * descriptor helpers move the bytes and repeat interrupted calls. The program folder override is
 * kept between calls, guarded by a mutex.
 */
#include "platform/fileSystem.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>

#include "platform/codePage.h"
#include "platform/fileReplace.h"
#include "platform/heldFolder.h"
#include "platform/pathUtil.h"
#include "platform/sjisChar.h"

namespace plat {

namespace {

std::mutex g_overrideMutex;
std::string g_programFolderOverride;

// The UTF-8 name on disk of a Shift-JIS path.
int ToDisk(std::string_view path, std::string* disk) {
    if (path.empty()) {
        return ENOENT;
    }
    // The system calls take a C string, so a NUL inside the path would cut the name short and
    // reach another file.
    if (path.find('\0') != std::string_view::npos) {
        return EINVAL;
    }
    size_t lost = 0;
    *disk = Utf8FromSjis(path, &lost);
    // A name with a lost character is a different name on disk, so after EILSEQ the caller must
    // not use what disk holds.
    return lost == 0 ? 0 : EILSEQ;
}

// The Shift-JIS folder value of a UTF-8 folder name, ending with "/".
int FromDiskFolder(std::string_view disk, std::string* folder) {
    size_t lost = 0;
    std::string sjis = SjisFromUtf8(disk, &lost);
    if (lost != 0) {
        return EILSEQ;
    }
    *folder = AddBackslash(sjis);
    return 0;
}

// A relative value counts as unset, since its meaning would change with the working directory.
std::string AbsoluteEnv(const char* name) {
    const char* value = getenv(name);
    return (value != nullptr && value[0] == '/') ? std::string(value) : std::string();
}

// Owns one descriptor and closes it on every way out of a scope. It can't be copied, as two owners
// would close the same number twice; a negative value from a failed open may be held and is not
// closed.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    // Hands the descriptor to the caller, who closes it.
    int Release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes now so that a failing close is seen; 0 or errno.
    int Close() {
        // fd_ is cleared even when close fails, so the destructor does not close a number that
        // another thread may have been given since.
        int fd = fd_;
        fd_ = -1;
        return close(fd) == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

// mode counts only with O_CREAT, and the umask still narrows it. O_CLOEXEC takes effect within the
// open itself, so a program started by another thread at that moment can't inherit the descriptor.
int OpenRetry(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Creates the folder and every missing folder above it with mode (less the
// umask); an existing folder is success.
int MakeDiskFolderChain(const std::string& disk, mode_t mode) {
    // UTF-8 never uses the byte of "/" inside a character, so every "/" of
    // the name on disk ends a folder part.
    for (size_t end = disk.find('/', 1);; end = disk.find('/', end + 1)) {
        // For "/a/b/" the parts are "/a" and "/a/b": the search starts at 1 to pass over the root,
        // and a closing "/" ends the loop without a second try at the same folder.
        std::string part = disk.substr(0, end);
        if (mkdir(part.c_str(), mode) != 0) {
            // A failed mkdir is no error when a folder already stands there. stat follows links,
            // so a link to a folder passes. The mkdir error is kept because stat sets errno anew,
            // and its ENOENT would hide the cause.
            int mkdirError = errno;
            struct stat info;
            if (stat(part.c_str(), &info) != 0) {
                return mkdirError;
            }
            if (!S_ISDIR(info.st_mode)) {
                return ENOTDIR;
            }
        }
        if (end == std::string::npos || end + 1 == disk.size()) {
            return 0;
        }
    }
}

// Case is ignored for single-byte characters only. A double-byte character must match exactly,
// since its second byte may look like a letter, and folding that would make two different
// characters equal.
bool SameChar(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    if (a.size() == 1) {
        return std::tolower(static_cast<unsigned char>(a[0])) ==
               std::tolower(static_cast<unsigned char>(b[0]));
    }
    return a == b;
}

}  // namespace

// The override wins when one is set. The lock covers only that copy and is released before the
// module's folder is looked up.
int GetProgramFolder(std::string* folder) {
    {
        std::lock_guard<std::mutex> lock(g_overrideMutex);
        if (!g_programFolderOverride.empty()) {
            *folder = g_programFolderOverride;
            return 0;
        }
    }
    std::string found = GetModuleDir();
    if (found.empty()) {
        return ENOENT;
    }
    // A program path that Shift-JIS cannot hold comes back altered; it then
    // names no folder.
    if (!IsFolder(found)) {
        return EILSEQ;
    }
    *folder = found;
    return 0;
}

void SetProgramFolderOverride(std::string_view folder) {
    std::lock_guard<std::mutex> lock(g_overrideMutex);
    g_programFolderOverride = AddBackslash(folder);
}

int GetSystemFolder(std::string* folder) {
    std::string program;
    int error = GetProgramFolder(&program);
    if (error != 0) {
        return error;
    }
    // "/bin/" is plain ASCII and "/" is never a trail byte, so the byte test
    // finds a whole last folder part.
    constexpr std::string_view kBin = "/bin/";
    if (program.size() >= kBin.size() &&
        program.compare(program.size() - kBin.size(), kBin.size(), kBin) == 0) {
        // "/opt/app/bin/" has 13 bytes, and 13 - 5 + 1 = 9 leaves "/opt/app/" with its closing
        // slash.
        program.resize(program.size() - kBin.size() + 1);
    }
    *folder = program;
    return 0;
}

// Takes the variable if it is absolute, else HOME, else the home folder in the user database, and
// appends underHome to either home; an empty result means that none was found. The result is a
// UTF-8 disk name, not a Shift-JIS path.
std::string XdgBaseDiskFolder(const char* variable, std::string_view underHome) {
    std::string base = AbsoluteEnv(variable);
    if (!base.empty()) {
        return base;
    }
    std::string home = AbsoluteEnv("HOME");
    if (home.empty()) {
        struct passwd entry;
        struct passwd* result = nullptr;
        std::vector<char> buffer(16384);
        // An unknown user gives 0 with a null result, so both are tested. The strings of entry lie
        // in buffer, so home takes its copy while buffer lives.
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 ||
            result == nullptr || entry.pw_dir == nullptr || entry.pw_dir[0] != '/') {
            return {};
        }
        home = entry.pw_dir;
    }
    return home + "/" + std::string(underHome);
}

bool CanReplaceDiskFile(const std::string& disk) {
    return ReplaceableDiskFile(disk) == 0;
}

// A replacement makes a new entry in the folder, so the folder's write and search rights decide,
// not the file's own mode. The name may be free but must not be a folder. "a/b.txt" tests "a/",
// "b.txt" tests "." and "/x" tests "/".
int ReplaceableDiskFile(const std::string& disk) {
    struct stat info;
    if (stat(disk.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        return EISDIR;
    }
    size_t slash = disk.rfind('/');
    std::string folder = slash == std::string::npos ? "." : disk.substr(0, slash + 1);
    return access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

int GetDocumentsFolder(std::string* folder) {
    std::string data = XdgBaseDiskFolder("XDG_DATA_HOME", ".local/share");
    return data.empty() ? ENOENT : FromDiskFolder(data, folder);
}

int GetTempFolder(std::string* folder) {
    std::string temp = AbsoluteEnv("TMPDIR");
    return FromDiskFolder(temp.empty() ? std::string("/tmp") : temp, folder);
}

// stat follows links, so the values are those of the link's target and a dangling link is an
// error. status is filled only on success.
int GetFileStatus(std::string_view path, FileStatus* status) {
    std::string disk;
    int error = ToDisk(path, &disk);
    if (error != 0) {
        return error;
    }
    struct stat info;
    if (stat(disk.c_str(), &info) != 0) {
        return errno;
    }
    status->size = static_cast<uint64_t>(info.st_size);
    status->modifiedNs =
        static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    status->isFolder = S_ISDIR(info.st_mode);
    status->isRegularFile = S_ISREG(info.st_mode);
    // Looks at the mode bits alone; it does not say whether this process may write.
    status->noWriteBits = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    return 0;
}

bool FileExists(std::string_view path) {
    FileStatus status;
    return GetFileStatus(path, &status) == 0;
}

bool IsFolder(std::string_view path) {
    FileStatus status;
    return GetFileStatus(path, &status) == 0 && status.isFolder;
}

bool IsRegularFile(std::string_view path) {
    FileStatus status;
    return GetFileStatus(path, &status) == 0 && status.isRegularFile;
}

bool IsReadOnlyFile(std::string_view path) {
    FileStatus status;
    return GetFileStatus(path, &status) == 0 && status.isRegularFile && status.noWriteBits;
}

bool CanCreateFile(std::string_view path) {
    std::string disk;
    struct stat info;
    // lstat rather than stat: a dangling link has taken the name too, though FileExists answers
    // false for it.
    if (ToDisk(path, &disk) != 0 || lstat(disk.c_str(), &info) == 0) {
        return false;
    }
    return CanReplaceDiskFile(disk);
}

// Unlike MakeFolderChain this makes no folders above the last one and gives EEXIST when the name
// is taken.
int MakeFolder(std::string_view path) {
    std::string disk;
    int error = ToDisk(path, &disk);
    if (error != 0) {
        return error;
    }
    return mkdir(disk.c_str(), 0777) == 0 ? 0 : errno;
}

int MakeFolderChain(std::string_view path) {
    std::string disk;
    int error = ToDisk(path, &disk);
    return error != 0 ? error : MakeDiskFolderChain(disk, 0777);
}

int MakePrivateDiskFolder(const std::string& disk, bool* narrowed) {
    *narrowed = false;
    int error = MakeDiskFolderChain(disk, S_IRWXU);
    if (error != 0) {
        return error;
    }
    // A symbolic link in the folder's place leads to a folder the user put
    // there on purpose (a team's share): it is used, and its mode is not
    // ours to change.
    // A trailing "/" would make the open follow the link.
    std::string name = disk;
    while (name.size() > 1 && name.back() == '/') {
        name.pop_back();
    }
    Fd fd(OpenRetry(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW));
    if (fd.Get() < 0) {
        const int openError = errno;
        struct stat target;
        // A link opened with O_NOFOLLOW and O_DIRECTORY may show up as ELOOP or ENOTDIR. The stat
        // below follows it and accepts only a folder; a plain file ends as ENOTDIR.
        if (openError != ELOOP && openError != ENOTDIR) {
            return openError;
        }
        return stat(name.c_str(), &target) == 0 && S_ISDIR(target.st_mode) ? 0 : ENOTDIR;
    }
    struct stat info;
    if (fstat(fd.Get(), &info) != 0) {
        return errno;
    }
    // A folder owned by another user is left as it is and still counts as success, with narrowed
    // false.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) == 0 || info.st_uid != geteuid()) {
        return 0;
    }
    // Owner and mode are read and changed through one descriptor, so both concern the same folder
    // even if its name passes to another meanwhile. 0775 becomes 0700 and 02770 becomes 02700.
    if (fchmod(fd.Get(), info.st_mode & (S_ISUID | S_ISGID | S_ISVTX | S_IRWXU)) != 0) {
        return errno;
    }
    *narrowed = true;
    return 0;
}

int MakePrivateFolder(std::string_view path, bool* narrowed) {
    *narrowed = false;
    std::string disk;
    int error = ToDisk(path, &disk);
    return error != 0 ? error : MakePrivateDiskFolder(disk, narrowed);
}

int CopyFileNoOverwrite(std::string_view source, std::string_view target) {
    HeldFolder from;
    HeldFolder to;
    std::string sourceName;
    std::string targetName;
    int error = HoldFileOf(source, &from, &sourceName);
    if (error == 0) {
        error = HoldFolderOf(target, &to, &targetName);
    }
    return error != 0 ? error : to.CreateCopyOf(targetName, from, sourceName);
}

int RemoveFile(std::string_view path) {
    HeldFolder folder;
    std::string name;
    const int error = HoldFolderOf(path, &folder, &name);
    return error != 0 ? error : folder.Remove(name);
}

// Both paths must resolve before the rename is tried. toFolder is passed on because the new name
// may lie in another folder than the old one.
int RenameFile(std::string_view from, std::string_view to) {
    HeldFolder fromFolder;
    HeldFolder toFolder;
    std::string fromName;
    std::string toName;
    int error = HoldFolderOf(from, &fromFolder, &fromName);
    if (error == 0) {
        error = HoldFolderOf(to, &toFolder, &toName);
    }
    return error != 0 ? error : fromFolder.RenameNoReplace(fromName, toName, &toFolder);
}

// Remembers only the last "*": on a mismatch that star swallows one more character and matching
// resumes behind it. "*bc" on "abbc" fails at position 0, then at 2, and succeeds once the star
// holds "ab".
bool MatchesFilePattern(std::string_view name, std::string_view pattern) {
    // As in DOS and Windows, "*.*" stands for every name, also one without a dot.
    if (pattern == "*.*") {
        return true;
    }
    constexpr size_t kNone = std::string_view::npos;
    size_t n = 0;
    size_t p = 0;
    size_t starPattern = kNone;  // just after the last "*" seen
    size_t starName = 0;         // where that "*" stopped matching so far
    while (n < name.size()) {
        if (p < pattern.size()) {
            size_t patternLength = SjisCharLength(pattern, p);
            if (patternLength == 1 && pattern[p] == '*') {
                starPattern = ++p;
                starName = n;
                continue;
            }
            size_t nameLength = SjisCharLength(name, n);
            if ((patternLength == 1 && pattern[p] == '?') ||
                SameChar(name.substr(n, nameLength), pattern.substr(p, patternLength))) {
                n += nameLength;
                p += patternLength;
                continue;
            }
        }
        if (starPattern == kNone) {
            return false;
        }
        // Steps by a whole character, so the retry can't begin at the second byte of a double-byte
        // one.
        starName += SjisCharLength(name, starName);
        n = starName;
        p = starPattern;
    }
    // Once the name is used up only stars may be left: "a*" matches "a", but "a?" does not.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

int ListFolder(std::string_view folder, std::string_view pattern, FolderListing* listing) {
    listing->entries.clear();
    listing->unconvertibleNames = 0;
    std::string disk;
    int error = ToDisk(folder, &disk);
    if (error != 0) {
        return error;
    }
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(disk.c_str()), closedir);
    if (!dir) {
        return errno;
    }
    if (disk.back() != '/') {
        disk += '/';
    }
    for (;;) {
        // readdir returns null both at the end and on an error; only errno, cleared before each
        // call, tells them apart.
        errno = 0;
        const struct dirent* entry = readdir(dir.get());
        if (entry == nullptr) {
            if (errno != 0) {
                listing->entries.clear();
                return errno;
            }
            break;
        }
        std::string_view diskName = entry->d_name;
        if (diskName == "." || diskName == "..") {
            continue;
        }
        size_t lost = 0;
        std::string name = SjisFromUtf8(diskName, &lost);
        // The pattern is tried before the loss is counted, so unconvertibleNames covers only names
        // whose converted form fits the pattern.
        if (!MatchesFilePattern(name, pattern)) {
            continue;
        }
        if (lost != 0) {
            ++listing->unconvertibleNames;
            continue;
        }
        bool isFolder = entry->d_type == DT_DIR;
        // Some file systems leave d_type unknown, and a link's own type does not tell what it
        // leads to, so both cases ask stat. A dangling link counts as no folder.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat info;
            isFolder = stat((disk + entry->d_name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        }
        listing->entries.push_back({std::move(name), isFolder});
    }
    std::sort(listing->entries.begin(), listing->entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return 0;
}

namespace {

// A regular file's size is known: what is left of it gets its room at once
// instead of being copied at every doubling, but never more than the limit
// nor kMostReservedAhead, for the size is only what the file claims.
void ReserveForRestOf(int fd, size_t limit, std::string* bytes) {
    constexpr uint64_t kMostReservedAhead = uint64_t{64} << 20;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
        return;
    }
    // The descriptor may have been read in part: at byte 30 of 100 only 70 are reserved. A failed
    // lseek reserves nothing ahead, and the string then grows as the bytes come.
    const off_t at = lseek(fd, 0, SEEK_CUR);
    const uint64_t rest =
        at >= 0 && at < info.st_size ? static_cast<uint64_t>(info.st_size - at) : 0;
    const uint64_t ahead = std::min({rest, uint64_t{limit}, kMostReservedAhead});
    bytes->reserve(bytes->size() + static_cast<size_t>(ahead));
}

}  // namespace

// Appends to bytes without clearing them, starting at the descriptor's current place, and keeps
// what had arrived before an error.
int ReadAllFromDescriptor(int fd, std::string* bytes) {
    return ReadFromDescriptorUpTo(fd, std::numeric_limits<size_t>::max(), bytes);
}

int ReadFromDescriptorUpTo(int fd, size_t limit, std::string* bytes) {
    // The string grows as the bytes come: a file may claim any size (a
    // sparse one a terabyte in a few blocks), and memory that runs out while
    // it grows is the caller's ENOMEM, never an exception out of here.
    try {
        ReserveForRestOf(fd, limit, bytes);
        char buffer[65536];
        size_t left = limit;
        for (;;) {
            // One byte past the limit tells a file of exactly the limit from
            // a larger one.
            const size_t part = left < sizeof buffer ? left + 1 : sizeof buffer;
            ssize_t n = read(fd, buffer, part);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return errno;
            }
            if (n == 0) {
                return 0;
            }
            // With limit 10 the first read asks for 11. A 10-byte file gives 10, then a 1-byte
            // read returns 0 and the result is success; an 11th byte gives EFBIG with the first 10
            // appended.
            if (static_cast<size_t>(n) > left) {
                bytes->append(buffer, left);
                return EFBIG;
            }
            bytes->append(buffer, static_cast<size_t>(n));
            left -= static_cast<size_t>(n);
        }
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    } catch (const std::length_error&) {
        return ENOMEM;
    }
}

// write may take only part of the bytes; that part is cut from the view and the rest is offered
// again. After an error a first part may already be written.
int WriteAllToDescriptor(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

int CopyRestOfDescriptor(int in, int out, uint64_t limit) {
    char buffer[65536];
    for (uint64_t copied = 0;;) {
        const ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : 0;
        }
        copied += static_cast<uint64_t>(n);
        // The count is checked before the write, so out never gets more than limit bytes, but
        // blocks of earlier rounds are already there when EFBIG is returned.
        if (copied > limit) {
            return EFBIG;
        }
        const int error =
            WriteAllToDescriptor(out, std::string_view(buffer, static_cast<size_t>(n)));
        if (error != 0) {
            return error;
        }
    }
}

int OpenForReading(std::string_view path, int* fd, uint64_t* size) {
    // Through the file's held folder, as the writers reach it: a member of a
    // team's folder can neither lead the reading to a file of the user's by a
    // link (which the program would then show, back up or publish) nor hold
    // it on a fifo.
    HeldFolder folder;
    std::string name;
    if (const int error = HoldFileOf(path, &folder, &name); error != 0) {
        return error;
    }
    // A hook that runs, when set, between taking hold of the file's folder and opening the file in
    // it.
    if (HeldFolder::afterChecked_) {
        HeldFolder::afterChecked_();
    }
    int opened = -1;
    if (const int error = folder.OpenForReading(name, &opened); error != 0) {
        return error;
    }
    Fd file(opened);
    struct stat info;
    if (fstat(file.Get(), &info) != 0) {
        return errno;
    }
    *size = static_cast<uint64_t>(info.st_size);
    *fd = file.Release();
    return 0;
}

std::FILE* OpenStreamForReading(std::string_view path, uint64_t* size) {
    int opened = -1;
    uint64_t length = 0;
    if (const int error = OpenForReading(path, &opened, &length); error != 0) {
        errno = error;
        return nullptr;
    }
    Fd fd(opened);
    std::FILE* stream = fdopen(fd.Get(), "rb");
    if (stream == nullptr) {
        return nullptr;
    }
    // From here on fclose closes the descriptor through the stream, so fd must let go of it or it
    // would be closed twice.
    fd.Release();
    if (size != nullptr) {
        *size = length;
    }
    return stream;
}

int ReadWholeFile(std::string_view path, std::string* bytes) {
    return ReadWholeFileUpTo(path, std::numeric_limits<size_t>::max(), bytes);
}

int ReadWholeFileUpTo(std::string_view path, size_t limit, std::string* bytes, uint64_t* size) {
    bytes->clear();
    int opened = -1;
    uint64_t claimed = 0;
    int error = OpenForReading(path, &opened, &claimed);
    if (error != 0) {
        return error;
    }
    Fd fd(opened);
    // A file that says it is larger is refused before a byte is read; one
    // that grows past the limit meanwhile, once it has.
    error = claimed > limit ? EFBIG : ReadFromDescriptorUpTo(fd.Get(), limit, bytes);
    // The file may have changed since it was opened, so its size is asked again. It is raised to
    // at least limit + 1, so that a limit of 100 is reported with 101 or more even if the file
    // shrank.
    if (error == EFBIG) {
        struct stat info;
        claimed = fstat(fd.Get(), &info) == 0 ? static_cast<uint64_t>(info.st_size) : claimed;
        claimed = std::max<uint64_t>(claimed, uint64_t{limit} + 1);
    }
    // On success this is the size at opening, which may differ from bytes->size() if the file
    // changed meanwhile. It is not set when the open fails.
    if (size != nullptr) {
        *size = claimed;
    }
    if (error != 0) {
        bytes->clear();
    }
    return error;
}

// umask() can't tell the mask without setting it for the whole process, so it is read from /proc,
// with 022 when no such line is found. 022 gives 0644 and 077 gives 0600.
uint32_t NewFileMode() {
    mode_t mask = 022;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            mask = static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
            break;
        }
    }
    return 0666 & ~mask;
}

int ReplaceFileContents(std::string_view path, std::string_view bytes) {
    HeldFolder folder;
    std::string name;
    const int error = HoldFileOf(path, &folder, &name);
    return error != 0 ? error : folder.Replace(name, bytes);
}

int ReplaceCacheFileContents(std::string_view path, std::string_view bytes) {
    HeldFolder folder;
    std::string name;
    const int error = HoldFileOf(path, &folder, &name);
    return error != 0 ? error : folder.ReplaceCache(name, bytes);
}

int ReplaceFileWithFile(std::string_view path, std::string_view source) {
    HeldFolder from;
    HeldFolder to;
    std::string sourceName;
    std::string targetName;
    int error = HoldFileOf(source, &from, &sourceName);
    if (error == 0) {
        error = HoldFileOf(path, &to, &targetName);
    }
    return error != 0 ? error : to.ReplaceWithFile(targetName, from, sourceName);
}

int CanonicalPath(std::string_view path, std::string* canonical) {
    std::string disk;
    int error = ToDisk(path, &disk);
    if (error != 0) {
        return error;
    }
    // realpath allocates its result with malloc, hence free as the deleter. The path must exist,
    // or the call fails.
    std::unique_ptr<char, decltype(&free)> resolved(realpath(disk.c_str(), nullptr), &free);
    if (resolved == nullptr) {
        return errno;
    }
    size_t lost = 0;
    *canonical = SjisFromUtf8(resolved.get(), &lost);
    return lost == 0 ? 0 : EILSEQ;
}

int CreatePrivateFile(std::string_view path) {
    std::string disk;
    int error = ToDisk(path, &disk);
    if (error != 0) {
        return error;
    }
    // O_EXCL makes a name already taken, even by a link, fail with EEXIST. The mode is given at
    // creation, so there is no moment with wider rights. fd closes on return and leaves the file
    // empty.
    Fd fd(OpenRetry(disk.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, S_IRUSR | S_IWUSR));
    return fd.Get() < 0 ? errno : 0;
}

int CreateUniqueFile(std::string_view folder, std::string_view prefix, std::string_view suffix,
                     std::string* path) {
    std::string disk;
    // folder and prefix are joined as they stand, so folder must bring its own closing "/".
    int error = ToDisk(std::string(folder) + std::string(prefix), &disk);
    if (error != 0) {
        return error;
    }
    size_t lost = 0;
    const std::string suffixDisk = Utf8FromSjis(suffix, &lost);
    if (lost != 0) {
        return EILSEQ;
    }
    std::string pattern = disk + "XXXXXX" + suffixDisk;
    // mkstemps counts the suffix in bytes of the name on disk, so the length is that of the UTF-8
    // form, not of the Shift-JIS one.
    Fd fd(mkstemps(pattern.data(), static_cast<int>(suffixDisk.size())));
    if (fd.Get() < 0) {
        return errno;
    }
    error = fd.Close();
    if (error != 0) {
        // The caller gets no path on failure, so nobody else could remove the file.
        unlink(pattern.c_str());
        return error;
    }
    // mkstemps puts ASCII letters and digits in place of the X's.
    *path = std::string(folder) + std::string(prefix) + pattern.substr(disk.size(), 6) +
            std::string(suffix);
    return 0;
}

int AppendToFile(std::string_view path, std::string_view bytes) {
    // A log may sit in a team's folder: it is opened inside its folder held
    // open, never through a link, never waited on as a fifo, and never
    // written when it is a second name of another file (a member's hard link
    // to a file of the user's).
    const std::string_view last = path.substr(path.rfind('/') + 1);
    // Without a "/" rfind gives npos, and npos + 1 is 0, so last is the whole path. "logs/", "."
    // and ".." name folders; an empty path is left for HoldFolderOf to judge.
    if (!path.empty() && (last.empty() || last == "." || last == "..")) {
        return EISDIR;
    }
    HeldFolder folder;
    std::string name;
    int opened = -1;
    int error = HoldFolderOf(path, &folder, &name);
    if (error == 0) {
        error = folder.OpenInPlace(name, true, &opened);
    }
    if (error != 0) {
        return error;
    }
    Fd fd(opened);
    struct stat info;
    if (fstat(fd.Get(), &info) != 0) {
        return errno;
    }
    // Tested on the open descriptor, so the answer concerns the very file that is written to.
    if (!S_ISREG(info.st_mode) || info.st_nlink != 1) {
        return S_ISREG(info.st_mode) ? EMLINK : ENOTSUP;
    }
    error = WriteAllToDescriptor(fd.Get(), bytes);
    int closeError = fd.Close();
    // close can report a write that failed late, so its result counts too, but an error of the
    // write itself comes first.
    return error != 0 ? error : closeError;
}

}  // namespace plat
