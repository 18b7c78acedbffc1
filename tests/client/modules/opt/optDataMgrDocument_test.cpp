// The translation-settings side of the options data manager over real
// document parameters: modes, word-level rules and the dictionary page,
// their defaults copies, saving into the user store or a style file, and
// applying to the active frame's engine and editor.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "client/modules/data/appParam/dataSettingsPaneApi.h"
#include "client/modules/data/appParam/editNColorTable.h"
#include "client/modules/opt/optDocFixture.h"
#include "lib/settings/iniFileAccessor.h"

namespace {

using plat::Sjis;

// Stands in for the editor and notes the name of each updating call, without its arguments. It
// reports no partner pane. The colour table is a real member because GetColorTable has to return a
// reference that callers can write to.
class RecordingPane : public CdataSettingsPaneApi {
  public:
    void BeginUpdate() override { calls.push_back("begin"); }
    void EndUpdate() override { calls.push_back("end"); }
    CdataSettingsPaneApi* GetPartnerPane() override { return nullptr; }
    int GetPaneKind() const override { return 0; }
    int GetPaneState() const override { return 0; }
    void SetFonts(const LOGFONT&, const LOGFONT&) override { calls.push_back("fonts"); }
    CeditNColorTable& GetColorTable() override { return table; }
    void SetDisplaySwitches(const int[5]) override { calls.push_back("switches"); }

