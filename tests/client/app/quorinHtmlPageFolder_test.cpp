/*
 * Checks the folder in which a run keeps its temporary HTML pages. PreparePageFile creates the
 * private folder when needed and gives back the path of a page file, WritePage then fills that
 * file as UTF-8, and Remove deletes the folder with its pages. The tests cover page names, the
 * placing of the charset declaration, failed writes and two runs sharing one base folder.
 */
#include "client/app/quorinHtmlPageFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "support/tempDir.h"

namespace {

// A failed read is reported with its path but does not stop the test; the text returned is then
// whatever was read.
std::string ReadFile(const std::string& path) {
    std::string bytes;
    EXPECT_EQ(plat::ReadWholeFile(path, &bytes), 0) << path;
    return bytes;
}

TEST(HtmlPageFolder, PagesOfOneNameShareAPrivateFileOfTheRun) {
    testsupport::TempDir base;
    CquorinHtmlPageFolder folder(base.Folder());
    std::string first;
    ASSERT_EQ(folder.PreparePageFile("StyleSettingTemp.html", &first), 0);
    // A prepared file already exists with placeholder text before any page is written to it.
    EXPECT_EQ(ReadFile(first), "TMP");
    // A result of 0 from rfind with position 0 means the path begins with the base folder.
    EXPECT_EQ(first.rfind(base.Folder(), 0), 0u);

    struct stat info {};
    ASSERT_EQ(stat(folder.Folder().c_str(), &info), 0);
    // Only the owner may enter the folder, so other users cannot read the pages.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, getuid());

    ASSERT_EQ(CquorinHtmlPageFolder::WritePage(first, "<p>one</p>"), 0);
    std::string second;
    ASSERT_EQ(folder.PreparePageFile("StyleSettingTemp.html", &second), 0);
    // The same name gives the same path within a run, so the second page replaces the first where
    // a viewer already looks.
    EXPECT_EQ(second, first);
    ASSERT_EQ(CquorinHtmlPageFolder::WritePage(second, "<p>two</p>"), 0);
    EXPECT_NE(ReadFile(first).find("two"), std::string::npos);
}

TEST(HtmlPageFolder, RefusesNamesThatLeaveTheFolder) {
    testsupport::TempDir base;
    CquorinHtmlPageFolder folder(base.Folder());
    for (const char* name : {"", ".", "..", "../x.html", "a/b.html"}) {
        // Starts non-empty to show that a refusal clears the path, so a caller that ignores the
        // error is not left with an old one.
        std::string path = "unchanged";
        EXPECT_EQ(folder.PreparePageFile(name, &path), EINVAL) << name;
        EXPECT_TRUE(path.empty()) << name;
    }
}

TEST(HtmlPageFolder, PagesAreUtf8AndDeclareTheirCharacterSetFirst) {
    struct Case {
        const char* page;
        const char* expected;
    };
    // The declaration goes right after the opening head tag, whatever its case or attributes.
    // Without a head it follows the doctype, or comes first if there is none. The "<header>" row
    // makes sure a tag that merely starts with "head" is not taken for it.
    const Case cases[] = {
        {"<html><head><title>t</title></head></html>",
         "<html><head><meta charset=\"utf-8\"><title>t</title></head></html>"},
        {"<HTML><HEAD lang=ja>x", "<HTML><HEAD lang=ja><meta charset=\"utf-8\">x"},
        {"<!DOCTYPE html><header>h</header>",
         "<!DOCTYPE html><meta charset=\"utf-8\"><header>h</header>"},
        {"<p>body only</p>", "<meta charset=\"utf-8\"><p>body only</p>"},
        {"", "<meta charset=\"utf-8\">"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CquorinHtmlPageFolder::Utf8Page(c.page), c.expected) << c.page;
    }
    // The page goes in as Shift-JIS and comes out as UTF-8, so the bytes match the character set
    // declared.
    EXPECT_EQ(CquorinHtmlPageFolder::Utf8Page(plat::Sjis("<b>翻訳～</b>")),
              "<meta charset=\"utf-8\"><b>翻訳～</b>");
}

TEST(HtmlPageFolder, AFailedWriteKeepsThePreviousPage) {
    testsupport::TempDir base;
    CquorinHtmlPageFolder folder(base.Folder());
    std::string path;
    ASSERT_EQ(folder.PreparePageFile("page.html", &path), 0);
    EXPECT_NE(CquorinHtmlPageFolder::WritePage(base.Folder() + "missing/page.html", "x"), 0);
    EXPECT_NE(CquorinHtmlPageFolder::WritePage("", "x"), 0);
    // The page file's name taken by a folder: nothing is written over it.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    const std::string inside = path + "/keep";
    std::ofstream(inside) << "kept";
    // The write must report an error and leave the folder's content alone, which the kept file
    // proves.
    EXPECT_NE(CquorinHtmlPageFolder::WritePage(path, "x"), 0);
    EXPECT_EQ(ReadFile(inside), "kept");
}

TEST(HtmlPageFolder, RemovalTakesOnlyTheRunsOwnFolder) {
    testsupport::TempDir base;
    base.Write("neighbour.txt", "stay");
    // Two objects on the same base stand for two runs, and each must get a folder of its own.
    CquorinHtmlPageFolder mine(base.Folder());
    CquorinHtmlPageFolder other(base.Folder());
    std::string minePage;
    std::string otherPage;
    ASSERT_EQ(mine.PreparePageFile("a.html", &minePage), 0);
    ASSERT_EQ(other.PreparePageFile("a.html", &otherPage), 0);
    EXPECT_NE(mine.Folder(), other.Folder());

    // Copied before Remove, because Folder() is empty afterwards.
    const std::string mineFolder = mine.Folder();
    EXPECT_EQ(mine.Remove(), 0);
    EXPECT_FALSE(plat::FileExists(mineFolder));
    EXPECT_TRUE(mine.Folder().empty());
    // Removing when there is nothing left counts as success, so a repeated cleanup is harmless.
    EXPECT_EQ(mine.Remove(), 0);
    EXPECT_TRUE(plat::FileExists(otherPage));
    EXPECT_EQ(base.Read("neighbour.txt"), "stay");

    // Used again after removal, the run gets a fresh folder.
    ASSERT_EQ(mine.PreparePageFile("a.html", &minePage), 0);
    EXPECT_TRUE(plat::FileExists(minePage));
}

}  // namespace
