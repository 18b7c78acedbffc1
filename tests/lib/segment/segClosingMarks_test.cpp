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
    const std::string nonEnd = segtest::EjData("non_end_abbrev.tbl");
    const std::string general = segtest::EjData("gen_abbrev.tbl");
    CSegmentMgr_E fast(nonEnd.c_str(), general.c_str());
    segtest::TablesOnlyE tables(nonEnd.c_str(), general.c_str());
    CheckBothPaths(fast, tables, cases);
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
