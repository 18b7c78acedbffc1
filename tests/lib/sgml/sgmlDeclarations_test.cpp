// The declaration parser over document prologs and DTD files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "lib/sgml/sgmlElemContainer.h"
#include "platform/codePage.h"
#include "sgmlTestParse.h"

namespace {

using sgmltest::ParseRun;

// The tests use the result without a null check, so ask only for entities that the parsed DTD
// declares.
const CSgmlEntity* ParamEntity(ParseRun& run, const char* name) {
    return run.parser.Declarations().FindParamEntity(name);
}

TEST(SgmlDeclarations, ElementDeclarationsAndTheirModels) {
    ParseRun run;
    // Run takes the document first, then the text of each DTD file; the tests later find these as
    // dtd0.dtd, dtd1.dtd in the run's folder.
    run.Run("<a>x</a>", {"<!ELEMENT O - - (#PCDATA)>\n"
                         "<!ELEMENT (a|b) - O (#PCDATA)>\n"
                         "<!ELEMENT x - - (a,b)*>\n"
                         "<!ELEMENT y - - (a)* -(x) +(b)>\n"
                         "<!ELEMENT z O O CDATA>\n"
                         "<!ELEMENT w - - ANY>\n"});
    EXPECT_EQ(run.parser.TotalErrors(), 0) << run.Log();

    const CSgmlElement* o = run.Element("O");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->startMin, '-');
    EXPECT_EQ(o->endMin, '-');
    // One declaration with a name group creates an element for each name, with the same model and
    // minimization.
    for (const char* name : {"a", "b"}) {
        const CSgmlElement* e = run.Element(name);
        ASSERT_NE(e, nullptr) << name;
        // An omissible tag is written "O" in the DTD but stored as a lower-case "o"; "-" is stored
        // as it is.
        EXPECT_EQ(e->endMin, 'o');
        EXPECT_TRUE(e->IsTextOnly());
    }

    const CSgmlElement* x = run.Element("x");
    ASSERT_NE(x, nullptr);
    ASSERT_NE(x->model, nullptr);
    // The model of (a,b)* is one group node that carries the "*". The names hang below it, and the
    // comma is stored on the node for "a".
    EXPECT_EQ(x->model->kind, kSgmlGroupGroup);
    EXPECT_EQ(x->model->occurrence, '*');
    EXPECT_EQ(x->model->next, nullptr);
    EXPECT_STREQ(x->model->child->text, "a");
    EXPECT_EQ(x->model->child->connector, ',');
    // modelNames gives the same model as a flat list, here the two names a and b.
    EXPECT_TRUE(x->modelNames.IsSequence());
    EXPECT_EQ(x->modelNames.Items().size(), 2u);

    const CSgmlElement* y = run.Element("y");
    ASSERT_NE(y, nullptr);
    EXPECT_TRUE(y->inclusions.Contains(run.Element("b")->name));
    EXPECT_TRUE(y->exclusions.Contains(x->name));
    // In (a)* the group has a single member, so the flat entry for "a" takes over the group's "*".
    const SGML_GROUP* a = y->modelNames.Find(run.Element("a")->name);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->kind, kSgmlGroupName);
    EXPECT_EQ(a->occurrence, '*');

    // CDATA is declared content, so it shows in "declared" rather than in a model.
    EXPECT_EQ(run.Element("z")->declared, kSgmlCdata);
    EXPECT_EQ(run.Element("z")->startMin, 'o');
    EXPECT_TRUE(run.Element("w")->IsAny());
    EXPECT_FALSE(run.Element("w")->IsTextOnly());
}

TEST(SgmlDeclarations, FirstDeclarationWinsAndGroupsDeclareEveryNewName) {
    ParseRun run;
    // "b" is already EMPTY when the group names it, so the group leaves it alone without an error
    // and still declares "a" and "c". The second text for %e is dropped in the same way.
    run.Run("<a>x</a>", {"<!ELEMENT b - - EMPTY>\n"
                         "<!ELEMENT (a|b|c) - O (#PCDATA)>\n"
                         "<!ENTITY % e \"first\">\n<!ENTITY % e \"second\">\n"});
    EXPECT_EQ(run.parser.TotalErrors(), 0) << run.Log();
    EXPECT_EQ(run.Element("b")->declared, kSgmlEmpty);
    ASSERT_NE(run.Element("c"), nullptr);
    EXPECT_EQ(run.Element("c")->endMin, 'o');
    EXPECT_EQ(ParamEntity(run, "e")->text, "first");
}

