#include "components/pellum400/engine/tmEngine.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include "platform/codePage.h"
#include "support/folderExchange.h"
#include "support/sqliteLockHolder.h"
#include "support/sqliteOpenSeam.h"
#include "support/tempDir.h"
#include "support/tmPairGenerator.h"

namespace pellum {
namespace {

using testsupport::TempDir;

class RecordingNotifier : public CtmNotifier {
  public:
    void Notify(int code) override {
        {
            std::lock_guard<std::mutex> lock(mutex);
            codes.push_back(code);
        }
        if (code == kSearchStarted && onSearchStarted) {
            onSearchStarted();
        }
    }
    void ShowResults(std::vector<TmResultRow> rows, std::vector<std::string> files) override {
        std::lock_guard<std::mutex> lock(mutex);
        shown = std::move(rows);
        inUse = std::move(files);
    }
    void RebuildWanted() override { ++rebuildsWanted; }
    void MemoriesInUse(std::vector<std::string> files) override {
        std::lock_guard<std::mutex> lock(mutex);
        inUseAtOpen.push_back(std::move(files));
    }
    std::function<void()> onSearchStarted;  // what happens while a search runs
    std::mutex mutex;
    int rebuildsWanted = 0;
    std::vector<int> codes;
    std::vector<TmResultRow> shown;
    std::vector<std::string> inUse;
    std::vector<std::vector<std::string>> inUseAtOpen;
};

std::string S(const char* utf8) {
    return plat::Sjis(utf8);
}

class TmEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A listed memory of the settings file, one listed that is missing,
        // and the user memories made at start.
        CtmStore listed;
        ASSERT_EQ(listed.Create(dir_.File("listed.tmdb"), "技術", kTmLangEnglish), kTmOk);
        ASSERT_EQ(listed.AddPair("Open the file.", "ファイルを開きます。", "tmx", 1, nullptr),
                  kTmOk);
        listed.Close();
        dir_.Write("t.ini", "[TRANSMEM]\nDBFILE01=" + dir_.File("listed") +
                                "\nDBFILE02=" + dir_.File("missing") + "\n");
        engine_.SetNames(dir_.File("t.ini"), "/common/", dir_.Folder());
        ASSERT_TRUE(engine_.Init());
        engine_.SetNotifier(&notifier_);
    }

    TempDir dir_;
    CtmEngine engine_;
    RecordingNotifier notifier_;
};

TEST_F(TmEngineTest, RunLookupTakesExactThenSimilarHitsOfItsDirection) {
    std::string target;
    int kind = 0;
    ASSERT_EQ(engine_.Lookup("open the  FILE.", 0x03, &target, &kind), 0);
    EXPECT_EQ(target, S("ファイルを開きます。"));
    EXPECT_EQ(kind, CtmEngine::kKindExact);
    EXPECT_EQ(engine_.AddPair("Close the file now and save it.", S("ファイルを閉じて保存します。"),
                              "user"),
              CtmEngine::kAdded);
    EXPECT_EQ(engine_.AddPair("Close the file now and save it.", S("ファイルを閉じて保存します。"),
                              "user"),
              CtmEngine::kAlreadyRegistered);
    ASSERT_EQ(engine_.Lookup("Close the file now and save them.", 0x03, &target, &kind), 0);
    EXPECT_EQ(kind, CtmEngine::kKindSimilar);
    EXPECT_EQ(engine_.LastKind(), CtmEngine::kKindSimilar);
    // Exact only: the near sentence is no hit.
    EXPECT_EQ(engine_.Lookup("Close the file now and save them.", 0x01, &target, &kind), -1);
    EXPECT_TRUE(target.empty());
    // The other direction has its own memories.
    engine_.SetDirection(1);
    EXPECT_EQ(engine_.Lookup("Open the file.", 0x03, &target, &kind), -1);
    EXPECT_EQ(engine_.AddPair(S("ファイルを開きます。"), "Open the file.", "user"),
              CtmEngine::kAdded);
    EXPECT_EQ(engine_.Lookup(S("ファイルを開きます。"), 0x01, &target, &kind), 0);
    EXPECT_EQ(target, "Open the file.");
}

// Several sources looked up at once get what the exact lookup of each
// gives: from whichever memory of the direction holds the pair.
TEST_F(TmEngineTest, ExactLookupsOfSeveralAnswerAsEachAlone) {
    ASSERT_EQ(engine_.AddPair("Print it.", S("印刷します。"), "user"), CtmEngine::kAdded);
    const std::vector<std::string_view> sources = {"open the  FILE.", "Print it.", "Print it now.",
                                                   "", "Print it."};
    std::vector<std::string> targets;
    std::vector<char> found;
    engine_.LookupExactMany(sources, &targets, &found);
    ASSERT_EQ(found.size(), sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        std::string target;
        int kind = 0;
        const bool alone = engine_.Lookup(sources[i], 0x01, &target, &kind) == 0;
        EXPECT_EQ(found[i] != 0, alone) << i;
        EXPECT_EQ(targets[i], target) << i;
    }
    EXPECT_EQ(found, (std::vector<char>{1, 1, 0, 0, 1}));
}

