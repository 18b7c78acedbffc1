/*
 * Checks how dictionaries are chosen for a text by the terms found in its sentences. The fixture
 * writes a small English index to a temporary folder and opens it with dsdbOpen; the tests then
 * hand dsdbSelect some sentences and a list of names, which the call narrows and reorders in
 * place. Expected results are written by hand or come from BruteForce, a slow count that does not
 * use the index. Open indexes live outside the fixture object, so a test has to open before it
 * selects and close when it is done. The query splitters and the ranking rule are also tested
 * alone, without an index.
 */
#include "client/modules/tdic/dsdbEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "client/modules/tdic/paIndex.h"
#include "client/modules/tdic/paIndexWriter.h"
#include "platform/codePage.h"
#include "support/tempDir.h"

namespace {

using Names = std::vector<std::string>;

// An English index in <folder>/data/edsdb.idp: three dictionaries and their
// terms; "data" belongs to two of them.
class DsdbEnglish : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_.Path() / "data");
        PaIndexWriter writer;
        // Names share the index with the terms and are told apart by four leading spaces. An
        // English query never starts with a space, so no text can hit a name by accident. The
        // posting is the bit that the term masks are compared with.
        writer.Add("    comp", 1);
        writer.Add("    med", 2);
        writer.Add("    law", 4);
        writer.Add("    wide", 0);  // low half empty,
        writer.Add("    wide", 1);  // high half bit 32
        for (const auto& [term, mask] : terms_) {
            // The cast keeps the low 32 bits. "wide term" has none there, yet its 0 is still
            // added, so that the high half comes second, as it does for the name "wide".
            writer.Add(term, static_cast<std::uint32_t>(mask));
            if (mask >> 32) {
                writer.Add(term, static_cast<std::uint32_t>(mask >> 32));
            }
        }
        // Folder() is joined to the file name as it is, so it has to end with a separator.
        ASSERT_EQ(writer.Write(dir_.Folder() + "data/edsdb"), 0);
        ASSERT_TRUE(dsdbOpen(dir_.Folder(), 'E'));
    }
    // An index left open would still fill its slot when the next test starts. TimeLimitAndFailures
    // has already closed by now, so closing twice must do no harm.
    void TearDown() override { dsdbClose(); }

    // Hits of each name by brute force: every place a word starts, every
    // term that begins there and ends right before a space.
    std::map<std::string, int> BruteForce(const Names& sentences,
                                          const std::map<std::string, std::uint64_t>& names) {
        std::map<std::string, int> counts;
        // Names without a hit need an entry too: the caller reads the counts with at(), which
        // throws on a missing key.
        for (const auto& [name, mask] : names) {
            counts[name] = 0;
        }
        for (const std::string& sentence : sentences) {
            std::string text;
            for (char c : sentence) {
                // Blanks keep words apart, but marks vanish without leaving a gap: "data,base"
                // turns into the one word "database", while "data\tbase" stays two words.
                if (c == '\t' || c == '\r' || c == '\n') {
                    text.push_back(' ');
                } else if (std::string_view(".,:;!?\"<>[]#(){}").find(c) == std::string::npos) {
                    text.push_back(c);
                }
            }
            // A term counts only if a space follows it, so without this one the last word of a
            // sentence would never count.
            text.push_back(' ');
            for (size_t q = 0; q < text.size(); ++q) {
                if (text[q] == ' ' || (q > 0 && text[q - 1] != ' ')) {
                    continue;
                }
                // The cut at 199 bytes matches the longest key the index takes.
                const std::string query = text.substr(q, 199);
                for (const auto& [term, termMask] : terms_) {
                    // The strict size comparison comes first because it keeps query[term.size()]
                    // inside the string.
                    if (term.size() < query.size() && query.starts_with(term) &&
                        query[term.size()] == ' ') {
                        for (const auto& [name, mask] : names) {
                            // One term can score for several names: "data" has mask 3 and adds 1
                            // to comp (1) and 1 to med (2).
                            counts[name] += (mask & termMask) != 0 ? 1 : 0;
                        }
                    }
                }
            }
        }
        return counts;
    }

    testsupport::TempDir dir_;
    const std::map<std::string, std::uint64_t> terms_ = {
        {"compiler", 1},  {"data", 3},         {"data base", 1},         {"Data", 1},
        {"virus", 2},     {"contract law", 4}, {"contract", 4},          {"base", 1},
        {"the virus", 2}, {"court", 4},        {"wide term", 1ull << 32}};
};

