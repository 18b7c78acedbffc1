/*
 * Exercises the TMX reader and writer by making them from C factory functions and driving them
 * through their object interfaces. A reader goes through open, repeated next calls and close; a
 * writer goes through open, add for each entry, and close, which is the step that puts the file in
 * place. The two helpers ReadAll and WriteAll wrap these sequences around plain pairs of strings,
 * so a test can compare what went in with what came out. Other tests drive the objects directly to
 * reach refusals, limits, inline codes and failing closes. Some results are also checked by
 * outside programs, so xmllint and a system Python with translate-toolkit must be installed. Files
 * live in a temporary folder made by each test that needs one.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "components/memcore/tmApi.h"
#include "components/memcore/tmAutoRelease.h"
#include "platform/codePage.h"
#include "platform/fileTooLargeText.h"
#include "support/tempDir.h"

extern "C" {
// These are declared by hand with C linkage, so the parameter types are not part of the symbol
// names: a signature that drifts from the library's would still link. Each returns 0 on success
// and hands the new object over through the pointer.
int tm_create_file_reader(vntm::TMFileReader** object);
int tm_create_file_writer(vntm::TMFileWriter** object);
int tm_create_entry(vntm::TMEntry** object);
int tm_create_properties(vntm::TMProperties** object);
}

namespace {

using testsupport::TempDir;
using vntm::kLangEnglish;
using vntm::kLangJapanese;

// One translation pair as the tests compare it. A language the file lacks and one with empty text
// look the same here, because Text turns a null pointer into an empty string.
struct Unit {
    std::u16string english;  // empty: none
    std::u16string japanese;
    bool operator==(const Unit&) const = default;
};

std::u16string Text(const char16_t* text) {
    return text != nullptr ? text : u"";
}

// Every unit of the file, or the error text when reading fails.
std::vector<Unit> ReadAll(const std::string& path, std::string* error = nullptr) {
    vntm::TMAutoRelease<vntm::TMFileReader> reader;
    EXPECT_EQ(tm_create_file_reader(reader.reset()), 0);
    std::vector<Unit> units;
    // A failed open marks the test as failed and returns no units, leaving the caller's error
    // string as it was.
    if (reader->open(path.c_str(), vntm::kFormatTmx14, "UTF-8", 0, 0, 0) != 0) {
        ADD_FAILURE() << "cannot open " << path;
        return units;
    }
    vntm::TMAutoRelease<vntm::TMEntry> entry;
    int end = 0;
    // Two things end this loop: a nonzero result, which is a failure, and end set to 1, which is
    // the normal finish. The units gathered before a failure are still returned, so a caller that
    // cares about the difference must pass an error string.
    while (reader->next(entry.reset(), &end) == 0 && end == 0) {
        units.push_back({Text(entry->text(kLangEnglish)), Text(entry->text(kLangJapanese))});
    }
    if (error != nullptr) {
        *error = reader->error_text();
    }
    // Close is expected to succeed even after a failed read; the broken-file test comes through
    // here too, so a parse fault must show in next and the error text, not in close.
    EXPECT_EQ(reader->close(), 0);
    return units;
}

// Returns 0 once the file is written and -1 when a step before close fails; otherwise the result
// is that of close. The early returns drop the writer without closing it, which leaves no file at
// the path.
int WriteAll(const std::string& path, const std::vector<Unit>& units, int64_t date = 0,
             const char16_t* user = nullptr) {
    vntm::TMAutoRelease<vntm::TMFileWriter> writer;
    vntm::TMAutoRelease<vntm::TMProperties> properties;
    if (tm_create_file_writer(writer.reset()) != 0 ||
        tm_create_properties(properties.reset()) != 0) {
        return -1;
    }
    // Set although empty: the round-trip test looks for an x-description prop with nothing in it,
    // so an empty value has to reach the file as an element and not be skipped.
    properties->set(u"description", u"");
    properties->set(u"comment", u"");
    const int languages[] = {kLangEnglish, kLangJapanese};
    if (writer->open(path.c_str(), vntm::kFormatTmx14, "UTF-8", languages, 2, properties.get(),
                     0) != 0) {
        return -1;
    }
    vntm::TMAutoRelease<vntm::TMEntry> entry;
    for (const Unit& unit : units) {
        // A new entry for each unit, so that no text, date or user of the unit before can carry
        // over.
        if (tm_create_entry(entry.reset()) != 0) {
            return -1;
        }
        entry->set_text(kLangEnglish, unit.english.c_str());
        entry->set_text(kLangJapanese, unit.japanese.c_str());
        entry->set_date(date);
        if (user != nullptr) {
            entry->set_user(user);
        }
        if (writer->add(entry.get()) != 0) {
            return -1;
        }
    }
    return writer->close();
}

// Gives the standard output of a shell command, with the status put in front when it is not 0. The
// number is the raw wait status from pclose, so on Linux a program that exits with 1 shows as
// "exit 256: ". Standard error is not captured unless the command itself redirects it.
std::string RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, got);
    }
    int status = pclose(pipe);
    return status == 0 ? output : "exit " + std::to_string(status) + ": " + output;
}

// The Debian translate-toolkit lives in the system Python.
constexpr const char* kSystemPython = "/usr/bin/python3";

// Each pair strains one thing: markup characters, line ends and tabs, a missing side in either
// direction, characters that take two UTF-16 units, and ASCII and full-width spaces at the edges.
// The CR LF pair matters because an XML parser turns a literal CR LF into a single LF, so the CR
// survives only if it is written in some escaped form.
const std::vector<Unit> kUnits = {
    {u"Press <Enter> & \"go\".", u"「Enter」キーを押す。"},
    {u"Line one\r\nline two\ttab", u"一行目\n二行目"},
    {u"Only English.", u""},
    {u"", u"日本語だけ"},
    {u"Outside the BMP: \U0001F600", u"𠮷野家"},
    {u"  spaces kept  ", u"　全角空白　"},
};

TEST(Memcore, WrittenFileReadsBackUnitForUnitAndPassesXmllint) {
    TempDir dir;
    std::string path = dir.File("out.tmx");
    // The date is in seconds since the Unix epoch: 1781272800 is 20616 whole days (1781222400)
    // plus 50400 seconds, which is 14 hours, hence the T140000Z expected below. The ampersand in
    // the user name checks escaping inside an attribute.
    ASSERT_EQ(WriteAll(path, kUnits, 1781272800, u"tr&nslator"), 0);
    EXPECT_EQ(ReadAll(path), kUnits);
    // With --noout xmllint prints nothing for a well-formed file, and 2>&1 brings its complaints
    // into the captured output, so an empty string means it found no fault.
    EXPECT_EQ(RunCommand("xmllint --noout '" + path + "' 2>&1"), "");
    std::string bytes = dir.Read("out.tmx");
    EXPECT_NE(bytes.find("<tu creationdate=\"20260612T140000Z\" creationid=\"tr&amp;nslator\">"),
              std::string::npos);
    EXPECT_NE(bytes.find("<prop type=\"x-description\"></prop>"), std::string::npos);
    EXPECT_NE(bytes.find("srclang=\"en-US\""), std::string::npos);
}

TEST(Memcore, TranslateToolkitReadsWhatWeWrite) {
    TempDir dir;
    std::string path = dir.File("out.tmx");
    ASSERT_EQ(WriteAll(path, {{u"One & <two>.", u"一と二。"}, {u"Second.", u"二番目。"}}), 0);
    // The script reaches Python through the shell inside double quotes, so its own strings must
    // use single quotes; a double quote, dollar sign or backtick added here would be taken by the
    // shell.
    std::string script =
        "from translate.storage import tmx\n"
        "f = tmx.tmxfile(open('" +
        path +
        "', 'rb'), sourcelanguage='en-US', targetlanguage='ja-JP')\n"
        "for u in f.units: print(u.source + '|' + u.target)\n";
    EXPECT_EQ(RunCommand(std::string(kSystemPython) + " -c \"" + script + "\""),
              "One & <two>.|一と二。\nSecond.|二番目。\n");
}

TEST(Memcore, ReadsWhatTranslateToolkitWrites) {
    TempDir dir;
    std::string path = dir.File("toolkit.tmx");
    std::string script =
        "from translate.storage import tmx\n"
        "f = tmx.tmxfile(sourcelanguage='en-US', targetlanguage='ja-JP')\n"
        "f.addtranslation('A & <b>', 'en-US', '甲と乙', 'ja-JP')\n"
        "f.addtranslation('Second', 'en', '二', 'ja')\n"
        "open('" +
        path + "', 'wb').write(bytes(f))\n";
    // A Python error prints to standard error, which is not captured, but the nonzero status still
    // makes the result non-empty, so the test stops here and does not go on to read a missing
    // file.
    ASSERT_EQ(RunCommand(std::string(kSystemPython) + " -c \"" + script + "\""), "");
    // The second pair was stored under the bare codes en and ja, so this also checks that a region
    // is not needed for a match.
    EXPECT_EQ(ReadAll(path), (std::vector<Unit>{{u"A & <b>", u"甲と乙"}, {u"Second", u"二"}}));
}

TEST(Memcore, MatchesLanguagesWithAnyRegionAndKeepsNativeCodes) {
    TempDir dir;
    // The document type names a DTD on a host under the reserved .invalid domain, which cannot
    // resolve, so reading has to work without fetching it.
    dir.Write("in.tmx",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE tmx SYSTEM \"http://example.invalid/tmx14.dtd\">\n"
              "<tmx version=\"1.4\"><header srclang=\"en\"/><body>\n"
              "<tu><tuv xml:lang=\"EN-gb\"><seg>a</seg></tuv>"
              "<tuv xml:lang=\"fr-FR\"><seg>f</seg></tuv><tuv xml:lang=\"ja_JP\"><seg>b</seg></tuv>"
              "</tu>\n"
              "<tu><tuv lang=\"en\"><seg>old</seg></tuv><tuv lang=\"JA\"><seg>古</seg></tuv></tu>\n"
              "<tu><tuv xml:lang=\"en-US\"><seg>x<bpt i=\"1\">&lt;b&gt;</bpt>bold<ept "
              "i=\"1\">&lt;/b&gt;</ept> <hi>hi</hi><ph/><![CDATA[<c>]]></seg></tuv>"
              "<tuv xml:lang=\"en-US\"><seg>second English</seg></tuv></tu>\n"
              "<tu/>\n"
              "</body></tmx>\n");
    // What the input settles: letter case, region and an underscore do not matter in a language
    // code, a plain lang attribute counts, French is passed over, and the first of two English
    // variants wins. Inline elements keep their markup and inner escapes, while the CDATA part
    // becomes the plain text <c>. The empty tu still yields a unit, with both sides empty.
    EXPECT_EQ(ReadAll(dir.File("in.tmx")),
              (std::vector<Unit>{{u"a", u"b"},
                                 {u"old", u"古"},
                                 {u"x<bpt i=\"1\">&lt;b&gt;</bpt>bold<ept "
                                  u"i=\"1\">&lt;/b&gt;</ept> <hi>hi</hi><ph/><c>",
                                  u""},
                                 {}}));
}

// Inline codes of a level-2 tool come through a read and a write as the
// same markup, so translate-toolkit reads the written file as the first; the
// reader marks exactly the codes, and text that reads like one stays text.
TEST(Memcore, NativeCodesRoundTrip) {
    TempDir dir;
    // The third segment holds both traps: a sub nested in a ph, which belongs to that one code,
    // and an escaped &lt;ph&gt;, which becomes <ph> in the text and looks like a tag without being
    // a code.
    const std::string segs[] = {
        "Line<ph>&lt;br/&gt;</ph>break",
        "<bpt i=\"1\" x=\"1\">{1}</bpt>bold<ept i=\"1\">{/1}</ept> &amp; <ut>&lt;u&gt;</ut>",
        "<it pos=\"begin\">&lt;i&gt;</it>tail<ph x=\"2\"><sub>note</sub></ph> a &lt;ph&gt; b",
    };
    std::string body;
    for (const std::string& seg : segs) {
        body += "<tu><tuv xml:lang=\"en-US\"><seg>" + seg +
                "</seg></tuv><tuv xml:lang=\"ja-JP\"><seg>日本</seg></tuv></tu>\n";
    }
    dir.Write("in.tmx",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\">"
              "<header srclang=\"en-US\"/><body>\n" +
                  body + "</body></tmx>\n");
    vntm::TMAutoRelease<vntm::TMFileReader> reader;
    vntm::TMAutoRelease<vntm::TMFileWriter> writer;
    ASSERT_EQ(tm_create_file_reader(reader.reset()), 0);
    ASSERT_EQ(tm_create_file_writer(writer.reset()), 0);
    ASSERT_EQ(reader->open(dir.File("in.tmx").c_str(), vntm::kFormatTmx14, "UTF-8", 0, 0, 0), 0);
    const int languages[] = {kLangEnglish, kLangJapanese};
    ASSERT_EQ(writer->open(dir.File("out.tmx").c_str(), vntm::kFormatTmx14, "UTF-8", languages, 2,
                           nullptr, 0),
              0);
    vntm::TMAutoRelease<vntm::TMEntry> entry;
    std::vector<std::vector<std::u16string>> codes;
    for (int end = 0; reader->next(entry.reset(), &end) == 0 && end == 0;) {
        const std::u16string text = Text(entry->text(kLangEnglish));
        size_t count = 0;
        const vntm::TMCode* code = entry->codes(kLangEnglish, &count);
        // Added before the codes are looked at, so a unit without codes would still hold its place
        // as an empty list and the lists stay in step with the units.
        codes.emplace_back();
        for (size_t k = 0; k < count; ++k) {
            // A code is a start and a length in UTF-16 units of the entry's text. In the first
            // segment "Line" takes positions 0 to 3 and the ph element with its escaped content is
            // 4 + 11 + 5 units long, so the range is 4 and 20.
            codes.back().push_back(text.substr(code[k].first, code[k].length));
        }
        // The entry goes to the writer just as the reader filled it, and before the next turn of
        // the loop replaces it.
        ASSERT_EQ(writer->add(entry.get()), 0);
    }
    ASSERT_EQ(writer->close(), 0);
    EXPECT_EQ(
        codes,
        (std::vector<std::vector<std::u16string>>{
            {u"<ph>&lt;br/&gt;</ph>"},
            {u"<bpt i=\"1\" x=\"1\">{1}</bpt>", u"<ept i=\"1\">{/1}</ept>", u"<ut>&lt;u&gt;</ut>"},
            {u"<it pos=\"begin\">&lt;i&gt;</it>", u"<ph x=\"2\"><sub>note</sub></ph>"}}));
    const std::string written = dir.Read("out.tmx");
    for (const std::string& seg : segs) {
        EXPECT_NE(written.find("<seg>" + seg + "</seg>"), std::string::npos) << seg;
    }
    EXPECT_EQ(RunCommand("xmllint --noout '" + dir.File("out.tmx") + "' 2>&1"), "");
    auto toolkit = [&](const std::string& path) {
        return RunCommand(std::string(kSystemPython) +
                          " -c \"from translate.storage import tmx\n"
                          "f = tmx.tmxfile(open('" +
                          path +
                          "', 'rb'), sourcelanguage='en-US', targetlanguage='ja-JP')\n"
                          "for u in f.units: print(repr(u.source))\n\"");
    };
    const std::string original = toolkit(dir.File("in.tmx"));
    // Guards the comparison below: if the toolkit failed to run, both calls could give the same
    // error text and would compare equal. Finding the br/ of the first segment shows that the
    // units were really printed.
    EXPECT_NE(original.find("br/"), std::string::npos) << original;
    EXPECT_EQ(toolkit(dir.File("out.tmx")), original);
}

// Codes an edited document gives may no longer be codes: a run that is no
// code TMX knows, or a highlighting tag without its other half, is written
// as text, and the file stays well-formed.
TEST(Memcore, RunsThatAreNoCodesAreWrittenAsText) {
    TempDir dir;
    struct Case {
        std::u16string text;
        std::vector<vntm::TMCode> codes;
        std::string seg;
    };
    // Ranges are start and length in the text. In "a<b>c" the range 1, 3 covers <b>, which is no
    // TMX element. In the sixth case the hi at 0 pairs with the closing tag at 10, so the one at
    // 16 has no partner left and becomes text. In the last, one range of 10 covers two ph
    // elements, and a run has to be exactly one code to be kept.
    const Case cases[] = {
        {u"a<b>c", {{1, 3}}, "a&lt;b&gt;c"},
        {u"<ph>x", {{0, 4}}, "&lt;ph&gt;x"},
        {u"<ph>x</ph>", {{0, 4}, {5, 5}}, "&lt;ph&gt;x&lt;/ph&gt;"},
        {u"<hi>x", {{0, 4}}, "&lt;hi&gt;x"},
        {u"x</hi><ph/>", {{1, 5}, {6, 5}}, "x&lt;/hi&gt;<ph/>"},
        {u"<hi>x<ph/></hi>y</hi>",
         {{0, 4}, {5, 5}, {10, 5}, {16, 5}},
         "<hi>x<ph/></hi>y&lt;/hi&gt;"},
        {u"<ph/><ph/>", {{0, 10}}, "&lt;ph/&gt;&lt;ph/&gt;"},
    };
    for (const Case& c : cases) {
        vntm::TMAutoRelease<vntm::TMFileWriter> writer;
        vntm::TMAutoRelease<vntm::TMEntry> entry;
        ASSERT_EQ(tm_create_file_writer(writer.reset()), 0);
        ASSERT_EQ(tm_create_entry(entry.reset()), 0);
        const int languages[] = {kLangEnglish};
        ASSERT_EQ(writer->open(dir.File("out.tmx").c_str(), vntm::kFormatTmx14, "UTF-8", languages,
                               1, nullptr, 0),
                  0);
        entry->set_text(kLangEnglish, c.text.c_str());
        entry->set_codes(kLangEnglish, c.codes.data(), c.codes.size());
        ASSERT_EQ(writer->add(entry.get()), 0);
        ASSERT_EQ(writer->close(), 0);
        // Searching with the seg tags on both sides checks the whole content, so stray text before
        // or after the expected form also fails.
        EXPECT_NE(dir.Read("out.tmx").find("<seg>" + c.seg + "</seg>"), std::string::npos)
            << dir.Read("out.tmx");
        EXPECT_EQ(RunCommand("xmllint --noout '" + dir.File("out.tmx") + "' 2>&1"), "");
    }
}

// The parser reads ahead, so the units just before the fault may be lost
// with it; those that come are whole and the error is reported.
TEST(Memcore, BrokenFileStopsWithAnErrorAfterTheGoodUnits) {
    TempDir dir;
    std::string head = "<tmx version=\"1.4\"><body>";
    for (int i = 0; i < 5000; ++i) {
        head += "<tu><tuv xml:lang=\"en\"><seg>ok</seg></tuv></tu>\n";
    }
    // The first tail closes tuv while seg is still open; the second just ends inside seg. A
    // mismatch and a cut-off file have to be reported alike.
    for (const std::string& tail : {std::string("<tu><tuv xml:lang=\"en\"><seg>bad</tuv></tu>"),
                                    std::string("<tu><tuv xml:lang=\"en\"><seg>cut")}) {
        dir.Write("in.tmx", head + tail);
        std::string error;
        std::vector<Unit> units = ReadAll(dir.File("in.tmx"), &error);
        EXPECT_GT(units.size(), 1000u) << tail;
        EXPECT_LE(units.size(), 5000u) << tail;
        // The count equals the size only when each returned unit is exactly "ok" without Japanese,
        // so no part of the faulty unit may slip in.
        EXPECT_EQ(std::count(units.begin(), units.end(), Unit{u"ok", u""}),
                  static_cast<long>(units.size()));
        EXPECT_FALSE(error.empty()) << tail;
    }
}

TEST(Memcore, ReaderRefusesMissingFilesAndUnknownFormats) {
    TempDir dir;
    dir.Write("in.tmx", "<tmx/>");
    vntm::TMAutoRelease<vntm::TMFileReader> reader;
    ASSERT_EQ(tm_create_file_reader(reader.reset()), 0);
    EXPECT_EQ(reader->open(dir.File("none.tmx").c_str(), 10, "UTF-8", 0, 0, 0), -1);
    EXPECT_EQ(reader->open(dir.Folder().c_str(), 10, "UTF-8", 0, 0, 0), -1);
    EXPECT_EQ(reader->open(dir.File("in.tmx").c_str(), 11, "UTF-8", 0, 0, 0), -1);
    // The same reader opens a good file after three refusals, so a failed open must leave it
    // usable. A null encoding is accepted here.
    ASSERT_EQ(reader->open(dir.File("in.tmx").c_str(), 10, nullptr, 0, 0, 0), 0);
    vntm::TMAutoRelease<vntm::TMEntry> entry;
    int end = 0;
    // A file without units is no error: next succeeds and reports the end at once.
    EXPECT_EQ(reader->next(entry.reset(), &end), 0);
    EXPECT_EQ(end, 1);
    EXPECT_EQ(reader->progress(), 100);
}

// A received file is read within its bound: past it (a sparse file of a
// terabyte takes no room) the open refuses it and says its size and the
// bound; the default bound takes it only up to kTmxMaxBytes.
TEST(Memcore, ReaderRefusesAFilePastItsBoundSayingSo) {
    TempDir dir;
    ASSERT_EQ(WriteAll(dir.File("in.tmx"), {{u"One.", u"一。"}}), 0);
    const uint64_t size = std::filesystem::file_size(dir.Path() / "in.tmx");
    vntm::TMAutoRelease<vntm::TMFileReader> reader;
    ASSERT_EQ(tm_create_file_reader(reader.reset()), 0);
    // The limit has to be set before open, which is where the size is checked. One byte under the
    // file's size is refused and exactly its size is accepted below, so the bound is inclusive.
    reader->set_limits(size - 1, nullptr, nullptr);
    EXPECT_EQ(reader->open(dir.File("in.tmx").c_str(), 10, "UTF-8", 0, 0, 0), -1);
    // The message is built in Shift_JIS while the reader reports its errors in UTF-8, hence the
    // conversion before comparing.
    EXPECT_EQ(reader->error_text(), plat::Utf8FromSjis(plat::FileTooLargeText(size, size - 1)));
    reader->set_limits(size, nullptr, nullptr);
    ASSERT_EQ(reader->open(dir.File("in.tmx").c_str(), 10, "UTF-8", 0, 0, 0), 0);
    EXPECT_EQ(reader->close(), 0);

    const std::string terabyte = dir.WriteSparse("huge.tmx", uint64_t{1} << 40);
    // This reader gets no set_limits call, so the default bound applies to the sparse file of 2^40
    // bytes.
    vntm::TMAutoRelease<vntm::TMFileReader> fresh;
    ASSERT_EQ(tm_create_file_reader(fresh.reset()), 0);
    EXPECT_EQ(fresh->open(terabyte.c_str(), 10, "UTF-8", 0, 0, 0), -1);
    EXPECT_FALSE(std::string(fresh->error_text()).empty());
}

// The load that reads a file is stopped (the program ends): the reader
// answers within some nodes, also inside one unit that is the whole file.
TEST(Memcore, ReaderStopsSoonOnceAskedAlsoInsideOneUnit) {
    TempDir dir;
    std::string many = "<tmx version=\"1.4\"><body>";
    // Copied before the loop appends to the other string, so the two files share just the opening
    // tags: one becomes 20000 small units, the other a single unit with 20000 codes.
    std::string one = many + "<tu><tuv xml:lang=\"en\"><seg>";
    for (int i = 0; i < 20000; ++i) {
        many += "<tu><tuv xml:lang=\"en\"><seg>ok</seg></tuv></tu>\n";
        one += "a<ph>x</ph>";
    }
    dir.Write("many.tmx", many + "</body></tmx>");
    dir.Write("one.tmx", one + "</seg></tuv></tu></body></tmx>");
    for (const char* name : {"many.tmx", "one.tmx"}) {
        struct Count {
            int looks = 0;
            int stopAt = 0;
        } count{0, 1000};
        // Declared after the counter, so it is destroyed first and the context pointer it was
        // given stays valid for its whole life.
        vntm::TMAutoRelease<vntm::TMFileReader> reader;
        ASSERT_EQ(tm_create_file_reader(reader.reset()), 0);
        reader->set_limits(
            vntm::kTmxMaxBytes,
            [](void* context) {
                auto* counted = static_cast<Count*>(context);
                return ++counted->looks >= counted->stopAt ? 1 : 0;
            },
            &count);
        ASSERT_EQ(reader->open(dir.File(name).c_str(), 10, "UTF-8", 0, 0, 0), 0);
        vntm::TMAutoRelease<vntm::TMEntry> entry;
        int end = 0;
        int units = 0;
        while (reader->next(entry.reset(), &end) == 0 && end == 0) {
            ++units;
        }
        // A stop comes back as a failing next, not as the end of the file; otherwise a caller
        // would take a part of the memory for the whole.
        EXPECT_EQ(end, 0) << name;
        EXPECT_LT(units, 1000) << name;
        // The callback first answers 1 on its 1000th call. An equal count shows that the reader
        // asked that often and did not ask again after being told to stop.
        EXPECT_EQ(count.looks, count.stopAt) << name;
        EXPECT_FALSE(std::string(reader->error_text()).empty()) << name;
        EXPECT_EQ(reader->close(), 0);
    }
}

// A memory to import from a team's folder: a member's link there to a
// memory of the user's is not read in its place (its pairs would go into a
// memory the team may share).
TEST(Memcore, ReaderTakesNoLinkAMemberPutInATeamsFolder) {
    TempDir dir;
    ASSERT_EQ(WriteAll(dir.File("own.tmx"), {{u"private", u"\u79d8\u5bc6"}}), 0);
    std::filesystem::create_directory(dir.Path() / "team");
    // Set explicitly because the process's umask may have taken write permission for others away
    // when the folder was created, and the case needs a folder that others can write to.
    std::filesystem::permissions(dir.Path() / "team", std::filesystem::perms(0777));
    std::filesystem::create_symlink(dir.Path() / "own.tmx", dir.Path() / "team/in.tmx");
    vntm::TMAutoRelease<vntm::TMFileReader> reader;
    ASSERT_EQ(tm_create_file_reader(reader.reset()), 0);
    EXPECT_EQ(reader->open(dir.File("team/in.tmx").c_str(), 10, "UTF-8", 0, 0, 0), -1);
    // The same file opens through its own path, so the refusal above comes from the link and not
    // from the content.
    EXPECT_EQ(ReadAll(dir.File("own.tmx")), (std::vector<Unit>{{u"private", u"\u79d8\u5bc6"}}));
}

TEST(Memcore, WriterRefusesBadArgumentsAndWritesNothingWithoutClose) {
    TempDir dir;
    std::string path = dir.File("out.tmx");
    const int good[] = {kLangEnglish, kLangJapanese};
    const int unknown[] = {kLangEnglish, 7};
    vntm::TMAutoRelease<vntm::TMFileWriter> writer;
    ASSERT_EQ(tm_create_file_writer(writer.reset()), 0);
    EXPECT_EQ(writer->open(path.c_str(), 10, "UTF-8", unknown, 2, nullptr, 0), -1);
    EXPECT_EQ(writer->open(path.c_str(), 10, "Shift_JIS", good, 2, nullptr, 0), -1);
    EXPECT_EQ(writer->open(dir.File("no/out.tmx").c_str(), 10, "UTF-8", good, 2, nullptr, 0), -1);
    EXPECT_EQ(writer->add(nullptr), -1);
    // The lower-case name is accepted, and by the same writer that has just refused three opens.
    ASSERT_EQ(writer->open(path.c_str(), 10, "utf-8", good, 2, nullptr, 0), 0);
    vntm::TMAutoRelease<vntm::TMEntry> entry;
    ASSERT_EQ(tm_create_entry(entry.reset()), 0);
    entry->set_text(kLangEnglish, u"x");
    EXPECT_EQ(writer->add(entry.get()), 0);
    // Releases the writer with a unit already added but without close; nothing may appear under
    // the target name.
    writer.reset();
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Replacing the file safely is the file system layer's (tested there); here
// its failure must come back from close.
TEST(Memcore, FailedCloseIsReported) {
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "sub");
    vntm::TMAutoRelease<vntm::TMFileWriter> writer;
    ASSERT_EQ(tm_create_file_writer(writer.reset()), 0);
    const int languages[] = {kLangEnglish};
    ASSERT_EQ(writer->open(dir.File("sub/out.tmx").c_str(), 10, "UTF-8", languages, 1, nullptr, 0),
              0);
    // remove deletes a folder only when it is empty and throws otherwise, so this line also
    // requires that the open writer has put no file into sub yet. With the folder gone, close has
    // nowhere to write.
    std::filesystem::remove(dir.Path() / "sub");
    EXPECT_EQ(writer->close(), -1);
    // The failed close has already ended the writing, so a second call does not try again.
    EXPECT_EQ(writer->close(), -1) << "nothing open any more";
}

TEST(Memcore, TheStagedLibraryExportsTheFactories) {
    std::string library = std::string(TOLVANE_STAGE_DIR) + "/bin/memcore.so";
    // RTLD_NOW resolves the library's functions at load, so an undefined one fails here and not at
    // a later call. RTLD_LOCAL keeps its symbols apart from those this program links itself.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    for (const char* name : {"tm_create_file_reader", "tm_create_file_writer", "tm_create_entry",
                             "tm_create_properties"}) {
        EXPECT_NE(dlsym(handle, name), nullptr) << name;
    }
    auto create = reinterpret_cast<vntm::TMCreateEntry>(dlsym(handle, "tm_create_entry"));
    vntm::TMAutoRelease<vntm::TMEntry> entry;
    ASSERT_EQ(create(entry.reset()), 0);
    entry->set_text(kLangJapanese, u"語");
    EXPECT_EQ(Text(entry->text(kLangJapanese)), u"語");
    // Must come before dlclose: the entry's code lives in the library, and leaving the release to
    // the end of the scope would call into memory that may already be unmapped.
    entry.reset();
    dlclose(handle);
}

}  // namespace
