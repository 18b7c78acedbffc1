// One running program per user. The first instance holds a lock file in the
// user's runtime folder and listens on a Unix-domain socket beside it; a
// second start connects, hands over its absolute file names (none: only
// bring the window forward) and exits with the answer the first instance
// sends: the real result of opening them, or, while a dialog holds the
// first instance, at once that it took them and opens them when the dialog
// closes.
//
// The folder is $XDG_RUNTIME_DIR/tolvane (else $TMPDIR/tolvane-<uid>), mode
// 0700 and owned by the user; when that one cannot be had (another user may
// take the name first), $XDG_CACHE_HOME/tolvane/instance-<host>. Each side
// checks that the other runs as the same user before it reads anything.
//
// Neither side can be held by the other: the first instance reads requests
// without blocking, each within one deadline, only a few at once and only so
// much of each, and the second start waits for its answer a bounded time and
// stops on a signal.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <deque>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorin {

// Results a second instance may get back.
inline constexpr int kHandOverOpened = 0;    // every file opened (or none was given)
inline constexpr int kHandOverFailed = 1;    // at least one file did not open
inline constexpr int kHandOverNoAnswer = 2;  // the running instance could not be reached
inline constexpr int kHandOverQueued = 3;    // taken, to open when its open dialog closes

struct HandOverRequest {
    // Absolute file names (program text), in command-line order.
    std::vector<std::string> files;
};

// The runtime folder, created when missing; 0 or an errno value (EPERM when
// both places belong to someone else or others may use them).
int PrepareRuntimeFolder(std::string* folder);

// Makes a command-line name absolute against the current folder.
std::string MakeAbsolutePath(std::string_view name);
// The program's absolute (Shift-JIS) name of a command-line name, which
// comes as the system gives it (UTF-8, as names are on disk), perhaps
// relative.
std::string ProgramPathOfArgument(std::string_view name);

// Whether a peer of uid may talk to an instance of ownUid.
bool IsAcceptedPeer(uid_t peerUid, uid_t ownUid);
// The same check on a connected socket (SO_PEERCRED).
bool PeerIsSameUser(int socketFd);

std::string EncodeRequest(const HandOverRequest& request);
// Null for a malformed message: a wrong tag, lengths beyond the bytes, bytes
// after the last name, or a name that is not absolute or holds a zero byte
// (the second start sends absolute names; the running instance has no
// current folder of the sender's to resolve a relative one against).
std::optional<HandOverRequest> DecodeRequest(std::string_view bytes);

// The lock that makes an instance the first.
class CquorinInstanceLock {
  public:
    CquorinInstanceLock() = default;
    ~CquorinInstanceLock();
    CquorinInstanceLock(const CquorinInstanceLock&) = delete;
    CquorinInstanceLock& operator=(const CquorinInstanceLock&) = delete;

    // True when this process is the first instance. error receives an errno
    // value when the lock file cannot be made (then the caller runs as the
    // first instance without the guard).
    bool Acquire(const std::string& folder, int* error);
    void Release();

  private:
    int fd_ = -1;
};

// A hand-over request that arrived; answered once it has been served.
class CquorinHandOverCall {
  public:
    CquorinHandOverCall(int fd, HandOverRequest request) : fd_(fd), request_(std::move(request)) {}
    ~CquorinHandOverCall();
    CquorinHandOverCall(const CquorinHandOverCall&) = delete;
    CquorinHandOverCall& operator=(const CquorinHandOverCall&) = delete;

    const HandOverRequest& Request() const { return request_; }
    // The sender closed its end: nobody waits for the answer any more.
    bool SenderGone() const;
    // The answer went out (the files were taken ahead of opening them).
    bool IsAnswered() const { return fd_ < 0; }
    // Sends the result and closes the connection.
    void Answer(int result);

  private:
    int fd_;
    HandOverRequest request_;
};