TEST_F(DsdbEnglish, CountsTermsThatEndAtASpace) {
    Names names = {"comp", "med", "law"};
    // The result is the number of sentences scanned, and -1 sets no time limit. law has no hit and
    // drops out of the list.
    EXPECT_EQ(dsdbSelect({"Data base, compiler (data) basement."}, 'E', names, -1), 1);
    // "Data", "base", "compiler", "data": comp 4, med 1; "data base" differs
    // in case and "base" is no whole word in "basement".
    EXPECT_EQ(names, (Names{"comp", "med"}));
}

TEST_F(DsdbEnglish, SelectionMatchesBruteForceOnGeneratedSentences) {
    static const Names kWords = {"data", "base",  "compiler", "virus", "the",  "contract",
                                 "law",  "court", "Data",     "a",     "wide", "term",
                                 ",",    ".",     "(",        "\t"};
    const std::map<std::string, std::uint64_t> names = {
        {"comp", 1}, {"med", 2}, {"law", 4}, {"wide", 1ull << 32}};
    // The fixed seed makes a failing round come back on the next run with the same standard
    // library.
    std::mt19937 random(1213);
    for (int round = 0; round < 40; ++round) {
        Names sentences;
        for (int s = 0; s < 5; ++s) {
            std::string sentence;
            const int words = std::uniform_int_distribution<int>(0, 12)(random);
            for (int w = 0; w < words; ++w) {
                sentence +=
                    kWords[std::uniform_int_distribution<size_t>(0, kWords.size() - 1)(random)];
                // About one word in six is joined to the next, which yields strings such as
                // "database" that must not count as "data".
                sentence += std::uniform_int_distribution<int>(0, 5)(random) == 0 ? "" : " ";
            }
            sentences.push_back(sentence);
        }
        const std::map<std::string, int> counts = BruteForce(sentences, names);
        std::vector<dsdbCandidate> ranked;
        for (const auto& [name, mask] : names) {
            ranked.push_back({mask, counts.at(name), name});
        }
        // The order differs from the map's, one name is not in the index and one is given twice.
        // None of this may show: the result has to equal the ranking of the four distinct names.
        Names candidates = {"law", "wide", "comp", "med", "unknown", "comp"};
        ASSERT_EQ(dsdbSelect(sentences, 'E', candidates, -1), 5);
        EXPECT_EQ(candidates, dsdb::RankAndSelect(ranked)) << round;
    }
}

TEST_F(DsdbEnglish, TimeLimitAndFailures) {
    // Three equal sentences let the return value tell a scan stopped by the time limit (1) from a
    // full one (3).
    const Names sentences = {"virus", "virus", "virus"};
    Names names = {"med"};
    EXPECT_EQ(dsdbSelect(sentences, 'E', names, 0), 1);  // one sentence is always scanned whole
    names = {"med"};
    EXPECT_EQ(dsdbSelect(sentences, 'E', names, -1), 3);
    names = {"med", "comp"};
    EXPECT_EQ(dsdbSelect(sentences, 'J', names, -1), -1);  // no Japanese index open
    EXPECT_EQ(names, (Names{"comp", "med"}));              // sorted all the same
    EXPECT_EQ(dsdbSelect(sentences, 'X', names, -1), -1);
    // No sentences is no failure: 0 are scanned, nothing has a hit and the list ends up empty,
    // whereas the failed calls above kept both names.
    EXPECT_EQ(dsdbSelect({}, 'E', names, -1), 0);
    EXPECT_TRUE(names.empty());

    EXPECT_FALSE(dsdbOpen(dir_.Folder(), 'J'));
    // The language letter is case-sensitive; 'e' is refused although the English index exists.
    EXPECT_FALSE(dsdbOpen(dir_.Folder(), 'e'));
    // Opening a filled slot again replaces its index.
    EXPECT_TRUE(dsdbOpen(dir_.Folder(), 'E'));
    dsdbClose();
    names = {"med"};
    EXPECT_EQ(dsdbSelect(sentences, 'E', names, -1), -1);
}

TEST_F(DsdbEnglish, NamesAreLookedUpInLowerCaseAndReturnedAsGiven) {
    // All three spellings reach the entry "    med" and count 2, for "the virus" and "virus". The
    // tie is then settled by descending byte order, in which lower case precedes upper case.
    Names names = {"MED", "Med", "med"};
    EXPECT_EQ(dsdbSelect({"the virus spreads"}, 'E', names, -1), 1);
    EXPECT_EQ(names, (Names{"med", "Med", "MED"}));  // equal counts: later name first
}

