/*
 * Drives the add-in dispatcher against a second process that plays the add-in, over the real
 * channel. The peer's records raise notices on the channel's side, which do no more than count;
 * the test's thread then runs the dispatcher's handlers, and the recording host keeps what they
 * did. Replies go back through the channel and are read with the peer's recv command. The channel
 * is a single shared instance, so each test that opens it has to close it again.
 */
#include "client/modules/addin/quorinAddinDispatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "client/modules/addin/quorinAddinHost.h"
#include "client/modules/addin/tolvaneClientCommMgr.h"
#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"
#include "support/addinPeerProcess.h"

namespace {

using addintest::AddinPeer;
using addintest::UniqueProductKey;

// Stands in for the add-in's window. A direction of -1 means there is no window yet; asking with
// create set then gives it newWindowDirection, while a direction already set, such as 1, is kept.
class RecordingHost : public CquorinAddinHost {
  public:
    void SetAddinTitle(const std::string& title) override { titles.push_back(title); }
    int AddinWindowDirection(bool create) override {
        if (create && direction < 0) {
            direction = newWindowDirection;
        }
        return direction;
    }
    void SetAddinSentence(const std::string& text) override { sentences.push_back(text); }
    std::string AddinTranslation() override { return translation; }
    void RegisterAddinPair() override { ++registered; }
    void ShowStatus(const std::string& text) override { statuses.push_back(text); }

    int direction = -1;
    int newWindowDirection = 0;
    std::string translation;
    std::vector<std::string> titles;
    std::vector<std::string> sentences;
    std::vector<std::string> statuses;
    int registered = 0;
};

class RecordingDisplay : public CmsgDisplay {
  public:
    int Show(const CmsgMessage& message) override {
        shown.push_back(message);
        // Answers at once, so a message never holds up the test.
        return kMsgAnswerOk;
    }
    std::vector<CmsgMessage> shown;
};

// The channel's notices reach this "user-interface thread" (the test's) as
// they would through the toolkit's queue.
class AddinDispatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The program's side opens first, because an add-in cannot open a channel that no program
        // has made. The first callback tells of a record to take, the second of a failed send. The
        // peer opens as window 77, the target used throughout.
        ASSERT_TRUE(channel_.Init(key_.Key(), messages_,
                                  {[this] { Notice(&received_); }, [this] { Notice(&failed_); }}));
        ASSERT_EQ(peer_.Ask("open " + key_.Key() + " 77"), "open 0");
    }
    // The callbacks capture this fixture and the channel outlives it, so the channel is closed
    // before the counters and the mutex are destroyed.
    void TearDown() override { channel_.Close(); }

    void Notice(int* counter) {
        std::lock_guard<std::mutex> guard(mutex_);
        ++*counter;
        changed_.notify_all();
    }
    // Runs notices as they come until the condition holds or time is up.
    template <class Condition>
    bool RunUntil(Condition done, int ms = 3000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        std::unique_lock<std::mutex> lock(mutex_);
        while (!done()) {
            if (received_ > 0) {
                // Resetting to zero folds several waiting notices into one handler call. The mutex
                // is released during the call so that Notice can go on counting, and the condition
                // is tested again before any wait.
                received_ = 0;
                lock.unlock();
                dispatch_.OnReceiveData();
                lock.lock();
                continue;
            }
            if (failed_ > 0) {
                failed_ = 0;
                lock.unlock();
                dispatch_.OnSendFailed();
                lock.lock();
                continue;
            }
            if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) {
                // The condition gets one last look, as it may have come true just as the time ran
                // out.
                return done();
            }
        }
        return true;
    }
    // Runs the notices that come within the time.
    void RunFor(int ms) {
        // The condition is never true, so this always takes the full time; it suits checks that
        // something did not happen.
        RunUntil([] { return false; }, ms);
    }
    std::string PeerSends(const std::string& line) { return peer_.Ask(line); }

    UniqueProductKey key_;
    RecordingDisplay display_;
    CmsgApi messages_{display_};
    CtolvaneClientCommMgr& channel_ = CtolvaneClientCommMgr::GetInstance();
    RecordingHost host_;
    // Declared after host_ and channel_, because members are initialized in order and the
    // dispatcher is built from both.
    CquorinAddinDispatch dispatch_{host_, channel_};
    AddinPeer peer_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int received_ = 0;
    int failed_ = 0;
};

