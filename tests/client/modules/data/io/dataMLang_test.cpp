#include "client/modules/data/io/dataMLang.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "client/modules/data/io/dataCodePage.h"
#include "platform/codePage.h"
#include "platform/heldFolder.h"
#include "support/tempDir.h"

namespace {

using plat::Sjis;

std::string Iconv(const std::string& utf8, const char* to) {
    testsupport::TempDir dir;
    dir.Write("in", utf8);
    std::string command =
        std::string("iconv -f UTF-8 -t ") + to + " " + dir.File("in") + " > " + dir.File("out");
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return dir.Read("out");
}

// Runs a whole file conversion as the callers do; returns the last result.
int ConvertWhole(CdataMLang& lang, const std::string& output, int codePage, bool toSjis) {
    int result = 0;
    bool first = true;
    do {
        const char* path = first ? output.c_str() : nullptr;
        result = toSjis ? lang.ConvertToSjis(path, codePage) : lang.ConvertFromSjis(path, codePage);
        first = false;
    } while (result == 1 && !lang.IsEndOfInput());
    lang.CloseFiles();
    return result;
}

size_t FileCount(const testsupport::TempDir& dir) {
    auto it = std::filesystem::directory_iterator(dir.Path());
    return static_cast<size_t>(std::distance(it, std::filesystem::directory_iterator()));
}

const char kText[] =
    "日本語のテキスト、カタカナとひらがな。\n漢字：東京都港区（括弧）「引用」ＡＢＣ１２３\r\n"
    "plain ASCII text, tab\tand 記号※→◎ ∴≒ 最後の行\n";

TEST(DataCodePage, NamesAndLists) {
    EXPECT_EQ(GetCodePageFromCharsetName("utf-8"), 65001);
    EXPECT_EQ(GetCodePageFromCharsetName("Latin1"), 28591);
    EXPECT_EQ(GetCodePageFromCharsetName("WINDOWS-31J"), 932);
    EXPECT_EQ(GetCodePageFromCharsetName("cp1252"), 1252);
    EXPECT_EQ(GetCodePageFromCharsetName("utf-16"), 0);
    EXPECT_EQ(GetCodePageFromCharsetName(""), 0);
    EXPECT_EQ(GetCodePageCharsetName(932), "Shift_JIS");
    EXPECT_EQ(GetCodePageCharsetName(1252), "CP1252");
    EXPECT_EQ(GetCodePageCharsetName(437), "");
    EXPECT_EQ(GetCodePageDisplayName(51932), Sjis("日本語(EUC)"));
    EXPECT_EQ(GetCodePageDisplayName(437), "");
    EXPECT_EQ(GetCodePageIndex(932), 1);
    EXPECT_EQ(GetCodePageIndex(1252), -1);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(GetCodePageIndex(GetCodePageByIndex(i)), i);
        EXPECT_EQ(GetCodePageFromCharsetName(GetCodePageCharsetName(GetCodePageByIndex(i))),
                  GetCodePageByIndex(i));
    }
    // Choosers of files to read offer detection first, then the seven.
    const std::vector<std::string> reading = GetReadingCodePageNames();
    ASSERT_EQ(reading.size(), 8u);
    EXPECT_EQ(reading[0], Sjis("自動判定"));
    EXPECT_EQ(GetReadingCodePageByIndex(0), 0);
    EXPECT_EQ(GetReadingCodePageIndex(0), 0);
    EXPECT_EQ(GetReadingCodePageIndex(1252), 0);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(reading[static_cast<size_t>(i + 1)],
                  GetCodePageDisplayName(GetCodePageByIndex(i)));
        EXPECT_EQ(GetReadingCodePageByIndex(i + 1), GetCodePageByIndex(i));
        EXPECT_EQ(GetReadingCodePageIndex(GetCodePageByIndex(i)), i + 1);
    }
    EXPECT_EQ(GetReadingCodePageByIndex(8), 0);
    EXPECT_EQ(GetReadingCodePageByIndex(-1), 0);
}