TEST(Dsdb, EnglishQueries) {
    // A query is the rest of the sentence from a word start on, so a term of several words can be
    // found from its first word. The closing space lets the last term match.
    EXPECT_EQ(dsdb::EnglishQueries("Data base, Machine translation."),
              (Names{"Data base Machine translation ", "base Machine translation ",
                     "Machine translation ", "translation "}));
    // Blanks become spaces; a query never starts with one.
    EXPECT_EQ(dsdb::EnglishQueries("  a\t\tb"), (Names{"a  b ", "b "}));
    EXPECT_TRUE(dsdb::EnglishQueries("").empty());
    // A trail byte equal to "[" belongs to its character and stays.
    const std::string kanji = "\x88\x5B";
    EXPECT_EQ(dsdb::EnglishQueries(kanji + "[x]"), (Names{kanji + "x "}));
}

TEST(Dsdb, JapaneseQueries) {
    // Japanese has no spaces to split at. A query is a run of kanji and katakana instead, and the
    // hiragana between two runs ends the first.
    EXPECT_EQ(dsdb::JapaneseQueries(plat::Sjis("翻訳メモリの検索")),
              (Names{plat::Sjis("翻訳メモリ "), plat::Sjis("検索 ")}));
    // The middle dot stays inside its run; the full stop and the Latin letters end it and give no
    // query themselves.
    EXPECT_EQ(dsdb::JapaneseQueries(plat::Sjis("データ・ベース。ABC漢")),
              (Names{plat::Sjis("データ・ベース "), plat::Sjis("漢 ")}));
    // A lone lead byte at the end is no term character and ends the run.
    EXPECT_EQ(dsdb::JapaneseQueries(plat::Sjis("漢字") + "\x88"), (Names{plat::Sjis("漢字 ")}));
    EXPECT_TRUE(dsdb::JapaneseQueries(plat::Sjis("ひらがなだけ")).empty());
}

TEST(Dsdb, SelectionRule) {
    struct Case {
        std::vector<int> counts;
        Names selected;
    };
    // In these cases the cut does not fall inside a tie. With 7, 4, 1, 1 the tied pair would make
    // four names, so both go; four names tied at the top all stay, and the 2 behind them goes.
    // Zero counts drop out, and in a tie the later letter comes first.
    const std::vector<Case> cases = {
        {{5, 5, 5, 5, 2}, {"d", "c", "b", "a"}},
        {{7, 4, 4, 1}, {"a", "c", "b"}},
        {{7, 4, 1, 1}, {"a", "b"}},
        {{5, 5, 2}, {"b", "a", "c"}},
        {{0, 0}, {}},
        {{}, {}},
        {{1, 0, 3}, {"c", "a"}},
    };
    for (const Case& c : cases) {
        std::vector<dsdbCandidate> candidates;
        for (size_t i = 0; i < c.counts.size(); ++i) {
            // Every candidate has the same mask, so only count and name can decide the order.
            candidates.push_back({1, c.counts[i], std::string(1, static_cast<char>('a' + i))});
        }
        EXPECT_EQ(dsdb::RankAndSelect(candidates), c.selected);
    }
}

TEST(Dsdb, JapaneseIndexAndDoubleByteName) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "data");
    PaIndexWriter writer;
    // The name is stored with small letters because look-ups fold the Latin letters; the caller
    // still gets back the spelling it passed in.
    writer.Add("    " + plat::Sjis("abc辞書"), 8);
    writer.Add(plat::Sjis("翻訳"), 8);
    writer.Add(plat::Sjis("翻訳メモリ"), 8);
    ASSERT_EQ(writer.Write(dir.Folder() + "data/jdsdb"), 0);
    ASSERT_TRUE(dsdbOpen(dir.Folder(), 'J'));
    Names names = {plat::Sjis("ABC辞書")};
    // The run "翻訳メモリ" is one query: only the whole run counts.
    EXPECT_EQ(dsdbSelect({plat::Sjis("翻訳メモリの検索")}, 'J', names, -1), 1);
    EXPECT_EQ(names, (Names{plat::Sjis("ABC辞書")}));
    names = {plat::Sjis("ABC辞書")};
    // "翻訳" is stored, but the run goes on with another kanji where the term would need the closing
    // space, so nothing counts.
    dsdbSelect({plat::Sjis("翻訳者")}, 'J', names, -1);
    EXPECT_TRUE(names.empty());
    dsdbClose();
}

}  // namespace
