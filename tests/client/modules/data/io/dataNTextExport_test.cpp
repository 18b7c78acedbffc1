/*
 * Checks the writing of a store's sentences as running text, as an HTML page and as one source per
 * line. Add() fills the store, an exporter made on that store writes a file, and the test compares
 * its bytes or what Python's HTML parser sees in it. Mode 0 writes the sources, 1 the
 * translations, and 2 the translations with the source standing in, marked, where one is missing.
 * The last test runs several kinds of export against targets that cannot be written and expects
 * the same kind of message from each.
 */
#include "client/modules/data/io/dataNTextExport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "ioFixture.h"
#include "platform/codePage.h"
#include "platform/saveFailureText.h"

namespace {

using plat::Sjis;

class TextExportTest : public IoTest {
  protected:
    // Appends behind the last element. Tests make a line break by adding "\n" on both sides with
    // status 0x08. A failed ASSERT leaves this helper but not the calling test, which goes on with
    // the element missing.
    void Add(const std::string& source, const std::string& translation, uint16_t status = 0) {
        ASSERT_EQ(store->InsertSent(store->GetElementCount(), source.c_str(), translation.c_str(),
                                    status, 0, nstore::ListMode::kElements, nullptr, 1, 0),
                  0);
    }
    std::string Export(int mode, int html = 0) {
        CdataNTextExport exporter(*store, messages);
        // The range 0 to -1 takes in the whole document. EXPECT is used because ASSERT cannot
        // return from a function that has a result.
        EXPECT_EQ(exporter.ExportText(dir.File("out.txt").c_str(), mode, 0, -1, html, "T", "x"), 0);
        return dir.Read("out.txt");
    }
};

TEST_F(TextExportTest, EnglishTranslationsAreSpacedByTheirLastCharacter) {
    Open(0);  // Japanese to English: translations are English
    Add(Sjis("一"), "Is it?");
    Add(Sjis("二"), "Yes.");
    Add(Sjis("三"), "");
    Add(Sjis("四"), "No ");
    Add(Sjis("五"), "end");
    // Two blanks follow "Is it?". The empty translation after "Yes." leaves a single blank there
    // instead of two, and "No " already ends in a blank, so nothing is added before "end".
    EXPECT_EQ(Export(1), "Is it?  Yes. No end");
}

// A line of the English text holds its sentences and nothing more: no blank
// before its first word nor before its line break.
TEST_F(TextExportTest, EnglishLinesHaveNoBlanksAtTheirEnds) {
    Open(0);
    Add(Sjis("一"), "It rains.");
    Add("\n", "\n", 0x08);
    Add(Sjis("二"), "");
    Add(Sjis("三"), "Take an umbrella.");
    Add(Sjis("四"), "Go out.");
    Add("\n", "\n", 0x08);
    // The empty translation that opens the second line must not leave a blank before "Take", and
    // the full stop before a separator is followed by the line break alone.
    EXPECT_EQ(Export(1), "It rains.\r\nTake an umbrella.  Go out.\r\n");
}

TEST_F(TextExportTest, JapaneseBlankTranslationsAreDroppedAfterPunctuation) {
    Add("A.", Sjis("文。"));
    Add("B", "  ");
    Add("C", Sjis("文a"));
    Add("D", "  ");
    // A blank translation is dropped after "。" but kept after "a". Japanese sentences are joined
    // with nothing between them, so the two blanks at the end are the text of the last element.
    EXPECT_EQ(Export(1), Sjis("文。文a  "));
}

TEST_F(TextExportTest, UntranslatedSentencesAreMarkedInMode2AndSourcesJoined) {
    Add("First.", Sjis("一。"));
    Add("Second.", "");
    Add("Third", "");
    EXPECT_EQ(Export(0), "First.  Second.  Third");
    const std::string mark = "<font color=\"red\"><sup><small>*</small></sup></font>";
    // The mark stands before each source that fills in for a missing translation, and the blanks
    // due after the previous sentence come behind the mark.
    EXPECT_EQ(Export(2), Sjis("一。") + mark + "  Second." + mark + "  Third");
}

// Python's html.parser must see exactly the texts of the document.
TEST_F(TextExportTest, HtmlPageEscapesTextsAndBreaksAtSeparators) {
    Add("a", Sjis("<b>甲</b> & \"乙\""));
    Add("\n", "\n", 0x08);
    Add("b", Sjis("丙"));
    CdataNTextExport exporter(*store, messages);
    ASSERT_EQ(exporter.ExportText(dir.File("out.html").c_str(), 1, 0, -1, 1, "A & B", "Shift_JIS"),
              0);
    // The parser turns character references back into text and prints start tags in brackets. Had
    // the "<b>" of the translation been written without escaping, it would show up as [b]. Line
    // feeds are printed as "/", so the page's line breaks can be compared too.
    std::string command =
        "python3 -c \"import sys, html.parser\n"
        "class P(html.parser.HTMLParser):\n"
        "  def __init__(s): super().__init__(); s.out = []\n"
        "  def handle_starttag(s, tag, attrs): s.out.append('[' + tag + ']')\n"
        "  def handle_data(s, d): s.out.append(d.replace(chr(13), '').replace(chr(10), '/'))\n"
        "p = P(); p.feed(open(sys.argv[1], encoding='cp932', newline='').read())\n"
        "sys.stdout.buffer.write(''.join(p.out).encode('utf-8'))\" '" +
        dir.File("out.html") + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string seen;
    char buffer[512];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        seen.append(buffer, got);
    }
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(seen, "[html]/[head]/[meta]/[title]A & B//[body]/<b>甲</b> & \"乙\"/[br]/丙///");
    EXPECT_NE(dir.Read("out.html")
                  .find("<meta http-equiv=\"Content-Type\" content=\"text/html; "
                        "charset=Shift_JIS\">\r\n"),
              std::string::npos);
}

