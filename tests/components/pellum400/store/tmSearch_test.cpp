// The searches against brute force over generated memories: exact and
// keyword hits as a scan of every pair finds them, similar hits as the top k
// of scoring every pair with the same measure.
#include <fcntl.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <new>
#include <unordered_set>

#include "components/pellum400/store/tmPlaceFilter.h"
#include "components/pellum400/store/tmSearcher.h"
#include "components/pellum400/store/tmSimilarSearch.h"
#include "components/pellum400/store/tmSimilarity.h"
#include "components/pellum400/store/tmText.h"
#include "components/pellum400/store/tmTokenIds.h"
#include "components/pellum400/store/tmTokenIndex.h"
#include "support/tempDir.h"
#include "support/tmPairGenerator.h"

namespace pellum {
namespace {

using testsupport::TempDir;
using testsupport::TmPairGenerator;

// Every kind of vector; a test takes those the processor has.
constexpr TmVectors kEveryVectors[] = {TmVectors::kNone, TmVectors::kAvx2, TmVectors::kAvx512,
                                       TmVectors::kAvx512Bytes};

std::string AsciiLower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return text;
}

std::vector<int64_t> Ids(const std::vector<TmHit>& hits) {
    std::vector<int64_t> ids;
    for (const TmHit& hit : hits) {
        ids.push_back(hit.pair.id);
    }
    return ids;
}

// One generated memory per direction, built once and shared by the tests.
struct OracleMemory {
    explicit OracleMemory(int sourceLanguage) : japanese(sourceLanguage == kTmLangJapanese) {
        EXPECT_EQ(store.Create(dir.File("m.tmdb"), "memory", sourceLanguage), kTmOk);
        TmPairGenerator generator(japanese ? 7 : 3);
        EXPECT_EQ(store.Begin(), kTmOk);
        for (int i = 0; i < 2000; ++i) {
            std::string english = generator.English();
            std::string japaneseText = generator.Japanese();
            std::string& source = japanese ? japaneseText : english;
            // Some sources come back with another translation or as near copies.
            if (i % 50 == 49) {
                source = pairs[pairs.size() - 10].source;
            }
            if (i % 7 == 0 && !pairs.empty()) {
                source = generator.Variant(pairs.back().source, japanese, 2);
            }
            TmPair pair{0, source, japanese ? english : japaneseText, 0, 0, ""};
            int rc = store.AddPair(pair.source, pair.target, "test", i, &pair.id);
            EXPECT_TRUE(rc == kTmOk || rc == kTmAlreadyRegistered) << rc;
            if (rc == kTmOk) {
                pairs.push_back(pair);
                sourceTokens.push_back(TmTokenize(pair.source));
            }
        }
        EXPECT_EQ(store.Commit(), kTmOk);
        for (int q = 0; q < 30; ++q) {
            const TmPair& base = pairs[generator.Next() % pairs.size()];
            queries.push_back(q % 4 == 0 ? base.source
                                         : generator.Variant(base.source, japanese, 1 + q % 5));
        }
        queries.push_back(japanese ? generator.Japanese() : generator.English());
    }

    TempDir dir;
    CtmStore store;
    bool japanese;
    std::vector<TmPair> pairs;
    std::vector<std::vector<TmToken>> sourceTokens;
    std::vector<std::string> queries;
};

// Built on first use: under ctest each test runs alone and needs only one.
OracleMemory& Memory(int sourceLanguage) {
    if (sourceLanguage == kTmLangJapanese) {
        static OracleMemory japanese(kTmLangJapanese);
        return japanese;
    }
    static OracleMemory english(kTmLangEnglish);
    return english;
}

class TmSearchOracle : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        OracleMemory& memory = Memory(GetParam());
        store_ = &memory.store;
        japanese_ = memory.japanese;
        pairs_ = &memory.pairs;
        sourceTokens_ = &memory.sourceTokens;
        queries_ = &memory.queries;
    }

    std::vector<TmHit> BruteSimilar(const std::string& query, size_t k, int minScore) {
        std::vector<TmToken> tokens = TmTokenize(query);
        std::vector<TmHit> all;
        for (size_t i = 0; i < pairs_->size(); ++i) {
            const TmPair& pair = (*pairs_)[i];
            int score = TmSimilarity(tokens, (*sourceTokens_)[i]);
            if (score >= minScore) {
                all.push_back({pair, score, {}});
            }
        }
        std::sort(all.begin(), all.end(), [](const TmHit& a, const TmHit& b) {
            return a.score != b.score ? a.score > b.score : a.pair.id > b.pair.id;
        });
        all.resize(std::min(all.size(), k));
        return all;
    }

    CtmStore* store_ = nullptr;
    bool japanese_ = false;
    const std::vector<TmPair>* pairs_ = nullptr;
    const std::vector<std::vector<TmToken>>* sourceTokens_ = nullptr;
    const std::vector<std::string>* queries_ = nullptr;
};

TEST_P(TmSearchOracle, ExactFindsEverySameSource) {
    CtmSearcher searcher(*store_);
    for (const std::string& query : *queries_) {
        std::vector<int64_t> expected;
        for (auto it = pairs_->rbegin(); it != pairs_->rend(); ++it) {
            if (TmNormalize(it->source) == TmNormalize(query)) {
                expected.push_back(it->id);
            }
        }
        std::vector<TmHit> hits;
        ASSERT_EQ(searcher.SearchExact(query, &hits), kTmOk);
        EXPECT_EQ(Ids(hits), expected) << query;
    }
    // Case and spacing do not matter.
    std::vector<TmHit> hits;
    ASSERT_EQ(searcher.SearchExact("  " + AsciiLower((*pairs_)[5].source) + " ", &hits), kTmOk);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.back().pair.source, (*pairs_)[5].source);
}

TEST_P(TmSearchOracle, KeywordFindsNewestContainingPairs) {
    CtmSearcher searcher(*store_);
    TmPairGenerator generator(11);
    for (int q = 0; q < 30; ++q) {
        // Pieces of real sources and translations, one to eight characters.
        const TmPair& pair = (*pairs_)[generator.Next() % pairs_->size()];
        const std::string& text = q % 2 == 0 ? pair.source : pair.target;
        bool wide = static_cast<unsigned char>(text[0]) >= 0x80;
        size_t length = (1 + q % 8) * (wide ? 3 : 1);
        size_t start = wide ? 3 * (generator.Next() % (text.size() / 3 - 1))
                            : generator.Next() % (text.size() - 2);
        std::string keyword = text.substr(start, std::min(length, text.size() - start));
        if (!wide && q % 3 == 0) {
            keyword = AsciiLower(keyword);
            std::transform(keyword.begin(), keyword.begin() + 1, keyword.begin(), ::toupper);
        }
        std::vector<int64_t> expected;
        for (auto it = pairs_->rbegin(); it != pairs_->rend() && expected.size() < 25; ++it) {
            std::string lowered = AsciiLower(keyword);
            if (AsciiLower(it->source).find(lowered) != std::string::npos ||
                AsciiLower(it->target).find(lowered) != std::string::npos) {
                expected.push_back(it->id);
            }
        }
        std::vector<TmHit> hits;
        ASSERT_EQ(searcher.SearchKeyword(keyword, 25, &hits), kTmOk);
        EXPECT_EQ(Ids(hits), expected) << "[" << keyword << "]";
        EXPECT_FALSE(expected.empty());
    }
}

