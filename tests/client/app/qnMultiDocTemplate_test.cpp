/*
 * Runs CqnMultiDocTemplate::OpenDocumentFile against a host that only logs the calls it gets, so
 * that a test can compare whole sequences of steps. The template asks for a document, then a
 * frame, then either opens a file or starts an empty document, and ends with the first update.
 * Flags in the host make a chosen step fail, and the tests then look at the clean-up, the busy
 * state and the active frame. The count of untitled documents is followed across several calls on
 * one template.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/qnMultiDocTemplate.h"

namespace {

// Made-up addresses that are only passed on and compared. No object stands behind them, so they
// must not be dereferenced.
CquorinDoc* const kDocument = reinterpret_cast<CquorinDoc*>(0x10);
CquorinFrameWndApi* const kPreviousFrame = reinterpret_cast<CquorinFrameWndApi*>(0x20);
CquorinFrameWndApi* const kNewFrame = reinterpret_cast<CquorinFrameWndApi*>(0x30);

// The logged calls go through Step(), which stores the busy state beside the name, so log and
// busyAt have the same length. SetBusy and GetActiveChildFrame stay out of the log.
class FakeTemplateHost : public CqnDocTemplateHost {
  public:
    std::vector<std::string> log;
    bool documentOk = true, frameOk = true, openOk = true, newOk = true;
    CquorinFrameWndApi* active = kPreviousFrame;
    int busyDepth = 0;
    std::vector<bool> busyAt;  // the busy flag at each step

    void Step(const std::string& name) {
        log.push_back(name);
        busyAt.push_back(busyDepth > 0);
    }
    CquorinDoc* CreateNewDocument() override {
        Step("document");
        return documentOk ? kDocument : nullptr;
    }
    bool CreateNewFrame(CquorinDoc*) override {
        Step("frame");
        // Making a frame activates it, also when it fails half way.
        active = kNewFrame;
        return frameOk;
    }
    void DestroyNewFrame() override { Step("destroyFrame"); }
    void DeleteDocument(CquorinDoc*) override { Step("deleteDocument"); }
    void ShowCreateFailed() override { Step("message 61700"); }
    CquorinFrameWndApi* GetActiveChildFrame() override { return active; }
    void SetActiveChildFrame(CquorinFrameWndApi* frame) override {
        Step("restoreActive");
        active = frame;
    }
    void BeginWaitCursor() override { Step("wait"); }
    void EndWaitCursor() override { Step("endWait"); }
    // A depth rather than a flag, so that a missing or doubled release shows as a value other than
    // 0 at the end.
    void SetBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
    // The open of path, as the caller hands it to the template: it names
    // the document it was given.
    CqnMultiDocTemplate::DocumentOpen OpenOf(const std::string& path) {
        return [this, path](CquorinDoc* document) {
            Step("open " + path + (document == kDocument ? " into the document" : " elsewhere"));
            return openOk;
        };
    }
    void SetTitle(CquorinDoc*, const std::string& title) override { Step("title " + title); }
    void SetEmbedded(CquorinDoc*) override { Step("embedded"); }
    bool NewDocument(CquorinDoc*) override {
        Step("new");
        return newOk;
    }
    void InitialUpdate(CquorinDoc*, bool visible) override {
        Step(std::string("update ") + (visible ? "visible" : "hidden"));
    }
};

TEST(CqnMultiDocTemplate, OpensAFileWithTheWaitCursorWhileBusy) {
    FakeTemplateHost host;
    CqnMultiDocTemplate docTemplate(host);
    EXPECT_EQ(docTemplate.OpenDocumentFile(host.OpenOf("/d/a.edh"), true, true, nullptr),
              kDocument);
    EXPECT_EQ(host.log, (std::vector<std::string>{"document", "frame", "wait",
                                                  "open /d/a.edh into the document", "endWait",
                                                  "update visible"}));
    // One true for each logged step: busy is set before the document is made and cleared after the
    // update.
    EXPECT_EQ(host.busyAt, std::vector<bool>(host.log.size(), true));
    EXPECT_EQ(host.busyDepth, 0);
    EXPECT_EQ(docTemplate.GetUntitledCount(), 0);
}

TEST(CqnMultiDocTemplate, EveryFailureClearsBusyAndGivesThePreviousFrameBack) {
    struct Case {
        const char* name;
        void (*fail)(FakeTemplateHost&);
        const char* path;
        std::vector<std::string> log;
    };
    // The clean-up depends on how far the call came. A failed document leaves nothing to undo, a
    // failed frame has the document deleted, and a later failure destroys the frame with no
    // separate delete of the document. The message belongs to the first two cases only. The active
    // frame is given back wherever CreateNewFrame had already changed it.
    const Case cases[] = {
        {"document",
         [](FakeTemplateHost& h) { h.documentOk = false; },
         "/a",
         {"document", "message 61700"}},
        {"frame",
         [](FakeTemplateHost& h) { h.frameOk = false; },
         "/a",
         {"document", "frame", "message 61700", "deleteDocument", "restoreActive"}},
        {"open",
         [](FakeTemplateHost& h) { h.openOk = false; },
         "/a",
         {"document", "frame", "wait", "open /a into the document", "endWait", "destroyFrame",
          "restoreActive"}},
        {"new",
         [](FakeTemplateHost& h) { h.newOk = false; },
         nullptr,
         {"document", "frame", "title T", "new", "destroyFrame", "restoreActive"}},
    };
    for (const Case& c : cases) {
        FakeTemplateHost host;
        c.fail(host);
        CqnMultiDocTemplate docTemplate(host);
        // A null path becomes an empty DocumentOpen, which makes the template start a new document
        // instead of opening a file.
        EXPECT_EQ(docTemplate.OpenDocumentFile(
                      c.path != nullptr ? host.OpenOf(c.path) : CqnMultiDocTemplate::DocumentOpen(),
                      true, false, "T"),
                  nullptr)
            << c.name;
        EXPECT_EQ(host.log, c.log) << c.name;
        EXPECT_EQ(host.busyDepth, 0) << c.name;
        EXPECT_EQ(host.active, kPreviousFrame) << c.name;
    }
}

TEST(CqnMultiDocTemplate, AnEmptyDocumentIsTitledOrCountedAsUntitled) {
    FakeTemplateHost host;
    CqnMultiDocTemplate docTemplate(host, "Untitled-EJ");
    // False as the second argument marks the document embedded and updates it hidden. False as the
    // third uses the given title, so the untitled count stays at 0.
    EXPECT_EQ(docTemplate.OpenDocumentFile({}, false, false, "Web"), kDocument);
    EXPECT_EQ(host.log, (std::vector<std::string>{"document", "frame", "title Web", "embedded",
                                                  "new", "update hidden"}));
    EXPECT_EQ(docTemplate.GetUntitledCount(), 0);

    host.log.clear();
    // True as the third argument leaves the given title unused and counts the document instead;
    // the count, 1 and then 2, is the number at the end of UntitledTitle().
    EXPECT_EQ(docTemplate.OpenDocumentFile({}, true, true, "ignored"), kDocument);
    EXPECT_EQ(host.log, (std::vector<std::string>{"document", "frame", "new", "update visible"}));
    EXPECT_EQ(docTemplate.GetUntitledCount(), 1);
    EXPECT_EQ(docTemplate.UntitledTitle(), "Untitled-EJ1");
    docTemplate.OpenDocumentFile({}, true, true, nullptr);
    EXPECT_EQ(docTemplate.UntitledTitle(), "Untitled-EJ2");
}

}  // namespace
