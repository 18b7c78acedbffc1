// Sending, replacing and optimising against the program's side of the
// channel, and the program's remote commands.
#include "addinTestFixture.h"
#include "addinTestProgram.h"

namespace addinreplace {

using addintest::ConnectFixture;
using addintest::MemoryCell;
using addintest::TestProgram;
using plat::Sjis;

// Pairs the connect object with a TestProgram on the same product key. Tests act through the
// connect object and host_.document, and judge the other side by the records program_ has
// received. Waits go through host_.PumpUntil, so that the connect object keeps working while a
// condition is polled.
class ConnectReplaceTest : public ConnectFixture {
  protected:
    void SetUp() override {
        program_ = std::make_unique<TestProgram>(addintest::kStandardKey);
        ASSERT_EQ(program_->Opened(), 0);
    }
    void TearDown() override {
        // The connect object goes first, while the program still exists. Left to the destructors
        // the order would be the reverse, because program_ belongs to the derived class and is
        // destroyed before the base fixture's connect_.
        connect_.reset();
        program_.reset();
    }
    // Connected, with the program seen.
    CConnect& Ready() {
        CConnect& connect = Connect();
        EXPECT_TRUE(WaitPresent(true));
        return connect;
    }
    // The sentence texts the program received, in order.
    std::vector<std::string> SentTexts() {
        std::vector<std::string> texts;
        for (const TolvaneCommData& record : program_->Received()) {
            // The caption and control codes reach the program as records too; counted here, they
            // would shift the indices the tests use.
            if (record.command == kCommSendText) {
                texts.push_back(CommText(record));
            }
        }
        return texts;
    }
    bool WaitSent(std::size_t count) {
        return host_.PumpUntil(
            *connect_, [&] { return SentTexts().size() >= count; }, addintest::kStateWaitMs);
    }
    std::string Visible() { return host_.document.Text(0, host_.document.End(), false); }
    std::string All() { return host_.document.Text(0, host_.document.End(), true); }

