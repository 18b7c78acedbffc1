#include "lib/addinChannel/tolvaneCommChannel.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "support/addinPeerProcess.h"
#include "support/addinRecordJudged.h"

// The tests' own way in to the clean-up's seam.
namespace plat {
struct SharedChannelMemorySeam {
    static void Set(std::function<void()> work) {
        SharedChannelMemory::afterJudged_ = std::move(work);
    }
};
}  // namespace plat

namespace {

using addintest::AddinPeer;
using addintest::UniqueProductKey;
using Clock = std::chrono::steady_clock;

// The program's side with a notice counter, as the user-interface thread
// would see the poll thread's notices.
class ProgramSide {
  public:
    explicit ProgramSide(const std::string& key) { opened_ = channel_.Open(key); }
    ~ProgramSide() { channel_.Close(); }

    int Opened() const { return opened_; }
    CtolvaneCommChannel& Channel() { return channel_; }
    void StartPolling(std::function<void()> sendFailed = nullptr) {
        channel_.StartPolling({[this] {
                                   std::lock_guard<std::mutex> guard(mutex_);
                                   ++notices_;
                                   changed_.notify_all();
                               },
                               std::move(sendFailed)});
    }
    // Waits for a notice and takes the record.
    bool ReceiveWithin(int ms, TolvaneCommData* record) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
        std::unique_lock<std::mutex> lock(mutex_);
        while (!channel_.Receive(record)) {
            const int seen = notices_;
            if (!changed_.wait_until(lock, deadline, [&] { return notices_ != seen; })) {
                return false;
            }
        }
        return true;
    }

  private:
    CtolvaneCommChannel channel_{kCommFromProgram};
    int opened_ = -1;
    std::mutex mutex_;
    std::condition_variable changed_;
    int notices_ = 0;
};

TolvaneCommData Record(int command, const std::string& text, int target = 0) {
    TolvaneCommData record;
    record.command = command;
    record.targetWindow = target;
    SetCommText(&record, text);
    return record;
}

