/*
 * Checks the helpers that join, split and shorten paths, and those that name the file or folder a
 * piece of code was loaded from. File paths use "/" and key paths use a backslash, and the strings
 * are Shift-JIS, so several cases use a character whose second byte looks like a backslash. Folder
 * results end in a separator, which lets a file name be appended directly.
 */
#include "platform/pathUtil.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/codePage.h"

namespace {

// "表" is 95 5C in Shift-JIS: its trail byte is a backslash.
const std::string kHyo = plat::Sjis("表");

TEST(PathUtil, CombinePathJoinsNonEmptyPartsWithOneSeparator) {
    struct Case {
        std::string base, p1, p2, p3, p4, expected;
    };
    // A separator already there is not doubled, even when both sides bring one: "/a/" and "/b"
    // give "/a/b".
    const Case cases[] = {
        {"/a", "b", "c", "d", "e", "/a/b/c/d/e"},
        {"/a/", "b/", "c", "", "", "/a/b/c"},
        {"", "b", "c", "", "", "b/c"},
        {"/a", "", "c", "", "e", "/a/c/e"},  // empty parts are skipped, not an end
        {"/a/", "/b", "", "", "", "/a/b"},
        {"/", "etc", "", "", "", "/etc"},
        {"", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CombinePath(c.base, c.p1, c.p2, c.p3, c.p4), c.expected) << c.base << "|" << c.p1;
    }
}

TEST(PathUtil, CombineKeyPathLooksAtTheLastCharacterNotTheLastByte) {
    EXPECT_EQ(CombineKeyPath("Software", "Maker", "Tolvane"), "Software\\Maker\\Tolvane");
    EXPECT_EQ(CombineKeyPath("Software\\", "Maker"), "Software\\Maker");
    // The base ends with the character 表, whose second byte is 0x5C: a
    // separator must still be added.
    EXPECT_EQ(CombineKeyPath(kHyo, "X"), kHyo + "\\X");
    // An empty base gets no separator in front, and a backslash inside a part stays as it is.
    EXPECT_EQ(CombineKeyPath("", "MODE\\EJ"), "MODE\\EJ");
}

TEST(PathUtil, AddBackslashAddsTheFolderSeparatorOnce) {
    EXPECT_EQ(AddBackslash(""), "");
    EXPECT_EQ(AddBackslash("/tmp"), "/tmp/");
    EXPECT_EQ(AddBackslash("/tmp/"), "/tmp/");
    // The last byte is 5C, yet "/" is still added, since that byte belongs to the character.
    EXPECT_EQ(AddBackslash(kHyo), kHyo + "/");
}

TEST(PathUtil, UpDirectoryKeepsTheRoot) {
    struct Case {
        std::string path;
        int levels;
        std::string expected;
    };
    // A last part without a slash counts as one level: "/a/b/c" up 1 drops only "c". Going up 5
    // from "/a/b/" stops at the root, while a relative "a" ends up empty.
    const Case cases[] = {
        {"/a/b/", 5, "/"},   {"/a/b/c", 1, "/a/b/"}, {"/a/b/c/", 2, "/a/"},
        {"/a/b/", 0, "/a/"}, {"/", 1, "/"},          {"", 3, ""},
        {"a/b", 1, "a/"},    {"a", 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpDirectory(c.path, c.levels), c.expected) << c.path << " " << c.levels;
    }
    EXPECT_EQ(ParentDirectory("/usr/lib/tolvane/bin/"), "/usr/lib/tolvane/");
    EXPECT_TRUE(IsRootPath("/"));
    EXPECT_FALSE(IsRootPath("/a"));
    EXPECT_FALSE(IsRootPath(""));
}

TEST(PathUtil, ExtensionsAndSplitting) {
    EXPECT_EQ(GetPathExt("/d/name.tar.gz"), ".gz");
    EXPECT_EQ(GetPathExt("/d.x/name"), "");
    // A dot that starts the name does not begin an extension, and neither does one in a folder's
    // name.
    EXPECT_EQ(GetPathExt("/d/.profile"), "");
    // The new extension may come with or without its dot; an empty one removes the old extension,
    // dot included.
    EXPECT_EQ(ChangeFileExt("/d.x/name.txt", "bak"), "/d.x/name.bak");
    EXPECT_EQ(ChangeFileExt("/d.x/name", ".bak"), "/d.x/name.bak");
    EXPECT_EQ(ChangeFileExt("/d/name.txt", ""), "/d/name");
    std::string folder, name;
    // Splitting at the 5C byte would cut the character in half.
    SplitPathDirName("/d/" + kHyo + ".txt", folder, name);
    EXPECT_EQ(folder, "/d/");
    EXPECT_EQ(name, kHyo + ".txt");
    SplitPathDirName("plain", folder, name);
    EXPECT_EQ(folder, "");
    EXPECT_EQ(name, "plain");
}

TEST(PathUtil, ModuleFolders) {
    // On Linux this link names the running program's file, which gives an expected value
    // independent of the code under test.
    std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(GetModulePath(), exe);
    EXPECT_EQ(GetModuleDir(), std::filesystem::path(exe).parent_path().string() + "/");
    // A function linked into the test program belongs to the program.
    EXPECT_EQ(GetModulePath(reinterpret_cast<const void*>(&CombinePath)), exe);
    // A function of a shared library belongs to that library's file.
    std::string library = GetModulePath(reinterpret_cast<const void*>(&sqlite3_libversion));
    EXPECT_NE(library.find("libsqlite3"), std::string::npos) << library;
    EXPECT_EQ(GetModuleDir(reinterpret_cast<const void*>(&sqlite3_libversion)).back(), '/');
}

}  // namespace
