// OpenSP's onsgmls as the judge: declaration files it accepts parse here
// without syntax errors, broken ones give errors in both, and the element
// tree of a document, valid or not, is the one of its ESIS output; where
// onsgmls reports errors the parser gives messages (warnings) too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/codePage.h"
#include "sgmlOnsgmls.h"
#include "sgmlTestParse.h"

namespace {

using sgmltest::EsisErrors;
using sgmltest::EsisTree;
using sgmltest::ParseRun;
using sgmltest::RunTool;

// Ends in a slash, so file names are appended directly.
const std::string kData = std::string(TOLVANE_TEST_DATA) + "/sgml/";

// Reads in binary, so Shift-JIS bytes and line ends arrive unchanged. A file that can't be opened
// gives an empty string, not a failure, which is why some callers test the result first.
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
        // Checks the fixture before the parser, counting just the errors reported against the
        // document itself.
        ASSERT_EQ(EsisErrors(d.document, d.document, kData), 0) << d.document << " is not valid";
        std::string expected = EsisTree(d.document, kData);
        // The error count above is also zero when onsgmls can't be started, because it counts
        // lines holding ":E:". The empty tree is what reveals that case.
        ASSERT_FALSE(expected.empty()) << "onsgmls gave no output for " << d.document;
        ParseRun run;
        run.dir.Write(d.dtd, ReadFile(kData + d.dtd));
        run.Run(ReadFile(kData + d.document), {ReadFile(kData + d.dtd)});
        EXPECT_EQ(run.Tree(), expected) << d.document << "\n" << run.Log();
        // A valid document must cause no messages at all; a matching tree alone would let a
        // spurious warning through.
        EXPECT_EQ(run.parser.TotalErrors(), 0) << run.Log();
        EXPECT_EQ(run.parser.TotalWarnings(), 0) << run.Log();
    }
}

// The document type sentence-pattern processing reads web pages with.
TEST(SgmlOracle, ShippedHtmlDocumentTypeReadsAPageAsOnsgmlsDoes) {
    const std::string dtd = ReadFile(kData + "../../../install/common/DTD/html.dtd");
    ASSERT_FALSE(dtd.empty());
    ParseRun run;
    run.dir.Write("html.dtd", dtd);
    run.dir.Write("page.html", ReadFile(kData + "html-page.html"));
    const std::string dir = run.dir.File("");
    // EsisErrors filters by one file name, so the document type and the page each need their own
    // check.
    ASSERT_EQ(EsisErrors("page.html", "html.dtd", dir), 0);
    ASSERT_EQ(EsisErrors("page.html", "page.html", dir), 0);
    const std::string expected = EsisTree("page.html", dir);
    // Makes sure the page really exercises tables before the trees are compared. Elements without
    // child elements are written without parentheses and text is left out, so td(p) is a cell
    // holding a paragraph and td one holding no element.
    ASSERT_NE(expected.find("table(caption,tr(th,td),tr(td(p),td))"), std::string::npos)
        << expected;
    run.Run(ReadFile(kData + "html-page.html"), {dtd});
    EXPECT_EQ(run.Tree(), expected) << run.Log();
    EXPECT_EQ(run.parser.TotalErrors(), 0) << run.Log();
    EXPECT_EQ(run.parser.TotalWarnings(), 0) << run.Log();
}

TEST(SgmlOracle, DeclarationFilesAcceptedOrRejectedAlike) {
    // The valid flag is checked against onsgmls first and then used to judge the parser.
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
        // The output must hold both marks, because the verdict is about the declarations. An error
        // against case.sgm alone, such as an empty element that lacks required content, has no
        // "case.dtd:" in it and does not make the declarations count as broken.
        bool toolErrors =
            out.find("case.dtd:") != std::string::npos && out.find(":E:") != std::string::npos;
        // A failure here means the table's flag is wrong for the installed onsgmls, and says
        // nothing about the parser.
        EXPECT_EQ(!toolErrors, c.valid) << "onsgmls disagrees with the fixture: " << c.dtd << "\n"
                                        << out;
        ParseRun run;
        // The parser gets the declarations as a separate file, so this document has no document
        // type line.
        run.Run("<a></a>", {c.dtd});
        if (c.valid) {
            // Warnings are not checked, since the empty element may break its own content model
            // even though the declarations are well formed.
            EXPECT_EQ(run.parser.TotalErrors(), 0) << c.dtd << "\n" << run.Log();
        } else {
            // One error is enough: after a broken declaration the two programs need not report the
            // same number.
            EXPECT_GE(run.parser.TotalErrors(), 1) << c.dtd;
        }
    }
}

// Documents that once lost text or structure. Each is written with its DTD
// into a fresh folder; onsgmls's element tree and its verdict (errors or
// none) are the expected ones.
struct FaultCase {
    // Printed when a comparison fails, to tell which case it was.
    const char* name;
    const char* dtd;  // written to "case.dtd", which the document names
    const char* document;
    // The text the parser should extract, piece by piece in document order, without the line end
    // that follows the root.
    std::vector<std::string> pieces;
};

TEST(SgmlOracle, FixturesMatchOnsgmls) {
    // In the first case the bytes 95 5D are one Shift-JIS character whose second byte equals a
    // closing bracket. Read byte by byte, that bracket, the next one and the angle bracket would
    // end the section before the y; read as a character, the section runs on to the real end mark.
    // The expected pieces also show that text in a marked section is not extracted: a, b and c are
    // listed, x and y are not.
    const FaultCase cases[] = {
        {"a double-byte character ending in ']' inside a CDATA section",
         "<!ELEMENT d - - (#PCDATA|p)*> <!ELEMENT p - - (#PCDATA)>",
         "<d>a<![CDATA[x\x95\x5d]>y]]>b<p>c</p></d>",
         {"a", "b", "c"}},
        {"'<![' inside a CDATA section is text",
         "<!ELEMENT d - - (#PCDATA|p)*> <!ELEMENT p - - (#PCDATA)>",
         "<d>a<![CDATA[<![ <p>]]>b<![ RCDATA [ <![ ]]>c<p>e</p></d>",
         {"a", "b", "c", "e"}},
        {"a bad declaration loses only itself",
         "<!ELEMENT d - - (c|e)*> <!ELEMENT b - - (b,> <!ELEMENT c - - (#PCDATA)>\n"
         "<!ELEMENT e - - (#PCDATA)>",
         "<d><c>x</c><e>y</e></d>",
         {"x", "y"}},
        {"ANY content takes any element",
         "<!ELEMENT d - - (#PCDATA|w)*> <!ELEMENT w - - ANY> <!ELEMENT q - - (#PCDATA)>",
         "<d><w>a<q>b</q>c</w></d>",
         {"a", "b", "c"}},
        {"CDATA content is text up to its own end tag",
         "<!ELEMENT d - - (#PCDATA|c|r)*> <!ELEMENT c - - CDATA> <!ELEMENT r - - RCDATA>",
         "<d><c>a<b>&x<p></c>b<r>c<r>d</r></d>",
         {"a<b>&x<p>", "b", "c<r>d"}},
        {"an omitted start tag after an optional sibling",
         "<!ELEMENT d - - (front?, body)> <!ELEMENT front - - (#PCDATA)>"
         "<!ELEMENT body O O (p)+> <!ELEMENT p - O (#PCDATA)>",
         "<d><p>x<p>y</d>",
         {"x", "y"}},
    };
    for (const FaultCase& c : cases) {
        testsupport::TempDir dir;
        dir.Write("case.dtd", c.dtd);
        // onsgmls finds the declarations through this line, while the parser below is handed them
        // directly and sees the document without it.
        std::string document =
            std::string("<!DOCTYPE d SYSTEM \"case.dtd\">\n") + c.document + "\n";
        dir.Write("case.sgm", document);
        std::string expected = EsisTree("case.sgm", dir.Path().string());
        int toolErrors = EsisErrors("case.sgm", "", dir.Path().string());
        ParseRun run;
        // The added newline gives the parser the same trailing line end that case.sgm has, and it
        // becomes the last text piece removed below.
        run.Run(std::string(c.document) + "\n", {c.dtd});
        EXPECT_EQ(run.Tree(), expected) << c.name << "\n" << run.Log();
        // Compares whether there are errors, not how many, as one fault may be reported a
        // different number of times.
        EXPECT_EQ(run.parser.TotalErrors() != 0, toolErrors != 0) << c.name << "\n" << run.Log();
        // A fault in these cases has to be counted as an error. A warning in its place would fail
        // here even with the right tree.
        EXPECT_EQ(run.parser.TotalWarnings(), 0) << c.name << "\n" << run.Log();
        std::vector<std::string> texts = run.Texts();
        // Needs at least one piece, which the newline added to the document provides.
        texts.pop_back();  // the line end after the root
        EXPECT_EQ(texts, c.pieces) << c.name;
    }
}

