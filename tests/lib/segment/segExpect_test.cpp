// Well-known sentence-boundary cases, with what our rules give. Where that
// differs from what a reader expects, the case says so and why; the
// abbreviation tables decide most of the English differences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/segment/segFlags.h"
#include "lib/segment/segmentMgrE.h"
#include "lib/segment/segmentMgrJ.h"
#include "segTestUtil.h"

using Strings = std::vector<std::string>;

namespace {

// One text and the segments it must give, in order. Neither test reads differs, not even for its
// failure message; it is there for whoever edits the cases. When a rule changes and a case gives
// something else, both ours and differs have to be brought up to date by hand, or the stated
// reason no longer fits the result.
struct Case {
    const char* text;
    Strings ours;
    const char* differs;  // null when ours is what a reader expects
};

}  // namespace

// Several cases come in pairs that differ only in what follows the mark. "5 p.m. and left" stays
// whole, while "5 p.m. Then she left" is split; "Wait… what" stays whole, while "Wait… What" is
// split. A change meant for one half of such a pair has to be checked against the other. "Plan A.
// Then" shows the price of the rule for initials: it has the same shape as "K. Rowling", a single
// capital with a period before a capitalised word, so it is not split.
TEST(SegExpect, English) {
    const Case cases[] = {
        {"The U.S. economy grew. Prices rose.",
         {"The U.S. economy grew.", "Prices rose."},
         nullptr},
        {"He lives in the U.S. He works there.",
         {"He lives in the U.S.", "He works there."},
         nullptr},
        {"She arrived at 5 p.m. and left.", {"She arrived at 5 p.m. and left."}, nullptr},
        {"She arrived at 5 p.m. Then she left.",
         {"She arrived at 5 p.m.", "Then she left."},
         nullptr},
        {"It starts at 9 P.M. Be there.", {"It starts at 9 P.M.", "Be there."}, nullptr},
        {"The company is Acme Inc. Its CEO spoke.",
         {"The company is Acme Inc.", "Its CEO spoke."},
         nullptr},
        {"He joined Smith & Co. The firm grew.",
         {"He joined Smith & Co.", "The firm grew."},
         nullptr},
        {"Apples, oranges, etc. are fruit.", {"Apples, oranges, etc. are fruit."}, nullptr},
        {"Apples, oranges, etc. Then bananas.",
         {"Apples, oranges, etc.", "Then bananas."},
         nullptr},
        {"Dr. Watson met Prof. Moriarty.", {"Dr. Watson met Prof. Moriarty."}, nullptr},
        {"It costs $3.50 per item. Buy now.", {"It costs $3.50 per item.", "Buy now."}, nullptr},
        {"See Fig. 2 and Table 3. Then stop.", {"See Fig. 2 and Table 3.", "Then stop."}, nullptr},
        {"I saw J. K. Rowling. She waved.", {"I saw J. K. Rowling.", "She waved."}, nullptr},
        {"Books by J. R. R. Tolkien sell. Read them.",
         {"Books by J. R. R. Tolkien sell.", "Read them."},
         nullptr},
        {"It was Plan A. Then we ran.",
         {"It was Plan A. Then we ran."},
         "a capital and a period before a capitalised word are taken for an initial"},
        {"He asked \"Why?\" Then he left.", {"He asked \"Why?\"", "Then he left."}, nullptr},
        {"She cried \"Run!\"  Nobody moved.", {"She cried \"Run!\"", "Nobody moved."}, nullptr},
        {"He said “Stop.” Then he left.", {"He said “Stop.”", "Then he left."}, nullptr},
        {"“Is it true?” she asked.", {"“Is it true?” she asked."}, nullptr},
        {"He asked “Why?” Then he left.", {"He asked “Why?”", "Then he left."}, nullptr},
        {"‘Yes,’ he said. Fine.", {"‘Yes,’ he said.", "Fine."}, nullptr},
        {"Wait… what happened?", {"Wait… what happened?"}, nullptr},
        {"Wait… What happened?", {"Wait…", "What happened?"}, nullptr},
        {"One, two… three.", {"One, two… three."}, nullptr},
        {"Wait…, he said.", {"Wait…, he said."}, nullptr},
        {"He said \"Stop.\" Then he left.", {"He said \"Stop.\"", "Then he left."}, nullptr},
        {"\"Is it true?\" she asked.", {"\"Is it true?\" she asked."}, nullptr},
        {"Wait... what happened?", {"Wait... what happened?"}, nullptr},
        {"Wait... What happened?", {"Wait...", "What happened?"}, nullptr},
        {"Version 2.0 is out. Update now.", {"Version 2.0 is out.", "Update now."}, nullptr},
        {"Mail info@example.com. We reply.", {"Mail info@example.com.", "We reply."}, nullptr},
        {"This is (i.e. roughly) done. Next.", {"This is (i.e. roughly) done.", "Next."}, nullptr},
        {"The meeting is on Jan. 5. Please come.",
         {"The meeting is on Jan. 5.", "Please come."},
         nullptr},
        {"No. 7 won. No. 8 lost.", {"No. 7 won.", "No. 8 lost."}, nullptr},
        {"It is 5 vs. 6 here. Done.", {"It is 5 vs. 6 here.", "Done."}, nullptr},
        {"He got a Ph.D. in 1999. Later he moved.",
         {"He got a Ph.D. in 1999.", "Later he moved."},
         nullptr},
        {"Call me at 10:30. Thanks.", {"Call me at 10:30.", "Thanks."}, nullptr},
        {"Hello!!! Are you there??? Yes.", {"Hello!!!", "Are you there???", "Yes."}, nullptr},
        // A web address after a colon is part of its sentence.
        {"See: http://example.com/a.html for more. Then go.",
         {"See: http://example.com/a.html for more.", "Then go."},
         nullptr},
        {"Download it from: https://www.example.org/files/v2.0/setup.exe today. Done.",
         {"Download it from: https://www.example.org/files/v2.0/setup.exe today.", "Done."},
         nullptr},
        {"Visit:www.example.com now. Ok.", {"Visit:www.example.com now.", "Ok."}, nullptr},
        // A whole sentence in parentheses stays inside the sentence around it.
        {"The plan failed (Nobody knew why.) and we went home. Next.",
         {"The plan failed (Nobody knew why.) and we went home.", "Next."},
         nullptr},
        {"He left early (He was tired!) but came back. Next.",
         {"He left early (He was tired!) but came back.", "Next."},
         nullptr},
        {"She smiled (Was it a joke?) and walked on. Next.",
         {"She smiled (Was it a joke?) and walked on.", "Next."},
         nullptr},
        {"It was 3 a.m.; nobody woke.",
         {"It was 3 a.m.;", "nobody woke."},
         "a semicolon followed by a blank ends a sentence"},
        {"Step 1: Prepare the tools\nOpen the box and take out every part.",
         {"Step 1:", "Prepare the tools\nOpen the box and take out every part."},
         "a colon followed by a blank ends a sentence, and a single line break ends one only "
         "where the sentence began at a line's start"},
        {"1. Open the lid.\n2. Remove the filter.",
         {"1.", "Open the lid.", "2.", "Remove the filter."},
         "a list label at a line's start is a segment of its own, kept as it is"},
    };
    // The order of the two tables matters, and since both are passed as C strings a swap would
    // still compile. The cases need both kinds of abbreviation: "Dr. Watson" must hold together
    // before a capital, while "Acme Inc. Its CEO" must be split there.
    CSegmentMgr_E seg(segtest::EjData("non_end_abbrev.tbl").c_str(),
                      segtest::EjData("gen_abbrev.tbl").c_str());
    // Set before the first text is split, because the expected lists are written for this mode.
    seg.m_nMode = segflag::kModeBodiesOnly;
    // One manager splits the texts one after another, so no result may depend on the text before
    // it.
    for (const Case& c : cases) {
        EXPECT_EQ(segtest::Texts(seg, c.text), c.ours) << c.text;
    }
}

