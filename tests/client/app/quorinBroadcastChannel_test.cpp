/*
 * Checks the notices that running programs send each other through datagram sockets in a shared
 * runtime folder. A notice is encoded as a name and a sender number, sent to each listening socket
 * but the sender's own, and passed to the handler given to Listen. The tests point the runtime
 * folder at a temporary one and collect what arrives in an Inbox.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "client/app/quorinBroadcastChannel.h"
#include "support/runtimeDir.h"
#include "support/tempDir.h"

namespace {

using namespace quorin;

using testsupport::RuntimeDir;

// Collects notices under a lock, so the handler may run on a different thread from the test. The
// handler keeps a pointer to the inbox, which must therefore outlive the channel using it.
class Inbox {
  public:
    CquorinBroadcastChannel::Handler Handler() {
        return [this](const DbroadcastNotice& notice) {
            std::lock_guard<std::mutex> lock(mutex_);
            notices_.push_back(notice);
            ready_.notify_all();
        };
    }
    std::vector<DbroadcastNotice> WaitFor(size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate also covers notices that arrived before the wait began. After five seconds
        // whatever has come is returned, so a lost notice shows up as a wrong count and not as a
        // hang.
        ready_.wait_for(lock, std::chrono::seconds(5), [&] { return notices_.size() >= count; });
        return notices_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<DbroadcastNotice> notices_;
};

TEST(BroadcastNotice, CarriesANameAndASenderNumberOnly) {
    DbroadcastNotice notice;
    ASSERT_TRUE(DecodeNotice(EncodeNotice({"VN_BROADCAST_CLOSE_ALL_USER_DICT", 4242}), &notice));
    EXPECT_EQ(notice.name, "VN_BROADCAST_CLOSE_ALL_USER_DICT");
    EXPECT_EQ(notice.sender, 4242);
    // Refused are an empty text, a missing separator, an empty name, an empty number, and a number
    // with anything but digits around it.
    for (const char* bad : {"", "NAME", "\n12", "NAME\n", "NAME\n12x", "NAME\n 12"}) {
        EXPECT_FALSE(DecodeNotice(bad, &notice)) << bad;
    }
}

TEST(BroadcastChannel, ANoticeReachesEveryOtherProgramButNotItsSender) {
    testsupport::TempDir dir;
    RuntimeDir runtime(dir.Path().string());
    // Declared before the channels, so the inboxes are destroyed after them.
    Inbox first;
    Inbox second;
    CquorinBroadcastChannel a;
    CquorinBroadcastChannel b;
    ASSERT_EQ(a.Listen(first.Handler(), 101), 0);
    ASSERT_EQ(b.Listen(second.Handler(), 102), 0);

    // Send returns the number of programs reached: 102 is counted, and 101 is left out as the
    // sender.
    EXPECT_EQ(CquorinBroadcastChannel::Send("VN_BROADCAST_CLOSE_ALL_USER_TMDB", 101), 1);
    const std::vector<DbroadcastNotice> got = second.WaitFor(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].name, "VN_BROADCAST_CLOSE_ALL_USER_TMDB");
    EXPECT_EQ(got[0].sender, 101);

    // A program that is gone leaves a socket nobody reads: it is removed.
    b.Stop();
    const std::string stale = dir.File("tolvane/notices/notice-103");
    {
        int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, stale.c_str(), sizeof(address.sun_path) - 1);
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        // Closing a bound socket does not remove its file, which is just what a program that ended
        // abruptly leaves behind.
        close(fd);
    }
    // Only 101 is still listening, so the count is 1; the dead socket of 103 is not counted.
    EXPECT_EQ(CquorinBroadcastChannel::Send("VN_BROADCAST_TRAN_SETUP_CHANGED", 102), 1);
    EXPECT_EQ(first.WaitFor(1).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_FALSE(std::filesystem::exists(dir.File("tolvane/notices/notice-102")));
}

}  // namespace
