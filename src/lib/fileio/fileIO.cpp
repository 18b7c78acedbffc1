#include "lib/fileio/fileIO.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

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
    size_t lost = 0;
    *disk = plat::Utf8FromSjis(path, &lost);
    return lost == 0;
}

// Opens the file to change it where it is ("r+", created when missing, or
// "a"), reached as a replacement is: through its held folder, never through
// a link another user may have put there.
FILE* OpenInPlace(std::string_view path, bool append) {
    plat::HeldFolder folder;
    std::string name;
    int fd = -1;
    if (plat::HoldFileOf(path, &folder, &name) != 0 || folder.OpenInPlace(name, append, &fd) != 0) {
        return nullptr;
    }
    FILE* stream = fdopen(fd, append ? "ab" : "r+b");
    if (stream == nullptr) {
        close(fd);
    }
    return stream;
}

}  // namespace

FileIO::~FileIO() {
    std::string path = path_;
    if (!Finish(false)) {
        std::fprintf(stderr, "vellum: close (%s) failed\n", plat::Utf8FromSjis(path).c_str());
    }
}

int FileIO::Open(std::string_view path, int flags) {
    std::string disk;
    if (IsOpen() || !ToDisk(path, &disk)) {
        return -1;
    }
    bool replace = (flags & (kAppend | kUpdate)) == 0 && (flags & kWrite) != 0;
    if (replace) {
        if (!plat::CanReplaceDiskFile(disk)) {
            return -1;
        }
        replacing_ = true;
    } else {
        FILE* stream = (flags & (kAppend | kUpdate)) != 0
                           ? OpenInPlace(path, (flags & kAppend) != 0)
                           : plat::OpenStreamForReading(path);
        if (stream == nullptr) {
            return -1;
        }
        struct stat info;
        if (fstat(fileno(stream), &info) != 0 || S_ISDIR(info.st_mode)) {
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
    if (!Finish(true)) {
        throw FileIOError("close", path);
    }
}

bool FileIO::Finish(bool commit) {
    bool ok = true;
    if (replacing_ && commit) {
        ok = plat::ReplaceFileContents(path_, pending_) == 0;
    }
    if (stream_ != nullptr) {
        ok = std::fclose(stream_) == 0;
        stream_ = nullptr;
    }
    replacing_ = false;
    pending_.clear();
    pending_.shrink_to_fit();
    flags_ = 0;
    path_.clear();
    return ok;
}

std::string FileIO::ReadLineBytes() {
    std::string line;
    if (stream_ == nullptr) {
        return line;
    }
    char* buffer = nullptr;
    size_t capacity = 0;
    ssize_t length = getline(&buffer, &capacity, stream_);
    if (length > 0) {
        line.assign(buffer, static_cast<size_t>(length));
    }
    std::free(buffer);
    if (length < 0 && std::ferror(stream_)) {
        throw FileIOError("read", path_);
    }
    return line;
}

void FileIO::WriteBytes(std::string_view bytes) {
    if (replacing_) {
        pending_.append(bytes);
        return;
    }
    if (stream_ == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
        throw FileIOError("write", path_);
    }
}

}  // namespace vellum
