// The dictionary page's requests: creating a dictionary (and sharing one on a
// network share), renaming one, and reading its counts, through the
// scriptable shared-file service and dictionary libraries.
#include <gtest/gtest.h>

#include "client/modules/opt/optDocFixture.h"
#include "support/scriptedSharedFileMgr.h"
#include "support/scriptedTermDicHelpers.h"

namespace {

using plat::Sjis;

// Ties the options data manager to an open document and builds the requests that the tests hand to
// it. The manager, engine, frame and messages are inherited, so what a test scripts on them is
// what the manager meets.
class OptDictRequestTest : public OptDocFixture {
  protected:
    // Hides the base class's Open, so the qualified call inside is needed: an unqualified one
    // would call this template again without end. Loading follows opening because the manager has
    // to pick up the document that was just made.
    template <class Doc>
    Doc* Open() {
        Doc* doc = OptDocFixture::Open<Doc>();
        mgr.LoadAll(kOptKindTranslation);
        return doc;
    }
    // The request keeps only the address of the entry, so the entry must outlive it. That is also
    // how results come back: the manager writes the new kind, name, ID and path into the caller's
    // entry.
    CoptDictRequest Create(CoptDictParam& entry) {
        CoptDictRequest request;
        request.kind = kOptDictRequestCreate;
        request.entry = &entry;
        return request;
    }
    // Copies the message texts in the order they were shown. Messages pile up over a test, so
    // back() is the latest one, and comparing the whole list also proves that earlier steps said
    // nothing.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const CmsgMessage& m : messages.Messages()) {
            out.push_back(m.text);
        }
        return out;
    }
};

TEST_F(OptDictRequestTest, CreatedDictionaryJoinsTheCatalogueAsReadOnly) {
    CdataDocParamEJ* doc = Open<CdataDocParamEJ>();
    const std::string path = link.Dir().Folder() + "user/ej/terms";
    // The scripted engine accepts only paths registered here. The name "Terms" is the one the
    // entry must carry afterwards, as the request itself gives none.
    engine.SetDictFile(path, 2, "Terms");
    CoptDictParam entry;
    entry.m_strPath = path;
    entry.m_nKind = 2;
    entry.m_nUsed = 1;
    CoptDictRequest request = Create(entry);

    EXPECT_EQ(mgr.OnSheetRequest(kOptRequestCreateDict, request), kOptDictOk);
    // The entry asked for kind 2 and in use; it comes back as kind 3 and not in use, with the
    // engine's name and a fresh ID that doubles as its load ID.
    EXPECT_EQ(entry.m_nKind, 3);
    EXPECT_EQ(entry.m_strName, "Terms");
    EXPECT_EQ(entry.m_nUsed, 0);
    EXPECT_NE(entry.m_nID, 0);
    EXPECT_EQ(entry.m_nLoadID, entry.m_nID);
    const int at = doc->GetSharedDictList()->Find(path);
    // Find answers a negative index for an absent path, so this must stop the test before GetAt is
    // called with it.
    ASSERT_GE(at, 0);
    EXPECT_EQ(doc->GetSharedDictList()->GetAt(at)->GetKind(), 3);
    // Creation adds to the catalogue only; the document's own list of dictionaries stays as it
    // was.
    EXPECT_LT(doc->GetDictList().Find(path), 0);
}

TEST_F(OptDictRequestTest, CreationNeedsAnEngineADocumentAndTheRightKind) {
    CoptDictParam entry;
    entry.m_strPath = "/somewhere/dict";
    CoptDictRequest request = Create(entry);
    mgr.LoadAll(kOptKindTranslation);
    EXPECT_EQ(mgr.CreateSharedDict(request, 0), kOptDictBadRequest);  // no document

    Open<CdataDocParamEJ>();
    request.kind = kOptDictRequestChange;
    EXPECT_EQ(mgr.CreateSharedDict(request, 0), kOptDictBadRequest);
    request.kind = kOptDictRequestCreate;
    EXPECT_EQ(mgr.CreateSharedDict(request, 0), kOptDictNotUsable);  // engine refuses the file
    // Comparing the full list shows that the two bad requests above were refused silently, and
    // that only the engine's refusal is reported to the user.
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{Sjis("辞書を作成できませんでした。\n\n/somewhere/dict\n\n"
                                             "保存先のフォルダに書き込めるか確かめてください。")}));
    frame.engine = nullptr;
    // Drops what the previous attempt sent, so the emptiness check below speaks only for the call
    // made without an engine.
    engine.ClearRequests();
    EXPECT_EQ(mgr.CreateSharedDict(request, 0), kOptDictNotUsable);
    EXPECT_TRUE(engine.GetRequests().empty());
    EXPECT_EQ(entry.m_strPath, "/somewhere/dict");
}