// Each file is detected, and converts to the Shift-JIS iconv gives, with
// chunks of any size; the way back gives iconv's bytes behind a mark.
TEST(DataMLang, FilesDetectAndConvertLikeIconv) {
    struct Page {
        int codePage;
        const char* iconvName;
        std::string bom;
    };
    const Page pages[] = {
        {65001, "UTF-8", "\xEF\xBB\xBF"}, {1200, "UTF-16LE", "\xFF\xFE"},
        {1201, "UTF-16BE", "\xFE\xFF"},   {51932, "EUC-JP", ""},
        {50220, "ISO-2022-JP", ""},       {932, "CP932", ""},
    };
    const std::string sjis = Iconv(kText, "CP932");
    for (const Page& page : pages) {
        testsupport::TempDir dir;
        dir.Write("in", page.bom + Iconv(kText, page.iconvName));
        for (int bufferSize : {1, 3, 7, 8192}) {
            CdataMLang lang;
            ASSERT_EQ(lang.Init(dir.File("in"), bufferSize == 8192 ? 8192 : 4096), 1);
            EXPECT_EQ(lang.GetCodePage(), page.codePage);
            ASSERT_EQ(lang.Init(dir.File("in"), bufferSize), 1);
            EXPECT_EQ(ConvertWhole(lang, dir.File("sjis"), page.codePage, true), 1);
            EXPECT_EQ(lang.GetErrorCode(), 0);
            EXPECT_EQ(lang.GetConvertNote(), 0);
            EXPECT_EQ(lang.GetBytesConsumed(), lang.GetFileLength());
            EXPECT_EQ(dir.Read("sjis"), sjis) << page.codePage << " buffer " << bufferSize;
        }
        CdataMLang back;
        dir.Write("sjisIn", sjis);
        ASSERT_EQ(back.Init(dir.File("sjisIn"), 5), 1);
        EXPECT_EQ(ConvertWhole(back, dir.File("back"), page.codePage, false), 1);
        EXPECT_EQ(dir.Read("back"), page.bom + Iconv(kText, page.iconvName)) << page.codePage;
    }
}

TEST(DataMLang, Utf16WithoutMarkConvertsFromItsFirstByte) {
    testsupport::TempDir dir;
    dir.Write("in", Iconv("AB", "UTF-16LE"));
    CdataMLang lang;
    ASSERT_EQ(lang.Init(dir.File("in"), 8192), 1);
    EXPECT_EQ(ConvertWhole(lang, dir.File("out"), 1200, true), 1);
    EXPECT_EQ(dir.Read("out"), "AB");
}

// A letter with a base form is written as it and a character with none as
// the geta mark, which alone counts as lost; both are named.
TEST(DataMLang, LostCharactersAreReported) {
    testsupport::TempDir dir;
    dir.Write("in", "caf\xC3\xA9 \xF0\x9F\x98\x80 ok");
    CdataMLang lang;
    ASSERT_EQ(lang.Init(dir.File("in"), 4), 1);
    EXPECT_EQ(ConvertWhole(lang, dir.File("out"), 65001, true), 1);
    EXPECT_EQ(lang.GetConvertNote(), CdataMLang::kNoteLost);
    EXPECT_EQ(lang.GetLostCount(), 1u);
    EXPECT_EQ(dir.Read("out"), "cafe \x81\xAC ok");
    EXPECT_EQ(lang.GetChanges().Kinds().size(), 2u);
}

TEST(DataMLang, OutputReplacesTargetOnlyOnSuccess) {
    testsupport::TempDir dir;
    dir.Write("in", "short");
    dir.Write("out", "a much longer previous content");
    CdataMLang lang;
    ASSERT_EQ(lang.Init(dir.File("in"), 8192), 1);
    EXPECT_EQ(ConvertWhole(lang, dir.File("out"), 65001, true), 1);
    EXPECT_EQ(dir.Read("out"), "short");

    // A conversion abandoned before the end leaves the old target and no
    // temporary file.
    dir.Write("long", std::string(100, 'x'));
    ASSERT_EQ(lang.Init(dir.File("long"), 10), 1);
    EXPECT_EQ(lang.ConvertToSjis(dir.File("out").c_str(), 65001), 1);
    lang.CloseFiles();
    EXPECT_EQ(dir.Read("out"), "short");
    EXPECT_EQ(FileCount(dir), 3u);
}

