// The parse driver (files, reports, message boxes) and text extraction.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "lib/segment/segFlags.h"
#include "lib/segment/segMgrBase.h"
#include "platform/codePage.h"
#include "sgmlTestParse.h"

namespace {

using sgmltest::ParseRun;

// Placed in an internal subset by the tests that use it. It declares no u, which some of them use
// as the undefined tag.
const char* kDtd =
    "<!ELEMENT doc - - (#PCDATA|t|i|b)*> <!ELEMENT t - - (#PCDATA)> <!ELEMENT i - - (#PCDATA)>"
    "<!ELEMENT b - - (#PCDATA)>";

// Returns the text pieces of a body parsed with t in the translate table and i in the ignore
// table. The table has T in capitals and the documents write t, so the match must not depend on
// case.
std::vector<std::string> PiecesWithTables(const std::string& body) {
    ParseRun run;
    run.dir.Write("translate.tbl", "# translated\n<T></T>\n");
    run.dir.Write("ignore.tbl", "i\n");
    std::string translate = run.dir.File("translate.tbl");
    std::string ignore = run.dir.File("ignore.tbl");
    // The tables are set before the parse. Both paths are held in local strings, which keeps the
    // pointers valid until the function returns.
    run.parser.SetTagTables(translate.c_str(), ignore.c_str());
    run.Run("<!DOCTYPE doc [" + std::string(kDtd) + "]>\n<doc>" + body + "</doc>");
    return run.Texts();
}

TEST(SgmlExtraction, TranslateTagsJoinTheTextIgnoreTagsDropIt) {
    // The tags stay in the text of the joined piece. An element in neither table, such as b below,
    // splits the text into three pieces, and an ignored one leaves the two pieces around it.
    EXPECT_EQ(PiecesWithTables("before <t>inside</t> after"),
              std::vector<std::string>{"before <t>inside</t> after"});
    EXPECT_EQ(PiecesWithTables("before <b>bold</b> after"),
              (std::vector<std::string>{"before ", "bold", " after"}));
    EXPECT_EQ(PiecesWithTables("before <i>skipped</i> after"),
              (std::vector<std::string>{"before ", " after"}));
}

TEST(SgmlExtraction, EveryPieceIsTheFileBytesAtItsOffset) {
    ParseRun run;
    std::string doc = "<!DOCTYPE doc [" + std::string(kDtd) + "]>\r\n<doc>" +
                      plat::Sjis("日本語の文です。") + "<b>x</b>\r\n&amp; y<!-- c -->z</doc>\r\n";
    run.Run(doc);
    std::string file = run.dir.Read("doc.sgm");
    std::vector<std::string> pieces = run.Pieces();
    // The text, the bold word, the run up to the comment, the run after it,
    // and the line end after the root.
    ASSERT_EQ(pieces.size(), 5u);
    // Each piece has the form offset:text. Cutting at the first colon leaves any colon in the text
    // itself alone. The comparison is with raw file bytes, so an entity reference must come out as
    // written, not expanded, and a line end keeps both its bytes.
    for (const std::string& piece : pieces) {
        size_t colon = piece.find(':');
        long offset = std::stol(piece.substr(0, colon));
        std::string text = piece.substr(colon + 1);
        EXPECT_EQ(file.substr(static_cast<size_t>(offset), text.size()), text);
    }
}

TEST(SgmlExtraction, UnreadableDocumentIsAnError) {
    ParseRun run;
    run.Run("<!DOCTYPE doc [" + std::string(kDtd) + "]>\n<doc>text</doc>");
    auto ignore = [](long, const std::string&) { return 0; };
    EXPECT_EQ(run.parser.ExtractText("", ignore), -1);
    // This path fails because there is no such file, although the parser still holds the structure
    // of the document parsed above.
    EXPECT_EQ(run.parser.ExtractText(run.dir.File("missing.sgm"), ignore), -1);
    run.dir.Write("short.sgm", "<doc>");
    // The structure describes the longer document, so its text lies beyond the five bytes of this
    // file. That gives a code of its own, different from the -1 of a file that can't be opened.
    EXPECT_EQ(run.parser.ExtractText(run.dir.File("short.sgm"), ignore), -2002);
}

// Records what the parser hands to the segmenter.
class RecordingSegmenter : public CSegMgrBase {
  public:
    int Segment(std::FILE*, bool) override {
        // Copies the bytes the input points to, so the record holds whatever later happens to that
        // buffer.
        texts.emplace_back(m_input.m_pBuf, m_input.m_nLeft);
        return result;
    }
    std::vector<std::string> texts;
    // Returned by every call; a test sets it to a negative value to act out a failing segmenter.
    int result = 0;