// Whether the poll thread told of a failed send within ms.
bool FailedWithin(const std::atomic<int>& failed, int ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    while (failed == 0 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return failed != 0;
}

// Sends until the channel takes the record (a record given up frees it).
bool SendWithin(CtolvaneCommChannel& channel, const TolvaneCommData& record, int ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    while (!channel.Send(record)) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class TolvaneCommChannelTest : public ::testing::Test {
  protected:
    UniqueProductKey key_;
};

TEST_F(TolvaneCommChannelTest, RecordsTravelBothWaysAndTheChannelTakesOneAtATime) {
    ProgramSide program(key_.Key());
    ASSERT_EQ(program.Opened(), 0);
    program.StartPolling();
    AddinPeer peer;
    ASSERT_EQ(peer.Ask("open " + key_.Key()), "open 0");

    ASSERT_EQ(peer.Ask("send 2 77 Hello."), "send 1");
    // The add-in's record holds the channel until the program takes it.
    EXPECT_FALSE(program.Channel().Send(Record(5, "x")));
    EXPECT_EQ(peer.Ask("send 2 77 Second."), "send 0");
    TolvaneCommData record;
    ASSERT_TRUE(program.ReceiveWithin(2000, &record));
    EXPECT_EQ(record.direction, kCommFromAddin);
    EXPECT_EQ(record.targetWindow, 77);
    EXPECT_EQ(record.command, 2);
    EXPECT_EQ(CommText(record), "Hello.");
    // A second notice of the same record finds it taken.
    EXPECT_FALSE(program.Channel().Receive(&record));

    ASSERT_TRUE(program.Channel().Send(Record(3, "Bonjour.", 77)));
    // The program's own record is not for the program.
    EXPECT_FALSE(program.Channel().Receive(&record));
    EXPECT_EQ(peer.Ask("recv 2000"), "recv 3 77 8 " + std::string("426f6e6a6f75722e"));
    EXPECT_EQ(peer.Ask("recv 300"), "recv none");
    EXPECT_TRUE(SendWithin(program.Channel(), Record(5, "x"), 500));
}

// A record kept for retry goes before a later one: the add-in's request for
// the translation sent while its sentence waited for the busy channel would
// be answered with the sentence before it.
TEST_F(TolvaneCommChannelTest, ARecordKeptForRetryGoesBeforeALaterOne) {
    ProgramSide program(key_.Key());
    ASSERT_EQ(program.Opened(), 0);
    program.StartPolling();
    CtolvaneCommChannel addin(kCommFromAddin);
    ASSERT_EQ(addin.Open(key_.Key()), 0);
    ASSERT_TRUE(program.Channel().Send(Record(5, "busy")));
    addin.SendOrRetry(Record(2, "The sentence."), 60000);
    TolvaneCommData record;
    ASSERT_TRUE(addin.Receive(&record));
    // The channel is free, but the kept sentence has not gone yet.
    EXPECT_FALSE(addin.Send(Record(3, "request")));

    addin.StartPolling({nullptr, nullptr});
    ASSERT_TRUE(program.ReceiveWithin(60000, &record));
    EXPECT_EQ(CommText(record), "The sentence.");
    ASSERT_TRUE(SendWithin(addin, Record(3, "request"), 60000));
    ASSERT_TRUE(program.ReceiveWithin(60000, &record));
    EXPECT_EQ(record.command, 3);
    addin.Close();
}

TEST_F(TolvaneCommChannelTest, TheAddinTakesRecordsForAnyWindowOrItsOwnOnly) {
    ProgramSide program(key_.Key());
    program.StartPolling();
    AddinPeer peer;
    ASSERT_EQ(peer.Ask("open " + key_.Key() + " 77"), "open 0");

    ASSERT_TRUE(program.Channel().Send(Record(3, "A", 55)));
    EXPECT_EQ(peer.Ask("recv 300"), "recv none");
    // Left in place for its window, and given up after the acknowledge time.
    ASSERT_TRUE(SendWithin(program.Channel(), Record(3, "B", 0), 3000));
    EXPECT_EQ(peer.Ask("recv 2000"), "recv 3 0 1 42");
}

// No add-in is known to be there (add-ins keep no presence): the program's
// record is given up, and the program told, so that the user learns the
// word processor did nothing.
TEST_F(TolvaneCommChannelTest, ARecordNobodyTakesIsGivenUpAfterTheAcknowledgeTimeAndReported) {
    ProgramSide program(key_.Key());
    std::atomic<int> failed{0};
    program.StartPolling([&failed] { ++failed; });
    const auto sent = Clock::now();
    program.Channel().SendOrRetry(Record(5, "x"), 1000);
    ASSERT_TRUE(SendWithin(program.Channel(), Record(5, "y"), 3000));
    const auto freed = Clock::now() - sent;
    EXPECT_GE(freed, std::chrono::milliseconds(CtolvaneCommChannel::kAckTimeoutMs));
    EXPECT_LT(freed, std::chrono::milliseconds(CtolvaneCommChannel::kAckTimeoutMs + 900));
    EXPECT_TRUE(FailedWithin(failed, 2000));
}

// The program alive but busy past the acknowledge time (a long layout, a
// modal step, a loaded machine) still gets the add-in's record: given up,
// the user's sentence would vanish without a word. Once the program has
// gone, a record left waiting is given up at once and its sender told.
TEST_F(TolvaneCommChannelTest, TheAddinsRecordWaitsForABusyProgramUntilItIsGone) {
    ProgramSide program(key_.Key());
    ASSERT_EQ(program.Opened(), 0);
    CtolvaneCommChannel addin(kCommFromAddin);
    ASSERT_EQ(addin.Open(key_.Key()), 0);
    std::atomic<int> failed{0};
    addin.StartPolling({nullptr, [&failed] { ++failed; }});

    addin.SendOrRetry(Record(2, "The sentence."), 1000);
    ASSERT_TRUE(addintest::WaitRecordJudged(key_.Key(), 10000));
    EXPECT_FALSE(program.Channel().Send(Record(5, "x"))) << "the sentence was given up";
    program.StartPolling();
    TolvaneCommData record;
    ASSERT_TRUE(program.ReceiveWithin(5000, &record));
    EXPECT_EQ(CommText(record), "The sentence.");
    EXPECT_EQ(failed, 0);

    addin.SendOrRetry(Record(2, "Unanswered."), 1000);
    ASSERT_TRUE(addintest::WaitRecordJudged(key_.Key(), 10000));
    program.Channel().Close();
    EXPECT_TRUE(FailedWithin(failed, 5000));
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(addin.Send(Record(2, "free")));
    addin.Close();
}

TEST_F(TolvaneCommChannelTest, APeerKilledWhileHoldingTheLockOrTheChannelIsRecovered) {
    ProgramSide program(key_.Key());
    ASSERT_EQ(program.Opened(), 0);
    {
        AddinPeer peer;
        ASSERT_EQ(peer.Ask("hold " + key_.Key()), "held");
        peer.Kill();
    }
    const auto start = Clock::now();
    EXPECT_TRUE(program.Channel().Send(Record(5, "after a dead lock holder")));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));

    ProgramSide restarted(key_.Key());
    ASSERT_EQ(restarted.Opened(), 0);
    {
        AddinPeer peer;
        ASSERT_EQ(peer.Ask("open " + key_.Key()), "open 0");
        // The program's record outlived the restart and is still in flight.
        EXPECT_EQ(peer.Ask("send 2 0 blocked"), "send 0");
        ASSERT_EQ(peer.Ask("recv 2000").substr(0, 6), "recv 5");
        ASSERT_EQ(peer.Ask("send 2 0 dying"), "send 1");
        peer.Kill();
    }
    // The dead peer's record held the channel: a new start frees it at once
    // and does not hand the program a record of a process that is gone.
    ProgramSide third(key_.Key());
    ASSERT_EQ(third.Opened(), 0);
    TolvaneCommData record;
    EXPECT_FALSE(third.Channel().Receive(&record));
    EXPECT_TRUE(third.Channel().Send(Record(5, "free again")));
}

