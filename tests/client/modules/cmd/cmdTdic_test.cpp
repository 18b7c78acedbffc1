#include "client/modules/cmd/tdic/cmdTdic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "client/modules/cmd/cmdFixture.h"
#include "client/modules/cmd/tdic/cmdTdicWindowsApi.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/fakeDocParamAppLink.h"
#include "client/seams/quorinCommandIds.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "platform/codePage.h"
#include "support/fakeQuorinAppServices.h"
#include "support/fakeQuorinFrames.h"
#include "support/fakeQuorinMainFrameServices.h"
#include "support/scriptedSharedFileMgr.h"

namespace {

using Calls = std::vector<std::string>;
using plat::Sjis;

// Implements both seams in one object so that the order between a dialog and the window calls
// around it can be checked, as in "RunAutoSelectDlg" before "ShowOptionSheet 110". No dialog waits
// for a user: each returns its scripted or fixed result at once.
class RecordingTdicWindows : public CcmdTdicWindowsApi, public CcmdTdicDialogsApi {
  public:
    // The queries leave no entry in calls, so the expected lists hold actions only and stay the
    // same if a command asks more than once.
    bool IsEquivBarVisible() override { return barVisible; }
    void ShowEquivBar() override { calls.push_back("ShowEquivBar"); }
    bool IsRobo() override { return robo; }
    void ActiveTab(int tab) override { calls.push_back("ActiveTab " + std::to_string(tab)); }
    void SetWordRobo(int direction, std::string_view word) override {
        calls.push_back("SetWordRobo " + std::to_string(direction) + " " + std::string(word));
    }
    int ShowOptionSheet(int page, int subPage, int flag) override {
        // The three numbers are joined without a separator: page 1, subPage 1, flag 0 reads
        // "ShowOptionSheet 110", and flag 1 gives "111".
        calls.push_back("ShowOptionSheet " + std::to_string(page) + std::to_string(subPage) +
                        std::to_string(flag));
        // The hook runs while the sheet counts as open, so a change it makes to the document's
        // dictionaries is there when the command gets the result. Calling an empty std::function
        // would throw, hence the check.
        if (onOptionSheet) {
            onOptionSheet();
        }
        return optionSheetResult;
    }
    void FocusView(CquorinViewApi*) override { calls.push_back("FocusView"); }
    // A fixed position, which comes back as the last number of a registration entry such as
    // "CreateDicRegDlg 0 term 3". It shows that the command passes the view's answer on to the
    // dialog.
    int GetSelectedWordPos(CquorinViewApi*) override { return 3; }
    int CreateDicRegDlg(int direction, CmtBridgeBase*, CmsgApi*, const DdataAppParamPath&,
                        DdataDocParamDictInfo&, std::string_view word, std::string_view,
                        int pos) override {
        calls.push_back("CreateDicRegDlg " + std::to_string(direction) + " " + std::string(word) +
                        " " + std::to_string(pos));
        return 1;
    }
    int CreateDicToolDlg(EcmdTdicTool tool, int, CmtBridgeBase*, CmsgApi*, CmtBridgeManageDictID*,
                         const DdataAppParamPath&, DdataDocParamDictInfo&) override {
        // Records the tool by its enum value, so a reordered EcmdTdicTool changes the expected
        // texts.
        calls.push_back("CreateDicToolDlg " + std::to_string(static_cast<int>(tool)));
        return 1;
    }
    int RunAutoSelectDlg(CeditNEditBase&, DdataDocParamDictInfo& dictInfo, std::uint32_t,
                         const std::string&) override {
        calls.push_back("RunAutoSelectDlg");
        dictInfo.m_dictList.Clear();  // what the dialog's apply would change
        // The list has been cleared whatever this result is, so a cancelled dialog also leaves a
        // change behind.
        return autoSelectResult;
    }

    bool barVisible = false;
    bool robo = true;
    int optionSheetResult = kCmdTdicIdOk;
    int autoSelectResult = kCmdTdicIdOk;
    std::function<void()> onOptionSheet;
    Calls calls;
};

class CmdTdic : public CmdTest {
  protected:
    // The base class goes first because it connects the services and the frame, and UseSettings
    // then creates the document parameters that docParam points to. The user dictionary is only
    // prepared here: until GiveUserDict runs, the document has no writable dictionary.
    void SetUp() override {
        CmdTest::SetUp();
        UseSettings();
        services.tdicWindows = &windows;
        services.tdicDialogs = &windows;
        userDict.SetPathName("/home/user/ej/user");
        userDict.SetDictName("user");
        userDict.SetKind(kDictKindUserWrite);
        userDict.SetUsed(true);
    }

