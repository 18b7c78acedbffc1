#include "components/msgdesk/msgApi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "components/msgdesk/msgCatalogue.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "platform/codePage.h"
#include "platform/groupedDigits.h"

namespace {

class MsgApiTest : public ::testing::Test {
  protected:
    CmsgRecordingDisplay display;
    CmsgApi api{display};
    int owner = 0;  // stands for a window
};

TEST_F(MsgApiTest, IdFormsFillTheCatalogueText) {
    api.Display(0x100, 40008, 12);
    api.Display(&owner, 0x100, 40008, 3);
    auto messages = display.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].style, 0x100u);
    EXPECT_EQ(messages[0].id, 40008u);
    EXPECT_EQ(messages[0].owner, nullptr);
    EXPECT_NE(messages[0].text.find("12"), std::string::npos);
    EXPECT_EQ(messages[0].text.find('%'), std::string::npos);
    EXPECT_EQ(messages[1].owner, &owner);
    EXPECT_NE(messages[1].text.find('3'), std::string::npos);
    EXPECT_EQ(api.GetResultCode(), kMsgAnswerOk);
}

// A read's progress counts bytes of a file past 4 GB whole, grouped as the
// conversion's progress does.
TEST_F(MsgApiTest, ByteCountsPastFourGigabytesShowWhole) {
    api.Display(kMsgStyleStatus, 40080, plat::GroupedDigits(uint64_t{5'000'000'123}));
    EXPECT_EQ(display.Messages().at(0).text,
              plat::Sjis("ファイルを読み込んでいます... 5,000,000,123 バイト"));
}

TEST_F(MsgApiTest, TextFormsFillTheGivenText) {
    const std::string question = plat::Sjis("上書きしますか？\r\n%s");
    api.Display(0x401, question, "a.txt");
    api.Display(&owner, 0x202, plat::Sjis("辞書設定時のサーバーエラー(ErrCode=%d)"), -17);
    auto messages = display.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].id, 0u);
    EXPECT_EQ(messages[0].text, plat::Sjis("上書きしますか？\r\na.txt"));
    EXPECT_EQ(messages[1].owner, &owner);
    EXPECT_EQ(messages[1].text, plat::Sjis("辞書設定時のサーバーエラー(ErrCode=-17)"));
}

TEST_F(MsgApiTest, OutsideTextPassedAsArgumentIsNotAFormat) {
    api.Display(0x200, "%s", "50%s%d%n of disk");
    EXPECT_EQ(display.Messages().at(0).text, "50%s%d%n of disk");
}

TEST_F(MsgApiTest, QuestionsAnswerYesOrNo) {
    display.ScriptAnswers({kMsgAnswerYes, kMsgAnswerNo});
    api.Display(0x400, "Replace?");
    EXPECT_EQ(api.GetResultCode(), 6);
    api.Display(&owner, 0x401, 40008, 1);
    EXPECT_EQ(api.GetResultCode(), 7);
    // A plain message after a question is acknowledged, not answered.
    api.Display(0x100, "Done");
    EXPECT_EQ(api.GetResultCode(), kMsgAnswerOk);
    EXPECT_EQ(display.UnscriptedQuestions(), 0u);
    // Nobody scripted this one: it is answered no and counted.
    api.Display(0x401, "Delete?");
    EXPECT_EQ(api.GetResultCode(), 7);
    EXPECT_EQ(display.UnscriptedQuestions(), 1u);
}

// A Cancel is an answer only where the box has one; automatic confirmation
// never cancels: a question is answered no, a box with OK and Cancel OK.
TEST_F(MsgApiTest, ACancelIsKeptOnlyWhereTheBoxHasOne) {
    display.ScriptAnswers(
        {kMsgAnswerCancel, kMsgAnswerYes, kMsgAnswerCancel, kMsgAnswerOk, kMsgAnswerCancel});
    api.Display(kMsgStyleAskOrCancel, "Open as pairs?");
    EXPECT_EQ(api.GetResultCode(), kMsgAnswerCancel);
    api.Display(kMsgStyleAskOrCancel, "Open as pairs?");
    EXPECT_EQ(api.GetResultCode(), kMsgAnswerYes);
    api.Display(kMsgStyleGoOnOrCancel, "Opened as text.");
    EXPECT_EQ(api.GetResultCode(), kMsgAnswerCancel);
    api.Display(kMsgStyleGoOnOrCancel, "Opened as text.");
    EXPECT_EQ(api.GetResultCode(), kMsgAnswerOk);
    api.Display(kMsgStyleConfirm, "Overwrite?");
    EXPECT_EQ(api.GetResultCode(), kMsgAnswerNo);
    EXPECT_EQ(display.UnscriptedQuestions(), 0u);
    api.ControlConfirm(true);
    api.Display(kMsgStyleAskOrCancel, "Open as pairs?");
    EXPECT_EQ(api.GetResultCode(), kMsgAnswerNo);
    api.Display(kMsgStyleGoOnOrCancel, "Opened as text.");
    EXPECT_EQ(api.GetResultCode(), kMsgAnswerOk);
    api.ControlConfirm(false);
}

TEST_F(MsgApiTest, AutomaticConfirmationShowsNothingAndAnswersNo) {
    display.ScriptAnswers({kMsgAnswerYes, kMsgAnswerYes});
    api.ControlConfirm(true);
    api.ControlConfirm(true);
    api.Display(0x401, "Overwrite?");
    EXPECT_EQ(api.GetResultCode(), kMsgAnswerNo);
    api.ControlConfirm(false);  // one of two users is done; still automatic
    api.Display(0x202, 40008, 1);
    EXPECT_EQ(api.GetResultCode(), kMsgAnswerOk);
    EXPECT_TRUE(display.Messages().empty());
    api.ControlConfirm(false);
    api.ControlConfirm(false);  // one off too many changes nothing
    api.Display(0x401, "Overwrite?");
    EXPECT_EQ(api.GetResultCode(), kMsgAnswerYes);
    EXPECT_EQ(display.Messages().size(), 1u);
}

TEST_F(MsgApiTest, UnknownIdNamesTheIdAndKeepsTheArguments) {
    ASSERT_EQ(CmsgCatalogue::Find(42998), nullptr);
    api.Display(0x2000, 42998u, "b.txt", 5);
    const std::string text = display.Messages().at(0).text;
    EXPECT_NE(text.find("42998"), std::string::npos);
    EXPECT_NE(text.find("b.txt"), std::string::npos);
    EXPECT_NE(text.find('5'), std::string::npos);
    EXPECT_EQ(api.LoadStringA(42998), CmsgCatalogue::UnknownText(42998));
}

TEST_F(MsgApiTest, IdZeroShowsTheGenericFailure) {
    api.Display(0x2000, 0);
    auto message = display.Messages().at(0);
    EXPECT_EQ(message.style, 0x2000u);
    EXPECT_EQ(message.text, CmsgCatalogue::FailureText());
    EXPECT_FALSE(message.text.empty());
    size_t lost = 0;
    plat::Utf8FromSjis(message.text, &lost);
    EXPECT_EQ(lost, 0u);
}

// A catalogue text may name an argument that one caller passes and another
// does not (40036 with or without the path); the bare text then reads well.
TEST_F(MsgApiTest, CatalogueArgumentsLeftOutAreDropped) {
    api.Display(0x202, 40036, "/dtd/a.dtd");
    api.Display(0x202, 40036);
    api.Display(0x202, 40081, 1234);  // an argument the text has no room for
    auto messages = display.Messages();
    EXPECT_EQ(messages[0].text, plat::Sjis("DTDファイルを開けませんでした。\n/dtd/a.dtd"));
    EXPECT_EQ(messages[1].text, plat::Sjis("DTDファイルを開けませんでした。\n"));
    EXPECT_EQ(messages[2].text, *CmsgCatalogue::Find(40081));
}

TEST_F(MsgApiTest, EngineCodeWithEmptyTextShowsTheEngineText) {
    long code = -1234;
    api.Display(code, "");
    api.Display(-5001, "");
    auto messages = display.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_FALSE(IsMsgQuestion(messages[0].style));
    EXPECT_EQ(messages[0].style & 0xFF00, 0x200u);
    EXPECT_NE(messages[0].text.find("-1234"), std::string::npos);
    EXPECT_NE(messages[1].text.find("-5001"), std::string::npos);
    // A server failure reads differently from a refused request.
    EXPECT_EQ(messages[0].text.find(plat::Sjis("サーバー")), std::string::npos);
    EXPECT_NE(messages[1].text.find(plat::Sjis("サーバー")), std::string::npos);
}

TEST_F(MsgApiTest, ServerErrorsAreTheServerRange) {
    struct Case {
        long code;
        int serverError;
    };
    const Case cases[] = {{-5000, 1}, {-5999, 1}, {-5500, 1}, {-4999, 0}, {-6000, 0},
                          {-4021, 0}, {-1001, 0}, {0, 0},     {1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(api.IsServerError(c.code) != 0, c.serverError != 0) << c.code;
    }
    EXPECT_TRUE(display.Messages().empty());
}

TEST_F(MsgApiTest, LoadStringAGivesTheUnfilledText) {
    EXPECT_EQ(api.LoadStringA(40008), *CmsgCatalogue::Find(40008));
    EXPECT_NE(api.LoadStringA(40008).find("%d"), std::string::npos);
    EXPECT_EQ(display.Messages().size(), 0u);
}

// A service that was given no display shows on the program's: the user is
// asked, and the answer is the user's. Without a program display the
// question goes to standard error and is answered no.
TEST(MsgApiProgramDisplay, ServicesWithoutADisplayAskTheProgramDisplay) {
    CmsgRecordingDisplay program;
    CmsgApi unbound;
    CmsgApi::SetProgramDisplay(&program);
    program.ScriptAnswers({kMsgAnswerYes});
    unbound.Display(0x400, 40086, "a.txt");
    CmsgApi::SetProgramDisplay(nullptr);
    ASSERT_EQ(program.Messages().size(), 1u);
    EXPECT_EQ(program.Messages()[0].id, 40086u);
    EXPECT_EQ(unbound.GetResultCode(), kMsgAnswerYes);

    testing::internal::CaptureStderr();
    unbound.Display(0x400, 40086, "b.txt");
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("40086"), std::string::npos);
    EXPECT_EQ(unbound.GetResultCode(), kMsgAnswerNo);
    EXPECT_EQ(program.Messages().size(), 1u);
}

}  // namespace

