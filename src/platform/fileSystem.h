// Files and folders for the program's Shift-JIS path text. Paths use "/" and
// folder values end with "/"; names on disk are UTF-8, converted here and
// nowhere else. A path or a name that cannot be converted is refused with
// EILSEQ: it would name a different file.
//
// Every operation answers 0 or an errno value (the system's, or EILSEQ for a
// name that cannot be converted); none throws.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The program folder: the folder of /proc/self/exe, or the override.
int GetProgramFolder(std::string* folder);
// Makes GetProgramFolder answer folder (a "/" is added when missing); an
// empty folder removes the override. For tests and tools that run outside
// the install tree.
void SetProgramFolderOverride(std::string_view folder);
// The install tree's root: the program folder without its last "bin/" (the
// program folder itself when it does not end with "bin/").
int GetSystemFolder(std::string* folder);
// An XDG base folder as a disk path (UTF-8, no trailing "/"): $<variable>
// when it is an absolute path, else <home>/<underHome>; empty when the user
// has no home folder.
std::string XdgBaseDiskFolder(const char* variable, std::string_view underHome);
// The user's documents folder: $XDG_DATA_HOME when it is an absolute path,
// else ~/.local/share.
int GetDocumentsFolder(std::string* folder);
// $TMPDIR when it is an absolute path, else /tmp.
int GetTempFolder(std::string* folder);

bool FileExists(std::string_view path);
bool IsFolder(std::string_view path);
bool IsRegularFile(std::string_view path);
// A regular file that nobody may write by its permission bits (the read-only
// attribute of a file).
bool IsReadOnlyFile(std::string_view path);
// True when a new file could be made at the path: it names nothing yet and
// its folder takes new files.
bool CanCreateFile(std::string_view path);
// True when a file can be written at the disk path (UTF-8) by the safe
// replace: the path is no folder and its folder takes new files.
bool CanReplaceDiskFile(const std::string& disk);
// The same as 0, or the errno value that says why not (EISDIR for a folder,
// else the folder's).
int ReplaceableDiskFile(const std::string& disk);

struct FileStatus {
    uint64_t size = 0;
    // Last modification, nanoseconds since the epoch.
    int64_t modifiedNs = 0;
    bool isFolder = false;
    bool isRegularFile = false;
    bool noWriteBits = false;  // no write permission bit set
};
// The absolute path of an existing file with every link and "." or ".."
// resolved, so that two names of one file compare equal.
int CanonicalPath(std::string_view path, std::string* canonical);

// Follows symbolic links.
int GetFileStatus(std::string_view path, FileStatus* status);

// Creates one folder; EEXIST when the name exists already.
int MakeFolder(std::string_view path);
// Creates the folder and every missing folder above it; an existing folder
// is success, an existing file in the way is ENOTDIR or EEXIST.
int MakeFolderChain(std::string_view path);
// Makes a folder of the program's own, for what only the user may read: the
// folder and every missing folder above it are created 0700, and an existing
// one of the user's that group or others may enter is narrowed to 0700
// (*narrowed set). A symbolic link to a folder in its place is used as it is:
// no mode is changed through a link. The path is on disk (UTF-8).
int MakePrivateDiskFolder(const std::string& disk, bool* narrowed);
// MakePrivateDiskFolder for a program path.
int MakePrivateFolder(std::string_view path, bool* narrowed);

// Copies bytes, permission bits and modification time; EEXIST when the
// target exists, also as a link. A failed copy removes the partial target.
// Both files are reached through held folders (heldFolder.h): the source is
// a regular file (a link to it only where HoldFileOf follows one; a fifo or
// device is ENOTSUP, and never waited on), the target is created in the
// folder that was held.
int CopyFileNoOverwrite(std::string_view source, std::string_view target);
// Removes the entry from its held folder (a link is removed, never followed).
int RemoveFile(std::string_view path);
// Renames a file or folder; EEXIST when the target exists (replacing user
// data goes through ReplaceFileContents). Both are reached as RemoveFile
// reaches one, in their folders held (a link on the way that another user
// may have put is refused, ELOOP; one at either name is renamed or refused
// as an entry, never followed).
int RenameFile(std::string_view from, std::string_view to);