    std::unique_ptr<TestProgram> program_;
};

// The road of one sentence: selected, sent, replaced by a segment whose
// source is hidden, the next sentence selected and the pair registered, then
// optimised into plain translated text.
TEST_F(ConnectReplaceTest, OneSentenceIsSentReplacedRegisteredAndOptimised) {
    const std::string one = Sjis("今日は晴れです。");
    const std::string two = Sjis("明日は雨です。");
    host_.document.Append(one + two + "\r");
    // Written before connecting. 0x11 comes out as both replace switches on, as checked below, and
    // the two follow-ups further down depend on them.
    user_.WriteInt("TrnReplaceFlag", 0x11);
    CConnect& connect = Ready();
    EXPECT_EQ(connect.OptionDialog().Switches(), (DaddinReplaceSwitches{true, true}));

    ASSERT_TRUE(connect.SelectSentence(true));
    ASSERT_TRUE(connect.SendSelection());
    ASSERT_TRUE(WaitSent(1));
    EXPECT_EQ(SentTexts()[0], one);

    program_->SetTranslation("It is fine today.");
    connect.ReceiveAndReplace();
    const std::string segment = "{0>" + one + "<}100{>It is fine today.<0}";
    // Nothing stood between the two sentences before; the replacement puts a blank behind the
    // segment, which keeps the translation apart from the next sentence.
    EXPECT_EQ(All(), segment + " " + two + "\r");
    EXPECT_EQ(Visible(), "It is fine today. " + two + "\r");
    const std::vector<MemoryCell>& cells = host_.document.Cells();
    // Positions count characters, not bytes: 3 for "{0>", 8 for the Japanese sentence and 7 for
    // "<}100{>", so the target begins at cell 18.
    const int targetStart = 3 + 8 + 7;
    EXPECT_TRUE(cells[0].hidden && cells[targetStart - 1].hidden);
    EXPECT_FALSE(cells[targetStart].hidden);
    EXPECT_EQ(cells[targetStart].underline, kAddinUnderlineSegment);
    EXPECT_EQ(cells[targetStart].underlineColour, kAddinColourBlue);
    // A translation of single-byte characters keeps the text's font.
    EXPECT_EQ(cells[targetStart].font, "Century");
    // 17 characters of translation and 3 for "<0}" end the segment at 38. Cell 37 is the last of
    // the closing mark, which has no underline, and cell 38 is the added blank.
    const int segmentEnd = targetStart + 17 + 3;
    EXPECT_EQ(cells[segmentEnd - 1].underline, kAddinUnderlineNone);
    EXPECT_FALSE(cells[segmentEnd].hidden) << "the blank after the segment shows";

    // The follow-ups: the next sentence, and command 5 with code 1.
    CaddinDocumentApi::Range selection;
    host_.document.Selection(&selection);
    EXPECT_EQ(host_.document.Text(selection.start, selection.end, true), two);
    TolvaneCommData request;
    // WaitFor gets no waiting time of its own: it only looks, and the pump gives the connect
    // object its chance to send the record between two looks.
    ASSERT_TRUE(host_.PumpUntil(
        connect, [&] { return program_->WaitFor(kCommControl, 0, &request); },
        addintest::kStateWaitMs));
    EXPECT_EQ(CommCode(request), kCommCodeRegisterPair);
    EXPECT_EQ(request.textLength, 1);

    connect.Optimise();
    EXPECT_EQ(All(), "It is fine today. " + two + "\r");
    // The loop covers the second sentence as well, so a highlight left on it by its selection
    // would fail the background check.
    for (const MemoryCell& cell : host_.document.Cells()) {
        EXPECT_FALSE(cell.hidden);
        EXPECT_EQ(cell.underline, kAddinUnderlineNone);
        EXPECT_EQ(cell.background, kAddinColourWhite);
    }
}

TEST_F(ConnectReplaceTest, AJapaneseTranslationTakesTheTargetFontAndASegmentIsSentAsItsSource) {
    host_.document.Append("The weather is fine.\r");
    CConnect& connect = Ready();
    ASSERT_TRUE(connect.SelectSentence(true));
    ASSERT_TRUE(connect.SendSelection());
    program_->SetTranslation(Sjis("天気は良い。"));
    connect.ReceiveAndReplace();
    const int targetStart = 3 + 20 + 7;
    EXPECT_EQ(host_.document.Cells()[targetStart].font, kAddinDefaultTargetFont);

    // The caret in the segment's visible target: the whole segment is sent
    // as its source again, and a second replacement rewrites it.
    host_.document.Select(targetStart + 1, targetStart + 1);
    ASSERT_TRUE(connect.SendSelection());
    ASSERT_TRUE(WaitSent(2));
    EXPECT_EQ(SentTexts()[1], "The weather is fine.");
    program_->SetTranslation(Sjis("天気は晴れ。"));
    // The font is saved between sending and replacing, without a new connection, so the check
    // below shows that it is read when the translation goes in. The source in front is unchanged,
    // so the target still starts at 30.
    ASSERT_TRUE(SaveTargetFont(user_, "Noto Sans CJK JP"));
    connect.ReceiveAndReplace();
    EXPECT_EQ(All(), "{0>The weather is fine.<}100{>" + Sjis("天気は晴れ。") + "<0}\r");
    EXPECT_EQ(host_.document.Cells()[targetStart].font, "Noto Sans CJK JP");
}

TEST_F(ConnectReplaceTest, AReplacementFindsTheSentSentenceWhereItNowStandsOrSaysItIsGone) {
    host_.document.Append("First one. Second one.\r");
    CConnect& connect = Ready();
    // 11 to 22 is "Second one."; the five characters inserted later move it to 16 to 27, so the
    // old positions alone would hit the wrong text.
    host_.document.Select(11, 22);
    ASSERT_TRUE(connect.SendSelection());
    // The user writes before the sentence while the program translates.
    host_.document.ReplaceText(0, 0, "New. ");
    program_->SetTranslation("Zweite.");
    connect.ReceiveAndReplace();
    EXPECT_EQ(host_.document.Text(0, host_.document.End(), false), "New. First one. Zweite.\r");

    host_.document.Select(5, 15);
    ASSERT_TRUE(connect.SendSelection());
    // The sent text is no longer in the document, so the translation is not written anywhere and
    // the user gets a message.
    host_.document.ReplaceText(5, 15, "Changed");
    connect.ReceiveAndReplace();
    EXPECT_EQ(Visible(), "New. Changed Zweite.\r");
    ASSERT_FALSE(host_.messages.empty());
    EXPECT_NE(host_.messages.back().find(Sjis("見つかりません")), std::string::npos);
}

TEST_F(ConnectReplaceTest, WithoutATranslationNothingChangesAndNoFollowUpRuns) {
    host_.document.Append("Alone here.\r");
    // With both switches on, the missing control record at the end is due to the missing
    // translation and not to the settings.
    user_.WriteInt("TrnReplaceFlag", 0x11);
    DaddinTiming timing = addintest::ShortTimes();
    timing.replyWaitMs = 300;
    CConnect& connect = Connect(timing);
    ASSERT_TRUE(WaitPresent(true));
    // Nothing sent yet, and a caret with no sentence: the user is told.
    connect.ReceiveAndReplace();
    EXPECT_FALSE(connect.SendSelection());
    ASSERT_EQ(host_.messages.size(), 2u);
    host_.messages.clear();
    ASSERT_TRUE(connect.SelectSentence(true));
    ASSERT_TRUE(connect.SendSelection());
    connect.ReceiveAndReplace();
    EXPECT_EQ(All(), "Alone here.\r");
    EXPECT_EQ(host_.document.Background(0), kAddinColourWhite);
    ASSERT_EQ(host_.messages.size(), 1u);
    // The condition never holds, so the pump runs its full 200 ms and a wrongly started follow-up
    // has time to reach the program.
    host_.PumpUntil(
        connect, [] { return false; }, 200);
    EXPECT_FALSE(program_->WaitFor(kCommControl, 0));
}

TEST_F(ConnectReplaceTest, TooLongAndMixedSelectionsAreRefusedOrStandardisedOnTheUsersWord) {
    host_.document.Append(std::string(999, 'a') + ". Plain. ");
    host_.document.Append("{0>Src<}100{>", true);
    host_.document.Append("Tgt");
    host_.document.Append("<0}", true);
    host_.document.Append("\r");
    CConnect& connect = Ready();
    host_.document.Select(0, 1000);
    EXPECT_FALSE(connect.SendSelection());
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0], Sjis("転送できる文字数は1000文字までです。"));

    // Plain text and a segment: No changes nothing, Yes makes it plain text
    // and sends it.
    const int plain = 1001;
    const int end = host_.document.End() - 1;
    host_.document.Select(plain, end);
    host_.answers = {false};
    EXPECT_FALSE(connect.SendSelection());
    EXPECT_EQ(host_.questions, 1);
    EXPECT_EQ(host_.document.Text(plain, end, true), "Plain. {0>Src<}100{>Tgt<0}");
    // The selection still stands after the No, so it is sent again without being selected anew. Of
    // the segment only the visible "Tgt" remains.
    host_.answers = {true};
    ASSERT_TRUE(connect.SendSelection());
    ASSERT_TRUE(WaitSent(1));
    EXPECT_EQ(SentTexts()[0], "Plain. Tgt");
    EXPECT_EQ(All().substr(plain), "Plain. Tgt\r");
}