    // Each run makes a new command object, so nothing carries over inside the command. What does
    // carry over between runs is the fixture: the dictionaries, the scripts and the recorded
    // calls.
    int Run(int id, const DcmdTdicArgs& args = {}) {
        CcmdTdic command(Context());
        return command.Execute(id, args);
    }
    void GiveUserDict() { docParam->DictInfo().m_dictList.Add(userDict); }
    // The shared record of the user dictionary.
    void ShareUserDict() {
        // The record is tied to userDict by its download path, which is the dictionary's own path.
        // The network path differs on purpose, so a message that names the place shows which of
        // the two was used.
        DsharedFileInfo info;
        info.m_nType = 0;
        info.m_strNetPath = "/net/share/user";
        info.m_strDownloadPath = userDict.GetPathName();
        info.m_strTitle = "user";
        shared.records.push_back(info);
    }
    // What the command did to shared files; reading their records, as the
    // dictionary catalogue does, touches none.
    std::vector<std::string> SharedAccesses() const {
        std::vector<std::string> accesses;
        std::copy_if(shared.calls.begin(), shared.calls.end(), std::back_inserter(accesses),
                     [](const std::string& c) { return !c.starts_with("ExtractInfoByType"); });
        return accesses;
    }
    // Compares the whole text with its arguments, so a call made with other arguments counts as 0.
    // The order of calls is not checked here.
    size_t Count(const std::string& call) const {
        return static_cast<size_t>(std::count(shared.calls.begin(), shared.calls.end(), call));
    }
    // Looks through all calls since the list was last cleared. A test that expects no dialog after
    // an earlier one opened must clear windows.calls first.
    bool DialogOpened() const {
        return std::any_of(windows.calls.begin(), windows.calls.end(),
                           [](const std::string& c) { return c.starts_with("CreateDicRegDlg"); });
    }
    // A message with an id is given as its number, one without as its text, turned from Shift-JIS
    // into UTF-8 to match the literals in this file. Unlike Ids in the base fixture, this does not
    // clear the messages.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const CmsgMessage& m : messages.Messages()) {
            texts.push_back(m.id != 0 ? std::to_string(m.id) : plat::Utf8FromSjis(m.text));
        }
        return texts;
    }

    RecordingTdicWindows windows;
    testsupport::ScriptedSharedFileMgr shared;
    // Must stay declared after shared, from which it is built: members are constructed in this
    // order and destroyed in reverse, so the scope ends while the manager still exists.
    testsupport::ScopedSharedFileMgr sharedScope{shared};
    CmtBridgeDataDict userDict;
};

// The first run starts with a hidden bar, so it is shown before the tab and the word are set. With
// the bar visible and IsRobo false, both ShowEquivBar and SetWordRobo drop out, and the tab and
// the focus remain.
TEST_F(CmdTdic, LookUpShowsThePaneAndLooksTheWordUp) {
    DcmdTdicArgs param;
    param.activateTab = 1;
    param.showPane = 1;
    param.word = "compiler";
    EXPECT_EQ(Run(kCmdDictLookup, param), kCmdDone);
    EXPECT_EQ(windows.calls,
              (Calls{"ShowEquivBar", "ActiveTab 0", "SetWordRobo 0 compiler", "FocusView"}));
    windows.calls.clear();
    windows.barVisible = true;
    windows.robo = false;
    EXPECT_EQ(Run(kCmdDictLookup, param), kCmdDone);
    EXPECT_EQ(windows.calls, (Calls{"ActiveTab 0", "FocusView"}));
}