// An end mark needs no blank after it here: "本当?はい!次です。" gives three sentences. A closing bracket
// stays with the mark before it, and what comes next decides the rest. With と, って or という the
// quotation runs on into its sentence, as in "「本当？」って聞いた。", while "「行く。」彼は出た。" is split after the
// bracket.
TEST(SegExpect, Japanese) {
    // A mark between digits ends nothing, so "1,500", "3.2" and the full-width "３．１４" stay whole.
    // A run of marks makes one end: "！？", "！！" and "……" each close a single sentence and leave no
    // empty one between the marks.
    const Case cases[] = {
        {"今日は晴れです。明日は雨でしょう。", {"今日は晴れです。", "明日は雨でしょう。"}, nullptr},
        {"本当ですか？本当です！", {"本当ですか？", "本当です！"}, nullptr},
        {"彼は「ええ！」と答えた。", {"彼は「ええ！」と答えた。"}, nullptr},
        {"価格は1,500円です。税込みです。", {"価格は1,500円です。", "税込みです。"}, nullptr},
        {"詳細は第3.2節を参照。次へ進む。", {"詳細は第3.2節を参照。", "次へ進む。"}, nullptr},
        {"Mr. Smithは来た。",
         {"Mr.", "Smithは来た。"},
         "the Japanese scanner has no abbreviation lists"},
        {"東京（とうきょう）は首都です。次。", {"東京（とうきょう）は首都です。", "次。"}, nullptr},
        {"待って…どうしたの。",
         {"待って…", "どうしたの。"},
         "an ellipsis ends the sentence, also where the speaker only pauses"},
        {"待って……どうしたの。", {"待って……", "どうしたの。"}, "the same for a doubled ellipsis"},
        {"ファイル｜保存を選ぶ。次へ。", {"ファイル｜保存を選ぶ。", "次へ。"}, nullptr},
        {"本当ですか！？はい。", {"本当ですか！？", "はい。"}, nullptr},
        {"すごい！！本当に？？はい。", {"すごい！！", "本当に？？", "はい。"}, nullptr},
        {"「こんにちは。」と彼は言った。", {"「こんにちは。」と彼は言った。"}, nullptr},
        {"「本当？」って聞いた。次。", {"「本当？」って聞いた。", "次。"}, nullptr},
        {"『終わり！』という話。次。", {"『終わり！』という話。", "次。"}, nullptr},
        {"「行く。」彼は出た。", {"「行く。」", "彼は出た。"}, nullptr},
        {"本当?はい!次です。", {"本当?", "はい!", "次です。"}, nullptr},
        {"数値は３．１４です。", {"数値は３．１４です。"}, nullptr},
        {"えっ!? 本当に。", {"えっ!?", "本当に。"}, nullptr},
        {"当社（本社：大阪市）は発表した。",
         {"当社（本社：", "大阪市）は発表した。"},
         "a full-width colon ends a sentence, also inside parentheses"},
    };
    // Takes no abbreviation tables, unlike the English manager, which is why "Mr." before a blank
    // ends a sentence here.
    CSegmentMgr_J seg;
    seg.m_nMode = segflag::kModeBodiesOnly;
    for (const Case& c : cases) {
        EXPECT_EQ(segtest::Texts(seg, c.text), c.ours) << c.text;
    }
}
