// OpenSP's onsgmls as the judge: declaration files it accepts parse here
// without syntax errors, broken ones give errors in both, and for valid
// documents with omitted tags the element tree is the one of its ESIS output.
// Known divergences, which the fixtures avoid: character data never implies
// an omitted start tag here (only a start tag does), and a start tag that no
// open element allows is kept as a child with a warning instead of an error.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sgmlTestParse.h"

namespace {

using sgmltest::ParseRun;

const std::string kData = std::string(TOLVANE_TEST_DATA) + "/sgml/";

std::string RunTool(const std::string& command) {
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

// "html(head(title),body(p))" from onsgmls's ESIS lines "(NAME" and ")NAME".
std::string EsisTree(const std::string& document) {
    std::string esis = RunTool("cd '" + kData + "' && onsgmls '" + document + "' 2>/dev/null");
    std::string tree;
    bool justOpened = false;
    size_t start = 0;
    while (start < esis.size()) {
        size_t end = esis.find('\n', start);
        std::string line = esis.substr(start, end - start);
        start = end == std::string::npos ? esis.size() : end + 1;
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

// Errors onsgmls reports against lines of the named file.
int EsisErrors(const std::string& document, const std::string& file) {
    std::string out = RunTool("cd '" + kData + "' && onsgmls -s '" + document + "' 2>&1");
    int errors = 0;
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.find('\n', start);
        std::string line = out.substr(start, end - start);
        start = end == std::string::npos ? out.size() : end + 1;
        if (line.find(":E:") != std::string::npos && line.find(file + ":") != std::string::npos) {
            ++errors;
        }
    }
    return errors;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct OracleDoc {
    const char* document;
    const char* dtd;
};

TEST(SgmlOracle, ElementTreeMatchesOnsgmlsForValidDocuments) {
    const OracleDoc docs[] = {
        {"html-doc.sgm", "html.dtd"},
        {"manual-doc.sgm", "manual.dtd"},
    };
    for (const OracleDoc& d : docs) {
        ASSERT_EQ(EsisErrors(d.document, d.document), 0) << d.document << " is not valid";
        std::string expected = EsisTree(d.document);
        ASSERT_FALSE(expected.empty()) << "onsgmls gave no output for " << d.document;
        ParseRun run;
        run.dir.Write(d.dtd, ReadFile(kData + d.dtd));
        run.Run(ReadFile(kData + d.document), {ReadFile(kData + d.dtd)});
        EXPECT_EQ(run.Tree(), expected) << d.document << "\n" << run.Log();
        EXPECT_EQ(run.parser.TotalErrors(), 0) << run.Log();
        EXPECT_EQ(run.parser.TotalWarnings(), 0) << run.Log();
    }
}

TEST(SgmlOracle, DeclarationFilesAcceptedOrRejectedAlike) {
    struct DtdCase {
        const char* dtd;
        bool valid;
    } cases[] = {
        {"<!ELEMENT a - - (#PCDATA)>", true},
        {"<!ENTITY % m \"(b|c)*\"> <!ELEMENT a - - %m;> <!ELEMENT (b|c) - O EMPTY>", true},
        {"<!ELEMENT a - - (b, (c|d)+, e?) -(g) +(f)> <!ELEMENT (b|c|d|e|f|g) O O RCDATA>", true},
        {"<!ELEMENT a - - ANY> <!ATTLIST a x (p|q) p y NUMBER #REQUIRED z CDATA #FIXED \"v\">",
         true},
        {"<!NOTATION gif SYSTEM \"viewer\"> <!ENTITY pic SYSTEM \"p.gif\" NDATA gif>"
         "<!ELEMENT a - - (#PCDATA)>",
         true},
        {"<![ IGNORE [ <!ELEMENT a garbage ]]> <!ELEMENT a - - (#PCDATA) -- comment -- >", true},
        {"<!ELEMENT a - - (b,>", false},
        {"<!ELEMENT a - - (#PCDATA) junk>", false},
        {"<!ELEMENT a - - (#PCDATA)> <!ATTLIST>", false},
        {"<!ENTITY x \"unterminated>", false},
        {"<!ELEMENT a - - (#PCDATA)> <!ELEMENT b - - (a", false},
    };
    for (const DtdCase& c : cases) {
        testsupport::TempDir dir;
        dir.Write("case.dtd", c.dtd);
        dir.Write("case.sgm", "<!DOCTYPE a SYSTEM \"case.dtd\">\n<a></a>\n");
        std::string out = RunTool("cd '" + dir.Path().string() + "' && onsgmls -s case.sgm 2>&1");
        bool toolErrors =
            out.find("case.dtd:") != std::string::npos && out.find(":E:") != std::string::npos;
        EXPECT_EQ(!toolErrors, c.valid) << "onsgmls disagrees with the fixture: " << c.dtd << "\n"
                                        << out;
        ParseRun run;
        run.Run("<a></a>", {c.dtd});
        if (c.valid) {
            EXPECT_EQ(run.parser.TotalErrors(), 0) << c.dtd << "\n" << run.Log();
        } else {
            EXPECT_GE(run.parser.TotalErrors(), 1) << c.dtd;
        }
    }
}

}  // namespace