struct FolderEntry {
    std::string name;  // Shift-JIS
    bool isFolder = false;
};
struct FolderListing {
    std::vector<FolderEntry> entries;  // sorted by name; never "." or ".."
    // Names that exist but cannot be written in Shift-JIS; they are left
    // out of entries, and the caller decides how to report them.
    size_t unconvertibleNames = 0;
};
// Lists the entries of folder whose names match the Windows-style pattern:
// "*" any run of characters, "?" one character, ASCII letters without case,
// "*.*" everything. The pattern steps by Shift-JIS character.
int ListFolder(std::string_view folder, std::string_view pattern, FolderListing* listing);
// The pattern test of ListFolder on its own.
bool MatchesFilePattern(std::string_view name, std::string_view pattern);

// Reads from an open descriptor up to its end, appending to bytes; ENOMEM
// when memory runs out on the way.
int ReadAllFromDescriptor(int fd, std::string* bytes);
// The same for a file another user may have made as large as they like (a
// sparse file of a terabyte): reads in parts, never holding more than limit
// bytes; EFBIG, with the first limit bytes appended, when there is more.
// Room is taken as the bytes come, never for the size a file only claims.
int ReadFromDescriptorUpTo(int fd, size_t limit, std::string* bytes);
// Writes all the bytes to an open descriptor.
int WriteAllToDescriptor(int fd, std::string_view bytes);
// Streams what is left to read of in to out, never holding it whole; EFBIG
// once more than limit bytes came.
int CopyRestOfDescriptor(int in, int out, uint64_t limit = UINT64_MAX);
// Reads the whole file, opened as OpenForReading opens it. Only for files
// of the program's own making: one the user names is read by
// ReadWholeFileUpTo with the bound of its kind.
int ReadWholeFile(std::string_view path, std::string* bytes);
// The same when the file holds at most limit bytes. A larger one is refused
// with EFBIG, bytes empty: before a byte is read when its size says so, as
// soon as it passes the limit when it grows while read. *size, when asked,
// is the size the file claims (on EFBIG more than limit).
int ReadWholeFileUpTo(std::string_view path, size_t limit, std::string* bytes,
                      uint64_t* size = nullptr);
// Opens a regular file to read it through a descriptor of the caller's, who
// closes it; *size is its length. The file is reached as HoldFileOf reaches
// it: a link at its name is followed only where no other user may have put
// it (ELOOP otherwise). A folder is EISDIR; a fifo or device, which would
// hold the program or give endless bytes, ENOTSUP at once.
int OpenForReading(std::string_view path, int* fd, uint64_t* size);
// The same as a stdio stream ("rb") for readers written on FILE*, which the
// caller closes; null with errno set when the file is refused or cannot be
// opened. *size, when asked, is its length.
std::FILE* OpenStreamForReading(std::string_view path, uint64_t* size = nullptr);

// A new file's permission bits under the process's umask, read without
// changing it (umask() would, for a moment, for every thread).
uint32_t NewFileMode();

// Replaces the file's contents safely: writes a temporary file in the same
// folder, flushes and syncs it, renames it over the target and syncs the
// folder, all inside the folder held once (HoldFileOf: a symbolic link at
// the name is followed, so the file it names is replaced, only where no
// other user may have put it; elsewhere ELOOP). The target keeps its
// permission bits; a folder, fifo or device there is not replaced (EISDIR,
// ENOTSUP). On failure the previous file is left as it was and the
// temporary file is removed.
int ReplaceFileContents(std::string_view path, std::string_view bytes);
// The same for a cache, a file the program makes again whenever it cannot
// use it: nothing is synced (HeldFolder::ReplaceCache).
int ReplaceCacheFileContents(std::string_view path, std::string_view bytes);

// Creates a new, empty file only the user may read or write (0600, whatever
// the umask); EEXIST when the name exists, also as a symbolic link.
int CreatePrivateFile(std::string_view path);

// Creates a new, empty file (0600) of a name no other file has:
// folder + prefix + six characters + suffix, the name in *path.
int CreateUniqueFile(std::string_view folder, std::string_view prefix, std::string_view suffix,
                     std::string* path);
// Appends the bytes to the end of the file, creating it when missing (logs).
// One call is one write with O_APPEND, so lines of several writers do not mix.
// A log may sit in a folder others write (a team's share): the file is
// opened inside its folder held as HoldFolderOf holds it, and a symbolic link
// in its place (ELOOP), a fifo or device (ENOTSUP, or ENXIO for a fifo
// nobody reads) or a file with a second name (EMLINK) is never written.
int AppendToFile(std::string_view path, std::string_view bytes);

}  // namespace plat
