/*
 * Checks how file extensions become numeric kinds, how output names and file dialog filters are
 * built, and how the bytes of a buffer are shared out among classes. The numbers link the parts:
 * an extension gives a kind and sometimes a direction, and an output type gives a kind and a name
 * suffix. The checks call free or static functions on fixed values, except the output-kind check,
 * whose object remembers its last answer. Expected Japanese labels go through Sjis because the
 * filters are Shift-JIS bytes.
 */
#include "client/modules/data/io/dataFileKind.h"

#include <gtest/gtest.h>

#include <string>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/appParam/dataFileDialogFilter.h"
#include "client/modules/data/io/dataTextStatistics.h"
#include "client/modules/data/tables/dataStaticTables.h"
#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace {

using plat::Sjis;

TEST(FileKind, ByExtension) {
    struct Case {
        const char* extension;
        int kind;
        int direction;
    };
    // Upper and lower case match alike, but the whole extension must match: .out is kind 1 while
    // .outx is 0. A leading j or e of a native extension gives direction 1 or 0, so .jih and .eih
    // share kind 7.
    const Case cases[] = {
        {".TXT", 2, -1},  {".tx1", 2, -1},  {".tmp", 15, -1}, {".tmx", 15, -1}, {".text", 0, -1},
        {".JDH", 6, 1},   {".ebh", 9, 0},   {".eih", 7, 0},   {".jih", 7, 1},   {".out", 1, -1},
        {".outx", 0, -1}, {".CSV", 13, -1}, {".html", 3, -1}, {".htm", 3, -1},  {".docx", 10, -1},
        {".doc", 10, -1}, {".pdx", 11, -1}, {".rtf", 12, -1}, {".xyz", 0, -1},  {"", 0, -1},
    };
    for (const Case& c : cases) {
        int direction = -1;
        EXPECT_EQ(FileKindOfExtension(c.extension, direction), c.kind) << c.extension;
        EXPECT_EQ(direction, c.direction) << c.extension;
    }
}

TEST(FileKind, NamesAndClasses) {
    EXPECT_EQ(CdataAppParam::GetFileKindName(13), "csv");
    EXPECT_EQ(CdataAppParam::GetFileKindName(8), "");
    EXPECT_EQ(CdataAppParam::GetFileKindName(16), "");
    // The range takes in 0, 8 and 16, so numbers without a class must answer 0 too. The classes
    // overlap: 11 is in both, 2 only in the second, 13 in neither.
    for (int kind = 0; kind <= 16; ++kind) {
        EXPECT_EQ(CdataAppParam::IsDocbridgeKind(kind), kind >= 10 && kind <= 12 ? 1 : 0);
        bool source = kind == 2 || kind == 4 || kind == 5 || (kind >= 10 && kind <= 12);
        EXPECT_EQ(CdataAppParam::IsSourceTextKind(kind), source ? 1 : 0);
    }
    EXPECT_EQ(CdataAppParam::IsWebViewableFile("/a/b.HTML"), 1);
    EXPECT_EQ(CdataAppParam::IsWebViewableFile("/a/b.png"), 1);
    EXPECT_EQ(CdataAppParam::IsWebViewableFile("/a/b.doc"), 0);
    EXPECT_EQ(NativeExtensionTable(1, 1), ".jbh");
    EXPECT_EQ(NativeExtensionTable(2, 0), ".eih");
    // The first argument picks the second letter and the second picks j or e; -1 gives the d form.
    EXPECT_EQ(NativeExtensionTable(-1, 0), ".edh");
    EXPECT_EQ(CdataAppParam::GetDictExtension(1), ".jdc");
}

TEST(FileKind, OutputNames) {
    struct Case {
        int direction;
        int type;
        bool tagged;
        const char* suffix;
    };
    // Direction 1 tags a two-language file _je, so type 4 takes the language translated into (_e)
    // and type 5 the one translated from (_e for direction 0). TMX stays untagged even when tags
    // are asked for. Direction 2 gives no suffix for type 2, yet type 1 still returns the native
    // extension passed in.
    const Case cases[] = {
        {1, 4, true, "_e.txt"},  {0, 6, true, "_j.html"}, {0, 2, false, ".txt"},
        {1, 3, true, "_je.csv"}, {0, 5, true, "_e.txt"},  {1, 7, true, ".tmx"},
        {2, 2, true, ""},        {0, 8, true, ""},        {0, 1, true, ".ebh"},
        {2, 1, false, ".ebh"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OutputSuffix(c.direction, c.type, c.tagged, ".ebh"), c.suffix)
            << c.direction << " " << c.type;
    }
    EXPECT_EQ(FileKindOfOutputType(4), 5);
    EXPECT_EQ(FileKindOfOutputType(9), 0);
    EXPECT_EQ(ComposePath("/a/b/report.doc", "_ej.csv"), "/a/b/report_ej.csv");
    EXPECT_EQ(ComposePath("/a/b/report", ".edh"), "/a/b/report.edh");
    // Only the last extension is replaced: .txt goes, .x stays.
    EXPECT_EQ(ComposePath("/a.d/report.x.txt", "_j.html"), "/a.d/report.x_j.html");
    EXPECT_EQ(CdataAppParam::RemoveDirectionSuffix("doc_ej_e"), "doc");
    // A tag is taken out wherever it stands, and the longer one wins: my_jet loses _je, not just
    // _j.
    EXPECT_EQ(CdataAppParam::RemoveDirectionSuffix("my_jet"), "myt");
    EXPECT_EQ(CdataAppParam::RemoveDirectionSuffix("a_e_e_j"), "a");

    CdataAppParam param;
    EXPECT_EQ(param.GetFileKindForOutput(3), "csv");
    // This reads what the call before it stored, so the order of these four lines matters.
    EXPECT_EQ(param.GetCurrentFileKind(), 13);
    EXPECT_EQ(param.GetFileKindForOutput(0), "");
    EXPECT_EQ(param.GetCurrentFileKind(), 0);
}

