#include "components/pellum400/store/tmStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>

#include "components/pellum400/store/tmSearcher.h"
#include "components/pellum400/store/tmSimilarSearch.h"
#include "components/pellum400/store/tmText.h"
#include "components/pellum400/store/tmTmxExchange.h"
#include "support/sqliteOpenSeam.h"
#include "support/tempDir.h"
#include "support/tmPairGenerator.h"

namespace pellum {
namespace {

using testsupport::TempDir;

TEST(TmStore, KeepsPairsWithTheirNameAndRefusesWhatItCannotTake) {
    TempDir dir;
    std::string path = dir.File("m.tmdb");
    {
        CtmStore store;
        ASSERT_EQ(store.Create(path, "技術文書", kTmLangJapanese), kTmOk);
        int64_t id = 0;
        EXPECT_EQ(store.AddPair("翻訳メモリ", "translation memory", "user", 5, &id), kTmOk);
        int64_t again = 0;
        EXPECT_EQ(store.AddPair("翻訳メモリ ", "translation memory", "run", 6, &again),
                  kTmAlreadyRegistered);
        EXPECT_EQ(again, id);
        EXPECT_EQ(store.AddPair("翻訳メモリ", "TM", "user", 7, nullptr), kTmOk);
        EXPECT_EQ(store.AddPair("  ", "x", "user", 7, nullptr), kTmErrArgument);
        EXPECT_EQ(store.AddPair("x", "", "user", 7, nullptr), kTmErrArgument);
    }
    CtmStore store;
    ASSERT_EQ(store.Open(path, true), kTmOk);
    EXPECT_EQ(store.Name(), "技術文書");
    EXPECT_EQ(store.SourceLanguage(), kTmLangJapanese);
    EXPECT_EQ(store.Count(), 2);
    TmPair pair;
    ASSERT_EQ(store.GetPair(1, &pair), kTmOk);
    EXPECT_EQ(pair.target, "translation memory");
    EXPECT_EQ(pair.created, 5);
    EXPECT_EQ(pair.origin, "user");
    EXPECT_EQ(store.AddPair("a", "b", "user", 1, nullptr), kTmErrReadOnly);
    EXPECT_EQ(store.SetName("x"), kTmErrReadOnly);
    EXPECT_EQ(store.DeletePair(1), kTmErrReadOnly);

    dir.Write("other.tmdb", "not a database at all, just some text that is long enough....");
    EXPECT_EQ(store.Open(dir.File("other.tmdb"), false), kTmErrNotMemory);
    EXPECT_EQ(store.Open(dir.File("missing.tmdb"), false), kTmErrOpen);
    EXPECT_FALSE(store.IsOpen());
}

// A memory on a share is used in place: one reached through a link a member
// put in the team's folder, in the memory's place or as a folder on the way,
// is refused as such; the memory itself, and the user's own link to it in a
// folder of the user's, open.
TEST(TmStore, AMemoryReachedThroughAMembersLinkIsRefused) {
    namespace fs = std::filesystem;
    TempDir dir;
    fs::create_directories(dir.Path() / "own");
    fs::create_directories(dir.Path() / "team");
    fs::permissions(dir.Path() / "team", fs::perms(0777));
    {
        CtmStore made;
        ASSERT_EQ(made.Create(dir.File("own/m.tmdb"), "mine", kTmLangEnglish), kTmOk);
    }
    fs::create_symlink("m.tmdb", dir.Path() / "own/alias.tmdb");
    fs::create_symlink(dir.Path() / "own/m.tmdb", dir.Path() / "team/link.tmdb");
    fs::create_directory_symlink(dir.Path() / "own", dir.Path() / "team/via");
    struct Case {
        const char* file;
        int rc;
    };
    const Case cases[] = {{"own/m.tmdb", kTmOk},
                          {"own/alias.tmdb", kTmOk},
                          {"team/link.tmdb", kTmErrLink},
                          {"team/via/m.tmdb", kTmErrLink}};
    for (const Case& c : cases) {
        for (const bool readOnly : {false, true}) {
            CtmStore store;
            EXPECT_EQ(store.Open(dir.File(c.file), readOnly), c.rc) << c.file << " " << readOnly;
            EXPECT_EQ(store.IsOpen(), c.rc == kTmOk) << c.file;
        }
    }
}

TEST(TmStore, DeletedPairsLeaveEverySearch) {
    TempDir dir;
    CtmStore store;
    ASSERT_EQ(store.Create(dir.File("m.tmdb"), "m", kTmLangEnglish), kTmOk);
    int64_t keep = 0;
    int64_t victim = 0;
    ASSERT_EQ(store.AddPair("Close the window.", "ウィンドウを閉じます。", "user", 1, &keep),
              kTmOk);
    ASSERT_EQ(store.AddPair("Close the windows.", "ウィンドウを全部閉じます。", "user", 1, &victim),
              kTmOk);
    ASSERT_EQ(store.DeletePair(victim), kTmOk);
    std::vector<TmHit> hits;
    CtmSearcher searcher(store);
    ASSERT_EQ(searcher.SearchExact("Close the windows.", &hits), kTmOk);
    EXPECT_TRUE(hits.empty());
    ASSERT_EQ(searcher.SearchKeyword("全部", 10, &hits), kTmOk);
    EXPECT_TRUE(hits.empty());
    ASSERT_EQ(searcher.SearchKeyword("windows", 10, &hits), kTmOk);
    EXPECT_TRUE(hits.empty());
    ASSERT_EQ(CtmSimilarSearch(store).Search("Close the windows.", 10, 50, &hits), kTmOk);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].pair.id, keep);
    EXPECT_EQ(store.DeletePair(victim), kTmErrNotFound);
}