  protected:
    bool IsLabelNotText(uint32_t) const override { return false; }
};

TEST(SgmlExtraction, SegmenterGetsTheSameTextInTagAwareMode) {
    ParseRun run;
    run.Run("<!DOCTYPE doc [" + std::string(kDtd) + "]>\n<doc>one <b>two</b> three</doc>");
    RecordingSegmenter segmenter;
    EXPECT_EQ(run.parser.SegmentText(segmenter, run.dir.File("doc.sgm")), 0);
    // Three pieces and no fourth, as this document has no line end after its root.
    EXPECT_EQ(segmenter.texts, (std::vector<std::string>{"one ", "two", " three"}));
    // The test doesn't set this flag itself; it is looked at after SegmentText has run.
    EXPECT_NE(segmenter.m_nMode & segflag::kModeTagAware, 0u);

    RecordingSegmenter failing;
    failing.result = -2;
    EXPECT_EQ(run.parser.SegmentText(failing, run.dir.File("doc.sgm")), -2);
    // The first failure ends the walk: one piece was handed over, and the segmenter's own code
    // came back unchanged.
    EXPECT_EQ(failing.texts.size(), 1u);
    EXPECT_EQ(run.parser.SegmentText(segmenter, ""), -1);
}

TEST(SgmlDriver, WithoutCallbackOrLogTheUserSeesMessageBoxes) {
    ParseRun run;
    run.parser.Parse(SGML_PARSE_FILES{}, nullptr, false);
    run.dir.Write("doc.sgm", "<!DOCTYPE doc [" + std::string(kDtd) + "]>\n<doc><u>x</u></doc>");
    std::string path = run.dir.File("doc.sgm");
    SGML_PARSE_FILES files;
    files.path[SGML_PARSE_FILES::kDocument] = path.c_str();
    // An undefined tag is a warning, so the parse still succeeds.
    EXPECT_EQ(run.parser.Parse(files, nullptr, false), 0);
    const std::string undefined = plat::Sjis("警告|文書ファイル(2行目): DTDで未定義のタグ(u)\r\n");
    EXPECT_EQ(run.box.shown,
              (std::vector<std::string>{undefined, undefined,
                                        plat::Sjis("警告|文書構造に不整合があります。")}));
}

TEST(SgmlDriver, UnopenableFilesEndTheParse) {
    ParseRun run;
    std::string fifo = run.dir.File("fifo.dtd");
    // A FIFO exists but is not a regular file. Opening it for reading would normally wait for a
    // writer, and there is none here, so the parser has to turn it down without waiting.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    run.dir.Write("doc.sgm", "<doc>x</doc>");
    std::string doc = run.dir.File("doc.sgm");
    std::string log = run.dir.File("err.txt");
    for (const std::string& dtd : {run.dir.File("missing.dtd"), fifo}) {
        SGML_PARSE_FILES files;
        files.path[SGML_PARSE_FILES::kDocument] = doc.c_str();
        files.path[SGML_PARSE_FILES::kFirstDtd] = dtd.c_str();
        files.path[SGML_PARSE_FILES::kLog] = log.c_str();
        std::vector<int> reports;
        // The comma expression records the report and then gives 0 as the callback's result.
        EXPECT_EQ(run.parser.Parse(
                      files, [&](int k) { return reports.push_back(k), 0; }, false),
                  -1);
        // Exactly one report per parse, and nothing is built after it. The same parser serves both
        // paths, so a failed parse must also leave it fit for the next.
        EXPECT_EQ(reports, std::vector<int>{1});
        EXPECT_TRUE(run.parser.Structure().Empty());
        EXPECT_NE(run.dir.Read("err.txt").find(dtd), std::string::npos);
    }
}

TEST(SgmlDriver, SuppressedBuildChecksSyntaxOnly) {
    ParseRun run;
    // Holds two faults, an undeclared u and its missing end tag. Neither may be reported when the
    // last argument of Parse is true.
    run.dir.Write("doc.sgm", "<!DOCTYPE doc [" + std::string(kDtd) + "]>\n<doc>x<u>y</doc>");
    std::string path = run.dir.File("doc.sgm");
    SGML_PARSE_FILES files;
    files.path[SGML_PARSE_FILES::kDocument] = path.c_str();
    std::vector<int> reports;
    EXPECT_EQ(run.parser.Parse(
                  files, [&](int k) { return reports.push_back(k), 0; }, true),
              0);
    EXPECT_TRUE(reports.empty());
    // With the build suppressed, even the valid declarations of the subset are not kept.
    EXPECT_EQ(run.parser.Declarations().Elements().Count(), 0u);
    EXPECT_TRUE(run.parser.Structure().Empty());
}

}  // namespace
