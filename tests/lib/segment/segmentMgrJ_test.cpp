#include "lib/segment/segmentMgrJ.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/segment/segFlags.h"
#include "segTestUtil.h"

using namespace segflag;
using segtest::SegText;
using SegTexts = std::vector<SegText>;

namespace {

class SegmentJ : public ::testing::Test {
  protected:
    SegmentJ() { seg.m_nMode = kModeBodiesOnly; }
    SegTexts Run(const std::string& utf8) { return segtest::Run(seg, utf8); }
    CSegmentMgr_J seg;
};

}  // namespace

TEST_F(SegmentJ, SentenceEnds) {
    struct Case {
        const char* text;
        SegTexts want;
    } cases[] = {
        {"今日は晴れ。明日は雨。", {{"今日は晴れ。"}, {"明日は雨。"}}},
        {"本当？そうです！", {{"本当？"}, {"そうです！"}}},
        // A full stop inside closing parentheses before hiragana or kanji does
        // not end the sentence; before katakana it does, parenthesis included.
        {"注記は（注意。）のとおり。", {{"注記は（注意。）のとおり。"}}},
        {"注記は（注意。）カメラ。", {{"注記は（注意。）"}, {"カメラ。"}}},
        // A full-width closing parenthesis is a Japanese character; a lone
        // ASCII one ends a sentence unless text follows it directly.
        {"彼は）言った。", {{"彼は）言った。"}}},
        {"彼は)言った。", {{"彼は)言った。"}}},
        {"彼は)\n言った。", {{"彼は)"}, {"言った。"}}},
        // ASCII punctuation: one space and text go on; two spaces and a
        // capital letter end.
        {"すごい! と思った。", {{"すごい! と思った。"}}},
        {"すごい!  Then行く。", {{"すごい!"}, {"Then行く。"}}},
        {"会社はMr. 田中です。", {{"会社はMr."}, {"田中です。"}}},
        {"数字は１．．５だ。", {{"数字は１．．５だ。"}}},
        {"終わりのない文", {{"終わりのない文"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.text), c.want) << c.text;
    }
}

// An address inside a Japanese sentence is no sentence end.
TEST_F(SegmentJ, AddressesStayWholeInTheirSentence) {
    struct Case {
        const char* text;
        SegTexts want;
    } cases[] = {
        {"詳細はwww.example.jpを見よ。次へ。", {{"詳細はwww.example.jpを見よ。"}, {"次へ。"}}},
        {"連絡はinfo@example.co.jpへ。次へ。", {{"連絡はinfo@example.co.jpへ。"}, {"次へ。"}}},
        {"詳細はwww.example.jp. 次へ。", {{"詳細はwww.example.jp."}, {"次へ。"}}},
        {"設定は/etc/app.iniにある。次へ。", {{"設定は/etc/app.iniにある。"}, {"次へ。"}}},
        // The colon after the scheme is part of the address.
        {"詳細はhttps://www.example.com/aを見てください。次へ。",
         {{"詳細はhttps://www.example.com/aを見てください。"}, {"次へ。"}}},
        {"ftp://ftp.example.org/pubから取る。次へ。",
         {{"ftp://ftp.example.org/pubから取る。"}, {"次へ。"}}},
        {"接続先はhttps://api.example.net/v1です。次へ。",
         {{"接続先はhttps://api.example.net/v1です。"}, {"次へ。"}}},
        {"ファイルはhttp://files.example.com/a.zipにある。次へ。",
         {{"ファイルはhttp://files.example.com/a.zipにある。"}, {"次へ。"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.text), c.want) << c.text;
    }
}

// A colon between digits of any width, of a time or a ratio, is no end.
TEST_F(SegmentJ, TimesAndRatiosStayInTheirSentence) {
    for (const char* text :
         {"会議は10:30に始まる。", "時刻は１０：３０です。", "比は３：２だ。",
          "開始は１０：３０：１５だ。", "比は16:9だ。", "時刻は10：30だ。",
          "開始時刻は９：４５です。", "縦横比は４：３です。", "受付は8:30からだ。"}) {
        EXPECT_EQ(Run(std::string(text) + "次へ。"), (SegTexts{{text}, {"次へ。"}})) << text;
    }
}

TEST_F(SegmentJ, LinesLabelsAndNotText) {
    struct Case {
        const char* text;
        SegTexts want;
    } cases[] = {
        // A line of English ends the Japanese sentence before it and is not
        // ordinary text itself.
        {"日本語の文です\nThis is English.\n続きの文。",
         {{"日本語の文です"}, {"This is English.", kAttrNotText}, {"続きの文。"}}},
        {"①最初の項目\n(a)英字の項目",
         {{"①"}, {"最初の項目"}, {"(a)", kAttrNotText}, {"英字の項目"}}},
        {"段落の行です\n\n次の段落です", {{"段落の行です"}, {"次の段落です"}}},
        // A deeper indented line ends the sentence before it.
        {"前の文の途中\n  字下げの行", {{"前の文の途中"}, {"字下げの行"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.text), c.want) << c.text;
    }
}

TEST_F(SegmentJ, ShortLineInParagraphEndsSentence) {
    std::string line = "これはとても長い行で、段落の途中にあり、まだ文は終わっていませんが続きます";
    EXPECT_EQ(Run(line + "\n" + line + "\n短い行\n" + line),
              (SegTexts{{line + "\n" + line + "\n短い行"}, {line}}));
}

TEST_F(SegmentJ, TagAwareEndTagJoinsOnlyWhenAdjacent) {
    seg.m_nMode = kModeBodiesOnly | kModeTagAware;
    EXPECT_EQ(Run("<p>文です。</p><p>次。 </p>"), (SegTexts{{"<p>文です。</p>"}, {"<p>次。"}}));
}
