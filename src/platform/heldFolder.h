// A folder held open by its descriptor, for writing where another user may
// write too (a team's share, a records folder on one). The folder is reached
// from "/" one element at a time, and every file inside is created, read,
// replaced and removed relative to the held descriptor, never by its path
// again: whoever can write a folder on the way cannot turn the work to
// another folder by swapping an element for a symbolic link after it was
// checked. A link on the way is followed only where it lies in a folder
// that no other user may change (owned by root or the user, writable by
// neither others nor a group other than the user's own); any other is
// refused with ELOOP. A name inside the folder is one element (no "/") and
// is never followed through a link.
//
// Names and paths are the program's Shift-JIS text; every operation answers
// 0 or an errno value.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fileSystem.h"

struct stat;
struct statfs;
struct timespec;

namespace plat {

// A file's bytes made as they are written, so that a file of many
// megabytes is never held whole: a producer hands each piece to put, which
// writes it and answers 0 or an errno value, and answers 0 or its first
// failure (its own or put's). A failed producer writes nothing in the
// file's place.
using PutPiece = std::function<int(std::string_view piece)>;
using ByteProducer = std::function<int(const PutPiece& put)>;

// The room a write of a large file leaves free on its disk, for the
// program's own saves and the system's (see HeldFolder::HasRoomFor).
inline constexpr uint64_t kKeepFreeBytes = uint64_t{64} << 20;

// A folder as the system knows it, whatever it is named (a bind mount gives
// a folder a second name, not a second identity).
struct FolderId {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FolderId&) const = default;
};

class HeldFolder {
  public:
    HeldFolder() = default;
    ~HeldFolder();
    HeldFolder(HeldFolder&& other) noexcept;
    HeldFolder& operator=(HeldFolder&& other) noexcept;
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    // Holds the folder of the absolute path (a final "/" or none).
    int Open(std::string_view folder);
    // Holds the same folder in copy, through a descriptor of its own.
    int Duplicate(HeldFolder* copy) const;
    bool IsOpen() const { return fd_ >= 0; }

    // The held folder's identity and those of every folder above it, up to
    // the root, as they are now.
    int Ancestry(std::vector<FolderId>* ids) const;
    // The held folder's own status and its file system's: a judgement of the
    // folder made on these is one of the folder that is worked in.
    int FolderStatus(struct stat* info) const;
    // The held folder's path on disk (UTF-8) as the system names it now: no
    // link on it, for a library that takes a path alone (see databaseFile.h).
    int DiskPath(std::string* path) const;
    // The held descriptor itself, for a library that works relative to a
    // folder's descriptor (see heldDatabaseLayer.h); it stays the folder's.
    int HeldDescriptor() const { return fd_; }
    int FileSystemStatus(struct statfs* info) const;