TEST_F(OptDictRequestTest, ADictionaryOnANetworkShareIsDownloadedAndRegistered) {
    Open<CdataDocParamJE>();
    testsupport::ScriptedSharedFileMgr shared;
    // Puts the scripted manager in force for this scope. It is declared after the object it refers
    // to, so it is destroyed first.
    testsupport::ScopedSharedFileMgr active(shared);
    const std::string path = "/mnt/share/team";
    engine.SetDictFile(path, 3, "Team");
    // This mapping from the mounted path to a network path is what marks the dictionary as lying
    // on a share.
    shared.netPaths[path] = "//server/share/team";
    CoptDictParam entry;
    entry.m_strPath = path;
    CoptDictRequest request = Create(entry);

    EXPECT_EQ(mgr.OnSheetRequest(kOptRequestCreateSharedDict, request), kOptDictOk);
    // The entry now points at the downloaded copy, not at the share where the dictionary was
    // created.
    EXPECT_EQ(entry.m_strPath, "/download/team");
    // The order matters: the network path is needed for the download, and the download path for
    // the registration. The leading 1 goes with the Japanese-to-English document; the
    // English-to-Japanese tests below see 0 in that place.
    EXPECT_EQ(shared.calls,
              (std::vector<std::string>{"Local2UNCPath(-1,/mnt/share/team)",
                                        "Download(1,//server/share/team,1)",
                                        "AddInfo(1,//server/share/team,/download/team,Team)",
                                        "UpdateModTimeWithNetPath(1,//server/share/team)"}));

    // Without the register switch the share is left alone.
    shared.calls.clear();
    CoptDictParam plain;
    plain.m_strPath = path;
    CoptDictRequest second = Create(plain);
    EXPECT_EQ(mgr.OnSheetRequest(kOptRequestCreateDict, second), kOptDictOk);
    EXPECT_TRUE(shared.calls.empty());
    EXPECT_EQ(plain.m_strPath, path);
}

TEST_F(OptDictRequestTest, AFailedDownloadTakesTheDictionaryBackOut) {
    CdataDocParamEJ* doc = Open<CdataDocParamEJ>();
    testsupport::ScriptedSharedFileMgr shared;
    testsupport::ScopedSharedFileMgr active(shared);
    const std::string path = "/mnt/share/team";
    engine.SetDictFile(path, 3, "Team");
    shared.netPaths[path] = "//server/share/team";
    // The dictionary is created without trouble and only the download fails, so there is something
    // to undo.
    shared.downloadStatus["//server/share/team"] = -7001;
    CoptDictParam entry;
    entry.m_strPath = path;
    CoptDictRequest request = Create(entry);

    // The download's own status is passed on unchanged instead of being turned into one of the
    // kOptDict codes.
    EXPECT_EQ(mgr.CreateSharedDict(request, 1), -7001);
    EXPECT_LT(doc->GetSharedDictList()->Find(path), 0);
    // The clean-up works on the path where the dictionary was created, whereas the log and the
    // message name the network path.
    EXPECT_EQ(shared.calls.back(), "DeleteFiles(0,/mnt/share/team)");
    ASSERT_EQ(shared.errorLog.size(), 1u);
    EXPECT_NE(shared.errorLog[0].find("-7001 //server/share/team"), std::string::npos);
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(
        Texts().back(),
        Sjis("ネットワーク上に生成した辞書の読み込みに失敗しました。\n\n//server/share/team"));
}

