// File, print, web-search and dialog-state settings.
#include <gtest/gtest.h>

#include "client/modules/data/appParamFixture.h"
#include "lib/settings/iniFileAccessor.h"

namespace apptest {
namespace {

using plat::Sjis;

// Each test gets a fresh settings object and the name of a settings file under the test's root.
// The file itself is not created here.
class FilePrint : public AppParamTree {
  protected:
    void SetUp() override {
        param = InitParam();
        file = root + "settings.ini";
    }
    std::unique_ptr<CdataAppParam> param;
    std::string file;
};

TEST_F(FilePrint, UserPrintFont) {
    struct Case {
        const char* fontInfo;  // null: absent
        const char* fontName;
        int height;
        int weight;
        std::string face;
    };
    // The first number is the height and the fifth the weight. A text with only three numbers is
    // not used. The sixth number, 0 or 5 here, has no effect: the character set is Shift-JIS in
    // each case. With nothing stored, height -16 and weight 400 apply.
    const Case cases[] = {
        {"-20,0,0,0,700,0,3,2,1,49", nullptr, -20, 700, Sjis("ＭＳ ゴシック")},
        {"-20,0,0,0,700,5,3,2,1,49", "Courier", -20, 700, "Courier"},
        {"-20,0,0", nullptr, 16, 700, Sjis("ＭＳ ゴシック")},  // the system font stays
        {nullptr, nullptr, -16, 400, Sjis("ＭＳ ゴシック")},
    };
    for (const Case& c : cases) {
        auto store = UserStore("PRINT");
        // The cases share one store, so both values are removed first; "Courier" from the second
        // case would otherwise still be there for the third.
        store.DeleteValue("FONTINFO");
        store.DeleteValue("FONTNAME");
        if (c.fontInfo != nullptr) {
            store.WriteString("FONTINFO", c.fontInfo);
        }
        if (c.fontName != nullptr) {
            store.WriteString("FONTNAME", c.fontName);
        }
        param->LoadPrint(nullptr);
        const LOGFONT& font = param->Print().m_lfFont;
        EXPECT_EQ(font.lfHeight, c.height) << c.fontInfo;
        EXPECT_EQ(font.lfWeight, c.weight) << c.fontInfo;
        EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET) << c.fontInfo;
        EXPECT_EQ(std::string(font.lfFaceName), c.face) << c.fontInfo;
    }
}

TEST_F(FilePrint, InstallPrintDefaults) {
    // A face name without FONTINFO is not taken over, although the other values of the same
    // section are.
    WriteSettings("[PRINT]\nFONTNAME=Courier\nMTOP=15\nHFDT1=dd.MM.yyyy\n");
    // The fixture's own object was made before these settings were written, so a new one is needed
    // to see them.
    auto p = InitParam();
    EXPECT_EQ(std::string(p->Print().m_lfFont.lfFaceName), Sjis("ＭＳ ゴシック"));
    EXPECT_EQ(p->Print().m_nMarginTop, 15);
    EXPECT_EQ(p->Print().m_strDateFormat[0], "dd.MM.yyyy");

    WriteSettings("[PRINT]\nFONTINFO=-30,0,0,0,700,0,0,0,0,0\nFONTNAME=Courier\n");
    // The record is filled from the settings file as it is now. The object p was set up from the
    // earlier text, so the call must read the file again to find height -30.
    CdataPrintInfo record;
    p->LoadDefaultPrint(&record);
    EXPECT_EQ(record.m_lfFont.lfHeight, -30);
    EXPECT_STREQ(record.m_lfFont.lfFaceName, "Courier");
}

TEST_F(FilePrint, MarginsAreCheckedAgainstThePage) {
    struct Case {
        int left, right, top, bottom, headerSpace;
        int result;
    };
    // The result is 0 for good margins, 1 for a bad left or right one, and 2 for a bad top, bottom
    // or header space. 190 * 7 / 10 is 133, so 100 + 32 just passes. A negative value is refused
    // even when the sum is small.
    const Case cases[] = {
        {100, 33, 10, 10, 0, 1},  // 133 is at or above 190 * 7 / 10
        {100, 32, 10, 10, 0, 0}, {10, 10, 100, 103, 0, 2}, {-5, 10, 10, 10, 0, 1},
        {10, 10, 10, 10, -1, 2}, {10, 10, 10, 10, 5, 0},
    };
    for (const Case& c : cases) {
        CdataPrintInfo& p = param->Print();
        p.m_nMarginLeft = c.left;
        p.m_nMarginRight = c.right;
        p.m_nMarginTop = c.top;
        p.m_nMarginBottom = c.bottom;
        p.m_nHeaderSpace = c.headerSpace;
        EXPECT_EQ(param->ValidatePrintMargins(), c.result) << c.left << "," << c.right;
    }
    // These values come from the last case, which therefore has to be a valid one: 10 mm * 300 /
    // 25.4 gives 118, and the header space of 5 mm gives 59.
    EXPECT_EQ(param->Print().m_rcMargin.left, 118);  // 10 mm at 300 dpi
    EXPECT_EQ(param->Print().m_nHeaderSpaceDev, 59);
}

TEST_F(FilePrint, WebSearchFromASettingsFile) {
    param->WebSearch().engineNames = {"old"};
    param->WebSearch().engineUrl1 = {"https://old/"};
    param->WebSearch().engineUrl2 = {""};
    param->WebSearch().engineEncodings = {0};
    varnel::IniFileAccessor ini(file, "WEBSRCH");
    // A count of 0 leaves the engines already in memory as they are, so "old" must still be there
    // after the load.
    ini.WriteInt("EngineCount", 0);
    ini.WriteInt("WebPageCount", 3);
    ini.WriteString("WebPageName01", "one");
    ini.WriteString("WebPageUrl01", "https://one/");
    ini.WriteString("WebPageName02", "two");
    ini.WriteString("WebPageName03", "three");
    ini.WriteString("WebPageUrl03", "http://three/");
    ini.WriteInt("KeywordCount", 4);
    ini.WriteString("Keyword01", "k");
    ini.WriteString("Keyword02", "k");
    ini.WriteString("Keyword04", "m");
    param->LoadWebSearch(file.c_str());
    // This is a reference to the live settings, so the later loads show through it without
    // fetching it again.
    const DdataWebSearchInfo& w = param->WebSearch();
    EXPECT_EQ(w.engineNames, (std::vector<std::string>{"old"}));
    // The second page has no address and is dropped, and the others come out with the highest
    // number first. Among the keywords the repeated "k" and the missing third one are skipped.
    EXPECT_EQ(w.pageNames, (std::vector<std::string>{"three", "one"}));
    EXPECT_EQ(w.keywords, (std::vector<std::string>{"k", "m"}));

    ini.WriteInt("EngineCount", 3);
    ini.WriteString("EngineName01", "a");
    ini.WriteString("EngineURL101", "https://a/?q=");
    ini.WriteString("EngineName02", "evil");
    ini.WriteString("EngineURL102", "file:///etc/passwd");
    ini.WriteString("EngineName03", "c");
    ini.WriteString("EngineURL103", "http://c/");
    // An encoding is kept in one byte, so 300 becomes 300 - 256 = 44. The engine "a" has none
    // stored and gets 0.
    ini.WriteInt("EngineKeywordEncode03", 300);
    param->LoadWebSearch(file.c_str());
    // The second engine is left out because its address is not a web address, and "c" moves up
    // from position 2 to 1.
    EXPECT_EQ(w.engineNames, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(w.engineEncodings, (std::vector<std::uint8_t>{0, 300 & 0xFF}));
    // The selection follows its engine past a refused one; a selection of the
    // refused engine, or of none, goes to the first.
    for (auto [stored, selected] : {std::pair{0, 0}, {1, 0}, {2, 1}, {3, 0}, {-1, 0}}) {
        // The stored index counts the engines as they stand in the file. Index 2 means "c", now at
        // position 1, while 3 lies past the end and gives 0.
        ini.WriteInt("EngineIndex", stored);
        param->LoadWebSearch(file.c_str());
        EXPECT_EQ(w.engineIndex, selected) << stored;
    }

    std::string out = root + "out.ini";
    param->SaveWebSearch(out.c_str());
    varnel::IniFileAccessor written(out, "WEBSRCH");
    // The saved file holds the two accepted engines. The -1 results are the defaults passed in,
    // which shows that no page or keyword count was written.
    EXPECT_EQ(written.GetInt("EngineCount", -1), 2);
    EXPECT_EQ(written.GetInt("WebPageCount", -1), -1);
    EXPECT_EQ(written.GetInt("KeywordCount", -1), -1);
}

TEST_F(FilePrint, WebSearchStartsFromTheInstallDefaultsAndTheUsersStore) {
    WriteSettings(
        "[WEBSRCH]\nEngineCount=2\nEngineName01=one\nEngineURL101=https://one/\n"
        "EngineURL201=https://one/?q=\nEngineName02=two\nEngineURL102=https://two/\n"
        "EngineIndex=1\nHistoryKeyword=1\nHistoryWebPage=1\n");
    auto first = InitParam();
    DdataWebSearchInfo& w = first->WebSearch();
    EXPECT_EQ(w.engineNames, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(w.engineIndex, 1);
    EXPECT_EQ(w.historyKeyword, 1);

    // What the user changed and visited comes back at the next start, the
    // newest page last and the newest keyword first as before.
    w.engineIndex = 0;
    w.pageNames = {"old", "new"};
    w.pageUrls = {"https://old/", "https://new/"};
    w.keywords = {"newest", "older"};
    w.preKeyword = "last";
    // A null file name means the user's store. The second InitParam then stands for the next start
    // and has to combine that store with the install defaults.
    first->SaveWebSearch(nullptr);
    auto second = InitParam();
    const DdataWebSearchInfo& again = second->WebSearch();
    EXPECT_EQ(again.engineNames, w.engineNames);
    EXPECT_EQ(again.engineIndex, 0);
    EXPECT_EQ(again.pageNames, w.pageNames);
    EXPECT_EQ(again.pageUrls, w.pageUrls);
    EXPECT_EQ(again.keywords, w.keywords);
    EXPECT_EQ(again.preKeyword, "last");
}

TEST_F(FilePrint, DialogStates) {
    int value = 0;
    // Nothing is stored yet, so the default 4 comes back. After the save the same call returns 2
    // and the default no longer matters.
    EXPECT_EQ(param->LoadDialogInt("FileOpen", "Filter", &value, 4), 4);
    EXPECT_TRUE(param->SaveDialogInt("FileOpen", "Filter", 2));
    EXPECT_EQ(param->LoadDialogInt("FileOpen", "Filter", &value, 4), 2);
    EXPECT_TRUE(param->SaveDialogString("FileOpen", "Folder", Sjis("/データ/")));
    std::string text;
    param->LoadDialogString("FileOpen", "Folder", &text, "");
    EXPECT_EQ(text, Sjis("/データ/"));
    // Reading the store directly shows that each dialog has a section of its own below DIALOG.
    EXPECT_EQ(UserStore("DIALOG\\FileOpen").GetInt("Filter", -1), 2);
}

TEST_F(FilePrint, AnAutomationRunsBackupIntervalIsNeverSaved) {
    param->SetBackupInterval(15);
    param->SetBackupIntervalForThisRun(0);
    // The interval for this run is in force at once, but the save must still write the 15 set
    // before it; otherwise one automation run would change the user's setting for good.
    EXPECT_EQ(param->File().backupInterval, 0);
    param->SaveFile(nullptr);
    EXPECT_EQ(UserStore("FILE").GetInt("BackupInterval", -1), 15);
}

}  // namespace
}  // namespace apptest
