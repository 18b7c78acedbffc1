// The dictionary index as a file: what it holds once loaded, and what a
// damaged or changed file does to it.
#include "components/mtbridge/gloss/glossDictionary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "components/mtbridge/gloss/glossIndexWriter.h"
#include "platform/threadPriority.h"
#include "support/tempDir.h"

namespace {

std::string TwoEntryIndex() {
    gloss::CglossEdictEntry book;
    book.headwords = {"\x96\x7b"};  // 本
    book.glosses = {{"book", 0}, {"main", 0}};
    gloss::CglossEdictEntry tree;
    tree.headwords = {"\x96\xd8"};  // 木
    tree.glosses = {{"tree", 0}};
    return gloss::BuildGlossIndex({book, tree});
}

void PutU32(std::string& bytes, size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
    }
}

std::uint32_t GetU32(const std::string& bytes, size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    }
    return value;
}

// A crafted index: its header sound, its second entry's gloss block
// starting inside the first one's.
std::string OverlappingBlocksIndex() {
    std::string index = TwoEntryIndex();
    const size_t entries = GetU32(index, 12);
    PutU32(index, entries + 16 + 8, GetU32(index, entries + 8));
    return index;
}

// Installing a new index over the old one rewrites the file in place: the
// loaded dictionary keeps answering from what it read.
TEST(GlossDictionary, AFileRewrittenInPlaceLeavesTheLoadedDictionaryAlone) {
    testsupport::TempDir dir;
    dir.Write("edict.gdx", TwoEntryIndex());
    gloss::CglossDictionary dictionary;
    std::string error;
    ASSERT_TRUE(dictionary.Load(dir.File("edict.gdx"), &error)) << error;
    for (const char* bytes : {"", "TVGLOSS1 cut"}) {
        std::ofstream(dir.File("edict.gdx"), std::ios::binary | std::ios::trunc) << bytes;
        ASSERT_EQ(dictionary.FindJapanese("\x96\xd8").size(), 1u);
        EXPECT_EQ(dictionary.Gloss(dictionary.FindJapanese("\x96\xd8")[0], 0).text, "tree");
    }
    EXPECT_FALSE(gloss::CglossDictionary().Load(dir.File("edict.gdx"), &error));
}

// Keys are found by their first bytes and then by their whole text: keys
// shorter than the first bytes, keys sharing them and differing after, and
// texts that are no key (between keys, before the first, after the last)
// all answer as a walk over every key would.
TEST(GlossDictionary, KeysSharingTheirFirstBytesAreToldApart) {
    const std::vector<std::string> japanese = {
        "\x96\x7b", "\x96\x7b\x96\xd8", "\x96\x7b\x96\xd8\x82\xa0", "\x96\x7b\x96\xd8\x82\xa2",
        "\x96\xd8", "\x82\xa0"};
    const std::vector<std::string> english = {"a",     "ab",    "abcd", "abcde",
                                              "abcdf", "abcdz", "b",    "zzzzz"};
    std::vector<gloss::CglossEdictEntry> entries;
    for (size_t i = 0; i < japanese.size(); ++i) {
        gloss::CglossEdictEntry entry;
        entry.headwords = {japanese[i]};
        entry.glosses = {{english[i], 0}};
        entries.push_back(entry);
    }
    entries.back().glosses.push_back({english[6], 0});
    entries.back().glosses.push_back({english[7], 0});
    testsupport::TempDir dir;
    dir.Write("edict.gdx", gloss::BuildGlossIndex(entries));
    gloss::CglossDictionary dictionary;
    std::string error;
    ASSERT_TRUE(dictionary.Load(dir.File("edict.gdx"), &error)) << error;
    for (const std::string& word : japanese) {
        const std::vector<std::uint32_t> found = dictionary.FindJapanese(word);
        ASSERT_EQ(found.size(), 1u) << word;
        EXPECT_EQ(dictionary.Headword(found[0]), word);
    }
    for (const std::string& key : english) {
        const auto found = dictionary.FindEnglish(key);
        ASSERT_EQ(found.size(), 1u) << key;
        EXPECT_EQ(dictionary.Gloss(found[0].entry, found[0].gloss).text, key);
    }
    for (const char* none :
         {"", "\x96", "\x96\x7b\x96", "\x96\x7b\x96\xd8\x82", "\x96\x7b\x96\xd8\x82\xa1",
          "\x96\x7b\x96\xd8\x82\xa2\x82", "\x81\x40", "\xfc\xfc"}) {
        EXPECT_TRUE(dictionary.FindJapanese(none).empty()) << none;
    }
    for (const char* none : {"", "aa", "abc", "abcda", "abcdez", "abce", "c", "zzzz", "zzzzzz"}) {
        EXPECT_TRUE(dictionary.FindEnglish(none).empty()) << none;
    }
}