    CeditNColorTable table;
    std::vector<std::string> calls;
};

// Derives the colour from the ID, so a test can tell whose colour arrived: ID 21 gives 21 * 16 =
// 336. Entries count as used unless the caller says otherwise, as the catalogue entries below do.
CmtBridgeDataDict Dict(const std::string& path, const std::string& name, int kind, int id,
                       bool used = true) {
    CmtBridgeDataDict d;
    d.SetPathName(path);
    d.SetDictName(name);
    d.SetKind(kind);
    d.SetID(id);
    d.SetUsed(used);
    d.SetColor(static_cast<std::uint32_t>(id * 16));
    return d;
}

class OptDocTest : public OptDocFixture {
  protected:
    std::string Folder() { return link.Dir().Folder(); }
    // Creates the file with its extension but returns the path without it, which is the form in
    // which documents and catalogues name a dictionary.
    std::string DictFile(const std::string& relative, const char* ext = ".udc") {
        link.Touch(relative + ext);
        return Folder() + relative;
    }
    // Opens the file anew for each check, so the tests read what was really written to disk.
    varnel::IniFileAccessor Ini(const std::string& file, const std::string& section) {
        return varnel::IniFileAccessor(file, section);
    }
};

TEST_F(OptDocTest, EnglishToJapaneseModeAndRulesTravelBothWays) {
    CdataDocParamEJ* doc = Open<CdataDocParamEJ>();
    doc->Mode().Up = 1;
    doc->Mode().ApostropheS = 1;
    // Only the last of the five switches is on. With no memory search chosen, loading has to turn
    // m_nQuorin on, as checked below.
    doc->TmSearch() = DdataDocParamTmSearch{0, 0, 0, 0, 1};
    // The page holds the rule groups one after another in a flat array. Group 2 starts at index
    // 17, so its row 14 is expected at 17 + 14 = 31.
    doc->TranSpec(2)[14] = "last preposition";
    mgr.LoadAll(kOptKindTranslation);

    EXPECT_EQ(mgr.m_info.m_nDirection, 0);
    EXPECT_EQ(mgr.GetDocParamEJ(), doc);
    EXPECT_EQ(mgr.m_mode.m_nUp, 1);
    EXPECT_EQ(mgr.m_mode.m_nApostropheS, 1);
    EXPECT_EQ(mgr.m_mode.m_nQuorin, 1);  // no memory search: machine translation
    EXPECT_EQ(mgr.m_mode.m_nOptTranUseTM, 1);
    EXPECT_EQ(mgr.m_part.m_strText[31], "last preposition");
    EXPECT_EQ(mgr.m_part.m_strText[0], doc->TranSpec(0)[0]);

    mgr.m_mode.m_nLong = 1;
    mgr.m_mode.m_nQuorin = 0;  // refused while no memory search is on
    mgr.m_part.m_strText[44] = "ETC06 text";
    mgr.SaveAll(nullptr);
    EXPECT_EQ(doc->Mode().Long, 1);
    EXPECT_EQ(doc->TmSearch().Quorin, 1);
    // The same layout in the other direction: group 5 starts at 39, so index 44 lands in row 5.
    // The stored keys count from one, which makes this row ETC06.
    EXPECT_EQ(doc->TranSpec(5)[5], "ETC06 text");
    varnel::IniFileAccessor store = Ini(link.UserStoreFile(), "MODE\\EJ");
    EXPECT_EQ(store.GetInt("Long", -1), 1);
    EXPECT_EQ(store.GetString("ETC06", ""), "ETC06 text");
    EXPECT_EQ(store.GetInt("TMSrchQuorin", -1), 1);
    // The dictionary sections and the English check are saved with it.
    EXPECT_GE(Ini(link.UserStoreFile(), "DICT\\EJ").GetInt("UseLearnDic", -1), 0);
    EXPECT_GE(Ini(link.UserStoreFile(), "SPELL").GetInt("SyntaxLevel", -1), 0);
}

TEST_F(OptDocTest, JapaneseToEnglishModeMapsSubjectAndProgressiveForms) {
    // Each row gives the document's values, then what the page must show, then what saving without
    // an edit must write back. The two ends differ where the document held a value that is out of
    // range or stored in another form.
    struct Case {
        int syugo, ryaku, siteiru, notShort;
        int subject, omission, form, shortNeg;
        int savedSyugo, savedRyaku, savedSiteiru;
    };
    const Case cases[] = {
        {4, 0, 2, 5, 2, 1, 1, 1, 4, 1, 2},  // omitted subject, form in Syugo
        {1, 5, 0, 0, 0, 0, 0, 0, 1, 0, 1},  // form out of range; Siteiru 0
        {2, 3, 3, 0, 1, 3, 2, 0, 2, 3, 3}, {6, 2, 1, 0, 2, 3, 0, 0, 6, 3, 1},
        {9, 1, 4, 0, 0, 0, 0, 0, 1, 0, 1},  // unknown values
    };
    for (const Case& c : cases) {
        CdataDocParamJE* doc = Open<CdataDocParamJE>();
        doc->Mode().Syugo = c.syugo;
        doc->Mode().ShugoRyaku = c.ryaku;
        doc->Mode().Siteiru = c.siteiru;
        doc->Mode().NotShort = c.notShort;
        doc->Mode().SyugoStr = "the user";
        doc->NumberSpec() = "digit";
        // A new manager for each row keeps values of the row before from hiding a field that
        // loading failed to set.
        CoptDataMgr m;
        m.SetAppParam(param.get());
        m.LoadAll(kOptKindTranslation);
        EXPECT_EQ(m.m_modeJE.m_nSubject, c.subject) << c.syugo;
        EXPECT_EQ(m.m_modeJE.m_nOmission, c.omission) << c.syugo;
        EXPECT_EQ(m.m_modeJE.m_nSiteiru, c.form) << c.siteiru;
        EXPECT_EQ(m.m_modeJE.m_nNotShort, c.shortNeg);
        EXPECT_EQ(m.m_modeJE.m_strSubject, "the user");
        EXPECT_EQ(m.m_partJE.m_strText, "digit");
        m.SaveAll(nullptr);
        // Nothing was edited in between, so these checks show how a plain load and save normalises
        // the document.
        EXPECT_EQ(doc->Mode().Syugo, c.savedSyugo) << c.syugo;
        EXPECT_EQ(doc->Mode().ShugoRyaku, c.savedRyaku) << c.syugo;
        EXPECT_EQ(doc->Mode().Siteiru, c.savedSiteiru) << c.siteiru;
        EXPECT_EQ(doc->Mode().NotShort, c.shortNeg);
    }
    EXPECT_EQ(Ini(link.UserStoreFile(), "MODE\\JE").GetString("ETC01", ""), "digit");
}

TEST_F(OptDocTest, DictionaryPageDemotesExtraWritableDictionariesAndDropsUnknownOnes) {
    CdataDocParamEJ* doc = Open<CdataDocParamEJ>();
    const std::string first = DictFile("user/ej/first");
    const std::string second = DictFile("user/ej/second");
    const std::string spare = DictFile("user/ej/spare");
    CmtBridgeDataDictList& catalogue = *doc->GetSharedDictList();
    // Emptied first so that positions are known: first is 0, second is 1 and spare is 2. The index
    // lists below rely on this.
    catalogue.Clear();
    catalogue.Add(Dict(first, "first", 2, 20, false));
    catalogue.Add(Dict(second, "second", 2, 21, false));
    catalogue.Add(Dict(spare, "spare", 2, 22, false));
    DdataDocParamDictInfo& info = doc->DictInfo();
    info.m_dictList.Clear();
    // The document's order differs from the catalogue's on purpose: the writable place goes to the
    // first kind 2 dictionary in this list, not in the catalogue.
    info.m_dictList.Add(Dict(second, "second", 2, 21));
    // In neither the catalogue nor the file system, so it gets no entry on the page and is gone
    // from the document after saving.
    info.m_dictList.Add(Dict("/nowhere/opt", "opt", 4, 30));
    info.m_dictList.Add(Dict(first, "first", 2, 20));
    info.m_dictList.Add(Dict("", Sjis("基本語辞書"), 1, 1));
    info.m_strLearnDicPath = Folder() + "learn/Learn";
    info.UseLearnDic = 5;
    frame.engine = nullptr;  // no dictionary check between the steps
    mgr.LoadAll(kOptKindTranslation);

    const CoptDictData& page = mgr.m_dict;
    ASSERT_EQ(page.m_entries.size(), 4u);  // the catalogue, then the basic dictionary
    // Indexes into m_entries in the document's order: second, first, then the basic dictionary,
    // which was appended after the three catalogue entries.
    ASSERT_EQ(page.m_active, (std::vector<std::int32_t>{1, 0, 3}));
    EXPECT_EQ(page.EntryAt(1)->m_nKind, 2);  // the first writable one in the document's order
    // Only one active dictionary may stay writable, so this one drops from kind 2 to 3.
    EXPECT_EQ(page.EntryAt(0)->m_nKind, 3);
    EXPECT_EQ(page.EntryAt(1)->m_nUsed, 1);
    EXPECT_EQ(page.EntryAt(1)->m_color, 21u * 16);
    EXPECT_EQ(page.EntryAt(3)->m_nKind, 1);
    EXPECT_EQ(page.EntryAt(3)->m_nLoadID, 1);
    EXPECT_EQ(page.m_available, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(page.EntryAt(2)->m_nKind, 3);  // available, so read-only
    // The switch is reduced to 0 or 1; the document held 5.
    EXPECT_EQ(page.m_nUseLearnDic, 1);
    EXPECT_EQ(page.m_strLearnDicFile, Folder() + "learn/Learn.ldc");

    // The page shows the learning file with its extension, while the document stores the path
    // without it. The capitals check that the extension is cut off whatever its case.
    mgr.m_dict.m_strLearnDicFile = Folder() + "learn/Other.LDC";
    mgr.SaveAll(nullptr);
    ASSERT_EQ(info.m_dictList.GetCount(), 3);
    EXPECT_EQ(info.m_dictList.GetAt(0)->GetPathName(), second);
    EXPECT_EQ(info.m_dictList.GetAt(0)->GetKind(), 2);
    EXPECT_EQ(info.m_dictList.GetAt(1)->GetKind(), 3);
    EXPECT_EQ(info.m_dictList.GetAt(2)->GetKind(), 1);
    EXPECT_EQ(info.m_strLearnDicPath, Folder() + "learn/Other");
    // The catalogue holds every entry but the basic dictionary.
    ASSERT_EQ(catalogue.GetCount(), 3);
    // The demotion of the spare dictionary is saved as well; it entered the catalogue as kind 2.
    EXPECT_EQ(catalogue.GetAt(2)->GetKind(), 3);
}

TEST_F(OptDocTest, ResetThenCancelChangesNothingAndCreatesNoDictionary) {
    CdataDocParamEJ* doc = Open<CdataDocParamEJ>();
    const std::string style = link.StyleFile("mine");
    link.Dir().Write("styles/mine.ini",
                     "[MODE\\EJ]\nUp=1\nTMSrchExact=0\nAUX01=style text\n"
                     "[DICT\\EJ]\nUseLearnDic=0\n");
    // Only the path is set and no file is made, so anything that creates the dictionary too early
    // would show up on disk.
    const std::string userDict = Folder() + "user/ej/default";
    doc->DictInfo().m_strUserDicPath = userDict;
    doc->TranSpec(0)[0] = "document text";
    const std::string found = DictFile("user/ej/found");  // the defaults would list it
    mgr.LoadAll(kOptKindTranslation);
    // The copies are taken after loading, so the comparisons below measure only what fetching the
    // defaults does to the document.
    const CdataModeEJInfo mode = doc->Mode();
    const DdataDocParamTmSearch tm = doc->TmSearch();
    const auto rules = doc->TranSpec(0);
    const CmtBridgeDataDictList list = doc->GetDictList();
    const CmtBridgeDataDictList catalogue = *doc->GetSharedDictList();

    // These three calls may fill only the manager's default copies. The document has to stay as it
    // is until the sheet is saved.
    mgr.LoadDefaultModeData(style.c_str());
    mgr.LoadDefaultPartData(style.c_str());
    ASSERT_EQ(mgr.BuildActiveDictList(style.c_str()), kOptDictOk);
    EXPECT_EQ(mgr.m_modeDefault.m_nUp, 1);
    EXPECT_EQ(mgr.m_modeDefault.m_nExact, 0);
    EXPECT_EQ(mgr.m_partDefault.m_strText[0], "style text");
    EXPECT_EQ(mgr.m_dictDefault.m_nUseLearnDic, 0);
    EXPECT_GE(mgr.m_dictDefault.FindPath(found), 0);

    // The sheet was cancelled: nothing is saved.
    EXPECT_EQ(doc->Mode(), mode);
    EXPECT_EQ(doc->TmSearch(), tm);
    EXPECT_EQ(doc->TranSpec(0), rules);
    EXPECT_EQ(doc->GetDictList(), list);
    EXPECT_EQ(*doc->GetSharedDictList(), catalogue);
    EXPECT_FALSE(plat::FileExists(userDict + ".udc"));
    // The engine must not have been asked to create the dictionary either, which a check on the
    // disk alone would miss.
    EXPECT_TRUE(engine.GetRequests(eRequestTypeSetDictInfo).empty());

    // Without a style the install defaults answer.
    link.Dir().Write("TolvaneSettings.ini", "[MODE.EJ]\nAUX01=install text\n");
    mgr.LoadDefaultPartData(nullptr);
    EXPECT_EQ(mgr.m_partDefault.m_strText[0], "install text");
    // Row 1 has no key in the install settings, so it falls back to the first choice of its own
    // row.
    EXPECT_EQ(mgr.m_partDefault.m_strText[1],
              CdataDocParamEJ::GetTranSpecRows(0)[1].m_choices.front());
    EXPECT_EQ(doc->TranSpec(0), rules);
}

TEST_F(OptDocTest, TheMissingDefaultUserDictionaryIsCreatedWhenTheSheetIsSaved) {
    CdataDocParamEJ* doc = Open<CdataDocParamEJ>();
    const std::string userDict = Folder() + "user/ej/default";
    doc->DictInfo().m_strUserDicPath = userDict;
    // Lets the engine accept the path, so that the creation on saving can succeed.
    engine.SetDictFile(userDict, 2, "Default");
    mgr.LoadAll(kOptKindTranslation);
    ASSERT_EQ(mgr.BuildActiveDictList(nullptr), kOptDictOk);
    // Building the defaults knows of the missing dictionary but leaves the document's list without
    // it; only SaveAll below adds it.
    EXPECT_LT(doc->GetDictList().Find(userDict), 0);

    mgr.SaveAll(nullptr);
    ASSERT_GT(doc->GetDictList().GetCount(), 0);
    // The created dictionary takes the first place in the document's list and also appears in the
    // catalogue.
    EXPECT_EQ(doc->GetDictList().GetAt(0)->GetPathName(), userDict);
    EXPECT_GE(doc->GetSharedDictList()->Find(userDict), 0);
}

TEST_F(OptDocTest, WithoutEngineTheDictionaryDefaultsAreNotUsable) {
    Open<CdataDocParamEJ>();
    frame.engine = nullptr;
    mgr.LoadAll(kOptKindTranslation);
    // No valid switch value, so finding 7 again shows that the refused call left the default copy
    // untouched.
    mgr.m_dictDefault.m_nUseLearnDic = 7;
    EXPECT_EQ(mgr.BuildActiveDictList(nullptr), kOptDictNotUsable);
    EXPECT_EQ(mgr.m_dictDefault.m_nUseLearnDic, 7);
}

TEST_F(OptDocTest, JapaneseToEnglishDefaultsShowListedWordsAndKeepTheDocument) {
    CdataDocParamJE* doc = Open<CdataDocParamJE>();
    doc->NumberSpec() = "legal";
    // Syugo 5 means an omitted subject in form 5 - 3 = 2. An index other than 0 picks a listed
    // word, so SyugoIndex 3 yields "it" and "mine" is ignored; MokutekiIndex 0 keeps the free text
    // "thing".
    link.Dir().Write("TolvaneSettings.ini",
                     "[MODE.JE]\nSyugo=5\nSyugoIndex=3\nSyugoStr=mine\nMokutekiIndex=0\n"
                     "MokutekiStr=thing\nETC01=spellout\n");
    mgr.LoadAll(kOptKindTranslation);
    mgr.LoadDefaultModeJEData(nullptr);
    mgr.LoadDefaultPartJEData(nullptr);
    EXPECT_EQ(mgr.m_modeJEDefault.m_nSubject, 2);
    EXPECT_EQ(mgr.m_modeJEDefault.m_nOmission, 2);
    EXPECT_EQ(mgr.m_modeJEDefault.m_strSubject, "it");
    EXPECT_EQ(mgr.m_modeJEDefault.m_strObject, "thing");
    EXPECT_EQ(mgr.m_partJEDefault.m_strText, "spellout");
    // The document still has its own values, although the default copies were read from the
    // settings file.
    EXPECT_EQ(doc->NumberSpec(), "legal");
    EXPECT_EQ(doc->Mode().Syugo, 1);
}

TEST_F(OptDocTest, ExportWithAStyleFileWritesTheTranslationSectionsThere) {
    CdataDocParamJE* doc = Open<CdataDocParamJE>();
    doc->Spell().SyntaxLevel = 2;
    mgr.LoadAll(kOptKindTranslation);
    // Edited on the page only, so finding it in the style file shows that the page's state is
    // exported. The syntax level was set on the document instead.
    mgr.m_modeJE.m_nArticle = 1;
    const std::string style = link.StyleFile("export");
    mgr.SaveAll(style.c_str());
    EXPECT_EQ(Ini(style, "MODE\\JE").GetInt("Article", -1), 1);
    EXPECT_EQ(Ini(style, "SPELL").GetInt("SyntaxLevel", -1), 2);
    EXPECT_GE(Ini(style, "DICT\\JE").GetInt("UseLearnDic", -1), 0);
    // With a style file given, saving must not write to the user store as well.
    EXPECT_FALSE(plat::FileExists(link.UserStoreFile()));
    EXPECT_EQ(Ini(style, "APPENV").GetInt("SETUPMODE", -1), -1);  // no identification
}

TEST_F(OptDocTest, ApplySettingsSendsModesAndDictionariesAndUpdatesTheEditor) {
    Open<CdataDocParamEJ>();
    RecordingPane pane;
    // The frame keeps only a pointer, so the pane has to live until the last ApplySettings call of
    // the test.
    frame.editor = &pane;
    mgr.LoadAll(kOptKindTranslation);
    mgr.ApplySettings();
    EXPECT_FALSE(engine.GetRequests(eRequestTypeSetTranSpec).empty());
    EXPECT_EQ(engine.GetRequests(eRequestTypeSetAttributeMode).size(), 1u);
    EXPECT_GE(engine.GetRequests(eRequestTypeSetDictList).size(), 2u);
    // Searches for the call instead of comparing the whole sequence, so the order of the pane's
    // updates stays free.
    EXPECT_NE(std::find(pane.calls.begin(), pane.calls.end(), "fonts"), pane.calls.end());
    EXPECT_NE(std::find(pane.calls.begin(), pane.calls.end(), "switches"), pane.calls.end());

    // Without an engine nothing is sent; the editor is still updated.
    engine.ClearRequests();
    pane.calls.clear();
    frame.engine = nullptr;
    mgr.ApplySettings();
    EXPECT_TRUE(engine.GetRequests().empty());
    EXPECT_FALSE(pane.calls.empty());
}

}  // namespace