// Keyword search after pairs are added and deleted (an edit is both) finds,
// newest first, the pairs whose source or translation holds the keyword
// case-blind: what a scan of every pair finds.
TEST(TmStore, KeywordsFindWhatAScanFindsAfterAddsAndDeletes) {
    TempDir dir;
    CtmStore store;
    ASSERT_EQ(store.Create(dir.File("m.tmdb"), "m", kTmLangEnglish), kTmOk);
    testsupport::TmPairGenerator generator(23);
    std::vector<int64_t> ids;
    for (int round = 0; round < 4; ++round) {
        ASSERT_EQ(store.Begin(), kTmOk);
        for (int i = 0; i < 40; ++i) {
            int64_t id = 0;
            ASSERT_EQ(store.AddPair(generator.English(), generator.Japanese(), "user", 1, &id),
                      kTmOk);
            ids.push_back(id);
        }
        ASSERT_EQ(store.Commit(), kTmOk);
        for (int i = 0; i < 15; ++i) {
            int rc = store.DeletePair(ids[generator.Next() % ids.size()]);
            ASSERT_TRUE(rc == kTmOk || rc == kTmErrNotFound);
        }
    }
    ASSERT_EQ(store.AddPair("Σοφία ÉCOLE ＡＢＣ", "ギリシャ", "user", 1, nullptr), kTmOk);
    ASSERT_EQ(store.AddPair("σοφία école ａｂｃ", "小文字", "user", 1, nullptr), kTmOk);
    CtmStatement all(store.Db(), "SELECT id, source, target FROM pairs ORDER BY id DESC");
    std::vector<TmPair> pairs;
    while (all.Step() == SQLITE_ROW) {
        pairs.push_back({all.Int(0), all.Text(1), all.Text(2), 0, 0, ""});
    }
    std::vector<std::string> keywords = {"ΣΟΦ", "Éc", "école", "ａＢ", "ギリ", "小"};
    for (int i = 0; i < 40; ++i) {
        const TmPair& pair = pairs[generator.Next() % pairs.size()];
        const std::string& text = i % 2 == 0 ? pair.source : pair.target;
        icu::UnicodeString whole = icu::UnicodeString::fromUTF8(text);
        int32_t begin =
            static_cast<int32_t>(generator.Next() % static_cast<uint64_t>(whole.length()));
        std::string piece;
        whole.tempSubString(begin, 1 + i % 7).toUTF8String(piece);
        keywords.push_back(i % 3 == 0 ? TmAsciiLower(piece) : piece);
    }
    for (const std::string& keyword : keywords) {
        std::u32string folded = TmFoldCharacters(keyword);
        std::vector<int64_t> expected;
        for (const TmPair& pair : pairs) {
            if (expected.size() < 8 &&
                (TmFoldCharacters(pair.source).find(folded) != std::u32string::npos ||
                 TmFoldCharacters(pair.target).find(folded) != std::u32string::npos)) {
                expected.push_back(pair.id);
            }
        }
        std::vector<TmHit> hits;
        ASSERT_EQ(CtmSearcher(store).SearchKeyword(keyword, 8, &hits), kTmOk);
        std::vector<int64_t> found;
        for (const TmHit& hit : hits) {
            found.push_back(hit.pair.id);
        }
        EXPECT_EQ(found, expected) << keyword;
        EXPECT_FALSE(expected.empty()) << keyword;
    }
}