TEST_F(CmdTdic, LookUpOfTheTranslationSideTurnsTheDirection) {
    Add("machine translation", Sjis("機械翻訳"));
    Show();
    frame.tranKind = 1;  // Japanese to English: the translation is English
    // Offsets count bytes, so 0 to 4 covers the two characters 機械 at two bytes each in Shift-JIS.
    // No word is given in the arguments, which makes the command take the selection.
    pane->SetSelection(nstore::Position{1, 0, 0, nstore::Side::kTarget},
                       nstore::Position{1, 4, 0, nstore::Side::kTarget}, 2);
    DcmdTdicArgs param;
    param.activateTab = 1;
    Run(kCmdDictLookup, param);
    EXPECT_EQ(windows.calls, (Calls{"ActiveTab 3", "SetWordRobo 0 " + Sjis("機械"), "FocusView"}));

    windows.calls.clear();
    pane->SetSelection(nstore::Position{1, 0, 0, nstore::Side::kSource},
                       nstore::Position{1, 7, 0, nstore::Side::kSource}, 2);
    Run(kCmdDictLookup, param);
    // With the same tranKind of 1, the source side gives direction 1 and tab 0, where the target
    // side gave direction 0 and tab 3. The bar is hidden in both runs, yet it is not shown,
    // because showPane was not set.
    EXPECT_EQ(windows.calls, (Calls{"ActiveTab 0", "SetWordRobo 1 machine", "FocusView"}));
}

// Four runs walk through the ways to lack a writable dictionary: the offer declined, accepted
// without effect, accepted with a dictionary set, and a call from a window.
TEST_F(CmdTdic, RegistrationWithoutWritableDictionaryAsksAndStops) {
    messages.ScriptAnswers({kMsgAnswerNo});
    Run(kCmdDictRegister);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"40863"}));
    // The view gets the focus back even though the command stopped before any dialog.
    EXPECT_EQ(windows.calls, (Calls{"FocusView"}));
    EXPECT_TRUE(SharedAccesses().empty());

    // Yes opens the options on the dictionary page; still nothing set: the
    // second message.
    messages.Clear();
    messages.ScriptAnswers({kMsgAnswerYes});
    windows.calls.clear();
    Run(kCmdDictRegister);
    EXPECT_EQ(windows.calls.front(), "ShowOptionSheet 111");
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"40863",
                                        "書き込み可能なユーザー辞書が設定されませんでした。"
                                        "\r\n処理を中断します。"}));
    EXPECT_FALSE(DialogOpened());

    // The options set one: the dialog opens.
    messages.Clear();
    messages.ScriptAnswers({kMsgAnswerYes});
    windows.onOptionSheet = [this] { GiveUserDict(); };
    Run(kCmdDictRegister);
    // The call list was not cleared after the second run, but no registration dialog was in it
    // then, so the one found here comes from this run.
    EXPECT_TRUE(DialogOpened());

    // From a window: no question, only the message.
    docParam->DictInfo().m_dictList.Clear();
    messages.Clear();
    DcmdTdicArgs fromWindow;
    fromWindow.window = &frame;
    Run(kCmdDictRegister, fromWindow);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"書き込み可能なユーザー辞書が設定されていません。"
                                                 "\r\n処理を中断します。"}));
}

// The arguments are empty, so the word comes from the selection: bytes 0 to 7 of the source are
// "machine". The broadcast must be sent once even for a dictionary that has no shared record.
TEST_F(CmdTdic, RegistrationTakesTheSelectedSourceWord) {
    GiveUserDict();
    Add("machine translation", Sjis("機械翻訳"));
    Show();
    pane->SetSelection(nstore::Position{1, 0, 0, nstore::Side::kSource},
                       nstore::Position{1, 7, 0, nstore::Side::kSource}, 2);
    Run(kCmdDictRegister);
    EXPECT_EQ(windows.calls, (Calls{"CreateDicRegDlg 0 machine 3", "FocusView"}));
    EXPECT_EQ(Count("BroadcastCloseAllUserDict(-1,)"), 1u);
}

// With the file kept by another client, the command waits, names the dictionary in the error and
// stops. The broadcast is still expected once, so it does not depend on the wait succeeding.
TEST_F(CmdTdic, RegistrationWaitsForABusySharedDictionary) {
    GiveUserDict();
    shared.sharingAvailable = true;
    shared.accessFree = false;
    DcmdTdicArgs param;
    param.word = "term";
    Run(kCmdDictRegister, param);
    EXPECT_EQ(Count("WaitForAccess(0,/home/user/ej/user,1,6000)"), 1u);
    EXPECT_EQ(Count("ShowErrorMessageForAnotherClientUsing(0,user,)"), 1u);
    EXPECT_EQ(Count("BroadcastCloseAllUserDict(-1,)"), 1u);
    EXPECT_FALSE(DialogOpened());
}

