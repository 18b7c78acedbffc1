#include "client/app/quorinInstanceChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace quorin {

namespace {

constexpr std::string_view kTag = "TLV1";
constexpr const char* kLockName = "instance.lock";
constexpr const char* kSocketName = "instance.sock";
// A request never carries more; a larger one is refused unread.
constexpr size_t kMaxRequestBytes = 16 * 1024 * 1024;
constexpr uint32_t kMaxRequestFiles = 4096;
// How long the first instance waits for a connected peer's request.
constexpr int kRequestReadMs = 2000;

void PutU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

bool GetU32(std::string_view& in, uint32_t* value) {
    if (in.size() < 4) {
        return false;
    }
    *value = 0;
    for (int i = 0; i < 4; ++i) {
        *value |= static_cast<uint32_t>(static_cast<unsigned char>(in[static_cast<size_t>(i)]))
                  << (8 * i);
    }
    in.remove_prefix(4);
    return true;
}

bool FillSocketAddress(const std::string& folder, sockaddr_un* address, std::string* path) {
    *path = folder + kSocketName;
    if (path->size() >= sizeof address->sun_path) {
        return false;
    }
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    std::memcpy(address->sun_path, path->c_str(), path->size() + 1);
    return true;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Reads exactly size bytes; timeoutMs < 0 waits as long as it takes.
bool ReadExactly(int fd, size_t size, std::string* out, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (out->size() < size) {
        int wait = -1;
        if (timeoutMs >= 0) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return false;
            }
            wait = static_cast<int>(left.count());
        }
        pollfd p{fd, POLLIN, 0};
        int ready = poll(&p, 1, wait);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return false;
        }
        char buffer[4096];
        size_t want = std::min(sizeof buffer, size - out->size());
        ssize_t n = recv(fd, buffer, want, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        out->append(buffer, static_cast<size_t>(n));
    }
    return true;
}

// The whole request: tag, count and names, read piece by piece so that the
// lengths are checked before anything large is read.
std::optional<HandOverRequest> ReadRequest(int fd) {
    std::string bytes;
    if (!ReadExactly(fd, 8, &bytes, kRequestReadMs)) {
        return std::nullopt;
    }
    std::string_view head(bytes);
    if (head.substr(0, kTag.size()) != kTag) {
        return std::nullopt;
    }
    head.remove_prefix(kTag.size());
    uint32_t count = 0;
    GetU32(head, &count);
    if (count > kMaxRequestFiles) {
        return std::nullopt;
    }
    for (uint32_t i = 0; i < count; ++i) {
        size_t at = bytes.size();
        if (!ReadExactly(fd, at + 4, &bytes, kRequestReadMs)) {
            return std::nullopt;
        }
        std::string_view lengthBytes(bytes.data() + at, 4);
        uint32_t length = 0;
        GetU32(lengthBytes, &length);
        if (bytes.size() + length > kMaxRequestBytes ||
            !ReadExactly(fd, bytes.size() + length, &bytes, kRequestReadMs)) {
            return std::nullopt;
        }
    }
    return DecodeRequest(bytes);
}

}  // namespace

int PrepareRuntimeFolder(std::string* folder) {
    std::string base;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        base = std::string(runtime);
        while (base.size() > 1 && base.back() == '/') {
            base.pop_back();
        }
        base += "/tolvane";
    } else {
        const char* tmp = std::getenv("TMPDIR");
        base = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/tolvane-" +
               std::to_string(getuid());
    }
    if (mkdir(base.c_str(), 0700) != 0 && errno != EEXIST) {
        return errno;
    }
    struct stat info {};
    if (lstat(base.c_str(), &info) != 0) {
        return errno;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != getuid() || (info.st_mode & 077) != 0) {
        return EPERM;
    }
    *folder = base + "/";
    return 0;
}

std::string MakeAbsolutePath(std::string_view name) {
    std::filesystem::path path(name);
    if (path.is_absolute()) {
        return path.lexically_normal().string();
    }
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    return (current / path).lexically_normal().string();
}

bool IsAcceptedPeer(uid_t peerUid, uid_t ownUid) {
    return peerUid == ownUid;
}