// A memory written before the posting tables existed (the token index was a
// full-text table then) or with lists of an older kind gets them made anew
// the next time it is opened for writing, and loses its full-text keyword
// index; opened read-only, its similar and short keyword searches say they
// cannot search, and longer keywords are found through that index.
// Turns the memory into one an earlier build wrote: full-text token and
// keyword indexes instead of the posting tables.
void MakeMemoryOfOlderKind(CtmStore& store) {
    ASSERT_EQ(TmExec(store.Db(),
                     "DROP TABLE token_postings; DROP TABLE gram_postings;"
                     "DELETE FROM meta WHERE key = 'postings';"
                     "CREATE VIRTUAL TABLE tok USING fts5(toks, content='', detail='none');"
                     "CREATE VIRTUAL TABLE kw USING fts5(source, target, content='pairs',"
                     " content_rowid='id', tokenize='trigram');"
                     "INSERT INTO kw(kw) VALUES('rebuild');"),
              SQLITE_OK);
}

TEST(TmStore, OlderMemoryGetsItsPostingTablesWhenOpenedForWriting) {
    TempDir dir;
    std::string path = dir.File("old.tmdb");
    {
        CtmStore store;
        ASSERT_EQ(store.Create(path, "old", kTmLangEnglish), kTmOk);
        ASSERT_EQ(store.AddPair("Close the window, then the door.", "窓と扉を閉じます。", "user", 1,
                                nullptr),
                  kTmOk);
        ASSERT_EQ(store.AddPair("Open the window.", "ウィンドウを開きます。", "user", 2, nullptr),
                  kTmOk);
        ASSERT_NO_FATAL_FAILURE(MakeMemoryOfOlderKind(store));
    }
    std::vector<TmHit> hits;
    {
        CtmStore store;
        ASSERT_EQ(store.Open(path, true), kTmOk);
        EXPECT_EQ(CtmSimilarSearch(store).Search("Close the windows.", 10, 50, &hits),
                  kTmErrNotMemory);
        EXPECT_EQ(CtmSearcher(store).SearchKeyword("閉", 10, &hits), kTmErrDatabase);
        ASSERT_EQ(CtmSearcher(store).SearchKeyword("WINDOW", 10, &hits), kTmOk);
        EXPECT_EQ(hits.size(), 2u);
    }
    CtmStore store;
    ASSERT_EQ(store.Open(path, false), kTmOk);
    ASSERT_EQ(CtmSimilarSearch(store).Search("Close the window, then the doors.", 10, 50, &hits),
              kTmOk);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].pair.source, "Close the window, then the door.");
    int64_t twice = 0;
    ASSERT_EQ(store.Tokens().Count("the\x02"
                                   "2",
                                   &twice),
              kTmOk);
    EXPECT_EQ(twice, 1);
    ASSERT_EQ(CtmSearcher(store).SearchKeyword("開", 10, &hits), kTmOk);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].pair.source, "Open the window.");
    ASSERT_EQ(CtmSearcher(store).SearchKeyword("WINDOW", 10, &hits), kTmOk);
    EXPECT_EQ(hits.size(), 2u);
    CtmStatement old(store.Db(), "SELECT 1 FROM sqlite_master WHERE name IN ('tok', 'kw')");
    EXPECT_EQ(old.Step(), SQLITE_DONE);
}