TEST_F(TolvaneCommChannelTest, ARestartKeepsARecordInFlightOfALivePeer) {
    ProgramSide first(key_.Key());
    AddinPeer peer;
    ASSERT_EQ(peer.Ask("open " + key_.Key()), "open 0");
    ASSERT_EQ(peer.Ask("send 1 0 Title"), "send 1");
    first.Channel().Close();

    ProgramSide second(key_.Key());
    second.StartPolling();
    TolvaneCommData record;
    ASSERT_TRUE(second.ReceiveWithin(1000, &record));
    EXPECT_EQ(CommText(record), "Title");
}

TEST_F(TolvaneCommChannelTest, TheBlockIsTheUsersOnly) {
    ProgramSide program(key_.Key());
    ASSERT_EQ(program.Opened(), 0);
    const std::string name = key_.ObjectName();
    EXPECT_EQ(name.substr(name.rfind('.') + 1), std::to_string(geteuid()));
    struct stat status {};
    ASSERT_EQ(stat(("/dev/shm" + name).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(status.st_uid, geteuid());

    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        const pid_t child = fork();
        if (child == 0) {
            if (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) {
                _exit(2);
            }
            const int fd = shm_open(name.c_str(), O_RDWR, 0);
            _exit(fd < 0 && errno == EACCES ? 0 : 1);
        }
        int exitStatus = 0;
        ASSERT_EQ(waitpid(child, &exitStatus, 0), child);
        EXPECT_TRUE(WIFEXITED(exitStatus));
        EXPECT_EQ(WEXITSTATUS(exitStatus), 0) << "another user opened the block";
    }
}

TEST_F(TolvaneCommChannelTest, ABlockOthersMayReachIsRefused) {
    const std::string name = key_.ObjectName();
    const int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fchmod(fd, 0666), 0);
    close(fd);
    CtolvaneCommChannel program(kCommFromProgram);
    EXPECT_EQ(program.Open(key_.Key()), EPERM);
    CtolvaneCommChannel addin(kCommFromAddin);
    EXPECT_EQ(addin.Open(key_.Key()), EPERM);

    CtolvaneCommChannel withSlash(kCommFromProgram);
    EXPECT_EQ(withSlash.Open("a/b"), EINVAL);
}

TEST_F(TolvaneCommChannelTest, TheAddinCannotOpenBeforeTheProgram) {
    CtolvaneCommChannel addin(kCommFromAddin);
    EXPECT_EQ(addin.Open(key_.Key()), ENOENT);
    EXPECT_FALSE(addin.Send(Record(2, "x")));
}