TEST_F(OptDictRequestTest, PropertiesComeFromTheDescriptionLibraryOfTheDirection) {
    Open<CdataDocParamJE>();
    testsupport::ScriptedTermDicHelpers helpers;
    helpers.properties["/dic/terms"] = {120, 340};
    CoptDictParam entry;
    entry.m_strPath = "/dic/terms";
    // Three old values against two expected ones: the answer must replace the vector's content,
    // not append to it or overwrite only its front.
    std::vector<std::int32_t> result{9, 9, 9};
    CoptDictRequest request;
    request.kind = kOptDictRequestChange;
    request.entry = &entry;
    request.result = &result;

    EXPECT_EQ(mgr.OnSheetRequest(kOptRequestDictProperty, request), kOptDictOk);
    EXPECT_EQ(result, (std::vector<std::int32_t>{120, 340}));
    ASSERT_EQ(helpers.created.size(), 1u);
    // The library is opened on the system folder of the document's direction, here the one ending
    // in "je", together with the work folder.
    EXPECT_EQ(helpers.created[0].first, param->GetSystemPath() + "je");
    EXPECT_EQ(helpers.created[0].second, param->GetWorkPath());
    ASSERT_EQ(helpers.calls.size(), 1u);
    EXPECT_EQ(helpers.calls[0].direction, 1);

    entry.m_strPath = "/dic/unknown";
    EXPECT_EQ(mgr.GetSharedDictProperty(request), kOptDictBadRequest);
    // A failed lookup leaves the previous numbers in place, so callers must go by the status and
    // not by the vector.
    EXPECT_EQ(result, (std::vector<std::int32_t>{120, 340}));
    request.result = nullptr;
    EXPECT_EQ(mgr.GetSharedDictProperty(request), kOptDictBadRequest);
    EXPECT_EQ(mgr.OnSheetRequest(12345, request), kOptDictBadRequest);
}

// Uses no fixture, so the manager has neither a document nor a scripted library. A result vector
// is supplied, which keeps this refusal apart from the one for a missing result.
TEST(OptDictRequestNoLibrary, PropertiesWithoutTheLibraryAreRefused) {
    CoptDataMgr mgr;
    CoptDictParam entry;
    std::vector<std::int32_t> result;
    CoptDictRequest request{kOptDictRequestChange, &entry, nullptr, &result};
    EXPECT_EQ(mgr.GetSharedDictProperty(request), kOptDictBadRequest);
}

// Sets up one dictionary that is known in three places: the document's catalogue, the sheet's
// entry and a shared-file record that links the local copy to "//srv/team". The shared manager
// counts only in tests that declare a ScopedSharedFileMgr; without one the same dictionary is
// treated as purely local.
class OptRenameTest : public OptDictRequestTest {
  protected:
    void SetUp() override {
        OptDictRequestTest::SetUp();
        doc = Open<CdataDocParamEJ>();
        local = link.Dir().Folder() + "user/ej/team";
        CmtBridgeDataDict dict;
        dict.SetPathName(local);
        dict.SetDictName("Old");
        dict.SetKind(3);
        dict.SetID(40);
        doc->GetSharedDictList()->Add(dict);
        entry.m_strPath = local;
        entry.m_strName = "Old";
        entry.m_nKind = 3;
        entry.m_nID = 40;
        // Set on the entry but not on the catalogue record above, so finding it in the catalogue
        // after a rename shows that the record was written from the entry.
        entry.m_nYougo = 1;
        request.kind = kOptDictRequestChange;
        request.entry = &entry;
        request.newName = &newName;
        shared.records.push_back({0, "//srv/team", local, "Old", {}});
    }
    // Lists each attempt as "path=name" in call order, including attempts that were scripted to
    // fail.
    std::vector<std::string> Renames() const {
        std::vector<std::string> out;
        for (const auto& r : renamers.renames) {
            out.push_back(r.path + "=" + r.name);
        }
        return out;
    }
    // Looks the record up by path, which a rename does not change. The dictionary must be in the
    // catalogue, since the index goes straight to GetAt.
    const CmtBridgeDataDict& CatalogueEntry() {
        return *doc->GetSharedDictList()->GetAt(doc->GetSharedDictList()->Find(local));
    }
    std::string CatalogueName() { return CatalogueEntry().GetDictName(); }

    CdataDocParamEJ* doc = nullptr;
    std::string local;
    CoptDictParam entry;
    std::string newName = "New";
    CoptDictRequest request;
    testsupport::ScriptedSharedFileMgr shared;
    testsupport::ScriptedDicRenamers renamers;
};

