// OpenSP's onsgmls run over a document in a folder, for the tests that take
// it as the judge: its element tree and the errors it reports.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace sgmltest {

inline std::string RunTool(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.append(buffer, n);
    }
    pclose(pipe);
    return out;
}

// onsgmls reads the documents as Shift-JIS, as the parser does.
inline std::string Onsgmls(const std::string& dir, const std::string& arguments) {
    return RunTool("cd '" + dir + "' && SP_CHARSET_FIXED=1 SP_ENCODING=sjis onsgmls " + arguments);
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// "html(head(title),body(p))" from onsgmls's ESIS lines "(NAME" and ")NAME".
inline std::string EsisTree(const std::string& document, const std::string& dir) {
    std::string tree;
    bool justOpened = false;
    for (const std::string& line : Lines(Onsgmls(dir, "-E0 '" + document + "' 2>/dev/null"))) {
        if (line.empty() || (line[0] != '(' && line[0] != ')')) {
            continue;
        }
        if (line[0] == '(') {
            if (!tree.empty() && !justOpened && tree.back() != '(') {
                tree += ",";
            }
            for (size_t i = 1; i < line.size(); ++i) {
                tree += static_cast<char>(line[i] >= 'A' && line[i] <= 'Z' ? line[i] - 'A' + 'a'
                                                                           : line[i]);
            }
            tree += "(";
            justOpened = true;
        } else {
            if (tree.back() == '(') {
                tree.pop_back();
            } else {
                tree += ")";
            }
            justOpened = false;
        }
    }
    return tree;
}

// The lines of the named file that onsgmls reports errors against, one
// entry per error ("onsgmls:FILE:LINE:COLUMN:E: text"), however many.
inline std::vector<int> EsisErrorLines(const std::string& document, const std::string& file,
                                       const std::string& dir) {
    std::vector<int> lines;
    for (const std::string& line : Lines(Onsgmls(dir, "-s -E0 '" + document + "' 2>&1"))) {
        const size_t at = line.find(file + ":");
        if (line.find(":E:") != std::string::npos && at != std::string::npos) {
            lines.push_back(std::atoi(line.c_str() + at + file.size() + 1));
        }
    }
    return lines;
}

// Errors onsgmls reports against lines of the named file.
inline int EsisErrors(const std::string& document, const std::string& file,
                      const std::string& dir) {
    return static_cast<int>(EsisErrorLines(document, file, dir).size());
}

}  // namespace sgmltest