namespace {

std::vector<std::string> Texts(const CmsgRecordingDisplay& display) {
    std::vector<std::string> texts;
    for (const CmsgMessage& message : display.Messages()) {
        texts.push_back(message.text);
    }
    return texts;
}

}  // namespace

// Work that may end refused gathers what it was told into one box; what it
// does not take is shown when the hold ends, as it was given, and questions
// are never held.
TEST_F(MsgApiTest, AHoldKeepsWhatOnlyTellsUntilTakenOrReleased) {
    display.ScriptAnswers({kMsgAnswerYes});
    {
        CmsgFailureHold hold(api);
        api.Display(kMsgStyleWarning, "no html");
        api.Display(kMsgStyleFailure, "cannot read");
        api.Display(kMsgStyleConfirm, "go on?");
        EXPECT_EQ(api.GetResultCode(), kMsgAnswerYes);
        api.Display(kMsgStyleStatus, "reading");
        EXPECT_EQ(Texts(display), (std::vector<std::string>{"go on?", "reading"}));
        EXPECT_EQ(hold.Take(), (std::vector<std::string>{"no html", "cannot read"}));
        {
            CmsgFailureHold inner(api);
            api.Display(kMsgStyleCaution, "inner");
        }
        api.Display(kMsgStyleNotice, "kept");
        EXPECT_EQ(display.Messages().size(), 2u);
    }
    const std::vector<CmsgMessage> shown = display.Messages();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[2].text, "inner");
    EXPECT_EQ(shown[2].style, kMsgStyleCaution);
    EXPECT_EQ(shown[3].text, "kept");
    api.Display(kMsgStyleFailure, "after");
    EXPECT_EQ(display.Messages().size(), 5u);
}