TEST_F(TmEngineTest, PaneSearchesNotifyAndKeepTheirRows) {
    ASSERT_EQ(engine_.AddPair("Open the folder.", S("フォルダーを開きます。"), "user"),
              CtmEngine::kAdded);
    EXPECT_EQ(engine_.SearchSimilar("Open the file."), kTmOk);
    EXPECT_EQ(notifier_.codes, (std::vector<int>{1, 2}));
    ASSERT_EQ(notifier_.shown.size(), 2u);
    EXPECT_EQ(notifier_.shown[0].score, 100);
    EXPECT_EQ(notifier_.shown[0].memory, S("技術"));
    EXPECT_EQ(notifier_.shown[1].memory, "user");
    EXPECT_EQ(notifier_.shown[1].differing, (std::vector<std::pair<size_t, size_t>>{{9, 15}}));
    std::string text;
    engine_.Select(1);
    ASSERT_TRUE(engine_.SelectedTarget(&text));
    EXPECT_EQ(text, S("フォルダーを開きます。"));
    EXPECT_EQ(engine_.SearchKeyword(S("開きます")), kTmOk);
    EXPECT_EQ(engine_.Results().size(), 2u);
    for (const TmResultRow& row : engine_.Results()) {
        EXPECT_EQ(row.score, kTmNoScore) << row.source;
    }
    // The same direction again keeps them; the other direction shows none
    // of them.
    engine_.SetDirection(0);
    EXPECT_EQ(engine_.Results().size(), 2u);
    engine_.SetDirection(1);
    EXPECT_TRUE(engine_.Results().empty());
    EXPECT_FALSE(engine_.SelectedSource(&text));
    engine_.SetDirection(0);
    EXPECT_EQ(engine_.SearchKeyword(S("開きます")), kTmOk);
    EXPECT_EQ(engine_.SearchExact("nothing like it"), kTmOk);
    EXPECT_TRUE(engine_.Results().empty());
    EXPECT_FALSE(engine_.SelectedSource(&text));
}

// Another document becoming the active one empties the list, and a search
// of the last document's sentence still under way then shows none of its
// rows; the next search shows its own.
TEST_F(TmEngineTest, ClearedResultsStayClearOfASearchUnderWay) {
    EXPECT_EQ(engine_.SearchSimilar("Open the file."), kTmOk);
    ASSERT_FALSE(engine_.Results().empty());
    engine_.Select(0);
    engine_.ClearResults();
    EXPECT_TRUE(engine_.Results().empty());
    std::string text;
    EXPECT_FALSE(engine_.SelectedSource(&text));

    notifier_.shown.clear();
    notifier_.onSearchStarted = [this] { engine_.ClearResults(); };
    EXPECT_EQ(engine_.SearchSimilar("Open the file."), kTmOk);
    EXPECT_TRUE(engine_.Results().empty());
    EXPECT_TRUE(notifier_.shown.empty());
    EXPECT_EQ(notifier_.codes.back(), CtmNotifier::kSearchEnded);

    notifier_.onSearchStarted = nullptr;
    EXPECT_EQ(engine_.SearchSimilar("Open the file."), kTmOk);
    EXPECT_EQ(engine_.Results().size(), 1u);
    EXPECT_EQ(notifier_.shown.size(), 1u);
}

TEST_F(TmEngineTest, DeletesTheSelectedPairFromItsMemory) {
    ASSERT_EQ(engine_.AddPair("Print it.", S("印刷します。"), "user"), CtmEngine::kAdded);
    ASSERT_EQ(engine_.SearchExact("Print it."), kTmOk);
    std::string file;
    ASSERT_EQ(engine_.DeleteSelected(&file), kTmOk);
    EXPECT_EQ(file, dir_.File("dic/user.tmdb"));
    std::string target;
    int kind = 0;
    EXPECT_EQ(engine_.Lookup("Print it.", 0x01, &target, &kind), -1);
    EXPECT_EQ(engine_.DeleteSelected(&file), kTmErrNotFound);
}