bool PeerIsSameUser(int socketFd) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(socketFd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) {
        return false;
    }
    return IsAcceptedPeer(credentials.uid, getuid());
}

std::string EncodeRequest(const HandOverRequest& request) {
    std::string out(kTag);
    PutU32(out, static_cast<uint32_t>(request.files.size()));
    for (const std::string& file : request.files) {
        PutU32(out, static_cast<uint32_t>(file.size()));
        out += file;
    }
    return out;
}

std::optional<HandOverRequest> DecodeRequest(std::string_view bytes) {
    if (bytes.substr(0, kTag.size()) != kTag) {
        return std::nullopt;
    }
    bytes.remove_prefix(kTag.size());
    uint32_t count = 0;
    if (!GetU32(bytes, &count)) {
        return std::nullopt;
    }
    HandOverRequest request;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length = 0;
        if (!GetU32(bytes, &length) || length > bytes.size()) {
            return std::nullopt;
        }
        request.files.emplace_back(bytes.substr(0, length));
        bytes.remove_prefix(length);
    }
    if (!bytes.empty()) {
        return std::nullopt;
    }
    return request;
}

CquorinInstanceLock::~CquorinInstanceLock() {
    Release();
}

bool CquorinInstanceLock::Acquire(const std::string& folder, int* error) {
    *error = 0;
    std::string path = folder + kLockName;
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        *error = errno;
        return true;
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        int reason = errno;
        close(fd_);
        fd_ = -1;
        if (reason == EWOULDBLOCK) {
            return false;
        }
        *error = reason;
    }
    return true;
}

void CquorinInstanceLock::Release() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
}

CquorinHandOverCall::~CquorinHandOverCall() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

void CquorinHandOverCall::Answer(int result) {
    if (fd_ < 0) {
        return;
    }
    std::string bytes;
    PutU32(bytes, static_cast<uint32_t>(result));
    WriteAll(fd_, bytes);
    close(fd_);
    fd_ = -1;
}

CquorinInstanceServer::~CquorinInstanceServer() {
    Close();
}

void CquorinInstanceServer::Close() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
        unlink(path_.c_str());
    }
}

int CquorinInstanceServer::Listen(const std::string& folder) {
    sockaddr_un address{};
    if (!FillSocketAddress(folder, &address, &path_)) {
        return ENAMETOOLONG;
    }
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0) {
        return errno;
    }
    // The lock is ours, so a socket file left there is a dead instance's.
    unlink(path_.c_str());
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd_, 8) != 0) {
        int error = errno;
        close(fd_);
        fd_ = -1;
        return error;
    }
    return 0;
}

std::unique_ptr<CquorinHandOverCall> CquorinInstanceServer::Accept() {
    while (fd_ >= 0) {
        int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            return nullptr;
        }
        if (!PeerIsSameUser(client)) {
            close(client);
            continue;
        }
        std::optional<HandOverRequest> request = ReadRequest(client);
        if (!request) {
            close(client);
            continue;
        }
        return std::make_unique<CquorinHandOverCall>(client, std::move(*request));
    }
    return nullptr;
}

int SendHandOver(const std::string& folder, const HandOverRequest& request, int connectSeconds) {
    sockaddr_un address{};
    std::string path;
    if (!FillSocketAddress(folder, &address, &path)) {
        return kHandOverNoAnswer;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(connectSeconds);
    int fd = -1;
    for (;;) {
        fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            return kHandOverNoAnswer;
        }
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            break;
        }
        close(fd);
        fd = -1;
        if (std::chrono::steady_clock::now() >= deadline) {
            return kHandOverNoAnswer;
        }
        // The first instance has the lock but does not listen yet.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    int result = kHandOverNoAnswer;
    std::string answer;
    if (PeerIsSameUser(fd) && WriteAll(fd, EncodeRequest(request)) &&
        ReadExactly(fd, 4, &answer, -1)) {
        std::string_view view(answer);
        uint32_t value = 0;
        GetU32(view, &value);
        result = static_cast<int>(value);
    }
    close(fd);
    return result;
}

}  // namespace quorin