// A permission result of kPermissionNoAdmin counts as leave to write, while another error code
// stops the command. The script is keyed by the dictionary's path, so it has to match the one
// given in SetUp.
TEST_F(CmdTdic, RegistrationOnAFileWithoutAdministratorsGoesOn) {
    GiveUserDict();
    shared.sharingAvailable = true;
    shared.writePermission["/home/user/ej/user"] = CsharedFileMgr::kPermissionNoAdmin;
    DcmdTdicArgs param;
    param.word = "term";
    Run(kCmdDictRegister, param);
    EXPECT_TRUE(DialogOpened());
    EXPECT_EQ(windows.calls.front(), "CreateDicRegDlg 0 term 3");

    shared.writePermission["/home/user/ej/user"] = -7966;
    windows.calls.clear();
    Run(kCmdDictRegister, param);
    EXPECT_FALSE(DialogOpened());
    EXPECT_EQ(Texts().back(), "no write permission (-7966)");
    // A total of one entry also shows that the first run, which went on, logged nothing.
    EXPECT_EQ(shared.errorLog.size(), 1u);
}

// The shared dictionary's protocol: what opens, what is shown, and that
// every hold taken is given back.
TEST_F(CmdTdic, RegistrationOnASharedDictionaryReleasesEveryHold) {
    using Script = testsupport::ScriptedSharedFileElement::Script;
    // One row is one script and its outcome. The calls in elementCalls are written without their
    // "Element." prefix, and messages is only a number, so the texts are not compared.
    struct Case {
        const char* what;
        Script script;
        bool dialog;
        std::vector<std::string> elementCalls;  // in order, holds and transfers only
        size_t messages;
    };
    // Each script changes only the fields named here and keeps the defaults for the rest, so a row
    // shows the effect of its own change. The failing download also needs changedWithDB, since
    // DownSync is expected only in the rows that set it.
    Script changedNet;
    changedNet.changedWithDB = true;
    Script unchanged;
    unchanged.changedDLFile = false;
    Script uploadFails;
    uploadFails.upSyncStatus = -7903;
    Script downloadFails;
    downloadFails.changedWithDB = true;
    downloadFails.downSyncStatus = -7900;
    Script busy;
    busy.exclusive = false;
    Script readOnly;
    readOnly.writePermission = -7966;
    // The order inside a row matters. A changed network file is fetched before the hold is taken,
    // and the hold is given back before UpSync. A copy that did not change skips UpSync and the
    // UpdateModTime after it. A failed upload calls RescueUpSync with the same status, -7903, in
    // place of that UpdateModTime.
    const std::vector<Case> cases = {
        {"network file changed",
         changedNet,
         true,
         {"DownSync(0)", "SharedExclusiveForNetFile(1)", "UpdateModTime", "RecordModTimeForDLFile",
          "SharedExclusiveForNetFile(0)", "UpSync", "UpdateModTime"},
         0},
        {"copy not changed",
         unchanged,
         true,
         {"SharedExclusiveForNetFile(1)", "UpdateModTime", "RecordModTimeForDLFile",
          "SharedExclusiveForNetFile(0)"},
         0},
        {"upload fails",
         uploadFails,
         true,
         {"SharedExclusiveForNetFile(1)", "UpdateModTime", "RecordModTimeForDLFile",
          "SharedExclusiveForNetFile(0)", "UpSync", "RescueUpSync(-7903)"},
         1},
        {"download fails", downloadFails, false, {"DownSync(0)"}, 1},
        {"held by another", busy, false, {"SharedExclusiveForNetFile(1)"}, 1},
        {"no right to write", readOnly, false, {}, 1},
    };
    GiveUserDict();
    ShareUserDict();
    shared.sharingAvailable = true;
    DcmdTdicArgs param;
    param.word = "term";
    for (const Case& c : cases) {
        // All rows share one fixture, so the script is replaced and all three lists are emptied;
        // otherwise calls of the previous row would be counted in this one.
        shared.element = c.script;
        shared.calls.clear();
        windows.calls.clear();
        messages.Clear();
        Run(kCmdDictRegister, param);
        EXPECT_EQ(DialogOpened(), c.dialog) << c.what;
        std::vector<std::string> transfers;
        for (const std::string& call : shared.calls) {
            // Matches by the start of the name, so "SharedExclusive" takes in both the taking and
            // the giving back. No call fits two names: "RescueUpSync" does not start with
            // "UpSync", so nothing is listed twice.
            for (const char* name : {"DownSync", "SharedExclusive", "UpdateModTime",
                                     "RecordModTime", "UpSync", "RescueUpSync"}) {
                if (call.starts_with(std::string("Element.") + name)) {
                    // Drops the eight characters of "Element.".
                    transfers.push_back(call.substr(8));
                }
            }
        }
        EXPECT_EQ(transfers, c.elementCalls) << c.what;
        EXPECT_EQ(messages.Messages().size(), c.messages) << c.what;
        // A refused hold is recorded as a call with 1 but was never taken, so no release may
        // follow it. In the other rows takes and releases must be equal in number, which is 0 and
        // 0 where the command stops earlier.
        const bool held = c.script.exclusive;
        EXPECT_EQ(Count("Element.SharedExclusiveForNetFile(0)"),
                  held ? Count("Element.SharedExclusiveForNetFile(1)") : 0u)
            << c.what;
    }
}

