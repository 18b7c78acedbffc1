#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "client/app/quorinInstanceChannel.h"
#include "platform/codePage.h"
#include "support/runtimeDir.h"
#include "support/tempDir.h"

namespace {

using namespace quorin;

using testsupport::RuntimeDir;
using Clock = std::chrono::steady_clock;

// A peer connected to the instance socket that sends what the test says.
int ConnectPeer(const std::string& folder) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = folder + "instance.sock";
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// An Accept that waited for a silent or trickling peer would hold the window
// for the peer's whole request deadline. Half of it shows that none waited,
// and holds where a single call of the sanitized build beside other test runs
// is preempted for a tenth of a second or more.
constexpr auto kNotHeldForAPeer =
    std::chrono::milliseconds(CquorinInstanceServer::kRequestDeadlineMs / 2);

// Calls Accept like the program's timer until a call comes or the time is
// up; the longest single Accept goes to longest (the time the window would
// be held).
std::unique_ptr<CquorinHandOverCall> AcceptWithin(CquorinInstanceServer& server, int ms,
                                                  Clock::duration* longest) {
    auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < deadline) {
        auto start = Clock::now();
        std::unique_ptr<CquorinHandOverCall> call = server.Accept();
        *longest = std::max(*longest, Clock::now() - start);
        if (call) {
            return call;
        }
        usleep(10000);
    }
    return nullptr;
}

// A first instance listening in a runtime folder of the test's own.
struct ListeningInstance {
    ListeningInstance() {
        listening = PrepareRuntimeFolder(&folder) == 0 && server.Listen(folder) == 0;
    }
    bool Listening() const { return listening; }

    testsupport::TempDir dir;
    RuntimeDir runtime{dir.Folder()};
    std::string folder;
    CquorinInstanceServer server;
    bool listening = false;
};

// Whether the peer's connection was closed by the server (EOF or reset).
bool ClosedByServer(int fd) {
    char byte = 0;
    for (int i = 0; i < 300; ++i) {
        ssize_t n = recv(fd, &byte, 1, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN)) {
            return true;
        }
        usleep(10000);
    }
    return false;
}

TEST(QuorinInstanceChannel, RequestsRoundTripAndMalformedOnesAreRefused) {
    HandOverRequest request{{"/tmp/a b.txt", "/", std::string("/x/\x83\x5c\n.qej", 10)}};
    std::string bytes = EncodeRequest(request);
    std::optional<HandOverRequest> back = DecodeRequest(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->files, request.files);

    EXPECT_FALSE(DecodeRequest("XXXX" + bytes.substr(4)));
    EXPECT_FALSE(DecodeRequest(bytes.substr(0, bytes.size() - 1)));
    EXPECT_FALSE(DecodeRequest(bytes + "!"));
    std::string huge = bytes.substr(0, 8) + std::string("\xFF\xFF\xFF\x7F", 4);
    EXPECT_FALSE(DecodeRequest(huge));
    EXPECT_TRUE(DecodeRequest(EncodeRequest({})));

    // The running instance opens what it is told: a name cut at a zero byte
    // would open another file, and a relative name would resolve against
    // the running program's folder, not the sender's.
    for (const std::string& name :
         {std::string("/tmp/a.txt\0.qej", 15), std::string("docs/a.txt"), std::string()}) {
        EXPECT_FALSE(DecodeRequest(EncodeRequest({{"/ok.txt", name}}))) << name;
    }
}

TEST(QuorinInstanceChannel, OnlyPeersOfTheSameUserAreAccepted) {
    EXPECT_TRUE(IsAcceptedPeer(1000, 1000));
    EXPECT_FALSE(IsAcceptedPeer(0, 1000));
    EXPECT_FALSE(IsAcceptedPeer(1001, 1000));
}

TEST(QuorinInstanceChannel, NamesBecomeAbsoluteAgainstTheCurrentFolder) {
    std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(MakeAbsolutePath("doc/a.txt"), here + "/doc/a.txt");
    EXPECT_EQ(MakeAbsolutePath("./b/../c.txt"), here + "/c.txt");
    EXPECT_EQ(MakeAbsolutePath("/abs/x.txt"), "/abs/x.txt");
}

