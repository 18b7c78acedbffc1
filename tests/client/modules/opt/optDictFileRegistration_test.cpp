// Registering dictionary files on the dictionary page, local and shared, and
// following what the file-operation dialog did to a dictionary.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/modules/opt/dict/optDictFileRegistration.h"
#include "support/scriptedSharedFileMgr.h"

namespace {

// Follows a dictionary file from its path to a row on the page. Registration checks the path,
// downloads a shared file, asks the engine callback about the result and then adds an entry to the
// available list. ApplyDictOperation takes the result of a file operation and changes the affected
// row, or reports that only the sharing state or nothing changed. The sharing object and the
// callback log what they are asked, so the tests can also show which steps were skipped.
bool WasCalled(const testsupport::ScriptedSharedFileMgr& sharing, const std::string& call) {
    return std::find(sharing.calls.begin(), sharing.calls.end(), call) != sharing.calls.end();
}

class OptDictFileRegistrationTest : public testing::Test {
  protected:
    // Entries 0 and 1 are the used rows and entry 2 is the only available row, so a newly
    // registered dictionary lands in available row 1.
    OptDictFileRegistrationTest() {
        copy.Add(1, "basic", "/sys/basic", 1, 0, 1, 0);
        copy.Add(3, "old", "/u/old", 1, 0, 5, 1);
        copy.Add(3, "a", "/u/a", 0, 0, 6, 0);
        copy.m_active = {0, 1};
        copy.m_available = {2};
        sharing.downloadFolder = "/dl/";
    }

    // Builds an engine callback that logs the path before it answers, so refused requests are
    // logged too. Only an answer of 0 fills in the entry. It captures the fixture, and so must not
    // outlive it.
    OptDictRegisterRequest Engine(int answer = 0) {
        return [this, answer](CoptDictRequest& request) {
            requested.push_back(request.entry->m_strPath);
            if (answer == 0) {
                request.entry->m_nKind = 2;
                request.entry->m_strName = "engine name";
                request.entry->m_nID = 77;
            }
            return answer;
        };
    }

