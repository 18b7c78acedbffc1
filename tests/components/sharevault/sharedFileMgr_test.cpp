/*
 * Checks the static side of CsharedFileMgr and the scripted manager that takes its place in tests.
 * The active manager and the renamer library are process-wide state installed by scoped objects,
 * so the tests that install one do it in an inner block and expect null on both sides of it.
 */
#include "components/sharevault/sharedFileMgr.h"

#include <gtest/gtest.h>

#include "support/scriptedSharedFileMgr.h"

namespace {

using testsupport::ScopedSharedFileMgr;
using testsupport::ScriptedDicRenamers;
using testsupport::ScriptedSharedFileMgr;

TEST(SharedFileMgrTest, InstanceIsActiveOnlyWhileInstalled) {
    EXPECT_EQ(CsharedFileMgr::GetInstance(), nullptr);
    ScriptedSharedFileMgr mgr;
    {
        ScopedSharedFileMgr active(mgr);
        EXPECT_EQ(CsharedFileMgr::GetInstance(), &mgr);
    }
    EXPECT_EQ(CsharedFileMgr::GetInstance(), nullptr);
}

TEST(SharedFileMgrTest, RenamerNeedsAnInstalledLibrary) {
    EXPECT_EQ(CsharedFileMgr::DicRenamer::Create("/sys/ej/", "/work/"), nullptr);
    {
        ScriptedDicRenamers renamers;
        // The status is looked up by the path given to Rename; "/u/a" has no entry and yields 0.
        renamers.status["/u/b"] = -3;
        auto renamer = CsharedFileMgr::DicRenamer::Create("/sys/ej/", "/work/");
        ASSERT_NE(renamer, nullptr);
        EXPECT_EQ(renamer->Rename(0, "/u/a", "A"), 0);
        EXPECT_EQ(renamer->Rename(1, "/u/b", "B"), -3);
        // The failed rename is recorded too, and the size must hold before element 1 is read.
        ASSERT_EQ(renamers.renames.size(), 2u);
        EXPECT_EQ(renamers.renames[1].systemFolder, "/sys/ej/");
        EXPECT_EQ(renamers.renames[1].name, "B");
    }
    EXPECT_EQ(CsharedFileMgr::DicRenamer::Create("/sys/ej/", "/work/"), nullptr);
}

TEST(SharedFileMgrTest, LastPathElement) {
    EXPECT_EQ(CsharedFileMgr::GetLastPathElement("/home/u/dict"), "dict");
    EXPECT_EQ(CsharedFileMgr::GetLastPathElement("dict"), "dict");
    EXPECT_EQ(CsharedFileMgr::GetLastPathElement("/home/u/"), "");
}

TEST(ScriptedSharedFileMgrTest, RecordsAreFoundByTypeAndDownloadPath) {
    ScriptedSharedFileMgr mgr;
    ASSERT_TRUE(mgr.AddInfo({0, "//srv/d/a", "/dl/a", "A", {}}));
    EXPECT_TRUE(mgr.IsRegisteredFromDownloadPath(0, "/dl/a"));
    // The type is part of the key, so the same path under type 1 is not found.
    EXPECT_FALSE(mgr.IsRegisteredFromDownloadPath(1, "/dl/a"));
    DsharedFileInfo* info = mgr.ElementInfoFromDownloadPath(0, "/dl/a");
    ASSERT_NE(info, nullptr);
    // The pointer leads to the stored record, not a copy, so this write shows in records[0].
    info->m_strTitle = "B";
    EXPECT_EQ(mgr.records[0].m_strTitle, "B");
    EXPECT_EQ(mgr.RemoveExtFromPath("/u.d/dict.udc"), "/u.d/dict");
    // Only a dot in the last element starts an extension; cutting at the last dot of the path
    // would leave "/u".
    EXPECT_EQ(mgr.RemoveExtFromPath("/u.d/dict"), "/u.d/dict");
    EXPECT_EQ(mgr.calls.front(), "AddInfo(0,//srv/d/a,/dl/a,A)");
}

}  // namespace
