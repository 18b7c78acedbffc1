// The named style list on a started settings object (style folders exist).
#include <gtest/gtest.h>

#include <filesystem>

#include "client/modules/data/appParamFixture.h"

namespace apptest {
namespace {

using plat::Sjis;

// Starts a settings object on the temporary tree before each test and keeps the user style folder
// of direction 0. That path ends in a slash, so tests append file names to it directly. The list
// comes from param and is used only while param lives.
class StyleList : public AppParamTree {
  protected:
    void SetUp() override {
        param = InitParam();
        folder = param->GetUserStylePath(0);
    }
    CdataStyleInfoList& List() { return param->GetStyleList(); }
    std::unique_ptr<CdataAppParam> param;
    std::string folder;
};

TEST_F(StyleList, EntriesAreKeptPerDirection) {
    CdataStyleInfoList& list = List();
    list.Add("legal", 0, CdataStyleInfo::kUser);
    list.Add("legal", 1, CdataStyleInfo::kSystem);
    EXPECT_EQ(list.GetKindLabel("legal", 0), Sjis("ユーザー"));
    EXPECT_EQ(list.GetKindLabel("legal", 1), Sjis("システム"));
    EXPECT_EQ(list.GetKindLabel(NoStyleName(), 0), "");
    EXPECT_EQ(list.Exists("legal.ini", 1), 1);
    // Neither Add above passed kDefault, so these two entries were put there when the settings
    // object started.
    EXPECT_EQ(list.CountKind(CdataStyleInfo::kDefault), 2);

    list.Remove("legal", 0);
    EXPECT_EQ(list.ExistsKind("legal", 0, -1), 0);
    EXPECT_EQ(list.ExistsKind("legal", 1, CdataStyleInfo::kSystem), 1);

    // The reserved name makes a default entry although kUser is passed, so the default count rises
    // from 2 to 3; a name without the .ini ending adds nothing.
    list.AddParsed("#default#.ini", 1, CdataStyleInfo::kUser);
    list.AddParsed("no extension", 1, CdataStyleInfo::kUser);
    EXPECT_EQ(list.CountKind(CdataStyleInfo::kDefault), 3);
    EXPECT_EQ(list.CountKey(1), 3);
}

TEST_F(StyleList, FilePathsStayInTheStyleFolders) {
    CdataStyleInfoList& list = List();
    list.Add("sys", 0, CdataStyleInfo::kSystem);
    EXPECT_EQ(list.GetFilePath("any", 0, 0), folder + "any.ini");
    // Kind 0 builds a path for a name that is not listed, while a real kind needs a matching
    // entry: "any" was not added, so the result is empty.
    EXPECT_EQ(list.GetFilePath("any", 0, CdataStyleInfo::kUser), "");
    EXPECT_EQ(list.GetFilePath("sys", 0, CdataStyleInfo::kSystem), folder + "sys.ini");
    // The same system style resolves to the install tree here, where GetFilePath above placed it
    // in the user folder.
    EXPECT_EQ(list.GetFilePath2("sys", 0), install + "ej/style/sys.ini");
    EXPECT_EQ(list.GetFilePath2("any", 0), "");
    for (const char* name : {"../../escape", "a/b", "..", ""}) {
        EXPECT_EQ(list.GetFilePath(name, 0, 0), "") << name;
    }
}

TEST_F(StyleList, UniqueNamesSkipExistingFiles) {
    CdataStyleInfoList& list = List();
    EXPECT_EQ(list.MakeUniqueName("base", 0, false, ""), "base");
    // The flag asks for a counter even when the plain name is free, so numbering starts at 1.
    EXPECT_EQ(list.MakeUniqueName("base", 0, true, ""), "base1");
    plat::ReplaceFileContents(folder + "base.ini", "");
    plat::ReplaceFileContents(folder + "base1.ini", "");
    // Neither name was added to the list, so it is the files on disk that count: base and base1
    // are taken, and 2 is the first free number.
    EXPECT_EQ(list.MakeUniqueName("base", 0, false, ""), "base2");
    EXPECT_EQ(list.MakeUniqueName("base", 0, false, "%s (%d)"), "base (2)");
    EXPECT_EQ(list.MakeUniqueName("base", 0, true, "%s"), "base2");  // no counter in the format
    EXPECT_EQ(list.MakeUniqueName("base", 1, false, ""), "base");
}

TEST_F(StyleList, RenameReplacesTheEntryAndDeletesTheOldFile) {
    CdataStyleInfoList& list = List();
    list.Add("old", 0, CdataStyleInfo::kUser);
    plat::ReplaceFileContents(folder + "old.ini", "");
    // Both refusals, the unchanged name and the one that would leave the folder, must return 0
    // before anything is removed, as the entry check after them shows.
    EXPECT_EQ(list.Rename("old", "old", 0), 0);
    EXPECT_EQ(list.Rename("old", "../new", 0), 0);
    EXPECT_EQ(list.ExistsKind("old", 0, -1), 1);
    EXPECT_EQ(list.Rename("old", "new", 0), 1);
    EXPECT_EQ(list.ExistsKind("old", 0, -1), 0);
    EXPECT_EQ(list.ExistsKind("new", 0, CdataStyleInfo::kUser), 1);
    EXPECT_FALSE(plat::FileExists(folder + "old.ini"));
    EXPECT_FALSE(list.FileExists("new", 0));  // the caller writes the new file
}

// The user folder is on a team's share, and a member swaps the style folder
// for a link to another folder holding a file of the old style's name: a
// rename removes nothing there.
TEST_F(StyleList, RenameRemovesNoFileThroughASwappedFolder) {
    namespace fs = std::filesystem;
    CdataStyleInfoList& list = List();
    list.Add("old", 0, CdataStyleInfo::kUser);
    // The final slash is cut off so that the folder itself can be renamed and replaced by a link;
    // the path is converted because the settings hold it in Shift-JIS.
    const fs::path styles = plat::Utf8FromSjis(folder.substr(0, folder.size() - 1));
    fs::permissions(styles.parent_path(), fs::perms(0777));
    fs::create_directory(styles.string() + ".elsewhere");
    plat::ReplaceFileContents(folder.substr(0, folder.size() - 1) + ".elsewhere/old.ini", "theirs");
    fs::rename(styles, styles.string() + ".real");
    fs::create_directory_symlink(styles.string() + ".elsewhere", styles);
    // The list entry is still renamed and the result is 1; only the deletion of the old file is
    // held back.
    EXPECT_EQ(list.Rename("old", "new", 0), 1);
    EXPECT_TRUE(fs::exists(styles.string() + ".elsewhere/old.ini"));
    // The link has to go first, since the real folder can take its name back only once that name
    // is free.
    fs::remove(styles);
    fs::rename(styles.string() + ".real", styles);
}

}  // namespace
}  // namespace apptest
