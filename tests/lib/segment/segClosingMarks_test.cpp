// Closing quotes and brackets after a sentence's end mark belong to that
// sentence, through the hand-written paths and through the tables alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/segment/segFlags.h"
#include "lib/segment/segmentMgrE.h"
#include "lib/segment/segmentMgrJ.h"
#include "segTestUtil.h"

using Strings = std::vector<std::string>;

namespace {

struct ClosingCase {
    const char* text;
    Strings sentences;
};

void CheckBothPaths(CSegMgrBase& fast, CSegMgrBase& tables, const std::vector<ClosingCase>& cases) {
    for (CSegMgrBase* seg : {&fast, &tables}) {
        seg->m_nMode = segflag::kModeBodiesOnly;
        for (const ClosingCase& c : cases) {
            EXPECT_EQ(segtest::Texts(*seg, c.text), c.sentences)
                << c.text << (seg == &fast ? " (hand-written paths)" : " (tables alone)");
        }
    }
}

void CheckEnglish(const std::vector<ClosingCase>& cases) {
    const std::string nonEnd = segtest::EjData("non_end_abbrev.tbl");
    const std::string general = segtest::EjData("gen_abbrev.tbl");
    CSegmentMgr_E fast(nonEnd.c_str(), general.c_str());
    segtest::TablesOnlyE tables(nonEnd.c_str(), general.c_str());
    CheckBothPaths(fast, tables, cases);
}

}  // namespace

TEST(SegClosingMarks, EnglishClosersAfterAnEndStayWithTheSentence) {
    const std::vector<ClosingCase> cases = {
        {"\"Mentkahel, said Pa (in wawane Prof. Pa is nuousto).\" The rest went.",
         {"\"Mentkahel, said Pa (in wawane Prof. Pa is nuousto).\"", "The rest went."}},
        {"He left (for good, he said).\" Then we ate.",
         {"He left (for good, he said).\"", "Then we ate."}},
        {"He left (for good, he said).' Then we ate.",
         {"He left (for good, he said).'", "Then we ate."}},
        {"He left (for good, he said).” Then we ate.",
         {"He left (for good, he said).”", "Then we ate."}},
        {"He left (for good, he said).’ Then we ate.",
         {"He left (for good, he said).’", "Then we ate."}},
        {"He left (for good, he said).) Then we ate.",
         {"He left (for good, he said).)", "Then we ate."}},
        {"He left (for good, he said).） Then we ate.",
         {"He left (for good, he said).）", "Then we ate."}},
        {"He wrote 「Stop.」 Then we ate.", {"He wrote 「Stop.」", "Then we ate."}},
        {"He wrote 『Stop.』 Then we ate.", {"He wrote 『Stop.』", "Then we ate."}},
        {"He said 'Stop.' Then we ate.", {"He said 'Stop.'", "Then we ate."}},
        {"(He said \"Stop.\") Then we ate.", {"(He said \"Stop.\")", "Then we ate."}},
        {"He asked (why?)\" Then we ate.", {"He asked (why?)\"", "Then we ate."}},
        {"He said \"of Dr. At\".\" Then we ate.", {"He said \"of Dr. At\".\"", "Then we ate."}},
        {"He left (for good, he said).\"\nThen we ate.",
         {"He left (for good, he said).\"", "Then we ate."}},
        {"He left (for good, he said).\"", {"He left (for good, he said).\""}},
    };
    CheckEnglish(cases);
}

// A quotation that ends with its own mark and goes on with its speaker in
// lower case is one sentence with it; a capital after it starts the next.
// A period before the straight double quote ends the sentence whatever
// follows, as the scanner's rows have always decided.
TEST(SegClosingMarks, AQuotationGoesOnWithItsSpeaker) {
    const std::vector<ClosingCase> cases = {
        {"'This is great.' she said. Then we ate.", {"'This is great.' she said.", "Then we ate."}},
        {"‘This is great.’ she said. Then we ate.", {"‘This is great.’ she said.", "Then we ate."}},
        {"“This is great.” she said. Then we ate.", {"“This is great.” she said.", "Then we ate."}},
        {"'Is it done?' he asked. Then we ate.", {"'Is it done?' he asked.", "Then we ate."}},
        {"'We are ready.'\nhe said quietly.", {"'We are ready.'\nhe said quietly."}},
        {"'This is great.' She said it twice.", {"'This is great.'", "She said it twice."}},
        {"\"This is great.\" she said.", {"\"This is great.\"", "she said."}},
    };
    CheckEnglish(cases);
}

// A general abbreviation keeps its period inside a sentence ("Acme Inc. is
// ...") but ends the sentence before a capital, after one blank as at the
// end of a line: a unit after a number at a line's end closes its line.
TEST(SegClosingMarks, AnAbbreviationAtALineEndBeforeACapitalEndsTheSentence) {
    const std::vector<ClosingCase> cases = {
        {"The unit weighs 3.25 kg.\nShip it today.",
         {"The unit weighs 3.25 kg.", "Ship it today."}},
        {"The unit weighs 3.25 kg.\r\nShip it today.",
         {"The unit weighs 3.25 kg.", "Ship it today."}},
        {"It was made by Acme Inc.\nThe firm grew.",
         {"It was made by Acme Inc.", "The firm grew."}},
        {"It weighs 3.25 kg.\nand ships today.", {"It weighs 3.25 kg.\nand ships today."}},
        {"At the long meeting in the old town hall last night we spoke to Dr.\nWatson.",
         {"At the long meeting in the old town hall last night we spoke to Dr.\nWatson."}},
    };
    CheckEnglish(cases);
}

TEST(SegClosingMarks, JapaneseClosersAfterAnEndStayWithTheSentence) {
    const std::vector<ClosingCase> cases = {
        {"「行く。」彼は出た。", {"「行く。」", "彼は出た。"}},
        {"『行く。』彼は出た。", {"『行く。』", "彼は出た。"}},
        {"（行く。）彼は出た。", {"（行く。）", "彼は出た。"}},
        {"“行く。”彼は出た。", {"“行く。”", "彼は出た。"}},
        {"‘行く。’彼は出た。", {"‘行く。’", "彼は出た。"}},
        {"\"行く。\"彼は出た。", {"\"行く。\"", "彼は出た。"}},
        {"'行く。'彼は出た。", {"'行く。'", "彼は出た。"}},
        {"「（行く。）」彼は出た。", {"「（行く。）」", "彼は出た。"}},
        {"「行く？」』彼は出た。", {"「行く？」』", "彼は出た。"}},
        {"彼は（行く）。”次です。", {"彼は（行く）。”", "次です。"}},
        {"「行く。」\n彼は出た。", {"「行く。」", "彼は出た。"}},
    };
    CSegmentMgr_J fast;
    segtest::TablesOnlyJ tables;
    CheckBothPaths(fast, tables, cases);
}
