/*
 * Hands file names from a later start of the program to the instance already running, over a Unix
 * stream socket in a folder that the user alone may enter. The lock must be held before Listen,
 * which removes whatever socket file it finds. On the server side Accept runs Poll, which takes in
 * connections, reads them piecewise without blocking and queues complete requests as calls; each
 * call carries its connection until it is answered. SendHandOver is the other end: it connects
 * with retries, sends one request and waits for a four-byte answer.
 */
#include "client/app/quorinInstanceChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace quorin {

namespace {

constexpr std::string_view kTag = "TLV1";
constexpr const char* kLockName = "instance.lock";
constexpr const char* kSocketName = "instance.sock";
// A request never carries more; a larger one is refused unread.
constexpr size_t kMaxRequestBytes = 16 * 1024 * 1024;
constexpr uint32_t kMaxRequestFiles = 4096;
// Connections taken in by one Accept: a flood is taken in over several
// calls, each short.
constexpr int kMaxAcceptsPerCall = 256;
// What one Accept reads of a connection at most: the largest request still
// comes within its deadline at the program's ten calls a second.
constexpr size_t kReadPerCall = 1024 * 1024;

// Low byte first on every machine: 258 goes out as 02 01 00 00.
void PutU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// Takes four bytes off the front of the view; on failure the view and the value stay as they were.
// The cast to unsigned char keeps bytes from 0x80 up from being sign-extended into the higher
// bits.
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
    // Equal is too long as well, because the terminating NUL has to fit in sun_path.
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
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would
        // end the process.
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

// Reads exactly size bytes, waiting up to deadline; gives up early once
// *stop is set (poll returns on the signal that sets it).
bool ReadExactly(int fd, size_t size, std::string* out,
                 std::chrono::steady_clock::time_point deadline,
                 const volatile std::sig_atomic_t* stop) {
    // Bytes already in out count towards size, so the caller passes an empty string.
    while (out->size() < size) {
        if (stop != nullptr && *stop != 0) {
            return false;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        // Short waits, so that a signal arriving between the check and the
        // poll is seen soon.
        pollfd p{fd, POLLIN, 0};
        int ready = poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 200)));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready < 0) {
            return false;
        }
        if (ready == 0) {
            continue;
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

enum class RequestProgress { kMore, kComplete, kMalformed };

// How far the bytes of a request have come, from the lengths alone, so that
// nothing beyond the limits is ever read.
RequestProgress ProgressOf(std::string_view bytes) {
    // Compares as many tag bytes as have arrived: "TL" may still become a request, while "TX" is
    // refused at once.
    if (bytes.substr(0, kTag.size()) != kTag.substr(0, std::min(kTag.size(), bytes.size()))) {
        return RequestProgress::kMalformed;
    }
    if (bytes.size() < 8) {
        return RequestProgress::kMore;
    }
    bytes.remove_prefix(kTag.size());
    uint32_t count = 0;
    GetU32(bytes, &count);
    if (count > kMaxRequestFiles) {
        return RequestProgress::kMalformed;
    }
    // The 8 is the four-byte tag plus the four-byte count. One file "/a" makes 8 + 4 + 2 = 14
    // bytes in total; with 13 of them here, its length 2 exceeds the 1 byte left and the answer is
    // kMore.
    size_t total = 8;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length = 0;
        if (!GetU32(bytes, &length)) {
            return RequestProgress::kMore;
        }
        total += 4 + size_t{length};
        // Tested before asking whether the name has arrived, so a huge announced length is refused
        // without waiting for its bytes.
        if (total > kMaxRequestBytes) {
            return RequestProgress::kMalformed;
        }
        if (length > bytes.size()) {
            return RequestProgress::kMore;
        }
        bytes.remove_prefix(length);
    }
    return bytes.empty() ? RequestProgress::kComplete : RequestProgress::kMalformed;
}