// Kinds of input where the parser once built another tree than onsgmls:
// the trees must be the same, and a document onsgmls finds errors in gets a
// message here too (an error or a warning), and a clean one none.
TEST(SgmlOracle, TreesMatchOnsgmlsOnMarkupShortTagsAndRecovery) {
    struct Case {
        const char* name;
        const char* dtd;
        // A std::string, unlike the other members, because some documents are built at run time:
        // the deeply nested one and the one converted to Shift-JIS.
        std::string document;
    };
    // Shared declarations for most cases. The entity m expands to a complete em element, x to the
    // contents of ext.ent, and t to plain text, so one document can mix expanded markup with
    // expanded text.
    const char* const mixed =
        "<!ELEMENT d - - (#PCDATA|p|em)*> <!ELEMENT p - - (#PCDATA|em)*>"
        "<!ELEMENT em - - (#PCDATA)>"
        "<!ENTITY m \"<em>marked</em>\"> <!ENTITY x SYSTEM \"ext.ent\">"
        "<!ENTITY t \"plain\">";
    // The exclusion on d reaches every level below it, so em is barred inside p although p's own
    // model lists it. The element q is listed beside em but not excluded, and serves as the
    // contrast.
    const char* const excluding =
        "<!ELEMENT d - - (#PCDATA|p)* -(em)> <!ELEMENT p - - (#PCDATA|em|q)*>"
        "<!ELEMENT em - - (#PCDATA)> <!ELEMENT q - - (#PCDATA)>";
    // One x start tag fits both the optional first token and the required second one. With a
    // single x in the document, the parser must still be able to move on to y.
    const char* const twice =
        "<!ELEMENT d - - (x?, x, y)> <!ELEMENT x - O (#PCDATA)> <!ELEMENT y - - (#PCDATA)>";
    std::string nested;
    // Opening and closing in separate loops leaves all 10,000 elements open at once around the
    // single x, so the depth itself is tested and not just the number of tags.
    for (int i = 0; i < 10000; ++i) {
        nested += "<d>";
    }
    nested += "x";
    for (int i = 0; i < 10000; ++i) {
        nested += "</d>";
    }
    // Traced examples: in the null end tag case the first slash closes the em start tag and the
    // second ends the element, so "net" is its text and b belongs to d. In the empty end tag after
    // a child, the empty tag ends em, the innermost open element, and the written end tag then
    // closes p, which gives d(p(em)).
    const Case cases[] = {
        {"markup in an internal entity", mixed, "<d>a&m;b&t;c</d>"},
        {"markup in an external entity", mixed, "<d>a&x;b</d>"},
        {"an entity inside an element", mixed, "<d><p>a&m;</p></d>"},
        {"a null end tag", mixed, "<d>a<em/net/b</d>"},
        {"an empty end tag", mixed, "<d><p>a</>b</d>"},
        {"an empty end tag after a child", mixed, "<d><p>x<em>y</></p></d>"},
        {"an unclosed end tag", mixed, "<d><p>a<em>b</em</p></d>"},
        {"an unclosed start tag", mixed, "<d><p<em>x</em></p></d>"},
        {"an empty start tag", mixed, "<d><p>a</p><>b</></d>"},
        {"10,000 nested elements", "<!ELEMENT d - - (#PCDATA|d)*>", nested},
        {"an excluded element", excluding, "<d><p>a<em>b</em>c</p></d>"},
        {"an element the exclusion leaves alone", excluding, "<d><p>a<q>b</q>c</p></d>"},
        {"text before the document element", mixed, "before<d>a</d>"},
        {"text and an element after the document element", mixed, "<d>a</d>after<p>x</p>"},
        {"an element a sequence requires twice, inferred at each place",
         "<!ELEMENT d - - (x, x, y)> <!ELEMENT x - O EMPTY> <!ELEMENT y - - (#PCDATA)>",
         "<d>text</d>"},
        {"inferred elements that end at once", twice, "<d><y>a</y></d>"},
        {"the second of two tokens of one name", twice, "<d><x>a<y>b</y></d>"},
        {"a start tag that ends nested elements of one type",
         "<!ELEMENT d - - (#PCDATA|s|p)*> <!ELEMENT s - O (#PCDATA|s)*> <!ELEMENT p - - (#PCDATA)>",
         "<d><s>a<s><s>b<s>c<p>x</p></d>"},
        {"a start tag that nested elements of one type leave open",
         "<!ELEMENT d - - (s)*> <!ELEMENT s - O (#PCDATA|s)*> <!ELEMENT p - - (#PCDATA)>",
         "<d><s>a<s><s>b<s>c<p>x</p></d>"},
        {"text where a start tag that may not be left out must follow an & group",
         "<!ELEMENT d - - ((a&b),c)> <!ELEMENT (a|b) - O EMPTY> <!ELEMENT c - - (#PCDATA)>",
         "<d><b><a>text</d>"},
        {"a start tag that two passes of a group could take, after a stray one",
         "<!ELEMENT d - - (b&c*)+> <!ELEMENT b - O (#PCDATA)> <!ELEMENT c O O (e|f?)>"
         "<!ELEMENT (e|f) - O EMPTY>",
         "<d><b>t<c><f><b>t</b>s<e><c><e></d>"},
        {"a start tag that a repeated member or a new pass could take",
         "<!ELEMENT d - - (c*&b?&(e+)*)*> <!ELEMENT b - O EMPTY> <!ELEMENT c - - (#PCDATA)>"
         "<!ELEMENT e O O (g)> <!ELEMENT g O O EMPTY>",
         "<d><e>s</e>s<g></e><c>t</c></d>"},
        {"text after misplaced text, where a start tag that may not be left out is required",
         "<!ELEMENT d - - (b?,f*,c)*> <!ELEMENT (b|c) - O (#PCDATA)> <!ELEMENT f O O EMPTY>",
         "<d>s<f>s<c></c><b>x</b>s</d>"},
        {"no document element", mixed, ""},
        {"a comment and no document element", mixed, "<!-- only a comment -->"},
        {"undeclared and misplaced elements in Shift-JIS text", mixed,
         plat::Sjis("<d>日本語<zz>未定義</zz>テキスト<p>段落<d>入れ子</d>です</p>終わり</d>")},
    };
    for (const Case& c : cases) {
        // The declarations go in the internal subset, so that the document
        // element is named and an external entity resolves beside the file.
        const std::string document =
            std::string("<!DOCTYPE d [") + c.dtd + "]>\n" + c.document + "\n";
        testsupport::TempDir dir;
        // Written here for onsgmls and again into the run's folder below, because each program
        // resolves the external entity in its own folder.
        dir.Write("ext.ent", "<em>ext</em>");
        dir.Write("case.sgm", document);
        const std::string expected = EsisTree("case.sgm", dir.Path().string());
        const int toolErrors = EsisErrors("case.sgm", "", dir.Path().string());
        ParseRun run;
        run.dir.Write("ext.ent", "<em>ext</em>");
        // The whole document goes in, declarations included, so no separate declaration file is
        // passed.
        run.Run(document);
        EXPECT_EQ(run.Tree(), expected) << c.name << "\n" << run.Log();
        // The sum is taken before the comparison with zero. Errors and warnings count together
        // because the parser may report as a warning what onsgmls calls an error.
        EXPECT_EQ(run.parser.TotalErrors() + run.parser.TotalWarnings() != 0, toolErrors != 0)
            << c.name << "\n"
            << run.Log();
    }
}