TEST_F(TextExportTest, DocumentFromHtmlKeepsItsMarkupWithoutAFrame) {
    Add("<p>x</p>", "<p>y &amp; z</p>");
    // With html 0 the stored markup goes out unchanged: "&amp;" is not escaped a second time and
    // no page is put around it.
    EXPECT_EQ(Export(1, 0), "<p>y &amp; z</p>");
}

TEST_F(TextExportTest, SourceLinesOfAnyLengthAreWrittenWhole) {
    std::string longSource(3000, 'w');
    Add(longSource, "");
    Add("", "t");
    Add("short", "");
    CdataNTextExport exporter(*store, messages);
    ASSERT_EQ(exporter.SaveSourceLines(dir.File("lines.txt").c_str(), nstore::ListMode::kSentences),
              0);
    // An empty source still gets its line, so line n of the file belongs to sentence n.
    EXPECT_EQ(dir.Read("lines.txt"), longSource + "\r\n\r\nshort\r\n");
    display.Clear();
    EXPECT_EQ(exporter.SaveSourceLines("", nstore::ListMode::kSentences), -2000);
    EXPECT_EQ(exporter.ExportText(dir.File("no/out.txt").c_str(), 0, 0, -1, 0, "", ""), -2000);
    EXPECT_EQ(Ids(), (std::vector<unsigned>{40220, 40230}));
}

// An export that cannot be written says which file and why, as the window's
// Save does (and a script's export reads it as its error): a member's link in
// the export's place in a team's folder, never written through, a missing
// folder, a folder of the name. The file the link names keeps its bytes.
TEST_F(TextExportTest, AnExportThatCannotBeWrittenNamesTheFileAndTheReason) {
    namespace fs = std::filesystem;
    Add("One.", Sjis("一。"));
    dir.Write("mine.txt", "mine");
    fs::create_directories(dir.Path() / "team");
    // The mode given to a new folder is reduced by the process's umask, so the bits that let
    // everyone write are set afterwards.
    fs::permissions(dir.Path() / "team", fs::perms(0777));
    struct Export {
        const char* extension;
        std::function<int(const std::string&)> run;
    };
    // The exports take different arguments, so each is wrapped to take just a path and return a
    // negative number on failure.
    const Export exports[] = {
        {".out",
         [&](const std::string& path) { return io->ExportPairs(path.c_str(), 0, -1, 1, 0); }},
        {".csv",
         [&](const std::string& path) { return io->ExportPairs(path.c_str(), 0, -1, 1, 1); }},
        {".tmx", [&](const std::string& path) { return io->ExportTm(path.c_str(), 0, -1, 1, 1); }},
        {".txt",
         [&](const std::string& path) {
             return static_cast<int>(CdataNTextExport(*store, messages)
                                         .ExportText(path.c_str(), 1, 0, -1, 0, "T", nullptr));
         }},
    };
    struct Place {
        const char* name;
        int error;
    };
    // The error is the reason the message must give: ELOOP for a symbolic link in the target's
    // place, ENOENT for a folder that was not created, EISDIR for a folder with the target's name.
    const Place places[] = {{"team/out", ELOOP}, {"no/out", ENOENT}, {"folder", EISDIR}};
    for (const Place& place : places) {
        for (const Export& e : exports) {
            // The extension gives each export its own target, so the link or folder made below
            // never meets one left by the export before.
            const std::string name = std::string(place.name) + e.extension;
            if (place.error == ELOOP) {
                fs::create_symlink(dir.Path() / "mine.txt", dir.Path() / name);
            } else if (place.error == EISDIR) {
                fs::create_directory(dir.Path() / name);
            }
            display.Clear();
            EXPECT_LT(e.run(dir.File(name)), 0) << name;
            ASSERT_FALSE(display.Messages().empty()) << name;
            const CmsgMessage shown = display.Messages().back();
            EXPECT_EQ(shown.id, 40230u) << name;
            EXPECT_NE(shown.text.find(plat::SaveFailurePlace(dir.File(name), place.error)),
                      std::string::npos)
                << name << ": " << plat::Utf8FromSjis(shown.text);
        }
    }
    // Checked after the loops, when each of the four exports has been tried on a link to this
    // file.
    EXPECT_EQ(dir.Read("mine.txt"), "mine");
}

}  // namespace
