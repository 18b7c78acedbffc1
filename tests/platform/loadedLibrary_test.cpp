/*
 * Tries plat::LoadedLibrary on the SQLite library already linked into the test program: its path
 * is looked up at run time, loaded again through the class and searched for entries. A second test
 * gives the class names that it must refuse to load.
 */
#include "platform/loadedLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <utility>

namespace {

using Version = const char* (*)();

// The SQLite library the program links, by the path it was loaded from.
std::string SqlitePath() {
    Dl_info info{};
    // dladdr returns 0 on failure; the empty path then stops the calling test at its first ASSERT.
    if (dladdr(reinterpret_cast<void*>(&sqlite3_libversion), &info) == 0 ||
        info.dli_fname == nullptr) {
        return {};
    }
    return info.dli_fname;
}

TEST(LoadedLibrary, FindsTheEntriesOfALibraryLoadedByAbsolutePath) {
    const std::string path = SqlitePath();
    ASSERT_TRUE(path.starts_with('/')) << path;
    plat::LoadedLibrary library(path);
    ASSERT_TRUE(library.IsLoaded());
    const auto version = library.Entry<Version>("sqlite3_libversion");
    ASSERT_NE(version, nullptr);
    EXPECT_STREQ(version(), sqlite3_libversion());
    EXPECT_EQ(library.Entry<Version>("no_such_entry"), nullptr);

    // The move must carry the handle over whole: the new object finds entries, the old one reports
    // nothing loaded.
    plat::LoadedLibrary moved = std::move(library);
    EXPECT_TRUE(moved.IsLoaded());
    EXPECT_NE(moved.Entry<Version>("sqlite3_libversion"), nullptr);
    EXPECT_FALSE(library.IsLoaded());  // NOLINT(bugprone-use-after-move): moved from is empty
    EXPECT_EQ(library.Entry<Version>("sqlite3_libversion"), nullptr);
}

TEST(LoadedLibrary, NeverSearchesTheLoadersPath) {
    const std::string path = SqlitePath();
    ASSERT_FALSE(path.empty());
    // The first name is SQLite's bare file name, which dlopen would find by searching its path.
    for (const std::string& refused :
         {path.substr(path.rfind('/') + 1), std::string(), std::string("/no/such/library.so")}) {
        EXPECT_FALSE(plat::LoadedLibrary(refused).IsLoaded()) << refused;
    }
}

}  // namespace