// 0 when the folder (made when missing) is a folder, not a link, that the
// user owns and nobody else may enter; EPERM when it is not.
int OwnPrivateFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return errno;
    }
    struct stat info {};
    // mkdir lets an existing entry of any kind pass, so what is there is examined now. lstat does
    // not follow a link, so even a link to a suitable folder fails S_ISDIR.
    if (lstat(path.c_str(), &info) != 0) {
        return errno;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != getuid() || (info.st_mode & 077) != 0) {
        return EPERM;
    }
    return 0;
}

}  // namespace

// Tries the runtime folder, or a temporary name that carries the user id when there is none, and
// falls back to the cache folder if the first choice is refused. The result ends in "/" because
// the lock and socket names are appended directly; on failure it is not written.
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
    int error = OwnPrivateFolder(base);
    if (error != 0) {
        // Another user may take the shared temporary name first; the cache
        // folder is the user's alone. One per host: a home folder may be
        // shared by machines, and an instance on one is no guard on another.
        const std::string cache = plat::XdgBaseDiskFolder("XDG_CACHE_HOME", ".cache");
        char host[256] = {};
        if (cache.empty() || gethostname(host, sizeof host - 1) != 0) {
            return error;
        }
        bool narrowed = false;
        // The parent has to exist first, since OwnPrivateFolder makes just the last part of a
        // path.
        if (int chain = plat::MakePrivateDiskFolder(cache + "/tolvane", &narrowed); chain != 0) {
            return chain;
        }
        base = cache + "/tolvane/instance-" + host;
        error = OwnPrivateFolder(base);
        if (error != 0) {
            return error;
        }
    }
    *folder = base + "/";
    return 0;
}

// The receiving instance may have another current folder, so names are made absolute before they
// are sent. Dots are resolved by text alone: in /work/x, "../a.txt" gives "/work/a.txt" whether or
// not it exists. If the current folder cannot be read the name stays relative, and DecodeRequest
// refuses it.
std::string MakeAbsolutePath(std::string_view name) {
    std::filesystem::path path(name);
    if (path.is_absolute()) {
        return path.lexically_normal().string();
    }
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    return (current / path).lexically_normal().string();
}

std::string ProgramPathOfArgument(std::string_view name) {
    return plat::SjisFromUtf8(MakeAbsolutePath(name));
}

bool IsAcceptedPeer(uid_t peerUid, uid_t ownUid) {
    return peerUid == ownUid;
}

bool PeerIsSameUser(int socketFd) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    // The kernel supplies these credentials, not the peer's own bytes; if they cannot be read, the
    // peer counts as another user.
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

// Checks the lengths again, independently of ProgressOf, and is the place where the names
// themselves are checked. One bad name refuses the whole request. The names are copied, so the
// bytes may be freed afterwards.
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
        std::string_view name = bytes.substr(0, length);
        if (name.empty() || name.front() != '/' || name.find('\0') != std::string_view::npos) {
            return std::nullopt;
        }
        request.files.emplace_back(name);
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

// False means that another holder has the lock. Every other failure returns true with error set
// and no lock held, so the caller has to look at error before relying on the lock.
bool CquorinInstanceLock::Acquire(const std::string& folder, int* error) {
    *error = 0;
    std::string path = folder + kLockName;
    // An flock belongs to the open file, which child processes inherit; O_CLOEXEC keeps a program
    // started from here from holding the lock on after this one ends.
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
        // Closing gives up the lock. The file stays, because after a removal two instances could
        // each lock a different file of the same name.
        close(fd_);
        fd_ = -1;
    }
}

// A call destroyed unanswered closes its connection, which SendHandOver reports as
// kHandOverNoAnswer.
CquorinHandOverCall::~CquorinHandOverCall() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

// POLLRDHUP also fires when the peer has merely shut down its sending side, so a sender must keep
// both directions open while it waits. An answered call counts as gone too, which is why callers
// test IsAnswered first.
bool CquorinHandOverCall::SenderGone() const {
    pollfd p{fd_, POLLRDHUP, 0};
    return fd_ < 0 || (poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0);
}

// Works once: the connection is closed afterwards even if the write failed, and a later call does
// nothing. A negative result survives the trip, as -1 goes out as four FF bytes and is cast back.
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

