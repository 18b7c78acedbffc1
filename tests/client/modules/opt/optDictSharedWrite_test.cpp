// May a user dictionary be written before a rename: other clients, the
// rights on a shared dictionary and its network file.
#include <gtest/gtest.h>

#include "client/modules/opt/dict/optDictSharedWrite.h"
#include "client/modules/opt/optDictParam.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "platform/codePage.h"
#include "support/scriptedSharedFileMgr.h"

namespace {

// Calls CheckSharedWrite on one user dictionary that is the downloaded copy of a shared one, and
// reads the outcome from two recorders. The scripted manager logs each call with its arguments,
// and the recording display keeps the messages shown. Tests change a single condition, so the
// refusal can be traced to one step: waiting for other clients, the write permission, or opening
// the network file.
class OptDictSharedWriteTest : public ::testing::Test {
  protected:
    OptDictSharedWriteTest() : msg(messages) {
        entry.m_nKind = 3;
        entry.m_strName = "Shared";
        entry.m_strPath = "/download/shared";
        DsharedFileInfo info;
        info.m_nType = 1;
        info.m_strNetPath = "//server/dict/shared";
        info.m_strDownloadPath = "/download/shared";
        shared.records.push_back(info);
    }
    // The direction 1 matches the record's m_nType, without which the entry would not be
    // recognised as shared.
    bool Check() { return CheckSharedWrite(&entry, 1, msg); }

    testsupport::ScriptedSharedFileMgr shared;
    testsupport::ScopedSharedFileMgr scope{shared};
    CmsgRecordingDisplay messages;
    CmsgApi msg;
    CoptDictParam entry;
};

TEST_F(OptDictSharedWriteTest, OnlyUserDictionariesAreAsked) {
    EXPECT_FALSE(CheckSharedWrite(nullptr, 0, msg));
    entry.m_nKind = 1;
    EXPECT_TRUE(Check());
    // A basic dictionary passes without a single call to the sharing manager.
    EXPECT_TRUE(shared.calls.empty());
}

TEST_F(OptDictSharedWriteTest, WritableSharedDictionaryPasses) {
    shared.writePermission["//server/dict/shared"] = CsharedFileMgr::kPermissionNoAdmin;
    EXPECT_TRUE(Check());
    // The user dictionaries are closed first, and opening the network file is tried last, after
    // the rights are known.
    EXPECT_EQ(shared.calls.front(), "BroadcastCloseAllUserDict(-1,)");
    EXPECT_EQ(shared.calls.back(), "CanOpen(1,//server/dict/shared,17,1)");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(OptDictSharedWriteTest, BusyDictionaryIsRefusedWithTheServiceMessage) {
    shared.accessFree = false;
    EXPECT_FALSE(Check());
    // The manager shows this message itself, under the entry's name. The wait before it uses the
    // local download path, not the network path.
    EXPECT_EQ(shared.calls.back(), "ShowErrorMessageForAnotherClientUsing(1,Shared,)");
    EXPECT_NE(std::find(shared.calls.begin(), shared.calls.end(),
                        "WaitForAccess(1,/download/shared,1,6000)"),
              shared.calls.end());
}

TEST_F(OptDictSharedWriteTest, RefusedRightsAreShownAndLogged) {
    shared.writePermission["//server/dict/shared"] = -7966;
    EXPECT_FALSE(Check());
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "no write permission (-7966)");
    ASSERT_EQ(shared.errorLog.size(), 1u);
    EXPECT_TRUE(shared.errorLog[0].starts_with("optDictPage:"));
    // The log line ends with the status, the network path and a further number, so the refused
    // file can be found from it.
    EXPECT_TRUE(shared.errorLog[0].ends_with(" -7966 //server/dict/shared -1"));
}

TEST_F(OptDictSharedWriteTest, UnopenableSharedFileIsRefused) {
    // The permission is left as scripted by default, so the refusal comes from opening the file.
    shared.unopenable.insert("//server/dict/shared");
    EXPECT_FALSE(Check());
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              plat::Sjis("共有辞書に書き込みができないため処理を中断します。"));
}

TEST_F(OptDictSharedWriteTest, LocalDictionaryOrNoSharingPasses) {
    // The network file stays unopenable throughout, so both passes show that it is not tried for a
    // local path or without sharing.
    shared.unopenable.insert("//server/dict/shared");
    entry.m_strPath = "/local/dict";
    EXPECT_TRUE(Check());
    entry.m_strPath = "/download/shared";
    shared.sharingAvailable = false;
    EXPECT_TRUE(Check());
    EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace
