/*
 * Sends short notices between processes over Unix datagram sockets, one socket file per listener
 * in a shared folder. Listen binds the file and starts a thread that runs Receive, which hands
 * each accepted notice to the handler on that thread. Send needs no Listen: it walks the folder
 * and posts the encoded notice to each socket except the sender's own. Stop wakes the thread
 * through a pipe, joins it and removes the file; the destructor calls it too.
 */
#include "client/app/quorinBroadcastChannel.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "client/app/quorinInstanceChannel.h"

namespace quorin {

namespace {

// Receive's buffer size: a longer datagram arrives with MSG_TRUNC set and is dropped whole.
constexpr size_t kMaxNotice = 512;
constexpr const char* kPrefix = "notice-";

// Returns 0 or an errno value. A folder that already exists counts as success, since every process
// using the channel tries to create it.
int BroadcastFolder(std::string* folder) {
    std::string runtime;
    if (int error = PrepareRuntimeFolder(&runtime); error != 0) {
        return error;
    }
    *folder = runtime + "notices/";
    if (mkdir(folder->c_str(), 0700) != 0 && errno != EEXIST) {
        return errno;
    }
    return 0;
}

bool MakeAddress(const std::string& path, sockaddr_un* address) {
    std::memset(address, 0, sizeof(*address));
    address->sun_family = AF_UNIX;
    // A path that exactly fills sun_path is refused too, which leaves room for the terminating
    // zero that the memset supplied.
    if (path.size() >= sizeof(address->sun_path)) {
        return false;
    }
    std::memcpy(address->sun_path, path.c_str(), path.size());
    return true;
}

}  // namespace

// Name "reload" from sender 4711 becomes "reload\n4711". The name must not contain a newline,
// because DecodeNotice splits at the first one.
std::string EncodeNotice(const DbroadcastNotice& notice) {
    return notice.name + "\n" + std::to_string(notice.sender);
}

bool DecodeNotice(std::string_view bytes, DbroadcastNotice* notice) {
    const size_t newline = bytes.find('\n');
    if (newline == std::string_view::npos || newline == 0) {
        return false;
    }
    std::int64_t sender = 0;
    const char* first = bytes.data() + newline + 1;
    const char* last = bytes.data() + bytes.size();
    auto [end, error] = std::from_chars(first, last, sender);
    // The number must fill the rest of the bytes: "reload\n47x" stops at the x and is rejected.
    // The notice is written only after this check, so a failure leaves it untouched.
    if (error != std::errc() || end != last || first == last) {
        return false;
    }
    notice->name = std::string(bytes.substr(0, newline));
    notice->sender = sender;
    return true;
}

CquorinBroadcastChannel::~CquorinBroadcastChannel() {
    Stop();
}

std::int64_t CquorinBroadcastChannel::SelfId() {
    return static_cast<std::int64_t>(getpid());
}

int CquorinBroadcastChannel::Listen(Handler handler, std::int64_t id) {
    // An open socket marks a running channel; call Stop before listening again.
    if (socket_ >= 0) {
        return EBUSY;
    }
    std::string folder;
    if (int error = BroadcastFolder(&folder); error != 0) {
        return error;
    }
    path_ = folder + kPrefix + std::to_string(id);
    sockaddr_un address{};
    if (!MakeAddress(path_, &address)) {
        return ENAMETOOLONG;
    }
    socket_ = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0) {
        return errno;
    }
    const int on = 1;
    // A socket file left behind under the same id would make bind fail with EADDRINUSE.
    unlink(path_.c_str());
    // SO_PASSCRED is set before bind makes the socket reachable, so that datagrams arrive with the
    // credentials Receive insists on.
    if (setsockopt(socket_, SOL_SOCKET, SO_PASSCRED, &on, sizeof(on)) != 0 ||
        bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        pipe2(stopPipe_, O_CLOEXEC) != 0) {
        // Saved first, because the calls inside Stop can overwrite errno.
        const int error = errno;
        Stop();
        return error;
    }
    // Stored before the thread starts, since Receive reads it without a lock.
    handler_ = std::move(handler);
    thread_ = std::thread([this] { Receive(); });
    return 0;
}

// May be called repeatedly, or after a Listen that failed halfway, because each resource is
// checked first. It must not be called from the handler, which runs on the thread being joined.
void CquorinBroadcastChannel::Stop() {
    if (thread_.joinable()) {
        const char stop = 0;
        while (write(stopPipe_[1], &stop, 1) < 0 && errno == EINTR) {
        }
        // The join comes before the closes, since Receive still polls these descriptors until it
        // returns.
        thread_.join();
    }
    for (int& fd : stopPipe_) {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }
    if (socket_ >= 0) {
        close(socket_);
        socket_ = -1;
        unlink(path_.c_str());
    }
}

void CquorinBroadcastChannel::Receive() {
    pollfd watched[2] = {{socket_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    for (;;) {
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // Checked before the socket, so a stop request wins over notices still waiting.
        if (watched[1].revents != 0) {
            return;
        }
        char bytes[kMaxNotice];
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
        iovec part{bytes, sizeof(bytes)};
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof(control);
        // With MSG_DONTWAIT a wake-up without a datagram returns -1 and leads back to poll, where
        // the stop pipe is still watched.
        const ssize_t length = recvmsg(socket_, &message, MSG_DONTWAIT);
        if (length <= 0 || (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) != 0) {
            continue;
        }
        const ucred* sender = nullptr;
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_CREDENTIALS) {
                sender = reinterpret_cast<const ucred*>(CMSG_DATA(c));
            }
        }
        DbroadcastNotice notice;
        // The uid comes from the credentials the kernel attached, not from the notice's text.
        if (sender == nullptr || !IsAcceptedPeer(sender->uid, getuid()) ||
            !DecodeNotice(std::string_view(bytes, static_cast<size_t>(length)), &notice)) {
            continue;
        }
        handler_(notice);
    }
}

// Returns how many sockets took the notice, not how many handlers ran. Failure to reach the folder
// or open a socket gives 0.
int CquorinBroadcastChannel::Send(std::string_view name, std::int64_t sender) {
    std::string folder;
    if (BroadcastFolder(&folder) != 0) {
        return 0;
    }
    const std::string bytes = EncodeNotice({std::string(name), sender});
    const std::string own = kPrefix + std::to_string(sender);
    const int out = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (out < 0) {
        return 0;
    }
    int delivered = 0;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string file = entry->d_name;
            // rfind with position 0 tests only the start of the name, which also skips "." and
            // "..".
            if (file.rfind(kPrefix, 0) != 0 || file == own) {
                continue;
            }
            sockaddr_un address{};
            const std::string path = folder + file;
            if (!MakeAddress(path, &address)) {
                continue;
            }
            if (sendto(out, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                       reinterpret_cast<sockaddr*>(&address), sizeof(address)) >= 0) {
                ++delivered;
            } else if (errno == ECONNREFUSED || errno == ENOENT) {
                // A refused connection means the file has no live socket behind it, so it is
                // removed. Other errors, such as a full queue, leave the file in place.
                unlink(path.c_str());
            }
        }
        closedir(dir);
    }
    close(out);
    return delivered;
}

}  // namespace quorin
