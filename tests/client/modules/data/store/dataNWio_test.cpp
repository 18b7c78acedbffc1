#include "client/modules/data/store/dataNWio.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "client/modules/data/storeFixture.h"
#include "platform/fileLock.h"
#include "support/fullDisk.h"
#include "support/tempDir.h"

namespace {

TEST_F(StoreTest, WorkFileRecordsGrowInPlaceOrMove) {
    CdataNWio& wio = *store->GetWorkFile();
    const std::string data(200, 'd');
    const int32_t first = wio.Write(-1, 100, data.data());
    ASSERT_EQ(first, 0);
    EXPECT_EQ(wio.GetEnd(), 140);
    EXPECT_EQ(wio.Write(first, 132, data.data()), first);  // 132 + 8 = 140 fits
    EXPECT_EQ(wio.Write(first, 133, data.data()), 140);    // moves to the end
    EXPECT_EQ(wio.GetEnd(), 140 + 173);
    EXPECT_EQ(wio.Write(-1, 0, data.data()), -1);
    EXPECT_EQ(wio.Write(first, 0, nullptr), first);
    EXPECT_EQ(wio.Write(9999, 1, data.data()), -2003);

    char buf[300];
    int32_t length = -1;
    EXPECT_EQ(wio.Read(first, &length, buf, sizeof buf), 140);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(wio.Read(140, &length, buf, sizeof buf), 173);
    EXPECT_EQ(length, 133);
    EXPECT_EQ(std::string(buf, 133), data.substr(0, 133));
    // A record longer than the caller's buffer is refused, not overflowed.
    EXPECT_EQ(wio.Read(140, &length, buf, 100), -2002);
    EXPECT_EQ(wio.Read(140, nullptr, buf, 100), -1);
}

// Records written unflushed read back at once, and Flush writes them; on a
// full disk the flush fails, and so does every flushing write after it.
TEST_F(StoreTest, UnflushedRecordsAreWrittenByTheFlushThatReportsAFullDisk) {
    CdataNWio& wio = *store->GetWorkFile();
    const std::string data(100, 'u');
    ASSERT_EQ(wio.WriteUnflushed(-1, 100, data.data()), 0);
    ASSERT_EQ(wio.WriteUnflushed(-1, 50, data.data()), 140);
    char buf[200];
    int32_t length = 0;
    EXPECT_EQ(wio.Read(140, &length, buf, sizeof buf), 90);
    EXPECT_EQ(length, 50);
    EXPECT_EQ(wio.Flush(), 0);
    EXPECT_EQ(std::filesystem::file_size(wio.GetPath()), 230u);

    ASSERT_TRUE(testsupport::FillDiskUnder(wio.GetPath()));
    EXPECT_EQ(wio.WriteUnflushed(-1, 10, data.data()), 230);
    EXPECT_EQ(wio.Flush(), -2004);
    EXPECT_LT(wio.Write(-1, 10, data.data()), 0);
}

// Appends follow each other without positioning the file; rewrites, moves
// and reads in between must still leave every record as it was written.
TEST_F(StoreTest, WorkFileRecordsSurviveMixedAppendsRewritesAndReads) {
    CdataNWio& wio = *store->GetWorkFile();
    std::vector<std::pair<int32_t, std::string>> records;
    const auto append = [&](char c, int32_t length) {
        const std::string data(static_cast<size_t>(length), c);
        const int32_t at = wio.Write(-1, length, data.data());
        ASSERT_GE(at, 0);
        records.push_back({at, data});
    };
    const auto expectAll = [&] {
        for (const auto& [at, data] : records) {
            char buf[400];
            int32_t length = -1;
            ASSERT_GT(wio.Read(at, &length, buf, sizeof buf), 0);
            EXPECT_EQ(std::string(buf, static_cast<size_t>(length)), data) << at;
        }
    };
    append('a', 10);
    append('b', 20);
    append('c', 30);
    // In place, then too long for its room (read first, then moved to the end).
    const std::string shorter(25, 'B');
    ASSERT_EQ(wio.Write(records[1].first, 25, shorter.data()), records[1].first);
    records[1].second = shorter;
    const std::string longer(120, 'A');
    const int32_t moved = wio.Write(records[0].first, 120, longer.data());
    ASSERT_GT(moved, records[2].first);
    records[0] = {moved, longer};
    append('d', 40);
    expectAll();
    append('e', 50);
    append('f', 60);
    expectAll();
}

TEST_F(StoreTest, WorkFilesArePrivateDistinctAndDeleted) {
    const std::string path = store->GetWorkFile()->GetPath();
    EXPECT_EQ(path.rfind(dir.Folder() + "#EJ00001", 0), 0u) << path;
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    CdataNBase other;
    ASSERT_EQ(other.Init(nullptr, 0, "/", dir.Folder().c_str(), 1), 0);
    const std::string otherPath = other.GetWorkFile()->GetPath();
    EXPECT_EQ(otherPath.rfind(dir.Folder() + "#JE00001", 0), 0u) << otherPath;

    ASSERT_GE(store->GetWorkFile()->Write(-1, 3, "abc"), 0);
    ASSERT_EQ(store->ClearAll(0, 0), 0);
    EXPECT_EQ(store->GetWorkFile()->GetEnd(), 0);
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    store.reset();
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(StoreTest, WorkFileFallsBackToTemporaryFolder) {
    CdataNBase other;
    ASSERT_EQ(other.Init(nullptr, 0x100, "/", "/nonexistent-folder/", 3), 0);
    EXPECT_NE(other.GetWorkFile()->GetPath().find("#EJ00003"), std::string::npos);
    EXPECT_EQ(other.GetWorkFile()->GetPath().rfind("/nonexistent-folder/", 0), std::string::npos);
}

// A crash leaves its store's file in the work folder; the next store made
// there removes it, but not the file another store holds, nor one made a
// moment ago (another program's, not yet held).
TEST_F(StoreTest, StoreFilesLeftByACrashAreRemovedByTheNextStore) {
    testsupport::TempDir work;
    for (const char* name : {"#EJ00001.abcdef", "#JE00002.ghijkl", "#EJ00003.mnopqr"}) {
        work.Write(name, "records");
    }
    const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(work.File("#EJ00001.abcdef"), hourAgo);
    std::filesystem::last_write_time(work.File("#JE00002.ghijkl"), hourAgo);
    plat::FileLock other;
    ASSERT_EQ(other.Hold(work.File("#JE00002.ghijkl")), 0);

    CdataNWio wio;
    ASSERT_EQ(wio.Open(store.get(), work.Folder().c_str(), 4), 0);
    EXPECT_FALSE(std::filesystem::exists(work.File("#EJ00001.abcdef")));
    EXPECT_TRUE(std::filesystem::exists(work.File("#JE00002.ghijkl")));
    EXPECT_TRUE(std::filesystem::exists(work.File("#EJ00003.mnopqr")));
    EXPECT_TRUE(plat::FileLock::IsHeldByAnyone(wio.GetPath()));
}

}  // namespace
