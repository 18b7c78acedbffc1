// The user's sections: load, save, round trips through the user store and a
// settings file, and the histories and categories kept in them.
#include <gtest/gtest.h>

#include "client/modules/data/appParam/dataLogFontText.h"
#include "client/modules/data/appParamFixture.h"
#include "lib/settings/iniFileAccessor.h"

namespace apptest {
namespace {

using plat::Sjis;

// Every test here begins with an object already started on the shipped settings. A test that calls
// InitParam again gets a second object on the same tree and user store, which is how a later start
// is imitated.
class Sections : public AppParamTree {
  protected:
    void SetUp() override {
        UseShippedSettings();
        param = InitParam();
        // Only the name is formed here. Until a test writes to it, the settings file has no
        // sections to load.
        file = root + "export.ini";
    }
    std::unique_ptr<CdataAppParam> param;
    std::string file;
};

// Sets every saved value of the sections to something other than its default.
void ChangeEverything(CdataAppParam& p) {
    p.SetTMIniSw(2);
    // The frame values are changed and saved along with the rest, but LoadAll and ExpectEverything
    // leave them out. Whether they are taken back depends on the Restore setting, which has a test
    // of its own.
    p.Frame().maximize = 0;
    p.Frame().progressBar = 0;
    p.Frame().newType = 5;
    p.Frame().tmKeywordSearchDlgVisible = 1;
    p.Option().mouseOver = 0;
    p.SetStyleName(0, "legal");
    p.SetStyleName(1, Sjis("特許"));
    p.StampSetupTime(0);
    p.StampSetupTime(1);
    p.SetBackupInterval(25);
    p.File().extractDefword = 1;
    p.TransRubi().orgFont.lfHeight = -20;
    SetFaceName(p.TransRubi().rubiFont, Sjis("ＭＳ ゴシック"));
    p.TransRubi().maxSentNum = 7;
    p.SetTextRenderingType(2);
    p.SharedFilesEnv().writeLog = 0;
    p.SetLiveUpdate(1);
    p.TmSearch().near = 1;
    p.TmSearch().keywords = {"alpha", Sjis("ベータ")};
    p.TmSearch().preKeyword = "gamma";
    p.FontColor().editorPointSize = 11;
    p.FontColor().japaneseFont.lfWeight = 700;
    SetFaceName(p.FontColor().europeanFont, "Courier");
    p.FontColor().colors[kColorF2] = MakeRgb(1, 2, 3);
    p.Editor().ruledLine = 1;
}

// The values match those set by ChangeEverything, so a value added there needs its line here too.
// The update time comes from StampSetupTime and shows that each part is padded to two digits, as
// in 09:05:07.
void ExpectEverything(CdataAppParam& p) {
    EXPECT_EQ(p.GetTMIniSw(), 2);
    EXPECT_EQ(p.Option().mouseOver, 0);
    EXPECT_EQ(p.GetStyleName(0), "legal");
    EXPECT_EQ(p.GetStyleName(1), Sjis("特許"));
    EXPECT_EQ(p.GetUpdateTime(1), "2026/12/12 09:05:07");
    EXPECT_EQ(p.File().backupInterval, 25);
    EXPECT_EQ(p.File().extractDefword, 1);
    EXPECT_EQ(p.TransRubi().orgFont.lfHeight, -20);
    EXPECT_EQ(std::string(p.TransRubi().rubiFont.lfFaceName), Sjis("ＭＳ ゴシック"));
    EXPECT_EQ(p.TransRubi().maxSentNum, 7);
    EXPECT_EQ(p.GetTextRenderingType(), 2);
    EXPECT_EQ(p.SharedFilesEnv().writeLog, 0);
    EXPECT_EQ(p.GetLiveUpdate(), 1);
    EXPECT_EQ(p.TmSearch().near, 1);
    EXPECT_EQ(p.TmSearch().keywords, (std::vector<std::string>{"alpha", Sjis("ベータ")}));
    EXPECT_EQ(p.TmSearch().preKeyword, "gamma");
    EXPECT_EQ(p.FontColor().editorPointSize, 11);
    EXPECT_EQ(p.FontColor().japaneseFont.lfWeight, 700);
    EXPECT_STREQ(p.FontColor().europeanFont.lfFaceName, "Courier");
    EXPECT_EQ(p.FontColor().colors[kColorF2], MakeRgb(1, 2, 3));
    EXPECT_EQ(p.Editor().ruledLine, 1);
}

// A null file name sends each section to the user store, and a real name sends it to that settings
// file. A section added to the object belongs in this list and in LoadAll, or the round trips will
// not cover it.
void SaveAll(CdataAppParam& p, const char* file) {
    p.SaveSystem(file);
    // With a null placement no window position is passed on, just the frame values.
    p.SaveFrame(nullptr, file);
    p.SaveOption(file);
    p.SaveSetup(file);
    p.SaveFile(file);
    p.SaveTransRubi(file);
    p.SaveTextRendering(file);
    p.SaveSharedFilesEnv(file);
    p.SaveYougoEnv(file);
    p.SaveTransMem(file);
    p.SaveFont(file);
    p.SaveEditor(file);
}

// The frame section is missing on purpose from this list, since loading it also takes a window
// placement and follows the Restore setting.
void LoadAll(CdataAppParam& p, const char* file) {
    p.LoadSystem(file);
    p.LoadOption(file);
    p.LoadSetup(file);
    p.LoadFile(file);
    p.LoadTransRubi(file);
    p.LoadTextRendering(file);
    p.LoadSharedFilesEnv(file);
    p.LoadYougoEnv(file);
    p.LoadTransMem(file);
    p.LoadFont(file);
    p.LoadEditor(file);
}

TEST_F(Sections, EverySectionRoundTripsThroughTheUserStore) {
    // Style names survive a start only while their style files exist.
    plat::ReplaceFileContents(param->GetUserStylePath(0) + "legal.ini", "");
    plat::ReplaceFileContents(param->GetUserStylePath(1) + Sjis("特許.ini"), "");
    ChangeEverything(*param);
    SaveAll(*param, nullptr);
    // No LoadAll follows, because start-up itself loads the sections from the user store.
    auto next = InitParam();  // the next start reads them back
    ExpectEverything(*next);
}

TEST_F(Sections, EverySectionRoundTripsThroughASettingsFile) {
    ChangeEverything(*param);
    SaveAll(*param, file.c_str());
    // The second object starts with the defaults, as the first one saved to the file and not to
    // the store. Whatever matches afterwards must have come through LoadAll.
    auto other = InitParam();
    // No style files exist in this test and the style names still come back. The check against
    // existing files is made at start-up, not when a section is loaded from a settings file.
    LoadAll(*other, file.c_str());
    ExpectEverything(*other);

    // The file uses the store's section names, and nothing reached the store.
    varnel::IniFileAccessor ini(file, "SETUP\\JE");
    EXPECT_EQ(ini.GetString("StyleName", ""), Sjis("特許"));
    // The fallback "none" comes back only if the key is absent, which shows that saving to a file
    // did not write to the store as well.
    EXPECT_EQ(UserStore("SETUP\\EJ").GetString("StyleName", "none"), "none");
}

// Saving has to write default values out too. The file is loaded over an object whose values were
// all changed, so a default that was left out or misread could leave a changed value standing.
TEST_F(Sections, TheDefaultsSurviveASaveAndALoad) {
    SaveAll(*param, file.c_str());  // a first start's values, untouched
    auto changed = InitParam();
    ChangeEverything(*changed);
    LoadAll(*changed, file.c_str());
    // A further start gives the reference values. It still sees defaults, because the changes
    // above were made in memory and the only save went to the file.
    const auto fresh = InitParam();
    EXPECT_EQ(changed->GetTMIniSw(), fresh->GetTMIniSw());
    EXPECT_EQ(changed->Option().mouseOver, fresh->Option().mouseOver);
    EXPECT_EQ(changed->GetStyleName(0), fresh->GetStyleName(0));
    EXPECT_EQ(changed->GetStyleName(1), fresh->GetStyleName(1));
    EXPECT_EQ(changed->File().backupInterval, fresh->File().backupInterval);
    EXPECT_EQ(changed->File().extractDefword, fresh->File().extractDefword);
    EXPECT_EQ(changed->TransRubi().orgFont.lfHeight, fresh->TransRubi().orgFont.lfHeight);
    EXPECT_STREQ(changed->TransRubi().rubiFont.lfFaceName, fresh->TransRubi().rubiFont.lfFaceName);
    EXPECT_EQ(changed->TransRubi().maxSentNum, fresh->TransRubi().maxSentNum);
    EXPECT_EQ(changed->GetTextRenderingType(), fresh->GetTextRenderingType());
    EXPECT_EQ(changed->SharedFilesEnv().writeLog, fresh->SharedFilesEnv().writeLog);
    EXPECT_EQ(changed->GetLiveUpdate(), fresh->GetLiveUpdate());
    EXPECT_EQ(changed->TmSearch().near, fresh->TmSearch().near);
    // The loaded list has to replace the two changed keywords rather than be added to them.
    EXPECT_EQ(changed->TmSearch().keywords, fresh->TmSearch().keywords);
    EXPECT_EQ(changed->FontColor().editorPointSize, fresh->FontColor().editorPointSize);
    EXPECT_EQ(changed->FontColor().japaneseFont.lfWeight, fresh->FontColor().japaneseFont.lfWeight);
    EXPECT_STREQ(changed->FontColor().europeanFont.lfFaceName,
                 fresh->FontColor().europeanFont.lfFaceName);
    EXPECT_EQ(changed->FontColor().colors[kColorF2], fresh->FontColor().colors[kColorF2]);
    EXPECT_EQ(changed->Editor().ruledLine, fresh->Editor().ruledLine);
}

TEST_F(Sections, FrameValuesFollowTheRestoreSwitch) {
    UserStore("FRAME").WriteInt("NewType", 6);
    UserStore("FRAME").WriteInt("PaneDockingLayoutType", 4);
    auto restored = InitParam();
    WINDOWPLACEMENT placement;
    restored->LoadFrame(&placement, nullptr);
    // The stored 6 is ignored and the value stays 3, while the docking layout on the next line is
    // taken in spite of the switch.
    EXPECT_EQ(restored->Frame().newType, 3);  // Restore=0: not taken
    EXPECT_EQ(restored->Frame().paneDockingLayoutType, 4);

    // This replaces the shipped settings with a file holding the switch alone. The store still
    // holds NewType 6, so the switch is what makes the difference.
    WriteSettings("[FRAME]\nRestore=1\n");
    auto second = InitParam();
    second->LoadFrame(&placement, nullptr);
    EXPECT_EQ(second->Frame().newType, 6);
}

// The same call writes fewer keys to a settings file than to the user store. The exact key list is
// compared, so an extra key in the file fails the test.
TEST_F(Sections, ASettingsFileGetsNoWindowKitFrameValues) {
    WINDOWPLACEMENT placement;
    placement.showCmd = 1;
    placement.rcNormalPosition = RECT{10, 20, 300, 400};
    param->SaveFrame(&placement, file.c_str());
    varnel::IniFileAccessor ini(file, "FRAME");
    EXPECT_EQ(ini.GetKeyNames("FRAME"),
              (std::vector<std::string>{"NewType", "TMKWSrchDlgVisible", "Placement"}));
    // The text holds the flags, the show command, the minimised and maximised positions and then
    // the normal rectangle. Here that is 0, 1, two pairs of zeros and 10,20,300,400.
    EXPECT_EQ(ini.GetString("Placement", ""), "0,1,0,0,0,0,10,20,300,400");

    param->SaveFrame(&placement, nullptr);
    // TabTop is one of the keys that reach the store but were absent from the file above.
    EXPECT_EQ(UserStore("FRAME").GetInt("TabTop", -1), 1);
    EXPECT_TRUE(param->HasFramePlacement());
    UserStore("WORKSPACE-Summary").WriteString("Layout", "panes");
    UserStore(CdataAppParam::kToolbarsSection).WriteString("Bar59392", "57601,0,57603");
    // The reset removes the window placement, the workspace section and the toolbar section.
    // NewType lies in the same FRAME section as the placement and must survive, so the section
    // cannot simply be deleted whole.
    param->ResetSavedLayout();
    EXPECT_FALSE(param->HasFramePlacement());
    EXPECT_EQ(UserStore("WORKSPACE-Summary").GetString("Layout", ""), "");
    EXPECT_EQ(UserStore(CdataAppParam::kToolbarsSection).GetString("Bar59392", ""), "");
    EXPECT_EQ(UserStore("FRAME").GetInt("NewType", -1), param->Frame().newType);
}

TEST_F(Sections, KeywordHistories) {
    auto store = UserStore("TRANSMEM");
    // The count decides how many entries are read. Keyword02 is missing and becomes an empty
    // string, which keeps "three" in third place.
    store.WriteInt("KeywordCount", 3);
    store.WriteString("Keyword01", "one");
    store.WriteString("Keyword03", "three");
    param->LoadTransMem(nullptr);
    EXPECT_EQ(param->TmSearch().keywords, (std::vector<std::string>{"one", "", "three"}));

    // A count taken from the store is limited to 20, so a wrong number cannot make the list grow
    // without bound.
    store.WriteInt("KeywordCount", 100000);
    param->LoadTransMem(nullptr);
    EXPECT_EQ(param->TmSearch().keywords.size(), 20u);

    param->TmSearch().keywords.clear();
    // Each keyword has a space in front and a full-width space behind, and both are trimmed. New
    // entries go to the front; with 21 added, "k1" falls off the end and "k2" becomes the last.
    for (int i = 1; i <= 21; ++i) {
        EXPECT_EQ(param->AddTmKeyword(" k" + std::to_string(i) + Sjis("　")), 1);
    }
    // This is a reference to the live list, so the checks after the later calls see their effect.
    const auto& keywords = param->TmSearch().keywords;
    ASSERT_EQ(keywords.size(), 20u);
    EXPECT_EQ(keywords.front(), "k21");
    EXPECT_EQ(keywords.back(), "k2");
    EXPECT_EQ(param->AddTmKeyword("k10"), 1);
    EXPECT_EQ(keywords.front(), "k21");  // an existing keyword keeps its place
    // Text made of blanks alone is empty after trimming and is refused with 0.
    EXPECT_EQ(param->AddTmKeyword(Sjis("　 ")), 0);

    param->WebSearch().historyKeyword = 0;
    EXPECT_EQ(param->AddWebKeyword("web"), 0);  // history switched off
    param->WebSearch().historyKeyword = 1;
    EXPECT_EQ(param->AddWebKeyword("web"), 1);
}

TEST_F(Sections, RubyAndReverseTranslationDefaultToTheEmptyRecord) {
    varnel::IniFileAccessor ini(file, "VERIFYTRAN");
    ini.WriteString("StyleEJ", "legal");
    ini.WriteInt("AutoStyle", 1);
    // The fifth number is the weight, and the text after the tenth comma is the face name.
    ini.WriteString("FontName", "-13,0,0,0,700,128,0,0,0,0,Courier");
    param->LoadVerifyTran(file.c_str());
    EXPECT_EQ(param->VerifyTran().styleEJ, "legal");
    EXPECT_EQ(param->VerifyTran().autoStyle, 1);
    EXPECT_EQ(param->VerifyTran().font.lfWeight, 700);
    EXPECT_STREQ(param->VerifyTran().font.lfFaceName, "Courier");

    // Both values are changed first, so the comparison shows that a missing section resets the
    // record instead of leaving the old values in place.
    param->TransRubi().maxSentNum = 9;
    param->TransRubi().orgFont.lfHeight = -30;
    param->LoadTransRubi(file.c_str());  // the file has no TRANSRUBI section
    EXPECT_EQ(param->TransRubi(), DdataTransRubiInfo());
}

TEST_F(Sections, TmSearchFlags) {
    EXPECT_EQ(param->GetTmSearchFlags(), 0x11);
    // The mask flips bits rather than setting them: 0x11 with 0x05 flipped loses 0x01, gains 0x04
    // and keeps 0x10, which gives 0x14.
    param->ToggleTmSearchFlags(0x01 | 0x04);
    EXPECT_EQ(param->GetTmSearchFlags(), 0x14);
}

TEST_F(Sections, BookmarkCategories) {
    std::vector<DdataBookmarkCategory> defaults;
    // The defaults come from the install settings file, here the shipped one with four categories.
    // They are kept to compare with the last load of this test.
    ASSERT_EQ(param->SetDefaultBookmarkEnv(&defaults), 1);
    ASSERT_EQ(defaults.size(), 4u);
    EXPECT_EQ(defaults[0].name, Sjis("要確認"));
    EXPECT_EQ(defaults[0].color, 255u);

    varnel::IniFileAccessor ini(file, "BOOKMARK_ENV");
    ini.WriteInt("CategoryCount", 3);
    ini.WriteString("CategoryName01", "A");
    ini.WriteString("CategoryColor01", "255, 0, 0");
    // Each number is cut to its low byte: 300 becomes 44, -1 becomes 255 and 2 stays. This entry
    // has no name, so it gets a numbered one made from its position.
    ini.WriteString("CategoryColor02", "300,-1,2");  // each number one byte
    // Text that does not hold three numbers separated by commas gives colour 0.
    ini.WriteString("CategoryColor03", "12 34");
    param->LoadBookmarkEnv(file.c_str());
    auto& categories = param->BookmarkCategories();
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(categories[0], (DdataBookmarkCategory{"A", 255}));
    EXPECT_EQ(categories[1].name, Sjis("ブックマーク 2"));
    EXPECT_EQ(categories[1].color, MakeRgb(300 & 0xFF, 0xFF, 2));
    EXPECT_EQ(categories[2].color, 0u);

    std::string saved = root + "saved.ini";
    param->SaveBookmarkEnv(saved.c_str());
    varnel::IniFileAccessor out(saved, "BOOKMARK_ENV");
    // The space after each comma was accepted on loading and is not written back.
    EXPECT_EQ(out.GetString("CategoryColor01", ""), "255,0,0");

    // A count of 0 is a valid choice and empties the list, which differs from a missing count
    // further down, where the defaults are used. A count of 999 is limited to 32.
    ini.WriteInt("CategoryCount", 0);
    param->LoadBookmarkEnv(file.c_str());
    EXPECT_TRUE(categories.empty());
    ini.WriteInt("CategoryCount", 999);
    param->LoadBookmarkEnv(file.c_str());
    EXPECT_EQ(categories.size(), 32u);
    ini.DeleteValue("CategoryCount");
    param->LoadBookmarkEnv(file.c_str());
    EXPECT_EQ(categories, defaults);
}

TEST_F(Sections, MissingBookmarkDefaultsAreReportedAndChangeNothing) {
    // These settings hold no bookmark defaults, and the file loaded below has no bookmark section
    // either. With nothing to load from, the current list has to stay and one message is shown.
    WriteSettings("[FILE]\nBackupInterval=10\n");
    auto p = InitParam();
    p->BookmarkCategories() = {{"keep", 1}};
    p->LoadBookmarkEnv(file.c_str());
    EXPECT_EQ(p->BookmarkCategories().size(), 1u);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].style, 0x202u);
}

TEST_F(Sections, FindHistories) {
    WINDOWPLACEMENT placement;
    placement.showCmd = 3;
    placement.rcNormalPosition = RECT{1, 2, 3, 4};
    param->SaveFindHistory(2, {"x", "", "z"}, 7, &placement);
    // Slots 0 and 2 are saved and slot 1 is left alone, so a mix-up between slots would show when
    // slot 1 is read.
    param->SaveFindHistory(0, {"ej"}, 3, nullptr);

    std::vector<std::string> list;
    std::uint16_t mode = 0;
    std::unique_ptr<WINDOWPLACEMENT> loaded;
    param->LoadFindHistory(2, &list, &mode, &loaded);
    EXPECT_EQ(list, (std::vector<std::string>{"x", "", "z"}));
    EXPECT_EQ(mode, 7);
    // The load creates the placement and hands it over through the pointer. The assertion guards
    // the access on the next line.
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->rcNormalPosition, placement.rcNormalPosition);

    // The list is emptied first so that old entries are not mistaken for loaded ones. The mode
    // still holds 7 from slot 2 and must be overwritten with the default 10.
    list.clear();
    param->LoadFindHistory(1, &list, &mode, &loaded);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(mode, 10);
}

}  // namespace
}  // namespace apptest
