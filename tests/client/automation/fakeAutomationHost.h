// A recording application for the automation objects: documents are the
// document fixture's windows, opened on request; the main window, status
// bar and tray are records; the script services are scripted, or the
// program's own over a sed step the test gives.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/automation/quorinAutomationHost.h"
#include "client/automation/quorinToolScripts.h"
#include "client/automation/quorinToolScriptsApi.h"
#include "client/doc/quorinDoc.h"

// Script services that touch no file and run no sed: the answers come from the fields, which a
// test sets beforehand, or are worked out from the arguments so that a test can see what was
// passed.
struct FakeToolScripts : public CquorinToolScriptsApi {
    struct Dialog {
        int direction;
        bool open;
        std::string path;
    };
    // What the next dialog answers.
    std::string choosePath;
    int chooseDirection = -1;
    int chooseCodePage = 0;
    // Not owned. The host points it at its own list, so the records outlive this object; when
    // null, dialogs are answered but not recorded.
    std::vector<Dialog>* dialogs = nullptr;
    // With 0, CheckFile fills in the three values below; any other result is returned with the
    // caller's variables untouched.
    int checkResult = 0;
    int checkDirection = 0;
    int checkKind = 2;
    int checkCodePage = 932;
    // Both the text ExecuteSed hands to done and the one LastError gives.
    std::string error;

    std::string FileDialog(int direction, bool open, std::string_view path, std::string_view,
                           std::string_view) override {
        if (dialogs != nullptr) {
            dialogs->push_back({direction, open, std::string(path)});
        }
        return choosePath;
    }
    int ChosenDirection() const override { return chooseDirection; }
    int ChosenCodePage() const override { return chooseCodePage; }
    int ProcessPattern(int direction, bool pre, std::string_view, std::string_view) override {
        // Puts both arguments in one number: direction 1 gives 11 with pre and 10 without.
        return direction * 10 + (pre ? 1 : 0);
    }
    bool ExecuteSed(std::string_view, std::string_view, std::string_view,
                    std::function<void(int, std::string)> done) override {
        // Calls done before returning, with -1 as the result, so a caller hears the end while
        // still inside its own call. The program's step over sedStep is the way to test a later
        // end.
        done(-1, error);
        return true;
    }
    int ConvertDocument(std::string_view, std::string_view) override { return -1; }
    int EncodeDocument(std::string_view, std::string_view, int codePage, int) override {
        return codePage;
    }
    int CheckFile(std::string_view, int& direction, int& kind, int& codePage) override {
        if (checkResult == 0) {
            direction = checkDirection;
            kind = checkKind;
            codePage = checkCodePage;
        }
        return checkResult;
    }
    const std::string& LastError() const override { return error; }
};

// The application as the automation objects see it. Tests set the public fields to choose the
// answers and read the counters and texts afterwards. The active document and the list of open
// ones are whatever the test puts there; opening a document changes neither.
class FakeAutomationHost : public CquorinAutomationHost {
  public:
    // open makes a document window of the direction and answers its document.
    FakeAutomationHost(CdataAppParam& app, std::function<CquorinDoc*(int)> open)
        : app_(app), open_(std::move(open)) {}

    CdataAppParam& AppParam() override { return app_; }
    CquorinDoc* GetActiveDocument() override { return active; }
    // Keeps the order of documents, so the result is in tab order too.
    std::vector<CquorinDoc*> GetOpenDocuments(int direction) override {
        std::vector<CquorinDoc*> found;
        for (CquorinDoc* document : documents) {
            if (document->GetDirection() == direction) {
                found.push_back(document);
            }
        }
        return found;
    }
    CquorinDoc* OpenDocumentOfKind(int direction) override {
        // Counts requests, so a failed opening is counted as well.
        ++opened;
        if (failOpen) {
            return nullptr;
        }
        return open_(direction);
    }
    // One answer for both directions, as for the engine below.
    bool IsDocumentLimitReached(int) override { return limitReached; }
    bool IsEngineUsable(int) override { return engineUsable; }
    void RestoreMainWindowIfMinimized() override { ++restored; }
    bool IsMainWindowVisible() override { return visible; }
    void ShowMainWindow(bool show) override { visible = show; }
    void ShowMainWindowRestored() override { ++shownAfterScript; }
    void SetStatusText(const std::string& text) override { status = text; }
    void ResetTrayIcon() override { ++trayResets; }
    bool IsAutomationStart() override { return automationStart; }
    std::unique_ptr<CquorinToolScriptsApi> MakeScriptServices() override {
        if (sedStep != nullptr) {
            // These services are the program's own: they are not recorded, and lastScripts stays
            // as it was.
            return std::make_unique<CquorinToolScripts>(app_, nullptr, *sedStep);
        }
        auto scripts = std::make_unique<FakeToolScripts>();
        scripts->dialogs = &dialogs;
        // The caller gets the ownership, so this pointer is good only as long as the caller keeps
        // the object. Each further call replaces it.
        lastScripts = scripts.get();
        return scripts;
    }

    CquorinDoc* active = nullptr;
    // The open documents, in tab order.
    std::vector<CquorinDoc*> documents;
    // Makes OpenDocumentOfKind answer null without calling open_.
    bool failOpen = false;
    bool limitReached = false;
    bool engineUsable = true;
    bool visible = false;
    bool automationStart = false;
    int opened = 0;
    int restored = 0;
    int shownAfterScript = 0;
    int trayResets = 0;
    std::string status;
    std::vector<FakeToolScripts::Dialog> dialogs;
    FakeToolScripts* lastScripts = nullptr;
    // When set, tools get the program's own script services over this step.
    CquorinSedStep* sedStep = nullptr;

  private:
    // Held by reference: the parameters must outlive the host.
    CdataAppParam& app_;
    std::function<CquorinDoc*(int)> open_;
};
