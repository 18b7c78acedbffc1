// The bilingual HTML page: a pair-text file (a marker line beginning with
// "--", then the source line and the translation line) written as a
// two-column table with alternating row colours. Texts and the title are
// escaped, so the page shows them exactly as they stand.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct HtmlPair {
    std::string source;       // as read, line end included
    std::string translation;  // as read, line end included
};

// 0 written; -1 the input cannot be opened; -2 the output cannot be
// created; -99 any other failure (reading, writing, closing). A failure
// leaves any earlier output file as it was.
int ExportPairsAsHtml(std::string_view title, std::string_view inputPath,
                      std::string_view outputPath, std::string_view charset);

// 0 written; -2 the output cannot be created; -99 any other failure.
int WriteHtmlPairTable(std::string_view title, std::string_view outputPath,
                       std::string_view charset, const std::vector<HtmlPair>& pairs);
