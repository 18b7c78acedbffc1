// What start-up and shutdown do to the rest of the program, one call per
// step. CquorinStartup decides the order, the trace, which failures end the
// start and with which message; the application implements the steps, tests
// record them.
#pragma once

#include <string>
#include <vector>

class CquorinCommandLineInfo;

class CquorinStartupHost {
  public:
    virtual ~CquorinStartupHost() = default;

    // ---- Start-up, in the order CquorinStartup calls them ----
    // False when another instance of the program runs for this user.
    virtual bool AcquireSingleInstance() = 0;
    // Hands the command line to the running instance; its result is this
    // process's exit code.
    virtual int HandOverToRunningInstance(const CquorinCommandLineInfo& commandLine) = 0;
    // The operating-system text; false when the system cannot tell.
    virtual bool QueryOsVersion(std::string* text) = 0;
    // The settings object; false with the text to show.
    virtual bool InitSettings(std::string* error) = 0;
    // [FRAME] Splash of the settings.
    virtual bool IsSplashEnabled() = 0;
    virtual void ShowSplash() = 0;
    virtual bool LoadEngineSet() = 0;
    virtual bool InitEngine() = 0;
    // Starts loading the translation-memory library on a thread of its own.
    virtual void StartLoadingTranslationMemory() = 0;
    // Waits for that load: negative when the library cannot be used.
    virtual int TranslationMemoryLoadResult() = 0;
    // The settings' translation-memory initialisation switch.
    virtual int GetTmInitSwitch() = 0;
    // Negative on failure.
    virtual int InitTranslationMemory() = 0;
    // The English part-of-speech tables of the E->J system folder.
    virtual bool InitPartOfSpeechTables() = 0;
    // The keyboard-shortcut manager with the user's keys. A user key file
    // that cannot be read leaves the default keys in force and its text for
    // the user in problem.
    virtual void CreateKeyboardShortcuts(std::string* problem) = 0;
    virtual bool LoadDocumentConverter() = 0;
    virtual bool CreateDocumentTemplates() = 0;
    virtual bool CreateMainFrame() = 0;
    // Starts reading the grammar checker's rules on a thread of its own;
    // InitGrammarChecker waits for them.
    virtual void StartLoadingGrammarRules() = 0;
    // The English grammar and spelling checker; false when it cannot start,
    // and then the program runs with the checker's commands off.
    virtual bool InitGrammarChecker() = 0;
    // The word-processor add-in's channel; false when it cannot start, and
    // then the program runs without it.
    virtual bool InitAddInChannel() = 0;
    virtual void LoadPlacement() = 0;
    // Shows the main window, or keeps it hidden for an automation client.
    virtual void ShowMainFrame(bool visibleToUser) = 0;
    // An automation start keeps automatic backups off for this run only.
    virtual void DisableBackupsForThisRun() = 0;
    virtual void ActivateActiveView() = 0;
    virtual void HideSplash() = 0;
    // Starts answering second instances; false when they cannot reach us.
    virtual bool StartInstanceServer() = 0;
    virtual bool StartSharedFileMgr() = 0;
    virtual void StartSharedFileTimers() = 0;
    virtual void RunUpnotice(bool windowPosition, bool messageIfNone, bool forced) = 0;
    // Opens a file named on the command line (as the system gives it); false
    // when it did not open.
    virtual bool OpenDocumentFile(const std::string& path) = 0;
    // Opens the documents whose unsaved changes the last run left in
    // backups (it crashed, or was ended from outside), each offering them
    // back.
    virtual void OfferLeftoverWork() = 0;

    // ---- Messages and trace ----
    // Shows a plain message box (the splash is hidden first).
    virtual void ShowPlainMessage(const std::string& text) = 0;
    // One start-up or shutdown trace line.
    virtual void Trace(const std::string& line) = 0;

    // ---- Shutdown, in the order CquorinStartup calls them ----
    virtual void TermEngine() = 0;
    virtual void FreeEngineSet() = 0;
    virtual void DeleteTranslationMemory() = 0;
    virtual void EndPartOfSpeechTables() = 0;
    virtual void DeleteKeyboardShortcuts() = 0;
    // The state objects of every translation-run slot.
    virtual void DeleteRunSlots() = 0;
    // Ends the shared-file service when it runs.
    virtual void TerminateSharedFiles() = 0;
    virtual void ReleaseSingleInstance() = 0;
    // Last: everything above may still read the settings.
    virtual void DeleteSettings() = 0;
};
