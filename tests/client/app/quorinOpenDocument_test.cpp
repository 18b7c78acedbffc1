/*
 * Drives CquorinOpenDocument through a fake host and checks which steps it asks for, in what
 * order. A test sets the host's answers, calls Open with a path, and compares the whole log, so an
 * extra step fails it just as a missing one does. Checks such as FileExists or PrepareInputFile
 * leave no entry, and a refusal shows as a log that stops early. Open returns the document or
 * null. Because null also covers a page shown in a web view, IsShownInWebView and
 * RemoveFromRecentList tell the outcomes apart.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "client/app/quorinOpenDocument.h"
#include "client/app/quorinOpenDocumentHost.h"

namespace {

// A made-up address with no object behind it: the tests may compare this pointer but must not
// dereference it.
CquorinDoc* const kOpenedDocument = reinterpret_cast<CquorinDoc*>(0x1000);

// Answers as configured and records the steps that change something.
class FakeOpenHost : public CquorinOpenDocumentHost {
  public:
    std::vector<std::string> log;
    bool exists = true;
    int activeDirection = -1;
    bool webActive = false;
    bool webViewable = false;
    bool webOpens = true;
    // Equal kind and contentKind let an open pass without a confirm step; a test makes them differ
    // to bring ConfirmBilingualFile into play.
    int kind = 6, detectedDirection = 0, contentKind = 6, confirmedKind = 6;
    bool sourceText = false;
    bool prepareOk = true;
    int detectedCodePage = 0;
    bool multiServer = false, canOpenMore = true, freeSlot = true;
    int documents = 0;
    bool dialogOk = true;
    DquorinPreOpenChoice choice{1, 65001, true};
    bool openOk = true;
    // What GetActiveDocument answers after the open command; null plays a command that succeeded
    // but left no document.
    CquorinDoc* active = kOpenedDocument;

    bool FileExists(const std::string&) override { return exists; }
    void ShowMessage(int style, int id) override {
        log.push_back("message " + std::to_string(id) + "/" + std::to_string(style));
    }
    int GetActiveDirection() override { return activeDirection; }
    bool IsWebViewActive() override { return webActive; }
    bool IsWebViewableFile(const std::string&) override { return webViewable; }
    bool NavigateActiveWebView(const std::string& path) override {
        log.push_back("navigate " + path);
        return true;
    }
    // Logged before the answer is given, so a failed attempt shows up in the log as well.
    bool OpenInNewWebView(const std::string& path) override {
        log.push_back("web " + path);
        return webOpens;
    }
    int DetectFileKind(const std::string&, int* direction, int* content) override {
        *direction = detectedDirection;
        *content = contentKind;
        return kind;
    }
    int ConfirmBilingualFile(const std::string&, int) override {
        log.push_back("confirm");
        return confirmedKind;
    }
    bool IsSourceTextKind(int) override { return sourceText; }
    // The code page is written even when the answer is false, so only the return value tells that
    // preparing failed.
    bool PrepareInputFile(const std::string&, int, int* codePage) override {
        *codePage = detectedCodePage;
        return prepareOk;
    }
    bool IsMultiServer() override { return multiServer; }
    bool CanOpenMoreFrames(int) override { return canOpenMore; }
    bool HasFreeRunSlot(int) override { return freeSlot; }
    int CountDocuments(int) override { return documents; }
    // A dialog entry reads kind, direction, code page, encoding flag, then "fixed" if the
    // direction may not be switched, then the path. The choice is filled in even when dialogOk is
    // false, so the caller has to heed the return value.
    bool RunPreOpenDialog(const std::string& path, int k, int direction, int codePage,
                          bool encoding, bool directionSwitch, DquorinPreOpenChoice* out) override {
        log.push_back("dialog " + std::to_string(k) + " " + std::to_string(direction) + " " +
                      std::to_string(codePage) + " " + std::to_string(encoding) +
                      (directionSwitch ? "" : " fixed") + " " + path);
        *out = choice;
        return dialogOk;
    }
    void SetEightBitConversion(bool on) override {
        log.push_back("eightBit " + std::to_string(on));
    }
    void SwitchToDirection(int direction) override {
        log.push_back("switch " + std::to_string(direction));
    }
    // The suffix "recovering" marks an open that was told not to offer leftover backups.
    bool RunOpenCommand(int direction, int k, int codePage, const std::string& path,
                        bool offerLeftovers) override {
        log.push_back("open " + std::to_string(direction) + " " + std::to_string(k) + " " +
                      std::to_string(codePage) + " " + path +
                      (offerLeftovers ? "" : " recovering"));
        return openOk;
    }
    CquorinDoc* GetActiveDocument() override { return active; }
    void FinishOpen(int k) override { log.push_back("finish " + std::to_string(k)); }
};

// The active direction is 1 and the detected one 0. The detected one goes straight to the open
// command, with no dialog and no switch step before it.
TEST(CquorinOpenDocument, ABilingualFileOpensInItsDetectedDirection) {
    FakeOpenHost host;
    host.activeDirection = 1;
    CquorinOpenDocument open(host);
    EXPECT_EQ(open.Open("/d/a.qej"), kOpenedDocument);
    EXPECT_EQ(host.log, (std::vector<std::string>{"open 0 6 0 /d/a.qej", "finish 6"}));
    EXPECT_FALSE(open.RemoveFromRecentList());
}

TEST(CquorinOpenDocument, AMissingFileIsReportedAndLeavesTheRecentList) {
    FakeOpenHost host;
    host.exists = false;
    CquorinOpenDocument open(host);
    EXPECT_EQ(open.Open("/gone.txt"), nullptr);
    // A message entry is the id, then the style.
    EXPECT_EQ(host.log, std::vector<std::string>{"message 40220/514"});
    EXPECT_TRUE(open.RemoveFromRecentList());
}

// Navigating succeeds and yet returns null, as no document is opened. The second file is one the
// web view cannot show: it is refused with a message, although its detected kind and direction are
// the same as those of a file that opens in the first test.
TEST(CquorinOpenDocument, AnActiveWebViewNavigatesOrRefuses) {
    FakeOpenHost host;
    host.webActive = true;
    host.webViewable = true;
    CquorinOpenDocument open(host);
    EXPECT_EQ(open.Open("/p.html"), nullptr);
    EXPECT_TRUE(open.IsShownInWebView());
    host.webViewable = false;
    EXPECT_EQ(open.Open("/p.qej"), nullptr);
    EXPECT_EQ(host.log, (std::vector<std::string>{"navigate /p.html", "message 40221/514"}));
}

TEST(CquorinOpenDocument, AFileWithoutDirectionOpensAsAWebPage) {
    FakeOpenHost host;
    host.detectedDirection = -1;
    host.webViewable = true;
    CquorinOpenDocument open(host);
    EXPECT_EQ(open.Open("/p.html"), nullptr);
    EXPECT_TRUE(open.IsShownInWebView());
    // The same opener is used again, so the flag set by the first page must be reset when the
    // second one fails to open.
    host.webOpens = false;
    EXPECT_EQ(open.Open("/p.html"), nullptr);
    EXPECT_FALSE(open.IsShownInWebView());
    EXPECT_EQ(host.log,
              (std::vector<std::string>{"web /p.html", "web /p.html", "message 40221/514"}));
}

// Three setups end in the same message: five open documents, four documents without a free run
// slot, and a multi-server host that can open no more frames. Three equal entries and nothing else
// mean that no open command ran.
TEST(CquorinOpenDocument, TheWindowLimitRefusesTheSixthDocument) {
    FakeOpenHost host;
    host.documents = 5;
    CquorinOpenDocument open(host);
    EXPECT_EQ(open.Open("/a.qej"), nullptr);
    host.documents = 4;
    host.freeSlot = false;
    EXPECT_EQ(open.Open("/a.qej"), nullptr);
    host.multiServer = true;
    host.canOpenMore = false;
    EXPECT_EQ(open.Open("/a.qej"), nullptr);
    EXPECT_EQ(host.log, std::vector<std::string>(3, "message 42003/513"));
}

TEST(CquorinOpenDocument, ASourceTextAsksDirectionAndEncodingFirst) {
    FakeOpenHost host;
    host.sourceText = true;
    host.kind = host.contentKind = 1;
    // The dialog is offered the detected code page 932, but the open command gets 65001, the one
    // chosen there. The switch to direction 0 is asked for even though 0 is already active.
    host.detectedCodePage = 932;
    host.activeDirection = 0;
    host.choice = {0, 65001, true};
    CquorinOpenDocument open(host);
    EXPECT_EQ(open.Open("/t.txt"), kOpenedDocument);
    EXPECT_EQ(host.log,
              (std::vector<std::string>{"dialog 1 0 932 1 /t.txt", "eightBit 0", "switch 0",
                                        "open 0 1 65001 /t.txt", "finish 1"}));

    host.log.clear();
    // A cancelled dialog ends the open at once: the choice it filled in causes no switch and no
    // open command.
    host.dialogOk = false;
    EXPECT_EQ(open.Open("/t.txt"), nullptr);
    EXPECT_EQ(host.log, std::vector<std::string>{"dialog 1 0 932 1 /t.txt"});

    host.log.clear();
    // A failed preparation stops before the dialog, so the log stays empty and the opener shows no
    // message of its own.
    host.prepareOk = false;
    EXPECT_EQ(open.Open("/t.txt"), nullptr);
    EXPECT_TRUE(host.log.empty());
}

// Opened for a backup the user chose to recover: the backup's direction
// holds in the text's dialog, and the document offers no backups itself.
TEST(CquorinOpenDocument, AnOpenForARecoveredBackupKeepsItsDirection) {
    FakeOpenHost host;
    host.sourceText = true;
    host.kind = host.contentKind = 1;
    host.detectedCodePage = 932;
    // The active direction differs from the recovered one on purpose: the dialog must show 1, from
    // RecoverInDirection, and not 0.
    host.activeDirection = 0;
    CquorinOpenDocument open(host);
    open.RecoverInDirection(1);
    EXPECT_EQ(open.Open("/t.txt"), kOpenedDocument);
    EXPECT_EQ(host.log, (std::vector<std::string>{"dialog 1 1 932 1 fixed /t.txt", "switch 1",
                                                  "open 1 1 65001 /t.txt recovering", "finish 1"}));

    // The recovery setting outlasts one Open: the second call still carries "recovering" without a
    // new RecoverInDirection. Its kind needs no dialog, so there is no switch step either.
    host.log.clear();
    host.sourceText = false;
    host.kind = host.contentKind = 6;
    host.detectedDirection = 1;
    EXPECT_EQ(open.Open("/a.jdh"), kOpenedDocument);
    EXPECT_EQ(host.log, (std::vector<std::string>{"open 1 6 0 /a.jdh recovering", "finish 6"}));
}

// The confirmed kind 15 replaces the detected 6 in the dialog and in the open command. The
// dialog's encoding flag is 0 here, yet the code page in its answer, 65001, is still passed on.
TEST(CquorinOpenDocument, DifferingKindsAreConfirmedAndKind15AsksWithoutEncoding) {
    FakeOpenHost host;
    host.kind = 6;
    host.contentKind = 15;
    host.confirmedKind = 15;
    CquorinOpenDocument open(host);
    EXPECT_EQ(open.Open("/b.txt"), kOpenedDocument);
    EXPECT_EQ(host.log, (std::vector<std::string>{"confirm", "dialog 15 0 0 0 /b.txt", "switch 1",
                                                  "open 1 15 65001 /b.txt", "finish 15"}));
}

TEST(CquorinOpenDocument, ACancelledKindCheckOpensNothing) {
    FakeOpenHost host;
    host.contentKind = 13;
    // A confirmed kind of 0 means the user backed out. The file still exists, so it keeps its
    // place in the recent list.
    host.confirmedKind = 0;
    CquorinOpenDocument open(host);
    EXPECT_EQ(open.Open("/b.txt"), nullptr);
    EXPECT_EQ(host.log, std::vector<std::string>{"confirm"});
    EXPECT_FALSE(open.RemoveFromRecentList());
}

// Both ways to fail count alike: a command that reports failure, and one that reports success but
// leaves no active document.
TEST(CquorinOpenDocument, AFailedOpenLeavesTheRecentList) {
    FakeOpenHost host;
    host.openOk = false;
    CquorinOpenDocument open(host);
    EXPECT_EQ(open.Open("/a.qej"), nullptr);
    EXPECT_TRUE(open.RemoveFromRecentList());
    host.openOk = true;
    host.active = nullptr;
    EXPECT_EQ(open.Open("/a.qej"), nullptr);
    EXPECT_TRUE(open.RemoveFromRecentList());
}

}  // namespace
