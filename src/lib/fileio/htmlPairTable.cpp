/*
 * Turns a pair-text file into a two-column HTML page. The pairs are collected in memory and the
 * input closed before the output is opened, so a failed read never touches the output. Exceptions
 * of the file classes end here and become return codes.
 */
#include "lib/fileio/htmlPairTable.h"

#include "lib/fileio/exception.h"
#include "lib/fileio/fileInput.h"
#include "lib/fileio/fileOutput.h"
#include "lib/fileio/htmlEscape.h"
#include "platform/codePage.h"

namespace {

bool IsMarkerLine(const std::string& line) {
    return line.size() >= 2 && line.starts_with("--");
}

// An empty cell would collapse in the table.
std::string CellText(const std::string& text) {
    // Lines arrive with their line end, so a blank line is "\r\n" or "\n" rather than empty.
    if (text.empty() || text == "\r\n" || text == "\n") {
        return "&nbsp;";
    }
    return vellum::EscapeHtml(text);
}

void WritePage(vellum::FileOutput& out, std::string_view title, std::string_view charset,
               const std::vector<HtmlPair>& pairs) {
    out.Write(
        "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=");
    // charset only labels the page; the texts are written in the bytes they came in, so it must
    // name their encoding.
    out.Write(vellum::EscapeHtml(charset));
    out.Write("\">\r\n<title>");
    out.Write(vellum::EscapeHtml(title));
    out.Write("</title>\r\n</head>\r\n<body>\r\n<table BORDER CELLPADDING=4 RULES=\"all\">\r\n");
    out.Write("<tr bgcolor=#f0f0f0>\r\n<th>");
    out.Write(plat::Sjis("原文"));
    out.Write("</th><th>");
    out.Write(plat::Sjis("訳文"));
    out.Write("</th></tr>\r\n");
    bool firstColour = true;
    for (const HtmlPair& pair : pairs) {
        out.Write(firstColour ? "<tr bgcolor=#e0ffff>\r\n" : "<tr bgcolor=#f0f0f0>\r\n");
        firstColour = !firstColour;
        out.Write("<td width=50%>\r\n");
        out.Write(CellText(pair.source));
        out.Write("</td>\r\n<td width=50%>\r\n");
        out.Write(CellText(pair.translation));
        out.Write("</td>\r\n</tr>\r\n");
    }
    out.Write("</table>\r\n</body>\r\n</html>\r\n");
}

}  // namespace

int ExportPairsAsHtml(std::string_view title, std::string_view inputPath,
                      std::string_view outputPath, std::string_view charset) {
    std::vector<HtmlPair> pairs;
    try {
        vellum::FileInput in(inputPath);
        std::string line;
        while (in.ReadLine(&line) != 0) {
            if (!IsMarkerLine(line)) {
                continue;
            }
            HtmlPair pair;
            // The two lines after a marker are taken without a marker test, so a text that itself
            // begins with "--" stays text. A file that ends inside a pair drops that pair and
            // keeps the earlier ones.
            if (in.ReadLine(&pair.source) == 0 || in.ReadLine(&pair.translation) == 0) {
                break;
            }
            pairs.push_back(std::move(pair));
        }
        in.Close();
    } catch (const vellum::FileReadOpenError&) {
        // Must come before the std::exception handler, which would also match this type and answer
        // -99.
        return -1;
    } catch (const std::exception&) {
        return -99;
    }
    return WriteHtmlPairTable(title, outputPath, charset, pairs);
}

int WriteHtmlPairTable(std::string_view title, std::string_view outputPath,
                       std::string_view charset, const std::vector<HtmlPair>& pairs) {
    try {
        vellum::FileOutput out(outputPath);
        WritePage(out, title, charset, pairs);
        // The page reaches the disk here; without this call the destructor would discard it. A
        // failure throws a plain FileIOError, which becomes -99 rather than -2.
        out.Close();
    } catch (const vellum::FileWriteOpenError&) {
        return -2;
    } catch (const std::exception&) {
        return -99;
    }
    return 0;
}
