/*
 * Runs the dictionary check of a CdataDocParamEJ against a scripted engine that refuses chosen
 * dictionaries, and fixes how the document repairs its list, what the user is told and what is
 * saved. The fixture writes dictionary files into the app's folder and gives the document three
 * entries, one of which also stands in the shared list. A test sets up refusals, calls CheckDict
 * or RefreshDict, then reads the result from the engine's recorded requests, the display's
 * messages and the user store. Refusals have to be scripted before the call they are meant for.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/fakeDocParamAppLink.h"
#include "components/mtbridge/mtBridgeResultCode.h"
#include "components/mtbridge/mtBridgeScriptedEngine.h"
#include "lib/settings/iniFileAccessor.h"
#include "platform/codePage.h"

namespace {

using plat::Sjis;

class CheckDict : public ::testing::Test {
  protected:
    void SetUp() override {
        // The shared list is reached without a document, so what an earlier test left in it would
        // still be there. It is emptied before the document is built.
        CdataDocParamEJ::SharedDictList()->Clear();
        doc = std::make_unique<CdataDocParamEJ>(app, nullptr);
        DdataDocParamDictInfo& info = doc->DictInfo();
        info.UseLearnDic = 0;
        info.LearnDicReadOnly = 0;
        info.m_strLearnDicPath = app.Dir().Folder() + "learn";
        userPath = dictFile("user/ej/mine");
        optPath = dictFile("sys/ej/dic/opt");
        info.m_dictList.Clear();
        info.m_dictList.Add(entry(userPath, "mine", 2, 20));
        info.m_dictList.Add(entry(optPath, "opt", 4, 21));
        info.m_dictList.Add(entry("", Sjis("基本語辞書"), 1, 1));
        doc->GetSharedDictList()->Add(entry(userPath, "mine", 2, 20));
    }

    // Creates the file with its .udc extension but returns the path without it, the form in which
    // entries hold their paths. Texts that show the full file name have to add the extension
    // again.
    std::string dictFile(const std::string& relative) {
        app.Touch(relative + ".udc");
        return app.Dir().Folder() + relative;
    }
    static CmtBridgeDataDict entry(std::string path, std::string name, int kind, int id) {
        CmtBridgeDataDict d;
        d.SetPathName(path);
        d.SetDictName(name);
        d.SetKind(kind);
        d.SetID(id);
        d.SetUsed(true);
        return d;
    }
    // The request number counts the list requests alone, from 0 in the order sent, whatever other
    // requests lie between them. A number past the last one throws from at() and so fails the
    // test.
    std::vector<std::string> kindsSent(const CmtBridgeScriptedEngine& engine, size_t request) {
        std::vector<std::string> kinds;
        const CmtBridgeDataDictList list =
            engine.GetRequests(eRequestTypeSetDictList).at(request).block.GetDictList();
        for (int i = 0; i < list.GetCount(); ++i) {
            kinds.push_back(list.GetAt(i)->GetDictName() + ":" +
                            std::to_string(list.GetAt(i)->GetKind()));
        }
        return kinds;
    }
    // A message with an id is given by its number and one without by its text, so a test that
    // needs the wording of a numbered message has to read the display itself.
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const CmsgMessage& m : app.Display().Messages()) {
            out.push_back(m.id != 0 ? std::to_string(m.id) : m.text);
        }
        return out;
    }
    // The fallback of -99 means the key was not written, which a test can tell from a stored 0.
    int storedInt(const std::string& section, const std::string& key) {
        varnel::IniFileAccessor store(app.UserStoreFile(), section);
        return store.GetInt(key, -99);
    }

    FakeDocParamAppLink app;
    std::unique_ptr<CdataDocParamEJ> doc;
    std::string userPath;
    std::string optPath;
    CmtBridgeScriptedEngine engine;
};

// With the learning dictionary on, two lists go out: first that dictionary alone as kind 8, then
// the whole list with it as kind 9. The entry "mine", kind 2 in the document, is sent as 3 here,
// while the calls with 0, 0 in the other tests send it as 2.
TEST_F(CheckDict, ListGoesOutWithLearningDictionaryAndDefinedWordsInFront) {
    doc->DictInfo().UseLearnDic = 1;
    doc->GetDefwordMgr()->SetInUse(1);
    ASSERT_EQ(doc->CheckDict(&engine, 1, 1, -1), 1);
    ASSERT_EQ(engine.GetRequests(eRequestTypeSetDictList).size(), 2u);
    EXPECT_EQ(kindsSent(engine, 0), std::vector<std::string>{Sjis("学習辞書:8")});
    EXPECT_EQ(kindsSent(engine, 1),
              (std::vector<std::string>{Sjis("定義語:10"), Sjis("学習辞書:9"), "mine:3", "opt:4",
                                        Sjis("基本語辞書:1")}));
    EXPECT_EQ(engine.GetRequests().back().block.GetAttributeTexts()[1], "-DEFINE");
    EXPECT_EQ(doc->DictInfo().m_dictList.GetAt(0)->GetKind(), 2);  // the document keeps its kinds
    EXPECT_TRUE(app.Display().Messages().empty());
    // Without an engine the check gives 0 instead of failing on the null pointer.
    EXPECT_EQ(doc->CheckDict(nullptr, 0, 0, -1), 0);
}

TEST_F(CheckDict, LearningDictionaryRefusedTwiceIsDroppedAndBothRepairsAreReported) {
    doc->DictInfo().UseLearnDic = 1;
    // The learning dictionary goes out under two kinds, so the refusal is set by path with -1 for
    // the kind. Its three refusals use up list requests 0 to 2, and request 3 is the first one
    // accepted.
    engine.RefuseDict(doc->DictInfo().m_strLearnDicPath, -1, 3);  // the lone request too
    ASSERT_EQ(doc->CheckDict(&engine, 0, 0, -1), 1);
    // The repairs come in steps: the dictionary is first made read-only, then switched off when
    // that does not help either. Both flags keep their new values, and the message names both
    // steps in that order.
    EXPECT_EQ(doc->DictInfo().UseLearnDic, 0);
    EXPECT_EQ(doc->DictInfo().LearnDicReadOnly, 1);
    std::string learn = Sjis("学習辞書(") + doc->DictInfo().m_strLearnDicPath + ")";
    EXPECT_EQ(texts(),
              std::vector<std::string>{Sjis("次の辞書に異常がありました。再設定します。\n\n・") +
                                       learn + Sjis("が書き込みモードで開けません。\n・") + learn +
                                       Sjis("が開けません。\n")});
    EXPECT_EQ(kindsSent(engine, 3),
              (std::vector<std::string>{"mine:2", "opt:4", Sjis("基本語辞書:1")}));
    EXPECT_EQ(storedInt("DICT\\EJ", "UseLearnDic"), 0);
    EXPECT_EQ(storedInt("DICT\\EJ", "LearnDicReadOnly"), 1);
}

// A dictionary another program holds is not broken: it is left out of the
// list this time and named, the setup kept as it is.
TEST_F(CheckDict, DictionariesInUseAreLeftOutThisTimeAndNamed) {
    doc->DictInfo().UseLearnDic = 1;
    const std::string learn = doc->DictInfo().m_strLearnDicPath;
    engine.RefuseDict(learn, -1, 3, mtcode::kDictInUseFirst);
    engine.RefuseDict(optPath, -1, 1, mtcode::kDictInUseFirst);
    ASSERT_EQ(doc->CheckDict(&engine, 0, 0, -1), 1);
    // By the fourth list request both held dictionaries are gone, and the others keep their kinds.
    EXPECT_EQ(kindsSent(engine, 3), (std::vector<std::string>{"mine:2", Sjis("基本語辞書:1")}));
    EXPECT_EQ(texts(), std::vector<std::string>{"40761"});
    // The numbered message lists the files with their extensions, .ldc for the learning dictionary
    // and .udc for the other.
    const std::string named =
        Sjis("・学習辞書(") + learn + ".ldc)\n" + Sjis("・opt(") + optPath + ".udc)\n";
    EXPECT_NE(app.Display().Messages()[0].text.find(named), std::string::npos);
    EXPECT_EQ(doc->DictInfo().UseLearnDic, 1);
    EXPECT_EQ(doc->DictInfo().LearnDicReadOnly, 0);
    EXPECT_EQ(doc->DictInfo().m_dictList.GetCount(), 3);
    // The fallback value shows that nothing was written to the store, so the next start finds the
    // setup unchanged.
    EXPECT_EQ(storedInt("DICT\\EJ", "UseLearnDic"), -99);

    app.Display().Clear();
    engine.RefuseDict(optPath, -1, 1, mtcode::kDictInUseFirst);
    // The mask has every bit set but the one for dictionaries in use, so the check still leaves
    // the entry out and succeeds, but says nothing.
    ASSERT_EQ(doc->CheckDict(&engine, 0, 0, ~CdataDocParam::kDictInUseMessage), 1);
    EXPECT_TRUE(app.Display().Messages().empty());
}

TEST_F(CheckDict, CodeNamesTheEntryOfTheListSent) {
    engine.RefuseDict(optPath);  // index 1: code -4021
    ASSERT_EQ(doc->CheckDict(&engine, 0, 0, -1), 1);
    EXPECT_EQ(doc->DictInfo().m_dictList.GetCount(), 2);
    EXPECT_EQ(doc->DictInfo().m_dictList.Find(optPath), -1);
    EXPECT_EQ(texts(), std::vector<std::string>{
                           Sjis("次の辞書に異常がありました。再設定します。\n\n・opt(") + optPath +
                           Sjis(")が開けません。\n")});
    EXPECT_EQ(storedInt("DICT\\EJ\\A", "_Count"), 2);

    // With a mask that shares no bit with the reason nothing is shown.
    app.Display().Clear();
    // The first check removed this entry from the document, so it has to be added again before it
    // can be refused a second time.
    doc->DictInfo().m_dictList.Add(entry(optPath, "opt", 4, 21));
    engine.RefuseDict(optPath);
    ASSERT_EQ(doc->CheckDict(&engine, 0, 0, 0x01), 1);
    EXPECT_TRUE(app.Display().Messages().empty());
}

TEST_F(CheckDict, ReadOnlyReceivingDictionaryBecomesAPlainUserDictionary) {
    // The file loses its write permission first, because the message expected below gives
    // read-only as the reason.
    std::filesystem::permissions(
        userPath + ".udc", std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    // The refusal holds for kind 2 alone, so the same path passes when the list is sent again with
    // the entry as kind 3.
    engine.RefuseDict(userPath, 2);
    ASSERT_EQ(doc->CheckDict(&engine, 0, 0, -1), 1);
    EXPECT_EQ(texts(), std::vector<std::string>{
                           Sjis("次の辞書に異常がありました。再設定します。\n\n・mine(") +
                           userPath + Sjis(")が読み取り専用です。\n")});
    EXPECT_EQ(kindsSent(engine, 1),
              (std::vector<std::string>{"mine:3", "opt:4", Sjis("基本語辞書:1")}));
    EXPECT_EQ(doc->DictInfo().m_dictList.GetAt(0)->GetKind(), 3);
    // The shared list holds an entry of its own for this path, so the change of kind has to reach
    // both lists.
    EXPECT_EQ(doc->GetSharedDictList()->GetAt(0)->GetKind(), 3);
}

TEST_F(CheckDict, RefusedDefinedWordsLeaveTheListButStaySwitchedOn) {
    doc->GetDefwordMgr()->SetInUse(1);
    // Defined words have no path, and neither has the basic dictionary of kind 1, so kind 10 is
    // what picks out the right entry.
    engine.RefuseDict("", 10);
    ASSERT_EQ(doc->CheckDict(&engine, 0, 0, -1), 1);
    EXPECT_EQ(kindsSent(engine, 1),
              (std::vector<std::string>{"mine:2", "opt:4", Sjis("基本語辞書:1")}));
    EXPECT_EQ(doc->GetDefwordMgr()->GetInUse(), 1);
    EXPECT_EQ(doc->DictInfo().m_dictList.GetCount(), 3);

    // Defined words the engine will not take are reported by id.
    app.Display().Clear();
    engine.RefuseRequest(eRequestTypeSetTranSpec, -1);
    EXPECT_EQ(doc->CheckDict(&engine, 1, 1, -1), 0);
    EXPECT_EQ(texts(), std::vector<std::string>{"40406"});
}

TEST_F(CheckDict, OtherRefusalsEndTheCheckAfterReportingEarlierRepairs) {
    engine.RefuseDict(optPath);
    // The last argument lets one list request pass this rule. The first list is refused for the
    // optional dictionary, and the repaired second one gets -9999.
    engine.RefuseRequest(eRequestTypeSetDictList, -9999, 1);
    EXPECT_EQ(doc->CheckDict(&engine, 0, 0, -1), 0);
    std::vector<std::string> shown = texts();
    ASSERT_EQ(shown.size(), 2u);
    // The error that ended the check is shown first, and the repairs made before it follow in a
    // second message.
    EXPECT_EQ(shown[0], Sjis("辞書設定時のサーバーエラー(ErrCode=-9999)"));
    EXPECT_NE(shown[1].find(Sjis("・opt(")), std::string::npos);
    EXPECT_EQ(storedInt("DICT\\EJ\\A", "_Count"), 2);  // the repair was saved

    // A code past the end of the list sent is a plain refusal.
    app.Display().Clear();
    // Code -4021 stood for index 1, so counting on, -4030 would be index 10, far past the two
    // entries left. No entry may be removed for it.
    engine.RefuseRequest(eRequestTypeSetDictList, -4030);
    EXPECT_EQ(doc->CheckDict(&engine, 0, 0, -1), 0);
    EXPECT_EQ(doc->DictInfo().m_dictList.GetCount(), 2);
    EXPECT_EQ(texts(), std::vector<std::string>{Sjis("辞書設定時のサーバーエラー(ErrCode=-4030)")});

    app.Display().Clear();
    // An empty path with kind 1 means the basic dictionary. Its refusal is not repaired: the check
    // ends with 0 and a message of its own.
    engine.RefuseDict("", 1);
    EXPECT_EQ(doc->CheckDict(&engine, 0, 0, -1), 0);
    EXPECT_EQ(texts(), std::vector<std::string>{"40400"});
}

TEST_F(CheckDict, RefreshLeavesTheListAsItWasAndSavesItWhole) {
    const CmtBridgeDataDictList before = doc->DictInfo().m_dictList;
    EXPECT_EQ(doc->RefreshDict(), 0);  // no window engine
    EXPECT_TRUE(engine.GetRequests().empty());

    // RefreshDict takes no engine argument and finds the engine through the app link, so the call
    // above had none to work with.
    app.frameEngine = &engine;
    engine.RefuseDict(optPath);
    EXPECT_EQ(doc->RefreshDict(), 1);
    // The first list sent lacks the receiving dictionary "mine", though the document still has it.
    EXPECT_EQ(kindsSent(engine, 0), (std::vector<std::string>{"opt:4", Sjis("基本語辞書:1")}));
    // A refusal that makes CheckDict drop the entry has no lasting effect here: the list equals
    // the copy taken at the start, and all three entries are stored.
    EXPECT_EQ(doc->DictInfo().m_dictList, before);
    EXPECT_EQ(storedInt("DICT\\EJ\\A", "_Count"), 3);
}

}  // namespace