TEST_F(AddinDispatchTest, TitleAndSentenceGoToTheAddinWindowJoinedOnOneLine) {
    ASSERT_EQ(PeerSends("send 1 77 Report.docx"), "send 1");
    ASSERT_TRUE(RunUntil([&] { return !host_.titles.empty(); }));
    EXPECT_EQ(host_.titles, std::vector<std::string>{"Report.docx"});

    // Each run of breaks and blanks becomes one space, and those at the two ends go: the tab
    // before One and the blank and line break after six leave no trace.
    ASSERT_EQ(PeerSends("send 2 77 \\t One\\r\\ntwo\\vthree  four\\rfive\\nsix \\r\\n"), "send 1");
    ASSERT_TRUE(RunUntil([&] { return !host_.sentences.empty(); }));
    EXPECT_EQ(host_.sentences[0], "One two three four five six");
    EXPECT_EQ(host_.direction, 0) << "the add-in's window was made";

    // Only blanks: nothing reaches the window.
    ASSERT_EQ(PeerSends("send 2 77 \\r\\n  \\v"), "send 1");
    RunFor(300);
    EXPECT_EQ(host_.sentences.size(), 1u);
}

TEST_F(AddinDispatchTest, TheTranslationRepliesToTheRequestWithItsRealLength) {
    host_.direction = 1;
    host_.translation = "Translated.";
    ASSERT_EQ(PeerSends("send 3 77 "), "send 1");
    RunFor(300);
    // The answer lists command, target window, length and the bytes in hex: 11 bytes make 22
    // digits, with no padding from the fixed-size field.
    EXPECT_EQ(peer_.Ask("recv 2000"), "recv 3 77 11 5472616e736c617465642e");

    // An empty translation sends nothing.
    host_.translation.clear();
    ASSERT_EQ(PeerSends("send 3 77 "), "send 1");
    RunFor(300);
    EXPECT_EQ(peer_.Ask("recv 300"), "recv none");

    // Exactly the field goes; one byte more is refused and said so.
    host_.translation.assign(kTolvaneCommTextSize, 'x');
    ASSERT_EQ(PeerSends("send 3 77 "), "send 1");
    RunFor(300);
    const std::string answer = peer_.Ask("recv 2000");
    EXPECT_EQ(answer.substr(0, 15), "recv 3 77 4096 ");
    // The prefix is 15 characters and each byte takes two hex digits, so 4096 bytes give 15 + 8192
    // = 8207 characters.
    EXPECT_EQ(answer.size(), 15u + 2 * kTolvaneCommTextSize);

    host_.translation.push_back('y');
    ASSERT_EQ(PeerSends("send 3 77 "), "send 1");
    ASSERT_TRUE(RunUntil([&] { return !host_.statuses.empty(); }));
    EXPECT_EQ(peer_.Ask("recv 300"), "recv none");
}

TEST_F(AddinDispatchTest, TheStateAnswersTheWindowsDirectionAndNothingWithoutOne) {
    // The host's direction is still -1 here, and asking for the state must not make a window.
    ASSERT_EQ(PeerSends("send 4 77 "), "send 1");
    RunFor(300);
    EXPECT_EQ(peer_.Ask("recv 300"), "recv none");

    for (const auto& [direction, code] : {std::pair{1, "01"}, std::pair{0, "00"}}) {
        host_.direction = direction;
        ASSERT_EQ(PeerSends("send 4 77 "), "send 1");
        RunFor(300);
        // The reply is a single byte holding the direction, hence length 1 and two hex digits.
        EXPECT_EQ(peer_.Ask("recv 2000"), std::string("recv 4 77 1 ") + code);
    }
}