// A target in a team's folder is written there or nowhere: a member's link
// on the way to it, or in its place, leads no output to the user's own
// files, and the output takes a plain target's place keeping its mode.
TEST(DataMLang, OutputGoesOnlyIntoTheTargetsOwnFolder) {
    namespace fs = std::filesystem;
    testsupport::TempDir dir;
    dir.Write("in", "text");
    fs::create_directories(dir.Path() / "own");
    dir.Write("own/out", "mine");
    fs::create_directories(dir.Path() / "team");
    fs::permissions(dir.Path() / "team", fs::perms(0777));
    fs::create_directory_symlink(dir.Path() / "own", dir.Path() / "team/via");
    fs::create_symlink(dir.Path() / "own/out", dir.Path() / "team/link");
    dir.Write("team/out", "theirs");
    fs::permissions(dir.Path() / "team/out", fs::perms(0664));
    struct Case {
        const char* target;
        int error;
    };
    const Case cases[] = {{"team/via/out", ELOOP}, {"team/link", ELOOP}, {"team/out", 0}};
    for (const Case& c : cases) {
        CdataMLang lang;
        ASSERT_EQ(lang.Init(dir.File("in"), 8192), 1);
        EXPECT_EQ(ConvertWhole(lang, dir.File(c.target), 65001, true), c.error == 0 ? 1 : 0)
            << c.target;
        EXPECT_EQ(lang.GetErrorDetail(), c.error) << c.target;
    }
    EXPECT_EQ(dir.Read("own/out"), "mine");
    EXPECT_EQ(dir.Read("team/out"), "text");
    EXPECT_EQ(fs::status(dir.Path() / "team/out").permissions(), fs::perms(0664));
    EXPECT_EQ(FileCount(dir), 3u);
    std::vector<std::string> team;
    for (const auto& entry : fs::directory_iterator(dir.Path() / "team")) {
        team.push_back(entry.path().filename().string());
    }
    std::sort(team.begin(), team.end());
    EXPECT_EQ(team, (std::vector<std::string>{"link", "out", "via"}));
}

// A conversion past its bounds leaves the previous target and no other
// file: a sparse input of a terabyte is refused by its size, a target whose
// disk has not the room asked for before the first byte is written, an
// output that passes the bound as it grows (ten half-width katakana are
// thirty bytes of UTF-8). Exactly at the bound it converts.
TEST(DataMLang, BoundsRefuseAndLeaveTheTargetAsItWas) {
    testsupport::TempDir dir;
    dir.Write("out", "previous");
    dir.Write("sparse", std::string("\xFF\xFEH\0i\0", 6));
    ASSERT_EQ(truncate(dir.File("sparse").c_str(), off_t{1} << 40), 0);
    dir.Write("small", "text");
    dir.Write("kana", Sjis("ｱｲｳｴｵｶｷｸｹｺ"));
    using Bounds = plat::HeldFolder::CopyBounds;
    struct Case {
        const char* input;
        int codePage;
        bool toSjis;
        Bounds bounds;
        int error;
        int detail;
    };
    const Case cases[] = {
        {"sparse", 1200, true, Bounds{16 << 20, 0}, CdataMLang::kErrorTooLarge, 0},
        {"small", 65001, true, Bounds{16 << 20, UINT64_MAX / 2}, CdataMLang::kErrorFile, ENOSPC},
        {"kana", 65001, false, Bounds{29, 0}, CdataMLang::kErrorTooLarge, 0},
        {"kana", 65001, false, Bounds{30, plat::kKeepFreeBytes}, CdataMLang::kErrorNone, 0},
    };
    for (const Case& c : cases) {
        CdataMLang lang;
        ASSERT_EQ(lang.Init(dir.File(c.input), 4), 1);
        lang.SetBounds(c.bounds);
        EXPECT_EQ(ConvertWhole(lang, dir.File("out"), c.codePage, c.toSjis),
                  c.error == CdataMLang::kErrorNone ? 1 : 0)
            << c.input;
        EXPECT_EQ(lang.GetErrorCode(), c.error) << c.input;
        EXPECT_EQ(lang.GetErrorDetail(), c.detail) << c.input;
        EXPECT_EQ(FileCount(dir), 4u) << c.input;
        if (c.error != CdataMLang::kErrorNone) {
            EXPECT_EQ(dir.Read("out"), "previous") << c.input;
        }
    }
    EXPECT_EQ(dir.Read("out"), std::string("\xEF\xBB\xBF") + "ｱｲｳｴｵｶｷｸｹｺ");
    // The room asked for is the most the conversion could write beside the
    // room to keep.
    CdataMLang lang;
    ASSERT_EQ(lang.Init(dir.File("small"), 8192), 1);
    lang.SetBounds({16 << 20, UINT64_MAX / 2});
    EXPECT_EQ(ConvertWhole(lang, dir.File("out"), 65001, true), 0);
    EXPECT_EQ(lang.GetRoomNeeded(), UINT64_MAX / 2 + 4 * 3);
}