// Answering yes removes the record from the database. The message must name the network path,
// while the log entry names the local one along with the code -7956.
TEST_F(CmdTdic, RegistrationOfAMissingSharedFileOffersToForgetIt) {
    GiveUserDict();
    ShareUserDict();
    shared.sharingAvailable = true;
    shared.element.netFileExists = false;
    messages.ScriptAnswers({kMsgAnswerYes});
    DcmdTdicArgs param;
    param.word = "term";
    Run(kCmdDictRegister, param);
    EXPECT_FALSE(DialogOpened());
    EXPECT_EQ(Count("Element.RemoveFromDB"), 1u);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(Texts()[0].find("【場所】 /net/share/user"), std::string::npos);
    ASSERT_EQ(shared.errorLog.size(), 1u);
    EXPECT_NE(shared.errorLog[0].find(" -7956 /home/user/ej/user -1"), std::string::npos);
}

// The recorded numbers 0, 1 and 2 follow the order of the runs, and the focus returns to the view
// after each dialog.
TEST_F(CmdTdic, ToolsRefreshAroundTheirDialogs) {
    EXPECT_EQ(Run(kCmdDictBulkRegister), kCmdDone);
    EXPECT_EQ(Run(kCmdDictConvert), kCmdDone);
    EXPECT_EQ(Run(kCmdDictSourceOutput), kCmdDone);
    EXPECT_EQ(windows.calls, (Calls{"CreateDicToolDlg 0", "FocusView", "CreateDicToolDlg 1",
                                    "FocusView", "CreateDicToolDlg 2", "FocusView"}));
    // Only the tools that write close the other programs' dictionaries.
    EXPECT_EQ(Count("BroadcastCloseAllUserDict(-1,)"), 2u);
}

TEST_F(CmdTdic, AutoSelectionNeedsTechnicalDictionariesAndUndoesACancelledSheet) {
    // The document parameters keep a pointer to this local list, so it has to stay alive for as
    // long as commands run.
    CmtBridgeDataDictList catalogue;
    docParam->DictInfo().m_pShared = &catalogue;
    GiveUserDict();
    EXPECT_EQ(Run(kCmdDictAutoSelect), kCmdFailed);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"選択可能な専門語辞書がありません。\r\n"
                                                 "処理を中断します。"}));
    EXPECT_EQ(windows.calls, (Calls{"FocusView"}));

    // A user dictionary in the document was not enough for the first run. An optional one in the
    // catalogue is what lets the selection dialog open.
    CmtBridgeDataDict technical;
    technical.SetPathName("/sys/ej/optdic/law");
    technical.SetKind(kDictKindOptional);
    catalogue.Add(technical);
    windows.calls.clear();
    windows.optionSheetResult = kCmdTdicIdCancel;
    // Taken before the run because the recorder's dialog empties the document's list. The
    // comparison below passes only if the command puts the old list back when the sheet is
    // cancelled.
    const CmtBridgeDataDictList before = docParam->GetDictList();
    EXPECT_EQ(Run(kCmdDictAutoSelect), kCmdDone);
    EXPECT_EQ(windows.calls, (Calls{"RunAutoSelectDlg", "ShowOptionSheet 110", "FocusView"}));
    EXPECT_EQ(docParam->GetDictList(), before);  // the dialog's change undone

    windows.optionSheetResult = kCmdTdicIdOk;
    Run(kCmdDictAutoSelect);
    // With OK in both dialogs the emptied list is kept.
    EXPECT_EQ(docParam->GetDictList().GetCount(), 0);
    windows.calls.clear();
    windows.autoSelectResult = kCmdTdicIdCancel;
    Run(kCmdDictAutoSelect);
    // Cancelling the first dialog ends the command, so the option sheet is not opened at all.
    EXPECT_EQ(windows.calls, (Calls{"RunAutoSelectDlg", "FocusView"}));
}