TEST_F(ConnectReplaceTest, TheProgramsControlCodesDriveTheAddin) {
    host_.document.Append(Sjis("一つ目です。二つ目です。") + "\r");
    CConnect& connect = Ready();
    auto selected = [&] {
        CaddinDocumentApi::Range range;
        host_.document.Selection(&range);
        return host_.document.Text(range.start, range.end, true);
    };
    // Commands are handled while pumping, and each expected selection differs from the one before
    // it, so a wait cannot end before its command has acted.
    program_->SendControl(kCommControlNext);
    ASSERT_TRUE(host_.PumpUntil(
        connect, [&] { return selected() == Sjis("一つ目です。"); }, addintest::kStateWaitMs));
    program_->SendControl(kCommControlNext);
    ASSERT_TRUE(host_.PumpUntil(
        connect, [&] { return selected() == Sjis("二つ目です。"); }, addintest::kStateWaitMs));
    program_->SendControl(kCommControlPrev);
    ASSERT_TRUE(host_.PumpUntil(
        connect, [&] { return selected() == Sjis("一つ目です。"); }, addintest::kStateWaitMs));
    program_->SendControl(kCommControlSend);
    ASSERT_TRUE(WaitSent(1));
    EXPECT_EQ(SentTexts()[0], Sjis("一つ目です。"));
    program_->SetTranslation("The first.");
    program_->SendControl(kCommControlReplace);
    ASSERT_TRUE(host_.PumpUntil(
        connect, [&] { return Visible().starts_with("The first."); }, addintest::kStateWaitMs));
    // An unknown code is taken and does nothing.
    const std::string before = All();
    program_->SendControl(9);
    host_.PumpUntil(
        connect, [] { return false; }, 200);
    EXPECT_EQ(All(), before);
    EXPECT_TRUE(host_.messages.empty());
}