// Lists written in bulk (new rows for every flush's ids) read the same as
// lists whose last rows are filled up, whole, newest first or from an id on;
// and a removed id leaves either kind. Halfway through the last write the
// ids jump by 2^40 (a difference coded in six bytes); one write gets its ids
// from the highest down, each twice.
TEST(TmPostings, BulkAndFilledRowsReadAlike) {
    TempDir dir;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("p.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(TmExec(db, (CtmPostings::Schema("filled") + CtmPostings::Schema("bulk")).c_str()),
              SQLITE_OK);
    {
        CtmPostings filled(db, "filled", TmGramTerm);
        CtmPostings bulk(db, "bulk", TmGramTerm);
        std::vector<int64_t> all;
        int64_t id = 0;
        for (int round = 0; round < 5; ++round) {
            // Enough ids that a list takes several rows.
            std::vector<int64_t> added;
            for (int i = 0; i < 900; ++i) {
                id += 1 + (i * 7919) % 600 + (round == 4 && i == 450 ? int64_t{1} << 40 : 0);
                added.push_back(id);
            }
            all.insert(all.end(), added.begin(), added.end());
            if (round == 2) {
                std::reverse(added.begin(), added.end());
            }
            for (int64_t each : added) {
                for (CtmPostings* postings : {&filled, &bulk}) {
                    postings->AddNumbered(TmGram(U'a'), each);
                    postings->AddNumbered(TmGram(U'a'), each);
                }
            }
            ASSERT_EQ(filled.Flush(false), kTmOk);
            ASSERT_EQ(bulk.Flush(true), kTmOk);
        }
        CtmStatement rows(db, "SELECT (SELECT count(*) FROM filled), (SELECT count(*) FROM bulk)");
        ASSERT_EQ(rows.Step(), SQLITE_ROW);
        EXPECT_GT(rows.Int(1), rows.Int(0));
        std::vector<int64_t> newest(all.rbegin(), all.rbegin() + 1000);
        std::vector<int64_t> from(all.rbegin(), all.rbegin() + 2500);
        for (CtmPostings* postings : {&filled, &bulk}) {
            std::vector<int64_t> ids;
            ASSERT_EQ(postings->Read("a", &ids), kTmOk);
            EXPECT_EQ(ids, all);
            ASSERT_EQ(postings->ReadNewest("a", 1000, &ids), kTmOk);
            EXPECT_EQ(ids, newest);
            ASSERT_EQ(postings->ReadFrom("a", from.back(), &ids), kTmOk);
            EXPECT_EQ(ids, from);
            ASSERT_EQ(postings->ReadFrom("a", from.back() + 1, &ids), kTmOk);
            EXPECT_EQ(ids, std::vector<int64_t>(from.begin(), from.end() - 1));
            ASSERT_EQ(postings->Remove("a", from.back()), kTmOk);
            ASSERT_EQ(postings->Read("a", &ids), kTmOk);
            EXPECT_EQ(ids.size(), all.size() - 1);
            EXPECT_FALSE(std::binary_search(ids.begin(), ids.end(), from.back()));
        }
    }
    sqlite3_close(db);
}

// A memory "m" of the first pairs of red and blue cars.
void CreateCarMemory(CtmStore& store, const std::string& path, size_t pairs) {
    const char* const texts[][2] = {{"The red car stops.", "赤い車が止まる。"},
                                    {"The blue car stops.", "青い車が止まる。"}};
    ASSERT_EQ(store.Create(path, "m", kTmLangEnglish), kTmOk);
    for (size_t i = 0; i < pairs; ++i) {
        ASSERT_EQ(store.AddPair(texts[i][0], texts[i][1], "user", 1, nullptr), kTmOk);
    }
}

// Posting lists damaged on disk: every search that reads them says so
// instead of failing vaguely or finding nothing, and a writable memory gets
// them made anew from its pairs. The similar search reads the pairs' token
// ids, not the lists, and answers as before.
TEST(TmStore, DamagedPostingListsAreReportedAndRebuilt) {
    struct Damage {
        const char* what;
        const char* sql;
    };
    const Damage damages[] = {
        {"number of eleven bytes", "UPDATE %s SET ids = x'ffffffffffffffffffff01'"},
        {"id past the largest", "UPDATE %s SET ids = x'ffffffffffffffff7f05', n = 2"},
        {"id not above the one before", "UPDATE %s SET ids = x'0500', n = 2, first = 5"},
        {"number cut short", "UPDATE %s SET ids = x'0585'"},
        {"count that disagrees", "UPDATE %s SET n = n + 1"},
        {"first id that disagrees", "UPDATE %s SET first = first + 1"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        TempDir dir;
        std::string path = dir.File("m.tmdb");
        {
            CtmStore store;
            ASSERT_NO_FATAL_FAILURE(CreateCarMemory(store, path, 2));
            for (const char* table : {"token_postings", "gram_postings"}) {
                char sql[128];
                std::snprintf(sql, sizeof sql, damage.sql, table);
                ASSERT_EQ(TmExec(store.Db(), sql), SQLITE_OK);
            }
        }
        std::vector<TmHit> hits;
        {
            CtmStore store;
            ASSERT_EQ(store.Open(path, true), kTmOk);
            EXPECT_EQ(CtmSearcher(store).SearchKeyword("車", 10, &hits), kTmErrDamaged);
            EXPECT_EQ(CtmSimilarSearch(store).Search("The red car stops.", 10, 50, &hits), kTmOk);
            ASSERT_FALSE(hits.empty());
            EXPECT_EQ(hits[0].score, 100);
            auto keyword = [&] { return CtmSearcher(store).SearchKeyword("車", 10, &hits); };
            EXPECT_EQ(TmRunRepairing(store, keyword), kTmErrDamaged);
        }
        CtmStore store;
        ASSERT_EQ(store.Open(path, false), kTmOk);
        auto keyword = [&] { return CtmSearcher(store).SearchKeyword("車", 10, &hits); };
        ASSERT_EQ(TmRunRepairing(store, keyword), kTmOk);
        EXPECT_EQ(hits.size(), 2u);
        ASSERT_EQ(CtmSimilarSearch(store).Search("The red car stops.", 10, 50, &hits), kTmOk);
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits[0].score, 100);
        EXPECT_EQ(store.AddPair("The car stops.", "車が止まる。", "user", 3, nullptr), kTmOk);
    }
}

