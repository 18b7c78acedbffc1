/*
 * Checks the stored blocks of document parameters byte by byte: the twelve-byte search and
 * spelling blocks and the dictionary block of variable length. They are built from 32-bit words,
 * low byte first, and from length-prefixed texts padded to a multiple of four. Readers return 1 or
 * 0, and a refused block must leave the values as they were. The dictionary tests write with one
 * document and read with another, whose files must exist in the temporary tree for an entry to be
 * kept.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "client/modules/data/docParam/blockReader.h"
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/docParam/dataDocParamJE.h"
#include "client/modules/data/fakeDocParamAppLink.h"
#include "platform/codePage.h"
#include "support/sharedDictLists.h"

namespace {

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) {
        out.push_back(static_cast<char>(v));
    }
    return out;
}

// Builds each word by shifting, low byte first, so the expected bytes do not depend on the
// machine: 9 becomes 09 00 00 00 and -1 becomes four FF bytes.
std::string words(std::initializer_list<std::int32_t> values) {
    std::string out;
    for (std::int32_t v : values) {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
        }
    }
    return out;
}

// Fills the five values the block stores and also the used mark, which the block does not carry.
CmtBridgeDataDict dict(std::string path, std::string name, int kind, int id, std::uint32_t color) {
    CmtBridgeDataDict d;
    d.SetPathName(path);
    d.SetDictName(name);
    d.SetKind(kind);
    d.SetID(id);
    d.SetColor(color);
    d.SetUsed(true);
    return d;
}

class DocParamBlocks : public ::testing::Test {
  protected:
    // Documents of one direction share a dictionary list that outlives them, so it is emptied
    // before each test; entries left by an earlier one would change the counts.
    void SetUp() override { testsupport::ClearSharedDictLists(); }
    FakeDocParamAppLink app;
};

TEST_F(DocParamBlocks, TranslationMemoryAndEnglishCheckBlocksHaveTheirTwelveBytes) {
    CdataDocParamEJ doc(app, nullptr);
    doc.TmSearch() = {1, 0, 1, 1, 1};
    doc.Spell() = {1, 7};
    std::string buffer = "xx";  // writers append
    size_t size = 0;
    ASSERT_EQ(doc.WriteTmSearchBlock(buffer, size), 1);
    EXPECT_EQ(size, 12u);
    // After the marker the five switches are spread over two words. Bits 0, 2 and 4 (0x15) and the
    // final 1 stand for the four that are on, and bit 1 stays clear for the second switch, which
    // is off.
    EXPECT_EQ(buffer, "xx" + bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x15, 0, 0, 0, 1, 0, 0, 0}));
    buffer.clear();
    ASSERT_EQ(doc.WriteSpellBlock(buffer, size), 1);
    EXPECT_EQ(buffer, words({-1, 1, 7}));
}

TEST_F(DocParamBlocks, BlockReadersNeedANegativeMarkerAndTakeOnlyTheWordsPresent) {
    CdataDocParamEJ doc(app, nullptr);
    doc.TmSearch() = {1, 1, 1, 1, 1};
    doc.Spell() = {1, 2};
    const DdataDocParamTmSearch before = doc.TmSearch();

    std::string zeroMarker = words({0, 0, 0});
    EXPECT_EQ(doc.ReadTmSearchBlock(zeroMarker.data(), zeroMarker.size()), 0);
    EXPECT_EQ(doc.ReadSpellBlock(zeroMarker.data(), zeroMarker.size()), 0);
    EXPECT_EQ(doc.TmSearch(), before);
    EXPECT_EQ(doc.Spell(), (DdataDocParamSpell{1, 2}));

    // A marker with nothing after it is a valid block: the result is 1 and each switch keeps its
    // value.
    std::string markerOnly = words({-1});
    EXPECT_EQ(doc.ReadTmSearchBlock(markerOnly.data(), markerOnly.size()), 1);
    EXPECT_EQ(doc.TmSearch(), before);
    EXPECT_EQ(doc.ReadTmSearchBlock(markerOnly.data(), 3), 0);  // not even a marker

    // 0x12 has bits 1 and 4 set, which turn on the second and fourth switch; the other three
    // become 0.
    std::string tm = words({-1, 0x12, 0, 99});  // extra words are ignored
    EXPECT_EQ(doc.ReadTmSearchBlock(tm.data(), tm.size()), 1);
    EXPECT_EQ(doc.TmSearch(), (DdataDocParamTmSearch{0, 1, 0, 1, 0}));

    // The marker need not be the -1 that the writer puts there.
    std::string spell = words({-5, 0, 1});
    EXPECT_EQ(doc.ReadSpellBlock(spell.data(), spell.size()), 1);
    EXPECT_EQ(doc.Spell(), (DdataDocParamSpell{0, 1}));
}

TEST_F(DocParamBlocks, EmptyDictionaryListIsTwentyBytes) {
    CdataDocParamEJ doc(app, nullptr);
    doc.DictInfo().m_dictList.Clear();
    std::string buffer;
    size_t size = 0;
    ASSERT_EQ(doc.SaveDict(buffer, size), 1);
    // The header text has 8 bytes, so its length word is 9 and the text with its NUL is padded
    // from 9 to 12: 4 + 12 + 4 for the count makes 20.
    EXPECT_EQ(size, 20u);
    EXPECT_EQ(buffer, words({9}) + plat::Sjis("辞書設定") + std::string(4, '\0') + words({0}));
}

TEST_F(DocParamBlocks, DictionaryEntriesArePaddedAndCountedAsWritten) {
    CdataDocParamEJ doc(app, nullptr);
    CmtBridgeDataDictList& list = doc.DictInfo().m_dictList;
    list.Clear();
    list.Add(dict("/a/1234", "N", 3, 17, 0x112233));           // 7-byte path: n = 8, 8 bytes
    list.Add(dict("/a/12345", plat::Sjis("辞書"), 4, 18, 0));  // 8 bytes: n = 9, 12 bytes
    // The entry with kind 0 and id 0 is the last one written. It is counted itself but what
    // follows it is not, so the block says 3 although the list holds 4.
    list.Add(dict("", "end", 0, 0, 0));
    list.Add(dict("/never", "after the end", 3, 19, 0));
    std::string buffer;
    size_t size = 0;
    ASSERT_EQ(doc.SaveDict(buffer, size), 1);
    ASSERT_EQ(size, buffer.size());
    EXPECT_EQ(buffer.substr(20, 12), words({8}) + std::string("/a/1234") + '\0');
    // The first entry starts at 20 and takes 12 bytes for its path, 8 for its name and 12 for
    // three words, so the second starts at 52.
    EXPECT_EQ(buffer.substr(52, 16), words({9}) + std::string("/a/12345") + std::string(4, '\0'));

    TestBlockReader reader(buffer);
    EXPECT_EQ(reader.Text(), plat::Sjis("辞書設定"));
    ASSERT_EQ(reader.Word(), 3);  // the entries a reader finds
    struct Expected {
        std::string path, name;
        int kind, id;
        std::uint32_t color;
    };
    for (const Expected& e :
         {Expected{"/a/1234", "N", 3, 17, 0x112233},
          Expected{"/a/12345", plat::Sjis("辞書"), 4, 18, 0}, Expected{"", "end", 0, 0, 0}}) {
        EXPECT_EQ(reader.Text(), e.path);
        EXPECT_EQ(reader.Text(), e.name);
        EXPECT_EQ(reader.Word(), e.kind);
        EXPECT_EQ(reader.Word(), e.id);
        EXPECT_EQ(static_cast<std::uint32_t>(reader.Word()), e.color);
    }
    EXPECT_EQ(reader.Left(), 0u);
}

TEST_F(DocParamBlocks, DictionaryBlockRoundTripsAndNamesMissingFiles) {
    std::string user = app.Touch("user/ej/mine.udc");
    // The list holds paths without the four characters of ".udc", while the file on disk has them.
    user.resize(user.size() - 4);
    CdataDocParamEJ writer(app, nullptr);
    CmtBridgeDataDictList& list = writer.DictInfo().m_dictList;
    list.Clear();
    list.Add(dict(user, "mine", 2, 20, 0xFF));
    list.Add(dict(app.Dir().Folder() + "gone", "gone", 3, 21, 0));
    // Without a path there is no file to look for, so this entry survives the reading.
    list.Add(dict("", plat::Sjis("基本語辞書"), 1, 1, 0));
    std::string block;
    size_t size = 0;
    writer.SaveDict(block, size);

    CdataDocParamEJ reader(app, nullptr);
    ASSERT_EQ(reader.LoadDict(block.data(), block.size()), 1);
    const CmtBridgeDataDictList& read = reader.DictInfo().m_dictList;
    // Of the three entries written, "gone" is left out because its file does not exist, and it is
    // reported with its name and path instead.
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetAt(0)->GetPathName(), user);
    EXPECT_EQ(read.GetAt(0)->GetKind(), 2);
    EXPECT_EQ(read.GetAt(0)->GetColor(), 0xFFu);
    EXPECT_EQ(read.GetAt(1)->GetID(), 1);
    EXPECT_EQ(reader.GetUnavailableDicts(),
              std::vector<std::string>{"gone(" + app.Dir().Folder() + "gone)\n"});

    // The file writes what it read, byte for byte.
    std::string again;
    reader.SaveDict(again, size);
    CdataDocParamEJ third(app, nullptr);
    third.LoadDict(again.data(), again.size());
    // The comparison is with a third document's output and not with the first block, which still
    // contains the dropped entry.
    std::string thirdBlock;
    third.SaveDict(thirdBlock, size);
    EXPECT_EQ(thirdBlock, again);
}

TEST_F(DocParamBlocks, DocumentsOfOneDirectionShareACatalogueThatDoesNotGrow) {
    std::string path = app.Touch("user/ej/shared.udc");
    path.resize(path.size() - 4);
    CdataDocParamEJ writer(app, nullptr);
    writer.DictInfo().m_dictList.Clear();
    writer.DictInfo().m_dictList.Add(dict(path, "shared", 3, 30, 0));
    std::string block;
    size_t size = 0;
    writer.SaveDict(block, size);

    CdataDocParamEJ first(app, nullptr);
    CdataDocParamEJ second(app, nullptr);
    // Compares addresses: both documents must hold the very same list, not equal copies.
    ASSERT_EQ(first.GetSharedDictList(), second.GetSharedDictList());
    first.LoadDict(block.data(), block.size());
    // Taken after the first load, so the next two loads have to find the path already listed and
    // not append it again.
    int count = first.GetSharedDictList()->GetCount();
    second.LoadDict(block.data(), block.size());
    CdataDocParamEJ third(app, nullptr);
    third.LoadDict(block.data(), block.size());
    EXPECT_EQ(first.GetSharedDictList()->GetCount(), count);
    EXPECT_EQ(first.GetSharedDictList()->Find(path), count - 1);
}

TEST_F(DocParamBlocks, DamagedDictionaryBlocksChangeNothing) {
    CdataDocParamEJ writer(app, nullptr);
    CmtBridgeDataDictList& list = writer.DictInfo().m_dictList;
    list.Clear();
    list.Add(dict("", plat::Sjis("基本語辞書"), 1, 1, 0));
    list.Add(dict("", "second", 1, 1, 0));
    std::string block;
    size_t size = 0;
    writer.SaveDict(block, size);

    CdataDocParamEJ reader(app, nullptr);
    const CmtBridgeDataDictList before = reader.DictInfo().m_dictList;
    // Tries every shorter length from zero up. Entries that were read before the cut must not show
    // up either, so the list may be replaced only once the whole block has proved readable.
    for (size_t cut = 0; cut < block.size(); ++cut) {
        std::string truncated = block.substr(0, cut);
        EXPECT_EQ(reader.LoadDict(truncated.data(), truncated.size()), 0) << cut;
        EXPECT_EQ(reader.DictInfo().m_dictList, before) << cut;
    }
    std::string inflated = block;
    // The header text takes bytes 0 to 15, so byte 16 is the low byte of the entry count.
    inflated[16] = 3;  // one more entry than the block holds
    EXPECT_EQ(reader.LoadDict(inflated.data(), inflated.size()), 0);
    std::string hugeText = block;
    // These are the lowest and highest byte of the first path's length word, which becomes
    // 0x7F0000FF. That is still positive as a signed number, so it has to be refused by comparing
    // it with the bytes that are left.
    hugeText[20] = '\xFF';
    hugeText[23] = '\x7F';  // a path length far past the end
    EXPECT_EQ(reader.LoadDict(hugeText.data(), hugeText.size()), 0);
    std::string wrongLength = block;
    wrongLength[0] = 8;  // the header's length word does not fit its text
    EXPECT_EQ(reader.LoadDict(wrongLength.data(), wrongLength.size()), 0);
    EXPECT_EQ(reader.DictInfo().m_dictList, before);
}

}  // namespace
