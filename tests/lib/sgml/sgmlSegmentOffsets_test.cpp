// The English and Japanese segmenters fed by the parser: every segment is a
// range of the document file whose bytes are the text the segmenter saw.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "lib/segment/segFlags.h"
#include "lib/segment/segmentMgrE.h"
#include "lib/segment/segmentMgrJ.h"
#include "lib/sgml/sgmlParser.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "sgmlTestParse.h"
#include "support/tempDir.h"

namespace {

const std::string kTestData = std::string(TOLVANE_TEST_DATA);

// A run of text as ExtractText hands it over. The offset counts bytes from the start of the
// document file, so a segment's place within text is its own offset less this one.
struct Piece {
    long offset;
    std::string text;
};

// Input for one CheckOffsets call. An empty translate or ignore path goes to SetTagTables as null,
// and dtds may be empty when the document declares its elements in its own subset, as the random
// ones do.
struct Document {
    std::string path;
    std::vector<std::string> dtds;
    std::string translate;
    std::string ignore;
    bool english;
};

// The English segmenter takes two abbreviation tables from the stage directory, so the English
// checks depend on staged data; the Japanese one is built without any. The mode is set here,
// before the segmenter is given text.
std::unique_ptr<CSegMgrBase> MakeSegmenter(bool english, uint32_t mode) {
    std::unique_ptr<CSegMgrBase> segmenter;
    if (english) {
        std::string data = std::string(TOLVANE_STAGE_DIR) + "/ej/data/";
        segmenter = std::make_unique<CSegmentMgr_E>((data + "non_end_abbrev.tbl").c_str(),
                                                    (data + "gen_abbrev.tbl").c_str());
    } else {
        segmenter = std::make_unique<CSegmentMgr_J>();
    }
    segmenter->m_nMode = mode;
    return segmenter;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Parses the document, then checks the segments of both segmenter modes
// against the file and against the pieces the parser extracted.
void CheckOffsets(const Document& doc, size_t minimumSegments) {
    SCOPED_TRACE(doc.path);
    testsupport::TempDir dir;
    sgmltest::RecordingBox box;
    CSgmlParser parser(box);
    parser.SetTagTables(doc.translate.empty() ? nullptr : doc.translate.c_str(),
                        doc.ignore.empty() ? nullptr : doc.ignore.c_str());
    std::string log = dir.File("err.txt");
    // The path slots only borrow pointers, so doc and log must stay alive and unchanged until
    // Parse returns.
    SGML_PARSE_FILES files;
    files.path[SGML_PARSE_FILES::kDocument] = doc.path.c_str();
    for (size_t i = 0; i < doc.dtds.size(); ++i) {
        files.path[SGML_PARSE_FILES::kFirstDtd + i] = doc.dtds[i].c_str();
    }
    files.path[SGML_PARSE_FILES::kLog] = log.c_str();
    // A failed ASSERT leaves this function only, so the calling test goes on to its next document.
    ASSERT_EQ(parser.Parse(
                  files, [](int) { return 0; }, false),
              0);
    EXPECT_EQ(parser.TotalErrors(), 0);

    std::string file;
    ASSERT_EQ(plat::ReadWholeFile(doc.path, &file), 0);
    std::vector<Piece> pieces;
    ASSERT_EQ(parser.ExtractText(doc.path,
                                 [&pieces](long offset, const std::string& text) {
                                     pieces.push_back({offset, text});
                                     return 0;
                                 }),
              0);

    // Each mode gets a segmenter of its own but shares the parse and the pieces.
    for (uint32_t mode : {0u, segflag::kModeBodiesOnly}) {
        SCOPED_TRACE(mode);
        std::unique_ptr<CSegMgrBase> segmenter = MakeSegmenter(doc.english, mode);
        ASSERT_EQ(parser.SegmentText(*segmenter, doc.path), 0);
        // Without a floor, a segmenter that found nothing would pass every check in the loop
        // below.
        ASSERT_GE(static_cast<size_t>(segmenter->GetSegmentCount()), minimumSegments);
        // end is where the last segment stopped, and piece is a cursor that only moves forward.
        // That works because segments may touch but not go back, and it needs the pieces in rising
        // order.
        long end = 0;
        size_t piece = 0;
        for (int i = 0; i < segmenter->GetSegmentCount(); ++i) {
            const CSegPos* segment = segmenter->GetSegment(i);
            const long offset = segment->GetOffset();
            const long length = segment->GetLength();
            ASSERT_GE(offset, end) << "segment " << i << " overlaps or goes back";
            ASSERT_LE(static_cast<size_t>(offset + length), file.size());
            end = offset + length;
            // The piece the segment came from holds it whole.
            while (piece < pieces.size() &&
                   pieces[piece].offset + static_cast<long>(pieces[piece].text.size()) < end) {
                // A piece that stops before the segment's end cannot hold it. With pieces at 10 to
                // 15 and 20 to 28, a segment at 20 of length 4 ends at 24, so the first is passed
                // over and the second kept. A segment at 12 of length 10 ends at 22 and lands on
                // the second piece too, but that begins at 20, after 12, so the check on its start
                // fails.
                ++piece;
            }
            ASSERT_LT(piece, pieces.size()) << "segment " << i << " lies outside every piece";
            ASSERT_LE(pieces[piece].offset, offset) << "segment " << i << " spans two pieces";
            const std::string seen = pieces[piece].text.substr(
                static_cast<size_t>(offset - pieces[piece].offset), static_cast<size_t>(length));
            EXPECT_EQ(file.substr(static_cast<size_t>(offset), static_cast<size_t>(length)), seen)
                << "segment " << i;
            if (mode == segflag::kModeBodiesOnly) {
                // This comes first because front() below needs a character to look at.
                ASSERT_GT(length, 0);
                // (A list label keeps the blank after it.)
                EXPECT_FALSE(IsBlank(seen.front())) << "[" << seen << "]";
            }
        }
    }
}

TEST(SgmlSegmentOffsets, FixtureDocumentsInBothLanguages) {
    const std::string en = kTestData + "/sgmlimport/en/";
    const std::string ja = kTestData + "/sgmlimport/ja/";
    const std::string sgml = kTestData + "/sgml/";
    CheckOffsets(
        {en + "guide.html", {en + "guide.dtd"}, en + "translate.tbl", en + "ignore.tbl", true}, 8);
    CheckOffsets(
        {ja + "manual.sgm", {ja + "manual.dtd"}, ja + "translate.tbl", ja + "ignore.tbl", false},
        4);
    CheckOffsets({sgml + "html-doc.sgm", {sgml + "html.dtd"}, "", "", true}, 10);
    CheckOffsets({sgml + "manual-doc.sgm", {sgml + "manual.dtd"}, "", "", true}, 10);
}

// A long document of random paragraphs: sentences of both languages, tags
// listed in the tables and not, entity references, comments and CR LF.
std::string RandomDocument(std::mt19937& random, bool english) {
    // Several English words carry a full stop that ends no sentence, such as the one in 3.5.
    const std::vector<std::string> words =
        english ? std::vector<std::string>{"The",        "file", "opens", "Mr.",  "Smith",
                                           "e.g.",       "3.5",  "menu",  "(see", "below)",
                                           "\"quoted\"", "No.",  "7"}
                : std::vector<std::string>{plat::Sjis("画面"),
                                           plat::Sjis("表示"),
                                           plat::Sjis("ソフト"),
                                           plat::Sjis("「保存」"),
                                           plat::Sjis("を"),
                                           plat::Sjis("選びます"),
                                           "ABC",
                                           plat::Sjis("１２３")};
    const std::vector<std::string> ends =
        english ? std::vector<std::string>{".", "?", "!", ":", ""}
                : std::vector<std::string>{plat::Sjis("。"), plat::Sjis("？"), "", "."};
    // Tags are drawn one at a time, so a start tag may never get its end tag. That is allowed
    // because CheckOffsets demands no errors but does not look at warnings.
    const std::vector<std::string> markup = {"<b>",  "</b>",       "<t>", "</t>",        "&amp;",
                                             "\r\n", "<!-- c -->", "  ",  "<i>skip</i>", "\n\n"};
    std::string body;
    for (int paragraph = 0; paragraph < 300; ++paragraph) {
        body += "<p>";
        int sentences = 1 + static_cast<int>(random() % 4);
        for (int s = 0; s < sentences; ++s) {
            int count = 1 + static_cast<int>(random() % 9);
            for (int w = 0; w < count; ++w) {
                if (random() % 5 == 0) {
                    body += markup[random() % markup.size()];
                }
                body += words[random() % words.size()];
                // Only English puts blanks between words; Japanese words run on.
                if (english) {
                    body += ' ';
                }
            }
            body += ends[random() % ends.size()];
            body += random() % 3 == 0 ? "\r\n" : " ";
        }
    }
    // The body never writes an end tag for p, which the DTD lets it leave out, and amp is declared
    // so that the reference in the markup list has an entity to name.
    return "<!DOCTYPE doc [<!ELEMENT doc - - (p)+> <!ELEMENT p - O (#PCDATA|b|t|i)*>"
           "<!ELEMENT (b|t|i) - - (#PCDATA|b|t|i)*><!ENTITY amp CDATA \"&#38;\">]>\r\n<doc>" +
           body + "</doc>\r\n";
}

TEST(SgmlSegmentOffsets, LongRandomDocuments) {
    testsupport::TempDir dir;
    dir.Write("translate.tbl", "<T></T>\n");
    dir.Write("ignore.tbl", "I\n");
    // One generator with a fixed seed serves both documents, so a change in how many numbers the
    // English document draws changes the Japanese one too.
    std::mt19937 random(20261212);
    for (bool english : {true, false}) {
        std::string name = english ? "en.sgm" : "ja.sgm";
        dir.Write(name, RandomDocument(random, english));
        CheckOffsets(
            {dir.File(name), {}, dir.File("translate.tbl"), dir.File("ignore.tbl"), english}, 300);
    }
}

}  // namespace
