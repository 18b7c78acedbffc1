// Notices between the running programs of one user, in place of window
// messages broadcast to every top-level window: the close-all notices of
// the shared-file service and the notice that the translation set-up
// changed. Each listening program has a datagram socket in the user's
// runtime folder (see quorinInstanceChannel.h); a notice goes to every
// socket but the sender's own. A notice names the message and its sender,
// an opaque number (the sender's process id), never a pointer. The receiver
// takes the sender's user from the kernel and drops notices of other users.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace quorin {

struct DbroadcastNotice {
    std::string name;
    std::int64_t sender = 0;
};

// A notice's bytes: the name, a line feed and the sender in decimal.
std::string EncodeNotice(const DbroadcastNotice& notice);
// False for bytes that are not a notice.
bool DecodeNotice(std::string_view bytes, DbroadcastNotice* notice);

class CquorinBroadcastChannel {
  public:
    // Runs on the channel's own thread for every notice of the same user.
    using Handler = std::function<void(const DbroadcastNotice& notice)>;

    CquorinBroadcastChannel() = default;
    // Stops listening and removes the socket.
    ~CquorinBroadcastChannel();
    CquorinBroadcastChannel(const CquorinBroadcastChannel&) = delete;
    CquorinBroadcastChannel& operator=(const CquorinBroadcastChannel&) = delete;

    // Starts listening as the program of that sender number: 0, or an errno
    // value.
    int Listen(Handler handler, std::int64_t id = SelfId());
    void Stop();

    // This program's sender number.
    static std::int64_t SelfId();
    // Sends the notice to every listening program but the sender; answers
    // how many took it. Sockets of programs that are gone are removed.
    static int Send(std::string_view name, std::int64_t sender);

  private:
    void Receive();

    Handler handler_;
    int socket_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::string path_;
    std::thread thread_;
};

}  // namespace quorin