// Another program writing a memory for longer than the window may wait: the
// window's registration, deletion and naming answer "in use" at once, change
// nothing, and go through once it has let go.
TEST_F(TmEngineTest, AMemoryAnotherProgramWritesIsAnsweredAsInUseAtOnce) {
    ASSERT_EQ(engine_.AddPair("Print it.", S("印刷します。"), "user"), CtmEngine::kAdded);
    ASSERT_EQ(engine_.SearchExact("Print it."), kTmOk);
    const std::string user = dir_.File("dic/user");
    const struct {
        const char* name;
        std::function<int()> call;
        int done;
    } cases[] = {
        {"register", [&] { return engine_.AddPair("Save it.", S("保存します。"), "user"); },
         CtmEngine::kAdded},
        {"delete",
         [&] {
             std::string file;
             return engine_.DeleteSelected(&file);
         },
         kTmOk},
        {"name", [&] { return engine_.SetNameAtPath(user, S("新名"), ""); }, kTmOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::SqliteLockHolder other;
        ASSERT_TRUE(other.Hold(user + ".tmdb", "BEGIN IMMEDIATE"));
        EXPECT_EQ(testsupport::AnsweredAtOnce(c.call), kTmErrInUse);
        other.LetGo();
        EXPECT_EQ(c.call(), c.done);
    }
    std::string target;
    int kind = 0;
    EXPECT_EQ(engine_.Lookup("Save it.", 0x01, &target, &kind), 0);
    EXPECT_EQ(engine_.Lookup("Print it.", 0x01, &target, &kind), -1);
    std::string name;
    ASSERT_EQ(engine_.NameAtPath(user, &name), kTmOk);
    EXPECT_EQ(name, S("新名"));
}

// A memory the user may not write stays in its journal's mode, where
// another program's write (other_: BEGIN EXCLUSIVE) keeps readers out.
class TmEngineSharedTest : public TmEngineTest {
  protected:
    void SetUp() override {
        TmEngineTest::SetUp();
        {
            CtmStore store;
            ASSERT_EQ(store.Create(shared_ + ".tmdb", "共有", kTmLangEnglish), kTmOk);
            ASSERT_EQ(store.AddPair("Open the file now.", "今すぐファイルを開きます。", "tmx", 1,
                                    nullptr),
                      kTmOk);
        }
        sqlite3* opened = nullptr;
        ASSERT_EQ(
            sqlite3_open_v2((shared_ + ".tmdb").c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
        other_.reset(opened);
        ASSERT_EQ(Exec("PRAGMA journal_mode=DELETE"), SQLITE_OK);
        seam_ = std::make_unique<testsupport::SqliteOpenSeam>(
            [](const std::string& name, int* flags) {
                if (name.ends_with("shared.tmdb")) {
                    testsupport::SqliteOpenSeam::ReadOnly(name, flags);
                }
            },
            nullptr);
        dir_.Write("t.ini",
                   "[TRANSMEM]\nDBFILE01=" + dir_.File("listed") + "\nDBFILE02=" + shared_ + "\n");
        ASSERT_EQ(engine_.ReopenAll(), 0);
    }
    // The engine's connections go before the seam they were opened through.
    void TearDown() override { engine_.CloseAll(); }

    int Exec(const char* sql) { return sqlite3_exec(other_.get(), sql, nullptr, nullptr, nullptr); }
    // Lets go of the other program's write, if it still holds it.
    void LetGo() {
        if (sqlite3_get_autocommit(other_.get()) == 0) {
            ASSERT_EQ(Exec("ROLLBACK"), SQLITE_OK);
        }
    }

    const std::string shared_ = dir_.File("shared");
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> other_{nullptr, sqlite3_close};
    std::unique_ptr<testsupport::SqliteOpenSeam> seam_;
};

// The pane's searches wait for the other program's write briefly, show what
// the other memories found and name the file left out; once it is let go,
// the memory is searched again.
TEST_F(TmEngineSharedTest, ASearchLeavesOutAMemoryAnotherProgramHoldsAndNamesIt) {
    const struct {
        const char* name;
        std::function<int()> search;
    } cases[] = {
        {"exact", [&] { return engine_.SearchExact("Open the file now."); }},
        {"keyword", [&] { return engine_.SearchKeyword("file"); }},
        {"similar", [&] { return engine_.SearchSimilar("Open the file now."); }},
    };
    const auto memories = [&] {
        std::lock_guard<std::mutex> lock(notifier_.mutex);
        std::set<std::string> names;
        for (const TmResultRow& row : notifier_.shown) {
            names.insert(plat::Utf8FromSjis(row.memory));
        }
        return names;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        EXPECT_EQ(testsupport::AnsweredAtOnce(c.search), kTmErrInUse);
        EXPECT_EQ(notifier_.inUse, std::vector<std::string>{shared_ + ".tmdb"});
        EXPECT_EQ(memories().count("共有"), 0u);
        EXPECT_EQ(memories().count("技術"), std::string(c.name) == "exact" ? 0u : 1u);
        LetGo();
        EXPECT_EQ(c.search(), kTmOk);
        EXPECT_TRUE(notifier_.inUse.empty());
        EXPECT_EQ(memories().count("共有"), 1u);
    }
}

// Opening the memories on the window's thread (at the start, or again after
// a file operation) while another program holds one in its exclusive mode:
// the opening waits briefly, goes on without that memory and names it; once
// it is let go, the next opening takes it again.
TEST_F(TmEngineTest, OpeningOnTheWindowsThreadLeavesOutAMemoryInUseAndNamesIt) {
    engine_.SetWindowThreadTest([] { return true; });
    const std::string listed = dir_.File("listed");
    const auto names = [&] {
        std::set<std::string> shown;
        for (const TmMemoryInfo& memory : engine_.MemoryList()) {
            shown.insert(memory.path);
        }
        return shown;
    };
    engine_.CloseAll();
    testsupport::SqliteLockHolder other;
    ASSERT_TRUE(other.Hold(listed + ".tmdb",
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                           "UPDATE meta SET value = value WHERE key = 'name';"));
    const struct {
        const char* name;
        std::function<int()> open;
    } cases[] = {
        {"all", [&] { return engine_.ReopenAll(); }},
        {"one", [&] { return engine_.ReopenAtPath(listed); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        notifier_.inUseAtOpen.clear();
        EXPECT_EQ(testsupport::AnsweredAtOnce(c.open), std::string(c.name) == "all" ? 0 : -1);
        EXPECT_EQ(notifier_.inUseAtOpen, std::vector<std::vector<std::string>>{{listed + ".tmdb"}});
        EXPECT_EQ(names().count(listed), 0u);
        EXPECT_EQ(names().count(dir_.File("dic/user")), 1u);
    }
    other.LetGo();
    notifier_.inUseAtOpen.clear();
    ASSERT_EQ(engine_.ReopenAll(), 0);
    EXPECT_TRUE(notifier_.inUseAtOpen.empty());
    EXPECT_EQ(names().count(listed), 1u);
}

// The name of a memory that is not open, read while another program holds
// it in its exclusive mode: on the window's thread the reading gives up
// after the brief wait and answers "in use"; elsewhere it waits until the
// other program lets go, and reads the name.
TEST_F(TmEngineTest, ANameReadOnTheWindowsThreadGivesUpOnAMemoryInUse) {
    const std::string listed = dir_.File("listed");
    ASSERT_EQ(engine_.CloseAtPath(listed), 0);
    const struct {
        bool onWindowThread;
        int answer;
        const char* name;
    } cases[] = {
        {true, kTmErrInUse, ""},
        {false, kTmOk, "技術"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.onWindowThread);
        engine_.SetWindowThreadTest([&] { return c.onWindowThread; });
        testsupport::SqliteLockHolder other;
        ASSERT_TRUE(other.Hold(listed + ".tmdb",
                               "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                               "UPDATE meta SET value = value WHERE key = 'name';"));
        std::string name;
        EXPECT_EQ(testsupport::AnsweredWhileHeld([&] { other.LetGo(); },
                                                 [&] { return engine_.NameAtPath(listed, &name); }),
                  c.answer);
        EXPECT_EQ(name, S(c.name));
    }
}

// A run's lookups while another program writes a memory: on the window's
// thread they give up on it after the brief wait and answer from the other
// memories, leave it out until the run has taken its name, and reach it
// again once it has; elsewhere they wait until the other program lets go.
TEST_F(TmEngineSharedTest, ARunsLookupsOnTheWindowsThreadLeaveOutAMemoryInUse) {
    std::string target;
    int kind = 0;
    std::vector<std::string> targets;
    std::vector<char> found;
    const std::vector<std::string_view> sources = {"Open the file.", "Open the file now."};
    const struct {
        const char* name;
        std::function<int()> lookUp;
    } lookups[] = {
        {"one", [&] { return engine_.Lookup("Open the file now.", 0x03, &target, &kind); }},
        {"many",
         [&] {
             engine_.LookupExactMany(sources, &targets, &found);
             // The other memory's pair is found either way.
             EXPECT_EQ(found[0], 1);
             return found[1] == 1 ? 0 : -1;
         }},
    };
    const struct {
        bool onWindowThread;
        int answer;
        std::vector<std::string> inUse;
    } cases[] = {
        {true, -1, {shared_ + ".tmdb"}},
        {false, 0, {}},
    };
    for (const auto& lookup : lookups) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(lookup.name) + (c.onWindowThread ? " window" : " worker"));
            engine_.SetWindowThreadTest([&] { return c.onWindowThread; });
            ASSERT_EQ(Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
            EXPECT_EQ(testsupport::AnsweredWhileHeld([&] { LetGo(); }, lookup.lookUp), c.answer);
            LetGo();
            // Left out until the run takes its name, then looked up again.
            EXPECT_EQ(lookup.lookUp(), c.answer);
            EXPECT_EQ(engine_.TakeLookupInUse(), c.inUse);
            EXPECT_EQ(lookup.lookUp(), 0);
            EXPECT_TRUE(engine_.TakeLookupInUse().empty());
        }
    }
}

// The searches of a memory are kept from one look-up to the next: each must
// see the pairs stored in between.
TEST_F(TmEngineTest, ALookUpSeesPairsStoredSinceTheLastOne) {
    std::string target;
    int kind = 0;
    EXPECT_EQ(engine_.Lookup("Print it.", 0x01, &target, &kind), -1);
    ASSERT_EQ(engine_.AddPair("Print it.", S("印刷します。"), "user"), CtmEngine::kAdded);
    EXPECT_EQ(engine_.Lookup("Print it.", 0x01, &target, &kind), 0);
    EXPECT_EQ(target, S("印刷します。"));
}

TEST_F(TmEngineTest, ClosesAndReopensMemoriesByPath) {
    std::string listed = dir_.File("listed");
    std::string name;
    ASSERT_EQ(engine_.NameAtPath(listed, &name), kTmOk);
    EXPECT_EQ(name, S("技術"));
    EXPECT_EQ(engine_.CloseAtPath(listed), 0);
    std::string target;
    int kind = 0;
    EXPECT_EQ(engine_.Lookup("Open the file.", 0x01, &target, &kind), -1);
    EXPECT_EQ(engine_.ReopenAtPath(listed), 0);
    EXPECT_EQ(engine_.Lookup("Open the file.", 0x01, &target, &kind), 0);
    EXPECT_EQ(engine_.WritableUserPath(), dir_.File("dic/user"));
    EXPECT_NE(engine_.NameAtPath(dir_.File("missing"), &name), kTmOk);

    // A new name reaches the open memory and one that is closed.
    ASSERT_EQ(engine_.SetNameAtPath(listed, S("新名"), "note"), kTmOk);
    ASSERT_EQ(engine_.NameAtPath(listed, &name), kTmOk);
    EXPECT_EQ(name, S("新名"));
    EXPECT_EQ(engine_.CloseAtPath(listed), 0);
    ASSERT_EQ(engine_.SetNameAtPath(listed, S("閉"), ""), kTmOk);
    ASSERT_EQ(engine_.NameAtPath(listed, &name), kTmOk);
    EXPECT_EQ(name, S("閉"));
    EXPECT_NE(engine_.SetNameAtPath(dir_.File("missing"), "x", ""), kTmOk);
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "missing.tmdb"));
}

TEST_F(TmEngineTest, PreferencesBoundTheSearchesAndOutliveTheEngine) {
    for (const char* source : {"Open the folder.", "Open the big folder now."}) {
        ASSERT_EQ(engine_.AddPair(source, S("開きます。"), "user"), CtmEngine::kAdded);
    }
    // One row only, and nothing below 90 alike.
    EXPECT_TRUE(engine_.SetPreferences({90, 85, 1}));
    EXPECT_EQ(engine_.SearchSimilar("Open the folder."), kTmOk);
    ASSERT_EQ(engine_.Results().size(), 1u);
    EXPECT_EQ(engine_.Results()[0].score, 100);
    std::string target;
    int kind = 0;
    EXPECT_EQ(engine_.Lookup("Open the big folder.", 0x02, &target, &kind), -1);  // 80 alike
    engine_.SetPreferences({50, 80, 1});
    EXPECT_EQ(engine_.Lookup("Open the big folder.", 0x02, &target, &kind), 0);
    // Out-of-range values are brought into range; a new engine reads them back.
    EXPECT_TRUE(engine_.SetPreferences({5, 101, 0}));
    CtmEngine reopened;
    reopened.SetNames(dir_.File("t.ini"), "/common/", dir_.Folder());
    ASSERT_TRUE(reopened.Init());
    TmPreferences read = reopened.Preferences();
    EXPECT_EQ(read.paneMinScore, TmPreferences::kMinScoreLow);
    EXPECT_EQ(read.runMinScore, 100);
    EXPECT_EQ(read.paneRows, 1);
}

TEST_F(TmEngineTest, ExportsAMemoryOfTheDirectionAndImportsIntoTheUserMemory) {
    EXPECT_EQ(engine_.MemoryNames(), (std::vector<std::string>{S("技術"), "user"}));
    int64_t written = 0;
    int error = -1;
    ASSERT_EQ(engine_.ExportTmx(0, dir_.File("out.tmx"), &written, &error), kTmOk);
    EXPECT_EQ(written, 1);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(engine_.ExportTmx(2, dir_.File("none.tmx"), &written, &error), kTmErrNotFound);
    // A file that cannot be written comes with the system's reason, which the
    // pane's box tells below the file's name.
    std::filesystem::create_directory(dir_.Path() / "folder.tmx");
    const struct {
        const char* file;
        int error;
    } unwritable[] = {{"nowhere/out.tmx", ENOENT}, {"folder.tmx", EISDIR}};
    for (const auto& [file, reason] : unwritable) {
        EXPECT_EQ(engine_.ExportTmx(0, dir_.File(file), &written, &error), kTmErrOpen) << file;
        EXPECT_EQ(error, reason) << file;
    }
    TmImportCounts counts;
    ASSERT_EQ(engine_.ImportTmx(dir_.File("out.tmx"), &counts), kTmOk);
    EXPECT_EQ(counts.added, 1);
    ASSERT_EQ(engine_.ImportTmx(dir_.File("out.tmx"), &counts), kTmOk);
    EXPECT_EQ(counts.already, 1);
    EXPECT_EQ(engine_.ImportTmx(dir_.File("none.tmx"), &counts), kTmErrOpen);

    // The engine's own searches, which keep what they read of the user
    // memory, see what an import wrote through its connection.
    ASSERT_EQ(engine_.SearchKeyword("drawing"), kTmOk);
    ASSERT_EQ(engine_.SearchSimilar("Save the drawing as a new file."), kTmOk);
    dir_.Write("new.tmx",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tmx version=\"1.4\"><header/><body>"
               "<tu><tuv xml:lang=\"en\"><seg>Save the drawing as a new file.</seg></tuv>"
               "<tuv xml:lang=\"ja\"><seg>図面を新しいファイルに保存します。</seg></tuv></tu>"
               "</body></tmx>");
    ASSERT_EQ(engine_.ImportTmx(dir_.File("new.tmx"), &counts), kTmOk);
    ASSERT_EQ(engine_.SearchKeyword("drawing"), kTmOk);
    EXPECT_EQ(engine_.Results().size(), 1u);
    ASSERT_EQ(engine_.SearchSimilar("Save the drawing as a new files."), kTmOk);
    ASSERT_FALSE(engine_.Results().empty());
    EXPECT_EQ(engine_.Results()[0].source, "Save the drawing as a new file.");
}

TEST_F(TmEngineTest, FirstStartMakesBothUserMemoriesInTheMemoryFolder) {
    for (const char* file : {"dic/user.tmdb", "dic/user_je.tmdb"}) {
        EXPECT_TRUE(std::filesystem::exists(dir_.Path() / file)) << file;
    }
    const std::vector<TmMemoryInfo> list = engine_.MemoryList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].path, dir_.File("listed"));
    EXPECT_EQ(list[0].name, S("技術"));
    EXPECT_FALSE(list[0].user);
    EXPECT_EQ(list[1].path, dir_.File("dic/user"));
    EXPECT_EQ(list[1].sourceLanguage, kTmLangEnglish);
    EXPECT_TRUE(list[1].user);
    EXPECT_EQ(list[2].path, dir_.File("dic/user_je"));
    EXPECT_EQ(list[2].sourceLanguage, kTmLangJapanese);
}

TEST_F(TmEngineTest, FileOperationsKeepTheListOfMemoriesInStep) {
    auto paths = [this] {
        std::vector<std::string> out;
        for (const TmMemoryInfo& memory : engine_.MemoryList()) {
            out.push_back(memory.path.substr(dir_.Folder().size()));
        }
        return out;
    };
    auto moveFile = [this](const char* from, const char* to) {
        std::filesystem::rename(dir_.Path() / from, dir_.Path() / to);
    };
    // A copy leaves the list alone.
    ASSERT_EQ(engine_.ApplyFileOperation(
                  {TmFileOperation::kCopy, dir_.File("listed"), dir_.File("copy"), ""}),
              0);
    EXPECT_EQ(paths(), (std::vector<std::string>{"listed", "dic/user", "dic/user_je"}));
    // A moved listed memory is found at its new place.
    engine_.CloseAll();
    moveFile("listed.tmdb", "moved.tmdb");
    ASSERT_EQ(engine_.ApplyFileOperation(
                  {TmFileOperation::kMove, dir_.File("listed"), dir_.File("moved"), ""}),
              0);
    EXPECT_EQ(paths(), (std::vector<std::string>{"moved", "dic/user", "dic/user_je"}));
    std::string target;
    int kind = 0;
    EXPECT_EQ(engine_.Lookup("Open the file.", 0x01, &target, &kind), 0);
    // A moved user memory joins the list with its pairs; a new one takes its place.
    ASSERT_EQ(engine_.AddPair("Print it.", S("印刷します。"), "user"), CtmEngine::kAdded);
    engine_.CloseAll();
    moveFile("dic/user.tmdb", "old.tmdb");
    ASSERT_EQ(engine_.ApplyFileOperation({TmFileOperation::kMove, dir_.File("dic/user"),
                                          dir_.File("net/old"), dir_.File("old")}),
              0);
    EXPECT_EQ(paths(), (std::vector<std::string>{"moved", "old", "dic/user", "dic/user_je"}));
    EXPECT_EQ(engine_.Lookup("Print it.", 0x01, &target, &kind), 0);
    EXPECT_EQ(engine_.AddPair("Print it.", S("印刷します。"), "user"), CtmEngine::kAdded);
    // A deleted memory leaves the list.
    engine_.CloseAll();
    std::filesystem::remove(dir_.Path() / "moved.tmdb");
    ASSERT_EQ(engine_.ApplyFileOperation({TmFileOperation::kDelete, dir_.File("moved"), "", ""}),
              0);
    EXPECT_EQ(paths(), (std::vector<std::string>{"old", "dic/user", "dic/user_je"}));
}

// A memory made in the settings is listed and opened; chosen, it takes the
// direction's new pairs (registration and import) and keeps them after a
// restart; the user memory takes them back.
TEST_F(TmEngineTest, ANewMemoryChosenTakesTheNewPairsOfItsDirection) {
    const std::string client = dir_.File("clients/" + S("顧客A"));
    std::filesystem::create_directories(dir_.Path() / "clients");
    ASSERT_EQ(engine_.CreateMemory(client, S("顧客A"), kTmLangEnglish), kTmOk);
    EXPECT_EQ(engine_.CreateMemory(client, S("顧客A"), kTmLangEnglish), CtmEngine::kCreateExists);
    EXPECT_EQ(engine_.CreateMemory(dir_.File("nowhere/x"), "x", kTmLangEnglish),
              CtmEngine::kCreateFolderNotWritable);
    auto find = [this](const std::string& path) {
        for (const TmMemoryInfo& memory : engine_.MemoryList()) {
            if (memory.path == path) {
                return memory;
            }
        }
        return TmMemoryInfo{};
    };
    EXPECT_EQ(find(client).name, S("顧客A"));
    EXPECT_FALSE(find(client).registration);
    EXPECT_TRUE(find(dir_.File("dic/user")).registration);

    ASSERT_EQ(engine_.ChooseForRegistration(client), kTmOk);
    EXPECT_EQ(engine_.WritableUserPath(), client);
    EXPECT_TRUE(find(client).registration);
    EXPECT_FALSE(find(dir_.File("dic/user")).registration);
    EXPECT_TRUE(find(dir_.File("dic/user_je")).registration) << "the other direction keeps its own";
    ASSERT_EQ(engine_.AddPair("Print it.", S("印刷します。"), "user"), CtmEngine::kAdded);
    dir_.Write("one.tmx",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tmx version=\"1.4\"><header/><body>"
               "<tu><tuv xml:lang=\"en\"><seg>Close it.</seg></tuv>"
               "<tuv xml:lang=\"ja\"><seg>閉じます。</seg></tuv></tu></body></tmx>");
    TmImportCounts counts;
    ASSERT_EQ(engine_.ImportTmx(dir_.File("one.tmx"), &counts), kTmOk);
    ASSERT_EQ(engine_.ReopenAll(), 0);
    EXPECT_EQ(engine_.WritableUserPath(), client) << "kept in the settings";
    ASSERT_EQ(engine_.SearchExact("Print it."), kTmOk);
    ASSERT_EQ(engine_.Results().size(), 1u);
    EXPECT_EQ(engine_.Results()[0].memory, S("顧客A"));
    ASSERT_EQ(engine_.SearchExact("Close it."), kTmOk);
    ASSERT_EQ(engine_.Results().size(), 1u);
    EXPECT_EQ(engine_.Results()[0].memory, S("顧客A"));

    ASSERT_EQ(engine_.ChooseForRegistration(dir_.File("dic/user")), kTmOk);
    ASSERT_EQ(engine_.ReopenAll(), 0);
    EXPECT_EQ(engine_.WritableUserPath(), dir_.File("dic/user"));
    EXPECT_EQ(engine_.ChooseForRegistration(dir_.File("missing")), kTmErrNotFound);
}

// A new memory is made in a file of its own: a file or link a member put at
// the name, before the creation or while it is under way, is "already
// exists" and is left as it was, never taken for the new memory.
TEST_F(TmEngineTest, ANewMemoryIsMadeInAFileOfItsOwn) {
    namespace fs = std::filesystem;
    {
        CtmStore theirs;
        ASSERT_EQ(theirs.Create(dir_.File("theirs.tmdb"), "theirs", kTmLangEnglish), kTmOk);
    }
    fs::create_symlink("nowhere.tmdb", dir_.Path() / "dangling.tmdb");
    // Put in the new file's place as SQLite is about to open it.
    auto plantAt = [this](const char* file) {
        return [this, file, done = false](const std::string& name, int*) mutable {
            if (!done && name.ends_with(file)) {
                done = true;
                fs::copy_file(dir_.Path() / "theirs.tmdb", dir_.Path() / "planted");
                fs::rename(dir_.Path() / "planted", dir_.Path() / file);
            }
        };
    };
    const size_t before = engine_.MemoryList().size();
    const struct {
        const char* file;
        testsupport::SqliteOpenSeam::Before seam;
    } cases[] = {{"theirs.tmdb", nullptr},
                 {"dangling.tmdb", nullptr},
                 {"racing.tmdb", plantAt("racing.tmdb")}};
    for (const auto& [file, seam] : cases) {
        const std::string memory = std::string(file).substr(0, std::string(file).rfind('.'));
        {
            testsupport::SqliteOpenSeam planting(seam, nullptr);
            EXPECT_EQ(engine_.CreateMemory(dir_.File(memory), "mine", kTmLangEnglish),
                      CtmEngine::kCreateExists)
                << file;
        }
        EXPECT_EQ(engine_.MemoryList().size(), before) << file;
        if (fs::is_symlink(dir_.Path() / file)) {
            EXPECT_FALSE(fs::exists(dir_.Path() / "nowhere.tmdb")) << file;
            continue;
        }
        CtmStore left;
        ASSERT_EQ(left.Open(dir_.File(file), true), kTmOk) << file;
        EXPECT_EQ(left.Name(), "theirs") << file;
    }
}

// Any file a member puts at the new memory's name as SQLite is about to open
// it (here one they made empty, to fill later) is theirs: nothing is written
// in it, and the memory is "already exists".
TEST_F(TmEngineTest, AFilePutAtTheNewMemorysNameIsNotWritten) {
    namespace fs = std::filesystem;
    bool planted = false;
    {
        testsupport::SqliteOpenSeam planting(
            [&](const std::string& name, int*) {
                if (name.ends_with("racing.tmdb") && !std::exchange(planted, true)) {
                    std::ofstream(dir_.File("planted")).flush();
                    fs::rename(dir_.Path() / "planted", dir_.Path() / "racing.tmdb");
                }
            },
            nullptr);
        EXPECT_EQ(engine_.CreateMemory(dir_.File("racing"), "mine", kTmLangEnglish),
                  CtmEngine::kCreateExists);
    }
    ASSERT_TRUE(planted);
    EXPECT_EQ(fs::file_size(dir_.Path() / "racing.tmdb"), 0u);
    EXPECT_FALSE(fs::exists(dir_.Path() / "racing.tmdb-wal"));
}

// A member exchanges the team's folder for a folder of the user's with a
// memory of the same name just after the new memory's file is made: the
// memory is made in the folder its file was made in, and the user's stays
// byte for byte as it was.
TEST_F(TmEngineTest, ANewMemoryIsMadeInTheFolderItsFileWasMadeIn) {
    namespace fs = std::filesystem;
    fs::create_directories(dir_.Path() / "team");
    fs::create_directories(dir_.Path() / "mine");
    {
        CtmStore own;
        ASSERT_EQ(own.Create(dir_.File("mine/client.tmdb"), "own", kTmLangJapanese), kTmOk);
        ASSERT_EQ(own.Begin(), kTmOk);
        ASSERT_EQ(own.AddPair("Save the drawing.", "図面を保存します。", "user", 1, nullptr),
                  kTmOk);
        ASSERT_EQ(own.Commit(), kTmOk);
    }
    const auto mine = testsupport::FolderBytes(dir_.Path() / "mine");
    {
        testsupport::FolderExchangeAfterMade exchange(dir_.File("team"), dir_.File("mine"));
        EXPECT_EQ(engine_.CreateMemory(dir_.File("team/client"), "new", kTmLangEnglish), kTmOk);
        ASSERT_TRUE(exchange.Exchanged());
    }
    engine_.CloseAll();
    // With the folders exchanged, the user's bears the name team.
    EXPECT_EQ(testsupport::FolderBytes(dir_.Path() / "team"), mine);
    CtmStore made;
    ASSERT_EQ(made.Open(dir_.File("mine/client.tmdb"), true), kTmOk);
    EXPECT_EQ(made.Name(), "new");
    EXPECT_EQ(made.SourceLanguage(), kTmLangEnglish);
    EXPECT_EQ(made.Count(), 0);
}

// A creation that fails once the memory's file is open (here the settings
// file cannot be written) leaves no file behind, not even the log's; a
// member's file put in its place once SQLite has it open is theirs, and
// stays.
TEST_F(TmEngineTest, AFailedCreationLeavesNoFileBehindButAnothersFile) {
    namespace fs = std::filesystem;
    {
        CtmStore theirs;
        ASSERT_EQ(theirs.Create(dir_.File("theirs.tmdb"), "theirs", kTmLangEnglish), kTmOk);
    }
    fs::remove(dir_.Path() / "t.ini");
    fs::create_directory(dir_.Path() / "t.ini");
    const size_t before = engine_.MemoryList().size();
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        const std::string memory = swapped ? "swapped" : "half";
        {
            testsupport::SqliteOpenSeam planting(nullptr, [&](const std::string& name) {
                if (swapped && name.ends_with("swapped.tmdb")) {
                    fs::copy_file(dir_.Path() / "theirs.tmdb", dir_.Path() / "planted");
                    fs::rename(dir_.Path() / "planted", dir_.Path() / "swapped.tmdb");
                }
            });
            EXPECT_EQ(engine_.CreateMemory(dir_.File(memory), "mine", kTmLangEnglish),
                      kTmErrDatabase);
        }
        EXPECT_EQ(engine_.MemoryList().size(), before);
        for (const auto& entry : fs::directory_iterator(dir_.Path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name.rfind(memory, 0) != 0 || (swapped && name == "swapped.tmdb")) << name;
        }
    }
    CtmStore left;
    ASSERT_EQ(left.Open(dir_.File("swapped.tmdb"), true), kTmOk);
    EXPECT_EQ(left.Name(), "theirs");
}

// A large user memory of an older kind, with rebuilds deferred (as the
// window does): it opens read-only and the notifier hears of it; a stopped
// rebuild keeps it read-only and out of registration until it is opened
// again, and a whole one opens it for writing with its lists made.
// The user memory of the folder, large and with lists of an older kind.
void MakeOlderKindUserMemory(const TempDir& dir) {
    std::filesystem::create_directories(dir.Path() / "dic");
    CtmStore old;
    ASSERT_EQ(old.Create(dir.File("dic/user.tmdb"), "user", kTmLangEnglish), kTmOk);
    testsupport::TmPairGenerator generator(3);
    ASSERT_EQ(old.Begin(), kTmOk);
    ASSERT_EQ(old.AddPair("Save the drawing.", "図面を保存します。", "user", 1, nullptr), kTmOk);
    for (int64_t i = 1; i < kTmRebuildLaterFrom; ++i) {
        ASSERT_EQ(old.AddPair(generator.English(), generator.Japanese(), "user", 1, nullptr),
                  kTmOk);
    }
    ASSERT_EQ(old.Commit(), kTmOk);
    ASSERT_EQ(TmExec(old.Db(),
                     "DROP TABLE token_postings; DROP TABLE gram_postings;"
                     "DELETE FROM meta WHERE key = 'postings';"),
              SQLITE_OK);
}

