// The command object of the file commands: new windows, open, save as,
// insert, file properties, the open, save and insert processes and the
// browser preview. A CcmdFileFactory makes one per command. Every temporary
// file a command makes is created exclusively in the work folder and removed
// before the command returns; a save replaces its destination in one rename,
// so a failed save leaves the old file as it was.
#pragma once

#include <string>

#include "client/modules/cmd/cmdFactory.h"
#include "client/modules/file/fileCommandArgs.h"
#include "client/modules/file/fileOpenSteps.h"

class CdataAppParam;

// The HTML view a pair-text save also writes: a two-column page of the
// pairs, titled with the saved file's name.
struct DcmdFileHtmlView {
    std::string title;
    std::string path;
};
class CfileTempFiles;
class CcmdDocumentApi;
struct DfileScriptRun;
class CfileScriptRunnerApi;

class CcmdFile : public CcmdFamilyBase<DfileCommandArgs*> {
  public:
    using CcmdFamilyBase::CcmdFamilyBase;
    int Execute(int commandId, DfileCommandArgs* args) override;

    // kind 0 EJ, 1 JE, 2 web (the address, or a keyword for the current
    // search engine). Answers the new translation document, null when none
    // opened (always for the web).
    CcmdDocumentApi* execNewWindow(int kind, const char* address);
    void execFileNew(int mask, int active);
    void execFileOpen(int fileType);
    void execFileSaveAs(int fileType);
    void execFileInsert(int fileType);
    void execFileProperty();
    // The page setup dialog over the print settings.
    void execPageSetup();
    void execBrowserPreview();

    // What an open or an insert came to: done, or the step that failed
    // (kNone: refused before any step, or the user declined).
    struct DopenOutcome {
        bool done = false;
        // The file was open already: its window is activated.
        bool alreadyOpen = false;
        EfileOpenStep failedStep = EfileOpenStep::kNone;
    };
    DopenOutcome execOpenProcess(const DfileOpenRequest& request);
    DopenOutcome execInsertProcess(const DfileOpenRequest& request);
    // The document is written by the settings' current file kind; a pair
    // text ("out") also writes htmlView when one is given.
    int execSaveProcess(int direction, std::string& path, const std::string& postFilter,
                        const std::string& filterScript, const std::string& script,
                        const std::string& kindWord, int codePage,
                        const DcmdFileHtmlView* htmlView = nullptr);

    // Whether one more translation window of the direction may open; shows
    // message 42003 when not.
    bool CanOpenWindow(int direction);

  private:
    int runProcess(int commandId, DfileCommandArgs* args);
    void execNewWebWindow(const std::string& address);
    // Makes a web window visible: the newest with the fixed-window setting;
    // with reuseActive the visible one, or the newest when a translation
    // window is visible; else a new one. False when none (shown when there
    // are no web windows in the program).
    bool ShowWebWindow(bool reuseActive);
    CdataAppParam* App() const;
    // A run through the main window's script runner.
    bool runScript(const DfileScriptRun& run, std::string* description);
    CfileScriptRunnerApi* ScriptRunner() const;
    // The document already open with the file (same file on disk, same
    // kind); null when none.
    CcmdDocumentApi* findOpenDocument(int direction, const std::string& path, int kind);
    // Writes the document into a new temporary file and carries it through
    // the post filter; the path of the Shift-JIS output, empty on failure
    // (the failure is shown).
    std::string writeOutput(CcmdDocumentApi& doc, CfileTempFiles& temps,
                            const std::string& destination, const std::string& postFilter,
                            const std::string& filterScript, const std::string& kindWord,
                            int codePage);
    // The output in the code page: a converted temporary file, or the output
    // itself when the kind keeps its own encoding or the page needs no
    // conversion; empty on failure (shown).
    std::string convertOutput(CfileTempFiles& temps, const std::string& output,
                              const std::string& destination, int kind, int codePage);
    // Writes the HTML view of the Shift-JIS pair text; a failure is shown
    // and leaves the saved file alone.
    void writeHtmlView(CfileTempFiles& temps, const std::string& pairText,
                       const DcmdFileHtmlView& view, int codePage);
    void showSaveFailed(const std::string& path, const std::string& reason);
};

class CcmdFileFactory : public CcmdFamilyFactory<CcmdFile> {
  public:
    using CcmdFamilyFactory::CcmdFamilyFactory;
};