    // Opens the regular file for reading (EISDIR for a folder, ENOTSUP for
    // anything else that is no regular file).
    int OpenForReading(std::string_view name, int* fd) const;
    // Reads the file whole when it holds at most limit bytes; EFBIG, with
    // the first limit bytes, when it holds more (see ReadFromDescriptorUpTo).
    // status, when given, is that of the file read, taken on the descriptor
    // before reading: a file put in the name's place meanwhile is not
    // taken for the one read.
    int ReadWhole(std::string_view name, size_t limit, std::string* bytes,
                  FileStatus* status = nullptr) const;
    // Opens a plain file of the user's for reading: a regular file the user
    // owns with no other name. A link (ELOOP), a fifo or device, another
    // user's file or one with a second name, which someone else may have
    // made to be taken for the user's own, is refused (EPERM).
    int OpenOwnFile(std::string_view name, int* fd, FileStatus* status) const;
    // The entry itself; a link is a link (isRegularFile and isFolder false).
    int Status(std::string_view name, FileStatus* status) const;
    // The names in the folder that match the Windows-style pattern (see
    // ListFolder), sorted; names that are no Shift-JIS text are left out.
    int List(std::string_view pattern, std::vector<std::string>* names) const;
    // Renames an entry of the folder, never over an existing one (EEXIST),
    // to the name to of this folder or, when given, of the folder into (on
    // the same file system).
    int RenameNoReplace(std::string_view from, std::string_view to,
                        const HeldFolder* into = nullptr) const;
    // The same with both names as they are on disk, byte for byte: a file an
    // earlier build named by the Shift-JIS bytes themselves.
    int RenameNoReplaceOnDisk(std::string_view from, std::string_view to) const;
    // Puts a new file with the bytes, or with what is left to read of the
    // descriptor, in the name's place: written to a temporary file in the
    // folder, synced and renamed over it. A file of the user's already there
    // lends its permission bits (never set-id ones); another owner's lends
    // none (the umask's); a link, folder or device there is not replaced
    // (ELOOP, EISDIR, ENOTSUP). On failure the previous file stays. A link
    // or file another user put in the temporary's place meanwhile neither
    // takes the name nor is removed (ESTALE).
    int Replace(std::string_view name, std::string_view bytes) const;
    // The same for a file the program makes again whenever it cannot use it
    // (a cache): neither the file nor the folder is synced, so that keeping
    // it never waits on the disk; after a crash the name may hold the old
    // file, the new one, or an empty or cut one, which its reader refuses.
    int ReplaceCache(std::string_view name, std::string_view bytes) const;
    // The same with the bytes the producer makes, each piece written to the
    // temporary file as it comes (see ByteProducer). A failed producer
    // leaves the previous file too.
    int ReplaceProduced(std::string_view name, const ByteProducer& produce) const;
    // The same with the bytes write puts through the temporary's open
    // descriptor itself (one it hands to a child process, say), answering 0
    // or its failure.
    int ReplaceWrittenBy(std::string_view name, const std::function<int(int out)>& write) const;
    // The same with a copy of the regular file source of the folder from,
    // streamed. At most limit bytes are taken: EFBIG when the source holds
    // more, whether found before the copy or while it grows. With keepFree,
    // ENOSPC before anything is written when this folder's file system has
    // less room than the source's size and keepFree together (without, the
    // room is not asked: some network file systems report none).
    struct CopyBounds {
        uint64_t limit = UINT64_MAX;
        uint64_t keepFree = 0;
    };
    int ReplaceWithCopyOf(std::string_view name, const HeldFolder& from, std::string_view source,
                          const CopyBounds& bounds) const;
    // Puts the finished regular file source of the folder from in the
    // name's place, as Replace does, and takes it away from there: on one
    // file system the file itself is renamed over the name, elsewhere it is
    // copied and stays. A new file gets the umask's permission bits.
    int ReplaceWithFile(std::string_view name, const HeldFolder& from,
                        std::string_view source) const;
    // Creates a new file with the bytes, synced (an empty one is not), with
    // the mode's permission bits under the umask; EEXIST when the name
    // exists, also as a link. With held set, the file stays open there.
    int CreateExclusive(std::string_view name, std::string_view bytes, int* held = nullptr,
                        uint32_t mode = 0666) const;
    // The same with a copy of the regular file source of the folder from,
    // with its permission bits as Replace takes them (under the umask) and
    // its modification time. A failed copy removes the new file.
    int CreateCopyOf(std::string_view name, const HeldFolder& from, std::string_view source) const;
    // The same from the regular file the caller opened as source, not read
    // yet; the caller keeps source. With held set, the copy stays open there.
    int CreateCopyFrom(std::string_view name, int source, int* held = nullptr) const;
    // Opens the file to change it where it is (read and write; with append,
    // write at its end), created when missing. A fifo, which would hold the
    // program, is refused (ENOTSUP, or ENXIO without a reader).
    int OpenInPlace(std::string_view name, bool append, int* fd) const;
    int Remove(std::string_view name) const;
    // Removes the entry only while it is the file open at made (one device
    // and inode): a file another program put in its place meanwhile is
    // theirs and stays (ESTALE).
    int RemoveMade(std::string_view name, int made) const;
    // Renames an entry inside the folder, whatever it is (a link is renamed,
    // never followed), over an entry of the new name.
    int Rename(std::string_view from, std::string_view to) const;
    // Whether the user may write the entry (never followed through a link).
    bool MayWrite(std::string_view name) const;
    // ReplaceWithCopyOf from the regular file the caller opened as source,
    // not read yet, and judged on that descriptor; the caller keeps source.
    // written, when given, is the status of the file put in the name's
    // place, taken on the descriptor it was written through once synced:
    // whatever bears the name afterwards is not taken for it.
    int ReplaceWithCopyFrom(std::string_view name, int source, const CopyBounds& bounds,
                            FileStatus* written = nullptr) const;
    // 0 when this folder's file system has room for bytes more with keepFree
    // left over, ENOSPC when not; a keepFree of 0 asks nothing (some network
    // file systems report no room).
    int HasRoomFor(uint64_t bytes, uint64_t keepFree) const;