    CoptDictData copy;
    // Bound to copy, which has to be declared first because members are constructed in the order
    // of their declaration.
    CoptDictPageLists lists{copy};
    testsupport::ScriptedSharedFileMgr sharing;
    std::vector<std::string> requested;
};

TEST_F(OptDictFileRegistrationTest, ALocalFileBecomesAnAvailableReadDictionaryOnce) {
    const auto added = RegisterDictionaryFile(lists, 0, "/u/New.UDC", nullptr, Engine());
    EXPECT_EQ(added.outcome, EoptDictRegister::kAdded);
    // The engine gets the path without its extension, which is recognised in capitals as well.
    EXPECT_EQ(requested, (std::vector<std::string>{"/u/New"}));
    ASSERT_EQ(added.availableRow, 1);
    const CoptDictParam& entry = *lists.AvailableEntry(1);
    EXPECT_EQ(entry.m_strName, "engine name");
    // The engine answered with kind 2, but a registered file is taken as kind 3, unused, and its
    // load ID is the 77 the engine gave as ID.
    EXPECT_EQ(entry.m_nKind, 3);
    EXPECT_EQ(entry.m_nUsed, 0);
    EXPECT_EQ(entry.m_nLoadID, 77);

    // The same path in lower case counts as the same dictionary.
    EXPECT_EQ(RegisterDictionaryFile(lists, 0, "/u/new.udc", nullptr, Engine()).outcome,
              EoptDictRegister::kAlreadyRegistered);
    // The same kind of file name is refused when the second argument is 1, so the accepted
    // extension depends on that argument.
    EXPECT_EQ(RegisterDictionaryFile(lists, 1, "/u/b.udc", nullptr, Engine()).outcome,
              EoptDictRegister::kNotDictionaryFile);
    EXPECT_EQ(RegisterDictionaryFile(lists, 0, "/u/b.txt", nullptr, Engine()).outcome,
              EoptDictRegister::kNotDictionaryFile);
    // The three refusals above came before the engine was asked, so the log still holds only the
    // first request.
    EXPECT_EQ(requested.size(), 1u);
}

TEST_F(OptDictFileRegistrationTest, AFileTheEngineRefusesAddsNothing) {
    EXPECT_EQ(RegisterDictionaryFile(lists, 0, "/u/bad.udc", nullptr, Engine(-2)).outcome,
              EoptDictRegister::kRefused);
    EXPECT_EQ(copy.m_entries.size(), 3u);
}

TEST_F(OptDictFileRegistrationTest, ASharedFileIsDownloadedAndRegistered) {
    // Maps the mounted path to its network path. The record is kept under the network path, while
    // the engine and the entry use the copy in the download folder.
    sharing.netPaths["/mnt/share/d.udc"] = "//srv/share/d.udc";
    const auto added = RegisterDictionaryFile(lists, 0, "/mnt/share/d.udc", &sharing, Engine());
    ASSERT_EQ(added.outcome, EoptDictRegister::kAdded);
    EXPECT_EQ(requested, (std::vector<std::string>{"/dl/d"}));
    EXPECT_EQ(lists.AvailableEntry(added.availableRow)->m_strPath, "/dl/d");
    ASSERT_EQ(sharing.records.size(), 1u);
    EXPECT_EQ(sharing.records[0].m_strNetPath, "//srv/share/d");
    EXPECT_EQ(sharing.records[0].m_strDownloadPath, "/dl/d");
    EXPECT_EQ(sharing.records[0].m_strTitle, "engine name");
    EXPECT_TRUE(WasCalled(sharing, "UpdateModTimeWithNetPath(0,//srv/share/d)"));

    // Registered with the service: refused the second time.
    EXPECT_EQ(RegisterDictionaryFile(lists, 0, "//srv/share/d.udc", &sharing, Engine()).outcome,
              EoptDictRegister::kAlreadyRegistered);
}

TEST_F(OptDictFileRegistrationTest, FailedDownloadsAndRefusedDownloadsLeaveNothingBehind) {
    // The status is set for the path without its extension, whereas the logged error names the
    // file with it.
    sharing.downloadStatus["//srv/s/x"] = -7900;
    EXPECT_EQ(RegisterDictionaryFile(lists, 0, "//srv/s/x.udc", &sharing, Engine()).outcome,
              EoptDictRegister::kDownloadFailed);
    ASSERT_EQ(sharing.errorLog.size(), 1u);
    EXPECT_NE(sharing.errorLog[0].find("optDictPage:"), std::string::npos);
    EXPECT_NE(sharing.errorLog[0].find("-7900 //srv/s/x.udc -1"), std::string::npos);
    // A failed download ends the registration before the engine is asked.
    EXPECT_TRUE(requested.empty());

    EXPECT_EQ(RegisterDictionaryFile(lists, 0, "//srv/s/y.udc", &sharing, Engine(-2)).outcome,
              EoptDictRegister::kRefused);
    // Here the download worked and the engine then refused, so the downloaded copy has to be
    // deleted and no record may remain.
    EXPECT_TRUE(WasCalled(sharing, "DeleteFiles(0,/dl/y)"));
    EXPECT_TRUE(sharing.records.empty());
    EXPECT_EQ(copy.m_entries.size(), 3u);
}

// Builds the result of a finished operation. Text 1 is the destination, 2 the download copy and 3
// the name; text 0 stays empty unless a test sets the source path. A second value of 0 instead of
// 1 means unfinished, and such a result is ignored.
DfileOperationResult Done(int operation, int flag, std::string destination,
                          std::string download = "", std::string name = "") {
    DfileOperationResult result;
    result.m_nOperation = operation;
    result.m_nValue = flag;
    result.m_texts[1] = std::move(destination);
    result.m_texts[2] = std::move(download);
    result.m_texts[3] = std::move(name);
    result.m_nValue2 = 1;
    return result;
}

TEST_F(OptDictFileRegistrationTest, AMoveIntoASharedFolderKeepsTheUsedRowOnTheDownloadCopy) {
    const auto effect = ApplyDictOperation(
        lists, {true, 1}, Done(kOptDictOperationMove, 1, "//srv/s/old", "/dl/old", "old"), &sharing,
        Engine());
    EXPECT_EQ(effect.effect, EoptDictOperationEffect::kRows);
    EXPECT_EQ(requested, (std::vector<std::string>{"/dl/old"}));
    // The row takes the new path but keeps its kind 3, its used state and its m_nYougo of 1,
    // although the engine answered with kind 2.
    const CoptDictParam& moved = *lists.UsedEntry(1);
    EXPECT_EQ(moved.m_strPath, "/dl/old");
    EXPECT_EQ(moved.m_nKind, 3);
    EXPECT_EQ(moved.m_nUsed, 1);
    EXPECT_EQ(moved.m_nYougo, 1);

    // A local move takes the destination itself.
    ApplyDictOperation(lists, {false, 0}, Done(kOptDictOperationMove, 1, "/v/a", "", "a"), &sharing,
                       Engine());
    EXPECT_EQ(requested.back(), "/v/a");
}

TEST_F(OptDictFileRegistrationTest, APublishedRowGoesOnWithItsDownloadCopy) {
    DfileOperationResult published =
        Done(kOptDictOperationPublish, 1, "//srv/s/mine", "/dl/shared/mine", "mine");
    published.m_texts[0] = lists.UsedEntry(1)->m_strPath;
    const auto effect = ApplyDictOperation(lists, {true, 1}, published, &sharing, Engine());
    EXPECT_EQ(effect.effect, EoptDictOperationEffect::kRows);
    EXPECT_EQ(requested, (std::vector<std::string>{"/dl/shared/mine"}));
    EXPECT_EQ(lists.UsedEntry(1)->m_strPath, "/dl/shared/mine");
    EXPECT_EQ(lists.UsedEntry(1)->m_nUsed, 1);
    // Term extraction goes on reading it as the terminology it was.
    EXPECT_EQ(lists.UsedEntry(1)->m_nYougo, 1);

    // A memory, used in place, keeps its row.
    published.m_texts[2] = published.m_texts[1];
    EXPECT_EQ(ApplyDictOperation(lists, {true, 1}, published, &sharing, Engine()).effect,
              EoptDictOperationEffect::kSharingState);
    EXPECT_EQ(requested.size(), 1u);
}

TEST_F(OptDictFileRegistrationTest, OtherOperations) {
    EXPECT_EQ(ApplyDictOperation(lists, {true, 1}, Done(kOptDictOperationCopy, 0, "/v/c"), &sharing,
                                 Engine())
                  .effect,
              EoptDictOperationEffect::kNone);
    for (int code : {kOptDictOperationPublish, kOptDictOperationStopSharing,
                     kOptDictOperationAdministrators}) {
        EXPECT_EQ(
            ApplyDictOperation(lists, {true, 1}, Done(code, 0, ""), &sharing, Engine()).effect,
            EoptDictOperationEffect::kSharingState);
    }
    DfileOperationResult unfinished = Done(kOptDictOperationDelete, 0, "");
    unfinished.m_nValue2 = 0;
    EXPECT_EQ(ApplyDictOperation(lists, {true, 1}, unfinished, &sharing, Engine()).effect,
              EoptDictOperationEffect::kNone);
    // Checked before the next call, so that the single error afterwards belongs to the operation
    // code 9, which is not one of the known ones.
    EXPECT_TRUE(sharing.errorLog.empty());
    ApplyDictOperation(lists, {true, 1}, Done(9, 0, ""), &sharing, Engine());
    EXPECT_EQ(sharing.errorLog.size(), 1u);
    EXPECT_TRUE(requested.empty());

    const auto deleted = ApplyDictOperation(lists, {true, 1}, Done(kOptDictOperationDelete, 0, ""),
                                            &sharing, Engine());
    EXPECT_EQ(deleted.effect, EoptDictOperationEffect::kRows);
    // Used row 1 is gone, so the selection falls back to row 0. Its entry stood at position 1,
    // which moves the available entry from 2 to 1.
    EXPECT_EQ(deleted.select.row, 0);
    EXPECT_EQ(copy.m_entries.size(), 2u);
    EXPECT_EQ(copy.m_available, (std::vector<std::int32_t>{1}));
}

}  // namespace
