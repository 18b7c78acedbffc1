/*
 * Checks QuorinIsSameFile against real files, since links can only be told apart by the file
 * system. Each test gets a fresh folder holding two plain files, one with a Japanese name, a
 * symbolic link and a hard link.
 */
#include "client/app/quorinSameFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/codePage.h"

namespace {

class SameFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        root = std::filesystem::temp_directory_path() /
               ("tolvane-samefile-" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "sub");
        std::ofstream(root / "a.txt") << "a";
        std::ofstream(root / "b.txt") << "b";
        std::ofstream(root / "日本.txt") << "j";
        std::filesystem::create_symlink(root / "a.txt", root / "link.txt");
        // A hard link has no target to resolve, so comparing resolved paths alone would not find
        // this pair equal.
        std::filesystem::create_hard_link(root / "b.txt", root / "hard.txt");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // The function under test is given its paths in Shift-JIS, while the names here are written in
    // UTF-8.
    std::string P(const std::string& utf8) const {
        return plat::SjisFromUtf8((root / utf8).string());
    }
    std::filesystem::path root;
};

TEST_F(SameFileTest, SpellingsOfOneFileAgreeAndOtherFilesDiffer) {
    struct Case {
        const char* first;
        const char* second;
        bool same;
    };
    // For gone.txt no file exists to compare, so the path itself must decide once "sub/.." is
    // folded away. The pair a.txt and A.txt needs a file system that tells case apart.
    const Case cases[] = {
        {"a.txt", "a.txt", true},
        {"a.txt", "sub/../a.txt", true},
        {"a.txt", "./a.txt", true},
        {"a.txt", "link.txt", true},
        {"b.txt", "hard.txt", true},
        {"日本.txt", "sub/../日本.txt", true},
        {"a.txt", "b.txt", false},
        {"a.txt", "A.txt", false},
        {"gone.txt", "sub/../gone.txt", true},
        {"gone.txt", "other.txt", false},
        {"a.txt", "gone.txt", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuorinIsSameFile(P(c.first), P(c.second)), c.same)
            << c.first << " / " << c.second;
    }
}

// Two equal paths to a missing file match, but two empty ones do not.
TEST_F(SameFileTest, AnEmptyPathIsNoFile) {
    EXPECT_FALSE(QuorinIsSameFile("", ""));
    EXPECT_FALSE(QuorinIsSameFile(P("a.txt"), ""));
}

}  // namespace