// The dictionary is only in the catalogue here, not in the document's own list, so this shows that
// the browser goes by the catalogue. Small test libraries stand in for the browser, and the path
// in the settings picks how it behaves.
TEST_F(CmdTdic, BrowserHoldsEverySharedDictionaryAndGivesItBack) {
    CmtBridgeDataDictList catalogue;
    catalogue.Add(userDict);
    docParam->DictInfo().m_pShared = &catalogue;
    ShareUserDict();
    shared.sharingAvailable = true;
    appParam.File().lexviewDllPath = FAKE_LEXVIEW_DIR "/fakeLexview_ok.so";
    EXPECT_EQ(Run(kCmdDictBrowser), kCmdDone);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(Count("WaitForAccess(0,/home/user/ej/user,1,6000)"), 1u);
    EXPECT_EQ(Count("BroadcastCloseAllUserDict(-1,)"), 1u);
    EXPECT_EQ(Count("Element.SharedExclusiveForNetFile(1)"), 1u);
    EXPECT_EQ(Count("Element.SharedExclusiveForNetFile(0)"), 1u);
    EXPECT_EQ(Count("Element.UpSync"), 1u);

    // The browser fails: its message, nothing uploaded, the hold given back.
    shared.calls.clear();
    appParam.File().lexviewDllPath = FAKE_LEXVIEW_DIR "/fakeLexview_fails.so";
    Run(kCmdDictBrowser);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"辞書ブラウザが実行できませんでした。"}));
    EXPECT_EQ(Count("Element.SharedExclusiveForNetFile(0)"), 1u);
    EXPECT_EQ(Count("Element.UpSync"), 0u);

    // Another client keeps the dictionary: no browser, no hold.
    messages.Clear();
    shared.calls.clear();
    shared.accessFree = false;
    appParam.File().lexviewDllPath = FAKE_LEXVIEW_DIR "/fakeLexview_ok.so";
    Run(kCmdDictBrowser);
    EXPECT_EQ(Count("ShowErrorMessageForAnotherClientUsing(0,user,)"), 1u);
    EXPECT_EQ(Count("Element.SharedExclusiveForNetFile(1)"), 0u);
}

// The library is checked before any shared file is touched, so a failure here leaves no hold to
// give back. The message is the same as for a library that is missing.
TEST_F(CmdTdic, BrowserLibraryWithoutItsEntryPoint) {
    appParam.File().lexviewDllPath = FAKE_LEXVIEW_DIR "/fakeLexview_noentry.so";
    EXPECT_EQ(Run(kCmdDictBrowser), kCmdFailed);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"辞書ブラウザDLLのロードに失敗しました。"}));
    EXPECT_TRUE(SharedAccesses().empty());
}

TEST_F(CmdTdic, BrowserLibraryMissing) {
    EXPECT_EQ(Run(kCmdDictBrowser), kCmdFailed);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"辞書ブラウザDLLのロードに失敗しました。"}));
    EXPECT_TRUE(SharedAccesses().empty());
}

// An id that is not a dictionary command must be reported as not handled and must not even move
// the focus.
TEST_F(CmdTdic, OtherIdsAreNotHandled) {
    EXPECT_EQ(Run(36033), kCmdNotHandled);
    EXPECT_TRUE(windows.calls.empty());
}

}  // namespace