TEST(TmEngine, ALargeMemoryOfAnOlderKindWaitsReadOnlyForItsRebuild) {
    TempDir dir;
    ASSERT_NO_FATAL_FAILURE(MakeOlderKindUserMemory(dir));
    const std::string user = dir.File("dic/user");
    RecordingNotifier notifier;
    CtmEngine engine;
    engine.SetNames(dir.File("t.ini"), "/common/", dir.Folder());
    engine.SetNotifier(&notifier);
    engine.SetRebuildsDeferred(true);
    ASSERT_TRUE(engine.Init());
    EXPECT_EQ(notifier.rebuildsWanted, 1);
    EXPECT_EQ(engine.AwaitingRebuild(), std::vector<std::string>{user});
    ASSERT_EQ(engine.SearchExact("Save the drawing."), kTmOk);
    EXPECT_EQ(engine.Results().size(), 1u);

    std::atomic<bool> stop{true};
    EXPECT_EQ(engine.RebuildMemory(user, {nullptr, &stop}), kTmStopped);
    EXPECT_TRUE(engine.AwaitingRebuild().empty());
    EXPECT_EQ(engine.WritableUserPath(), "");
    EXPECT_EQ(engine.AddPair("Close the drawing.", S("図面を閉じます。"), "user"), kTmErrReadOnly);
    TmImportCounts counts;
    EXPECT_EQ(engine.ImportTmx(dir.File("none.tmx"), &counts), kTmErrReadOnly);

    ASSERT_EQ(engine.ReopenAll(), 0);
    EXPECT_EQ(notifier.rebuildsWanted, 2);
    ASSERT_EQ(engine.AwaitingRebuild(), std::vector<std::string>{user});
    ASSERT_EQ(engine.RebuildMemory(user), kTmOk);
    EXPECT_TRUE(engine.AwaitingRebuild().empty());
    EXPECT_EQ(engine.WritableUserPath(), user);
    EXPECT_EQ(engine.AddPair("Close the drawing.", S("図面を閉じます。"), "user"),
              CtmEngine::kAdded);
    ASSERT_EQ(engine.SearchSimilar("Close the drawings."), kTmOk);
    ASSERT_FALSE(engine.Results().empty());
    EXPECT_EQ(engine.Results()[0].source, "Close the drawing.");
}

