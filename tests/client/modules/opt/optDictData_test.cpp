// The dictionary page's list: copies for a document and merging with a
// newer catalogue keep the index lists pointing at the right entries.
#include <gtest/gtest.h>

#include "client/modules/opt/optDictData.h"

namespace {

using Indexes = std::vector<std::int32_t>;

// Checks how a dictionary list is copied for a document and merged with a catalogue. The two index
// lists hold positions in m_entries, so a dropped entry forces both to be renumbered, and a null
// slot has to keep its place. Paths turns the entries into strings for comparison and marks a null
// slot instead of reading through it.
std::vector<std::string> Paths(const CoptDictData& d) {
    std::vector<std::string> out;
    for (const auto& e : d.m_entries) {
        out.push_back(e ? e->m_strPath : "<empty>");
    }
    return out;
}

TEST(OptDictData, CopyFromForDocumentKeepsOneWritableUserDictionaryAndDropsColours) {
    CoptDictData source;
    source.Add(1, "basic", "/sys/ej/basic", 1, 0x0000FF, 1, 0);
    source.Add(2, "mine", "/home/ej/MyDict", 1, 0x00FF00, 5, 0);
    source.Add(2, "other", "/home/ej/other", 0, 0xFF0000, 6, 1);
    source.m_entries.push_back(nullptr);
    source.m_active = {0, 1};
    source.m_available = {2};
    source.m_nUseLearnDic = 1;
    source.m_strLearnDicFile = "learn.ldc";

    CoptDictData copy;
    copy.Add(3, "stale", "/x", 0, 0, 9, 0);
    // The path differs from the entry's only in case and still matches, so "mine" keeps kind 2.
    // The other user dictionary is turned from kind 2 into kind 3.
    copy.CopyFromForDocument(source, "/HOME/ej/mydict");

    ASSERT_EQ(copy.m_entries.size(), 4u);
    EXPECT_EQ(copy.m_entries[0]->m_nKind, 1);
    EXPECT_EQ(copy.m_entries[1]->m_nKind, 2);
    EXPECT_EQ(copy.m_entries[2]->m_nKind, 3);
    EXPECT_EQ(copy.m_entries[3], nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(copy.m_entries[i]->m_color, 0u);
    }
    EXPECT_EQ(copy.m_entries[2]->m_nYougo, 1);
    EXPECT_EQ(copy.m_active, (Indexes{0, 1}));
    EXPECT_EQ(copy.m_available, (Indexes{2}));
    EXPECT_EQ(copy.m_nUseLearnDic, 1);
    EXPECT_EQ(copy.m_strLearnDicFile, "learn.ldc");
}

TEST(OptDictData, MergeListDropsVanishedEntriesAndRenumbersBothIndexLists) {
    CoptDictData page;
    page.Add(1, "basic", "/d/basic", 1, 0, 1, 0);
    page.Add(3, "gone", "/d/gone", 1, 0, 4, 0);
    page.Add(3, "a", "/d/a", 1, 0, 5, 0);
    page.Add(3, "b", "/d/b", 1, 0, 6, 0);
    page.Add(2, "mine", "/d/mine", 0, 0, 7, 0);
    // Dropping "gone" at 1 moves the later positions down by one: 0, 2, 3 become 0, 1, 2 and the 1
    // disappears. In the available list 4 becomes 3, and the new entry joins at 4.
    page.m_active = {0, 2, 3, 1};
    page.m_available = {4};

    CoptDictData catalogue;
    catalogue.Add(1, "basic", "/D/BASIC", 0, 0, 1, 0);
    catalogue.Add(3, "a", "/d/a", 0, 0, 5, 0);
    catalogue.Add(3, "b", "/d/b", 0, 0, 6, 0);
    catalogue.Add(2, "new", "/d/new", 1, 0x123, 8, 0);

    // The document's own user dictionary stays although the catalogue
    // lacks it.
    page.MergeList(catalogue, "/d/mine");

    EXPECT_EQ(Paths(page),
              (std::vector<std::string>{"/d/basic", "/d/a", "/d/b", "/d/mine", "/d/new"}));
    EXPECT_EQ(page.m_active, (Indexes{0, 1, 2}));
    EXPECT_EQ(page.m_available, (Indexes{3, 4}));
    const CoptDictParam* added = page.m_entries[4].get();
    // The catalogue offers this as a used entry of kind 2, but it arrives as kind 3 and unused.
    EXPECT_EQ(added->m_nKind, 3);
    EXPECT_EQ(added->m_nUsed, 0);
    EXPECT_EQ(added->m_nLoadID, 8);
}

}  // namespace