// A memory that cannot be written is still read: a file the system opens
// read-only (one without write permission, for anyone but the
// administrator) says it is read-only, and where the write-ahead log's
// shared file cannot be made (a read-only folder, a full disk) the memory
// opens read-only as it stands. A file that is no memory is told apart.
TEST(TmStore, MemoriesThatCannotBeWrittenAreOpenedReadOnly) {
    TempDir dir;
    std::string path = dir.File("m.tmdb");
    {
        CtmStore store;
        ASSERT_NO_FATAL_FAILURE(CreateCarMemory(store, path, 1));
    }
    std::vector<TmHit> hits;
    {
        testsupport::SqliteOpenSeam unwritable(testsupport::SqliteOpenSeam::ReadOnly, nullptr);
        CtmStore store;
        ASSERT_EQ(store.Open(path, false), kTmOk);
        EXPECT_TRUE(store.IsReadOnly());
        EXPECT_EQ(store.AddPair("A car.", "車。", "user", 2, nullptr), kTmErrReadOnly);
        ASSERT_EQ(CtmSearcher(store).SearchKeyword("車", 10, &hits), kTmOk);
        EXPECT_EQ(hits.size(), 1u);
    }
    {
        testsupport::SqliteOpenSeam unwritable(testsupport::SqliteOpenSeam::ReadOnly, nullptr);
        CtmStore store;
        ASSERT_EQ(store.Create(path, "m", kTmLangEnglish), kTmOk);
        EXPECT_TRUE(store.IsReadOnly());
        EXPECT_EQ(store.Count(), 1);
    }
    // What the read-only opens left: an empty log and its shared file.
    ASSERT_EQ(std::filesystem::file_size(path + "-wal"), 0u);
    std::filesystem::remove(path + "-wal");
    std::filesystem::remove(path + "-shm");
    // A shared file that cannot be made, as in a read-only folder.
    std::filesystem::create_symlink(dir.File("missing/m.tmdb-shm"), path + "-shm");
    {
        CtmStore store;
        EXPECT_EQ(store.Open(path, false), kTmErrOpen);
        ASSERT_EQ(store.Open(path, true), kTmOk);
        EXPECT_TRUE(store.IsReadOnly());
        EXPECT_EQ(store.Name(), "m");
        ASSERT_EQ(CtmSimilarSearch(store).Search("The red car stops.", 10, 50, &hits), kTmOk);
        EXPECT_EQ(hits.size(), 1u);
    }
    dir.Write("junk.tmdb", std::string(4096, 'x'));
    CtmStore store;
    EXPECT_EQ(store.Open(dir.File("junk.tmdb"), false), kTmErrNotMemory);
    EXPECT_EQ(store.Open(dir.File("junk.tmdb"), true), kTmErrNotMemory);
}

