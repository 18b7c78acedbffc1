/*
 * Checks a key index stored as a tree of bit tests: a node names one bit of the query, its two
 * links lead on by that bit's value, and a link back up ends the walk. Most tests build an image
 * with PaIndexWriter, open its bytes with PaIndex and compare the postings Lookup returns, each
 * paired with the length of its key. Other tests set bytes by hand, to fix the layout or to damage
 * it. The image is passed as a view, so the tests keep its string alive and unchanged while the
 * index is in use.
 */
#include "client/modules/tdic/paIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "client/modules/tdic/paIndexFormat.h"
#include "client/modules/tdic/paIndexWriter.h"
#include "support/tempDir.h"

namespace {

// The span owns nothing and points into the string, so the argument must be a named image that
// outlives the index, not a temporary.
std::span<const std::uint8_t> Bytes(const std::string& image) {
    return {reinterpret_cast<const std::uint8_t*>(image.data()), image.size()};
}

// Writes the low byte first, so 1024 becomes 00 04 00 00. It overwrites in place and never grows
// the image, which must already hold the four bytes.
void PutU32(std::string& image, size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        image[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
    }
}

// Look-up itself has to report success even when nothing is found or the index is closed; a miss
// shows only as an empty result.
std::vector<PaPosting> Lookup(PaIndex& index, std::string_view query, int mode) {
    std::vector<PaPosting> results{{99, 99}};  // a look-up clears what was there
    EXPECT_TRUE(index.Lookup(PaKey(query), mode, results));
    return results;
}

// Random keys over a small alphabet, so that many keys are prefixes of others.
std::string RandomKey(std::mt19937& random) {
    // The NUL proves that keys end by their length and not at a zero byte, and the two bytes above
    // 0x7F set the top bit of a character.
    static constexpr char kAlphabet[] = {'a', 'b', ' ', '\x88', '\x9F', '\0', 'A'};
    std::string key;
    const int length = std::uniform_int_distribution<int>(0, 7)(random);
    for (int i = 0; i < length; ++i) {
        // The upper bound 6 is the last position in kAlphabet and has to change with it.
        key.push_back(kAlphabet[std::uniform_int_distribution<size_t>(0, 6)(random)]);
    }
    return key;
}

TEST(PaKey, BitsEndMarksAndLimit) {
    // A character takes nine positions: first a mark that is 0 while the key goes on and 1 where
    // it ends, then its eight bits from the top down. 0x41 is 01000001, so positions 2 and 8 are
    // set, and position 9 is the mark after the only character.
    const PaKey key("A");  // 0x41
    // Positions before the key read as 0, so the root, whose bit is -1, sends every query along
    // its first link.
    EXPECT_EQ(key.Bit(-5), 0);
    EXPECT_EQ(key.Bit(0), 0);  // the key goes on past position 0
    EXPECT_EQ(key.Bit(2), 1);  // 0x41: bit 6 is the second from the top
    EXPECT_EQ(key.Bit(8), 1);  // least significant
    EXPECT_EQ(key.Bit(9), 1);  // ends after one character
    EXPECT_EQ(key.Bit(10), PaKey::kBeyond);
    EXPECT_EQ(PaKey(std::string(250, 'x')).Length(), PaKey::kMaxLength);
    // Two equal characters fill positions 0 to 17. At 18 "ab" has its end mark and "abc" goes on,
    // so a key always differs from its own extension.
    EXPECT_EQ(PaKey::FirstDifference("ab", "abc"), 18);
    EXPECT_EQ(PaKey::FirstDifference("ab", "ab"), -1);
    // 0x61 and 0x63 differ in the bit of value 2, the last but one of the eight, hence position 7.
    EXPECT_EQ(PaKey::FirstDifference("a", "c"), 7);
}

TEST(PaKey, ScrambleRoundTripsAndHidesText) {
    const std::string plain = "machine translation";
    const std::string stored = PaScrambleKey(plain);
    EXPECT_NE(stored, plain);
    EXPECT_EQ(PaUnscrambleKey(stored), plain);
    EXPECT_EQ(PaUnscrambleKey(PaScrambleKey("")), "");
}

TEST(PaIndex, WriterLaysOutHeaderAndRoot) {
    PaIndexWriter writer;
    const std::string image = writer.Image();
    // Even without keys there is a 1024-byte header and a root node that carries the empty key.
    ASSERT_EQ(image.size(), 1024u + 20 + 2 + 4);
    EXPECT_EQ(image.substr(0, 6), std::string("PAIDX\0", 6));
    EXPECT_EQ(image[84], 'C');
    EXPECT_EQ(static_cast<unsigned char>(image[8]) | static_cast<unsigned char>(image[9]) << 8,
              1024);
    // Root: bit -1, both children the root itself.
    EXPECT_EQ(image.substr(1024, 12), std::string("\xFF\xFF\xFF\xFF\x00\x04\0\0\x00\x04\0\0", 12));

    PaIndexWriter one;
    one.Add("abcde", 7);
    // The first posting sits in the node itself; only this second one needs a cell of 8 bytes.
    one.Add("abcde", 8);
    // The node of a 5-byte key takes 24 + 5 - 1 + 2 bytes, then its one cell.
    EXPECT_EQ(one.Image().size(), 1024u + 26 + 30 + 8);
}

TEST(PaIndex, EmptyIndexAnswersOnlyTheRoot) {
    const std::string image = PaIndexWriter().Image();
    PaIndex index;
    ASSERT_TRUE(index.Open(Bytes(image)));
    // The root's empty key begins any query. No other key lies on the way here, so the root itself
    // answers, with posting 0 and key length 0.
    EXPECT_EQ(Lookup(index, "anything ", PaIndex::kLookupPrefix), (std::vector<PaPosting>{{0, 0}}));
    EXPECT_TRUE(Lookup(index, "anything", PaIndex::kLookupExact).empty());
    EXPECT_EQ(Lookup(index, "", PaIndex::kLookupExact), (std::vector<PaPosting>{{0, 0}}));
}

TEST(PaIndex, ExactAndPrefixLookups) {
    PaIndexWriter writer;
    writer.Add("ab", 1);
    writer.Add("abc", 2);
    writer.Add("b", 3);
    writer.Add("three", 10);
    writer.Add("three", 11);
    writer.Add("three", 12);
    const std::string image = writer.Image();
    PaIndex index;
    ASSERT_TRUE(index.Open(Bytes(image)));
    // "ab" begins the query but "abc" does not, as the third character differs. The number after
    // the posting is the length of the key that matched.
    EXPECT_EQ(Lookup(index, "abd ", PaIndex::kLookupPrefix), (std::vector<PaPosting>{{1, 2}}));
    EXPECT_EQ(Lookup(index, "abc ", PaIndex::kLookupPrefix),
              (std::vector<PaPosting>{{1, 2}, {2, 3}}));
    // The trailing space is part of the query, so the exact look-up finds no equal key.
    EXPECT_TRUE(Lookup(index, "abc ", PaIndex::kLookupExact).empty());
    // Postings come back in the order they were added. A value split over two postings, low half
    // first, can only be put together again because of this.
    EXPECT_EQ(Lookup(index, "three", PaIndex::kLookupExact),
              (std::vector<PaPosting>{{10, 5}, {11, 5}, {12, 5}}));
    // A query over the longest key is looked up by its first 199 bytes.
    PaIndexWriter longKeys;
    longKeys.Add(std::string(199, 'q'), 5);
    // Were the long key cut instead of refused, it would fall together with the 199-byte one and
    // posting 6 would turn up in the look-up below.
    EXPECT_FALSE(longKeys.Add(std::string(200, 'q'), 6));
    const std::string longImage = longKeys.Image();
    // Opening again replaces the image that was in use.
    ASSERT_TRUE(index.Open(Bytes(longImage)));
    EXPECT_EQ(Lookup(index, std::string(260, 'q'), PaIndex::kLookupExact),
              (std::vector<PaPosting>{{5, 199}}));
}

TEST(PaIndex, RandomKeysMatchBruteForce) {
    std::mt19937 random(20261213);
    for (int round = 0; round < 20; ++round) {
        // Postings are kept per key in the order added, since the comparison below is also one of
        // order.
        std::map<std::string, std::vector<std::uint32_t>> oracle;
        PaIndexWriter writer;
        const int keys = std::uniform_int_distribution<int>(1, 300)(random);
        for (int i = 0; i < keys; ++i) {
            const std::string key = RandomKey(random);
            const auto posting = static_cast<std::uint32_t>(random());
            writer.Add(key, posting);
            oracle[key].push_back(posting);
        }
        const std::string image = writer.Image();
        PaIndex index;
        ASSERT_TRUE(index.Open(Bytes(image)));
        for (int q = 0; q < 300; ++q) {
            // Two random keys joined reach up to 14 bytes, so queries often run on past a stored
            // key; two empty ones give the empty query.
            const std::string query = RandomKey(random) + RandomKey(random);
            std::vector<PaPosting> exact;
            if (auto it = oracle.find(query); it != oracle.end()) {
                for (std::uint32_t v : it->second) {
                    exact.push_back({v, static_cast<int>(query.size())});
                }
            }
            // Postings added under the empty key follow the root's own 0, so it goes in front:
            // after adding 9 under "" the expected answer is 0, then 9.
            if (query.empty()) {
                exact.insert(exact.begin(), {0, 0});  // the root's own key
            }
            ASSERT_EQ(Lookup(index, query, PaIndex::kLookupExact), exact) << query;
            // Every stored key the query begins with, shorter first; the
            // root's empty key only when no other key was on the way.
            std::vector<PaPosting> prefixes;
            for (size_t length = 1; length <= query.size(); ++length) {
                if (auto it = oracle.find(query.substr(0, length)); it != oracle.end()) {
                    for (std::uint32_t v : it->second) {
                        prefixes.push_back({v, static_cast<int>(length)});
                    }
                }
            }
            // The empty key (the root's, and any posting added to it) is
            // reported only when the walk ends at the root; leave it out.
            std::vector<PaPosting> got = Lookup(index, query, PaIndex::kLookupPrefix);
            std::vector<PaPosting> gotWithoutRoot;
            std::copy_if(got.begin(), got.end(), std::back_inserter(gotWithoutRoot),
                         [](const PaPosting& p) { return p.keyLength != 0; });
            ASSERT_EQ(gotWithoutRoot, prefixes) << query;
        }
    }
}

TEST(PaIndex, OpensTheFileAndRefusesWhatIsNoIndex) {
    testsupport::TempDir dir;
    PaIndexWriter writer;
    writer.Add("term", 4);
    ASSERT_EQ(writer.Write(dir.File("edsdb")), 0);
    PaIndex index;
    // The name is given without its extension; Open looks for ".idp" itself, as the files written
    // further down show.
    ASSERT_TRUE(index.Open(dir.File("edsdb"), 'r'));
    EXPECT_EQ(Lookup(index, "term", PaIndex::kLookupExact), (std::vector<PaPosting>{{4, 4}}));
    // A refused Open also closes the index that was open before, so no old data can answer later
    // look-ups.
    EXPECT_FALSE(index.Open(dir.File("edsdb"), 'w'));
    EXPECT_FALSE(index.IsOpen());
    EXPECT_FALSE(index.Open(dir.File("missing"), 'r'));

    std::string image = writer.Image();
    image[6] = 1;  // status byte
    dir.Write("busy.idp", image);
    EXPECT_FALSE(index.Open(dir.File("busy"), 'r'));
    // The status byte goes back to 0 so that the wrong magic is the only reason left to refuse the
    // file.
    image[6] = 0;
    image[2] = 'X';
    dir.Write("magic.idp", image);
    EXPECT_FALSE(index.Open(dir.File("magic"), 'r'));
    EXPECT_TRUE(Lookup(index, "term", PaIndex::kLookupExact).empty());
}

TEST(PaIndex, ReadsPlainKeysUpToTheirNul) {
    // Form other than 'C': the key bytes end with a NUL.
    std::string image(1024, '\0');
    // The length has to be given, because a plain literal would end at its NUL and set only five
    // bytes.
    image.replace(0, 6, std::string("PAIDX\0", 6));
    image[84] = 'P';
    PutU32(image, 8, 1024);
    const size_t root = 1024;
    const size_t node = root + 24;
    image.resize(node + 28, '\0');
    // A node holds its bit at offset 0, the links for bit values 0 and 1 at 4 and 8, the first
    // posting at 12 and the key from 20 on. All ones is the root's bit, -1.
    PutU32(image, root, 0xFFFFFFFF);
    PutU32(image, root + 4, static_cast<std::uint32_t>(node));
    PutU32(image, root + 8, static_cast<std::uint32_t>(root));
    PutU32(image, node, 0);  // bit 0: "ab" leaves the empty key there
    // "ab" reads 0 at bit 0 and follows the link to this same node; no deeper bit follows, so the
    // walk ends and the key is compared. The empty query reads 1 and returns to the root.
    PutU32(image, node + 4, static_cast<std::uint32_t>(node));
    PutU32(image, node + 8, static_cast<std::uint32_t>(root));
    PutU32(image, node + 12, 42);
    image.replace(node + 20, 3, std::string("ab\0", 3));
    PaIndex index;
    ASSERT_TRUE(index.Open(Bytes(image)));
    EXPECT_EQ(index.GetKeyForm(), 'P');
    EXPECT_EQ(Lookup(index, "ab", PaIndex::kLookupExact), (std::vector<PaPosting>{{42, 2}}));
    EXPECT_EQ(Lookup(index, "abc ", PaIndex::kLookupPrefix), (std::vector<PaPosting>{{42, 2}}));
}

// A damaged index gives what it can and never reads outside the file.
TEST(PaIndex, DamagedIndexesEndTheWalk) {
    PaIndexWriter writer;
    for (const char* key : {"ab", "abc", "b", "long term here"}) {
        writer.Add(key, 1);
        writer.Add(key, 2);
    }
    const std::string good = writer.Image();
    const size_t firstNode = 1024 + 26;  // the root's size with its empty key

    // opens says whether Open must still accept the image. The root's place is checked on opening,
    // while damage further down shows only during a walk, which then has to end by itself.
    struct Damage {
        const char* what;
        std::function<void(std::string&)> apply;
        bool opens;
    };
    const std::vector<Damage> damages = {
        {"root past the end", [](std::string& s) { PutU32(s, 8, 0xFFFFFF00); }, false},
        {"root in the last bytes",
         [](std::string& s) { PutU32(s, 8, static_cast<std::uint32_t>(s.size() - 4)); }, false},
        {"header only", [](std::string& s) { s.resize(1024); }, false},
        {"child past the end", [&](std::string& s) { PutU32(s, firstNode + 4, 0x7FFFFFF0); }, true},
        {"child into the node's last bytes",
         [&](std::string& s) {
             // Only three bytes are left behind this link, too few even for the node's bit number.
             PutU32(s, firstNode + 8, static_cast<std::uint32_t>(s.size() - 3));
         },
         true},
        {"posting chain loops on itself",
         [&](std::string& s) {
             const std::uint32_t cell = static_cast<std::uint32_t>(firstNode + 26 + 4);
             PutU32(s, cell + 4, cell);
         },
         true},
        {"posting cell past the end",
         [&](std::string& s) { PutU32(s, firstNode + 16, 0xFFFFFFF8); }, true},
        {"key over 199 bytes",
         [&](std::string& s) {
             // The key's length stands in two bytes at offset 20, low byte first: 0x2C and 1 make
             // 300, over the limit of 199.
             s[firstNode + 20] = static_cast<char>(0x2C);
             s[firstNode + 21] = 1;
         },
         true},
        {"key past the end",
         [&](std::string& s) {
             // 0xC0 is 192, a permitted length, so only the comparison with the end of the image,
             // now 40 bytes into the node, can reject this key.
             s[firstNode + 20] = static_cast<char>(0xC0);
             s.resize(firstNode + 40);
         },
         true},
        {"plain key without a NUL",
         [&](std::string& s) {
             s[84] = 'P';
             s.resize(s.size() + 300, 'k');
             // The root's bit and links, which lie before offset 20, survive. From its key to the
             // end no NUL is left, so the search for one needs a bound of its own.
             std::fill(s.begin() + 1024 + 20, s.end(), 'k');
         },
         true},
        {"links back to a deeper node",
         [&](std::string& s) {
             PutU32(s, firstNode, 0x7FFFFFFF);  // bit far past any query
         },
         true},
    };
    for (const Damage& damage : damages) {
        std::string image = good;
        damage.apply(image);
        PaIndex index;
        const bool opened = index.Open(Bytes(image));
        EXPECT_EQ(opened, damage.opens) << damage.what;
        for (const char* query : {"abc ", "ab", "b", "long term here and more", ""}) {
            std::vector<PaPosting> results;
            // Look-ups run on the refused images too, and must still return true there.
            EXPECT_TRUE(index.Lookup(PaKey(query), PaIndex::kLookupPrefix, results));
            // Eight postings were added and the root has one more. A bound of 16 leaves room for a
            // few repeats and still catches a chain that runs on.
            EXPECT_LE(results.size(), 16u) << damage.what;
            index.Lookup(PaKey(query), PaIndex::kLookupExact, results);
        }
    }
    // Every truncation of a good index opens or is refused, and look-ups end.
    for (size_t size = 0; size < good.size(); ++size) {
        // The sizes pass through an empty image, a partial header, a partial root and partial
        // nodes. Which of them open is left free; what counts is that the look-ups return.
        const std::string cut = good.substr(0, size);
        PaIndex index;
        if (index.Open(Bytes(cut))) {
            std::vector<PaPosting> results;
            index.Lookup(PaKey("long term here"), PaIndex::kLookupPrefix, results);
            index.Lookup(PaKey("abc"), PaIndex::kLookupExact, results);
        }
    }
}

}  // namespace