// Another program holding a memory's file while the window makes it, or
// while the first registration rebuilds its lists of an older kind: the
// window waits briefly, hears "in use", keeps nothing half-made, and the
// same call goes through once the file is let go.
TEST(TmEngine, MakingAMemoryAndTheRebuildAtTheFirstWriteAnswerInUseAtOnce) {
    namespace fs = std::filesystem;
    TempDir dir;
    ASSERT_NO_FATAL_FAILURE(MakeOlderKindUserMemory(dir));
    CtmEngine engine;
    engine.SetNames(dir.File("t.ini"), "/common/", dir.Folder());
    engine.SetRebuildsDeferred(true);
    ASSERT_TRUE(engine.Init());
    testsupport::SqliteLockHolder other;
    using testsupport::AnsweredAtOnce;
    {
        SCOPED_TRACE("first write");
        const auto add = [&] { return engine.AddPair("Close it.", S("閉じます。"), "user"); };
        ASSERT_TRUE(other.Hold(dir.File("dic/user.tmdb"), "BEGIN IMMEDIATE"));
        EXPECT_EQ(AnsweredAtOnce(add), kTmErrInUse);
        EXPECT_EQ(engine.AwaitingRebuild(), std::vector<std::string>{dir.File("dic/user")});
        other.LetGo();
        EXPECT_EQ(add(), CtmEngine::kAdded);
    }
    {
        SCOPED_TRACE("making");
        const std::string made = dir.File("new");
        const auto create = [&] { return engine.CreateMemory(made, "new", kTmLangEnglish); };
        const size_t before = engine.MemoryList().size();
        {
            bool taken = false;
            testsupport::SqliteOpenSeam seam(nullptr, [&](const std::string& name) {
                if (name.ends_with("new.tmdb") && !std::exchange(taken, true)) {
                    EXPECT_TRUE(other.Hold(made + ".tmdb", testsupport::SqliteLockHolder::kReader));
                }
            });
            EXPECT_EQ(AnsweredAtOnce(create), kTmErrInUse);
            other.LetGo();
        }
        EXPECT_FALSE(fs::exists(made + ".tmdb"));
        EXPECT_EQ(engine.MemoryList().size(), before);
        EXPECT_EQ(create(), kTmOk);
        EXPECT_EQ(engine.MemoryList().size(), before + 1);
    }
}

TEST(TmEngine, InitFailsWithoutAUserFolderItCanWrite) {
    CtmEngine engine;
    engine.SetNames("/nowhere/t.ini", "/c/", "/nowhere/at/all/");
    EXPECT_FALSE(engine.Init());
    EXPECT_FALSE(engine.IsInitialized());
    EXPECT_EQ(engine.AddPair("a", "b", "user"), kTmErrOpen);
}

}  // namespace
}  // namespace pellum
