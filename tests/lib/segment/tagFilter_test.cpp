/*
 * Runs CTagFilter over small files in a temporary directory and compares the output with the
 * expected text. The filter reads a table of tag names and copies the input without those tags,
 * leaving all other bytes as they were. The remaining tests cover its limits and its return codes.
 */
#include "lib/segment/tagFilter.h"

#include <gtest/gtest.h>

#include <string>

#include "support/tempDir.h"

namespace {

class TagFilterTest : public ::testing::Test {
  protected:
    // Each call overwrites the same input, table and output files, so one test can run many cases.
    std::string Filter(const std::string& input, const std::string& table) {
        dir.Write("in.html", input);
        dir.Write("remove.tbl", table);
        CTagFilter filter;
        EXPECT_EQ(filter.FilterFile(dir.File("out.html").c_str(), dir.File("remove.tbl").c_str(),
                                    dir.File("in.html").c_str()),
                  0);
        return dir.Read("out.html");
    }
    testsupport::TempDir dir;
};

}  // namespace

TEST_F(TagFilterTest, RemovesListedTagsAndKeepsEverythingElse) {
    struct Case {
        std::string input, want;
    } cases[] = {
        {"<p>Some <font color=red>red</FONT> text.</p>\r\n", "<p>Some red text.</p>\r\n"},
        // A slash inside quotes, in a URL or in a path does not end the tag.
        {"<font face=\"a/b\">x</font>", "x"},
        {"<font href=http://a.b/c>x</font>", "x"},
        {"<font src=../img/a.png>x</font>", "x"},
        {"<font face=a/b>x</font>", "x"},
        {"a<nobr/>b<wbr>c", "abc"},
        {"<b>bold</b> / 3 > 2 < 4 <1>", "<b>bold</b> / 3 > 2 < 4 <1>"},
        {"<font never closed", "<font never closed"},
        {"\x95\x5c<font>\x83\x5b</font>", "\x95\x5c\x83\x5b"},
    };
    for (const Case& c : cases) {
        // One table serves all rows: the # line names no tag, case is ignored, and a name may
        // stand in angle brackets. Closing tags go with their opening ones.
        EXPECT_EQ(Filter(c.input, "# removed\nFONT\n<NOBR>\nwbr\n"), c.want) << c.input;
    }
}

TEST_F(TagFilterTest, EmptyListCopiesByteForByte) {
    std::string input;
    for (int i = 0; i < 20000; ++i) {
        // 7919 is odd, so the product modulo 256 takes all 256 values in each run of 256 steps,
        // NUL and stray lead bytes included.
        input += static_cast<char>((i * 7919) % 256);
        if (i % 97 == 0) {
            input += "<font a='x/y' b=\"/>\"/><p></p>";
        }
    }
    EXPECT_EQ(Filter(input, "# nothing\n"), input);
}

TEST_F(TagFilterTest, LongTagIsCopiedAsText) {
    // The opening tag is 5015 bytes long and stays, yet the short closing tag after it is still
    // removed.
    std::string tag = "<font title=\"" + std::string(5000, 'x') + "\">";
    EXPECT_EQ(Filter(tag + "y</font>", "FONT\n"), tag + "y");
}

TEST_F(TagFilterTest, ReportsBadArguments) {
    CTagFilter filter;
    dir.Write("in.html", "x");
    EXPECT_EQ(filter.FilterFile(nullptr, "t", "i"), -1);
    EXPECT_EQ(filter.FilterFile(dir.File("o").c_str(), "t", dir.File("missing").c_str()), -1);
    EXPECT_EQ(filter.FilterFile(dir.File("no/such/o").c_str(), "t", dir.File("in.html").c_str()),
              -1);
    // A missing table leaves the copy unchanged.
    EXPECT_EQ(filter.FilterFile(dir.File("o").c_str(), dir.File("none.tbl").c_str(),
                                dir.File("in.html").c_str()),
              0);
    EXPECT_EQ(dir.Read("o"), "x");
}

TEST_F(TagFilterTest, ReportsWriteErrors) {
    dir.Write("in.html", "text");
    CTagFilter filter;
    // On Linux /dev/full opens normally but fails each write for lack of space, which gives -2004
    // instead of the -1 of a failed open.
    EXPECT_EQ(
        filter.FilterFile("/dev/full", dir.File("none.tbl").c_str(), dir.File("in.html").c_str()),
        -2004);
}
