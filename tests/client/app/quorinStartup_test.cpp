/*
 * Tests the order of CquorinStartup's steps and what a failure at each point leads to. The host
 * logs every step by name and fails the chosen ones; InitInstance runs the start,
 * OpenCommandLineFiles opens the named files and ExitInstance releases things and gives the exit
 * code. Fatal failures make InitInstance return false and leave their message for ExitInstance to
 * show. Tolerated ones are traced, told once the window is up, or just skip what depends on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "client/app/quorinStartup.h"
#include "client/app/quorinStartupHost.h"
#include "platform/codePage.h"

namespace {

// Records every step; a step named in `failing` fails.
class RecordingHost : public CquorinStartupHost {
  public:
    std::vector<std::string> calls;
    std::vector<std::string> trace;
    // Holds the names exactly as passed to Step, so "open b.txt" makes only that file fail. Naming
    // a step whose method returns nothing has no effect beyond the log entry.
    std::set<std::string> failing;
    // Answer of GetTmInitSwitch, which leaves no entry in calls. The automation test sets 2 and
    // expects no "tmInit" step.
    int tmSwitch = 0;
    int handOverResult = 0;
    std::vector<std::string> opened;
    // Keeps the last text only, while messages keeps them all in order for the tests where two
    // problems are told.
    std::string messageShown;
    std::vector<std::string> messages;
    std::string keysProblem;

    // Logs before it decides, so a failing step is still the last entry in calls; the test of the
    // fatal steps depends on that.
    bool Step(const std::string& name) {
        calls.push_back(name);
        return failing.count(name) == 0;
    }

    bool AcquireSingleInstance() override { return Step("instance"); }
    int HandOverToRunningInstance(const CquorinCommandLineInfo& line) override {
        Step("handover");
        opened = line.GetFileNames();
        return handOverResult;
    }
    bool QueryOsVersion(std::string* text) override {
        *text = "Linux,6.1.0";
        return Step("os");
    }
    // The error text is filled in on success too. Tests that start well and expect an empty
    // GetInitErrMsg thus also show that it is used only after a failure.
    bool InitSettings(std::string* error) override {
        *error = "settings broken";
        return Step("settings");
    }
    bool IsSplashEnabled() override { return Step("splashEnabled"); }
    void ShowSplash() override { Step("showSplash"); }
    bool LoadEngineSet() override { return Step("engineSet"); }
    bool InitEngine() override { return Step("engine"); }
    void StartLoadingTranslationMemory() override { Step("tmLoad"); }
    void StartLoadingGrammarRules() override { Step("grammarLoad"); }
    // Zero means success here and in InitTranslationMemory. The two failure values differ, but the
    // tests look at the message that results and not at the number.
    int TranslationMemoryLoadResult() override { return Step("tmLoaded") ? 0 : -1; }
    int GetTmInitSwitch() override { return tmSwitch; }
    int InitTranslationMemory() override { return Step("tmInit") ? 0 : -2; }
    bool InitPartOfSpeechTables() override { return Step("posTables"); }
    // Returns no result: a damaged key file is reported through the text alone, and an empty text
    // means no problem.
    void CreateKeyboardShortcuts(std::string* problem) override {
        Step("keys");
        *problem = keysProblem;
    }
    bool LoadDocumentConverter() override { return Step("docbridge"); }
    bool CreateDocumentTemplates() override { return Step("templates"); }
    bool CreateMainFrame() override { return Step("mainFrame"); }
    bool InitGrammarChecker() override { return Step("grammar"); }
    bool InitAddInChannel() override { return Step("addin"); }
    void LoadPlacement() override { Step("placement"); }
    // Logs two different names, so a visible start and a hidden one can be told apart in the list
    // of calls.
    void ShowMainFrame(bool visible) override { Step(visible ? "show" : "hidden"); }
    void DisableBackupsForThisRun() override { Step("noBackups"); }
    void ActivateActiveView() override { Step("activeView"); }
    void HideSplash() override { Step("hideSplash"); }
    bool StartInstanceServer() override { return Step("server"); }
    bool StartSharedFileMgr() override { return Step("shared"); }
    void StartSharedFileTimers() override { Step("timers"); }
    // to_string turns a bool into 0 or 1, so position alone gives "upnotice100".
    void RunUpnotice(bool position, bool message, bool forced) override {
        Step("upnotice" + std::to_string(position) + std::to_string(message) +
             std::to_string(forced));
    }
    bool OpenDocumentFile(const std::string& path) override { return Step("open " + path); }
    void OfferLeftoverWork() override { Step("leftovers"); }
    void ShowPlainMessage(const std::string& text) override {
        Step("message");
        messageShown = text;
        messages.push_back(text);
    }
    void Trace(const std::string& line) override { trace.push_back(line); }
    void TermEngine() override { Step("termEngine"); }
    void FreeEngineSet() override { Step("freeEngineSet"); }
    void DeleteTranslationMemory() override { Step("deleteTm"); }
    void EndPartOfSpeechTables() override { Step("endPosTables"); }
    void DeleteKeyboardShortcuts() override { Step("deleteKeys"); }
    void DeleteRunSlots() override { Step("runSlots"); }
    void TerminateSharedFiles() override { Step("terminateShared"); }
    void ReleaseSingleInstance() override { Step("release"); }
    void DeleteSettings() override { Step("deleteSettings"); }
};

// Parse expects the program's name as its first argument, as main receives it, so Line({"a.qej"})
// parses two arguments and yields one file name.
CquorinCommandLineInfo Line(std::vector<const char*> args) {
    args.insert(args.begin(), "tolvane");
    CquorinCommandLineInfo info;
    info.Parse(static_cast<int>(args.size()), args.data());
    return info;
}

// The release order of a first instance. Two tests expect less: a start that ended at "os" has no
// settings to delete, and a second instance does not release the single-instance lock either.
const std::vector<std::string> kExitSteps = {"termEngine",      "freeEngineSet", "deleteTm",
                                             "endPosTables",    "deleteKeys",    "runSlots",
                                             "terminateShared", "release",       "deleteSettings"};

TEST(CquorinStartup, AFullStartRunsEveryStepInOrderAndOpensTheNamedFiles) {
    RecordingHost host;
    // A file that cannot be opened is only counted: the offer of leftover work still follows and
    // the exit code stays 0.
    host.failing = {"open b.txt"};
    CquorinStartup startup(host);
    const CquorinCommandLineInfo line = Line({"a.qej", "b.txt"});
    ASSERT_TRUE(startup.InitInstance(line));
    EXPECT_EQ(host.trace.back(), "CquorinApp::InitInstance() End\n");
    startup.OpenCommandLineFiles(line);
    // The grammar rules and the memory start loading before the main frame is made, but the
    // memory's result is fetched only after it, followed by "tmInit".
    const std::vector<std::string> expected = {
        "instance",  "os",          "settings",   "splashEnabled", "showSplash", "engineSet",
        "engine",    "posTables",   "keys",       "docbridge",     "templates",  "grammarLoad",
        "tmLoad",    "mainFrame",   "tmLoaded",   "tmInit",        "grammar",    "addin",
        "placement", "show",        "activeView", "hideSplash",    "server",     "shared",
        "timers",    "upnotice100", "open a.qej", "open b.txt",    "leftovers"};
    EXPECT_EQ(host.calls, expected);
    EXPECT_TRUE(startup.SettingsMaySave());
    EXPECT_EQ(startup.GetFailedOpens(), 1);
    EXPECT_EQ(startup.GetOsVersionText(), "Linux,6.1.0");
    EXPECT_NE(startup.GetStartTime(), 0);
    EXPECT_EQ(host.trace.front(), "CquorinApp::InitInstance() Start\n");

    // Cleared so that the next comparison covers the steps of ExitInstance alone.
    host.calls.clear();
    EXPECT_EQ(startup.ExitInstance(), 0);
    EXPECT_EQ(host.calls, kExitSteps);
    EXPECT_EQ(host.trace.back(), "CquorinApp::ExitInstance() End\n");
}

TEST(CquorinStartup, EachFatalStepStoresItsMessageOrIsSilentAndNothingAfterItRuns) {
    struct Case {
        const char* step;
        const char* message;  // UTF-8; empty: silent
    };
    // Rows stand in the order in which the steps run. An empty message marks a step that ends the
    // start without telling the user.
    const Case cases[] = {
        {"os", ""},
        {"settings", "settings broken"},
        {"engineSet", "翻訳エンジンモジュールの初期処理に失敗しました。"},
        {"engine", "翻訳エンジンモジュールの初期処理に失敗しました。"},
        {"posTables", "文法テーブルファイルが読み込めません。(拡張子 gtb)"},
        {"docbridge", "docbridge.dllの読み込みに失敗しました。"},
        {"templates", ""},
        {"mainFrame", "メインフレームのロードに失敗しました。"},
    };
    for (const Case& c : cases) {
        RecordingHost host;
        host.failing = {c.step};
        CquorinStartup startup(host);
        EXPECT_FALSE(startup.InitInstance(Line({"a.txt"}))) << c.step;
        EXPECT_EQ(host.calls.back(), c.step);
        // The expected texts are UTF-8 in this source, while the startup stores them as plat::Sjis
        // converts them, so both sides are compared in that form.
        EXPECT_EQ(startup.GetInitErrMsg(), plat::Sjis(c.message)) << c.step;
        // A start that broke off must not allow the settings to be saved, even when they had been
        // read successfully.
        EXPECT_FALSE(startup.SettingsMaySave()) << c.step;

        host.calls.clear();
        EXPECT_EQ(startup.ExitInstance(), 1) << c.step;
        std::vector<std::string> expected;
        // The splash is taken down before the message shows, and both come before anything is
        // released. Silent steps skip the two.
        if (*c.message != '\0') {
            expected = {"hideSplash", "message"};
        }
        expected.insert(expected.end(), kExitSteps.begin(), kExitSteps.end());
        // Only "os" lies before the settings. When "settings" itself fails, "deleteSettings" is
        // still expected.
        if (std::string(c.step) == "os") {
            expected.pop_back();  // the settings object was never made
        }
        EXPECT_EQ(host.calls, expected) << c.step;
        EXPECT_EQ(host.messageShown, plat::Sjis(c.message));
    }
}

// A failed "instance" step means that another instance is running. The file names go to it, no
// further start step runs, and its answer, here 1, is expected back as the exit code.
TEST(CquorinStartup, ASecondInstanceHandsOverAndExitsWithTheAnswer) {
    RecordingHost host;
    host.failing = {"instance"};
    host.handOverResult = 1;
    CquorinStartup startup(host);
    EXPECT_FALSE(startup.InitInstance(Line({"x.txt"})));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"instance", "handover"}));
    EXPECT_EQ(host.opened, std::vector<std::string>{"x.txt"});
    EXPECT_EQ(startup.GetInitErrMsg(), "");
    host.calls.clear();
    EXPECT_EQ(startup.ExitInstance(), 1);
    // Nothing of the first instance is released by the second.
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"termEngine", "freeEngineSet", "deleteTm", "endPosTables",
                                        "deleteKeys", "runSlots", "terminateShared"}));
}

TEST(CquorinStartup, AutomationStartStaysHiddenWithoutSplashOrBackups) {
    RecordingHost host;
    host.tmSwitch = 2;
    CquorinStartup startup(host);
    ASSERT_TRUE(startup.InitInstance(Line({"-Embedding"})));
    EXPECT_TRUE(startup.IsAutomation());
    // Unlike a normal start, the host is not even asked about the splash, and backups are turned
    // off before the frame is placed hidden. "hideSplash" is called all the same.
    const std::vector<std::string> expected = {
        "instance",   "os",         "settings",  "engineSet",   "engine",    "posTables",
        "keys",       "docbridge",  "templates", "grammarLoad", "tmLoad",    "mainFrame",
        "tmLoaded",   "grammar",    "addin",     "placement",   "noBackups", "hidden",
        "activeView", "hideSplash", "server",    "shared",      "timers",    "upnotice100"};
    EXPECT_EQ(host.calls, expected);
}

TEST(CquorinStartup, NotServingSecondInstancesOrSharedFilesIsNotFatal) {
    RecordingHost host;
    // Failing "splashEnabled" just answers no, so "showSplash" is missing. A failed "shared" keeps
    // the timers from starting.
    host.failing = {"server", "shared", "splashEnabled", "grammar", "addin"};
    CquorinStartup startup(host);
    EXPECT_TRUE(startup.InitInstance(Line({})));
    EXPECT_EQ(startup.GetInitErrMsg(), "");
    EXPECT_EQ(host.calls.back(), "upnotice100");
    for (const char* line : {"grammar checker not available", "add-in channel not available"}) {
        EXPECT_TRUE(std::any_of(host.trace.begin(), host.trace.end(), [line](const std::string& t) {
            return t.find(line) != std::string::npos;
        })) << line;
    }
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "timers"), 0);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "showSplash"), 0);
    EXPECT_TRUE(startup.SettingsMaySave());
}

TEST(CquorinStartup, AnUnreadableKeyFileIsToldOnceTheWindowShowsAndTheStartGoesOn) {
    for (const bool automation : {false, true}) {
        RecordingHost host;
        host.keysProblem = "key file damaged";
        CquorinStartup startup(host);
        ASSERT_TRUE(startup.InitInstance(automation ? Line({"-Automation"}) : Line({})));
        const auto hidden = std::find(host.calls.begin(), host.calls.end(), "hideSplash");
        ASSERT_NE(hidden, host.calls.end());
        // An automation start has no visible window, so the problem goes only to the trace, which
        // is checked for both kinds of start.
        if (automation) {
            EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "message"), 0);
        } else {
            EXPECT_EQ(*(hidden + 1), "message");
            EXPECT_EQ(host.messageShown, "key file damaged");
        }
        EXPECT_TRUE(std::any_of(host.trace.begin(), host.trace.end(), [](const std::string& t) {
            return t == "CquorinApp::InitInstance() keyboard shortcuts: key file damaged\n";
        }));
    }
}

TEST(CquorinStartup, AMemoryThatCannotStartIsToldOnceTheWindowShowsAndTheStartGoesOn) {
    struct Case {
        const char* step;
        const char* message;
    };
    const Case cases[] = {
        {"tmLoaded", "翻訳メモリＤＬＬのロードに失敗しました。"},
        {"tmInit", "翻訳メモリアクセスの初期処理に失敗しました。"},
    };
    for (const Case& c : cases) {
        RecordingHost host;
        host.failing = {c.step};
        host.keysProblem = "key file damaged";
        CquorinStartup startup(host);
        ASSERT_TRUE(startup.InitInstance(Line({}))) << c.step;
        // This text is reserved for failures that end the start; a memory that cannot start is
        // told by InitInstance itself.
        EXPECT_EQ(startup.GetInitErrMsg(), "");
        const auto hidden = std::find(host.calls.begin(), host.calls.end(), "hideSplash");
        ASSERT_NE(hidden, host.calls.end());
        // Both problems are told, the memory's first, after the window shows.
        EXPECT_EQ(std::vector<std::string>(hidden + 1, hidden + 3),
                  (std::vector<std::string>{"message", "message"}));
        // The keys step runs before the memory's result is fetched, so the order shown here is not
        // the order in which the problems were found.
        EXPECT_EQ(host.messages,
                  (std::vector<std::string>{plat::Sjis(c.message), "key file damaged"}));
        // Initialising needs a loaded memory: when "tmLoaded" fails there is no "tmInit" call, and
        // when "tmInit" itself fails there is one.
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "tmInit"),
                  std::string(c.step) == "tmInit" ? 1 : 0);
        EXPECT_TRUE(std::any_of(host.trace.begin(), host.trace.end(), [&c](const std::string& t) {
            return t ==
                   "CquorinApp::InitInstance() translation memory: " + plat::Sjis(c.message) + "\n";
        })) << c.step;
        EXPECT_TRUE(startup.SettingsMaySave());
    }
}

TEST(CquorinStartup, RegistrationCommandsEndAfterTheMainFrame) {
    RecordingHost host;
    CquorinStartup startup(host);
    // InitInstance returns false although nothing failed, and the empty message keeps that end
    // silent. The run stops before the memory's result is fetched.
    EXPECT_FALSE(startup.InitInstance(Line({"-unregserver"})));
    EXPECT_EQ(host.calls.back(), "mainFrame");
    EXPECT_EQ(startup.GetInitErrMsg(), "");
}

}  // namespace
