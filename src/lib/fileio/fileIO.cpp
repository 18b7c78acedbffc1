/*
 * Opens files by path and leaves each open object in one of two states: a live stream, or a
 * replacement whose bytes gather in pending_. WriteBytes chooses its way by that state. Close and
 * the destructor both end in Finish, which differs only in whether the replacement is committed,
 * and which resets the object so that Open can be called again.
 */
#include "lib/fileio/fileIO.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "lib/fileio/exception.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/heldFolder.h"

namespace vellum {

namespace {

bool ToDisk(std::string_view path, std::string* disk) {
    if (path.empty() || path.find('\0') != std::string_view::npos) {
        return false;
    }
    // A path that loses characters in conversion would name a different file, so it is refused.
    size_t lost = 0;
    *disk = plat::Utf8FromSjis(path, &lost);
    return lost == 0;
}

// Opens the file to change it where it is ("r+", created when missing, or
// "a"), reached as a replacement is: through its held folder, never through
// a link another user may have put there. Null with errno set on a failure.
FILE* OpenInPlace(std::string_view path, bool append) {
    plat::HeldFolder folder;
    std::string name;
    int fd = -1;
    int error = plat::HoldFileOf(path, &folder, &name);
    if (error == 0) {
        error = folder.OpenInPlace(name, append, &fd);
    }
    if (error != 0) {
        errno = error;
        return nullptr;
    }
    FILE* stream = fdopen(fd, append ? "ab" : "r+b");
    if (stream == nullptr) {
        // fdopen takes over the descriptor only when it succeeds.
        close(fd);
    }
    return stream;
}

}  // namespace

FileIO::~FileIO() {
    // Finish clears path_, so the message needs a copy taken beforehand; Close does the same.
    std::string path = path_;
    if (const int error = Finish(false); error != 0) {
        std::fprintf(stderr, "vellum: close (%s) failed: %s\n", plat::Utf8FromSjis(path).c_str(),
                     std::strerror(error));
    }
}

int FileIO::Open(std::string_view path, int flags) {
    openError_ = 0;
    std::string disk;
    if (IsOpen() || !ToDisk(path, &disk)) {
        return -1;
    }
    // Append and update win over write: kWrite | kAppend works in place, while kWrite | kTextMode
    // replaces.
    bool replace = (flags & (kAppend | kUpdate)) == 0 && (flags & kWrite) != 0;
    if (replace) {
        if (openError_ = plat::ReplaceableDiskFile(disk); openError_ != 0) {
            return -1;
        }
        replacing_ = true;
    } else {
        // Keeps an older errno value from being reported as the reason for this open.
        errno = 0;
        FILE* stream = (flags & (kAppend | kUpdate)) != 0
                           ? OpenInPlace(path, (flags & kAppend) != 0)
                           : plat::OpenStreamForReading(path);
        if (stream == nullptr) {
            openError_ = errno;
            return -1;
        }
        struct stat info;
        if (fstat(fileno(stream), &info) != 0 || S_ISDIR(info.st_mode)) {
            openError_ = errno != 0 ? errno : EISDIR;
            std::fclose(stream);
            return -1;
        }
        stream_ = stream;
    }
    flags_ = flags;
    path_ = path;
    return 0;
}

void FileIO::Close() {
    std::string path = path_;
    if (const int error = Finish(true); error != 0) {
        throw FileIOError("close", path, error);
    }
}

int FileIO::Finish(bool commit) {
    int error = 0;
    if (replacing_ && commit) {
        error = plat::ReplaceFileContents(path_, pending_);
    }
    if (stream_ != nullptr) {
        // Cannot hide a replacement's error, since Open never sets both stream_ and replacing_.
        error = std::fclose(stream_) == 0 ? 0 : errno;
        stream_ = nullptr;
    }
    replacing_ = false;
    pending_.clear();
    pending_.shrink_to_fit();
    flags_ = 0;
    path_.clear();
    return error;
}

std::string FileIO::ReadLineBytes() {
    std::string line;
    if (stream_ == nullptr) {
        return line;
    }
    char* buffer = nullptr;
    size_t capacity = 0;
    ssize_t length = getline(&buffer, &capacity, stream_);
    // The length from getline is used, not a terminator, so zero bytes within a line are kept.
    if (length > 0) {
        line.assign(buffer, static_cast<size_t>(length));
    }
    std::free(buffer);
    // getline answers -1 at the end of the file as well as on an error; only the stream's error
    // flag tells them apart.
    if (length < 0 && std::ferror(stream_)) {
        throw FileIOError("read", path_, errno);
    }
    return line;
}

void FileIO::WriteBytes(std::string_view bytes) {
    if (replacing_) {
        pending_.append(bytes);
        return;
    }
    if (stream_ == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
        // Without a stream no system call has failed, so the reason is given as 0.
        throw FileIOError("write", path_, stream_ != nullptr ? errno : 0);
    }
}

}  // namespace vellum
