#include "client/app/quorinStartup.h"

#include "client/app/quorinStartupHost.h"
#include "platform/codePage.h"

namespace {

constexpr const char* kTracePrefix = "CquorinApp::InitInstance() ";
// The settings' translation-memory switch that defers its start to the first use.
constexpr int kTmInitAtFirstUse = 2;

}  // namespace

void CquorinStartup::TraceStep(const std::string& text) {
    host_.Trace(kTracePrefix + text + "\n");
}

bool CquorinStartup::Fail(const std::string& message) {
    m_strInitErrMsg = message;
    return false;
}

bool CquorinStartup::InitInstance(const CquorinCommandLineInfo& commandLine) {
    TraceStep("Start");
    startTime_ = std::time(nullptr);

    TraceStep("single instance");
    if (!host_.AcquireSingleInstance()) {
        handedOver_ = true;
        handOverResult_ = host_.HandOverToRunningInstance(commandLine);
        TraceStep(plat::Sjis("既に起動しているため、起動を中止する"));
        return false;
    }
    singleInstance_ = true;

    TraceStep("OS version");
    if (!host_.QueryOsVersion(&osVersion_)) {
        return false;
    }
    TraceStep("OS VERSION = " + osVersion_);

    TraceStep("settings");
    std::string error;
    settingsMade_ = true;
    if (!host_.InitSettings(&error)) {
        return Fail(error);
    }

    TraceStep("command line");
    automation_ = commandLine.m_bRunEmbedded || commandLine.m_bRunAutomated;

    TraceStep("splash");
    if (!automation_ && host_.IsSplashEnabled()) {
        host_.ShowSplash();
    }

    TraceStep("engine");
    if (!host_.LoadEngineSet() || !host_.InitEngine()) {
        return Fail(plat::Sjis("翻訳エンジンモジュールの初期処理に失敗しました。"));
    }

    TraceStep("part-of-speech tables");
    if (!host_.InitPartOfSpeechTables()) {
        return Fail(plat::Sjis("文法テーブルファイルが読み込めません。(拡張子 gtb)"));
    }

    TraceStep("keyboard shortcuts");
    std::string keysProblem;
    host_.CreateKeyboardShortcuts(&keysProblem);
    if (!keysProblem.empty()) {
        TraceStep("keyboard shortcuts: " + keysProblem);
    }

    TraceStep("document converter");
    if (!host_.LoadDocumentConverter()) {
        return Fail(plat::Sjis("docbridge.dllの読み込みに失敗しました。"));
    }

    TraceStep("document templates");
    if (!host_.CreateDocumentTemplates()) {
        return false;
    }

    // The rules (compiled expressions) are read while the main window is
    // made; the grammar checker's start waits for them and reports them.
    TraceStep("grammar rules");
    host_.StartLoadingGrammarRules();
    // The library loads while the main window is made; the window's memory
    // pane is the first to wait for it. Loading it holds the loader's lock,
    // which every thread start and library load of the steps above waits
    // for: they took a tenth of the start waiting when it loaded first.
    TraceStep("translation memory");
    host_.StartLoadingTranslationMemory();

    TraceStep("main frame");
    if (!host_.CreateMainFrame()) {
        return Fail(plat::Sjis("メインフレームのロードに失敗しました。"));
    }

    // Registration and unregistration are the installed desktop files' work:
    // such a start has nothing more to do.
    if (commandLine.m_nShellCommand == CquorinCommandLineInfo::AppRegister ||
        commandLine.m_nShellCommand == CquorinCommandLineInfo::AppUnregister) {
        TraceStep("shell command " + std::to_string(commandLine.m_nShellCommand));
        return false;
    }

    // Without its memory the program still translates and edits: the user
    // is told once the window is there.
    TraceStep("translation memory ready");
    std::string memoryProblem;
    if (host_.TranslationMemoryLoadResult() < 0) {
        memoryProblem = plat::Sjis("翻訳メモリＤＬＬのロードに失敗しました。");
    } else if (host_.GetTmInitSwitch() != kTmInitAtFirstUse && host_.InitTranslationMemory() < 0) {
        memoryProblem = plat::Sjis("翻訳メモリアクセスの初期処理に失敗しました。");
    }
    if (!memoryProblem.empty()) {
        TraceStep("translation memory: " + memoryProblem);
    }

    TraceStep("grammar checker");
    if (!host_.InitGrammarChecker()) {
        TraceStep("grammar checker not available: spelling and grammar commands off");
    }

    TraceStep("add-in channel");
    if (!host_.InitAddInChannel()) {
        TraceStep("add-in channel not available: the program runs without it");
    }

    TraceStep("placement");
    host_.LoadPlacement();
    if (automation_) {
        host_.DisableBackupsForThisRun();
    }
    host_.ShowMainFrame(!automation_);
    host_.ActivateActiveView();

    TraceStep("hide splash");
    host_.HideSplash();
    // Told once the window is there; an automation client sees no message.
    for (const std::string& problem : {memoryProblem, keysProblem}) {
        if (!problem.empty() && !automation_) {
            host_.ShowPlainMessage(problem);
        }
    }

    TraceStep("instance server");
    if (!host_.StartInstanceServer()) {
        // The program works; only a second start cannot hand its files over.
        TraceStep("instance server not started");
    }

    TraceStep("shared files");
    if (host_.StartSharedFileMgr()) {
        host_.StartSharedFileTimers();
    }
    host_.RunUpnotice(true, false, false);

    complete_ = true;
    TraceStep("End");
    return true;
}

void CquorinStartup::OpenCommandLineFiles(const CquorinCommandLineInfo& commandLine) {
    for (const std::string& path : commandLine.GetFileNames()) {
        if (!host_.OpenDocumentFile(path)) {
            ++failedOpens_;
        }
    }
    host_.OfferLeftoverWork();
}

int CquorinStartup::ExitInstance() {
    host_.Trace("CquorinApp::ExitInstance() Start\n");
    if (!m_strInitErrMsg.empty()) {
        host_.Trace("CquorinApp::ExitInstance() " + m_strInitErrMsg + "\n");
        host_.HideSplash();
        host_.ShowPlainMessage(m_strInitErrMsg);
    }
    // Each step is traced: an end that takes long (a signal on a busy
    // machine) shows which one waited.
    const auto step = [this](const char* done) {
        host_.Trace(std::string("CquorinApp::ExitInstance() ") + done + "\n");
    };
    host_.TermEngine();
    step("engine ended");
    host_.FreeEngineSet();
    step("engine set freed");
    host_.DeleteTranslationMemory();
    step("memory closed");
    host_.EndPartOfSpeechTables();
    host_.DeleteKeyboardShortcuts();
    host_.DeleteRunSlots();
    step("tables freed");
    host_.TerminateSharedFiles();
    step("shared files ended");
    if (singleInstance_) {
        host_.ReleaseSingleInstance();
        step("single instance released");
    }
    if (settingsMade_) {
        host_.DeleteSettings();
    }
    host_.Trace("CquorinApp::ExitInstance() End\n");
    if (handedOver_) {
        return handOverResult_;
    }
    return complete_ ? 0 : 1;
}