TEST_F(OptRenameTest, ALocalDictionaryIsRenamedInItsFilesAndLists) {
    ASSERT_EQ(mgr.OnSheetRequest(kOptRequestRenameDict, request), kOptDictOk);
    EXPECT_EQ(Renames(), (std::vector<std::string>{local + "=New"}));
    EXPECT_EQ(CatalogueName(), "New");
    // The renamed record keeps everything else of the entry.
    EXPECT_EQ(CatalogueEntry().GetID(), 40);
    EXPECT_TRUE(CatalogueEntry().IsYougo());
    EXPECT_EQ(entry.m_strName, "New");
}

TEST_F(OptRenameTest, ASharedDictionaryIsRenamedOnTheShareFirst) {
    testsupport::ScopedSharedFileMgr active(shared);
    ASSERT_EQ(mgr.ChangeDictName(request), kOptDictOk);
    // The share goes first because it is the step others can block; the local copy follows only
    // once the share has taken the name.
    EXPECT_EQ(Renames(), (std::vector<std::string>{"//srv/team=New", local + "=New"}));
    EXPECT_EQ(shared.calls, (std::vector<std::string>{
                                "ElementInfoFromDownloadPath(0," + local + ")",
                                "CheckWritePermission(0,//srv/team)", "CanOpen(0,//srv/team,17,1)",
                                "UpdateModTimeWithNetPath(0,//srv/team)"}));
    EXPECT_EQ(CatalogueName(), "New");
}

TEST_F(OptRenameTest, WhenTheLocalCopyCannotFollowTheShareTakesItsNameBack) {
    testsupport::ScopedSharedFileMgr active(shared);
    // Lets the share accept the name and the local copy refuse it, which forces the way back.
    renamers.status[local] = 3;
    EXPECT_EQ(mgr.ChangeDictName(request), kOptDictNotUsable);
    // The third rename restores "Old" on the share, so that both copies carry the same name again.
    EXPECT_EQ(Renames(),
              (std::vector<std::string>{"//srv/team=New", local + "=New", "//srv/team=Old"}));
    EXPECT_EQ(CatalogueName(), "Old");
    EXPECT_EQ(entry.m_strName, "Old");

    // A share that refuses the new name leaves the local copy alone.
    renamers.renames.clear();
    renamers.status.clear();
    renamers.status["//srv/team"] = 3;
    EXPECT_EQ(mgr.ChangeDictName(request), kOptDictNotUsable);
    EXPECT_EQ(Renames(), (std::vector<std::string>{"//srv/team=New"}));
    EXPECT_EQ(CatalogueName(), "Old");
}

TEST_F(OptRenameTest, ASharedDictionaryThatMayNotBeWrittenIsLeftAlone) {
    testsupport::ScopedSharedFileMgr active(shared);
    shared.writePermission["//srv/team"] = -7961;  // no administrators yet: allowed
    EXPECT_EQ(mgr.ChangeDictName(request), kOptDictOk);

    // From here on no rename may be recorded; the check further down covers both refusals at once.
    renamers.renames.clear();
    shared.writePermission["//srv/team"] = -7962;
    EXPECT_EQ(mgr.ChangeDictName(request), kOptDictBadRequest);
    EXPECT_EQ(Texts().back(), "no write permission (-7962)");

    // With the permission restored, the next refusal can only come from the dictionary that cannot
    // be opened.
    shared.writePermission.clear();
    shared.unopenable.insert("//srv/team");
    EXPECT_EQ(mgr.ChangeDictName(request), kOptDictBadRequest);
    EXPECT_EQ(Texts().back(), Sjis("現在、共有辞書に書き込みができないため処理を中断します。"));
    // A single entry means that the permission refusal before it was shown to the user but not
    // logged.
    ASSERT_EQ(shared.errorLog.size(), 1u);
    EXPECT_NE(shared.errorLog[0].find("-7956 //srv/team"), std::string::npos);
    EXPECT_TRUE(renamers.renames.empty());

    request.newName = nullptr;
    EXPECT_EQ(mgr.ChangeDictName(request), kOptDictBadRequest);
}

}  // namespace
