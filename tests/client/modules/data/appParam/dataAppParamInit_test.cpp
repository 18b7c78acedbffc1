// Start-up of the settings object against a temporary install tree and home.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/modules/data/appParamFixture.h"
#include "platform/pathUtil.h"

namespace apptest {
namespace {

using plat::Sjis;

// Start-up reads the install settings, the registry and the folders around the program, then fills
// the paths and values checked here. Direction 0 stands for the "ej" folders and direction 1 for
// the "je" ones in the getters that take an index.
TEST_F(AppParamTree, FirstStartBuildsTheUserTreeFromTheShippedDefaults) {
    UseShippedSettings();
    auto param = InitParam();

    std::string user = root + "docs/Varnel/GENX/";
    EXPECT_EQ(param->GetUserPath(), user);
    // The getters only return names, so the folders are looked up on disk to show that start-up
    // really made them.
    for (const char* sub :
         {"ej/style/tolvane/", "je/style/tolvane/", "common/", "dic/", "work/", "netshare/"}) {
        EXPECT_TRUE(plat::IsFolder(user + sub)) << sub;
    }
    EXPECT_EQ(param->GetSystemPath(), install);
    EXPECT_EQ(param->GetSystemSubPath(1), install + "je/");
    // Without a child frame the caller gets the system folder itself.
    EXPECT_EQ(param->GetSystemSubPath(-1), install);
    EXPECT_EQ(param->GetCommonPath(), install + "common/");
    EXPECT_EQ(param->GetInstallPath(), root);
    EXPECT_EQ(param->GetUserSubPath(0), user + "ej/");
    EXPECT_EQ(param->GetWorkPath(), user + "work/");
    EXPECT_EQ(param->GetUserStylePath(1), user + "je/style/tolvane/");
    // The system style folder has no "tolvane/" level, unlike the user style folder checked just
    // above.
    EXPECT_EQ(param->GetSystemStylePath(0), install + "ej/style/");
    EXPECT_EQ(param->GetStartupDir(), root + "cwd");
    // The user path above lies under the documents folder, and in that case the recorded home path
    // stays empty.
    EXPECT_EQ(param->GetPathRecord().m_strHomePath, "");

    EXPECT_EQ(param->GetRegistryBase(), "Software\\Varnel\\STD-TolvaneV18");
    EXPECT_EQ(CdataAppParam::GetEditionIndex(), 0);
    EXPECT_EQ(param->GetTmDllPath(), install + "bin/pellum400.so");
    EXPECT_EQ(param->GetLexviewDllPath(), install + "bin/lexview.so");
    EXPECT_EQ(param->GetHelpPath(), "common/help/index.html");
    // 8 * 96 / 72 is 10.67, which rounds to 11. The minus sign asks for a character height rather
    // than a cell height.
    EXPECT_EQ(param->Frame().toolBarFont.lfHeight, -11);  // 8 points at 96 dpi
    EXPECT_STREQ(param->Frame().toolBarFont.lfFaceName, "MS UI Gothic");
    EXPECT_EQ(param->Frame().initialFrame, (RECT{0, 0, 1536, 864}));
    EXPECT_EQ(param->GetStyleName(0), Sjis("<スタイルなし>"));
    // The default style has to be listed for direction 1 as well, because each direction must have
    // something to fall back on when no style file is found.
    EXPECT_EQ(param->GetStyleList().ExistsKind(Sjis("<スタイルなし>"), 1, 1), 1);
    EXPECT_EQ(param->TmSearch().exact, 1);
    EXPECT_EQ(param->TmSearch().quorin, 1);
    EXPECT_EQ(param->SharedFilesEnv().writeLog, 1);
    EXPECT_EQ(param->Editor().dispNum, 1);
    // Red sits in the lowest byte: 255 + 255 * 256 + 128 * 65536 = 8454143.
    EXPECT_EQ(param->FontColor().colors[kColorF1], 8454143u);  // 255,255,128
    EXPECT_TRUE(messages.Messages().empty());
}

// No settings are written before this start, so a value that differs here from the shipped case
// comes from the code and not from a file.
TEST_F(AppParamTree, WithoutAnInstallFileEveryValueIsTheCompiledDefault) {
    auto param = InitParam();
    EXPECT_EQ(param->GetRegistryBase(), "Software\\Varnel\\STD-TolvaneV18");
    EXPECT_EQ(param->GetCompany(), "Varnel");
    EXPECT_EQ(param->Engine().timeOut, 60000);
    EXPECT_EQ(param->Engine().multiTranMax, -1);
    // The width 270 belongs to a work area 1240 wide. For 1920 the product 518400 is divided last
    // and gives 418; dividing first would round the factor down to 1 and leave 270.
    EXPECT_EQ(param->Frame().arrangeWidth, 270 * 1920 / 1240);
    EXPECT_EQ(param->File().backupInterval, 10);
    EXPECT_EQ(param->Print().m_nMarginTop, 10);
    EXPECT_EQ(param->FontColor().colors[kColorSchr], MakeRgb(0, 0, 160));
}

// Company and product count as a pair. With Product empty the company is dropped too, so the
// registry base and the user folder cannot end up under different companies.
TEST_F(AppParamTree, RegistryBaseComesFromTheFileOnlyWhenBothWordsAreSet) {
    WriteSettings("[RegistryKey]\nCompany=Acme\nProduct=\n");
    auto param = InitParam();
    EXPECT_EQ(param->GetRegistryBase(), "Software\\Varnel\\STD-TolvaneV18");
    EXPECT_EQ(param->GetCompany(), "Varnel");
    EXPECT_EQ(param->GetUserPath(), root + "docs/Varnel/GENX/");

    WriteSettings("[RegistryKey]\nCompany=Acme\nProduct=Tool\n");
    auto second = InitParam();
    EXPECT_EQ(second->GetRegistryBase(), "Software\\Acme\\Tool");
    // The user folder takes the company alone. The product shows up in the registry base but not
    // in this path.
    EXPECT_EQ(second->GetUserPath(), root + "docs/Acme/GENX/");
}

TEST_F(AppParamTree, InstallValuesAreCheckedAndScaled) {
    struct Case {
        const char* ini;
        int initSwitch;
        int bootMax;
        int tranMax;
    };
    // InitSwitch accepts 2 but turns 3 and -1 into 0. MultiTranMax may not exceed MultiBootMax:
    // with a boot limit of 4, 9 becomes 4 and 2 stays 2, while a boot limit of -1 forces the other
    // to -1 whatever the file says.
    const Case cases[] = {
        {"[TRANSMEM]\nInitSwitch=3\n", 0, -1, -1},
        {"[TRANSMEM]\nInitSwitch=-1\n", 0, -1, -1},
        {"[TRANSMEM]\nInitSwitch=2\n", 2, -1, -1},
        {"[ENGINE]\nMultiBootMax=4\nMultiTranMax=9\n", 0, 4, 4},
        {"[ENGINE]\nMultiBootMax=4\nMultiTranMax=2\n", 0, 4, 2},
        {"[ENGINE]\nMultiBootMax=-1\nMultiTranMax=2\n", 0, -1, -1},
    };
    for (const Case& c : cases) {
        // Each write replaces the whole file. The InitSwitch=2 of the third case is gone by the
        // fourth, which expects 0 again.
        WriteSettings(c.ini);
        auto param = InitParam();
        EXPECT_EQ(param->GetTMIniSw(), c.initSwitch) << c.ini;
        EXPECT_EQ(param->Engine().multiBootMax, c.bootMax) << c.ini;
        EXPECT_EQ(param->Engine().multiTranMax, c.tranMax) << c.ini;
    }

    struct Area {
        RECT area;
        int width;
        int height;
    };
    // Width and height scale separately from a base of 270 by 230 on a 1240 by 1028 area. Doubling
    // the width alone gives 540 by 230, and halving both sides gives 135 by 115.
    const Area areas[] = {
        {{0, 0, 1240, 1028}, 270, 230},
        {{0, 0, 2480, 1028}, 540, 230},
        {{0, 0, 620, 514}, 135, 115},  // scales down instead of collapsing to 0
    };
    for (const Area& a : areas) {
        // The work area is set before the start because the sizes are worked out during start-up.
        display.workArea = a.area;
        auto param = InitParam();
        EXPECT_EQ(param->Frame().arrangeWidth, a.width);
        EXPECT_EQ(param->Frame().arrangeHeight, a.height);
    }
}

TEST_F(AppParamTree, ToolBarFaceNameIsCutAtACharacterBoundary) {
    // 15 double-byte characters (30 bytes) and one more: the 31st byte would
    // split the 16th character.
    WriteSettings("[FRAME]\nToolBarFontName=あいうえおかきくけこさしすせそた\n");
    auto param = InitParam();
    // The face name field has 32 bytes, one of them for the closing NUL. The 15 characters kept
    // fill 30 of the other 31, and the last one stays unused rather than holding half a character.
    EXPECT_EQ(std::string(param->Frame().toolBarFont.lfFaceName),
              Sjis("あいうえおかきくけこさしすせそ"));
}

// Each block breaks one condition and puts it right before the next block starts, so each failure
// has a single cause. Keep that order of repair when adding a step, or a later block may stop at
// an earlier check and get the wrong message.
TEST_F(AppParamTree, StartUpFailsWithTheMessageOfTheFirstFailingStep) {
    const std::string reinstall = Sjis("環境設定に誤りがあります。\n再インストールして下さい。");
    {
        // A program folder called "prog" gives start-up no system folder to derive, since the
        // system folder is found as the parent of a "bin" folder.
        host.programFolder = install + "prog/";
        // MakeParam leaves the call to Init to the test, which lets the failing return value and
        // its message be checked.
        auto param = MakeParam();
        EXPECT_EQ(param->Init(), 0);
        EXPECT_EQ(param->GetInitError(), reinstall);
    }
    {
        host.programFolder = install + "bin/";
        // The program folder is valid again here, but the system folder lacks one of its two
        // direction folders. That gives the same reinstall message as a wrong program folder.
        std::filesystem::remove_all(install + "je");
        auto param = MakeParam();
        EXPECT_EQ(param->Init(), 0);
        EXPECT_EQ(param->GetInitError(), reinstall);
        // Without this folder the next block would fail with the reinstall message and not reach
        // the check of the working folder.
        plat::MakeFolder(install + "je");
    }
    {
        host.hasCurrentFolder = false;
        auto param = MakeParam();
        EXPECT_EQ(param->Init(), 0);
        EXPECT_EQ(param->GetInitError(), Sjis("作業ディレクトリが取得できませんでした。"));
        host.hasCurrentFolder = true;
    }
}

// A NUL byte would cut every path and message made from the value: start-up
// stops with a message that names the file, the section and the key whole,
// and makes no folder from the value.
TEST_F(AppParamTree, ANulInAnInstallValueStopsStartUpAndNamesItsPlace) {
    // The length is passed because a plain literal would end at the NUL. The 41 bytes are 14 for
    // the section line, 14 for the company line with its NUL, and 13 for the product line.
    WriteSettings(std::string("[RegistryKey]\nCompany=Ac\0me\nProduct=Tool\n", 41));
    auto param = MakeParam();
    EXPECT_EQ(param->Init(), 0);
    const std::string& error = param->GetInitError();
    // The message must not carry the NUL along, or it would be cut itself when shown as a C
    // string.
    EXPECT_EQ(error.find('\0'), std::string::npos);
    EXPECT_EQ(error, host.programFolder + "TolvaneSettings.ini\n[RegistryKey] Company\n" +
                         Sjis("の値に NUL 文字が含まれているため起動できません。"));
    // "Ac" is the folder name that would remain if the value were cut at the NUL.
    EXPECT_FALSE(plat::FileExists(root + "docs/Ac"));
}

TEST_F(AppParamTree, AnUnusableUserFolderStopsStartUpAndNamesIt) {
    const std::string tail = Sjis("\nが利用できないため起動できません。");
    plat::MakeFolderChain(root + "docs/Varnel");
    // A plain file takes the name of the user folder, so the folder cannot be made. The assertion
    // stops the test if the obstacle itself could not be set up.
    ASSERT_EQ(plat::ReplaceFileContents(root + "docs/Varnel/GENX", "in the way"), 0);
    auto param = MakeParam();
    EXPECT_EQ(param->Init(), 0);
    EXPECT_EQ(param->GetInitError(), root + "docs/Varnel/GENX/" + tail);
    EXPECT_FALSE(plat::FileExists(root + "docs/Varnel/GENX/ej"));

    // A company folder that cannot be made never sends user data elsewhere.
    plat::RemoveFile(root + "docs/Varnel/GENX");
    // The whole company folder has to go before a file can take its name, which moves the failure
    // one level up.
    std::filesystem::remove_all(root + "docs/Varnel");
    ASSERT_EQ(plat::ReplaceFileContents(root + "docs/Varnel", "in the way"), 0);
    auto second = MakeParam();
    EXPECT_EQ(second->Init(), 0);
    // The message names the level that failed, here the company folder and not the GENX folder
    // below it.
    EXPECT_EQ(second->GetInitError(), root + "docs/Varnel/" + tail);
}

// The "bin" folder is recognised in upper case too. Its parent becomes the system folder, and the
// parent of that becomes the install folder.
TEST_F(AppParamTree, SystemFolderAndInstallFolder) {
    plat::MakeFolderChain(root + "X/BIN");
    plat::MakeFolderChain(root + "X/ej");
    plat::MakeFolderChain(root + "X/je");
    host.programFolder = root + "X/BIN/";
    auto param = InitParam();
    EXPECT_EQ(param->GetSystemPath(), root + "X/");
    EXPECT_EQ(param->GetInstallPath(), root);

    // The environment variable takes precedence over the folder derived from the program, and the
    // missing final slash is added.
    host.env["VarnelInstallLocation"] = "/opt/varnel";
    auto second = InitParam();
    EXPECT_EQ(second->GetInstallPath(), "/opt/varnel/");
}

// HomeDir under the company key holds the home folder seen last, and UserDir under the other key
// holds the current one. They differ, so start-up reports the new folder, stores it in HomeDir and
// clears the dictionary and file dialog keys that belonged to the old home.
TEST_F(AppParamTree, HomeFolderChangeIsReportedOnceAndClearsTheKeysOnce) {
    plat::MakeFolderChain(root + "homeA");
    plat::MakeFolderChain(root + "homeB");
    varnel::RegistryAccessor company;
    company.Open("HKCU", "Software\\Varnel", "");
    company.WriteString("HomeDir", root + "homeA");
    varnel::RegistryAccessor zephra;
    zephra.Open("HKCU", "Software\\Zephra", "");
    zephra.WriteString("UserDir", root + "homeB");
    auto store = UserStore();
    store.WriteInt("DICT\\EJ\\A", "_Count", 3);
    store.WriteInt("DIALOG\\FileOpen", "Filter", 2);
    store.WriteInt("DIALOG\\Other", "Kept", 1);

    auto param = InitParam();
    EXPECT_EQ(param->GetUserPath(), root + "homeB/Varnel/GENX/");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              Sjis("ホームディレクトリが変更されました。\n") + root + "homeB");
    EXPECT_EQ(company.GetString("HomeDir", ""), root + "homeB");
    EXPECT_EQ(store.GetInt("DICT\\EJ\\A", "_Count", -1), -1);
    EXPECT_EQ(store.GetInt("DIALOG\\FileOpen", "Filter", -1), -1);
    // Clearing is selective: a DIALOG section other than FileOpen keeps its value.
    EXPECT_EQ(store.GetInt("DIALOG\\Other", "Kept", -1), 1);

