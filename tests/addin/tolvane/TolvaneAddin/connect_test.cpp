// The connect object with a fake word processor and the program's side of
// the channel: editions, the program's presence, starting the program and
// the caption.
#include <chrono>
#include <thread>

#include "addinTestFixture.h"
#include "addinTestProgram.h"
#include "support/addinPeerProcess.h"
#include "support/addinRecordJudged.h"

namespace addinconnect {

using addintest::ConnectFixture;
using addintest::TestProgram;
using plat::Sjis;

class ConnectTest : public ConnectFixture {};

bool SentenceButtonsEnabled(addintest::FakeAddinHost& host, bool enabled) {
    for (EaddinButton button : {EaddinButton::kNext, EaddinButton::kForward, EaddinButton::kSend,
                                EaddinButton::kReceive}) {
        if (host.enabled[button] != enabled) {
            return false;
        }
    }
    return true;
}

TEST_F(ConnectTest, TheChosenEditionIsKeptAndAMissingOneFallsBackToTheFirst) {
    InstallEdition(addintest::kStandardKey, "Tolvane Standard", "/opt/std/tolvane");
    InstallEdition(addintest::kBioKey, "Tolvane Bio", "/opt/bio/tolvane");
    installed_ = true;
    user_.WriteString("ClientName", "Tolvane Bio");
    CConnect& connect = Connect();
    EXPECT_EQ(host_.editionNames, (std::vector<std::string>{"Tolvane Standard", "Tolvane Bio"}));
    EXPECT_EQ(host_.chosenEdition, 1);
    EXPECT_EQ(connect.SelectedProductKey(), addintest::kBioKey);

    connect.OnEditionClick(0);
    EXPECT_EQ(host_.chosenEdition, 0);
    EXPECT_EQ(user_.GetString("ClientName", ""), "Tolvane Standard");
    connect.OnEditionClick(5);
    EXPECT_EQ(host_.chosenEdition, 0);
    connect.OnDisconnection();
    EXPECT_FALSE(connect.IsRunning());

    // An edition that is no longer installed: the first one is chosen, and
    // kept at disconnection though nothing was clicked.
    user_.WriteString("ClientName", "Tolvane Legal");
    Connect();
    EXPECT_EQ(host_.chosenEdition, 0);
    connect_->OnDisconnection();
    EXPECT_EQ(user_.GetString("ClientName", ""), "Tolvane Standard");
}

TEST_F(ConnectTest, TheSentenceButtonsFollowTheProgramsWindow) {
    CConnect& connect = Connect();
    for (EaddinButton button :
         {EaddinButton::kRun, EaddinButton::kOptimize, EaddinButton::kOption}) {
        EXPECT_TRUE(host_.enabled[button]);
    }
    // Never started: nothing to attach to.
    host_.PumpUntil(
        connect, [] { return false; }, 150);
    EXPECT_FALSE(connect.IsProgramPresent());
    EXPECT_TRUE(SentenceButtonsEnabled(host_, false));

    auto program = std::make_unique<TestProgram>(addintest::kStandardKey, false);
    ASSERT_EQ(program->Opened(), 0);
    host_.PumpUntil(
        connect, [] { return false; }, 150);
    EXPECT_FALSE(connect.IsProgramPresent()) << "a hidden window is no program to work with";

    program->SetVisible(true);
    ASSERT_TRUE(WaitPresent(true));
    EXPECT_TRUE(SentenceButtonsEnabled(host_, true));

    program.reset();
    ASSERT_TRUE(WaitPresent(false));
    EXPECT_TRUE(SentenceButtonsEnabled(host_, false));
    // A program that starts again is seen again.
    TestProgram again(addintest::kStandardKey);
    EXPECT_TRUE(WaitPresent(true));
}

TEST_F(ConnectTest, TheRunButtonStartsOrRaisesTheProgramAndSaysWhatFailed) {
    InstallEdition(addintest::kStandardKey, "Tolvane Standard", "");
    installed_ = true;
    CConnect& connect = Connect();
    connect.OnRunBtnClick();
    EXPECT_TRUE(host_.launched.empty());
    ASSERT_EQ(host_.messages.size(), 1u);
    connect.OnDisconnection();

    InstallEdition(addintest::kStandardKey, "Tolvane Standard", "/opt/tolvane/bin/tolvane");
    Connect();
    host_.launchSucceeds = false;
    connect_->OnRunBtnClick();
    EXPECT_EQ(host_.launched.size(), 1u);
    ASSERT_EQ(host_.messages.size(), 2u);
    EXPECT_NE(host_.messages[1].find("/opt/tolvane/bin/tolvane"), std::string::npos);
    // A failed start enables nothing.
    EXPECT_TRUE(SentenceButtonsEnabled(host_, false));

    host_.launchSucceeds = true;
    connect_->OnRunBtnClick();
    EXPECT_EQ(host_.launched.size(), 2u);
    TestProgram program(addintest::kStandardKey);
    ASSERT_TRUE(WaitPresent(true));
    // The caption goes as soon as the program is there.
    EXPECT_TRUE(host_.PumpUntil(
        *connect_, [&] { return program.WaitFor(kCommSetTitle, 0); }, addintest::kStateWaitMs));
    connect_->OnRunBtnClick();
    EXPECT_EQ(host_.launched.size(), 2u);
    EXPECT_EQ(host_.raised, (std::vector<std::string>{"/opt/tolvane/bin/tolvane"}));
}

TEST_F(ConnectTest, ACaptionTheBusyChannelRefusedIsSentOnceItFrees) {
    TestProgram program(addintest::kStandardKey);
    CConnect& connect = Connect();
    ASSERT_TRUE(WaitPresent(true));
    TolvaneCommData title;
    ASSERT_TRUE(host_.PumpUntil(
        connect, [&] { return program.WaitFor(kCommSetTitle, 0, &title); },
        addintest::kStateWaitMs));
    EXPECT_EQ(CommText(title), "Report.odt");

    program.SetTaking(false);
    // Holds the channel: the program takes nothing meanwhile.
    TolvaneCommData held;
    held.command = kCommQueryState;
    ASSERT_TRUE(channel_.Send(held));
    host_.caption = Sjis("報告書.odt");
    host_.PumpUntil(
        connect, [] { return false; }, 200);
    const std::size_t before = program.Received().size();
    program.SetTaking(true);
    ASSERT_TRUE(host_.PumpUntil(
        connect, [&] { return program.WaitFor(kCommSetTitle, 0, &title, before); },
        addintest::kStateWaitMs));
    EXPECT_EQ(CommText(title), Sjis("報告書.odt"));
}

// The manager's own rules: one record at a time, a record the program,
// running but busy, leaves past the acknowledge time kept for it (the late
// program takes it, then the record sent after), and the program's records
// for another word processor left alone.
TEST_F(ConnectTest, TheChannelTakesOneRecordAtATimeAndOnlyThisAddinsReplies) {
    TestProgram program(addintest::kStandardKey);
    ASSERT_TRUE(channel_.Open(addintest::kStandardKey));
    program.SetTaking(false);
    TolvaneCommData record;
    record.command = kCommSendText;
    SetCommText(&record, "first");
    ASSERT_TRUE(channel_.Send(record));
    SetCommText(&record, "second");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(channel_.Send(record));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));

    ASSERT_TRUE(addintest::WaitRecordJudged(addintest::kStandardKey, 10000));
    EXPECT_FALSE(channel_.Send(record)) << "the first record was given up";
    program.SetTaking(true);
    TolvaneCommData taken;
    ASSERT_TRUE(program.WaitFor(kCommSendText, 5000, &taken));
    EXPECT_EQ(CommText(taken), "first");
    for (int i = 0; i < 100 && !channel_.Send(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(program.WaitFor(kCommSendText, 2000, &taken, 1));
    EXPECT_EQ(CommText(taken), "second");
    EXPECT_EQ(program.Received().size(), 2u);

    // A reply for another word processor stays for it.
    CtolvaneCommChannel other(kCommFromProgram);
    ASSERT_EQ(other.Open(addintest::kStandardKey), 0);
    TolvaneCommData reply;
    reply.command = kCommTranslation;
    SetCommText(&reply, "x");
    reply.targetWindow = channel_.OwnWindow() + 1;
    ASSERT_TRUE(other.Send(reply));
    EXPECT_FALSE(channel_.Receive(&taken));
    other.Close();
}

// Another process killed outright while it holds the block's lock, or
// while its record is in flight, does not keep the add-in from sending.
TEST_F(ConnectTest, ASenderKilledHoldingTheChannelDoesNotBlockTheAddin) {
    TestProgram program(addintest::kStandardKey);
    program.SetTaking(false);
    ASSERT_TRUE(channel_.Open(addintest::kStandardKey));
    TolvaneCommData record;
    record.command = kCommSendText;
    SetCommText(&record, "after the lock");

    addintest::AddinPeer holder;
    ASSERT_EQ(holder.Ask("hold " + std::string(addintest::kStandardKey)), "held");
    holder.Kill();
    EXPECT_TRUE(channel_.Send(record));
    program.SetTaking(true);
    ASSERT_TRUE(program.WaitFor(kCommSendText, 2000));

    program.SetTaking(false);
    addintest::AddinPeer sender;
    ASSERT_EQ(sender.Ask("open " + std::string(addintest::kStandardKey)), "open 0");
    for (int i = 0; i < 100 && sender.Ask("send 2 0 in flight") != "send 1"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(channel_.Send(record));
    sender.Kill();
    SetCommText(&record, "after the sender");
    EXPECT_TRUE(channel_.Send(record));
    program.SetTaking(true);
    TolvaneCommData taken;
    ASSERT_TRUE(program.WaitFor(kCommSendText, 2000, &taken, 1));
    EXPECT_EQ(CommText(taken), "after the sender");
}

}  // namespace addinconnect
