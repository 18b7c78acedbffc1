/*
 * Checks how CdataAppParam renames shared dictionaries after the descriptions of their local
 * copies. The fixture fills three sources that meet on the local path: the dictionary list of each
 * direction, the records of the shared file service and the scripted descriptions. A refresh
 * changes the name in the list and the title in the record together. The service counts only while
 * a ScopedSharedFileMgr is alive, so each test decides whether it is present.
 */
#include <gtest/gtest.h>

#include "client/modules/data/appParamFixture.h"
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/docParam/dataDocParamJE.h"
#include "support/scriptedSharedFileMgr.h"
#include "support/scriptedTermDicHelpers.h"

namespace {

using testsupport::ScopedSharedFileMgr;
using testsupport::ScriptedSharedFileMgr;
using testsupport::ScriptedTermDicHelpers;

CmtBridgeDataDict Dict(const std::string& path, const std::string& name) {
    CmtBridgeDataDict dict;
    dict.SetPathName(path);
    dict.SetDictName(name);
    dict.SetKind(3);
    return dict;
}

class RefreshSharedDictNamesTest : public apptest::AppParamTree {
  protected:
    void SetUp() override {
        param = InitParam();
        // The lists are static and shared by the whole process, so entries left by other tests are
        // dropped before filling them.
        ej().Clear();
        je().Clear();
        ej().Add(Dict("/dl/a", "old a"));
        ej().Add(Dict("/u/b", "own b"));
        ej().Add(Dict("/dl/quiet", "old quiet"));
        je().Add(Dict("/dl/c", "old c"));
        // The first number is the direction, then come the server path, the local path and the
        // title. /u/b gets no record although it has a description below, which proves that the
        // record decides.
        vault.records = {{0, "//srv/a", "/dl/a", "old a", {}},
                         {0, "//srv/quiet", "/dl/quiet", "old quiet", {}},
                         {1, "//srv/c", "/dl/c", "old c", {}}};
        helpers.descriptions = {
            {"/dl/a", "Shared A"}, {"/u/b", "not shared"}, {"/dl/c", "Shared C"}};
    }
    void TearDown() override {
        ej().Clear();
        je().Clear();
    }
    static CmtBridgeDataDictList& ej() { return *CdataDocParamEJ::SharedDictList(); }
    static CmtBridgeDataDictList& je() { return *CdataDocParamJE::SharedDictList(); }

    std::unique_ptr<CdataAppParam> param;
    ScriptedSharedFileMgr vault;
    ScriptedTermDicHelpers helpers;
};

TEST_F(RefreshSharedDictNamesTest, BothDirectionsTakeTheDescriptionsOfDownloadedCopies) {
    ScopedSharedFileMgr active(vault);
    param->RefreshSharedDictNames(-1);

    EXPECT_EQ(ej().GetAt(0)->GetDictName(), "Shared A");
    EXPECT_EQ(ej().GetAt(1)->GetDictName(), "own b");      // not a downloaded copy
    EXPECT_EQ(ej().GetAt(2)->GetDictName(), "old quiet");  // no description
    EXPECT_EQ(je().GetAt(0)->GetDictName(), "Shared C");
    EXPECT_EQ(vault.records[0].m_strTitle, "Shared A");
    EXPECT_EQ(vault.records[1].m_strTitle, "old quiet");
    EXPECT_EQ(vault.records[2].m_strTitle, "Shared C");

    ASSERT_EQ(helpers.created.size(), 2u);
    // One helper is created for each direction, ej before je, with its own system folder but the
    // same work folder.
    EXPECT_EQ(helpers.created[0].first, param->GetSystemPath() + "ej/");
    EXPECT_EQ(helpers.created[1].first, param->GetSystemPath() + "je/");
    EXPECT_EQ(helpers.created[0].second, param->GetWorkPath());
    for (const auto& call : helpers.calls) {
        EXPECT_EQ(call.direction, -1) << call.path;
    }
}

TEST_F(RefreshSharedDictNamesTest, OneDirectionLeavesTheOtherAlone) {
    ScopedSharedFileMgr active(vault);
    param->RefreshSharedDictNames(1);
    EXPECT_EQ(ej().GetAt(0)->GetDictName(), "old a");
    EXPECT_EQ(je().GetAt(0)->GetDictName(), "Shared C");
    EXPECT_EQ(vault.records[0].m_strTitle, "old a");
    // Only /dl/c is looked up: the records of direction 0 are skipped before their descriptions
    // are asked for.
    ASSERT_EQ(helpers.calls.size(), 1u);
    EXPECT_EQ(helpers.calls[0].direction, 1);
}

TEST_F(RefreshSharedDictNamesTest, NothingWithoutTheSharedFileService) {
    // No ScopedSharedFileMgr here, so vault is filled but not active, and the refresh must end
    // before it creates a helper.
    param->RefreshSharedDictNames(-1);
    EXPECT_EQ(ej().GetAt(0)->GetDictName(), "old a");
    EXPECT_TRUE(helpers.created.empty());
}

}  // namespace