    // A fresh value is written so that a second clearing would show. HomeDir now matches UserDir,
    // so the next start neither reports nor deletes anything.
    store.WriteInt("DIALOG\\FileOpen", "Filter", 5);
    messages.Clear();
    auto second = InitParam();
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(store.GetInt("DIALOG\\FileOpen", "Filter", -1), 5);
}

// UserDir names a folder that does not exist, so start-up falls back to the documents folder and
// says so once. Nothing is changed between the two starts; what the first one leaves behind has to
// keep the second one quiet.
TEST_F(AppParamTree, AMissingUserDirIsReplacedOnceByTheDocumentsFolder) {
    varnel::RegistryAccessor zephra;
    zephra.Open("HKCU", "Software\\Zephra", "");
    zephra.WriteString("UserDir", root + "gone");

    auto param = InitParam();
    EXPECT_EQ(param->GetUserPath(), root + "docs/Varnel/GENX/");
    EXPECT_EQ(messages.Messages().size(), 1u);

    messages.Clear();
    auto second = InitParam();
    EXPECT_EQ(second->GetUserPath(), root + "docs/Varnel/GENX/");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(AppParamTree, LearningFilesAreCopiedWithoutOverwriting) {
    plat::MakeFolderChain(install + "learn");
    for (const char* name : {"a.ldc", "b.ldc", "c.ldc"}) {
        plat::ReplaceFileContents(install + "learn/" + name, std::string("install ") + name);
    }
    std::string learn = root + "docs/Varnel/GENX/learn/";
    plat::MakeFolderChain(learn);
    // The file already present sorts between two missing ones, so the test also shows that
    // skipping it does not end the copying.
    plat::ReplaceFileContents(learn + "b.ldc", "mine");

    InitParam();
    std::string bytes;
    plat::ReadWholeFile(learn + "a.ldc", &bytes);
    EXPECT_EQ(bytes, "install a.ldc");
    plat::ReadWholeFile(learn + "b.ldc", &bytes);
    EXPECT_EQ(bytes, "mine");
    EXPECT_TRUE(plat::FileExists(learn + "c.ldc"));
}

TEST_F(AppParamTree, AnEmptyLearningFolderCreatesNoUserLearningFolder) {
    plat::MakeFolderChain(install + "learn");
    InitParam();
    EXPECT_FALSE(plat::FileExists(root + "docs/Varnel/GENX/learn"));
}

TEST_F(AppParamTree, UserStylesAreListedForTheirDirectionOnly) {
    std::string styles = root + "docs/Varnel/GENX/ej/style/tolvane/";
    // This call makes the style folder and, inside it, a folder whose name looks like a style
    // file. Being a folder, it must not be listed.
    plat::MakeFolderChain(styles + "folder.ini");
    // Two of these names become styles of their own. "#default#.ini" belongs to the default style,
    // "notes.txt" has the wrong extension, and a name with a backslash is skipped because it would
    // read as a path.
    for (std::string name :
         {std::string("legal.ini"), std::string("#default#.ini"), std::string("notes.txt"),
          std::string("back\\slash.ini"), Sjis("特許.ini")}) {
        plat::ReplaceFileContents(styles + name, "");
    }
    // The stored name for direction 1 has no style file, so start-up replaces it with the default
    // style. The name stored for direction 0 has one and is kept.
    UserStore("SETUP\\JE").WriteString("StyleName", "missing");
    UserStore("SETUP\\EJ").WriteString("StyleName", "legal");

    auto param = InitParam();
    const CdataStyleInfoList& list = param->GetStyleList();
    EXPECT_EQ(list.ExistsKind("legal", 0, CdataStyleInfo::kUser), 1);
    EXPECT_EQ(list.ExistsKind(Sjis("特許"), 0, CdataStyleInfo::kUser), 1);
    EXPECT_EQ(list.ExistsKind("legal", 1, -1), 0);
    EXPECT_EQ(list.ExistsKind("folder", 0, -1), 0);
    EXPECT_EQ(list.ExistsKind("back\\slash", 0, -1), 0);
    EXPECT_EQ(list.CountKey(0), 3);  // legal, 特許, the default style
    EXPECT_EQ(list.CountKey(1), 1);
    EXPECT_EQ(param->GetStyleName(0), "legal");
    EXPECT_EQ(param->GetStyleName(1), Sjis("<スタイルなし>"));
    EXPECT_EQ(list.GetFilePath(Sjis("<スタイルなし>"), 0, 0), styles + "#default#.ini");
}

TEST_F(AppParamTree, PathMacrosExpandAndResolve) {
    auto param = InitParam();
    std::string user = root + "docs/Varnel/GENX/";
    struct Case {
        std::string text;
        std::string expected;
    };
    // Folder macros expand to paths that end in a slash, so a separator after the macro is
    // optional and is not doubled. Backslashes become slashes, ".." is resolved, and a relative
    // path is joined to the folder the program started in. Macro names are case-sensitive:
    // "%userdir%" stays as ordinary text in a relative path.
    const Case cases[] = {
        {"%UserDir%work\\x.txt", user + "work/x.txt"},
        {"%UserDir%\\work\\x.txt", user + "work/x.txt"},
        {"%SystemDir%/ej/../je/a.udc", install + "je/a.udc"},
        {"%InstallDir%inst", root + "inst"},
        {"rel/a.txt", root + "cwd/rel/a.txt"},
        {"%userdir%x", root + "cwd/%userdir%x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(param->ExpandPathMacros(c.text), c.expected) << c.text;
    }
    // Once start-up is over, losing the current folder is no error. Macros still expand, and a
    // relative path comes back unchanged because there is nothing to join it to.
    host.hasCurrentFolder = false;
    EXPECT_EQ(param->ExpandPathMacros("%CommonDir%x"), install + "common/x");
    EXPECT_EQ(param->ExpandPathMacros("rel/a.txt"), "rel/a.txt");
}

TEST_F(AppParamTree, LibraryPathsStayInTheProgramFolder) {
    // The first value is relative and is placed below the program folder. The second one expands
    // to the user folder, outside the program folder, so it is dropped and the default library
    // name is used.
    WriteSettings("[DLLPATH]\nTRANSMEM=sub/tm.so\n[DICT]\nLexviewDll=%UserDir%evil.so\n");
    auto param = InitParam();
    EXPECT_EQ(param->GetTmDllPath(), install + "bin/sub/tm.so");
    EXPECT_EQ(param->GetLexviewDllPath(), install + "bin/lexview.so");
}

}  // namespace
}  // namespace apptest