TEST(SgmlDeclarations, LiteralsTakeInternalParameterEntitiesOnce) {
    ParseRun run;
    run.Run("<a>x</a>", {"<!ENTITY % e \"x\">\n"
                         "<!ENTITY % y \"%e;z%u;\">\n"
                         "<!ENTITY g CDATA 'g&amp;'>\n"
                         "<!ENTITY % ext SYSTEM \"other.ent\">\n"});
    EXPECT_EQ(run.parser.TotalErrors(), 0) << run.Log();
    // %e; is replaced while the literal is read, because "e" is already declared. %u; is not
    // declared and stays as typed: "%e;z%u;" becomes "xz%u;".
    EXPECT_EQ(ParamEntity(run, "y")->text, "xz%u;");
    EXPECT_EQ(ParamEntity(run, "ext")->type, kSgmlEntExternal);
    // For an external entity the text is the file name from the declaration, not the file's
    // contents.
    EXPECT_EQ(ParamEntity(run, "ext")->text, "other.ent");
    // Intern is not const, hence the cast; the general entities are then searched with the name it
    // returns.
    const char* g = const_cast<CSgmlDeclarations&>(run.parser.Declarations()).Intern("g");
    ASSERT_NE(run.parser.Declarations().GeneralEntities().Find(g), nullptr);
    EXPECT_EQ(run.parser.Declarations().GeneralEntities().Find(g)->type, kSgmlEntCdata);
}

TEST(SgmlDeclarations, KeywordsAreUpperCaseOnlyExceptAfterTheReservedNameIndicator) {
    ParseRun ok;
    // Lower case passes in #implied, but the loop below shows that it does not in #pcdata inside a
    // content model.
    ok.Run("<a>x</a>", {"<!ELEMENT a - - CDATA>\n<!ATTLIST a n CDATA #implied>\n"});
    EXPECT_EQ(ok.parser.TotalErrors(), 0) << ok.Log();
    EXPECT_EQ(ok.Element("a")->declared, kSgmlCdata);

    for (const char* dtd : {"<!ELEMENT a - - Cdata>\n", "<!ELEMENT a - - (#pcdata)>\n"}) {
        ParseRun bad;
        bad.Run("<a>x</a>", {dtd});
        EXPECT_GE(bad.parser.TotalErrors(), 1) << dtd;
        EXPECT_NE(bad.Log().find("parse error"), std::string::npos) << dtd;
    }
}

TEST(SgmlDeclarations, PrologEndsAtTheFirstCharacterOfTheInstance) {
    ParseRun bare;
    bare.Run("<a>x</a>");
    EXPECT_EQ(bare.parser.InstanceOffset(), 0);

    ParseRun prolog;
    std::string head = "<!-- c -->\n<!DOCTYPE a [ <!ELEMENT a - - (#PCDATA)> ]>\n  ";
    prolog.Run(head + "<a>x</a>");
    // The offset is that of "<a>" itself: the line break and the two blanks after the DOCTYPE
    // still count as prolog.
    EXPECT_EQ(prolog.parser.InstanceOffset(), static_cast<long>(head.size()));
    EXPECT_EQ(prolog.parser.Declarations().DoctypeName(), "a");
    EXPECT_EQ(prolog.parser.TotalWarnings(), 0) << prolog.Log();

    ParseRun empty;
    empty.Run("<!DOCTYPE a>\n");
    // With no instance after the prolog the offset is -1, so a caller must test for it before
    // using it as a position.
    EXPECT_EQ(empty.parser.InstanceOffset(), -1);
    EXPECT_TRUE(empty.parser.Structure().Empty());
}