TEST_F(AddinDispatchTest, ControlCodesRegisterThePairAndTheFrameCommandsReachTheAddin) {
    host_.direction = 0;
    // Code 2 goes first to show that a control code other than 1 leaves the pair unregistered.
    ASSERT_EQ(PeerSends("code 5 77 2"), "send 1");
    RunFor(300);
    EXPECT_EQ(host_.registered, 0);
    ASSERT_EQ(PeerSends("code 5 77 1"), "send 1");
    ASSERT_TRUE(RunUntil([&] { return host_.registered == 1; }));

    for (ETolvaneCommControl code :
         {kCommControlNext, kCommControlPrev, kCommControlSend, kCommControlReplace}) {
        dispatch_.SendControl(code);
        // Target 0 addresses any add-in window. The leading 0 in the expected text holds only
        // while the codes stay single hex digits.
        EXPECT_EQ(peer_.Ask("recv 2000"), "recv 5 0 1 0" + std::to_string(code));
    }
}

TEST_F(AddinDispatchTest, ASendThatFindsTheChannelBusyRetriesThenSaysSo) {
    // The add-in's record occupies the channel and nobody takes it.
    ASSERT_EQ(PeerSends("send 1 77 waiting"), "send 1");
    // The title is still untaken, since handlers run only inside RunUntil, so this send cannot go
    // out yet.
    dispatch_.SendControl(kCommControlNext);
    // Taking the add-in's record frees the channel: the retry goes through.
    ASSERT_TRUE(RunUntil([&] { return !host_.titles.empty(); }));
    EXPECT_EQ(peer_.Ask("recv 2000"), "recv 5 0 1 01");
    EXPECT_TRUE(host_.statuses.empty());

    ASSERT_EQ(PeerSends("send 1 77 waiting"), "send 1");
    const auto start = std::chrono::steady_clock::now();
    dispatch_.SendControl(kCommControlPrev);
    std::unique_lock<std::mutex> lock(mutex_);
    // Waits on the counter directly: RunUntil would take the add-in's record, free the channel and
    // let the retry succeed. The predicate also catches a failure counted before the lock was
    // taken.
    ASSERT_TRUE(changed_.wait_for(lock, std::chrono::seconds(3), [&] { return failed_ > 0; }));
    EXPECT_GE(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(CtolvaneClientCommMgr::kSendRetryMs));
    // Unlocked first, then the handler is called by hand, since RunUntil is not there to do it.
    lock.unlock();
    dispatch_.OnSendFailed();
    EXPECT_EQ(host_.statuses.size(), 1u);
}

TEST(AddinChannelInitTest, AFailingChannelIsAWarningWithTheReason) {
    RecordingDisplay display;
    CmsgApi messages(display);
    CtolvaneClientCommMgr& channel = CtolvaneClientCommMgr::GetInstance();
    // The slash makes the key invalid. The next call has a valid key but no receive callback,
    // which is refused with a message of its own.
    EXPECT_FALSE(channel.Init("bad/key", messages, {[] {}, nullptr}));
    EXPECT_FALSE(channel.Init("TEST-NoWindow", messages, {nullptr, nullptr}));
    ASSERT_EQ(display.shown.size(), 2u);
    EXPECT_EQ(display.shown[0].style, kMsgStyleStartFailure);
    EXPECT_EQ(display.shown[0].text, plat::Sjis("共有メモリのオープンに失敗しました。"));
    EXPECT_EQ(display.shown[1].text, plat::Sjis("イベント受信ウィンドウの取得に失敗しました。"));
    EXPECT_FALSE(channel.IsOpen());
    // Closing a channel that never opened still succeeds.
    EXPECT_TRUE(channel.Close());
}

}  // namespace
