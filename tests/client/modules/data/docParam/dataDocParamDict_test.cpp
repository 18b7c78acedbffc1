/*
 * Checks how documents build their dictionary lists from install defaults, files found on disk,
 * engine answers and shared-file records, and how those lists are stored and reported. The
 * constructor already reads the defaults and fills the shared catalogue, so a test writes its
 * files and sets its engine or record manager before it builds a document. The catalogue outlives
 * a document, which is why the fixture empties it before each test. Lists are compared as
 * "name:kind" texts, which show order, naming and classification at once.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/docParam/dataDocParamJE.h"
#include "client/modules/data/fakeDocParamAppLink.h"
#include "components/mtbridge/mtBridgeScriptedEngine.h"
#include "lib/settings/iniFileAccessor.h"
#include "platform/codePage.h"
#include "support/scriptedSharedFileMgr.h"
#include "support/sharedDictLists.h"

namespace {

using plat::Sjis;

class DocParamDict : public ::testing::Test {
  protected:
    // Documents of both directions are built in these tests, so the shared lists are cleared
    // through one helper instead of for one class.
    void SetUp() override { testsupport::ClearSharedDictLists(); }
    std::string dictFile(const std::string& relative) {
        app.Touch(relative + ".udc");
        return app.Dir().Folder() + relative;
    }
    // Leaves out paths and ids, since ids are given anew on loading. A test that cares about a
    // path compares it separately.
    static std::vector<std::string> describe(const CmtBridgeDataDictList& list) {
        std::vector<std::string> out;
        for (int i = 0; i < list.GetCount(); ++i) {
            out.push_back(list.GetAt(i)->GetDictName() + ":" +
                          std::to_string(list.GetAt(i)->GetKind()));
        }
        return out;
    }
    FakeDocParamAppLink app;
};

TEST_F(DocParamDict, DefaultSetupComesFromInstallDefaultsAndTheFilesFound) {
    std::string mine = dictFile("user/ej/mine");
    dictFile("user/ej/other");
    dictFile("sys/ej/dic/sysdic");
    std::string opt = dictFile("sys/opt1");
    dictFile("sys/b");
    // Two of these lines count. "Opt One;opt1" loses the blank and carriage return at its end and
    // leads to sys/opt1, and "Two=a;b" is split at the semicolon, so the equals sign stays in the
    // name. Comments and lines without a semicolon are passed over.
    app.Dir().Write("sys/list.ini",
                    "; comment\n#also\n=no name\nOpt One;opt1 \r\nTwo=a;b\nbroken\n");
    // UserDic shows that %UserDir% is replaced by the user folder. UseDic03 names a listed
    // dictionary on purpose: it must have no effect, because the empty UseDic02 comes before it.
    app.Dir().Write("TolvaneSettings.ini",
                    "[DICT.EJ]\nUserDic=%UserDir%ej/mine\nOptDicList=" + app.Dir().Folder() +
                        "sys/list.ini\nUseDic01=Opt One\nUseDic02=\nUseDic03=Two=a\n"
                        "LearnDicReadOnly=1\n");
    CdataDocParamEJ doc(app, nullptr);
    const DdataDocParamDictInfo& info = doc.DictInfo();
    EXPECT_EQ(info.m_strUserDicPath, mine);
    EXPECT_EQ(info.m_strLearnDicPath, app.GetUserPath() + Sjis("ej/学習"));
    EXPECT_EQ(info.UseLearnDic, 1);
    EXPECT_EQ(info.LearnDicReadOnly, 1);
    // The file of the user dictionary exists, so none has to be created later.
    EXPECT_EQ(info.m_bDefaultUserDictWanted, 0);
    // UseDic stops at the first empty value; the listed dictionary becomes optional.
    EXPECT_EQ(
        describe(info.m_dictList),
        (std::vector<std::string>{Sjis("ユーザー辞書:2"), "Opt One:4", Sjis("基本語辞書:1")}));
    // The catalogue holds more than the document's list: files merely found come in as kinds 7 and
    // 3, and a listed dictionary that no UseDic value switches on has kind 5 where the chosen one
    // has 4. The basic dictionary is missing here, as it belongs to the document's list alone.
    EXPECT_EQ(describe(*doc.GetSharedDictList()),
              (std::vector<std::string>{Sjis("ユーザー辞書:2"), "sysdic:7", "other:3", "Opt One:4",
                                        "Two=a:5"}));
    EXPECT_EQ(doc.GetSharedDictList()->GetAt(3)->GetPathName(), opt);

    // A second document uses the same catalogue, so the count has to stay at five and not double.
    CdataDocParamEJ second(app, nullptr);
    EXPECT_EQ(second.GetSharedDictList()->GetCount(), 5);
}

// A list named in the install defaults that is no list: a sparse terabyte
// is refused before it is read, and the user is told which file and why; a
// list that is not there is a setup without optional dictionaries.
TEST_F(DocParamDict, AnOptionalDictionaryListThatCannotBeReadIsReported) {
    const std::string sparse = app.Touch("sys/huge.ini");
    // truncate sets the length without writing data, so the file claims 1 << 40 bytes and takes up
    // almost no disk space.
    ASSERT_EQ(truncate(sparse.c_str(), off_t{1} << 40), 0);
    for (const auto& [list, told] : {std::pair{std::string("sys/none.ini"), false},
                                     std::pair{std::string("sys/huge.ini"), true}}) {
        SCOPED_TRACE(list);
        // Both cases share one fixture, so the catalogue and the messages of the first must be
        // gone before the second document is built.
        testsupport::ClearSharedDictLists();
        app.Display().Clear();
        app.Dir().Write("TolvaneSettings.ini",
                        "[DICT.EJ]\nOptDicList=" + app.Dir().Folder() + list + "\n");
        CdataDocParamEJ doc(app, nullptr);
        EXPECT_EQ(doc.GetSharedDictList()->GetCount(), 0);
        const std::vector<CmsgMessage> shown = app.Display().Messages();
        ASSERT_EQ(shown.size(), told ? 1u : 0u);
        if (told) {
            EXPECT_EQ(shown[0].style, static_cast<unsigned>(kMsgStyleCaution));
            EXPECT_NE(shown[0].text.find(sparse), std::string::npos) << shown[0].text;
            // The two figures are 1 << 40, the length of the file, and 4 << 20, written with
            // thousands separators.
            EXPECT_NE(shown[0].text.find("1,099,511,627,776"), std::string::npos);
            EXPECT_NE(shown[0].text.find("4,194,304"), std::string::npos);
        }
    }
}

TEST_F(DocParamDict, EngineNamesAndClassifiesFoundFiles) {
    std::string other = dictFile("user/ej/other");
    std::string unnamed = dictFile("user/ej/unnamed");
    std::string listed = dictFile("sys/listed");
    app.Dir().Write("sys/ej/dic/DicLstEJ.ini", "Listed;listed\n");
    CmtBridgeScriptedEngine engine;
    // The three files cover three sources of a name. "other" takes the engine's name, "unnamed" is
    // not known to the engine and goes by its file name, and "listed" gets an empty name from the
    // engine and so keeps the one in the list file.
    engine.SetDictFile(other, 3, "Other Dictionary");
    engine.SetDictFile(listed, 3, "");
    app.activeEngine = &engine;
    CdataDocParamEJ doc(app, nullptr);
    // The constructor has already filled the catalogue, so it is emptied to let the explicit load
    // below start from nothing.
    doc.GetSharedDictList()->Clear();
    doc.LoadDefaultDict(nullptr, &engine);
    EXPECT_EQ(describe(*doc.GetSharedDictList()),
              (std::vector<std::string>{"Other Dictionary:3", "unnamed:4", "Listed:7"}));
    EXPECT_EQ(doc.DictInfo().m_bDefaultUserDictWanted, 0);
    (void)unnamed;
}

// A shared dictionary's copy lies outside the folders the catalogue lists:
// known from the shared-file records, it stays in the lists at a start
// whether or not its share can be reached.
TEST_F(DocParamDict, TheCatalogueKnowsTheCopiesOfSharedDictionaries) {
    const std::string copy = dictFile("user/shared/team");
    dictFile("user/shared/unrecorded");
    CmtBridgeScriptedEngine engine;
    engine.SetDictFile(copy, 3, "Team");
    app.activeEngine = &engine;
    testsupport::ScriptedSharedFileMgr vault;
    // Just the first record may add an entry. The second names a copy that does not exist, the
    // third has the same path for share and copy, and the last belongs to the other direction. The
    // file "unrecorded" exists but has no record, so it stays out as well.
    vault.records = {{0, "//gone/share/team", copy, "Team", {}},
                     {0, "//gone/share/lost", app.Dir().Folder() + "user/shared/lost", "Lost", {}},
                     {0, "//srv/in/place", "//srv/in/place", "In place", {}},
                     {1, "//srv/je", copy, "JE", {}}};
    // The manager is active as long as this object lives, so it has to stand before both documents
    // and stay in scope to the end.
    testsupport::ScopedSharedFileMgr active(vault);
    CdataDocParamEJ doc(app, nullptr);
    EXPECT_EQ(describe(*doc.GetSharedDictList()), std::vector<std::string>{"Team:3"});
    EXPECT_EQ(doc.GetSharedDictList()->GetAt(0)->GetPathName(), copy);
    CdataDocParamJE je(app, nullptr);
    // The record marked 1 names this same copy, yet the JE catalogue does not take it in.
    EXPECT_EQ(je.GetSharedDictList()->Find(copy), -1);
}

TEST_F(DocParamDict, MissingUserDictionaryIsCreatedWhenTheEngineComes) {
    CdataDocParamEJ doc(app, nullptr);
    // Without an engine the constructor cannot create the missing dictionary. It sets this flag
    // and leaves the entry out of the list until an engine is there.
    EXPECT_EQ(doc.DictInfo().m_bDefaultUserDictWanted, 1);
    EXPECT_EQ(describe(doc.DictInfo().m_dictList), std::vector<std::string>{Sjis("基本語辞書:1")});

    CmtBridgeScriptedEngine engine;
    // The engine will report kind 3 and no name for the new file. The entry still becomes
    // "user:2", with a name of its own and the kind of the receiving dictionary.
    engine.SetDictFile(doc.DictInfo().m_strUserDicPath, 3, "");
    // Applying the document does the creation left open: the flag is cleared and the new entry
    // goes in front of the basic dictionary and to index 0 of the catalogue.
    ASSERT_EQ(doc.ApplyToEngine(&engine, nullptr), 1);
    EXPECT_EQ(doc.DictInfo().m_bDefaultUserDictWanted, 0);
    EXPECT_EQ(doc.DictInfo().m_bKindsVerified, 1);
    EXPECT_EQ(describe(doc.DictInfo().m_dictList),
              (std::vector<std::string>{"user:2", Sjis("基本語辞書:1")}));
    EXPECT_EQ(doc.GetSharedDictList()->Find(doc.DictInfo().m_strUserDicPath), 0);
}

TEST_F(DocParamDict, RegisteringAListedFileAsksForItsName) {
    CdataDocParamEJ doc(app, nullptr);
    CmtBridgeScriptedEngine engine;
    std::string path = app.Dir().Folder() + "new";
    // The empty name is what leads to the question, and the dialog is offered the last part of the
    // path, "new".
    engine.SetDictFile(path, 5, "");
    CmtBridgeDataDict entry;
    entry.SetPathName(path);
    EXPECT_EQ(doc.RegisterDictToEngine(&engine, entry), 0);  // the dialog was cancelled
    EXPECT_EQ(app.calls.back(), "AskDictName new");
    // Cancelling must leave no trace, so no name may have been stored in the engine.
    EXPECT_TRUE(engine.GetStoredNames().empty());

    app.dictNameAnswer = "Named";
    ASSERT_EQ(doc.RegisterDictToEngine(&engine, entry), 1);
    EXPECT_EQ(engine.GetStoredNames().at(path), "Named");
    // The entry is changed in place: after a successful call the caller's own object carries an
    // id.
    EXPECT_GT(entry.GetID(), 0);

    CmtBridgeDataDict refused;
    refused.SetPathName(path);
    // The path is the same and just the kind reported by the engine goes from 5 to 6. That is
    // enough for a refusal, with a message by id.
    engine.SetDictFile(path, 6, "");
    EXPECT_EQ(doc.RegisterDictToEngine(&engine, refused), 0);
    ASSERT_FALSE(app.Display().Messages().empty());
    EXPECT_EQ(app.Display().Messages().back().id, 40757u);
}

TEST_F(DocParamDict, ListsRoundTripThroughTheUserStoreWithFreshIds) {
    std::string a = dictFile("user/ej/a");
    std::string b = dictFile("user/ej/b");
    // Three entries are stored and two survive. The one with KIND01=0 is dropped although its file
    // exists, and KIND02 moves up to index 1 with its colour.
    app.Dir().Write("user.ini", "[DICT\\EJ\\A]\n_Count=3\nKIND00=3\nPATH00=" + a +
                                    "\nNAME00=A\nID00=999\nUSE00=1\nYOUGO00=1\nKIND01=0\nPATH01=" +
                                    b + "\nKIND02=3\nPATH02=" + b + "\nNAME02=B\nCOLOR02=255\n");
    CdataDocParamEJ doc(app, nullptr);
    doc.LoadDictSettings("", nullptr);
    const CmtBridgeDataDictList& list = doc.DictInfo().m_dictList;
    ASSERT_EQ(describe(list), (std::vector<std::string>{"A:3", "B:3"}));
    // The stored id is not taken over; the entry gets a new one on loading.
    EXPECT_NE(list.GetAt(0)->GetID(), 999);
    EXPECT_TRUE(list.GetAt(0)->IsYougo());
    // One entry marked YOUGO, here the first, makes the document count as having a term
    // dictionary.
    EXPECT_TRUE(doc.HasTermDict());
    EXPECT_EQ(list.GetAt(1)->GetColor(), 255u);

    doc.DictInfo().UseLearnDic = 0;
    doc.SaveDictSettings("", 1);
    varnel::IniFileAccessor store(app.UserStoreFile(), "DICT\\EJ\\A");
    EXPECT_EQ(store.GetInt("_Count", -1), 2);
    EXPECT_EQ(store.GetString("KIND02", ""), "");  // the old entries went first
    // Section A holds the document's list and section P the catalogue, so the two counts are
    // checked apart.
    store.SetSection("DICT\\EJ\\P");
    EXPECT_EQ(store.GetInt("_Count", -1), doc.GetSharedDictList()->GetCount());

    CdataDocParamEJ other(app, nullptr);
    other.LoadDictSettings("", nullptr);
    EXPECT_EQ(describe(other.DictInfo().m_dictList), describe(list));
    EXPECT_EQ(other.DictInfo().UseLearnDic, 0);

    // A style file holds the document list only, never the catalogue.
    std::string style = app.StyleFile("s");
    doc.SaveDictSettings(style, 1);
    varnel::IniFileAccessor file(style, "DICT\\EJ\\P");
    EXPECT_EQ(file.GetInt("_Count", -1), -1);
}

TEST_F(DocParamDict, ReportsOfDictionariesAndEnglishCheck) {
    CdataDocParamEJ doc(app, nullptr);
    // A fixed path makes the whole report predictable, down to the .ldc added at its end.
    doc.DictInfo().m_strLearnDicPath = "/l/learn";
    EXPECT_EQ(doc.GetDictText(),
              Sjis("<辞書>\r\n　使用中の辞書一覧\r\n　　基本語辞書 [基本語] \r\n<学習辞書>\r\n"
                   "　学習辞書を使用する (+) 　学習する\r\n　学習辞書 = /l/learn.ldc"));
    std::string html = doc.GetDictHtml();
    // The basic dictionary has no path, so its row shows dashes across both remaining columns.
    EXPECT_NE(html.find(Sjis("<tr>\n<td width=120>\n基本語辞書 [基本語]\n</td>\n"
                             "<td align=center colspan=2>\n---\n</td>\n</tr>\n")),
              std::string::npos);

    CmtBridgeDataDict shared;
    shared.SetPathName("/dl/x&y");
    shared.SetDictName("<X>");
    shared.SetKind(7);
    shared.SetID(40);
    doc.DictInfo().m_dictList.Add(shared);
    // With no record manager active, the row shows the path of the local copy, with the ampersand
    // escaped for HTML.
    EXPECT_NE(doc.GetDictHtml().find("\n/dl/x&amp;y.udc\n"), std::string::npos);
    testsupport::ScriptedSharedFileMgr vault;
    vault.records = {{0, "/net/x", "/dl/x&y", "X", {}}};
    {
        // While the manager is active, the same entry is shown with the path of its share and
        // marked as shared. The report is taken inside this block, since the manager is gone after
        // it.
        testsupport::ScopedSharedFileMgr active(vault);
        html = doc.GetDictHtml();
    }
    EXPECT_NE(html.find(Sjis("&lt;X&gt; [ユーザー(共有)]\n</td>\n<td colspan=2>\n/net/x.udc\n")),
              std::string::npos);

    // With the first value 0 the text report stops after the check item and leaves out the grammar
    // level, while the HTML report still has a row for a level.
    doc.Spell() = {0, 7};
    EXPECT_EQ(doc.GetSpellText(), Sjis("<チェック項目>\r\n　スペルのみチェック\r\n"));
    EXPECT_NE(
        doc.GetSpellHtml().find(Sjis("<tr>\n<td>\nフォーマル(契約/ビジネスの正式書類など)\n")),
        std::string::npos);
    doc.Spell() = {1, 1};
    EXPECT_EQ(doc.GetSpellText(),
              Sjis("<チェック項目>\r\n　スペル＋文法チェック\r\n<文法チェックのレベル>\r\n"
                   "　標準(一般的に使用される書類など)\r\n"));

    // The default of 0x01 does not count as search switched on, but 0x06 does, so the test is for
    // certain bits and not for a value other than zero.
    EXPECT_EQ(doc.GetAppTmSearchFlags(), 0x01);
    EXPECT_FALSE(doc.IsAppTmSearchOn());
    app.tmSearchFlags = 0x06;
    EXPECT_TRUE(doc.IsAppTmSearchOn());
    CdataDocParamJE je(app, nullptr);
    EXPECT_NE(je.GetModeText().find(Sjis("　翻訳メモリを訳に反映させる (-)\r\n")),
              std::string::npos);
}

TEST_F(DocParamDict, SelectStyleLoadsTheStyleAndSavesItForTheUser) {
    // The app link names the current style, and SelectStyle is called below without a name, so the
    // document has to end up with this one.
    app.styleName[0] = "current";
    app.Dir().Write("styles/current.ini", "[MODE\\EJ]\nLong=1\n[SPELL]\nSyntaxLevel=2\n");
    CdataDocParamEJ doc(app, nullptr);
    doc.SelectStyle("", true);
    EXPECT_EQ(doc.GetStyleName(), "current");
    EXPECT_EQ(doc.Mode().Long, 1);
    EXPECT_EQ(doc.Spell().SyntaxLevel, 2);
    // The values came from the style file, so finding Long=1 in the user store proves that
    // selecting the style also saved it.
    varnel::IniFileAccessor store(app.UserStoreFile(), "MODE\\EJ");
    EXPECT_EQ(store.GetInt("Long", -1), 1);
    EXPECT_TRUE(app.StyleFileExists(NoStyleName(), 0));
}

}  // namespace