TEST(DataMLang, FailuresGiveErrorCodes) {
    testsupport::TempDir dir;
    CdataMLang lang;
    // Nothing works before Init.
    EXPECT_EQ(lang.ConvertToSjis(dir.File("out").c_str(), 65001), 0);
    EXPECT_EQ(lang.GetErrorCode(), CdataMLang::kErrorNoObject);
    int first = 0;
    int second = 0;
    EXPECT_EQ(lang.DetectInputCodePage(first, second, "abc", 3), 0);
    EXPECT_EQ(lang.GetErrorCode(), CdataMLang::kErrorNoObject);

    // A file that cannot be read stays visible after Init.
    EXPECT_EQ(lang.Init(dir.File("missing"), 8192), 0);
    EXPECT_EQ(lang.GetErrorCode(), CdataMLang::kErrorFile);
    EXPECT_EQ(lang.GetErrorDetail(), ENOENT);

    dir.Write("in", "text");
    ASSERT_EQ(lang.Init(dir.File("in"), 8192), 1);
    EXPECT_EQ(lang.ConvertToSjis(dir.File("out").c_str(), 437), 0);
    EXPECT_EQ(lang.GetErrorCode(), CdataMLang::kErrorCodePage);
    lang.CloseFiles();
    EXPECT_EQ(lang.ConvertToSjis(dir.File("no/such/folder/out").c_str(), 65001), 0);
    EXPECT_EQ(lang.GetErrorCode(), CdataMLang::kErrorFile);
    lang.CloseFiles();
    EXPECT_EQ(FileCount(dir), 1u);

    // A detected charset outside the supported pages.
    std::string chinese = Iconv(std::string(20, ' ') +
                                    "中华人民共和国是一个国家。我们的语言是中文。这是一个"
                                    "测试文件，用来检查编码识别。",
                                "GB18030");
    EXPECT_EQ(lang.DetectInputCodePage(first, second, chinese.data(), chinese.size()), 0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(lang.GetErrorCode(), CdataMLang::kErrorCodePage);
}

TEST(DataMLang, DetectsSamples) {
    CdataMLang lang;
    ASSERT_EQ(lang.Init("", 4096), 1);
    struct Case {
        std::string sample;
        int codePage;
    };
    const Case cases[] = {
        {"plain text\r\n", 20127},
        {Iconv(kText, "CP932"), 932},
        {Iconv(kText, "EUC-JP"), 51932},
        {Iconv(kText, "ISO-2022-JP"), 50220},
        {kText, 65001},
        {"\xFF\xFE" + Iconv(kText, "UTF-16LE"), 1200},
        {"\xFE\xFF" + Iconv(kText, "UTF-16BE"), 1201},
        // Without a mark, the zero bytes beside Latin characters tell UTF-16.
        {Iconv(kText, "UTF-16LE"), 1200},
        {Iconv(kText, "UTF-16BE"), 1201},
        {Iconv("plain text\r\n", "UTF-16LE"), 1200},
        {Iconv("日本語だけの行。\n", "UTF-16LE"), 1200},
        {Iconv("一　二　三　四\n", "UTF-16LE"), 1200},
        {"Caf\xE9 cr\xE8me br\xFBl\xE9\x65, na\xEFve r\xE9sum\xE9 \x93quoted\x94 text.", 1252},
    };
    for (const Case& c : cases) {
        int first = -1;
        int second = -1;
        EXPECT_EQ(lang.DetectInputCodePage(first, second, c.sample.data(), c.sample.size()), 1);
        EXPECT_EQ(first, c.codePage) << c.sample;
    }
    // Zero bytes on both sides of the pairs are no UTF-16 text.
    const std::string binary("ab\0\0cd\0e\xE9\xE8", 10);
    int first = 0;
    int second = 0;
    lang.DetectInputCodePage(first, second, binary.data(), binary.size());
    EXPECT_NE(first, 1200);
    EXPECT_NE(first, 1201);

    // Random bytes: ICU's weak UTF-16 guess reads them as ideographs, control
    // characters and lone surrogates; they are no text in any page.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::mt19937 random(seed);
        std::string noise(seed % 2 == 0 ? 4096 : 300 + seed * 1000, '\0');
        for (char& c : noise) {
            c = static_cast<char>(random() & 0xFF);
        }
        first = -1;
        EXPECT_EQ(lang.DetectInputCodePage(first, second, noise.data(), noise.size()), 0) << seed;
        EXPECT_EQ(first, 0) << seed;
    }
}

TEST(DataMLang, ConvertStringConvertsAMemoryBuffer) {
    CdataMLang lang;
    ASSERT_EQ(lang.Init("", 4096), 1);
    std::string utf8 = "東京 Tokyo";
    ASSERT_EQ(lang.ConvertString(65001, 932, utf8.data(), utf8.size()), 1);
    EXPECT_EQ(lang.GetConvertBuffer(), Sjis("東京 Tokyo"));
    EXPECT_EQ(lang.GetConvertNote(), 0);
    lang.FreeConvertBuffer();
    EXPECT_EQ(lang.GetConvertLength(), 0u);
    EXPECT_EQ(lang.ConvertString(65001, 932, "", 0), 0);
    EXPECT_EQ(lang.GetErrorCode(), CdataMLang::kErrorCodePage);
}

}  // namespace