TEST(SgmlDeclarations, MarkedSectionsIncludeAndIgnoreWithNesting) {
    ParseRun run;
    // Inside the IGNORE section the first "]]>" closes only the nested section, so "d" is still
    // skipped; without counting the levels it would be declared. The nested INCLUDE does not bring
    // "c" back, and "e" shows that reading resumes after the outer end. The first section takes
    // its keyword from %on;.
    run.Run("<a>x</a>", {"<!ENTITY % on \"INCLUDE\">\n"
                         "<![ %on; [ <!ELEMENT a - - (#PCDATA)> ]]>\n"
                         "<![ IGNORE [ <!ELEMENT b - - (#PCDATA)> <![ INCLUDE [ <!ELEMENT c - - "
                         "(#PCDATA)> ]]> <!ELEMENT d - - (#PCDATA)> ]]>\n"
                         "<!ELEMENT e - - (#PCDATA)>\n"});
    EXPECT_EQ(run.parser.TotalErrors(), 0) << run.Log();
    EXPECT_NE(run.Element("a"), nullptr);
    EXPECT_EQ(run.Element("b"), nullptr);
    EXPECT_EQ(run.Element("c"), nullptr);
    EXPECT_EQ(run.Element("d"), nullptr);
    EXPECT_NE(run.Element("e"), nullptr);
}

TEST(SgmlDeclarations, BadDeclarationsAreReportedAndTheOthersKept) {
    ParseRun run;
    run.Run("<a>x</a>", {"<!ELEMENT a - - (#PCDATA)>\n",
                         "<!ELEMENT b - - (#PCDATA)\n"
                         "<!ELEMENT c - - (#PCDATA)> <!ELEMENT (x,> <!ELEMENT>\n"
                         "junk <!ENTITY % p \"(#PCDATA)\"> <!ELEMENT d - - %p;>\n"
                         "<!ATTLIST d x (p|q) \"p>\" > <!ELEMENT e - - (#PCDATA)>\n"});
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        EXPECT_NE(run.Element(name), nullptr) << name << "\n" << run.Log();
    }
    EXPECT_EQ(run.Element("x"), nullptr);
    const std::string dtd = run.dir.File("dtd1.dtd");
    for (const char* line : {"(2", "(3"}) {
        EXPECT_NE(run.Log().find("error: " + dtd + plat::Sjis(line)), std::string::npos)
            << line << "\n"
            << run.Log();
    }
    EXPECT_EQ(run.Log().find("error: " + dtd + plat::Sjis("(4")), std::string::npos) << run.Log();
    EXPECT_EQ(run.reports, std::vector<int>{1});
}

TEST(SgmlDeclarations, OpenCommentsAndSectionsAtTheEndAreErrors) {
    const char* dtds[] = {
        "<!ELEMENT a - - (#PCDATA)> <!-- open",
        "<!ELEMENT a - - (#PCDATA)> <![ IGNORE [ <!ELEMENT b - - ANY>",
        "<!ELEMENT a - - (#PCDATA)> <![ INCLUDE [ <!ELEMENT b - - ANY>",
    };
    // What is left open swallows the rest of the file, but the element declared before it must
    // survive.
    for (const char* dtd : dtds) {
        ParseRun run;
        run.Run("<a>x</a>", {dtd});
        EXPECT_EQ(run.parser.TotalErrors(), 1) << dtd << "\n" << run.Log();
        EXPECT_NE(run.Element("a"), nullptr) << dtd;
    }
    for (const char* tail : {"<!-- open", "<![ IGNORE [ x", "<![ CDATA [ x"}) {
        ParseRun run;
        // The end tag of "a" may be omitted, so its absence adds nothing and the one error comes
        // from the open construct.
        run.Run("<!DOCTYPE a [<!ELEMENT a - O (#PCDATA)>]>\n<a>x" + std::string(tail));
        EXPECT_EQ(run.parser.TotalErrors(), 1) << tail << "\n" << run.Log();
    }
}

TEST(SgmlDeclarations, JisEscapeStopsTheFileWithOneError) {
    ParseRun run;
    // ESC $ B switches ISO-2022-JP text to double-byte characters, after which the bytes can no
    // longer be read as markup. Hence one error for the file rather than one for each misread
    // token.
    run.Run("<a>x</a>", {"<!ELEMENT a - - (#PCDATA)>\n\x1b$B<!ELEMENT b - - (#PCDATA)>"});
    EXPECT_EQ(run.parser.TotalErrors(), 1) << run.Log();
    // The log is in Shift-JIS, so the expected text is converted before the search.
    EXPECT_NE(run.Log().find(plat::Sjis("JISコード")), std::string::npos);
}

