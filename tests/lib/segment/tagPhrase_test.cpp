#include "lib/segment/tagPhrase.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "lib/segment/spExtTagTbl.h"
#include "support/fifoRelease.h"
#include "support/tempDir.h"

namespace {

std::string Text(const CPosData& r) {
    return r.IsEmpty() ? std::string()
                       : std::string(r.GetBuf(), static_cast<size_t>(r.GetLength()));
}

struct PhraseText {
    std::string start, text, end;
    bool paired;
    bool operator==(const PhraseText&) const = default;
};

std::ostream& operator<<(std::ostream& os, const PhraseText& p) {
    return os << "[" << p.start << "|" << p.text << "|" << p.end << "|" << p.paired << "]";
}

class TagPhraseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir.Write("translate.tbl", "# formatting\n<B></B>\ni </I>\nbr\r\n\n");
        table = std::make_unique<CSpExtTagTbl>(dir.File("translate.tbl").c_str());
    }
    std::vector<PhraseText> Split(const std::string& s) {
        CSpVector<CTagPhrase> list(s.data(), static_cast<int32_t>(s.size()), table.get(), nullptr);
        std::vector<PhraseText> out;
        for (int i = 0; i < list.GetCount(); ++i) {
            out.push_back({Text(list[i].m_start), Text(list[i].m_text), Text(list[i].m_end),
                           list[i].m_bPaired});
        }
        return out;
    }
    testsupport::TempDir dir;
    std::unique_ptr<CSpExtTagTbl> table;
};

}  // namespace

TEST_F(TagPhraseTest, TableLoadsPairedFlagsAndFindsWithoutCase) {
    EXPECT_EQ(table->GetCount(), 3);
    bool paired = false;
    EXPECT_TRUE(table->Find("b", &paired));
    EXPECT_TRUE(paired);
    EXPECT_TRUE(table->Find("I", &paired));
    EXPECT_TRUE(paired);
    EXPECT_TRUE(table->Find("BR", &paired));
    EXPECT_FALSE(paired);
    EXPECT_FALSE(table->Find("p"));

    dir.Write("comments.tbl", "# only\n#comments\n");
    CSpExtTagTbl empty(dir.File("comments.tbl").c_str());
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_FALSE(empty.Find("B"));
    CSpExtTagTbl missing(dir.File("none.tbl").c_str());
    EXPECT_EQ(missing.GetCount(), 0);
}

// A catalogue beside a received document names its tables: in a folder
// others may change, a member's link there to a file of the user's is not
// read as a table, and a fifo gives an empty table at once instead of
// holding the import.
TEST_F(TagPhraseTest, ATableAMemberPlantedInATeamsFolderIsNotRead) {
    namespace fs = std::filesystem;
    fs::create_directory(dir.Path() / "team");
    fs::permissions(dir.Path() / "team", fs::perms(0777));
    fs::create_symlink(dir.Path() / "translate.tbl", dir.Path() / "team/link.tbl");
    const fs::path fifo = dir.Path() / "team/fifo.tbl";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    for (const char* name : {"team/link.tbl", "team/fifo.tbl"}) {
        EXPECT_EQ(
            testsupport::ReturnsWithoutWaitingOn(fifo,
                                                 [&] {
                                                     CSpExtTagTbl planted(dir.File(name).c_str());
                                                     return planted.GetCount();
                                                 }),
            0)
            << name;
    }
}

TEST_F(TagPhraseTest, SplitsSentences) {
    struct Case {
        std::string text;
        std::vector<PhraseText> want;
    } cases[] = {
        {"No tags here.", {}},
        {"a <b>bold</b> c", {{"<b>", "bold", "</b>", true}}},
        {"line<br>next", {{"<br>", "", "", false}}},
        {"a <B x='1'>t</b>", {{"<B x='1'>", "t", "</b>", true}}},
        // The unlisted <p> drops the text pending before it.
        {"<br>x <p>y</B>", {{"<br>", "", "", false}, {"", "<br>x <p>y", "</B>", true}}},
        // Nested phrases come first; the outer text covers them.
        {"<b>x <i>y</i> z</b>",
         {{"<i>", "y", "</i>", true}, {"<b>", "x <i>y</i> z", "</b>", true}}},
        {"a < b and c</ d", {}},
        {"<b>never closed", {{"<b>", "never closed", "", true}}},
        {"<b unclosed", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Split(c.text), c.want) << c.text;
    }
}

TEST_F(TagPhraseTest, HasTextIgnoresBlanksAndLineBreaks) {
    std::string s = "<b> \r\n\t</b><i>x</i>";
    CSpVector<CTagPhrase> list(s.data(), static_cast<int32_t>(s.size()), table.get(), nullptr);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_FALSE(list[0].HasText());
    EXPECT_TRUE(list[1].HasText());
}

TEST_F(TagPhraseTest, LongTagNamesCompareWhole) {
    std::string name(300, 'q');
    std::string s = "<" + name + "a>x</" + name + "b>";
    dir.Write("long.tbl", "<" + name + "a></" + name + "a>\n");
    // A line longer than 256 bytes goes on as the next line, so the table
    // holds a prefix of the name only; it must not match either tag.
    CSpExtTagTbl longTable(dir.File("long.tbl").c_str());
    CSpVector<CTagPhrase> list(s.data(), static_cast<int32_t>(s.size()), &longTable, nullptr);
    EXPECT_EQ(list.GetCount(), 0);
    CTPPos a(CPosData(), CPosData(s.data() + 1, 301));
    CTPPos b(CPosData(), CPosData(s.data() + s.find("</") + 2, 301));
    EXPECT_LT(CTPPos::CompareName(a, b), 0);
}