// Gloss blocks follow one another: an entry whose block starts inside the
// one before (a crafted file of many entries all naming one long block) is
// refused at once.
TEST(GlossDictionary, OverlappingGlossBlocksAreRefused) {
    testsupport::TempDir dir;
    dir.Write("crafted.gdx", OverlappingBlocksIndex());
    std::string error;
    EXPECT_FALSE(gloss::CglossDictionary().Load(dir.File("crafted.gdx"), &error));
    EXPECT_NE(error.find("overlap"), std::string::npos) << error;
    dir.Write("sound.gdx", TwoEntryIndex());
    EXPECT_TRUE(gloss::CglossDictionary().Load(dir.File("sound.gdx"), &error)) << error;
}

// The shared copy checks the header at once and the rest in the
// background: a file damaged past its header is taken, then reported by
// the wait its users make before their first look-up; a sound one answers
// after the wait.
TEST(GlossDictionary, TheSharedCopyLoadsInTheBackgroundAndReportsDamageOnTheWait) {
    testsupport::TempDir dir;
    dir.Write("crafted.gdx", OverlappingBlocksIndex());
    std::string error;
    auto crafted = gloss::CglossDictionary::Shared(dir.File("crafted.gdx"), &error);
    ASSERT_NE(crafted, nullptr) << error;
    EXPECT_FALSE(crafted->WaitLoaded(&error));
    EXPECT_NE(error.find("overlap"), std::string::npos) << error;
    EXPECT_FALSE(crafted->WaitLoaded());

    dir.Write("sound.gdx", TwoEntryIndex());
    auto sound = gloss::CglossDictionary::Shared(dir.File("sound.gdx"), &error);
    ASSERT_NE(sound, nullptr) << error;
    ASSERT_TRUE(sound->WaitLoaded(&error)) << error;
    EXPECT_EQ(sound->FindJapanese("\x96\xd8").size(), 1u);

    // Loading held back by the start: the first wait lets it go rather
    // than waiting on a thread that waits for the start.
    plat::HoldBackgroundWork();
    dir.Write("held.gdx", TwoEntryIndex());
    auto held = gloss::CglossDictionary::Shared(dir.File("held.gdx"), &error);
    ASSERT_NE(held, nullptr) << error;
    EXPECT_TRUE(held->WaitLoaded(&error)) << error;
    EXPECT_TRUE(plat::WaitForBackgroundTurn(std::chrono::milliseconds(0)));

    std::string cut = TwoEntryIndex();
    cut.pop_back();
    dir.Write("cut.gdx", cut);
    EXPECT_EQ(gloss::CglossDictionary::Shared(dir.File("cut.gdx"), &error), nullptr);
    EXPECT_NE(error.find("run past"), std::string::npos) << error;
}

// The program's end stops a load nobody will use instead of waiting for it;
// the next start loads again.
TEST(GlossDictionary, ALoadTheProgramsEndFindsUnfinishedStopsAndSaysSo) {
    testsupport::TempDir dir;
    dir.Write("ending.gdx", TwoEntryIndex());
    std::string error;
    plat::HoldBackgroundWork();
    auto ending = gloss::CglossDictionary::Shared(dir.File("ending.gdx"), &error);
    ASSERT_NE(ending, nullptr) << error;
    plat::EndBackgroundWork();
    EXPECT_FALSE(ending->WaitLoaded(&error));
    EXPECT_NE(error.find("ending"), std::string::npos) << error;

    plat::HoldBackgroundWork();
    plat::ReleaseBackgroundWork();
    dir.Write("next.gdx", TwoEntryIndex());
    auto next = gloss::CglossDictionary::Shared(dir.File("next.gdx"), &error);
    ASSERT_NE(next, nullptr) << error;
    EXPECT_TRUE(next->WaitLoaded(&error)) << error;
}

}  // namespace
