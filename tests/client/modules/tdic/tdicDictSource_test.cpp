#include "client/modules/tdic/tdicDictSource.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>

#include "platform/codePage.h"
#include "platform/fileTooLargeText.h"
#include "support/heldFolderSeam.h"
#include "support/tempDir.h"

namespace {

// A source in a team's folder, made a sparse terabyte by someone else: not
// read, with its size for the user.
TEST(TdicDictSource, ASourceLargerThanAnyDictionarysIsRefusedWithItsSize) {
    testsupport::TempDir dir;
    DtdicEntries entries;
    std::string tooLarge;
    EXPECT_EQ(TdicReadDictSource(dir.WriteSparse("source.txt", uint64_t{1} << 40), entries, nullptr,
                                 &tooLarge),
              EFBIG);
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(tooLarge, plat::FileTooLargeText(uint64_t{1} << 40, kTdicMaxSourceBytes));
}

TEST(TdicDictSource, SourceRoundTripSwapAndBulkRegistration) {
    testsupport::TempDir dir;
    dir.Write("in.txt", "data\tdeeta\t1\r\n\r\nno equivalent\n\tno headword\ncompiler\tkonpaira\n");
    DtdicEntries entries;
    std::vector<size_t> refused;
    ASSERT_EQ(TdicReadDictSource(dir.File("in.txt"), entries, &refused), 0);
    EXPECT_EQ(refused, (std::vector<size_t>{3, 4}));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].second.pos, 1);
    EXPECT_EQ(entries[1].second.pos, 0);

    ASSERT_EQ(TdicWriteDictSource(dir.File("out.txt"), TdicSwapDictSource(entries)), 0);
    EXPECT_EQ(dir.Read("out.txt"), "deeta\tdata\t1\r\nkonpaira\tcompiler\t0\r\n");
    EXPECT_NE(TdicReadDictSource(dir.File("missing.txt"), entries, nullptr), 0);

    // Bulk registration goes into a writable dictionary only.
    {
        gloss::CglossUserDict dict;
        ASSERT_EQ(dict.Open(dir.File("user.udc"), true, 2, true), 0);
    }
    ASSERT_EQ(TdicPutIntoDictionary(dir.File("user.udc"), entries), 0);
    DtdicEntries back;
    ASSERT_EQ(TdicReadDictionary(dir.File("user.udc"), back), 0);
    EXPECT_EQ(back.size(), 2u);
    EXPECT_NE(TdicPutIntoDictionary(dir.File("none.udc"), entries), 0);
}

// A source is read in the encoding its bytes show; a line that would be
// stored with "?" in place of what it holds is named, not registered.
TEST(TdicDictSource, ReadsTheFilesEncodingAndNamesTheLinesItCannotTake) {
    using plat::Sjis;
    testsupport::TempDir dir;
    const std::string utf8 =
        "データ\tdata\t1\n"
        "翻訳メモリ\ttranslation memory\n"
        "絵文字😀\temoji\n"
        "辞書\tdictionary\n";
    std::string sjisLines = Sjis("データ\tdata\t1\r\n") +
                            Sjis("翻訳メモリ\ttranslation memory\r\n") + "broken \x81 lead\tx\r\n" +
                            Sjis("外字") + "\x85\x40\temoji\r\n";
    // Enough Japanese for the detector to know the file for Shift-JIS.
    for (int i = 0; i < 10; ++i) {
        sjisLines += Sjis("翻訳支援の用語集\tglossary\r\n");
    }
    sjisLines += Sjis("辞書\tdictionary");
    std::u16string wide = u"\uFEFF";
    for (char16_t c : plat::Utf16FromSjis(Sjis("データ\tdata\t1\r\n辞書\tdictionary\r\n"))) {
        wide.push_back(c);
    }
    std::string utf16le;
    for (char16_t c : wide) {
        utf16le.push_back(static_cast<char>(c & 0xFF));
        utf16le.push_back(static_cast<char>(c >> 8));
    }
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<size_t> refused;
    };
    const Case cases[] = {
        {"UTF-8", utf8, {3}},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + utf8, {3}},
        {"Shift-JIS", sjisLines, {3, 4}},
        {"UTF-16 with a mark", utf16le, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("source.txt", c.bytes);
        DtdicEntries entries;
        std::vector<size_t> refused;
        ASSERT_EQ(TdicReadDictSource(dir.File("source.txt"), entries, &refused), 0);
        EXPECT_EQ(refused, c.refused);
        ASSERT_GE(entries.size(), 2u);
        EXPECT_EQ(entries.front().first, Sjis("データ"));
        EXPECT_EQ(entries.front().second.target, "data");
        EXPECT_EQ(entries.front().second.pos, 1);
        EXPECT_EQ(entries.back().first, Sjis("辞書"));
        EXPECT_EQ(entries.back().second.target, "dictionary");
    }

    // A short Shift-JIS file with one byte that is no character: the file
    // is still read as Shift-JIS, and only that line is refused.
    {
        dir.Write("one-bad-byte.txt", Sjis("データ\tdata\t1\r\n") + "\x81\x20" +
                                          Sjis("壊れ\tbroken\r\n") + Sjis("辞書\tdictionary\r\n"));
        DtdicEntries entries;
        std::vector<size_t> refused;
        ASSERT_EQ(TdicReadDictSource(dir.File("one-bad-byte.txt"), entries, &refused), 0);
        EXPECT_EQ(refused, (std::vector<size_t>{2}));
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries.front().first, Sjis("データ"));
        EXPECT_EQ(entries.back().first, Sjis("辞書"));
    }

    // Saved over in another encoding while it is read: the bytes read are
    // decoded in their own encoding, never in the one the new file has.
    {
        dir.Write("source.txt", sjisLines);
        int openings = 0;
        plat::HeldFolderSeam::Set([&] {
            if (++openings == 2) {
                dir.Write("source.txt", utf8);
            }
        });
        DtdicEntries entries;
        std::vector<size_t> refused;
        const int read = TdicReadDictSource(dir.File("source.txt"), entries, &refused);
        plat::HeldFolderSeam::Set(nullptr);
        ASSERT_EQ(read, 0);
        EXPECT_EQ(refused, (std::vector<size_t>{3, 4}));
        ASSERT_GE(entries.size(), 2u);
        EXPECT_EQ(entries.front().first, Sjis("データ"));
        EXPECT_EQ(entries.back().first, Sjis("辞書"));
    }

    std::vector<size_t> many;
    for (size_t line = 1; line <= 25; ++line) {
        many.push_back(line * 2);
    }
    const std::string text = TdicRefusedLinesText(many);
    EXPECT_NE(text.find("\n2, 4, 6"), std::string::npos);
    EXPECT_NE(text.find("40" + Sjis(" ほか5行")), std::string::npos);
    EXPECT_EQ(text.find("42"), std::string::npos);
}

}  // namespace