TEST(SgmlDeclarations, EveryLogMessageIsALineOfItsOwn) {
    ParseRun run;
    std::string deep;
    // Each declaration goes in front of the earlier ones, so e17 comes first and e2 to e17 name
    // entities not yet declared and keep their references. Only e1 finds e0 declared and takes its
    // text at once. That leaves 17 nested levels, one more than are allowed.
    for (int i = 0; i < 17; ++i) {
        deep =
            "<!ENTITY % e" + std::to_string(i + 1) + " \"%e" + std::to_string(i) + ";\">\n" + deep;
    }
    run.Run("<a>x</a>", {"<!ENTITY % e0 \"<!ELEMENT a - - (#PCDATA)>\">\n" + deep + "%e17;\n",
                         "<!ELEMENT a - - (#PCDATA) junk>\n\x1b$B"});
    std::string log = run.Log();
    size_t lines = 0;
    // Takes the log apart at its line ends: each message must end with CR LF, start with its own
    // prefix and have no second error run into it.
    for (size_t at = 0; at < log.size(); ++lines) {
        size_t end = log.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << log;
        std::string line = log.substr(at, end - at);
        EXPECT_TRUE(line.rfind("error: ", 0) == 0 || line.rfind("warning: ", 0) == 0) << line;
        EXPECT_EQ(line.find("error: ", 1), std::string::npos) << line;
        at = end + 2;
    }
    // Three errors, and two warnings for the tags of the element left undeclared.
    EXPECT_EQ(lines, 5u) << log;
}

TEST(SgmlDeclarations, ErrorLinesCarryFileLineAndToken) {
    ParseRun run;
    run.Run("<a>x</a>", {"<!ELEMENT a - - (#PCDATA)>\n\n<!ELEMENT b - - (#PCDATA) junk>\n"});
    std::string expected = "error: " + run.dir.File("dtd0.dtd") +
                           plat::Sjis("(3行目): 'エラー文字 = junk': parse error\r\n");
    // Only the start is compared, as other messages may follow.
    EXPECT_EQ(run.Log().substr(0, expected.size()), expected);
}

TEST(SgmlDeclarations, ExternalParameterEntitiesResolveAgainstTheirFile) {
    ParseRun run;
    std::filesystem::create_directory(run.dir.Path() / "sub");
    run.dir.Write("sub/inner.ent", "<!ELEMENT b - - (#PCDATA)>");
    // "inner.ent" has no folder and lies beside outer.ent in "sub", not beside the DTD. It is
    // found only if the name is resolved against the file that declares it.
    run.dir.Write("sub/outer.ent", "<!ENTITY % inner SYSTEM \"inner.ent\"> %inner;");
    run.Run("<a>x</a>", {"<!ENTITY % outer SYSTEM \"sub/outer.ent\"> %outer;\n"
                         "<!ENTITY % gone SYSTEM \"missing.ent\"> %gone;\n"
                         "<!ELEMENT a - - (#PCDATA)>"});
    // An external file that cannot be opened gives a warning, not an error, and the declarations
    // after the reference are still read.
    EXPECT_EQ(run.parser.TotalErrors(), 0) << run.Log();
    EXPECT_NE(run.Element("b"), nullptr);
    EXPECT_NE(run.Element("a"), nullptr);
    EXPECT_NE(run.Log().find("warning: " + plat::Sjis("ファイルオープンエラー(") +
                             run.dir.File("missing.ent") + ")\r\n"),
              std::string::npos);
}

TEST(SgmlDeclarations, FifoNamedByAnEntityIsNeitherOpenedNorWaitedFor) {
    ParseRun run;
    // Nothing ever writes to this fifo, so a plain blocking open for reading would hang the test.
    // It has to end in the same message as a file that cannot be opened.
    ASSERT_EQ(::mkfifo(run.dir.File("pipe.ent").c_str(), 0600), 0);
    run.Run("<a>x</a>", {"<!ENTITY % p SYSTEM \"pipe.ent\"> %p;\n<!ELEMENT a - - (#PCDATA)>"});
    EXPECT_NE(run.Log().find(plat::Sjis("ファイルオープンエラー(")), std::string::npos);
    EXPECT_NE(run.Element("a"), nullptr);
}