// Queued calls are destroyed unanswered; calls already handed out keep their connections. The
// socket file is removed only if this server was listening, so it cannot take away another
// instance's.
void CquorinInstanceServer::Close() {
    for (Reading& reading : reading_) {
        Drop(reading);
    }
    reading_.clear();
    complete_.clear();
    completeBytes_.clear();
    waitingBytes_ = 0;
    buffered_ = 0;
    shared_ = 0;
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
        listen(fd_, SOMAXCONN) != 0) {
        int error = errno;
        close(fd_);
        fd_ = -1;
        return error;
    }
    return 0;
}

void CquorinInstanceServer::Poll() {
    ++round_;
    TakeNewConnections();
    auto now = std::chrono::steady_clock::now();
    for (auto it = reading_.begin(); it != reading_.end();) {
        // False from ReadMore means that the reading is finished, whether its request was kept or
        // refused; Drop suits both, since Keep has already taken the descriptor. Reading comes
        // before the deadline test, so a request completed by this very call still counts.
        if (ReadMore(*it) && now < it->deadline) {
            ++it;
            continue;
        }
        Drop(*it);
        it = reading_.erase(it);
    }
    // A connection taken in by this call has not had its chance to send yet.
    while (reading_.size() > kMaxReadingConnections && reading_.front().round < round_) {
        Drop(reading_.front());
        reading_.pop_front();
    }
    // A sender that stopped waiting unanswered gives its room back.
    for (size_t i = 0; i < complete_.size();) {
        // An answered call stays queued, so its files still reach the owner although the sender
        // has left.
        if (complete_[i]->IsAnswered() || !complete_[i]->SenderGone()) {
            ++i;
            continue;
        }
        Release(completeBytes_[i]);
        waitingBytes_ -= completeBytes_[i];
        complete_.erase(complete_.begin() + static_cast<std::ptrdiff_t>(i));
        completeBytes_.erase(completeBytes_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Hands out at most one call, the oldest, or null when none is complete. Its bytes stop counting
// against the limits here, and the two queues are popped together because they are matched by
// position.
std::unique_ptr<CquorinHandOverCall> CquorinInstanceServer::Accept() {
    Poll();
    if (complete_.empty()) {
        return nullptr;
    }
    std::unique_ptr<CquorinHandOverCall> call = std::move(complete_.front());
    complete_.pop_front();
    Release(completeBytes_.front());
    waitingBytes_ -= completeBytes_.front();
    completeBytes_.pop_front();
    return call;
}

// Answers the senders early but leaves the calls in the queue; Accept hands them out later,
// already answered.
void CquorinInstanceServer::AnswerWaiting(int result) {
    for (const auto& call : complete_) {
        if (!call->IsAnswered() && !call->SenderGone()) {
            call->Answer(result);
        }
    }
}

// Moves the descriptor into a call, so that Drop will not close it. A refused request is answered
// at once instead of leaving its sender to wait. For a kept one the bytes are cleared without
// Release, so the Drop that follows gives back nothing and they are counted off once, when the
// call leaves the queue.
void CquorinInstanceServer::Keep(Reading& reading, HandOverRequest request) {
    const size_t size = reading.bytes.size();
    auto call = std::make_unique<CquorinHandOverCall>(reading.fd, std::move(request));
    reading.fd = -1;
    if (complete_.size() >= kMaxWaitingCalls || waitingBytes_ + size > kMaxWaitingBytes) {
        call->Answer(kHandOverFailed);
        return;  // Drop() gives the bytes back
    }
    // The call keeps the connection to answer on; its bytes stay counted
    // until it is handed out.
    complete_.push_back(std::move(call));
    completeBytes_.push_back(size);
    waitingBytes_ += size;
    reading.bytes.clear();
}

// Each connection may fill its own allowance even when the shared pool is used up, so large
// requests cannot starve small ones; beyond the allowance it draws on the pool.
size_t CquorinInstanceServer::Room(const Reading& reading) const {
    const size_t own =
        reading.bytes.size() < kReadAllowance ? kReadAllowance - reading.bytes.size() : 0;
    return own + (shared_ < kMaxSharedBytes ? kMaxSharedBytes - shared_ : 0);
}

// Needs a request's whole size in one call: the shared part is what exceeds one allowance, and
// releasing in pieces would subtract that allowance several times.
void CquorinInstanceServer::Release(size_t size) {
    buffered_ -= size;
    shared_ -= size > kReadAllowance ? size - kReadAllowance : 0;
}

void CquorinInstanceServer::Drop(Reading& reading) {
    Release(reading.bytes.size());
    reading.bytes.clear();
    if (reading.fd >= 0) {
        close(reading.fd);
        reading.fd = -1;
    }
}

void CquorinInstanceServer::TakeNewConnections() {
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kRequestDeadlineMs);
    for (int i = 0; fd_ >= 0 && i < kMaxAcceptsPerCall; ++i) {
        int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) {
            return;
        }
        // Done before any byte is read. A refused connection still uses up one of this call's
        // accepts.
        if (!PeerIsSameUser(client)) {
            close(client);
            continue;
        }
        reading_.push_back(Reading{client, {}, deadline, round_});
    }
}

bool CquorinInstanceServer::ReadMore(Reading& reading) {
    // A peer that sends as fast as it is read holds one call only so long.
    for (size_t taken = 0;;) {
        char buffer[65536];
        const size_t room = std::min({sizeof buffer, Room(reading), kReadPerCall - taken});
        // Also keeps recv from being called with length 0, whose return of 0 would look like a
        // closed peer.
        if (room == 0) {
            return true;  // the rest waits in the socket for a later call
        }
        ssize_t n = recv(reading.fd, buffer, room, 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return true;
        }
        if (n <= 0) {
            return false;
        }
        taken += static_cast<size_t>(n);
        const size_t before = reading.bytes.size();
        reading.bytes.append(buffer, static_cast<size_t>(n));
        buffered_ += static_cast<size_t>(n);
        // Adds just the newly used part above the allowance. With an allowance of 100, growing
        // from 80 to 130 adds 30 and from 130 to 150 adds 20: together 50, which is what
        // Release(150) takes off.
        shared_ += reading.bytes.size() > kReadAllowance
                       ? reading.bytes.size() - std::max(before, kReadAllowance)
                       : 0;
        switch (ProgressOf(reading.bytes)) {
            case RequestProgress::kMore:
                continue;
            case RequestProgress::kMalformed:
                return false;
            case RequestProgress::kComplete:
                break;
        }
        // Complete: anything sent after it makes the request malformed.
        char extra = 0;
        // ProgressOf has caught surplus bytes in the buffer; this looks for some still in the
        // socket. A closed or empty socket passes, and Poll later drops the call if its sender has
        // gone.
        if (recv(reading.fd, &extra, 1, MSG_PEEK) > 0) {
            return false;
        }
        std::optional<HandOverRequest> request = DecodeRequest(reading.bytes);
        if (!request) {
            return false;
        }
        // No longer read here, kept or refused.
        Keep(reading, std::move(*request));
        return false;
    }
}

int SendHandOver(const std::string& folder, const HandOverRequest& request, int connectSeconds,
                 int answerSeconds, const volatile std::sig_atomic_t* stop) {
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
        // Tested after a try, so even with connectSeconds 0 one connection is attempted.
        if (std::chrono::steady_clock::now() >= deadline || (stop != nullptr && *stop != 0)) {
            return kHandOverNoAnswer;
        }
        // The first instance has the lock but does not listen yet.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    int result = kHandOverNoAnswer;
    std::string answer;
    // The order matters: the server's user is checked before any file name is sent, and the time
    // allowed for the answer starts once the request is written.
    if (PeerIsSameUser(fd) && WriteAll(fd, EncodeRequest(request)) &&
        ReadExactly(fd, 4, &answer,
                    std::chrono::steady_clock::now() + std::chrono::seconds(answerSeconds), stop)) {
        std::string_view view(answer);
        uint32_t value = 0;
        GetU32(view, &value);
        result = static_cast<int>(value);
    }
    close(fd);
    return result;
}

}  // namespace quorin
