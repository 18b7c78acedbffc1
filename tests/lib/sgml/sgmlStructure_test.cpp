// Instance parsing and structure building: omitted tags, stray tags and the
// warnings they give.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "lib/sgml/sgmlStructure.h"
#include "lib/sgml/sgmlStructureBuilder.h"
#include "platform/codePage.h"
#include "sgmlTestParse.h"

namespace {

using sgmltest::ParseRun;

// Matches may overlap, since the search resumes one byte after the start of the last hit: aa is
// found twice in aaa.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// The tree is written as a name with its children in brackets, so d(p(q)) is q inside p inside d;
// text does not show in it. The warnings are the exact total for the document, not a minimum.
struct TreeCase {
    const char* name;
    const char* dtd;
    const char* document;
    const char* tree;
    long warnings;
};

TEST(SgmlStructure, InfersOmittedTagsAndPlacesStrayOnes) {
    // Warnings add up within a case. The stray end tag of the undeclared x counts 2 here, while
    // one whose element is declared counts 1 in WarningsCarryTheLineOfTheirTag. Elements d and p
    // left open at the end count 2 when neither may omit its end tag, and 0 when both may.
    const TreeCase cases[] = {
        {"end tags implied by the next item", "<!ELEMENT ul - - (li)+> <!ELEMENT li - O (#PCDATA)>",
         "<ul><li>a<li>b</ul>", "ul(li,li)", 0},
        {"a start tag a text-only element cannot take, where no tag can be inferred",
         "<!ELEMENT d - - (p|q)*> <!ELEMENT p - - (#PCDATA)> <!ELEMENT q - - (#PCDATA)>",
         "<d><p>a<q>b</q></p></d>", "d(p(q))", 1},
        {"ANY takes any element",
         "<!ELEMENT d - - (w|q)*> <!ELEMENT w - - ANY> <!ELEMENT q - - (#PCDATA)>",
         "<d><w>a<q>b</q></w></d>", "d(w(q))", 0},
        {"omissible start tag inserted",
         "<!ELEMENT doc - - (head, body)> <!ELEMENT head O O (title)>"
         "<!ELEMENT title - - (#PCDATA)> <!ELEMENT body - - (#PCDATA)>",
         "<doc><title>t</title><body>b</body></doc>", "doc(head(title),body)", 0},
        {"inclusion accepted anywhere below",
         "<!ELEMENT d - - (p)+ +(n)> <!ELEMENT p - O (#PCDATA|e)*> <!ELEMENT e - - (#PCDATA)>"
         "<!ELEMENT n - - (#PCDATA)>",
         "<d><p>a<e>b<n>c</n></e></d>", "d(p(e(n)))", 0},
        {"exclusion closes the element", "<!ELEMENT d - - (p)+> <!ELEMENT p - O (#PCDATA|p)* -(p)>",
         "<d><p>a<p>b</d>", "d(p,p)", 0},
        {"end tag of an outer element closes inner omissible ones",
         "<!ELEMENT d - - (s)+> <!ELEMENT s - O (p)+> <!ELEMENT p - O (#PCDATA)>",
         "<d><s><p>a<p>b</d>", "d(s(p,p))", 0},
        {"stray end tag becomes a leaf and one warning",
         "<!ELEMENT d - - (p)+> <!ELEMENT p - - (#PCDATA|e)*> <!ELEMENT e - - (#PCDATA)>",
         "<d><p>a</x>b</p></d>", "d(p)", 2},
        {"stray start tag in a required-end element is its child",
         "<!ELEMENT d - - (p)+> <!ELEMENT p - - (#PCDATA)> <!ELEMENT x - - (#PCDATA)>",
         "<d><x>a</x><p>b</p></d>", "d(x,p)", 1},
        {"a missing required child",
         "<!ELEMENT d - - (h, p+)> <!ELEMENT h - - (#PCDATA)> <!ELEMENT p - - (#PCDATA)>",
         "<d><h>t</h></d>", "d(h)", 1},
        {"an element out of order",
         "<!ELEMENT d - - (h, p+)> <!ELEMENT h - - (#PCDATA)> <!ELEMENT p - - (#PCDATA)>",
         "<d><h>t</h><p>a</p><h>u</h><p>b</p></d>", "d(h,p,h,p)", 1},
        {"elements left open at the end", "<!ELEMENT d - - (p)+> <!ELEMENT p - - (#PCDATA)>",
         "<d><p>a", "d(p)", 2},
        {"an omissible end tag left out at the end",
         "<!ELEMENT d - O (p)+> <!ELEMENT p - O (#PCDATA)>", "<d><p>a", "d(p)", 0},
        {"a choice of sequences and an '&' group",
         "<!ELEMENT d - - ((a, b) | (c & e))> <!ELEMENT (a|b|c|e) - - EMPTY>", "<d><e><c></d>",
         "d(e,c)", 0},
    };
    for (const TreeCase& c : cases) {
        ParseRun run;
        // The document type's name is what stands before the first bracket of the expected tree,
        // so doc(head(title),body) gives doc. Each expected tree must therefore have at least one
        // child.
        std::string root(c.tree, std::string(c.tree).find_first_of("(,"));
        std::string doc = "<!DOCTYPE " + root + " [" + c.dtd + "]>\n" + c.document + "\n";
        run.Run(doc);
        EXPECT_EQ(run.Tree(), c.tree) << c.name << "\n" << run.Log();
        EXPECT_EQ(run.parser.TotalErrors(), 0) << c.name << "\n" << run.Log();
        EXPECT_EQ(run.parser.TotalWarnings(), c.warnings) << c.name << "\n" << run.Log();
    }
}

TEST(SgmlStructure, RootIsImpliedOrTakenFromTheFirstStartTag) {
    // doc may leave out both its tags, sec only its end tag, so a document can begin at sec and
    // simply stop.
    const char* dtd = "<!DOCTYPE doc [<!ELEMENT doc O O (sec)+> <!ELEMENT sec - O (#PCDATA)>]>\n";
    ParseRun implied;
    implied.Run(std::string(dtd) + "<sec>a<sec>b\n");
    EXPECT_EQ(implied.Tree(), "doc(sec,sec)");
    EXPECT_EQ(implied.parser.TotalWarnings(), 0) << implied.Log();

    ParseRun named;
    // The start tag is in capitals and the declaration is not, yet they must match, and the tree
    // must give the name as doc.
    named.Run(std::string(dtd) + "<DOC><sec>a</doc>\n");
    EXPECT_EQ(named.Tree(), "doc(sec)");
    EXPECT_EQ(named.parser.TotalWarnings(), 0) << named.Log();

    // Text before the document element implies its start tag there, and
    // the section its model requires (a start tag that may not be left
    // out); the document element's own start tag then fits nowhere and
    // stays inside the section.
    ParseRun before;
    before.Run(std::string(dtd) + "lead<doc><sec>a</doc>tail\n");
    EXPECT_EQ(before.Tree(), "doc(sec(doc(sec)))");
    EXPECT_EQ(before.parser.TotalWarnings(), 2) << before.Log();

    const std::string withText = std::string(dtd) + "<doc><sec>a</doc>tail\n";
    ParseRun after;
    after.Run(withText);
    EXPECT_EQ(after.Tree(), "doc(sec)");
    EXPECT_EQ(after.parser.TotalWarnings(), 1) << after.Log();
    // The message carries the byte offset of the stray text, counted from 0 at the start of the
    // whole document, declarations included, which is what find returns.
    const std::string message = plat::Sjis("開始/終了タグで囲まれていないデータです (");
    EXPECT_NE(after.Log().find(message + std::to_string(withText.find("tail")) +
                               plat::Sjis(" バイト目)")),
              std::string::npos)
        << after.Log();
}

TEST(SgmlStructure, UndeclaredTagsAreWarnedEachTime) {
    ParseRun run;
    run.Run("<!DOCTYPE d [<!ELEMENT d - - ANY>]>\n<d><b>x</b></d>\n");
    // The start tag and the end tag are each warned about, hence 2.
    EXPECT_EQ(
        Count(run.Log(), "warning: " + plat::Sjis("文書ファイル(2行目): DTDで未定義のタグ(b)\r\n")),
        2);
    EXPECT_EQ(run.reports, std::vector<int>{2});
}

TEST(SgmlStructure, WarningsCarryTheLineOfTheirTag) {
    ParseRun run;
    run.Run(
        "<!DOCTYPE d [<!ELEMENT d - - (p)+> <!ELEMENT p - - (#PCDATA|x)*> <!ELEMENT x - - "
        "(#PCDATA)>]>\n"
        "<d>\n<p>a\n</x>\n</p>\n<p>b\n");
    const std::string log = run.Log();
    for (const char* line : {"文書ファイル(4行目): 終了タグの構造(x)!\r\n",
                             "文書ファイル(2行目): 終了タグがありません(d)!\r\n",
                             "文書ファイル(6行目): 終了タグがありません(p)!\r\n"}) {
        EXPECT_NE(log.find("warning: " + plat::Sjis(line)), std::string::npos) << line << "\n"
                                                                               << log;
    }
    EXPECT_EQ(run.parser.TotalWarnings(), 3) << log;
}

TEST(SgmlStructure, ItemsOfTheInstance) {
    const char* dtd = "<!DOCTYPE d [<!ELEMENT d - - (#PCDATA|p)*> <!ELEMENT p - - (#PCDATA)>]>\n";
    const std::string head = dtd;
    // The pieces are the texts in document order. A CDATA section's content is left out and a
    // comment splits the text around it, but entity references stay as written and split nothing.
    // In the third row the slash after p closes the start tag and the next slash ends the element,
    // so the blank after it belongs to the last piece.
    struct Case {
        const char* body;
        std::vector<std::string> pieces;
        long errors;
    } cases[] = {
        {"<d>a<![CDATA[<p>hidden</p>]]>b</d>", {"a", "b"}, 0},
        {"<d>one<!-- c -->two &amp; three&#38;</d>", {"one", "two &amp; three&#38;"}, 0},
        {"<d>x<p/more/ text</d>", {"x", "more", " text"}, 0},
        // A start tag left open before the next "<" is whole, as onsgmls
        // reads it (attributes are not checked here).
        {"<d>a <p x=1 <p>b</p></d>", {"a ", "b"}, 0},
        {"<d>a < b & c</d>", {"a < b & c"}, 0},
        // A broken tag: the parser's recovery takes what follows up to the
        // next tag close, a tag that is a name alone too, as its text.
        {"<d><p =</d>", {"<p =</d>"}, 1},
    };
    for (const Case& c : cases) {
        ParseRun run;
        run.Run(head + c.body);
        EXPECT_EQ(run.Texts(), c.pieces) << c.body << "\n" << run.Log();
        EXPECT_EQ(run.parser.TotalErrors(), c.errors) << c.body << "\n" << run.Log();
    }
}

// Every byte that begins no markup stays in its piece of text, a
// double-byte character whole (also where a run is longer than the
// scanner's buffer), a lead byte before "<" is text on its own, and blanks
// where no text may go are no text.
TEST(SgmlStructure, TextKeepsEveryByte) {
    const std::string dtd =
        "<!DOCTYPE d [<!ELEMENT d - - (p)*> <!ELEMENT p - - (#PCDATA|q)*> "
        "<!ELEMENT q - O EMPTY>]>\n";
    // Collects every byte value but the seven listed, 249 in all, with zero among them.
    std::string bytes;
    for (int c = 0; c < 256; ++c) {
        if (std::string_view("<&/]\r\n\x1b").find(static_cast<char>(c)) == std::string::npos) {
            bytes += static_cast<char>(c);
        }
    }
    // Counting from 0, the lead byte 0x82 is byte 16383 of the run and its trail byte is 16384, so
    // a cut after 16384 bytes would fall inside the character. The second pair comes after 20000
    // more bytes, at 36385, to try the same much later in the run.
    const std::string longRun =
        std::string(16383, 'x') + "\x82\xa0" + std::string(20000, 'y') + "\x88\x9f" + "z";
    // In the second row q is EMPTY, so c is p's text again. In the last row the blanks directly in
    // d still come out as pieces, but they must draw no warning.
    struct Case {
        std::string body;
        std::vector<std::string> pieces;
    } cases[] = {
        {"<d><p>" + bytes + "</p></d>", {bytes}},
        {"<d><p>a\x81]b\x81<q>c</p></d>", {"a\x81]b\x81", "c"}},
        {"<d><p>" + longRun + "</p></d>", {longRun}},
        {"<d> \t <p>x</p>\t</d>", {" \t ", "x", "\t"}},
    };
    for (const Case& c : cases) {
        ParseRun run;
        run.Run(dtd + c.body);
        EXPECT_TRUE(run.Texts() == c.pieces) << c.body.substr(0, 40);
        EXPECT_EQ(run.parser.TotalErrors() + run.parser.TotalWarnings(), 0) << run.Log();
    }
}

TEST(SgmlStructure, ScriptAndStyleContentIsData) {
    // The content holds a less-than sign before a letter and a whole end tag for p, and neither
    // may end it; only the end tag of script does, though its case differs from the start tag's.
    const std::string doc =
        "<!DOCTYPE d [<!ELEMENT d - - (#PCDATA|script)*> <!ELEMENT script - - CDATA>]>\n"
        "<d>a<SCRIPT type=x>if (a<b) { x = \"</p>\"; }\n</script>b</d>";
    ParseRun run;
    run.Run(doc);
    EXPECT_EQ(run.Tree(), "d(script)");
    EXPECT_EQ(run.parser.TotalWarnings(), 0) << run.Log();
    const std::string script = "if (a<b) { x = \"</p>\"; }\n";
    // Each entry is a byte offset, a colon and the text. The searches for a and b include the
    // brackets around the letter, and adding 1 steps past the first bracket.
    EXPECT_EQ(run.Pieces(),
              (std::vector<std::string>{std::to_string(doc.find(">a<") + 1) + ":a",
                                        std::to_string(doc.find(script)) + ":" + script,
                                        std::to_string(doc.find(">b<") + 1) + ":b"}));
}

TEST(SgmlStructure, DeepNestingIsCappedWithoutExhaustingTheStack) {
    const int depth = 100000;
    std::string doc = "<!DOCTYPE d [<!ELEMENT d - - (#PCDATA|d)*>]>\n";
    // Each level takes 7 bytes, 3 to open and 4 to close, so 8 a level is room enough to build the
    // text without growing it again.
    doc.reserve(doc.size() + depth * 8);
    for (int i = 0; i < depth; ++i) {
        doc += "<d>";
    }
    doc += "x";
    for (int i = 0; i < depth; ++i) {
        doc += "</d>";
    }
    ParseRun run;
    EXPECT_EQ(run.Run(doc), 0);
    EXPECT_EQ(run.parser.TotalErrors(), 0);
    // The floor amounts to one warning for each level past the cap. The single x must still come
    // through as one piece.
    EXPECT_GE(run.parser.TotalWarnings(), depth - CSgmlStructureBuilder::kMaxDepth);
    EXPECT_EQ(run.Pieces().size(), 1u);
}

// Entity text with markup is read in place; an entity that names itself, or
// a fan of entities that multiply, stops at a bounded depth and budget.
TEST(SgmlStructure, EntityMarkupIsBounded) {
    ParseRun self;
    self.Run(
        "<!DOCTYPE d [<!ELEMENT d - - (#PCDATA|em)*> <!ELEMENT em - - (#PCDATA|em)*>"
        "<!ENTITY a \"<em>x&a;</em>\">]>\n<d>&a;</d>\n");
    std::string tree = self.Tree();
    EXPECT_TRUE(tree.starts_with("d(em(em(")) << tree;
    // A plain chain of n nested em elements takes 4n + 1 characters, so staying under 200 allows
    // 49 levels at most.
    EXPECT_LT(tree.size(), 200u) << tree;

    std::string fan =
        "<!DOCTYPE d [<!ELEMENT d - - (#PCDATA|em)*> <!ELEMENT em - - (#PCDATA|em)*>"
        "<!ENTITY e0 \"<em>x</em>\">";
    // Each entity names the one before it ten times, so e8 read in full would come to 10 to the
    // power 8 copies of e0. The checks ask only for result 0 and for nesting at the start of the
    // tree, not for a certain size or number of warnings.
    for (int i = 1; i <= 8; ++i) {
        const std::string inner = "&e" + std::to_string(i - 1) + ";";
        std::string text;
        for (int k = 0; k < 10; ++k) {
            text += inner;
        }
        fan += "<!ENTITY e" + std::to_string(i) + " \"<em>" + text + "</em>\">";
    }
    ParseRun many;
    many.Run(fan + "]>\n<d>&e8;</d>\n");
    EXPECT_EQ(many.result, 0);
    EXPECT_TRUE(many.Tree().starts_with("d(em(em(")) << many.Tree().substr(0, 40);
}

TEST(SgmlStructure, TruncatedInstanceStillYieldsItsText) {
    ParseRun run;
    // The quote opened in the last tag never closes, which must cost at least one error but not
    // the text before it.
    run.Run("<!DOCTYPE d [<!ELEMENT d - - (#PCDATA)>]>\n<d>kept text<d a=\"x");
    EXPECT_GE(run.parser.TotalErrors(), 1);
    std::vector<std::string> pieces = run.Pieces();
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.front().substr(pieces.front().find(':') + 1), "kept text");
}