TEST(FileDialogFilter, Lists) {
    std::string open = BuildFileDialogFilter(kCmdFileOpen, 1, 2, false);
    EXPECT_TRUE(open.starts_with(Sjis("入力ファイル (*.jih *.jdh *.jbh *.txt")))
        << plat::Utf8FromSjis(open);
    EXPECT_NE(open.find("|*.jih;*.jdh;*.jbh;*.txt;"), std::string::npos);
    EXPECT_TRUE(open.ends_with(Sjis("全てのファイル (*.*)|*.*||")));

    std::string save = BuildFileDialogFilter(kCmdFileSaveAs, 0, 1, false);
    EXPECT_TRUE(save.starts_with(Sjis("翻訳ファイル (*.ebh)|*.ebh|対訳ファイル (*.txt *.out)")));
    EXPECT_TRUE(save.ends_with(Sjis("TMXファイル (*.tmx)|*.tmx||")));

    auto entries = [](const std::string& filter) {
        // By character: the trail byte of a kanji such as 翻 equals '|'.
        size_t bars = 0;
        for (size_t i = 0; i < filter.size(); i += plat::SjisCharLength(filter, i)) {
            bars += filter[i] == '|';
        }
        // Each entry is a label and a pattern, each closed by a bar, and one more bar ends the
        // list: 10 entries make 21 bars, (21 - 1) / 2 = 10. An empty filter has no bars and would
        // wrap around, so it is compared as a string below.
        return (bars - 1) / 2;
    };
    std::string both = BuildFileDialogFilter(kCmdFileOpen, -1, 3, true);
    EXPECT_EQ(entries(both), 10u);
    EXPECT_EQ(both.find("Word"), std::string::npos);
    EXPECT_EQ(both.find("RTF"), std::string::npos);
    EXPECT_EQ(both.find("TMX"), std::string::npos);
    // No entry is labelled TMX, yet its pattern is still offered under another label.
    EXPECT_NE(both.find("*.tmx"), std::string::npos);
    EXPECT_EQ(entries(BuildFileDialogFilter(kCmdFileOpen, -1, 0, false)), 13u);
    EXPECT_EQ(entries(BuildFileDialogFilter(kCmdFileOpen, 0, 0, false)), 11u);
    EXPECT_EQ(entries(save), 7u);
    EXPECT_EQ(entries(BuildFileDialogFilter(kCmdFileInsert, 0, 0, false)), 7u);
    EXPECT_EQ(entries(BuildFileDialogFilter(kCmdBatchTranslate, 0, 3, true)), 6u);
    EXPECT_EQ(entries(BuildFileDialogFilter(kCmdNewWebWindow, 0, 0, false)), 5u);
    EXPECT_EQ(BuildFileDialogFilter(0, 0, 0, false), "");
}

TEST(TextStatistics, Shares) {
    struct Case {
        std::string text;
        double binary, ascii, control, japanese, other;
    };
    // CR LF counts as two control bytes, but a lone CR as binary. In the third case four kanji
    // bytes and the half-width katakana B1 make 5 of 6 bytes Japanese, and 80 is other. Empty text
    // must give zeros, not a division by zero.
    const Case cases[] = {
        {"a\r\nb", 0, 50, 50, 0, 0},
        {"a\rb", 100.0 / 3, 200.0 / 3, 0, 0, 0},
        {Sjis("日本") + "\xB1\x80", 0, 0, 0, 500.0 / 6, 100.0 / 6},
        {std::string("\0\t\x7F", 3), 200.0 / 3, 0, 100.0 / 3, 0, 0},
        {"", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // No share can be -1, so a result left unwritten fails, even for the empty text.
        double b = -1, a = -1, ctl = -1, j = -1, o = -1;
        GetTextStatistics(c.text.data(), c.text.size(), b, a, ctl, j, o);
        EXPECT_DOUBLE_EQ(b, c.binary) << c.text;
        EXPECT_DOUBLE_EQ(a, c.ascii) << c.text;
        EXPECT_DOUBLE_EQ(ctl, c.control) << c.text;
        EXPECT_DOUBLE_EQ(j, c.japanese) << c.text;
        EXPECT_DOUBLE_EQ(o, c.other) << c.text;
    }
}

}  // namespace
