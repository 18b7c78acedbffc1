// The file commands over real document windows without windows: the
// document fixture's settings, frame, pane and document, registered as the
// application's active frame, and a recording window side whose new windows
// are more such documents, all given to the file commands. Scripts and filters run as real
// programs.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "client/doc/docFixture.h"
#include "client/modules/cmd/file/cmdFile.h"
#include "client/modules/cmd/file/cmdFileHost.h"
#include "client/modules/file/fileScriptRunner.h"
#include "platform/childProcess.h"
#include "support/fakeQuorinAppServices.h"
#include "support/fakeQuorinMainFrameServices.h"

class FakeFileWindows : public CcmdFileWindowsApi {
  public:
    std::vector<CcmdDocumentApi*> GetDocuments(int direction) override {
        std::vector<CcmdDocumentApi*> docs;
        for (CcmdDocumentApi* doc : documents) {
            if (doc->GetDirection() == direction) {
                docs.push_back(doc);
            }
        }
        return docs;
    }
    CcmdDocumentApi* OpenDocumentWindow(const DfileOpenRequest& request, int* answer) override {
        opened.push_back(request);
        *answer = 0;
        return openWindow ? openWindow(request, answer) : nullptr;
    }
    void ActivateDocument(CcmdDocumentApi* document) override { activated.push_back(document); }
    bool IsBatchPending(CquorinChildFrameApi*) override { return batchPending; }
    bool HasFreeRunSlot(int) override { return freeRunSlot; }
    void RelayoutTabs() override { ++relayouts; }
    bool OpenWithDesktop(const std::string& path) override {
        desktop.push_back(path);
        return true;
    }
    CfileScriptRunnerApi* GetScriptRunner() override { return &runner; }

    std::vector<CcmdDocumentApi*> documents;
    // Sets *answer as the document answers the open.
    std::function<CcmdDocumentApi*(const DfileOpenRequest&, int* answer)> openWindow;
    std::vector<DfileOpenRequest> opened;
    std::vector<CcmdDocumentApi*> activated;
    std::vector<std::string> desktop;
    bool batchPending = false;
    bool freeRunSlot = true;
    int relayouts = 0;
    CfileProgramRunner runner;
};

class FileCommandTest : public DocTest {
  protected:
    void SetUp() override {
        DocTest::SetUp();
        services.appParam = app.get();
        app->SetAppServices(&services);
        services.activeChildFrame = &window->frame;
        window->frame.document = window->doc.get();
        mainFrame.msgApi = &msgApi;
        windows.documents.push_back(window->doc.get());
        windows.openWindow = [this](const DfileOpenRequest& request,
                                    int* answer) -> CcmdDocumentApi* {
            extra.push_back(MakeWindow(request.direction, "new"));
            Window& w = *extra.back();
            w.frame.document = w.doc.get();
            windows.documents.push_back(w.doc.get());
            *answer = request.path.empty() ? 1 : w.doc->OnOpenDocument(request);
            return *answer == 1 ? w.doc.get() : nullptr;
        };
    }
    void TearDown() override {
        extra.clear();
        DocTest::TearDown();
    }

    // Replaces the window by a fresh, empty, active one of the direction.
    void NewActiveWindow(int direction) {
        window = MakeWindow(direction);
        window->frame.document = window->doc.get();
        services.activeChildFrame = &window->frame;
        windows.documents = {window->doc.get()};
    }

    // A program in the test folder: a shell script with the body.
    std::string Program(const std::string& name, const std::string& body) {
        const std::string path = File(name);
        Write(name, "#!/bin/sh\n" + body + "\n");
        chmod(plat::Utf8FromSjis(path).c_str(), 0755);
        return path;
    }
    std::string Read(const std::string& path) {
        std::string bytes;
        plat::ReadWholeFile(path, &bytes);
        return bytes;
    }
    // The bytes in another encoding, by iconv.
    std::string Iconv(const std::string& bytes, const std::string& from, const std::string& to) {
        Write("iconv-in", bytes);
        plat::ChildProcessRun run;
        run.argv = {"iconv", "-f", from, "-t", to, "-o", File("iconv-out"), File("iconv-in")};
        int exitCode = -1;
        EXPECT_EQ(plat::RunChildProcess(run, &exitCode), 0);
        EXPECT_EQ(exitCode, 0) << from << " -> " << to;
        return Read(File("iconv-out"));
    }
    std::vector<std::string> WorkFiles() { return ListFolder(app->GetWorkPath()); }
    // The files of the work folder that a file command left behind.
    std::vector<std::string> TempLeftovers() {
        std::vector<std::string> left;
        for (const std::string& path : WorkFiles()) {
            if (path.find("$$") != std::string::npos) {
                left.push_back(path);
            }
        }
        return left;
    }

    testsupport::FakeQuorinAppServices services;
    testsupport::FakeQuorinMainFrameServices mainFrame;
    // The document's own questions go through the main frame's messages.
    testsupport::ScopedQuorinMainFrameServices scopedMainFrame{mainFrame};
    FakeFileWindows windows;
    // What the file commands are given: the stand-ins above.
    DcmdServices commands{.app = &services, .mainFrame = &mainFrame, .fileWindows = &windows};
    std::vector<std::unique_ptr<Window>> extra;
    CcmdFile command{DcmdContext{&commands}};
};