TEST(SgmlStructureEvents, ReadBackAsWrittenAcrossBlocksAndLargeOffsets) {
    CSgmlStructure structure;
    std::vector<CSgmlEvent> written;
    long offset = 0;
    for (int i = 0; i < 300000; ++i) {
        CSgmlEvent e;
        e.type = static_cast<CSgmlEvent::Type>(1 + i % 3);
        // Offsets past 4 GB, steps of every size, now and then a step back,
        // and often right where the last event ended.
        if (i % 3 == 0 && !written.empty()) {
            offset = written.back().offset + written.back().length;
        } else {
            // The first event lies at 2 to the power 33. Later ones jump that far at multiples of
            // 1000, go back 3 at multiples of 7 and otherwise move on by up to 299, so event 7
            // steps back 3 and event 8 adds 8. The shift needs a 64-bit long.
            offset += i % 1000 == 0 ? (1L << 33) : (i % 7 == 0 ? -3 : i % 300);
        }
        e.offset = offset;
        e.implied = e.type != CSgmlEvent::kLeaf && i % 5 == 0;
        // An implied tag takes up no bytes in the document, so its length is 0.
        e.length = e.implied ? 0 : (i * 37L) % 100000;
        e.endTag = e.type == CSgmlEvent::kLeaf && i % 4 == 0;
        e.name = e.type == CSgmlEvent::kOpen ? (i % 2 == 0 ? "p" : "em") : nullptr;
        if (e.type == CSgmlEvent::kOpen) {
            structure.Open(e.name, nullptr, e.offset, e.length, e.implied);
        } else if (e.type == CSgmlEvent::kLeaf) {
            structure.Leaf(e.offset, e.length, e.endTag);
        } else {
            structure.Close(e.offset, e.length, e.implied);
        }
        written.push_back(e);
    }
    // The events have to come to more than 1 MiB, so that reading back covers a large store and
    // not just its beginning.
    EXPECT_GT(structure.Bytes(), size_t{1} << 20);
    CSgmlStructure::Reader reader(structure);
    CSgmlEvent e;
    for (const CSgmlEvent& w : written) {
        // The same e is filled again each time, so nothing of the previous event may survive in
        // it: a leaf after an open has to come back with a null name. ASSERT stops at the first
        // mismatch, where EXPECT could repeat it for thousands of events.
        ASSERT_TRUE(reader.Next(e));
        ASSERT_EQ(e.type, w.type);
        ASSERT_EQ(e.offset, w.offset);
        ASSERT_EQ(e.length, w.length);
        ASSERT_EQ(e.implied, w.implied);
        ASSERT_EQ(e.endTag, w.endTag);
        ASSERT_EQ(e.name, w.name);
    }
    EXPECT_FALSE(reader.Next(e));
}

}  // namespace