// The program's presence record: its process while it runs, whether its
// window shows, and a generation that changes with every start of the
// program; a program that ended or died is absent.
TEST_F(TolvaneCommChannelTest, TheProgramsPresenceRecordFollowsItsStartsWindowAndEnd) {
    auto first = std::make_unique<ProgramSide>(key_.Key());
    ASSERT_EQ(first->Opened(), 0);
    CtolvaneCommChannel addin(kCommFromAddin);
    ASSERT_EQ(addin.Open(key_.Key()), 0);
    TolvaneCommPresence presence = addin.ReadPresence();
    EXPECT_EQ(presence.pid, static_cast<std::uint32_t>(getpid()));
    EXPECT_FALSE(presence.visible);
    first->Channel().SetProgramVisible(true);
    EXPECT_TRUE(addin.ReadPresence().visible);
    // The add-in cannot claim the program's place.
    addin.SetProgramVisible(false);
    EXPECT_TRUE(addin.ReadPresence().visible);

    first.reset();
    EXPECT_EQ(addin.ReadPresence().pid, 0u);
    EXPECT_FALSE(addin.ReadPresence().visible);
    // The next program makes a block of its own, which the add-in attaches to.
    ProgramSide second(key_.Key());
    addin.Close();
    ASSERT_EQ(addin.Open(key_.Key()), 0);
    EXPECT_NE(addin.ReadPresence().generation, presence.generation);

    // A program killed outright leaves its record behind; its process is gone.
    const pid_t child = fork();
    if (child == 0) {
        CtolvaneCommChannel program(kCommFromProgram);
        program.Open(key_.Key());
        program.SetProgramVisible(true);
        _exit(0);
    }
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    EXPECT_EQ(addin.ReadPresence().pid, 0u);
    EXPECT_FALSE(addin.ReadPresence().visible);
}

