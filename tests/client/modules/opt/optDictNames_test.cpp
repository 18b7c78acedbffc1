// The dictionary entries' kind labels, and the checks of the new-dictionary
// and rename dialogs: names, new dictionary files on a real folder, and the
// start name of the file dialog.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/modules/opt/dict/optDictNameCheck.h"
#include "client/modules/opt/optDictData.h"
#include "platform/codePage.h"
#include "support/tempDir.h"

namespace {

using plat::Sjis;

// Runs the checks on small in-memory dictionary sets, and on a temporary folder where files
// matter. An entry is known by its index in m_entries, and m_active and m_available hold such
// indexes. The fixtures build on each other: OptDictNameTest supplies two registered dictionaries,
// and OptNewDictFileTest adds a folder and keeps the last check's output. The name and file checks
// rewrite the text they are given, so several tests look at both the refusal and the text left
// behind.
TEST(OptDictParamTest, KindLabelsAndUnknownKinds) {
    const std::pair<int, const char*> cases[] = {
        {1, "基本語"},     {2, "ユーザー(書込)"}, {3, "ユーザー(読込)"}, {4, "専門語"},
        {6, "旧ユーザー"}, {7, "ユーザー(共有)"}, {0, "種類不明"},       {5, "種類不明"},
        {8, "種類不明"},   {-1, "種類不明"},
    };
    for (const auto& [kind, label] : cases) {
        CoptDictParam entry;
        entry.m_nKind = kind;
        std::string name = "old";
        // The string starts as "old" to show that the label replaces the content instead of being
        // appended. Passing true, as further down, wraps the label in 【】 brackets.
        entry.GetKindName(name, false);
        EXPECT_EQ(name, Sjis(label)) << kind;
    }
    CoptDictParam basic;
    basic.m_nKind = 1;
    std::string name;
    basic.GetKindName(name, true);
    EXPECT_EQ(name, Sjis("【基本語】"));
}

TEST(OptDictParamTest, ClearEmptiesEveryField) {
    CoptDictParam entry;
    entry.m_nKind = 2;
    entry.m_strName = std::string("n");
    entry.m_strPath = std::string("/p");
    // Each field gets a value other than its default, so a field that Clear misses makes the
    // comparison with a fresh entry fail.
    entry.m_nUsed = entry.m_nID = entry.m_nYougo = entry.m_nLoadID = 5;
    entry.m_color = 0x123456;
    entry.Clear();
    EXPECT_EQ(entry, CoptDictParam());
}

TEST(OptDictDataTest, CreatedDictionaryBecomesAnAvailableReadDictionary) {
    CoptDictData data;
    data.Add(1, "basic", "/sys/basic", 1, 0, 1, 0);
    data.m_active = {0};
    CoptDictParam created;
    created.m_nKind = 2;
    created.m_strName = "new";
    created.m_strPath = "/u/new";
    created.m_nUsed = 1;
    created.m_nID = 1;  // the same id as the basic dictionary: the new entry is still found
    created.m_color = 0x0000FF;
    // The result is the new entry's index, 1, not its id. Both entries have id 1, so a lookup by
    // id could return the basic dictionary at index 0.
    EXPECT_EQ(data.AddCreated(created), 1);
    const CoptDictParam& entry = *data.m_entries[1];
    // The entry came in as kind 2 and in use, but is stored as kind 3 and unused, listed only in
    // m_available. Its m_nLoadID is taken from the id it was created with.
    EXPECT_EQ(entry.m_nKind, 3);
    EXPECT_EQ(entry.m_nUsed, 0);
    EXPECT_EQ(entry.m_nLoadID, 1);
    EXPECT_EQ(entry.m_color, 0x0000FFu);
    EXPECT_EQ(data.m_available, std::vector<std::int32_t>{1});
    EXPECT_EQ(data.m_active, std::vector<std::int32_t>{0});
}

// Registers "Terms" as entry 0 with id 10 and "Names" as entry 1 with id 11. The tests rely on
// these positions when they pass m_entries[0] or m_entries[1].
class OptDictNameTest : public ::testing::Test {
  protected:
    OptDictNameTest() {
        data.Add(3, "Terms", "/u/terms", 0, 0, 10, 0);
        data.Add(3, "Names", "/u/names", 0, 0, 11, 0);
    }
    CoptDictData data;
};

TEST_F(OptDictNameTest, NamesAreTrimmedAndMustBeFree) {
    // The text mixes full-width spaces, ordinary blanks and a tab. The full-width space is two
    // bytes in Shift-JIS, so trimming has to recognise the pair and not just single bytes.
    std::string name = Sjis("　 Other \t");
    EXPECT_EQ(CheckDictName(name, &data, true, nullptr), EoptDictRefusal::kNone);
    EXPECT_EQ(name, "Other");

    name = Sjis(" 　");
    EXPECT_EQ(CheckDictName(name, &data, true, nullptr), EoptDictRefusal::kNameEmpty);
    // Trimming comes before the comparison, and the comparison ignores case: " terms " becomes
    // "terms" and collides with "Terms".
    name = " terms ";
    EXPECT_EQ(CheckDictName(name, &data, true, nullptr), EoptDictRefusal::kNameTaken);
    name = "terms";
    // The same name passes when the third argument is false or when there is no dictionary data to
    // compare with.
    EXPECT_EQ(CheckDictName(name, &data, false, nullptr), EoptDictRefusal::kNone);
    EXPECT_EQ(CheckDictName(name, nullptr, true, nullptr), EoptDictRefusal::kNone);
}

TEST_F(OptDictNameTest, RenamedDictionaryMayKeepItsNameInAnotherCase) {
    std::string name = "TERMS";
    EXPECT_EQ(CheckDictName(name, &data, true, data.m_entries[0].get()), EoptDictRefusal::kNone);
    name = "names";
    EXPECT_EQ(CheckDictName(name, &data, true, data.m_entries[0].get()),
              EoptDictRefusal::kNameTaken);
    // An outside copy of the entry is known by its id.
    CoptDictParam copy = *data.m_entries[1];
    // The name is still "names", which entry 1 holds. The copy has another address but the same id
    // 11, so it counts as the dictionary being renamed and does not block itself.
    EXPECT_EQ(CheckDictName(name, &data, true, &copy), EoptDictRefusal::kNone);
}

TEST_F(OptDictNameTest, RefusalsHaveTheirMessages) {
    EXPECT_EQ(OptDictRefusalText(EoptDictRefusal::kNone), "");
    EXPECT_EQ(OptDictRefusalText(EoptDictRefusal::kFileInvalid), Sjis("ファイル名が無効です。"));
    EXPECT_EQ(
        OptDictRefusalText(EoptDictRefusal::kPathTaken),
        Sjis("すでに同じファイル名の辞書が登録されています。別のファイル名を入力してください。"));
}

TEST(OptDictFullPathTest, ResolvesAgainstTheFolder) {
    EXPECT_EQ(OptDictFullPath("a/./b/../c", "/base/"), "/base/a/c");
    EXPECT_EQ(OptDictFullPath("/abs/x", "/base/"), "/abs/x");
    // Surplus ".." steps stop at the root: from /base the first one reaches "/", and the other two
    // change nothing.
    EXPECT_EQ(OptDictFullPath("../../../x", "/base"), "/x");
    // A trailing slash survives, which lets a caller tell a folder from a file name. "sub/.." in
    // the next case ends without one.
    EXPECT_EQ(OptDictFullPath("sub/", "/base/"), "/base/sub/");
    EXPECT_EQ(OptDictFullPath("sub/..", "/base/"), "/base");
    const std::string cwd = std::filesystem::current_path().string();
    // An empty folder means the current directory. The extra slash is left out when that is "/",
    // which already ends in one.
    EXPECT_EQ(OptDictFullPath("x", ""), cwd + (cwd == "/" ? "" : "/") + "x");
}

class OptNewDictFileTest : public OptDictNameTest {
  protected:
    // Takes the text by value and keeps the checked form in typed, so callers can pass literals.
    // The file result is reset first, so paths from an earlier call cannot satisfy a later
    // expectation.
    EoptDictRefusal Check(std::string text, const char* extension = ".udc") {
        file = {};
        const EoptDictRefusal refusal = CheckNewDictFile(text, dir.Folder(), extension, data, file);
        typed = text;
        return refusal;
    }
    testsupport::TempDir dir;
    SoptNewDictFile file;
    std::string typed;
};

TEST_F(OptNewDictFileTest, ExtensionIsAddedUnlessPresentInAnyCase) {
    ASSERT_EQ(Check(" words.txt "), EoptDictRefusal::kNone);
    EXPECT_EQ(typed, "words.txt");
    // ".txt" is not the wanted extension, so ".udc" is added after it. dictPath is the same path
    // without the dictionary extension, here still ending in "words.txt".
    EXPECT_EQ(file.filePath, dir.Folder() + "words.txt.udc");
    EXPECT_EQ(file.dictPath, dir.Folder() + "words.txt");

    ASSERT_EQ(Check("words.UDC"), EoptDictRefusal::kNone);
    EXPECT_EQ(file.filePath, dir.Folder() + "words.UDC");
    EXPECT_EQ(file.dictPath, dir.Folder() + "words");

    // The folder has to exist for the name to be accepted; "missing/words" in the next test is
    // refused for lack of one.
    std::filesystem::create_directory(dir.Path() / "je");
    ASSERT_EQ(Check(dir.Folder() + "je/../je/words", ".jdc"), EoptDictRefusal::kNone);
    EXPECT_EQ(file.filePath, dir.Folder() + "je/words.jdc");
}

TEST_F(OptNewDictFileTest, RefusedFiles) {
    std::filesystem::create_directory(dir.Path() / "sub");
    dir.Write("taken.udc", "x");
    dir.Write("lower.udc", "x");
    data.Add(3, "Mine", dir.Folder() + "Mine", 0, 0, 12, 0);
    // "mine" is refused through the registered path alone, as no such file is on disk. "LOWER.UDC"
    // passes only where file names are case-sensitive, since lower.udc is then another file.
    const std::pair<std::string, EoptDictRefusal> cases[] = {
        {Sjis("　"), EoptDictRefusal::kFileEmpty},
        {"sub/", EoptDictRefusal::kFileInvalid},
        {"missing/words", EoptDictRefusal::kFileInvalid},
        {"mine", EoptDictRefusal::kPathTaken},  // another name, the same path
        {"taken", EoptDictRefusal::kFileExists},
        {"LOWER.UDC", EoptDictRefusal::kNone},
        {"lower.UDC", EoptDictRefusal::kFileExists},  // the engine writes lower.udc
    };
    for (const auto& [text, refusal] : cases) {
        EXPECT_EQ(Check(text), refusal) << text;
    }
}

TEST(OptDictBrowseTest, StartNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "/u/ej/*.udc"},         {"words", "/u/ej/words"},         {"/other/", "/other/*.udc"},
        {"sub/", "/u/ej/sub/*.udc"}, {"/other/words", "/other/words"},
    };
    for (const auto& [text, start] : cases) {
        EXPECT_EQ(NewDictBrowseStartName(text, "/u/ej/", ".udc"), start) << text;
    }
    EXPECT_EQ(NewDictBrowseStartName("", "", ".udc"), "*.udc");
}

}  // namespace
