// Word-occurrence counts of a small English and a small Japanese text
// against a count by hand, and the list file written from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/tallyx/tallyxList.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "support/tempDir.h"

namespace {

// "word/pos count" (UTF-8) for each word, in list order.
std::vector<std::string> TallyxRows(const std::vector<DtallyxWord>& words) {
    std::vector<std::string> rows;
    for (const DtallyxWord& word : words) {
        std::string row = plat::Utf8FromSjis(word.word);
        if (!word.pos.empty()) {
            row += "/" + plat::Utf8FromSjis(word.pos);
        }
        rows.push_back(row + " " + std::to_string(word.count));
    }
    return rows;
}

std::vector<DtallyxWord> TallyxCount(int language, const std::vector<const char*>& lines) {
    CtallyxCounter counter(language);
    std::string error;
    EXPECT_TRUE(counter.Open(&error)) << error;
    for (const char* line : lines) {
        counter.AddLine(plat::Sjis(line));
    }
    return counter.Words();
}

TEST(TallyxCounter, EnglishWordsByHand) {
    // By hand: the 4 (The 2, the 2: the first met), cat 4 (cat 3, CAT 1),
    // dog 2, don't 2; once each: saw, ran, away, from, count, or, as,
    // words. Numbers and punctuation are no words.
    const std::vector<DtallyxWord> words = TallyxCount(
        CtallyxCounter::kEnglish, {"The cat saw the dog. The dog ran away from the cat!",
                                   "Don't count 42 or 3.5 as words; don't.", "CAT, cat"});
    EXPECT_EQ(TallyxRows(words),
              (std::vector<std::string>{"The 4", "cat 4", "dog 2", "Don't 2", "saw 1", "ran 1",
                                        "away 1", "from 1", "count 1", "or 1", "as 1", "words 1"}));
}

TEST(TallyxCounter, JapaneseWordsByHandInTheirDictionaryForm) {
    // By hand: 猫 3, 魚 2, を 2, 食べる 2 (食べ + 食べる); once each: が,
    // た, は, 匹, の. The number 3 and the full stops are no words.
    const std::vector<DtallyxWord> words = TallyxCount(
        CtallyxCounter::kJapanese, {"猫が魚を食べた。", "猫は魚を食べる。", "3匹の猫。"});
    EXPECT_EQ(TallyxRows(words),
              (std::vector<std::string>{"猫/名詞 3", "魚/名詞 2", "を/助詞 2", "食べる/動詞 2",
                                        "が/助詞 1", "た/助動詞 1", "は/助詞 1", "匹/名詞 1",
                                        "の/助詞 1"}));
    int function = 0;
    for (const DtallyxWord& word : words) {
        function += word.function ? 1 : 0;
    }
    EXPECT_EQ(function, 5);  // を が た は の
}

TEST(TallyxList, WritesTheListedWordsAndKeepsTheOldFileOnFailure) {
    testsupport::TempDir dir;
    const std::string work = dir.File("work.frq");
    ASSERT_EQ(plat::ReplaceFileContents(work, plat::Sjis("猫が魚を食べた。\r\n猫は寝る。\r\n")), 0);
    CtallyxList list;
    std::string error;
    ASSERT_EQ(list.Load(work, CtallyxCounter::kJapanese, &error), 0) << error;
    EXPECT_EQ(CtallyxList::TotalCount(list.Words()), 9);
    EXPECT_EQ(CtallyxList::TotalCount(list.Listed(false)), 5);

    const std::string out = dir.File("doc_tallyx.txt");
    ASSERT_EQ(list.Write(out, false), 0);
    EXPECT_EQ(list.GetOutputFile(), out);
    std::string text;
    ASSERT_EQ(plat::ReadWholeFile(out, &text), 0);
    EXPECT_EQ(text,
              "単語\t品詞\t出現回数\n猫\t名詞\t2\n魚\t名詞\t1\n食べる\t動詞\t1\n寝る\t動詞\t1\n");

    // A folder in the way: nothing written, no output file named.
    CtallyxList again;
    ASSERT_EQ(again.Load(work, CtallyxCounter::kEnglish, &error), 0);
    EXPECT_NE(again.Write(dir.Path().string(), true), 0);
    EXPECT_TRUE(again.GetOutputFile().empty());
    EXPECT_EQ(again.Load(dir.File("missing.frq"), CtallyxCounter::kEnglish, &error), ENOENT);
}

}  // namespace