// The block goes when the program ends; one a program killed outright left,
// of this runtime folder or of another, goes when the next program starts.
TEST_F(TolvaneCommChannelTest, TheBlockGoesWithTheProgramAndAStaleOneAtTheNextStart) {
    const std::string own = "/dev/shm" + key_.ObjectName();
    auto exists = [](const std::string& path) {
        struct stat status {};
        return stat(path.c_str(), &status) == 0;
    };
    {
        ProgramSide program(key_.Key());
        ASSERT_EQ(program.Opened(), 0);
        EXPECT_TRUE(exists(own));
    }
    EXPECT_FALSE(exists(own));

    auto killedProgram = [&](const char* runtime) {
        const pid_t child = fork();
        if (child == 0) {
            if (runtime != nullptr) {
                setenv("XDG_RUNTIME_DIR", runtime, 1);
            }
            CtolvaneCommChannel program(kCommFromProgram);
            _exit(program.Open(key_.Key()) == 0 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_EQ(WEXITSTATUS(status), 0);
    };
    // The blocks of the test's key in /dev/shm, of any runtime folder.
    auto blocks = [&] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator("/dev/shm")) {
            if (entry.path().filename().string().starts_with(key_.Key() + ".")) {
                found.push_back("/" + entry.path().filename().string());
            }
        }
        return found;
    };
    killedProgram("/tmp/tolvane-other-runtime-folder");
    ASSERT_EQ(blocks().size(), 1u);
    EXPECT_FALSE(exists(own));
    {
        ProgramSide next(key_.Key());
        ASSERT_EQ(next.Opened(), 0);
        EXPECT_EQ(blocks(), std::vector<std::string>{key_.ObjectName()});
    }

    killedProgram(nullptr);
    struct stat before {};
    ASSERT_EQ(stat(own.c_str(), &before), 0);
    {
        ProgramSide next(key_.Key());
        ASSERT_EQ(next.Opened(), 0);
        struct stat after {};
        ASSERT_EQ(stat(own.c_str(), &after), 0);
        EXPECT_NE(after.st_ino, before.st_ino) << "the stale block was used again";
    }

    // Two programs start at once after one was killed outright: the other
    // removes the stale block and makes its own under the name after this
    // one judged the stale block. The block is removed only while its name
    // names the block judged, so the other's stays, and both use it.
    killedProgram(nullptr);
    std::unique_ptr<ProgramSide> other;
    struct stat made {};
    bool raced = false;
    plat::SharedChannelMemorySeam::Set([&] {
        if (!raced) {
            raced = true;
            other = std::make_unique<ProgramSide>(key_.Key());
            stat(own.c_str(), &made);
        }
    });
    ProgramSide late(key_.Key());
    plat::SharedChannelMemorySeam::Set(nullptr);
    ASSERT_TRUE(raced) << "no stale block was judged";
    ASSERT_EQ(other->Opened(), 0);
    ASSERT_EQ(late.Opened(), 0);
    struct stat now {};
    ASSERT_EQ(stat(own.c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, made.st_ino) << "the other program's block was removed";
}

// A peer that is alive but stopped while it holds the block's lock (the
// load: held for seconds) holds no call of the program's longer than the
// lock's wait; sends fail and a send kept for retry is reported failed.
TEST_F(TolvaneCommChannelTest, APeerStuckHoldingTheLockHoldsNoCallOfTheProgram) {
    CtolvaneCommChannel program(kCommFromProgram);
    ASSERT_EQ(program.Open(key_.Key()), 0);
    std::atomic<int> failed{0};
    program.StartPolling({[] {}, [&failed] { ++failed; }});
    AddinPeer peer;
    ASSERT_EQ(peer.Ask("hold " + key_.Key()), "held");

    Clock::duration longest{};
    const auto held = Clock::now();
    TolvaneCommData record;
    program.SendOrRetry(Record(3, "kept for retry"), 1000);
    while (Clock::now() - held < std::chrono::seconds(3)) {
        auto start = Clock::now();
        EXPECT_FALSE(program.Send(Record(5, "while stuck")));
        longest = std::max(longest, Clock::now() - start);
        start = Clock::now();
        EXPECT_FALSE(program.Receive(&record));
        longest = std::max(longest, Clock::now() - start);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Far below the peer's hold, and roomy for a loaded sanitized run: a call
    // that waited for the lock would take the whole three seconds.
    EXPECT_LT(longest, std::chrono::seconds(1));
    EXPECT_EQ(failed, 1);
    // The stuck program ends: its lock is repaired and the channel works.
    peer.Kill();
    EXPECT_TRUE(SendWithin(program, Record(5, "after"), 1000));
    program.Close();
}

// A record flagged as the add-in's that the add-in did not write is cleared
// at its first notice and reported once, not announced at every poll.
TEST_F(TolvaneCommChannelTest, AMalformedRecordIsClearedAndReportedOnce) {
    CtolvaneCommChannel program(kCommFromProgram);
    ASSERT_EQ(program.Open(key_.Key()), 0);
    std::atomic<int> notices{0};
    std::atomic<int> dropped{0};
    program.SetDroppedNotice([&dropped] { ++dropped; });
    program.StartPolling({[&notices] { ++notices; }, nullptr});

    // A forger writes into the block directly: the record says it comes
    // from the program, its flag (word 0: 1 + writer) says the add-in.
    plat::SharedChannelMemory forger;
    ASSERT_EQ(forger.Open(key_.Key() + ".TolvaneComm.FileMap", kTolvaneCommDataSize,
                          plat::SharedChannelMemory::OpenMode::kAttachOnly),
              0);
    ASSERT_EQ(forger.Lock(), plat::SharedChannelMemory::LockResult::kLocked);
    TolvaneCommData forged = Record(2, "not the add-in's");
    forged.direction = kCommFromProgram;
    WriteTolvaneCommData(forged, forger.Data().first<kTolvaneCommDataSize>());
    forger.Word(0).store(static_cast<std::uint32_t>(kCommFromAddin) + 1);
    forger.Unlock();

    const auto deadline = Clock::now() + std::chrono::seconds(2);
    while (notices == 0 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GT(notices, 0);
    TolvaneCommData record;
    EXPECT_FALSE(program.Receive(&record));
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(forger.Word(0).load(), 0u);
    const int seen = notices;
    std::this_thread::sleep_for(std::chrono::milliseconds(5 * CtolvaneCommChannel::kPollMs));
    EXPECT_LE(notices - seen, 1);
    EXPECT_TRUE(program.Send(Record(5, "free")));
    program.Close();
}

}  // namespace