  private:
    enum class Sync { kAlways, kNever };
    // The temporary file, its mode, sync and rename of every Replace form;
    // fill writes the new file's bytes to the open temporary; written, when
    // given, is the synced file's status.
    int PutFile(std::string_view name, const std::function<int(int out)>& fill,
                FileStatus* written = nullptr, Sync sync = Sync::kAlways) const;
    int CreateNew(std::string_view name, std::string_view bytes, int source, uint32_t mode,
                  const struct timespec* times, int* held) const;

    friend int HoldFolderOf(std::string_view path, HeldFolder* folder, std::string* name);
    friend int HoldFileOf(std::string_view path, HeldFolder* folder, std::string* name);
    friend int OpenForReading(std::string_view path, int* fd, uint64_t* size);
    // Set by tests alone (through their HeldFolderSeam): runs after a write
    // has judged the name it writes and the file it takes, and before it
    // creates or renames anything, where another user may swap the name or
    // the folder for a link; after a reading by path has held the file's
    // folder, before it opens the file; after ReadWhole has read the file,
    // where another program may save over it; and before a name judged is
    // removed.
    friend struct HeldFolderSeam;
    static inline std::function<void()> afterChecked_;
    // Set by tests alone: runs once a create has made its new file, before
    // it answers, where another user may exchange the folder before the
    // caller opens the file again (by its path, it would reach theirs).
    static inline std::function<void()> afterMade_;

    int fd_ = -1;
};

// The status of the file open at the descriptor: of what was opened,
// whatever its name holds now.
int DescriptorStatus(int fd, FileStatus* status);

// True when nobody but root and the user may change what the descriptor
// holds (a folder's entries, a file's bytes): one of them owns it, and
// neither others nor a group other than the user's own may write it.
bool OnlyOwnOrRootMayChange(int fd);

// The identities of the folder and of every folder inside it, however deep,
// links not followed; none while the folder does not exist. A bind mount
// gives any of them a name elsewhere, so a folder is inside it when one of
// its Ancestry is among these.
int FolderIdsWithin(std::string_view folder, std::vector<FolderId>* ids);

// Holds the folder of the path, and gives its last element. A relative
// path is taken from the current folder.
int HoldFolderOf(std::string_view path, HeldFolder* folder, std::string* name);
// The same for a file the user names by its path (a document, an export):
// a symbolic link at the last element is followed, to the folder of the
// file it names, under the rule of a link on the way, so that a user's own
// link to a document of theirs keeps working; a link in a folder another
// user may change is refused (ELOOP). A path that ends in a folder's name
// ("/", "." or "..") is EISDIR.
int HoldFileOf(std::string_view path, HeldFolder* folder, std::string* name);

// Renames the entry from of the folder fromFolder to the name to of the
// folder toFolder, never over an existing entry (EEXIST); a folder is a
// held descriptor or AT_FDCWD, the names are names on disk.
int RenameNoReplaceAt(int fromFolder, const char* from, int toFolder, const char* to);

// Replaces the file at path with a copy of source, both reached through held
// folders (never through a link another user may have put on the way, nor
// one in either file's place: ELOOP), streamed through a temporary file in
// path's folder, synced and renamed over it. A target already there lends
// its permission bits as HeldFolder::Replace says. On failure the previous
// file is left as it was.
int ReplaceFileWithCopy(std::string_view path, std::string_view source);

// Replaces the file at path, reached as ReplaceFileContents reaches it,
// with the bytes the producer makes, written as they come.
int ReplaceFileProduced(std::string_view path, const ByteProducer& produce);

}  // namespace plat