TEST_F(ConnectReplaceTest, OptimiseCleansTableCellsAndTextFrames) {
    // Generic, so that it fills the document, a table cell and a frame alike. The underline covers
    // 13 hidden characters and the 3 of the target, 16 in all, and leaves out the closing mark.
    auto segmented = [](auto& text) {
        const int start = text.End();
        text.Append("{0>Src<}100{>", true);
        text.Append("Tgt");
        text.Append("<0}", true);
        text.SetUnderline(start, start + 16, kAddinUnderlineSegment, kAddinColourBlue);
    };
    host_.document.Append("Body ");
    segmented(host_.document);
    host_.document.Append("\r");
    segmented(host_.document.cells.emplace_back());
    segmented(host_.document.frames.emplace_back());
    CConnect& connect = Connect();
    connect.Optimise();
    EXPECT_EQ(All(), "Body Tgt\r");
    EXPECT_EQ(host_.document.cells[0].Text(0, 100, true), "Tgt");
    EXPECT_EQ(host_.document.frames[0].Text(0, 100, true), "Tgt");
    EXPECT_EQ(host_.document.frames[0].Underline(0), kAddinUnderlineNone);
}

// A sentence the channel could not take in its time (a record for another
// word processor holds it) is reported, not lost silently.
TEST_F(ConnectReplaceTest, ASentenceTheBusyChannelNeverTookIsReported) {
    host_.document.Append("Stuck here.\r");
    CConnect& connect = Ready();
    // The caption has to be taken first; otherwise it could still occupy the channel when the
    // foreign record is sent.
    ASSERT_TRUE(host_.PumpUntil(
        connect, [&] { return program_->WaitFor(kCommSetTitle, 0); }, addintest::kStateWaitMs));
    CtolvaneCommChannel other(kCommFromProgram);
    ASSERT_EQ(other.Open(addintest::kStandardKey), 0);
    TolvaneCommData elsewhere;
    elsewhere.command = kCommTranslation;
    // Addressed to a window other than this add-in's, the record stays unread and keeps the
    // channel occupied.
    elsewhere.targetWindow = channel_.OwnWindow() + 1;
    SetCommText(&elsewhere, "not ours");
    ASSERT_TRUE(other.Send(elsewhere));
    ASSERT_TRUE(connect.SelectSentence(true));
    // True means only that the sentence was accepted for sending; the failure comes later, as a
    // message, while pumping.
    ASSERT_TRUE(connect.SendSelection());
    ASSERT_TRUE(host_.PumpUntil(
        connect, [&] { return !host_.messages.empty(); }, addintest::kStateWaitMs));
    EXPECT_NE(host_.messages[0].find(Sjis("送れませんでした")), std::string::npos);
    EXPECT_TRUE(SentTexts().empty());
}

}  // namespace addinreplace
