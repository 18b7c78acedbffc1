/*
 * Lets CmsgStderrDisplay write to a temporary stream and compares the exact bytes and the returned
 * answer. With nobody there to reply, a question is answered no and other messages are answered
 * OK.
 */
#include "components/msgdesk/msgStderrDisplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/codePage.h"

namespace {

std::string Show(unsigned style, unsigned id, const std::string& text, int* answer) {
    std::FILE* stream = std::tmpfile();
    EXPECT_NE(stream, nullptr);
    CmsgStderrDisplay display(stream);
    *answer = display.Show(CmsgMessage{nullptr, style, id, text});
    // Back to the start before reading; C also requires a repositioning between writing and
    // reading one stream.
    std::rewind(stream);
    std::string out;
    // An int, so that EOF stays distinct from a 0xFF byte.
    for (int c; (c = std::fgetc(stream)) != EOF;) {
        out.push_back(static_cast<char>(c));
    }
    std::fclose(stream);
    return out;
}

TEST(MsgStderrDisplay, WritesOneUtf8LineAndAnswersQuestionsNo) {
    int answer = 0;
    EXPECT_EQ(Show(0x2000, 40230, plat::Sjis("保存できません"), &answer),
              "tolvane: error 40230: 保存できません\n");
    EXPECT_EQ(answer, kMsgAnswerOk);
    // With id 0 the number is left out of the line.
    EXPECT_EQ(Show(0x401, 0, "Overwrite?", &answer),
              "tolvane: question: Overwrite? [answered no]\n");
    EXPECT_EQ(answer, kMsgAnswerNo);
    // A refused key's bell has nothing to say without a window.
    EXPECT_EQ(Show(kMsgStyleBell, 0, plat::Sjis("処理を完了できませんでした。"), &answer), "");
    EXPECT_EQ(answer, kMsgAnswerOk);
}

}  // namespace