// Whether a memory may be written is the open's own answer: a file that
// nobody may write, put in the memory's place once it is open, does not make
// the memory opened read-only.
TEST(TmStore, WhetherAMemoryMayBeWrittenIsTheOpensOwnAnswer) {
    TempDir dir;
    const std::string path = dir.File("m.tmdb");
    const std::string other = dir.File("other.tmdb");
    for (const std::string& file : {path, other}) {
        CtmStore store;
        ASSERT_NO_FATAL_FAILURE(CreateCarMemory(store, file, 1));
    }
    ASSERT_EQ(chmod(other.c_str(), 0444), 0);
    bool swapped = false;
    testsupport::SqliteOpenSeam seam(nullptr, [&](const std::string&) {
        swapped = swapped || std::rename(other.c_str(), path.c_str()) == 0;
    });
    CtmStore store;
    ASSERT_EQ(store.Open(path, false), kTmOk);
    ASSERT_TRUE(swapped);
    EXPECT_FALSE(store.IsReadOnly());
    EXPECT_EQ(store.AddPair("A car.", "車。", "user", 2, nullptr), kTmOk);
}

TEST(TmTmxExchange, RoundTripsThroughTmx) {
    TempDir dir;
    CtmStore source;
    ASSERT_EQ(source.Create(dir.File("a.tmdb"), "a", kTmLangEnglish), kTmOk);
    ASSERT_EQ(source.AddPair("Open the file.", "ファイルを開きます。", "user", 100, nullptr),
              kTmOk);
    ASSERT_EQ(source.AddPair("Tom & \"Jerry\" <b>", "トムと<ジェリー>", "user", 200, nullptr),
              kTmOk);
    int64_t written = 0;
    int exportError = 0;
    ASSERT_EQ(TmExportTmx(source, dir.File("out.tmx"), &written, &exportError), kTmOk);
    EXPECT_EQ(written, 2);

    // Into a memory of the other direction: the Japanese variant becomes the source.
    CtmStore target;
    ASSERT_EQ(target.Create(dir.File("b.tmdb"), "b", kTmLangJapanese), kTmOk);
    ASSERT_EQ(target.AddPair("ファイルを開きます。", "Open the file.", "user", 1, nullptr), kTmOk);
    TmImportCounts counts;
    std::string error;
    ASSERT_EQ(TmImportTmx(target.Path(), dir.File("out.tmx"), 300, &counts, &error), kTmOk);
    EXPECT_EQ(counts.added, 1);
    EXPECT_EQ(counts.already, 1);
    std::vector<TmHit> hits;
    ASSERT_EQ(CtmSearcher(target).SearchExact("トムと<ジェリー>", &hits), kTmOk);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].pair.target, "Tom & \"Jerry\" <b>");
    EXPECT_EQ(hits[0].pair.origin, "tmx");
}

// Every table of a memory as rows of text, in an order that does not depend
// on the order the rows were written in, and what the keywords find.
std::vector<std::string> TmxImportDump(CtmStore& store, const std::vector<std::string>& keywords) {
    std::vector<std::string> rows;
    auto add = [&](const std::string& sql, int columns) {
        CtmStatement all(store.Db(), sql);
        EXPECT_TRUE(all.Valid()) << sql;
        while (all.Step() == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < columns; ++i) {
                row += all.Blob(i);
                row += '|';
            }
            rows.push_back(std::move(row));
        }
    };
    add("SELECT * FROM pairs ORDER BY id", 8);
    add("SELECT * FROM pair_tokens ORDER BY id", 2);
    add("SELECT term, first, n, ids FROM token_postings ORDER BY term, first", 4);
    add("SELECT term, first, n, ids FROM gram_postings ORDER BY term, first", 4);
    for (const std::string& keyword : keywords) {
        std::vector<TmHit> hits;
        EXPECT_EQ(CtmSearcher(store).SearchKeyword(keyword, 1000, &hits), kTmOk);
        std::string row = keyword + ":";
        for (const TmHit& hit : hits) {
            row += std::to_string(hit.pair.id) + ",";
        }
        rows.push_back(row);
    }
    return rows;
}

std::string TmxEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
    }
    return out;
}