// The first instance's end of the socket.
class CquorinInstanceServer {
  public:
    CquorinInstanceServer() = default;
    ~CquorinInstanceServer();
    CquorinInstanceServer(const CquorinInstanceServer&) = delete;
    CquorinInstanceServer& operator=(const CquorinInstanceServer&) = delete;

    // At most this many connections are read at once: newer ones push out
    // the oldest that have not sent their whole request by the next call.
    static constexpr size_t kMaxReadingConnections = 16;
    // A connection has this long from its acceptance to send its request.
    static constexpr int kRequestDeadlineMs = 2000;
    // Every connection may have this much read (a usual request, a few
    // names, comes whole at once); past it, the connections share
    // kMaxSharedBytes, the oldest first, and what does not fit waits in the
    // socket: peers that stream without end cannot run the memory up.
    static constexpr size_t kReadAllowance = 64 * 1024;
    static constexpr size_t kMaxSharedBytes = 32 * 1024 * 1024;
    // Complete requests wait here until they are served, their bytes still
    // counted in the budget above; one that finds this many waiting, or
    // would bring the waiting ones past kMaxWaitingBytes, is answered
    // kHandOverFailed at once instead of being kept.
    static constexpr size_t kMaxWaitingCalls = 16;
    static constexpr size_t kMaxWaitingBytes = kMaxSharedBytes / 2;

    // Listens in the folder (the caller holds the lock); 0 or an errno value.
    int Listen(const std::string& folder);
    // Takes in the connections waiting and what they have sent so far,
    // without blocking. Connections of other users, malformed requests and
    // connections past their deadline are closed unanswered; a complete
    // request whose sender has gone unanswered is forgotten.
    void Poll();
    // Polls, then hands out the oldest complete call; null when none is.
    std::unique_ptr<CquorinHandOverCall> Accept();
    // Complete calls waiting to be handed out.
    size_t Waiting() const { return complete_.size(); }
    // Answers every waiting call not answered yet; they stay to be served.
    void AnswerWaiting(int result);
    // Stops listening and removes the socket file.
    void Close();
    // The bytes of requests read and not yet handed out.
    size_t BufferedBytes() const { return buffered_; }
    // The bytes of the complete calls waiting.
    size_t WaitingBytes() const { return waitingBytes_; }

  private:
    struct Reading {
        int fd;
        std::string bytes;
        std::chrono::steady_clock::time_point deadline;
        // The Accept call that took it in.
        unsigned long round;
    };
    void TakeNewConnections();
    // Reads what the connection has sent; false when it is to be closed.
    bool ReadMore(Reading& reading);
    // What the connection may read now.
    size_t Room(const Reading& reading) const;
    // Closes a connection no longer read.
    void Drop(Reading& reading);
    // Stops counting size bytes held.
    void Release(size_t size);
    // Keeps a complete request to be handed out, or refuses it when the
    // waiting ones are at their bounds.
    void Keep(Reading& reading, HandOverRequest request);

    int fd_ = -1;
    std::string path_;
    std::deque<Reading> reading_;
    unsigned long round_ = 0;
    std::deque<std::unique_ptr<CquorinHandOverCall>> complete_;
    // The bytes read of every connection, and of the requests in complete_.
    size_t buffered_ = 0;
    // The part of buffered_ past each connection's allowance.
    size_t shared_ = 0;
    // The sizes of the requests in complete_, in their order, and their sum.
    std::deque<size_t> completeBytes_;
    size_t waitingBytes_ = 0;
};

// The second instance's side: connects (retrying for connectSeconds while the
// first instance is still starting), sends the request and waits up to
// answerSeconds for the answer. kHandOverNoAnswer when there is nobody to
// answer, no answer in time, or once *stop becomes non-zero (a signal
// handler's flag; null for none).
int SendHandOver(const std::string& folder, const HandOverRequest& request, int connectSeconds,
                 int answerSeconds, const volatile std::sig_atomic_t* stop = nullptr);

}  // namespace quorin