// Every document of the corpus folder (valid ones with inline elements in
// paragraphs, lists and tables; invalid ones that call for inferred tags;
// ones without their document element or with text before it) against
// onsgmls: the same element tree, and messages here exactly when onsgmls
// reports errors. Each document names its DTD in its document type
// declaration.
TEST(SgmlOracle, CorpusTreesMatchOnsgmls) {
    const std::string dir = kData + "corpus";
    std::vector<std::string> documents;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // Passes over the other files in the folder, such as the DTDs the documents name.
        if (entry.path().extension() == ".sgm") {
            documents.push_back(entry.path().filename().string());
        }
    }
    // Directory order is unspecified; sorting makes each run take the documents in the same order.
    std::sort(documents.begin(), documents.end());
    // With an empty folder the loop would check nothing and the test would pass.
    ASSERT_GE(documents.size(), 1u);
    for (const std::string& name : documents) {
        const std::string document = ReadFile(dir + "/" + name);
        // Takes the first match in the file, so the document type declaration must come before
        // anything else that contains this text.
        const size_t system = document.find("SYSTEM \"");
        ASSERT_NE(system, std::string::npos) << name;
        // The searched text is 8 characters long, counting the space and the quote. If it is found
        // at 12, the name starts at 20, and a closing quote at 28 gives a name of 8 characters.
        const size_t from = system + 8;
        const std::string dtd = document.substr(from, document.find('"', from) - from);
        const std::string expected = EsisTree(name, dir);
        // An ASSERT leaves the test function, so one document without output also ends the check
        // of those after it.
        ASSERT_FALSE(expected.empty()) << "onsgmls gave no output for " << name;
        // Counts errors against the document alone; those reported against its DTD don't decide
        // whether messages are expected.
        const int toolErrors = EsisErrors(name, name, dir);
        ParseRun run;
        run.Run(document, {ReadFile(dir + "/" + dtd)});
        EXPECT_EQ(run.Tree(), expected) << name << "\n" << run.Log();
        EXPECT_EQ(run.parser.TotalErrors() + run.parser.TotalWarnings() != 0, toolErrors != 0)
            << name << " (onsgmls: " << toolErrors << " errors)\n"
            << run.Log();
    }
}