// 300 units with pairs already in the memory, units without a translation
// and texts with & and <, written as units.tmx in the folder.
std::vector<std::pair<std::string, std::string>> WriteImportUnits(const TempDir& dir) {
    testsupport::TmPairGenerator generator(17);
    std::vector<std::pair<std::string, std::string>> units;
    for (int i = 0; i < 300; ++i) {
        std::string english = generator.English();
        std::string japanese = generator.Japanese();
        if (i % 50 == 7) {
            units.push_back(units[units.size() / 2]);  // already in the memory
        } else if (i % 50 == 8) {
            units.emplace_back(english, "");  // no translation
        } else if (i % 10 == 3) {
            units.emplace_back(generator.Variant(units.back().first, false, 2) + " & <Co>",
                               japanese + "ＡＢＣ");
        } else {
            units.emplace_back(english, japanese);
        }
    }
    std::string tmx =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tmx version=\"1.4\"><header/><body>\n";
    for (const auto& [english, japanese] : units) {
        tmx += "<tu><tuv xml:lang=\"en\"><seg>" + TmxEscaped(english) + "</seg></tuv>";
        if (!japanese.empty()) {
            tmx += "<tuv xml:lang=\"ja\"><seg>" + TmxEscaped(japanese) + "</seg></tuv>";
        }
        tmx += "</tu>\n";
    }
    dir.Write("units.tmx", tmx + "</body></tmx>");
    return units;
}

TEST(TmTmxExchange, ImportWritesWhatAddingEachPairWrites) {
    for (int held : {1, 600}) {
        SCOPED_TRACE(held);
        TempDir dir;
        std::vector<std::pair<std::string, std::string>> units = WriteImportUnits(dir);
        CtmStore each;
        ASSERT_EQ(each.Create(dir.File("each.tmdb"), "m", kTmLangEnglish), kTmOk);
        CtmStore imported;
        ASSERT_EQ(imported.Create(dir.File("imported.tmdb"), "m", kTmLangEnglish), kTmOk);
        for (CtmStore* store : {&each, &imported}) {
            testsupport::TmPairGenerator generator(5);
            ASSERT_EQ(store->Begin(), kTmOk);
            for (int i = 0; i < held; ++i) {
                ASSERT_EQ(
                    store->AddPair(i == 0 ? "Already there." : generator.English(),
                                   i == 0 ? "既に" : generator.Japanese(), "user", 5, nullptr),
                    kTmOk);
            }
            ASSERT_EQ(store->Commit(), kTmOk);
        }
        TmImportCounts expected;
        // Each pair in a transaction of its own, or all in one.
        ASSERT_TRUE(held == 1 || each.Begin() == kTmOk);
        for (const auto& [english, japanese] : units) {
            int rc = each.AddPair(english, japanese, "tmx", 9, nullptr);
            ++(rc == kTmOk                  ? expected.added
               : rc == kTmAlreadyRegistered ? expected.already
                                            : expected.incomplete);
        }
        ASSERT_TRUE(held == 1 || each.Commit() == kTmOk);
        TmImportCounts counts;
        std::string error;
        std::vector<int> percents;
        TmProgressControl control{[&](int percent) { percents.push_back(percent); }, nullptr};
        ASSERT_EQ(TmImportTmx(imported.Path(), dir.File("units.tmx"), 9, &counts, &error, control),
                  kTmOk)
            << error;
        EXPECT_EQ(counts.added, expected.added);
        EXPECT_EQ(counts.already, expected.already);
        EXPECT_EQ(counts.incomplete, expected.incomplete);
        EXPECT_GT(counts.already, 0);
        EXPECT_GT(counts.incomplete, 0);
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
        EXPECT_EQ(percents.back(), 100);

        std::vector<std::string> keywords = {"the", "Co>", "ＡＢＣ", units[5].first.substr(3, 5),
                                             "既に"};
        EXPECT_EQ(TmxImportDump(imported, keywords), TmxImportDump(each, keywords));
        // A pair added after the import goes into the lists written.
        for (CtmStore* store : {&each, &imported}) {
            ASSERT_EQ(store->AddPair("Added later.", "後で", "user", 10, nullptr), kTmOk);
        }
        EXPECT_EQ(TmxImportDump(imported, {"later", "後で"}),
                  TmxImportDump(each, {"later", "後で"}));
    }
}

TEST(TmTmxExchange, StoppedImportLeavesTheMemoryAsItWas) {
    TempDir dir;
    WriteImportUnits(dir);
    CtmStore store;
    ASSERT_EQ(store.Create(dir.File("m.tmdb"), "m", kTmLangEnglish), kTmOk);
    ASSERT_EQ(store.AddPair("Already there.", "既に", "user", 5, nullptr), kTmOk);
    std::vector<std::string> before = TmxImportDump(store, {"the", "既に"});
    std::atomic<bool> stop{false};
    TmProgressControl control{[&](int) { stop = true; }, &stop};
    TmImportCounts counts;
    std::string error;
    EXPECT_EQ(TmImportTmx(store.Path(), dir.File("units.tmx"), 9, &counts, &error, control),
              kTmStopped);
    EXPECT_EQ(counts.added, 0);
    EXPECT_EQ(TmxImportDump(store, {"the", "既に"}), before);
    // The memory takes the next import whole.
    ASSERT_EQ(TmImportTmx(store.Path(), dir.File("units.tmx"), 9, &counts, &error), kTmOk);
    EXPECT_GT(counts.added, 250);
}

