/*
 * Feeds words, blanks and ready-made counts to CSegTextStats, which adds them to a sentence
 * counter and a line counter side by side, and checks after each kind of reset that only the
 * counter it belongs to went back to zero.
 */
#include "lib/segment/segTextStats.h"

#include <gtest/gtest.h>

#include "lib/segment/segFlags.h"

using namespace segflag;

// The sentence's and the line's counters start over at their own resets and
// never at the other's.
TEST(SegTextStats, SentenceAndLineCountersResetApart) {
    CSegTextStats stats;
    stats.Start();
    stats.Add(kWord, "Hello", 5);
    stats.AddBlank(2);
    stats.Add(kNumber, "42", 2);
    EXPECT_EQ(stats.SentenceTokens(), 2);
    EXPECT_EQ(stats.Sentence().blankChars, 2);
    EXPECT_EQ(stats.Line().capitalWords, 1);

    stats.EndSentence(1);
    EXPECT_EQ(stats.SentenceTokens(), 0);
    EXPECT_EQ(stats.Sentence().otherChars, 0);
    EXPECT_EQ(stats.Line().tokens, 3) << "the end counts in its line";
    // 5 for the word, 2 for the number and 1 for the end; the two blanks are counted apart in
    // blankChars.
    EXPECT_EQ(stats.Line().chars, 8);

    stats.Add(kWord, "sentence", 8);
    stats.LineReset(1);
    EXPECT_EQ(stats.Line().tokens, 0);
    EXPECT_EQ(stats.Line().blankChars, 0);
    EXPECT_EQ(stats.SentenceTokens(), 1) << "a sentence goes on over a line break";
    EXPECT_EQ(stats.Sentence().longWords, 1);

    CSegCounters counts;
    counts.tokens = 2;
    counts.japaneseTokens = 2;
    stats.AddCounts(counts, 4);
    EXPECT_EQ(stats.Line().japaneseTokens, 2);
    EXPECT_EQ(stats.Sentence().japaneseTokens, 2);
    // The word before the line break plus the 2 tokens of the added counts.
    EXPECT_EQ(stats.SentenceTokens(), 3);
    EXPECT_EQ(stats.m_lineLength, 4);

    stats.SentenceReset();
    EXPECT_EQ(stats.Line().japaneseTokens, 2);
    EXPECT_EQ(stats.Sentence().japaneseTokens, 0);
}