// A name from the command line is UTF-8, as the system gives it; the
// program opens it by its Shift-JIS name.
TEST(QuorinInstanceChannel, ACommandLineNameBecomesTheProgramsAbsoluteName) {
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(ProgramPathOfArgument("北の光.txt"), plat::Sjis(here + "/北の光.txt"));
    EXPECT_EQ(ProgramPathOfArgument("/abs/x.txt"), "/abs/x.txt");
}

TEST(QuorinInstanceChannel, TheRuntimeFolderIsPrivate) {
    testsupport::TempDir dir;
    RuntimeDir runtime(dir.Folder());
    std::string folder;
    ASSERT_EQ(PrepareRuntimeFolder(&folder), 0);
    EXPECT_EQ(folder, dir.File("tolvane") + "/");
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// Without a runtime folder the name in the temporary folder is open to every
// user: one taken first by someone else (a folder others may enter, one of
// another owner, a link to a folder of the user's) is passed over for one in
// the user's own cache folder, the same at every start, so the lock still
// keeps a second instance out.
TEST(QuorinInstanceChannel, ATemporaryFolderNameTakenFirstIsPassedOver) {
    testsupport::TempDir dir;
    testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    testsupport::ScopedEnv tmp("TMPDIR", dir.File("tmp").c_str());
    testsupport::ScopedEnv cache("XDG_CACHE_HOME", dir.File("cache").c_str());
    ASSERT_EQ(mkdir(dir.File("tmp").c_str(), 01777), 0);
    ASSERT_EQ(mkdir(dir.File("mine").c_str(), 0700), 0);
    const std::string taken = dir.File("tmp/tolvane-" + std::to_string(getuid()));
    const std::function<void()> squatters[] = {
        [&] {
            EXPECT_EQ(mkdir(taken.c_str(), 0777), 0);
            EXPECT_EQ(chmod(taken.c_str(), 0777), 0);
        },
        [&] { EXPECT_EQ(symlink(dir.File("mine").c_str(), taken.c_str()), 0); },
        [&] {
            EXPECT_EQ(mkdir(taken.c_str(), 0700), 0);
            EXPECT_EQ(chown(taken.c_str(), 65534, 65534), 0);
        },
    };
    for (size_t i = 0; i < std::size(squatters); ++i) {
        if (i == 2 && getuid() != 0) {
            continue;  // only root can give a folder away
        }
        std::filesystem::remove_all(taken);
        squatters[i]();
        std::string folder;
        ASSERT_EQ(PrepareRuntimeFolder(&folder), 0) << i;
        EXPECT_TRUE(folder.starts_with(dir.File("cache/tolvane/instance-"))) << folder;
        struct stat info {};
        ASSERT_EQ(lstat(folder.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_EQ(info.st_uid, getuid());

        CquorinInstanceLock first;
        CquorinInstanceLock second;
        int error = 0;
        EXPECT_TRUE(first.Acquire(folder, &error));
        std::string again;
        ASSERT_EQ(PrepareRuntimeFolder(&again), 0);
        EXPECT_EQ(again, folder);
        EXPECT_FALSE(second.Acquire(again, &error));
    }
    // Nothing was written into the other user's folder or through the link.
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("mine")));
}

TEST(QuorinInstanceChannel, TheSecondLockFailsAndTheHandOverGetsTheRealResult) {
    testsupport::TempDir dir;
    RuntimeDir runtime(dir.Folder());
    std::string folder;
    ASSERT_EQ(PrepareRuntimeFolder(&folder), 0);

    CquorinInstanceLock first;
    CquorinInstanceLock second;
    int error = 0;
    EXPECT_TRUE(first.Acquire(folder, &error));
    EXPECT_EQ(error, 0);
    EXPECT_FALSE(second.Acquire(folder, &error));

    // Nobody listens yet: the second instance gives up after its wait.
    EXPECT_EQ(SendHandOver(folder, {}, 0, 5), kHandOverNoAnswer);

    CquorinInstanceServer server;
    ASSERT_EQ(server.Listen(folder), 0);
    EXPECT_EQ(server.Accept(), nullptr);

    int result = -1;
    std::thread client([&] { result = SendHandOver(folder, {{"/a.txt", "/b.txt"}}, 5, 5); });
    std::unique_ptr<CquorinHandOverCall> call;
    for (int i = 0; i < 500 && !call; ++i) {
        call = server.Accept();
        if (!call) {
            usleep(10000);
        }
    }
    ASSERT_TRUE(call);
    EXPECT_EQ(call->Request().files, (std::vector<std::string>{"/a.txt", "/b.txt"}));
    call->Answer(kHandOverFailed);
    client.join();
    EXPECT_EQ(result, kHandOverFailed);

    first.Release();
    EXPECT_TRUE(second.Acquire(folder, &error));
}

TEST(QuorinInstanceChannel, AConnectionThatSendsGarbageIsDroppedAndTheNextServed) {
    testsupport::TempDir dir;
    RuntimeDir runtime(dir.Folder());
    std::string folder;
    ASSERT_EQ(PrepareRuntimeFolder(&folder), 0);
    CquorinInstanceServer server;
    ASSERT_EQ(server.Listen(folder), 0);

    int garbage = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = folder + "instance.sock";
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(connect(garbage, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(write(garbage, "GARBAGE!", 8), 8);

    int result = -1;
    std::thread client([&] { result = SendHandOver(folder, {}, 5, 5); });
    std::unique_ptr<CquorinHandOverCall> call;
    for (int i = 0; i < 500 && !call; ++i) {
        call = server.Accept();
        if (!call) {
            usleep(10000);
        }
    }
    ASSERT_TRUE(call);
    EXPECT_TRUE(call->Request().files.empty());
    call->Answer(kHandOverOpened);
    client.join();
    EXPECT_EQ(result, kHandOverOpened);
    close(garbage);
}

// Silent and trickling peers can hold neither the window (each Accept is
// short) nor a real second start (served at once), and bytes after a
// complete request make it malformed.
TEST(QuorinInstanceChannel, MisbehavingPeersHoldNeitherTheWindowNorTheNextRequest) {
    ListeningInstance instance;
    ASSERT_TRUE(instance.Listening());
    const std::string& folder = instance.folder;
    CquorinInstanceServer& server = instance.server;

    std::vector<int> silent;
    for (int i = 0; i < 6; ++i) {
        silent.push_back(ConnectPeer(folder));
    }
    int trickler = ConnectPeer(folder);
    const std::string trickled = EncodeRequest({{"/slowly/arriving/name.txt"}});
    int trailing = ConnectPeer(folder);
    const std::string withTail = EncodeRequest({{"/a.txt"}}) + "/b.txt";
    ASSERT_EQ(write(trailing, withTail.data(), withTail.size()),
              static_cast<ssize_t>(withTail.size()));

    int result = -1;
    auto sent = Clock::now();
    std::thread client([&] { result = SendHandOver(folder, {{"/real.txt"}}, 5, 5); });
    Clock::duration longest{};
    size_t dripped = 0;
    std::unique_ptr<CquorinHandOverCall> call;
    while (!call && Clock::now() - sent < std::chrono::seconds(3)) {
        if (dripped < trickled.size()) {
            ASSERT_EQ(write(trickler, trickled.data() + dripped, 1), 1);
            ++dripped;
        }
        call = AcceptWithin(server, 10, &longest);
    }
    ASSERT_TRUE(call);
    EXPECT_LT(Clock::now() - sent, std::chrono::milliseconds(1000));
    EXPECT_EQ(call->Request().files, std::vector<std::string>{"/real.txt"});
    call->Answer(kHandOverOpened);
    client.join();
    EXPECT_EQ(result, kHandOverOpened);
    EXPECT_TRUE(ClosedByServer(trailing));

    // Past the deadline of a request the silent and trickling peers are
    // closed unanswered, and the window was never held for them.
    usleep(CquorinInstanceServer::kRequestDeadlineMs * 1000);
    EXPECT_FALSE(AcceptWithin(server, 100, &longest));
    EXPECT_LT(longest, kNotHeldForAPeer);
    for (int fd : silent) {
        EXPECT_TRUE(ClosedByServer(fd));
        close(fd);
    }
    EXPECT_TRUE(ClosedByServer(trickler));
    close(trickler);
    close(trailing);
}

// The load of a flood: a thousand silent connections at once; no Accept
// waits for one of them, and a real second start that comes in the middle of
// the flood is answered.
TEST(QuorinInstanceChannel, AThousandSilentConnectionsLeaveTheWindowAnswering) {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::min<rlim_t>(files.rlim_max, 4096);
    setrlimit(RLIMIT_NOFILE, &files);
    const int flood = files.rlim_cur >= 1200 ? 1000 : static_cast<int>(files.rlim_cur) - 200;

    ListeningInstance instance;
    ASSERT_TRUE(instance.Listening());
    const std::string& folder = instance.folder;
    CquorinInstanceServer& server = instance.server;
    std::vector<int> silent;
    for (int i = 0; i < flood / 2; ++i) {
        silent.push_back(ConnectPeer(folder));
    }
    int result = -1;
    std::thread client([&] { result = SendHandOver(folder, {{"/in/the/flood.txt"}}, 10, 10); });
    for (int i = flood / 2; i < flood; ++i) {
        silent.push_back(ConnectPeer(folder));
    }
    Clock::duration longest{};
    std::unique_ptr<CquorinHandOverCall> call = AcceptWithin(server, 5000, &longest);
    ASSERT_TRUE(call);
    call->Answer(kHandOverOpened);
    client.join();
    EXPECT_EQ(result, kHandOverOpened);
    EXPECT_LT(longest, kNotHeldForAPeer);
    for (int fd : silent) {
        close(fd);
    }
}

// Peers that stream a request without end hold at most their allowance
// each and a shared amount in all, while a real second start in the flood
// is served; once they are dropped nothing stays held.
TEST(QuorinInstanceChannel, StreamingPeersCannotRunTheMemoryUp) {
    ListeningInstance instance;
    ASSERT_TRUE(instance.Listening());
    const std::string& folder = instance.folder;
    CquorinInstanceServer& server = instance.server;

    // Each announces one name of nearly the largest size a request may have
    // and sends it for as long as the server takes it.
    const int streamers = 24;
    std::string header = "TLV1";
    for (uint32_t value : {1u, 16u * 1024 * 1024 - 64}) {
        for (int i = 0; i < 4; ++i) {
            header.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    }
    std::vector<int> peers;
    for (int i = 0; i < streamers; ++i) {
        peers.push_back(ConnectPeer(folder));
        ASSERT_GE(peers.back(), 0);
        ASSERT_EQ(write(peers.back(), header.data(), header.size()),
                  static_cast<ssize_t>(header.size()));
    }
    // A thread for each, blocking in its sends, streams as fast as the
    // server reads; a shutdown of the peer's side ends it.
    std::vector<std::thread> writers;
    for (int fd : peers) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        writers.emplace_back([fd] {
            const std::string chunk(1 << 20, '/');
            while (send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0) {
            }
        });
    }

    // The second start waits as long as the program's own does; until it
    // has come and every streamer has been read its allowance, or it has
    // given up, the test calls Accept as the program's timer does.
    std::atomic<int> result = -1;
    std::thread client([&] { result = SendHandOver(folder, {{"/real.txt"}}, 60, 60); });
    const size_t everyAllowance = streamers * CquorinInstanceServer::kReadAllowance;
    size_t most = 0;
    std::unique_ptr<CquorinHandOverCall> call;
    while ((!call || most <= everyAllowance) && result.load() < 0) {
        std::unique_ptr<CquorinHandOverCall> next = server.Accept();
        most = std::max(most, server.BufferedBytes());
        if (next) {
            call = std::move(next);
        }
        usleep(5000);
    }
    EXPECT_TRUE(call);
    if (call) {
        EXPECT_EQ(call->Request().files, std::vector<std::string>{"/real.txt"});
        call->Answer(kHandOverOpened);
    }
    client.join();
    EXPECT_EQ(result.load(), kHandOverOpened);
    EXPECT_GT(most, everyAllowance);
    EXPECT_LE(most, CquorinInstanceServer::kMaxSharedBytes +
                        (streamers + 1) * CquorinInstanceServer::kReadAllowance);

    for (int fd : peers) {
        shutdown(fd, SHUT_WR);
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    // The dropped requests' bytes go at the Accept after their deadline.
    const auto given = Clock::now() + std::chrono::minutes(1);
    do {
        usleep(CquorinInstanceServer::kRequestDeadlineMs * 1000 / 4);
        server.Accept();
    } while (server.BufferedBytes() > 0 && Clock::now() < given);
    EXPECT_EQ(server.BufferedBytes(), 0u);
    for (int fd : peers) {
        EXPECT_TRUE(ClosedByServer(fd));
        close(fd);
    }
}

// While a dialog holds the program, requests are answered "taken" and kept
// until it closes, but only so many and so many bytes of them: one more is
// refused at once, and what was kept is served in order afterwards.
TEST(QuorinInstanceChannel, RequestsKeptDuringADialogAreBoundedAndTheRestRefused) {
    ListeningInstance instance;
    ASSERT_TRUE(instance.Listening());
    CquorinInstanceServer& server = instance.server;
    const size_t bound = CquorinInstanceServer::kMaxWaitingCalls;

    // As the program's timer does while a dialog is open.
    auto sendWhileHeld = [&](const HandOverRequest& request) {
        std::atomic<int> result{-1};
        std::thread sender([&] { result = SendHandOver(instance.folder, request, 5, 20); });
        const auto start = Clock::now();
        while (result < 0 && Clock::now() - start < std::chrono::seconds(20)) {
            server.Poll();
            server.AnswerWaiting(kHandOverQueued);
            usleep(1000);
        }
        sender.join();
        return result.load();
    };
    for (size_t i = 0; i < bound; ++i) {
        ASSERT_EQ(sendWhileHeld({{"/kept" + std::to_string(i) + ".txt"}}), kHandOverQueued) << i;
    }
    EXPECT_EQ(sendWhileHeld({{"/one-too-many.txt"}}), kHandOverFailed);
    EXPECT_EQ(server.Waiting(), bound);

    std::vector<std::string> served;
    while (std::unique_ptr<CquorinHandOverCall> call = server.Accept()) {
        EXPECT_TRUE(call->IsAnswered());
        served.push_back(call->Request().files.at(0));
    }
    ASSERT_EQ(served.size(), bound);
    EXPECT_EQ(served.front(), "/kept0.txt");
    EXPECT_EQ(served.back(), "/kept" + std::to_string(bound - 1) + ".txt");
    EXPECT_EQ(server.BufferedBytes(), 0u);

    // Requests of a megabyte and a half: the bytes bound refuses one before
    // the count does. (Each comes within its deadline on a loaded machine.)
    const HandOverRequest large{{"/" + std::string(1536 * 1024, 'n')}};
    const size_t fit = CquorinInstanceServer::kMaxWaitingBytes / EncodeRequest(large).size();
    ASSERT_LT(fit, bound);
    for (size_t i = 0; i < fit; ++i) {
        ASSERT_EQ(sendWhileHeld(large), kHandOverQueued) << i;
    }
    EXPECT_EQ(sendWhileHeld(large), kHandOverFailed);
    EXPECT_EQ(server.Waiting(), fit);
    EXPECT_LE(server.WaitingBytes(), CquorinInstanceServer::kMaxWaitingBytes);
    while (server.Accept()) {
    }
    EXPECT_EQ(server.WaitingBytes(), 0u);
}

// The second start waits a bounded time for its answer, and stops at once
// when it is told to end (SIGTERM sets the flag).
TEST(QuorinInstanceChannel, TheSecondStartGivesUpInTimeAndWhenToldToStop) {
    ListeningInstance instance;
    ASSERT_TRUE(instance.Listening());
    const std::string& folder = instance.folder;
    CquorinInstanceServer& server = instance.server;

    auto start = Clock::now();
    int result = -1;
    std::thread waiting([&] { result = SendHandOver(folder, {{"/a.txt"}}, 5, 1); });
    Clock::duration longest{};
    std::unique_ptr<CquorinHandOverCall> unanswered = AcceptWithin(server, 3000, &longest);
    ASSERT_TRUE(unanswered);
    waiting.join();
    EXPECT_EQ(result, kHandOverNoAnswer);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    // The running instance sees that nobody waits any more.
    EXPECT_TRUE(unanswered->SenderGone());

    volatile std::sig_atomic_t stop = 0;
    start = Clock::now();
    std::thread stopped([&] { result = SendHandOver(folder, {{"/b.txt"}}, 5, 60, &stop); });
    std::unique_ptr<CquorinHandOverCall> held = AcceptWithin(server, 3000, &longest);
    ASSERT_TRUE(held);
    EXPECT_FALSE(held->SenderGone());
    stop = 1;
    stopped.join();
    EXPECT_EQ(result, kHandOverNoAnswer);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