TEST(SgmlDeclarations, NestedReferencesStopAtSixteenLevels) {
    std::string dtd = "<!ENTITY % e0 \"<!ELEMENT a - - (#PCDATA)>\">\n";
    for (int i = 1; i <= 17; ++i) {
        // Declared before the entity it names, so the literal keeps the reference.
        dtd = "<!ENTITY % e" + std::to_string(i) + " \"%e" + std::to_string(i - 1) + ";\">\n" + dtd;
    }
    dtd += "%e17;\n";
    ParseRun run;
    run.Run("<a>x</a>", {dtd});
    EXPECT_NE(run.Log().find(plat::Sjis("実体参照解析スタックオーバーフロー")), std::string::npos);
}

TEST(SgmlDeclarations, ExponentialExpansionIsStoppedByTheBudget) {
    // Here each entity comes after the one it names, so its literal is expanded as it is declared
    // and doubles in length: 16 characters for e0, 32 for e1, and 16 * 2^40 for e40. The nesting
    // limit does not help, since no references are left to nest; only a limit on the total
    // expansion stops this.
    std::string dtd = "<!ENTITY % e0 \"xxxxxxxxxxxxxxxx\">\n";
    for (int i = 1; i <= 40; ++i) {
        std::string prev = "%e" + std::to_string(i - 1) + ";";
        dtd += "<!ENTITY % e" + std::to_string(i) + " \"" + prev + prev + "\">\n";
    }
    dtd += "<!ELEMENT a - - (#PCDATA)>\n";
    ParseRun run;
    run.Run("<a>x</a>", {dtd});
    EXPECT_EQ(run.parser.TotalErrors(), 1) << run.Log();
    EXPECT_NE(run.Log().find(plat::Sjis("実体の展開が上限を超えました")), std::string::npos);
}

TEST(SgmlDeclarations, OnlyFifteenDtdFilesAreRead) {
    std::vector<std::string> dtds;
    // Sixteen files declare e0 to e15; the fifteenth, with e14, is the last one read.
    for (int i = 0; i < 16; ++i) {
        dtds.push_back("<!ELEMENT e" + std::to_string(i) + " - - (#PCDATA)>");
    }
    ParseRun run;
    run.Run("<e0>x</e0>", dtds);
    EXPECT_NE(run.Element("e14"), nullptr);
    EXPECT_EQ(run.Element("e15"), nullptr);
}

TEST(SgmlDeclarations, BoundsHoldForHostileDeclarations) {
    std::string longName(300, 'n');
    // 150 nested groups test the depth of a content model, and the 30 sections below test the
    // depth of marked sections.
    std::string deepGroups =
        "<!ELEMENT a - - " + std::string(150, '(') + "b" + std::string(150, ')') + ">\n";
    std::string deepSections;
    for (int i = 0; i < 30; ++i) {
        deepSections += "<![ INCLUDE [\n";
    }
    ParseRun name;
    name.Run("<!DOCTYPE " + longName + ">\n<a>x</a>");
    // A name that is too long is dropped whole, not cut short.
    EXPECT_TRUE(name.parser.Declarations().DoctypeName().empty());
    EXPECT_GE(name.parser.TotalErrors(), 1);
    for (const std::string& dtd : {deepGroups, deepSections}) {
        ParseRun run;
        // Going past a limit is logged and counted as an error, while Run itself still returns 0.
        EXPECT_EQ(run.Run("<a>x</a>", {dtd}), 0);
        EXPECT_GE(run.parser.TotalErrors(), 1);
    }
}

// A parameter entity's text that ends just before a syntax error: the error
// names the token read from the entity after its buffer is gone.
TEST(SgmlDeclarations, ErrorAfterAnEntityEndsNamesItsLastToken) {
    ParseRun run;
    // The reference to "ilie" ends the DTD without a semicolon, so "#" is the last token read, and
    // the log has to show it.
    EXPECT_EQ(run.Run("", {"<!ENTITY% ilie\"#\"<!E<![[%ilie"}), 0);
    EXPECT_GE(run.parser.TotalErrors(), 1);
    EXPECT_NE(run.Log().find("#"), std::string::npos) << run.Log();
}

}  // namespace
