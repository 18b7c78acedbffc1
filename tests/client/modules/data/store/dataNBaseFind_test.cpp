/*
 * Tests the store's text search against a brute-force model and against tables of fixed cases.
 * Random texts are built so that every byte is visible, which lets the model treat a byte offset
 * as a search position; the store and the model then start from the same place and must agree on
 * length, sentence and position. The fixed cases cover what the model leaves out: hidden bytes,
 * regular expressions and whole words. In the flags, 0x02 searches forward, 0x04 matches case,
 * 0x10 takes the pattern as a regular expression and 0x20 asks for whole words.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "client/modules/data/storeFixture.h"
#include "platform/codePage.h"

namespace {

using plat::Sjis;

// Characters of the tiny alphabet: single bytes, blanks, and double-byte
// characters whose trail byte is 'a' or 'A'.
const char* kAlphabet[] = {"a", "A", " ", "\t", "\x83\x61", "\x83\x41", "\x82\xA0"};

// One byte with its role: kind 0 is a single byte, 1 a lead byte and 2 a trail byte. Comparing the
// kind as well keeps the letter 'a' (0x61, kind 0) from matching the second half of "\x83\x61"
// (0x61, kind 2).
struct Unit {
    int value;
    int kind;
    bool operator==(const Unit&) const = default;
};

// Turns a text into comparable units, one for each byte, so that unit indexes are byte offsets.
// Tabs become blanks, as the store shows them. The lead byte range covers the alphabet above, and
// a lead byte must be followed by its trail byte.
std::vector<Unit> Units(const std::string& text, bool matchCase) {
    std::vector<Unit> out;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x81 && c <= 0x9F) {
            out.push_back({c, 1});
            out.push_back({static_cast<unsigned char>(text[++i]), 2});
        } else {
            if (c == '\t') {
                c = ' ';
            }
            // Folds single bytes only, 'a' (97) to 'A' (65). Trail bytes went through the branch
            // above, so "\x83\x61" and "\x83\x41" stay different characters even when case is
            // ignored.
            if (!matchCase && c >= 'a' && c <= 'z') {
                c = static_cast<unsigned char>(c - 32);
            }
            out.push_back({c, 0});
        }
    }
    return out;
}

bool MatchesAt(const std::vector<Unit>& s, const std::vector<Unit>& p, size_t at) {
    // Checked first, so that the loop never reads past the end of the text.
    if (at + p.size() > s.size()) {
        return false;
    }
    for (size_t k = 0; k < p.size(); ++k) {
        if (!(s[at + k] == p[k])) {
            return false;
        }
    }
    return true;
}

// Brute force over visible sentence text (no blank runs in these texts, so
// every byte is visible and a position is a byte).
int Reference(const std::vector<std::string>& sents, int* address, int* position,
              const std::string& pattern, bool forward, bool matchCase) {
    // Sentences keep their text as generated only when it has no blank runs
    // or edge blanks; the generator ensures that.
    const std::vector<Unit> p = Units(pattern, matchCase);
    const int n = static_cast<int>(sents.size());
    // The search passes from sentence to sentence, but a match lies within one. The given position
    // limits the first sentence alone; later ones are searched whole.
    for (int a = *address; forward ? a <= n : a >= 1; a += forward ? 1 : -1) {
        const std::vector<Unit> s = Units(sents[a - 1], matchCase);
        const bool first = a == *address;
        if (forward) {
            for (size_t at = first ? static_cast<size_t>(*position) : 0; at < s.size(); ++at) {
                if (MatchesAt(s, p, at)) {
                    *address = a;
                    *position = static_cast<int>(at);
                    return static_cast<int>(p.size());
                }
            }
        } else {
            const size_t limit = first ? static_cast<size_t>(*position) : s.size();
            // Counts from limit down to 0 without the unsigned index wrapping. A backward match
            // must end at or before the limit: in "aab" with limit 3, "ab" fails at 3 and 2 and is
            // found at 1, where 1 + 2 = 3.
            for (size_t at = limit + 1; at-- > 0;) {
                if (at + p.size() <= limit && MatchesAt(s, p, at)) {
                    *address = a;
                    *position = static_cast<int>(at);
                    return static_cast<int>(p.size());
                }
            }
        }
    }
    // A failed search still moves the position, to the end of the last sentence or to the start of
    // the first.
    if (forward) {
        *address = n;
        *position = static_cast<int>(sents[n - 1].size());
    } else {
        *address = 1;
        *position = 0;
    }
    return 0;
}

// A text of alphabet characters with no blank next to a blank, at an edge or
// between two double-byte characters, so that every byte is visible.
std::string RandomText(std::mt19937& rng, int chars) {
    // The characters are picked before any is written, because the test for a blank also looks at
    // the one after it.
    std::vector<int> picks;
    for (int i = 0; i < chars; ++i) {
        picks.push_back(static_cast<int>(rng() % std::size(kAlphabet)));
    }
    std::string out;
    for (size_t i = 0; i < picks.size(); ++i) {
        const bool blank = picks[i] == 2 || picks[i] == 3;
        if (blank) {
            const bool edge = i == 0 || i + 1 == picks.size();
            const bool afterBlank = i > 0 && (picks[i - 1] == 2 || picks[i - 1] == 3);
            const bool betweenDbcs =
                i > 0 && i + 1 < picks.size() && picks[i - 1] >= 4 && picks[i + 1] >= 4;
            if (edge || afterBlank || betweenDbcs) {
                // Writes 'a' in place of the blank. The change is seen by the next step, so of two
                // blanks inside a text the first stays and the second is replaced.
                picks[i] = 0;
            }
        }
        out += kAlphabet[picks[i]];
    }
    return out;
}

// The fixed seed repeats the same 60 documents with 40 searches each, so the round and search
// numbers in a failure are enough to find the case again.
TEST_F(StoreTest, PlainFindAgreesWithBruteForce) {
    std::mt19937 rng(99);
    for (int round = 0; round < 60; ++round) {
        store->ClearAll(0, 0);
        std::vector<std::string> sents;
        const int n = 1 + static_cast<int>(rng() % 4);
        for (int i = 0; i < n; ++i) {
            sents.push_back(RandomText(rng, 1 + static_cast<int>(rng() % 12)));
            Add(sents.back());
            std::string shown = sents.back();
            std::replace(shown.begin(), shown.end(), '\t', ' ');
            ASSERT_EQ(Visible(i + 1, 0), shown) << "generator must keep every byte visible";
        }
        for (int q = 0; q < 40; ++q) {
            std::string pattern = RandomText(rng, 1 + static_cast<int>(rng() % 3));
            const bool forward = rng() % 2 == 0;
            const bool matchCase = rng() % 2 == 0;
            const int a0 = 1 + static_cast<int>(rng() % n);
            // The end of the sentence is a valid start too, hence the + 1.
            const int p0 = static_cast<int>(rng() % (sents[a0 - 1].size() + 1));
            int ra = a0, rp = p0, sa = a0, sp = p0;
            const int expected = Reference(sents, &ra, &rp, pattern, forward, matchCase);
            const int got =
                store->Find(&sa, &sp, nstore::Side::kSource, nstore::ListMode::kSentences,
                            pattern.c_str(), (forward ? 0x02 : 0) | (matchCase ? 0x04 : 0));
            // Writes each byte as a decimal number, so that tabs and halves of double-byte
            // characters can be read in the failure text.
            auto hex = [](const std::string& t) {
                std::string o;
                for (unsigned char c : t) {
                    o += std::to_string(c) + ",";
                }
                return o;
            };
            std::string dump;
            for (auto& t : sents) {
                dump += hex(t) + " | ";
            }
            ASSERT_EQ(got, expected)
                << round << "/" << q << " pat " << hex(pattern) << " fwd " << forward << " case "
                << matchCase << " at " << a0 << "," << p0 << " in " << dump;
            ASSERT_EQ(sa, ra) << round << "/" << q;
            ASSERT_EQ(sp, rp) << round << "/" << q;
        }
    }
}

TEST_F(StoreTest, FindSkipsInvisibleBytesAndCases) {
    Add("xx  Ab\tc");  // second blank hidden; the tab is a visible blank
    int a = 1, p = 0;
    // The visible text is "xx Ab c". The match starts at its second x and is 6 long, counting
    // visible characters; the stored bytes it spans are 7.
    EXPECT_EQ(
        store->Find(&a, &p, nstore::Side::kSource, nstore::ListMode::kSentences, "x ab c", 0x02),
        6);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(p, 1);
    a = 1, p = 0;
    EXPECT_EQ(
        store->Find(&a, &p, nstore::Side::kSource, nstore::ListMode::kSentences, "ab", 0x02 | 0x04),
        0);  // match case
    a = 1, p = 0;
    EXPECT_EQ(store->Find(&a, &p, nstore::Side::kSource, nstore::ListMode::kSentences, "aab", 0x02),
              0);
    // Overlapping candidate "aab" in "aaab".
    Add("aaab");
    a = 1, p = 0;
    EXPECT_EQ(store->Find(&a, &p, nstore::Side::kSource, nstore::ListMode::kSentences, "aab", 0x02),
              3);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(p, 1);
    // Empty search text changes nothing.
    a = 2, p = 1;
    EXPECT_EQ(store->Find(&a, &p, nstore::Side::kSource, nstore::ListMode::kSentences, "", 0x02),
              0);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(p, 1);
}

TEST_F(StoreTest, RegularExpressionFind) {
    Add("one two");
    Add(Sjis("日本 three"));
    Add(Sjis("日本語 four 42 five"));
    int a = 1, p = 0;
    // The digits are found in sentence 3, after 6 + 1 + 4 + 1 = 12 positions.
    EXPECT_EQ(
        store->Find(&a, &p, nstore::Side::kSource, nstore::ListMode::kSentences, "[0-9]+", 0x12),
        2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(p, 12);  // 日本語 is six positions, then " four "
    // Backward finds the last match before the position.
    a = 3, p = 18;
    // "five" starts at 15 and ends at 19, past the start position 18, so it is passed over,
    // although "fiv" would fit both the pattern and the limit. The result is "four" at 7.
    EXPECT_EQ(
        store->Find(&a, &p, nstore::Side::kSource, nstore::ListMode::kSentences, "f[a-z]+", 0x10),
        4);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(p, 7);
    a = 1, p = 0;
    EXPECT_EQ(
        store->Find(&a, &p, nstore::Side::kSource, nstore::ListMode::kSentences, "THREE", 0x12), 5);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(p, 5);
    // An invalid pattern is reported once and finds nothing.
    ClearMessages();
    a = 1, p = 0;
    EXPECT_EQ(store->Find(&a, &p, nstore::Side::kSource, nstore::ListMode::kSentences, "([", 0x12),
              0);
    // The position ends up in the last sentence as after any failed forward search, and three
    // sentences still give one message.
    EXPECT_EQ(a, 3);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].style, 0x201u);
}

TEST_F(StoreTest, MatchRegExp) {
    EXPECT_EQ(store->MatchRegExp("^[0-9]+$", "12345", 0), 1);
    EXPECT_EQ(store->MatchRegExp("^[0-9]+$", "123a5", 0), 0);
    EXPECT_EQ(store->MatchRegExp("abc", "xABCx", 0), 1);
    EXPECT_EQ(store->MatchRegExp("abc", "xABCx", 0x04), 0);
    // In Shift-JIS the second byte of 本 is 0x7B, the code of '{', so a pattern read byte by byte
    // could take it for an operator.
    EXPECT_EQ(store->MatchRegExp(Sjis("本.").c_str(), Sjis("日本語").c_str(), 0), 1);
}

}  // namespace

// Whole words: English words are runs of letters, digits and underscores;
// in Japanese a word ends where the kind of character changes or at a
// symbol.
TEST_F(StoreTest, WholeWordFindTable) {
    struct Case {
        const char* text;
        const char* pattern;
        int flags;
        int position;  // -1: not found
    };
    // The kinds of character decide the Japanese rows: 翻訳 before する ends at the change from kanji
    // to hiragana and is found at byte 8, while in 翻訳者 the kanji run goes on and nothing is found.
    const Case cases[] = {
        {"the cat scatters cats", "cat", 0x22, 4},
        {"scatters cats cat", "cat", 0x22, 14},
        {"scatter_cat cat.", "cat", 0x22, 12},
        {"cat9 cat_ (cat)", "cat", 0x22, 11},
        {"concatenate", "cat", 0x22, -1},
        {"cats cat", "cat", 0x02, 0},  // without the flag any occurrence
        {"cats cat", "c[a-z]t", 0x32, 5},
        {"cats cat", "c.t", 0x30, 5},  // backwards from the end
        {"cat cats", "cat", 0x20, 0},  // backwards skips the later non-word
        {"翻訳者が翻訳する", "翻訳", 0x22, 8},
        {"翻訳者", "翻訳", 0x22, -1},
        {"「翻訳」", "翻訳", 0x22, 2},
        {"データベース", "データ", 0x22, -1},
        {"データを", "データ", 0x22, 0},
        {"日本語 text日本", "text", 0x22, 7},
    };
    for (const Case& c : cases) {
        // A new store for each row, so that its text is sentence 1.
        Open(0x0100);
        Add(Sjis(c.text));
        const bool forward = (c.flags & 0x02) != 0;
        int a = 1;
        // A backward search starts at the end, counted in Shift-JIS bytes and not in the bytes of
        // the literal.
        int p = forward ? 0 : static_cast<int>(Sjis(c.text).size());
        const int length = store->Find(&a, &p, nstore::Side::kSource, nstore::ListMode::kSentences,
                                       Sjis(c.pattern).c_str(), c.flags);
        if (c.position < 0) {
            EXPECT_EQ(length, 0) << c.text << " / " << c.pattern;
        } else {
            EXPECT_GT(length, 0) << c.text << " / " << c.pattern;
            EXPECT_EQ(p, c.position) << c.text << " / " << c.pattern;
        }
    }
}