TEST_P(TmSearchOracle, SimilarGivesTheTopByScore) {
    CtmSimilarSearch search(*store_);
    // Every third query: near copies with one to five edits, a source as it
    // stands and an unrelated sentence are all among them.
    for (int minScore : {60, 85}) {
        for (size_t q = 0; q < queries_->size(); q += 3) {
            const std::string& query = (*queries_)[q];
            std::vector<TmHit> expected = BruteSimilar(query, 10, minScore);
            std::vector<TmHit> hits;
            ASSERT_EQ(search.Search(query, 10, minScore, &hits), kTmOk);
            ASSERT_EQ(Ids(hits), Ids(expected)) << minScore << " " << query;
            for (size_t i = 0; i < hits.size(); ++i) {
                EXPECT_EQ(hits[i].score, expected[i].score);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothDirections, TmSearchOracle,
                         ::testing::Values(kTmLangEnglish, kTmLangJapanese));

using ScoredIds = std::vector<std::pair<int, int64_t>>;  // score, id; best first

// The top k of scoring every source, for the similar search to agree with.
ScoredIds SimilarByScoringEvery(const std::map<int64_t, std::string>& sources,
                                const std::string& query, size_t k, int minScore) {
    std::vector<TmToken> tokens = TmTokenize(query);
    ScoredIds all;
    for (const auto& [id, source] : sources) {
        int score = TmSimilarity(tokens, TmTokenize(source));
        if (score >= minScore) {
            all.emplace_back(score, id);
        }
    }
    std::sort(all.rbegin(), all.rend());
    all.resize(std::min(all.size(), k));
    return all;
}

ScoredIds ScoredIdsOf(const std::vector<TmHit>& hits) {
    ScoredIds found;
    for (const TmHit& hit : hits) {
        found.emplace_back(hit.score, hit.pair.id);
    }
    return found;
}

// Random memories over a few words, so that most pairs share tokens with a
// query and many scores tie: the pruning of candidates must never lose one
// of the top k. Pairs are added in transactions and some deleted meanwhile.
TEST(TmSimilarSearch, TopKEqualsBruteForceOnRandomMemories) {
    const char* const words[] = {"a", "b", "c", "d", "e", "f", "g", "h", "x", "y", ",", "."};
    for (uint64_t seed : {1u, 3u}) {
        TempDir dir;
        CtmStore store;
        ASSERT_EQ(store.Create(dir.File("r.tmdb"), "r", kTmLangEnglish), kTmOk);
        TmPairGenerator random(seed);
        auto sentence = [&] {
            std::string text;
            size_t length = 1 + random.Next() % (seed == 3 ? 30 : 10);
            for (size_t i = 0; i < length; ++i) {
                text += std::string(i > 0 ? " " : "") + words[random.Next() % (seed + 9)];
            }
            return text;
        };
        std::map<int64_t, std::string> sources;
        for (int batch = 0; batch < 4; ++batch) {
            ASSERT_EQ(store.Begin(), kTmOk);
            for (int i = 0; i < 250; ++i) {
                std::string source = sentence();
                int64_t id = 0;
                if (store.AddPair(source, "t" + std::to_string(i), "r", i, &id) == kTmOk) {
                    sources[id] = source;
                }
                if (i % 40 == 39) {
                    auto victim = sources.begin();
                    std::advance(victim, random.Next() % sources.size());
                    ASSERT_EQ(store.DeletePair(victim->first), kTmOk);
                    sources.erase(victim);
                }
            }
            ASSERT_EQ(store.Commit(), kTmOk);
        }
        CtmSimilarSearch search(store);
        for (int q = 0; q < 40; ++q) {
            std::string query = sentence();
            size_t k = std::vector<size_t>{1, 3, 10, 25}[q % 4];
            int minScore = std::vector<int>{20, 45, 70, 90, 100}[q % 5];
            std::vector<TmHit> hits;
            ASSERT_EQ(search.Search(query, k, minScore, &hits), kTmOk);
            EXPECT_EQ(ScoredIdsOf(hits), SimilarByScoringEvery(sources, query, k, minScore))
                << "seed " << seed << " k " << k << " min " << minScore << " [" << query << "]";
        }
    }
}

// After the first search lists the pairs' tokens, pairs deleted from the
// middle and the newest (its number given again), pairs added since (until
// the lists are made anew) and sentences of more tokens than a count holds
// are all answered as scoring every pair answers them.
TEST(TmSimilarSearch, ListedMemoriesAnswerChangesAndLongSentences) {
    TempDir dir;
    CtmStore store;
    ASSERT_EQ(store.Create(dir.File("l.tmdb"), "l", kTmLangEnglish), kTmOk);
    TmPairGenerator random(11);
    const char* const words[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "."};
    auto sentence = [&](size_t length) {
        std::string text;
        for (size_t i = 0; i < length; ++i) {
            text += std::string(i > 0 ? " " : "") + words[random.Next() % 12];
        }
        return text;
    };
    std::map<int64_t, std::string> sources;
    int added = 0;
    auto add = [&](const std::string& source) {
        int64_t id = 0;
        ASSERT_EQ(store.AddPair(source, "t" + std::to_string(++added), "l", 0, &id), kTmOk);
        sources[id] = source;
    };
    ASSERT_EQ(store.Begin(), kTmOk);
    for (int i = 0; i < 600; ++i) {
        add(sentence(i % 50 == 0 ? 280 + i % 7 : 1 + random.Next() % 14));
    }
    ASSERT_EQ(store.Commit(), kTmOk);
    CtmSimilarSearch search(store);
    // The first query is the newest pair's source, whose words no list holds.
    auto agree = [&](const char* when) {
        for (int q = 0; q < 12; ++q) {
            std::string query = q == 0       ? sources.rbegin()->second
                                : q % 4 == 0 ? sentence(300)
                                             : sentence(2 + random.Next() % 12);
            int minScore = std::vector<int>{20, 50, 75}[q % 3];
            std::vector<TmHit> hits;
            ASSERT_EQ(search.Search(query, 10, minScore, &hits), kTmOk);
            EXPECT_EQ(ScoredIdsOf(hits), SimilarByScoringEvery(sources, query, 10, minScore))
                << when << " min " << minScore << " [" << query << "]";
        }
    };
    ASSERT_NO_FATAL_FAILURE(agree("listed"));
    for (int64_t victim : {int64_t{17}, int64_t{300}, sources.rbegin()->first}) {
        ASSERT_EQ(store.DeletePair(victim), kTmOk);
        sources.erase(victim);
    }
    add("y z");
    ASSERT_NO_FATAL_FAILURE(agree("newest deleted"));
    for (int i = 0; i < 40; ++i) {
        add(sentence(1 + random.Next() % 14));
    }
    add("x y");
    ASSERT_NO_FATAL_FAILURE(agree("changed"));
    for (int i = 0; i < 400; ++i) {
        add(sentence(i % 50 == 0 ? 290 : 1 + random.Next() % 14));
    }
    add("w x");
    ASSERT_NO_FATAL_FAILURE(agree("listed again"));
}

// A memory of count sources made in one transaction, its token cache saved;
// the sources by id.
void MakeSavedMemory(const std::string& path, int count, const std::function<std::string()>& next,
                     std::map<int64_t, std::string>* sources) {
    CtmStore store;
    ASSERT_EQ(store.Create(path, "m", kTmLangEnglish), kTmOk);
    ASSERT_EQ(store.Begin(), kTmOk);
    for (int i = 0; i < count; ++i) {
        int64_t id = 0;
        const std::string source = next();
        ASSERT_EQ(store.AddPair(source, "t" + std::to_string(i), "s", 0, &id), kTmOk);
        (*sources)[id] = source;
    }
    ASSERT_EQ(store.Commit(), kTmOk);
    ASSERT_EQ(store.SaveTokenCache(), kTmOk);
}

// A memory of sentences of one to twelve of a dozen tokens, which many
// sources share, in a folder of its own, its token cache saved.
struct FewWordMemory {
    FewWordMemory(uint64_t seed, int count) : random(seed), path(dir.File("m.tmdb")) {
        MakeSavedMemory(
            path, count, [this] { return Sentence(); }, &sources);
    }
    std::string Sentence() {
        const char* const words[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "."};
        std::string text;
        for (size_t i = 0, length = 1 + random.Next() % 12; i < length; ++i) {
            text += std::string(i > 0 ? " " : "") + words[random.Next() % 12];
        }
        return text;
    }

    // Each query's answer is the top ten of scoring every source.
    void Agree(CtmStore& store, const std::vector<std::string>& queries, const std::string& when) {
        CtmSimilarSearch search(store);
        for (const std::string& query : queries) {
            std::vector<TmHit> hits;
            ASSERT_EQ(search.Search(query, 10, 30, &hits), kTmOk) << when;
            EXPECT_EQ(ScoredIdsOf(hits), SimilarByScoringEvery(sources, query, 10, 30))
                << when << " [" << query << "]";
        }
    }

    TempDir dir;
    TmPairGenerator random;
    std::string path;
    std::map<int64_t, std::string> sources;  // by id
};

// A memory whose tokens were saved in its file is searched after the next
// open from that saved form and the pairs added since, without reading
// every pair again; pairs deleted since (from the middle, and the newest,
// whose number the next pair takes again) are gone from the answers, also
// when read without writing.
TEST(TmSimilarSearch, ASavedCacheAnswersWithTheChangesMadeSince) {
    FewWordMemory memory(31, 600);
    int added = 600;
    auto add = [&](CtmStore& store, const std::string& source) {
        int64_t id = 0;
        ASSERT_EQ(store.AddPair(source, "t" + std::to_string(++added), "s", 0, &id), kTmOk);
        memory.sources[id] = source;
    };
    std::vector<std::string> queries;
    {
        CtmStore store;
        ASSERT_EQ(store.Open(memory.path, false), kTmOk);
        const int64_t newest = memory.sources.rbegin()->first;
        for (int64_t victim : {int64_t{17}, int64_t{300}, newest - 1, newest}) {
            queries.push_back(memory.sources[victim]);
            ASSERT_EQ(store.DeletePair(victim), kTmOk);
            memory.sources.erase(victim);
        }
        ASSERT_NO_FATAL_FAILURE(add(store, "y z"));
        ASSERT_EQ(memory.sources.rbegin()->first, newest - 1);
        for (int i = 0; i < 5; ++i) {
            ASSERT_NO_FATAL_FAILURE(add(store, memory.Sentence()));
        }
    }
    queries.insert(queries.end(),
                   {"y z", memory.sources.rbegin()->second, memory.Sentence(), memory.Sentence()});
    auto agree = [&](CtmStore& store, const char* when) {
        memory.Agree(store, queries, when);
        // Only the pairs added since were read one by one.
        EXPECT_LE(store.TokenCache().Unsaved(), 6u) << when;
    };
    for (bool readOnly : {false, true}) {
        CtmStore store;
        ASSERT_EQ(store.Open(memory.path, readOnly), kTmOk);
        ASSERT_NO_FATAL_FAILURE(agree(store, readOnly ? "read-only" : "writable"));
    }
}

// The saved form's head (layout, places, tokens, numbers, lists kept) and
// its bytes, all in row 1 for a small memory: the ids, the starts, the
// tokens (two bytes each), the token id of each number, then the lists,
// whose first array is the repeats of each number (four bytes each).
using SavedHead = std::array<int64_t, 5>;
constexpr int64_t kLayoutBefore = 0x746d73310001;

SavedHead HeadOf(sqlite3* db) {
    SavedHead head{};
    CtmStatement read(db, "SELECT bytes FROM saved_tokens WHERE part = 0");
    EXPECT_EQ(read.Step(), SQLITE_ROW);
    EXPECT_EQ(read.Blob(0).size(), sizeof head);
    std::memcpy(head.data(), read.Blob(0).data(), sizeof head);
    return head;
}

void SetHead(sqlite3* db, const SavedHead& head) {
    CtmStatement write(db, "UPDATE saved_tokens SET bytes = ? WHERE part = 0");
    EXPECT_EQ(
        write.BindBlob(1, std::string_view(reinterpret_cast<const char*>(head.data()), sizeof head))
            .Step(),
        SQLITE_DONE);
}

std::string RowBytes(sqlite3* db) {
    CtmStatement read(db, "SELECT bytes FROM saved_tokens WHERE part = 1");
    EXPECT_EQ(read.Step(), SQLITE_ROW);
    return std::string(read.Blob(0));
}

void SetRowBytes(sqlite3* db, const std::string& bytes) {
    CtmStatement write(db, "UPDATE saved_tokens SET bytes = ? WHERE part = 1");
    EXPECT_EQ(write.BindBlob(1, bytes).Step(), SQLITE_DONE);
}

template <typename Value>
void PutAt(sqlite3* db, uint64_t offset, Value value) {
    std::string bytes = RowBytes(db);
    ASSERT_LE(offset + sizeof value, bytes.size());
    std::memcpy(bytes.data() + offset, &value, sizeof value);
    SetRowBytes(db, bytes);
}

// Where the arrays of row 1 start.
uint64_t StartsAt(const SavedHead& head) {
    return static_cast<uint64_t>(head[1]) * 8;
}
uint64_t TokensAt(const SavedHead& head) {
    return StartsAt(head) + static_cast<uint64_t>(head[1] + 1) * 8;
}
uint64_t ListsAt(const SavedHead& head) {
    return TokensAt(head) + static_cast<uint64_t>(head[2]) * 2 + static_cast<uint64_t>(head[3]) * 8;
}

// The form as the build before wrote it: every token in four bytes.
void WidenToLayoutBefore(sqlite3* db) {
    SavedHead head = HeadOf(db);
    const std::string bytes = RowBytes(db);
    std::string wide = bytes.substr(0, TokensAt(head));
    for (int64_t at = 0; at < head[2]; ++at) {
        uint16_t narrow = 0;
        std::memcpy(&narrow, bytes.data() + TokensAt(head) + at * 2, sizeof narrow);
        const uint32_t number = narrow;
        wide.append(reinterpret_cast<const char*>(&number), sizeof number);
    }
    wide += bytes.substr(TokensAt(head) + static_cast<uint64_t>(head[2]) * 2);
    SetRowBytes(db, wide);
    head[0] = kLayoutBefore;
    SetHead(db, head);
}

// The form in the layout before, four bytes a token, cut where its lists
// start, which are made to the places and numbers it holds: a form given
// more of either leaves them out.
std::string WideFormWithoutLists(sqlite3* db, SavedHead* head) {
    WidenToLayoutBefore(db);
    *head = HeadOf(db);
    const uint64_t listsAt = TokensAt(*head) + static_cast<uint64_t>((*head)[2]) * 4 +
                             static_cast<uint64_t>((*head)[3]) * 8;
    (*head)[4] = 0;
    return RowBytes(db).substr(0, listsAt);
}

// The form with count more numbers, whose token ids all share slot 0 under
// a hash known beforehand, the golden ratio's (the id times its multiplier,
// shifted right by 32), which the numbering once used: taking each probed
// through all those before, 5 * 10^9 steps for 100,000. In the layout
// before, as the numbers outgrow two bytes a token.
void AddIdsAimedAtOneSlot(sqlite3* db, int64_t count) {
    SavedHead head;
    std::string bytes = WideFormWithoutLists(db, &head);
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    // Newton's steps for the inverse modulo 2^64, each doubling the bits
    // right: three to begin with.
    uint64_t inverse = kMultiplier;
    for (int step = 0; step < 5; ++step) {
        inverse *= 2 - kMultiplier * inverse;
    }
    for (int64_t k = 1; k <= count; ++k) {
        const uint64_t id = static_cast<uint64_t>(k) * inverse;
        bytes.append(reinterpret_cast<const char*>(&id), sizeof id);
    }
    SetRowBytes(db, bytes);
    head[3] += count;
    SetHead(db, head);
}

// The form with count more places, without tokens, listed as deleted
// since, and one more after them, a pair the memory holds without tokens,
// so that none is the newest, dropped from the end. Their ids are
// multiples of the last two bucket counts the
// standard library's set takes as it grows to count ids: under the standard
// hash of an integer, the integer itself, all of them fall in one bucket,
// and each one noted goes through all those before, minutes for 170,000.
void AddDeletedIdsAimedAtOneBucket(sqlite3* db, int64_t count) {
    std::vector<size_t> buckets{0};
    std::unordered_set<int64_t> growing;
    for (int64_t id = 0; id < count; ++id) {
        growing.insert(id);
        if (growing.bucket_count() != buckets.back()) {
            buckets.push_back(growing.bucket_count());
        }
    }
    ASSERT_GE(buckets.size(), 3u);
    const auto step = static_cast<int64_t>(buckets.back() * buckets[buckets.size() - 2]);
    SavedHead head;
    const std::string bytes = WideFormWithoutLists(db, &head);
    std::string ids = bytes.substr(0, StartsAt(head));
    std::string starts = bytes.substr(StartsAt(head), TokensAt(head) - StartsAt(head));
    const std::string end = starts.substr(starts.size() - sizeof(uint64_t));
    CtmStatement note(db, "INSERT INTO saved_removed(id) VALUES(?)");
    for (int64_t k = 1; k <= count + 1; ++k) {
        const int64_t id = k * step;
        ids.append(reinterpret_cast<const char*>(&id), sizeof id);
        starts += end;
        if (k <= count) {
            ASSERT_EQ(note.Reset().Bind(1, id).Step(), SQLITE_DONE);
        }
    }
    SetRowBytes(db, ids + starts + bytes.substr(TokensAt(head)));
    head[1] += count + 1;
    SetHead(db, head);
    const int64_t newest = (count + 1) * step;
    CtmStatement pair(db,
                      "INSERT INTO pairs(id, source, target, norm, hash, created, changed, origin) "
                      "VALUES(?, '', 't', '', 0, 0, 0, 's')");
    CtmStatement tokens(db, "INSERT INTO pair_tokens(id, tokens) VALUES(?, x'')");
    ASSERT_EQ(pair.Bind(1, newest).Step(), SQLITE_DONE);
    ASSERT_EQ(tokens.Bind(1, newest).Step(), SQLITE_DONE);
}

// A saved form with damaged counts or bytes, or that SQLite cannot read,
// opened for writing and read-only, answers as the intact memory, its pairs
// read one by one, without asking for more memory than the file holds, its
// first search taking no more than a moment; where the file may be written
// the form is saved anew and taken at the next open. A form of the layout
// before is taken as it is and saved anew in this one. A pair registered
// after the damage is found at 100 % by the next search, and the newest
// sentence before it does not answer with it.
TEST(TmSimilarSearch, ADamagedSavedCacheAnswersAsTheIntactMemory) {
    FewWordMemory memory(47, 400);
    const std::vector<std::string> queries = {"a b", memory.sources.begin()->second,
                                              memory.sources.rbegin()->second, memory.Sentence()};
    using Damage = std::function<void(sqlite3*, SavedHead&)>;
    auto field = [](size_t index, int64_t value) -> Damage {
        return [=](sqlite3* db, SavedHead& head) {
            head[index] = value;
            SetHead(db, head);
        };
    };
    auto off = [](size_t index, int64_t by) -> Damage {
        return [=](sqlite3* db, SavedHead& head) {
            head[index] += by;
            SetHead(db, head);
        };
    };
    auto sql = [](const char* change) -> Damage {
        return [=](sqlite3* db, SavedHead&) { ASSERT_EQ(TmExec(db, change), SQLITE_OK) << change; };
    };
    auto newestId = [](std::function<int64_t(int64_t)> change) -> Damage {
        return [=](sqlite3* db, SavedHead& head) {
            int64_t id = 0;
            std::memcpy(&id, RowBytes(db).data() + StartsAt(head) - 8, sizeof id);
            PutAt(db, StartsAt(head) - 8, change(id));
        };
    };
    const int64_t huge40 = int64_t{1} << 40;
    const int64_t huge61 = int64_t{1} << 61;
    // Whether the form is taken rather than passed over.
    enum class Taken { never, always, whereWritable };
    const struct {
        const char* name;
        Damage damage;
        Taken taken;
    } cases[] = {
        {"head of another layout", field(0, 0x746d73310003), Taken::never},
        {"head cut short", sql("UPDATE saved_tokens SET bytes = x'00' WHERE part = 0"),
         Taken::never},
        {"head of zeros", sql("UPDATE saved_tokens SET bytes = zeroblob(40) WHERE part = 0"),
         Taken::never},
        {"places 2^40", field(1, huge40), Taken::never},
        {"places 2^61", field(1, huge61), Taken::never},
        {"places -1", field(1, -1), Taken::never},
        {"places one more", off(1, 1), Taken::never},
        {"tokens 0x10000000", field(2, 0x10000000), Taken::never},
        {"tokens 2^61", field(2, huge61), Taken::never},
        {"tokens one fewer", off(2, -1), Taken::never},
        {"numbers 0x10000000", field(3, 0x10000000), Taken::never},
        {"numbers 2^32 - 1", field(3, UINT32_MAX), Taken::never},
        {"numbers 2^61", field(3, huge61), Taken::never},
        {"numbers one more", off(3, 1), Taken::never},
        {"lists neither kept nor not", field(4, 2), Taken::never},
        {"lists said missing", field(4, 0), Taken::never},
        {"bytes cut", sql("UPDATE saved_tokens SET bytes = x'00' WHERE part = 1"), Taken::never},
        {"a row too many", sql("INSERT INTO saved_tokens(part, bytes) VALUES(2, x'00')"),
         Taken::never},
        {"a start falls",
         [](sqlite3* db, SavedHead& head) { PutAt(db, StartsAt(head) + 8, uint64_t{1} << 62); },
         Taken::never},
        {"a token beyond the numbers",
         [](sqlite3* db, SavedHead& head) { PutAt(db, TokensAt(head), uint16_t{0xFFFF}); },
         Taken::never},
        {"a number repeated 2^32 - 1 times",
         [](sqlite3* db, SavedHead& head) { PutAt(db, ListsAt(head), uint32_t{UINT32_MAX}); },
         Taken::never},
        {"a number repeated 2^28 times",
         [](sqlite3* db, SavedHead& head) { PutAt(db, ListsAt(head), uint32_t{1} << 28); },
         Taken::never},
        {"the newest id one the memory does not hold",
         [](sqlite3* db, SavedHead& head) { PutAt(db, StartsAt(head) - 8, int64_t{1} << 40); },
         Taken::never},
        {"the first id INT64_MIN", [](sqlite3* db, SavedHead&) { PutAt(db, 0, INT64_MIN); },
         Taken::never},
        // Forms that hold together but name ids the memory gives to the
        // next pairs, or hide one it holds.
        {"the newest id one more", newestId([](int64_t id) { return id + 1; }), Taken::never},
        {"the newest id with bit 62 flipped",
         newestId([](int64_t id) { return id ^ (int64_t{1} << 62); }), Taken::never},
        {"a pair held listed as deleted",
         sql("INSERT INTO saved_removed(id) SELECT min(id) FROM pairs"), Taken::never},
        {"the layout before", [](sqlite3* db, SavedHead&) { WidenToLayoutBefore(db); },
         Taken::always},
        {"100,000 token ids aimed at one slot",
         [](sqlite3* db, SavedHead&) { AddIdsAimedAtOneSlot(db, 100000); }, Taken::always},
        {"170,000 deleted ids aimed at one bucket",
         [](sqlite3* db, SavedHead&) { AddDeletedIdsAimedAtOneBucket(db, 170000); }, Taken::always},
        // What SQLite cannot read is damage like any other.
        {"a root page of another kind, the pairs' index's",
         sql("PRAGMA writable_schema = ON; UPDATE sqlite_master SET rootpage = (SELECT rootpage "
             "FROM sqlite_master WHERE name = 'pairs_hash') WHERE name = 'saved_tokens'; PRAGMA "
             "writable_schema = RESET;"),
         Taken::never},
        {"a view that fails in place of the form",
         sql("CREATE TABLE kept AS SELECT * FROM saved_tokens; DROP TABLE saved_tokens; CREATE "
             "VIEW saved_tokens AS SELECT part, CASE part WHEN 0 THEN abs(-9223372036854775807 - "
             "1) ELSE bytes END AS bytes FROM kept;"),
         Taken::never},
        // A writable open makes the list of deleted pairs anew, empty; one
        // read-only cannot tell which pairs were deleted since. Of the layout
        // before, to be saved anew either way.
        {"the deleted pairs' list dropped",
         [](sqlite3* db, SavedHead&) {
             WidenToLayoutBefore(db);
             ASSERT_EQ(TmExec(db, "DROP TABLE saved_removed"), SQLITE_OK);
         },
         Taken::whereWritable},
    };
    for (const auto& [name, damage, form] : cases) {
        const std::string damaged = memory.dir.File("damaged.tmdb");
        std::filesystem::copy_file(memory.path, damaged,
                                   std::filesystem::copy_options::overwrite_existing);
        {
            CtmStore store;
            ASSERT_EQ(store.Open(damaged, false), kTmOk);
            SavedHead head = HeadOf(store.Db());
            ASSERT_NO_FATAL_FAILURE(damage(store.Db(), head)) << name;
        }
        for (bool readOnly : {false, true}) {
            const std::string when = std::string(name) + (readOnly ? ", read-only" : ", writable");
            const bool taken = form == Taken::always || (form == Taken::whereWritable && !readOnly);
            const std::string path = memory.dir.File(readOnly ? "r.tmdb" : "w.tmdb");
            std::filesystem::copy_file(damaged, path,
                                       std::filesystem::copy_options::overwrite_existing);
            {
                CtmStore store;
                ASSERT_EQ(store.Open(path, readOnly), kTmOk) << when;
                // The form is taken, or the 400 pairs read, in milliseconds;
                // the 100,000 numbers in a few tenths of a second under the
                // sanitizers.
                const std::clock_t started = std::clock();
                std::vector<TmHit> hits;
                ASSERT_EQ(CtmSimilarSearch(store).Search(queries.front(), 10, 30, &hits), kTmOk)
                    << when;
                ASSERT_LT(std::clock() - started, 2 * CLOCKS_PER_SEC) << when << ": processor time";
                memory.Agree(store, queries, when);
                // The renewal below runs only for a form not this build's.
                ASSERT_TRUE(store.TokenCache().Stale()) << when;
                EXPECT_EQ(store.TokenCache().Unsaved(), taken ? 0 : memory.sources.size()) << when;
                // The save runs beside the searches, which answer while it
                // holds the file.
                if (readOnly) {
                    // A form passed over that cannot be saved anew is told,
                    // naming the file, once an open.
                    testing::internal::CaptureStderr();
                    store.RenewTokenCache();
                    store.RenewTokenCache();
                    const std::string told = testing::internal::GetCapturedStderr();
                    EXPECT_EQ(told.find(path) != std::string::npos, !taken) << when << ": " << told;
                    EXPECT_EQ(told.find(path), told.rfind(path)) << when << ": told once";
                }
                std::promise<void> saving;
                std::promise<void> searched;
                store.SetRenewalHook([&] {
                    saving.set_value();
                    searched.get_future().wait();
                });
                store.RenewTokenCache();
                if (!readOnly) {
                    saving.get_future().wait();
                    memory.Agree(store, queries, when + ", while saved anew");
                    searched.set_value();
                }
                EXPECT_EQ(store.WaitRenewal(), kTmOk) << when;
                memory.Agree(store, queries, when + ", saved anew");
                EXPECT_FALSE(store.TokenCache().Stale() && !readOnly) << when;
            }
            // Saved anew where it may be written; read-only, left as it was.
            CtmStore store;
            ASSERT_EQ(store.Open(path, true), kTmOk) << when;
            memory.Agree(store, queries, when + ", opened again");
            // What could not be read was left aside, not freed along its
            // damaged pages, and the file rewritten.
            CtmStatement check(store.Db(), "PRAGMA integrity_check");
            EXPECT_TRUE(readOnly || (check.Step() == SQLITE_ROW && check.Text(0) == "ok")) << when;
            EXPECT_EQ(store.TokenCache().Stale(), readOnly) << when;
            EXPECT_EQ(store.TokenCache().Unsaved(), readOnly && !taken ? memory.sources.size() : 0)
                << when;
        }
        const std::string registered = memory.dir.File("registered.tmdb");
        std::filesystem::copy_file(damaged, registered,
                                   std::filesystem::copy_options::overwrite_existing);
        int64_t id = 0;
        {
            CtmStore store;
            ASSERT_EQ(store.Open(registered, false), kTmOk) << name;
            ASSERT_EQ(store.AddPair("x y z", "registered", "s", 0, &id), kTmOk) << name;
        }
        for (bool readOnly : {false, true}) {
            const std::string when =
                std::string(name) + ", registered, " + (readOnly ? "read-only" : "writable");
            CtmStore store;
            ASSERT_EQ(store.Open(registered, readOnly), kTmOk) << when;
            CtmSimilarSearch search(store);
            std::vector<TmHit> hits;
            ASSERT_EQ(search.Search("x y z", 10, 30, &hits), kTmOk) << when;
            EXPECT_EQ(ScoredIdsOf(hits), (ScoredIds{{100, id}})) << when;
            ASSERT_EQ(search.Search(memory.sources.rbegin()->second, 10, 30, &hits), kTmOk) << when;
            EXPECT_TRUE(std::none_of(hits.begin(), hits.end(), [&](const TmHit& hit) {
                return hit.pair.id == id;
            })) << when;
        }
    }
}

// A renewal that fails by an exception (the memory running out as it reads
// the pairs anew) fails as a save: the program goes on, the memory answers
// as before, and its form is left to be saved anew by a later open.
TEST(TmSimilarSearch, ARenewalThatThrowsFailsAsASave) {
    FewWordMemory memory(59, 300);
    {
        CtmStore store;
        ASSERT_EQ(store.Open(memory.path, false), kTmOk);
        WidenToLayoutBefore(store.Db());
    }
    const std::vector<std::string> queries = {"a b", memory.Sentence()};
    CtmStore store;
    ASSERT_EQ(store.Open(memory.path, false), kTmOk);
    memory.Agree(store, queries, "before the renewal");
    ASSERT_TRUE(store.TokenCache().Stale());
    store.SetRenewalHook([] { throw std::bad_alloc(); });
    store.RenewTokenCache();
    EXPECT_EQ(store.WaitRenewal(), kTmErrDatabase);
    memory.Agree(store, queries, "after the renewal failed");
    EXPECT_TRUE(store.TokenCache().Stale());
    store.Close();
    ASSERT_EQ(store.Open(memory.path, true), kTmOk);
    memory.Agree(store, queries, "opened again");
    EXPECT_TRUE(store.TokenCache().Stale());
}

// A token cache saved where many pages were freed before (the form it
// replaces among them) would lie scattered over them, and a first search
// with the file's pages not cached would read it page by page from
// everywhere: the file is rewritten in order once the save commits, beside
// the searches, which answer while it runs and after it as before.
int64_t FreePages(CtmStore& store) {
    CtmStatement count(store.Db(), "PRAGMA freelist_count");
    EXPECT_EQ(count.Step(), SQLITE_ROW);
    return count.Int(0);
}

// Frees some 5,000 pages, more than a save of the token cache may take
// without the file being rewritten in order after it.
int FreeManyPages(CtmStore& store) {
    return TmExec(store.Db(),
                  "CREATE TABLE freed(bytes BLOB); INSERT INTO freed VALUES(zeroblob(20000000));"
                  "DROP TABLE freed;");
}

TEST(TmSimilarSearch, ASaveIntoFreedPagesLeavesTheFileInOrder) {
    FewWordMemory memory(53, 300);
    CtmStore store;
    ASSERT_EQ(store.Open(memory.path, false), kTmOk);
    ASSERT_EQ(FreeManyPages(store), SQLITE_OK);
    ASSERT_GT(FreePages(store), 4000);
    int64_t id = 0;
    ASSERT_EQ(store.AddPair("a b c", "t", "s", 0, &id), kTmOk);
    memory.sources[id] = "a b c";
    ASSERT_NO_FATAL_FAILURE(memory.Agree(store, {"a b", "a b c d"}, "before the save"));
    std::promise<void> running;
    std::promise<void> searched;
    store.SetCompactionHook([&] {
        running.set_value();
        searched.get_future().wait();
    });
    ASSERT_EQ(store.SaveTokenCache(), kTmOk);
    running.get_future().wait();
    memory.Agree(store, {"a b", "a b c d"}, "while the file is rewritten");
    searched.set_value();
    ASSERT_TRUE(store.WaitCompaction());
    EXPECT_EQ(FreePages(store), 0);
    memory.Agree(store, {"a b", "a b c d"}, "after the save");
    store.Close();
    ASSERT_EQ(store.Open(memory.path, true), kTmOk);
    memory.Agree(store, {"a b", "a b c d"}, "opened again");
    EXPECT_EQ(store.TokenCache().Unsaved(), 0u);
}

// A rewriting in order cut short, here by the program's end as it runs (a
// close stops it the same way), is owed in the file: the next writable open
// does it beside the searches, and the one after finds nothing owed; a
// read-only open leaves it to a writable one.
TEST(TmSimilarSearch, ARewritingCutShortIsDoneAtTheNextWritableOpen) {
    FewWordMemory memory(67, 300);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CtmStore store;
        if (store.Open(memory.path, false) != kTmOk || FreeManyPages(store) != SQLITE_OK ||
            store.AddPair("a b c", "t", "s", 0, nullptr) != kTmOk) {
            _exit(1);
        }
        store.SetCompactionHook([] { _exit(0); });
        store.SaveTokenCache();
        store.WaitCompaction();
        _exit(2);  // no rewriting ran
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::vector<std::string> queries = {"a b", "a b c d"};
    {
        CtmStore store;
        ASSERT_EQ(store.Open(memory.path, true), kTmOk);
        memory.sources[store.Count()] = "a b c";
        EXPECT_FALSE(store.Unordered());
        memory.Agree(store, queries, "read-only");
        EXPECT_GT(FreePages(store), 4000);
    }
    {
        CtmStore store;
        ASSERT_EQ(store.Open(memory.path, false), kTmOk);
        EXPECT_TRUE(store.Unordered());
        memory.Agree(store, queries, "writable");
        ASSERT_TRUE(store.WaitCompaction());
        EXPECT_EQ(FreePages(store), 0);
    }
    CtmStore store;
    ASSERT_EQ(store.Open(memory.path, false), kTmOk);
    EXPECT_FALSE(store.Unordered());
    memory.Agree(store, queries, "opened again");
    EXPECT_EQ(store.TokenCache().Unsaved(), 0u);
}

// The token cache's save anew and the rewriting in order run on connections
// of their own, on the file the store opened: a member who exchanges the
// memory's folder for a folder of the user's after the open, or renames
// another file in the memory's place, has neither written to that file.
TEST(TmSimilarSearch, WorkBesideTheSearchesKeepsToTheFileOpened) {
    for (const bool renewal : {true, false}) {
        for (const bool exchange : {true, false}) {
            const std::string when = std::string(renewal ? "renewal" : "rewriting") +
                                     (exchange ? ", folder exchanged" : ", file renamed in place");
            FewWordMemory memory(61, 300);
            {
                CtmStore store;
                ASSERT_EQ(store.Open(memory.path, false), kTmOk);
                WidenToLayoutBefore(store.Db());
                ASSERT_EQ(TmExec(store.Db(),
                                 "CREATE TABLE freed(bytes BLOB);"
                                 "INSERT INTO freed VALUES(zeroblob(2000000)); DROP TABLE freed;"),
                          SQLITE_OK);
            }
            namespace fs = std::filesystem;
            fs::create_directory(memory.dir.Path() / "team");
            fs::create_directory(memory.dir.Path() / "mine");
            fs::rename(memory.path, memory.dir.File("team/m.tmdb"));
            fs::copy_file(memory.dir.File("team/m.tmdb"), memory.dir.File("mine/m.tmdb"));
            CtmStore store;
            ASSERT_EQ(store.Open(memory.dir.File("team/m.tmdb"), false), kTmOk) << when;
            memory.Agree(store, {"a b"}, when);
            ASSERT_TRUE(store.TokenCache().Stale()) << when;
            if (exchange) {
                ASSERT_EQ(renameat2(AT_FDCWD, memory.dir.File("team").c_str(), AT_FDCWD,
                                    memory.dir.File("mine").c_str(), RENAME_EXCHANGE),
                          0);
            } else {
                fs::rename(memory.dir.File("mine/m.tmdb"), memory.dir.File("team/m.tmdb"));
            }
            // The user's file bears the name team/m.tmdb now.
            const std::string users = memory.dir.Read("team/m.tmdb");
            bool done = false;
            if (renewal) {
                store.RenewTokenCache();
                done = store.WaitRenewal() == kTmOk;
            } else {
                store.Compact();
                done = store.WaitCompaction();
            }
            EXPECT_EQ(done, exchange) << when;
            store.Close();
            EXPECT_TRUE(memory.dir.Read("team/m.tmdb") == users) << when;
            if (exchange) {
                ASSERT_EQ(store.Open(memory.dir.File("mine/m.tmdb"), true), kTmOk) << when;
                memory.Agree(store, {"a b"}, when + ", opened again");
                EXPECT_NE(store.TokenCache().Stale(), renewal) << when;
                CtmStatement count(store.Db(), "PRAGMA freelist_count");
                ASSERT_EQ(count.Step(), SQLITE_ROW);
                EXPECT_TRUE(renewal || count.Int(0) == 0) << when;
            }
        }
    }
}

// The saved form keeps a token in two bytes while the numbers fit in them
// and in four beyond: a memory of more distinct tokens than that answers
// from its saved form as from scoring every pair.
TEST(TmSimilarSearch, ASavedCacheOfManyDistinctTokensAnswersAsScoringEvery) {
    TempDir dir;
    const std::string path = dir.File("wide.tmdb");
    // Each source shares half its words with the one before: 70,000 words.
    auto source = [](int pair, int changed) {
        std::string text;
        for (int word = 0; word < 100; ++word) {
            text += (word > 0 ? " w" : "w") +
                    std::to_string(word == changed ? 99999 : (pair * 50 + word) % 70000);
        }
        return text;
    };
    std::map<int64_t, std::string> sources;
    int pair = 0;
    ASSERT_NO_FATAL_FAILURE(MakeSavedMemory(
        path, 1400, [&] { return source(pair++, -1); }, &sources));
    CtmStore store;
    ASSERT_EQ(store.Open(path, true), kTmOk);
    CtmSimilarSearch search(store);
    for (const std::string& query : {source(700, 3), source(1399, 60), source(3, -1)}) {
        std::vector<TmHit> hits;
        ASSERT_EQ(search.Search(query, 10, 30, &hits), kTmOk);
        EXPECT_EQ(ScoredIdsOf(hits), SimilarByScoringEvery(sources, query, 10, 30));
    }
    EXPECT_EQ(store.TokenCache().Unsaved(), 0u);
    EXPECT_GT(store.TokenCache().Numbers(), 65536u);
}

// The search keeps every source's tokens in memory after its first run: what
// this store adds, deletes or rolls back afterwards, and what another
// connection commits to the file, are in the next answer.
TEST(TmSimilarSearch, AnswersFollowChangesMadeAfterTheFirstSearch) {
    TempDir dir;
    CtmStore store;
    ASSERT_EQ(store.Create(dir.File("m.tmdb"), "m", kTmLangEnglish), kTmOk);
    int64_t first = 0;
    ASSERT_EQ(store.AddPair("Open the file.", "t1", "u", 1, &first), kTmOk);
    CtmSimilarSearch search(store);
    auto found = [&](const std::string& query) {
        std::vector<TmHit> hits;
        EXPECT_EQ(search.Search(query, 10, 50, &hits), kTmOk) << query;
        std::vector<std::pair<int64_t, int>> answer;
        for (const TmHit& hit : hits) {
            answer.emplace_back(hit.pair.id, hit.score);
        }
        return answer;
    };
    using Answer = std::vector<std::pair<int64_t, int>>;
    EXPECT_EQ(found("Open the file."), (Answer{{first, 100}}));

    int64_t added = 0;
    ASSERT_EQ(store.AddPair("Close the file.", "t2", "u", 2, &added), kTmOk);
    EXPECT_EQ(found("Close the file."), (Answer{{added, 100}, {first, 75}}));

    // The newest pair deleted, its number given again to the next one.
    ASSERT_EQ(store.DeletePair(added), kTmOk);
    int64_t again = 0;
    ASSERT_EQ(store.AddPair("Print the file.", "t3", "u", 3, &again), kTmOk);
    EXPECT_EQ(found("Close the file."), (Answer{{again, 75}, {first, 75}}));
    ASSERT_EQ(store.DeletePair(first), kTmOk);
    EXPECT_EQ(found("Open the file."), (Answer{{again, 75}}));

    ASSERT_EQ(store.Begin(), kTmOk);
    ASSERT_EQ(store.AddPair("Save the file.", "t4", "u", 4, nullptr), kTmOk);
    ASSERT_EQ(store.Rollback(), kTmOk);
    EXPECT_EQ(found("Save the file."), (Answer{{again, 75}}));

    CtmStore other;
    ASSERT_EQ(other.Open(dir.File("m.tmdb"), false), kTmOk);
    int64_t elsewhere = 0;
    ASSERT_EQ(other.AddPair("Save the file.", "t5", "u", 5, &elsewhere), kTmOk);
    EXPECT_EQ(found("Save the file."), (Answer{{elsewhere, 100}, {again, 75}}));
}

// A first search stopped while it reads the memory's tokens finds nothing;
// the next one reads on from there and answers as a store that read all at
// once, with the pairs added and deleted in between.
TEST(TmSimilarSearch, AStoppedFirstReadingIsReadOnByTheNextSearch) {
    TempDir dir;
    CtmStore store;
    ASSERT_EQ(store.Create(dir.File("m.tmdb"), "m", kTmLangEnglish), kTmOk);
    TmPairGenerator generator(23);
    std::vector<std::string> sources;
    ASSERT_EQ(store.Begin(), kTmOk);
    for (int i = 0; i < 1500; ++i) {
        sources.push_back(i % 5 == 0 && i > 0 ? generator.Variant(sources.back(), false, 2)
                                              : generator.English());
        ASSERT_EQ(store.AddPair(sources.back(), "t" + std::to_string(i), "u", i, nullptr), kTmOk);
    }
    ASSERT_EQ(store.Commit(), kTmOk);

    std::atomic<bool> stop{true};
    std::vector<TmHit> hits;
    EXPECT_EQ(CtmSimilarSearch(store, &stop).Search(sources[3], 10, 20, &hits), kTmStopped);
    EXPECT_TRUE(hits.empty());
    EXPECT_FALSE(store.TokenCache().Loaded());
    ASSERT_EQ(store.DeletePair(4), kTmOk);
    ASSERT_EQ(store.AddPair(sources[3] + " again", "t", "u", 9, nullptr), kTmOk);

    stop = false;
    CtmStore whole;
    ASSERT_EQ(whole.Open(dir.File("m.tmdb"), true), kTmOk);
    for (size_t q : {3u, 4u, 700u, 1499u}) {
        std::vector<TmHit> expected;
        ASSERT_EQ(CtmSimilarSearch(whole).Search(sources[q], 10, 20, &expected), kTmOk);
        ASSERT_EQ(CtmSimilarSearch(store, &stop).Search(sources[q], 10, 20, &hits), kTmOk);
        EXPECT_EQ(Ids(hits), Ids(expected)) << q;
    }
    EXPECT_TRUE(store.TokenCache().Loaded());
}

// The scorer that compares token ids against the reference table over
// sequences on either side of the 64 tokens a machine word holds, and over
// several words; its cheaper bound is the longest common subsequence's.
TEST(TmSimilarSearch, QueryScorerAgreesWithTheTable) {
    TmPairGenerator random(5);
    auto sequence = [&](size_t length) {
        std::string text;
        for (size_t i = 0; i < length; ++i) {
            text += std::string(i > 0 ? " " : "") + static_cast<char>('a' + random.Next() % 6);
        }
        return TmTokenize(text);
    };
    TempDir dir;
    CtmStore store;
    ASSERT_EQ(store.Create(dir.File("s.tmdb"), "s", kTmLangEnglish), kTmOk);
    std::vector<std::vector<TmToken>> candidates;
    for (size_t m : {1u, 5u, 17u, 64u, 65u, 70u, 128u, 129u, 140u, 250u, 300u}) {
        candidates.push_back(sequence(m));
        std::string text;
        for (const TmToken& token : candidates.back()) {
            text += token.text + " ";
        }
        ASSERT_EQ(store.AddPair(text, "t", "s", 0, nullptr), kTmOk);
    }
    CtmTokenCache& cache = store.TokenCache();
    ASSERT_EQ(cache.Refresh(store.Db()), kTmOk);
    ASSERT_EQ(cache.Places(), candidates.size());
    for (size_t n : {0u, 1u, 2u, 17u, 63u, 64u, 65u, 90u, 128u, 130u, 200u, 256u, 257u}) {
        std::vector<TmToken> query = sequence(n);
        CtmQueryScorer scorer(TmTokenIds(query));
        for (size_t m : std::vector<size_t>{0, 1, 5, n, n + 3, 70, 140}) {
            std::vector<TmToken> candidate = sequence(m);
            EXPECT_EQ(scorer.Score(TmTokenIds(candidate)), TmSimilarity(query, candidate))
                << n << " " << m;
        }
        // In the cache's numbering, with the bound of the longest common
        // subsequence (the tokens TmDiffering leaves unmarked): with fewer
        // than 256 numbers each token has a class of its own. Side by side,
        // in groups of a few and of as many as go at once, in plain
        // registers and on every kind of vector the processor has, each
        // candidate's bound is its own.
        scorer.Number(cache);
        std::vector<const uint8_t*> classes;
        std::vector<size_t> lengths;
        for (size_t place = 0; place < cache.Places(); ++place) {
            const std::vector<TmToken>& candidate = candidates[place];
            const int score = scorer.Score(cache.Tokens(place), cache.Length(place));
            EXPECT_EQ(score, TmSimilarity(query, candidate)) << n << " " << candidate.size();
            EXPECT_EQ(scorer.ClassScore(cache.Classes(place), cache.Length(place)), score)
                << n << " " << candidate.size();
            std::vector<bool> differs = TmDiffering(query, candidate);
            const auto common =
                static_cast<size_t>(std::count(differs.begin(), differs.end(), false));
            EXPECT_EQ(scorer.Bound(cache.Classes(place), cache.Length(place)),
                      static_cast<int>(100 * common / std::max(n, candidate.size())))
                << n << " " << candidate.size();
            classes.push_back(cache.Classes(place));
            lengths.push_back(cache.Length(place));
        }
        for (size_t place = 0; classes.size() < 2 * CtmQueryScorer::kSideBySide; ++place) {
            classes.push_back(classes[place]);
            lengths.push_back(lengths[place]);
        }
        for (size_t group : {size_t{5}, CtmQueryScorer::kSideBySide}) {
            for (size_t first = 0; first < classes.size(); first += group) {
                const size_t count = std::min(group, classes.size() - first);
                for (TmVectors vectors : kEveryVectors) {
                    if (vectors > TmWidestVectors()) {
                        continue;
                    }
                    std::vector<int> bounds(count);
                    scorer.BoundsOn(vectors, &classes[first], &lengths[first], count,
                                    bounds.data());
                    std::vector<int> scores(count);
                    scorer.ClassScoresOn(vectors, &classes[first], &lengths[first], count,
                                         scores.data());
                    for (size_t i = 0; i < count; ++i) {
                        EXPECT_EQ(bounds[i], scorer.Bound(classes[first + i], lengths[first + i]))
                            << n << " " << lengths[first + i] << " on "
                            << static_cast<int>(vectors);
                        EXPECT_EQ(scores[i],
                                  scorer.ClassScore(classes[first + i], lengths[first + i]))
                            << n << " " << lengths[first + i] << " on "
                            << static_cast<int>(vectors);
                    }
                }
            }
        }
    }
}

// The classes of a candidate that the sentence holds are picked out, on
// every kind of vector the processor has, across all 256 classes (a memory
// of more token texts than classes) and from stretches that end inside a
// vector or on its edge; bounded by those alone, a candidate is bounded as
// by all its classes.
TEST(TmSimilarSearch, PresentClassesBoundAsAllClassesDo) {
    TempDir dir;
    CtmStore store;
    ASSERT_EQ(store.Create(dir.File("p.tmdb"), "p", kTmLangEnglish), kTmOk);
    std::string text;
    for (int i = 0; i < 600; ++i) {
        text += "w" + std::to_string(i) + " ";
    }
    ASSERT_EQ(store.AddPair(text, "t", "p", 0, nullptr), kTmOk);
    CtmTokenCache& cache = store.TokenCache();
    ASSERT_EQ(cache.Refresh(store.Db()), kTmOk);
    const uint8_t* classes = cache.Classes(0);
    ASSERT_EQ(cache.Length(0), 600u);
    TmPairGenerator random(31);
    for (size_t n : {1u, 5u, 40u, 64u, 65u, 120u}) {
        // Some words no pair holds.
        std::string query;
        for (size_t i = 0; i < n; ++i) {
            query += "w" + std::to_string(random.Next() % 700) + " ";
        }
        const std::vector<uint64_t> ids = TmTokenIds(TmTokenize(query));
        CtmQueryScorer scorer(ids);
        scorer.Number(cache);
        std::array<bool, UINT8_MAX + 1> held{};
        for (uint64_t id : ids) {
            if (cache.Number(id) != CtmTokenCache::kUnknown) {
                held[CtmTokenCache::ClassOf(cache.Number(id))] = true;
            }
        }
        for (auto [from, length] : std::vector<std::pair<size_t, size_t>>{
                 {0, 0}, {0, 1}, {3, 63}, {5, 64}, {7, 65}, {0, 128}, {11, 589}, {0, 600}}) {
            std::vector<uint8_t> expected;
            for (size_t j = from; j < from + length; ++j) {
                if (held[classes[j]]) {
                    expected.push_back(classes[j]);
                }
            }
            for (TmVectors vectors : kEveryVectors) {
                if (vectors > TmWidestVectors()) {
                    continue;
                }
                std::vector<uint8_t> present(length + kTmPresentSlack);
                size_t kept = scorer.PresentOn(vectors, classes + from, length, present.data());
                EXPECT_EQ(std::vector<uint8_t>(present.begin(), present.begin() + kept), expected)
                    << n << " " << from << "+" << length << " on " << static_cast<int>(vectors);
                const uint8_t* picked = present.data();
                int bound = -1;
                scorer.PresentBoundsOn(vectors, &picked, &kept, &length, 1, &bound);
                EXPECT_EQ(bound, scorer.Bound(classes + from, length))
                    << n << " " << from << "+" << length << " on " << static_cast<int>(vectors);
            }
        }
    }
}

// The count of a sentence's terms in every place, from posting lists and
// from bitmaps (numbers most places hold), over more places than one part
// of the counting and not a whole number of words of 64, on one thread and
// several, on every kind of vector the processor has: a term is a number's
// n-th occurrence in a place, held where the place has it n times or more.
TEST(TmSimilarSearch, CountsOfTermsAreThoseOfEachPlace) {
    TmPairGenerator random(41);
    constexpr uint32_t kNumbers = 300;
    constexpr size_t kPlaces = 140000 + 13;
    std::vector<uint32_t> tokens;
    std::vector<uint64_t> starts{0};
    for (size_t place = 0; place < kPlaces; ++place) {
        const size_t length = 1 + random.Next() % 12;
        for (size_t i = 0; i < length; ++i) {
            // Numbers below 8 in most places, the others in few.
            tokens.push_back(random.Next() % 3 != 0
                                 ? static_cast<uint32_t>(random.Next() % 8)
                                 : static_cast<uint32_t>(random.Next() % kNumbers));
        }
        starts.push_back(tokens.size());
    }
    CtmTokenIndex index;
    index.Build(tokens.data(), starts.data(), kPlaces, kNumbers);
    CtmWorkers threads;
    for (int round = 0; round < 4; ++round) {
        std::vector<std::pair<uint32_t, uint32_t>> wanted;  // number, occurrence
        std::vector<uint32_t> terms;
        for (int i = 0; i < 20; ++i) {
            const auto number = static_cast<uint32_t>(random.Next() % (i % 2 == 0 ? 8 : kNumbers));
            const auto occurrence = static_cast<uint32_t>(1 + random.Next() % 3);
            const uint32_t term = index.TermOf(number, occurrence);
            if (term != CtmTokenIndex::kNoTerm &&
                std::find(terms.begin(), terms.end(), term) == terms.end()) {
                terms.push_back(term);
                wanted.emplace_back(number, occurrence);
            }
        }
        std::vector<uint8_t> expected(index.CountsSize(), 0);
        for (size_t place = 0; place < kPlaces; ++place) {
            for (auto [number, occurrence] : wanted) {
                expected[place] += std::count(tokens.begin() + static_cast<long>(starts[place]),
                                              tokens.begin() + static_cast<long>(starts[place + 1]),
                                              number) >= occurrence;
            }
        }
        for (TmVectors vectors : kEveryVectors) {
            if (vectors > TmWidestVectors()) {
                continue;
            }
            for (CtmWorkers* on : {static_cast<CtmWorkers*>(nullptr), &threads}) {
                std::vector<uint8_t> counts(index.CountsSize(), 0);
                ASSERT_TRUE(index.Count(
                    terms, counts.data(), [] { return false; }, on, vectors));
                EXPECT_EQ(counts, expected) << round << " on " << static_cast<int>(vectors)
                                            << (on != nullptr ? " with threads" : "");
            }
        }
    }
}

// Every place whose count and length may reach the floor is found, on every
// kind of vector the processor has, also from and to places that are not a
// whole number of vectors in; a place of 255 tokens or more always fits.
TEST(TmSimilarSearch, PlacesThatFitAreThoseTheTestTakes) {
    TmPairGenerator random(23);
    constexpr size_t kPlaces = 1000;
    std::vector<uint8_t> counts(kPlaces);
    std::vector<uint8_t> lengths(kPlaces);
    for (size_t place = 0; place < kPlaces; ++place) {
        counts[place] =
            static_cast<uint8_t>(random.Next() % 4 == 0 ? random.Next() % 256 : random.Next() % 40);
        lengths[place] = static_cast<uint8_t>(random.Next() % 8 == 0 ? 255 : random.Next() % 90);
    }
    for (const TmPlaceTest& test :
         {TmPlaceTest{0, 256, 17, 20, 0}, TmPlaceTest{5, 256, 17, 20, 0},
          TmPlaceTest{5, 12, 40, 50, 0}, TmPlaceTest{1, 256, 1, 100, 0},
          TmPlaceTest{129, 256, 200, 70, 0}, TmPlaceTest{3, 30, 300, 20, 0},
          TmPlaceTest{2, 256, 30, 20, 4}}) {
        std::vector<uint32_t> expected;
        for (size_t place = 3; place < kPlaces - 5; ++place) {
            const int64_t held = counts[place] + test.uncounted;
            const int64_t m = lengths[place];
            if (counts[place] >= test.least && counts[place] < test.below &&
                (m == 255 || 100 * std::min(held, m) >= test.floor * std::max(test.n, m))) {
                expected.push_back(static_cast<uint32_t>(place));
            }
        }
        for (TmVectors vectors : kEveryVectors) {
            if (vectors > TmWidestVectors()) {
                continue;
            }
            std::vector<uint32_t> found(kPlaces);
            found.resize(TmPlacesThatFit(vectors, counts.data(), lengths.data(), 3, kPlaces - 5,
                                         test, found.data()));
            EXPECT_EQ(found, expected) << test.least << " " << test.below << " " << test.n << " "
                                       << test.floor << " on " << static_cast<int>(vectors);
        }
    }
}

// Sentences of one to eight words out of four: most pairs tie with others,
// and a search at a low floor has most pairs as candidates.
class CtieSentences {
  public:
    std::string Next() {
        std::string text;
        for (size_t i = 0, length = 1 + random_.Next() % 8; i < length; ++i) {
            text += std::string(i > 0 ? " " : "") + "abcd"[random_.Next() % 4];
        }
        return text;
    }

  private:
    TmPairGenerator random_{17};
};

// A memory of 2,500 such sentences, less two deleted pairs.
struct TieMemory {
    TieMemory() {
        EXPECT_EQ(store.Create(dir.File("t.tmdb"), "t", kTmLangEnglish), kTmOk);
        EXPECT_EQ(store.Begin(), kTmOk);
        for (int i = 0; i < 2500; ++i) {
            std::string source = sentences.Next();
            int64_t id = 0;
            EXPECT_EQ(store.AddPair(source, "t" + std::to_string(i), "t", i, &id), kTmOk);
            sources[id] = source;
        }
        EXPECT_EQ(store.Commit(), kTmOk);
        for (int64_t victim : {int64_t{2000}, int64_t{2321}}) {
            EXPECT_EQ(store.DeletePair(victim), kTmOk);
            sources.erase(victim);
        }
    }
    TempDir dir;
    CtmStore store;
    CtieSentences sentences;
    std::map<int64_t, std::string> sources;  // by id
};

// A memory searched on several threads, over so few words that most pairs
// tie with others: whichever thread scores a pair, the answer is the top k
// of scoring every pair, ties at the last place going to the newest;
// deleted pairs stay out.
TEST(TmSimilarSearch, TiesAcrossScoringThreadsAnswerAsScoringEveryPair) {
    TieMemory memory;
    const std::map<int64_t, std::string>& sources = memory.sources;
    CtmSimilarSearch search(memory.store);
    search.SetPairsForThreads(1000);
    for (int q = 0; q < 9; ++q) {
        std::string query = q == 0 ? sources.at(2320) : memory.sentences.Next();
        size_t k = std::vector<size_t>{10, 1, 40}[q % 3];
        int minScore = std::vector<int>{20, 50, 80}[q / 3];
        std::vector<TmHit> hits;
        ASSERT_EQ(search.Search(query, k, minScore, &hits), kTmOk);
        EXPECT_EQ(ScoredIdsOf(hits), SimilarByScoringEvery(sources, query, k, minScore))
            << "k " << k << " min " << minScore << " [" << query << "]";
    }
}

// A search stopped at each place it asks, through the counting and the
// scoring on several threads: it answers stopped exactly when asked to stop,
// with nothing found, and no thread asks again once it returned; the next
// search, by the same searcher or another, answers as scoring every pair.
TEST(TmSimilarSearch, AStopAnywhereInTheThreadedWorkLeavesTheNextSearchRight) {
    TieMemory memory;
    const std::string query = "a b c";
    const ScoredIds expected = SimilarByScoringEvery(memory.sources, query, 10, 20);
    std::atomic<size_t> asked{0};
    std::atomic<size_t> stopFrom{0};
    std::atomic<bool> toldToStop{false};
    CtmSimilarSearch stoppable(memory.store, [&] {
        if (asked.fetch_add(1) + 1 >= stopFrom.load()) {
            toldToStop = true;
        }
        return toldToStop.load();
    });
    stoppable.SetPairsForThreads(100);
    CtmSimilarSearch plain(memory.store);
    plain.SetPairsForThreads(100);
    std::vector<TmHit> hits;
    size_t stops = 0;
    for (size_t from = 1; from < 500; ++from) {
        asked = 0;
        stopFrom = from;
        toldToStop = false;
        const int rc = stoppable.Search(query, 10, 20, &hits);
        const size_t askedByTheSearch = asked.load();
        if (!toldToStop) {
            ASSERT_EQ(rc, kTmOk);
            EXPECT_EQ(ScoredIdsOf(hits), expected);
            break;
        }
        ++stops;
        ASSERT_EQ(rc, kTmStopped) << from;
        EXPECT_TRUE(hits.empty());
        ASSERT_EQ(plain.Search(query, 10, 20, &hits), kTmOk);
        EXPECT_EQ(ScoredIdsOf(hits), expected) << from;
        EXPECT_EQ(asked.load(), askedByTheSearch) << from;
    }
    // Counting asks once for each part of the places, of which this memory
    // has one: the later stops came while scoring.
    EXPECT_GT(stops, 1u);
}

TEST(TmSimilarSearch, MarksTheDifferingWordsOfTheSource) {
    TempDir dir;
    CtmStore store;
    ASSERT_EQ(store.Create(dir.File("m.tmdb"), "m", kTmLangEnglish), kTmOk);
    ASSERT_EQ(store.AddPair("Save the file now.", "今すぐ保存します。", "user", 1, nullptr), kTmOk);
    std::vector<TmHit> hits;
    ASSERT_EQ(CtmSimilarSearch(store).Search("Save the document now.", 5, 50, &hits), kTmOk);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].score, 80);
    EXPECT_EQ(hits[0].differing, (std::vector<std::pair<uint32_t, uint32_t>>{{9, 13}}));
}

}  // namespace
}  // namespace pellum
