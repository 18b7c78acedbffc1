// The searches against brute force over generated memories: exact and
// keyword hits as a scan of every pair finds them, similar hits as the top k
// of scoring every pair with the same measure.
#include <gtest/gtest.h>

#include <algorithm>

#include "components/pellum400/store/tmSearcher.h"
#include "components/pellum400/store/tmSimilarSearch.h"
#include "components/pellum400/store/tmSimilarity.h"
#include "components/pellum400/store/tmText.h"
#include "support/tempDir.h"
#include "support/tmPairGenerator.h"

namespace pellum {
namespace {

using testsupport::TempDir;
using testsupport::TmPairGenerator;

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

class TmSearchOracle : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        japanese_ = GetParam() == kTmLangJapanese;
        ASSERT_EQ(store_.Create(dir_.File("m.tmdb"), "memory", GetParam()), kTmOk);
        TmPairGenerator generator(japanese_ ? 7 : 3);
        ASSERT_EQ(store_.Begin(), kTmOk);
        for (int i = 0; i < 3000; ++i) {
            std::string english = generator.English();
            std::string japanese = generator.Japanese();
            // Some sources come back with another translation or as near copies.
            if (i % 50 == 49) {
                (japanese_ ? japanese : english) = pairs_[static_cast<size_t>(i) - 10].source;
            }
            if (i % 7 == 0 && !pairs_.empty()) {
                std::string& source = japanese_ ? japanese : english;
                source = generator.Variant(pairs_.back().source, japanese_, 2);
            }
            TmPair pair{0, japanese_ ? japanese : english, japanese_ ? english : japanese, 0, 0,
                        ""};
            int rc = store_.AddPair(pair.source, pair.target, "test", i, &pair.id);
            ASSERT_TRUE(rc == kTmOk || rc == kTmAlreadyRegistered) << rc;
            if (rc == kTmOk) {
                pairs_.push_back(pair);
            }
        }
        ASSERT_EQ(store_.Commit(), kTmOk);
        for (int q = 0; q < 40; ++q) {
            const TmPair& base = pairs_[generator.Next() % pairs_.size()];
            queries_.push_back(q % 4 == 0 ? base.source
                                          : generator.Variant(base.source, japanese_, 1 + q % 5));
        }
        queries_.push_back(japanese_ ? generator.Japanese() : generator.English());
    }

    std::vector<TmHit> BruteSimilar(const std::string& query, size_t k, int minScore) {
        if (sourceTokens_.empty()) {
            for (const TmPair& pair : pairs_) {
                sourceTokens_.push_back(TmTokenize(pair.source));
            }
        }
        std::vector<TmToken> tokens = TmTokenize(query);
        std::vector<TmHit> all;
        for (size_t i = 0; i < pairs_.size(); ++i) {
            const TmPair& pair = pairs_[i];
            int score = TmSimilarity(tokens, sourceTokens_[i]);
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

    TempDir dir_;
    CtmStore store_;
    bool japanese_ = false;
    std::vector<TmPair> pairs_;
    std::vector<std::vector<TmToken>> sourceTokens_;
    std::vector<std::string> queries_;
};

TEST_P(TmSearchOracle, ExactFindsEverySameSource) {
    CtmSearcher searcher(store_);
    for (const std::string& query : queries_) {
        std::vector<int64_t> expected;
        for (auto it = pairs_.rbegin(); it != pairs_.rend(); ++it) {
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
    ASSERT_EQ(searcher.SearchExact("  " + AsciiLower(pairs_[5].source) + " ", &hits), kTmOk);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.back().pair.source, pairs_[5].source);
}

TEST_P(TmSearchOracle, KeywordFindsNewestContainingPairs) {
    CtmSearcher searcher(store_);
    TmPairGenerator generator(11);
    for (int q = 0; q < 30; ++q) {
        // Pieces of real sources and translations, two to eight characters.
        const TmPair& pair = pairs_[generator.Next() % pairs_.size()];
        const std::string& text = q % 2 == 0 ? pair.source : pair.target;
        bool wide = static_cast<unsigned char>(text[0]) >= 0x80;
        size_t length = (2 + q % 7) * (wide ? 3 : 1);
        size_t start = wide ? 3 * (generator.Next() % (text.size() / 3 - 1))
                            : generator.Next() % (text.size() - 2);
        std::string keyword = text.substr(start, std::min(length, text.size() - start));
        if (!wide && q % 3 == 0) {
            keyword = AsciiLower(keyword);
            std::transform(keyword.begin(), keyword.begin() + 1, keyword.begin(), ::toupper);
        }
        std::vector<int64_t> expected;
        for (auto it = pairs_.rbegin(); it != pairs_.rend() && expected.size() < 25; ++it) {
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
    CtmSimilarSearch search(store_);
    for (int minScore : {60, 85}) {
        for (const std::string& query : queries_) {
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

TEST_P(TmSearchOracle, DeletedPairsLeaveEverySearch) {
    const TmPair victim = pairs_[100];
    ASSERT_EQ(store_.DeletePair(victim.id), kTmOk);
    std::vector<TmHit> hits;
    CtmSearcher searcher(store_);
    ASSERT_EQ(searcher.SearchExact(victim.source, &hits), kTmOk);
    EXPECT_EQ(std::count(Ids(hits).begin(), Ids(hits).end(), victim.id), 0);
    ASSERT_EQ(searcher.SearchKeyword(victim.target, 100, &hits), kTmOk);
    EXPECT_EQ(std::count(Ids(hits).begin(), Ids(hits).end(), victim.id), 0);
    CtmSimilarSearch similar(store_);
    ASSERT_EQ(similar.Search(victim.source, 10, 50, &hits), kTmOk);
    EXPECT_EQ(std::count(Ids(hits).begin(), Ids(hits).end(), victim.id), 0);
    EXPECT_EQ(store_.DeletePair(victim.id), kTmErrNotFound);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, TmSearchOracle,
                         ::testing::Values(kTmLangEnglish, kTmLangJapanese));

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