// A large memory of an older kind: an open that defers its rebuild opens
// it read-only; a rebuild stopped part-way leaves the file byte for byte as
// it was and the next writable open rebuilds it, to the lists that adding
// its pairs to a new memory writes.
TEST(TmStore, StoppedRebuildLeavesTheFileAsItWasAndTheNextOpenRebuilds) {
    TempDir dir;
    const std::string path = dir.File("old.tmdb");
    CtmStore fresh;
    ASSERT_EQ(fresh.Create(dir.File("fresh.tmdb"), "m", kTmLangEnglish), kTmOk);
    {
        CtmStore old;
        ASSERT_EQ(old.Create(path, "m", kTmLangEnglish), kTmOk);
        for (CtmStore* store : {&old, &fresh}) {
            testsupport::TmPairGenerator generator(11);
            ASSERT_EQ(store->Begin(), kTmOk);
            for (int64_t i = 0; i < kTmRebuildLaterFrom; ++i) {
                ASSERT_EQ(
                    store->AddPair(generator.English(), generator.Japanese(), "user", 5, nullptr),
                    kTmOk);
            }
            ASSERT_EQ(store->Commit(), kTmOk);
        }
        ASSERT_NO_FATAL_FAILURE(MakeMemoryOfOlderKind(old));
    }
    const std::string before = dir.Read("old.tmdb");
    {
        CtmStore store;
        ASSERT_EQ(store.Open(path, false, {true, {}}), kTmOk);
        EXPECT_TRUE(store.NeedsRebuild());
        EXPECT_TRUE(store.IsReadOnly());
        EXPECT_EQ(store.Count(), kTmRebuildLaterFrom);
    }
    std::atomic<bool> stop{false};
    std::vector<int> percents;
    TmProgressControl stopping{[&](int percent) {
                                   percents.push_back(percent);
                                   stop = percent >= 50;
                               },
                               &stop};
    CtmStore store;
    EXPECT_EQ(store.Open(path, false, {false, stopping}), kTmStopped);
    EXPECT_FALSE(store.IsOpen());
    ASSERT_GE(percents.size(), 2u);
    EXPECT_LT(percents.back(), 100);
    EXPECT_EQ(dir.Read("old.tmdb"), before);
    percents.clear();
    ASSERT_EQ(store.Open(path, false, {false, {[&](int percent) { percents.push_back(percent); }}}),
              kTmOk);
    EXPECT_FALSE(store.NeedsRebuild());
    EXPECT_FALSE(store.IsReadOnly());
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.back(), 100);
    const std::vector<std::string> keywords = {"the", "の", "ing"};
    EXPECT_EQ(TmxImportDump(store, keywords), TmxImportDump(fresh, keywords));
}

TEST(TmTmxExchange, BrokenOrMissingFileAddsNothing) {
    TempDir dir;
    CtmStore store;
    ASSERT_EQ(store.Create(dir.File("a.tmdb"), "a", kTmLangEnglish), kTmOk);
    dir.Write(
        "bad.tmx",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tmx version=\"1.4\"><header/><body>"
        "<tu><tuv xml:lang=\"en\"><seg>One</seg></tuv><tuv xml:lang=\"ja\"><seg>一</seg></tuv></tu>"
        "<tu><tuv xml:lang=\"en\"><seg>Two</seg></tuv><tuv xml:lang=\"ja\"><seg>二</seg></tu>"
        "</body></tmx>");
    TmImportCounts counts;
    std::string error;
    EXPECT_EQ(TmImportTmx(store.Path(), dir.File("bad.tmx"), 1, &counts, &error), kTmErrNotMemory);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(TmImportTmx(store.Path(), dir.File("none.tmx"), 1, &counts, &error), kTmErrOpen);
    // The store stays usable.
    EXPECT_EQ(store.AddPair("One", "一", "user", 1, nullptr), kTmOk);
}

}  // namespace
}  // namespace pellum
