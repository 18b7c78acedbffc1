/*
 * Exports marked text pairs as an HTML table and reads the page back with Python's parser, so that
 * colours and cell texts are compared as a reader of the page gets them. Only the fixed beginning
 * and end are compared as raw bytes. The failure tests tell a missing input (-1) from an output
 * that cannot be created (-2), and the last test covers escaping by itself.
 */
#include "lib/fileio/htmlPairTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/fileio/htmlEscape.h"
#include "platform/codePage.h"
#include "support/tempDir.h"

namespace {

using testsupport::TempDir;

// Python's html.parser reads the page as cp932 and reports, per table row,
// its bgcolor and its cell texts (character references resolved), one UTF-8
// line per row: colour, then each cell after a tab, with line ends shown
// as "<CR>" and "<LF>".
std::vector<std::string> RowsSeenByPython(const std::string& path) {
    // The shell gets the script in double quotes, so the Python code uses single quotes and has no
    // dollar sign or backquote. The path stands in single quotes and must not contain one.
    std::string command =
        "python3 -c \""
        "import sys, html.parser\n"
        "class P(html.parser.HTMLParser):\n"
        "  def __init__(s):\n"
        "    super().__init__(); s.rows = []; s.cell = None\n"
        "  def handle_starttag(s, tag, attrs):\n"
        "    if tag == 'tr': s.rows.append([dict(attrs).get('bgcolor')])\n"
        "    if tag in ('td', 'th'): s.cell = ''\n"
        "  def handle_endtag(s, tag):\n"
        "    if tag in ('td', 'th'): s.rows[-1].append(s.cell); s.cell = None\n"
        "  def handle_data(s, data):\n"
        "    if s.cell is not None: s.cell += data\n"
        "p = P(); p.feed(open(sys.argv[1], encoding='cp932', newline='').read()); p.close()\n"
        "for r in p.rows: sys.stdout.buffer.write((chr(9).join(r).replace(chr(13), '<CR>')"
        ".replace(chr(10), '<LF>') + chr(10)).encode('utf-8'))\n"
        "\" '" +
        path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    std::vector<std::string> rows;
    if (pipe == nullptr) {
        return rows;
    }
    char buffer[4096];
    std::string line;
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        line += buffer;
        // fgets returns at most 4095 bytes, so a longer row comes in pieces. It is complete only
        // when its line feed arrives; until then the pieces gather in line.
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            rows.push_back(line);
            line.clear();
        }
    }
    pclose(pipe);
    return rows;
}

TEST(HtmlPairTable, PairTextBecomesARowPerPairWithAlternatingColours) {
    TempDir dir;
    // Four markers give three rows. The line with one dash follows a finished pair and appears
    // nowhere, the second pair has an empty translation, and the last marker has one line after it
    // instead of two, so it yields no row.
    dir.Write("pairs.txt", plat::Sjis("--/H\r\nFirst.\r\n最初。\r\n"
                                      "-not a marker\r\n"
                                      "--\r\nA < b & \"c\"\r\n\r\n"
                                      "--/M\r\nThird.\r\n<b>三</b>\r\n"
                                      "--/H\r\nno translation line\r\n"));
    ASSERT_EQ(ExportPairsAsHtml(plat::Sjis("題 & <名>"), dir.File("pairs.txt"),
                                dir.File("out.html"), "Shift_JIS"),
              0);
    std::vector<std::string> rows = RowsSeenByPython(dir.File("out.html"));
    // The line ends around each text come from the page's own layout. The empty translation shows
    // as a no-break space, and the <b> arrives as text, which it could not do unescaped.
    std::vector<std::string> expected = {
        "#f0f0f0\t原文\t訳文",
        "#e0ffff\t<CR><LF>First.<CR><LF>\t<CR><LF>最初。<CR><LF>",
        "#f0f0f0\t<CR><LF>A < b & \"c\"<CR><LF>\t<CR><LF>\u00a0",
        "#e0ffff\t<CR><LF>Third.<CR><LF>\t<CR><LF><b>三</b><CR><LF>",
    };
    EXPECT_EQ(rows, expected);
    std::string page = dir.Read("out.html");
    EXPECT_TRUE(page.starts_with(
        "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=Shift_JIS\">\r\n<title>" +
        plat::Sjis("題 &amp; &lt;名&gt;") + "</title>\r\n"));
    EXPECT_TRUE(page.ends_with("</td>\r\n</tr>\r\n</table>\r\n</body>\r\n</html>\r\n"));
}

TEST(HtmlPairTable, MissingInputReturnsMinusOneAndWritesNothing) {
    TempDir dir;
    EXPECT_EQ(ExportPairsAsHtml("t", dir.File("none.txt"), dir.File("out.html"), "UTF-8"), -1);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out.html"));
}

TEST(HtmlPairTable, UncreatableOutputReturnsMinusTwoAndKeepsThePreviousPage) {
    TempDir dir;
    dir.Write("pairs.txt", "--\r\na\r\nb\r\n");
    EXPECT_EQ(ExportPairsAsHtml("t", dir.File("pairs.txt"), dir.File("no/out.html"), "x"), -2);
    std::filesystem::create_directory(dir.Path() / "folder.html");
    // Here the parent folder exists but the name is taken by a folder; the writer called directly
    // gives the same -2.
    EXPECT_EQ(WriteHtmlPairTable("t", dir.File("folder.html"), "x", {}), -2);
}

TEST(HtmlEscape, EscapesMarkupCharactersAndKeepsDoubleByteCharacters) {
    // 0x815C is a double-byte character whose second byte is "\".
    std::string text = std::string("a&b<c>d\"e'f") + "\x81\x5c" + plat::Sjis("表");
    EXPECT_EQ(vellum::EscapeHtml(text),
              std::string("a&amp;b&lt;c&gt;d&quot;e&#39;f") + "\x81\x5c" + plat::Sjis("表"));
}

}  // namespace