// Groups that repeat inside optional ones, and "&" groups taken again: each
// pass of a group is a new one, whether its members' end tags are written or
// left out.
TEST(SgmlOracle, RepeatedAndOptionalGroupsTakeEveryPass) {
    struct Case {
        const char* dtd;
        const char* document;
    };
    // The repeated para sits inside an optional group, so after the first para the parser must go
    // round the inner group again instead of leaving the optional one.
    const char* const paras =
        "<!ELEMENT d - - (title,(para+)?)> <!ELEMENT title - O (#PCDATA)>"
        "<!ELEMENT para - O (#PCDATA)>";
    // In an & group each member is taken once per pass, in either order. For (a&b)+ with a, b, b,
    // a, the second b can't join the first pass and opens another, giving the passes a b and b a.
    // For ((a?)+&b?)+ with b, a, a, b, b, the first pass takes b and both a's through the inner
    // repeat, and each later b opens a pass of its own.
    const Case cases[] = {
        {paras, "<d><title>T<para>one<para>two</d>"},
        {paras, "<d><title>T</title><para>one</para><para>two</para></d>"},
        {"<!ELEMENT d - - (e2+)?> <!ELEMENT e2 - O EMPTY>", "<d><e2><e2><e2></d>"},
        {"<!ELEMENT d - - ((a|b)+)?> <!ELEMENT (a|b) - O (#PCDATA)>", "<d><a>x<b>y<a>z</d>"},
        {"<!ELEMENT d - - ((a,b)*)?> <!ELEMENT (a|b) - O (#PCDATA)>", "<d><a>1<b>2<a>3<b>4</d>"},
        {"<!ELEMENT d - - (a&b)+> <!ELEMENT (a|b) - O (#PCDATA)>", "<d><a>1<b>2<b>3<a>4</d>"},
        {"<!ELEMENT d - - (a&b)+> <!ELEMENT (a|b) - - (#PCDATA)>",
         "<d><b>1</b><a>2</a><a>3</a><b>4</b></d>"},
        {"<!ELEMENT d - - ((a?)+&b?)+> <!ELEMENT (a|b) - O (#PCDATA)>",
         "<d><b>1<a>2<a>3<b>4<b>5</d>"},
        {"<!ELEMENT d - - (x,(a&(b|c))+)> <!ELEMENT (x|a|b|c) - O (#PCDATA)>",
         "<d><x><c>1<a>2<a>3<b>4</d>"},
    };
    for (const Case& c : cases) {
        const std::string document =
            std::string("<!DOCTYPE d [") + c.dtd + "]>\n" + c.document + "\n";
        testsupport::TempDir dir;
        dir.Write("case.sgm", document);
        const std::string expected = EsisTree("case.sgm", dir.Path().string());
        // All these documents are valid, so the parser is held to no messages below. A new case
        // with an error in it would stop the test here.
        ASSERT_EQ(EsisErrors("case.sgm", "", dir.Path().string()), 0) << c.document;
        ParseRun run;
        run.Run(document);
        EXPECT_EQ(run.Tree(), expected) << c.dtd << "\n" << c.document << "\n" << run.Log();
        EXPECT_EQ(run.parser.TotalErrors() + run.parser.TotalWarnings(), 0) << c.dtd << "\n"
                                                                            << c.document << "\n"
                                                                            << run.Log();
    }
}

TEST(SgmlOracle, InternalSubsetWithAnEmptyDeclaration) {
    testsupport::TempDir dir;
    // The empty declaration at the start of the subset must be skipped without losing the element
    // declarations that follow it.
    const std::string document =
        "<!DOCTYPE d [<!> <!ELEMENT d - - (#PCDATA|p)*> <!ELEMENT p - - (#PCDATA)>]>\n"
        "<d>a<p>b</p></d>\n";
    dir.Write("case.sgm", document);
    ASSERT_EQ(EsisErrors("case.sgm", "case.sgm", dir.Path().string()), 0);
    ParseRun run;
    run.Run(document);
    // The tree holds p only if the declarations after the empty one were taken in.
    EXPECT_EQ(run.Tree(), EsisTree("case.sgm", dir.Path().string()));
    EXPECT_EQ(run.parser.TotalErrors(), 0) << run.Log();
}

}  // namespace
