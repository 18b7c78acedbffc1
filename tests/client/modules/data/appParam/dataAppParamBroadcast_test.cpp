// The frame-map walks: the window limit, the child-frame lists and the
// dictionary broadcasts in single- and multi-server mode.
#include <gtest/gtest.h>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/docParam/dataDocParamJE.h"
#include "client/modules/data/fakeDocParamAppLink.h"
#include "components/mtbridge/mtBridgeScriptedEngine.h"
#include "support/fakeQuorinAppServices.h"
#include "support/fakeQuorinFrames.h"

namespace {

using testsupport::FakeChildFrame;

// Records the broadcasts a document receives into a shared log.
template <class Base>
class RecordingDocParam : public Base {
  public:
    // The log is held by reference and shared by several documents, so it must outlive them all.
    RecordingDocParam(FakeDocParamAppLink& link, std::string name, std::vector<std::string>& log)
        : Base(link, nullptr), name_(std::move(name)), log_(log) {}

    int RefreshDict() override {
        log_.push_back(name_ + " refresh");
        return 1;
    }
    // The entry joins the two flags without a blank: "je check 11 10 3" means engine code 11,
    // readOnly 1, sendDefinedWords 0 and message mask 3. A null engine is logged as 0.
    int CheckDict(CmtBridgeBase* engine, int readOnly, int sendDefinedWords,
                  int messageMask) override {
        log_.push_back(name_ + " check " +
                       std::to_string(engine != nullptr ? engine->GetResultCode() : 0) + " " +
                       std::to_string(readOnly) + std::to_string(sendDefinedWords) + " " +
                       std::to_string(messageMask));
        // An unusual value, so that a test can tell the document's own result from a plain 0 or 1
        // when CheckDictAll hands it back.
        return 5;
    }

  private:
    std::string name_;
    std::vector<std::string>& log_;
};

// An engine told apart by its result code.
class TaggedEngine : public CmtBridgeScriptedEngine {
  public:
    explicit TaggedEngine(int tag) : tag_(tag) {}
    int GetResultCode() const override { return tag_; }

  private:
    int tag_;
};

// Three documents hang on three windows: an EJ and a JE child frame, and the reverse-translation
// window with a JE document. Each has an engine with its own tag (10, 11, 12), so a log entry
// shows which engine went to which document.
class Broadcast : public ::testing::Test {
  protected:
    Broadcast() {
        ej.engine = &engineEJ;
        je.engine = &engineJE;
        // The engine sits at index 1 because the reverse-translation window holds a JE document,
        // and direction 1 is the one asked for.
        verifyMgr.engines[1] = &engineVerify;
        app.verifyTranMgr = &verifyMgr;
        param.SetAppServices(&app);
        param.SetDocParam(&ej,
                          std::make_unique<RecordingDocParam<CdataDocParamEJ>>(link, "ej", log));
        param.SetDocParam(&je,
                          std::make_unique<RecordingDocParam<CdataDocParamJE>>(link, "je", log));
        param.SetDocParam(
            &verify, std::make_unique<RecordingDocParam<CdataDocParamJE>>(link, "verify", log));
        param.SetActiveFrame(&je);
    }
    // Gives a sorted copy, so that the tests with several receivers do not depend on the order in
    // which the frames are walked.
    std::vector<std::string> Sorted() {
        std::vector<std::string> out = log;
        std::sort(out.begin(), out.end());
        return out;
    }

    // Members are destroyed in reverse order. Since param is declared last, its documents go
    // first, while the link and the log they refer to still exist.
    FakeDocParamAppLink link;
    std::vector<std::string> log;
    TaggedEngine engineEJ{10};
    TaggedEngine engineJE{11};
    TaggedEngine engineVerify{12};
    FakeChildFrame ej;
    FakeChildFrame je;
    FakeChildFrame verify{CquorinFrameWndApi::kVerifyTranWindow};
    testsupport::FakeVerifyTranMgr verifyMgr;
    testsupport::FakeQuorinAppServices app;
    CdataAppParam param;
};

TEST_F(Broadcast, SingleServerReachesOnlyTheActiveDocumentWhateverTheDirection) {
    // Direction 0 is asked for while the active document is a JE one; it is reached all the same,
    // and the EJ document is not.
    param.RefreshDictAll(0);
    EXPECT_EQ(log, (std::vector<std::string>{"je refresh"}));
    log.clear();
    EXPECT_EQ(param.CheckDictAll(0, 3), 5);
    EXPECT_EQ(log, (std::vector<std::string>{"je check 11 10 3"}));

    // Without an active frame there is nobody to reach in this mode: the check returns 0 and
    // nothing is logged, even for direction -1, which stands for both directions.
    param.SetActiveFrame(nullptr);
    log.clear();
    param.RefreshDictAll(-1);
    EXPECT_EQ(param.CheckDictAll(-1, 3), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(Broadcast, MultiServerReachesEveryDocumentOfTheDirectionWithItsWindowsEngine) {
    app.multiServer = true;
    // Direction 1 takes in the child frame and the reverse-translation window, as both hold JE
    // documents, and passes over the EJ one.
    param.RefreshDictAll(1);
    EXPECT_EQ(Sorted(), (std::vector<std::string>{"je refresh", "verify refresh"}));
    log.clear();
    param.CheckDictAll(-1, -1);
    // The work window checks with the reverse-translation engine of its
    // parameters' direction.
    EXPECT_EQ(Sorted(), (std::vector<std::string>{"ej check 10 10 -1", "je check 11 10 -1",
                                                  "verify check 12 10 -1"}));
    // The manager was asked a single time over both broadcasts, so the refresh needs no engine
    // from it.
    EXPECT_EQ(verifyMgr.calls, (std::vector<std::string>{"GetEngine(1)"}));

    // A window without an engine is left out.
    log.clear();
    // Two ways of having no engine are tried together: the EJ frame loses its own, and the
    // reverse-translation window loses the manager that supplied it. Only the JE document is left
    // to be checked.
    ej.engine = nullptr;
    app.verifyTranMgr = nullptr;
    param.CheckDictAll(-1, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"je check 11 10 0"}));
}

TEST_F(Broadcast, ChildFrameListsLeaveTheWorkWindowOut) {
    // The test needs no more than a distinct address to compare. The pointer does not lead to a
    // real document and must not be dereferenced.
    CquorinDoc* const document = reinterpret_cast<CquorinDoc*>(&log);
    ej.document = document;
    // The null entry put in beforehand shows that the call replaces the contents of the vector
    // instead of adding to them.
    std::vector<CquorinChildFrameApi*> frames{nullptr};
    param.GetChildFrames(&frames);
    // Both lists are sorted by address, since the walk promises no order that the test could rely
    // on.
    std::sort(frames.begin(), frames.end());
    std::vector<CquorinChildFrameApi*> expected{&ej, &je};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(frames, expected);

    // Only the EJ frame was given a document, so one entry remains: the two old nulls are dropped
    // and the JE frame adds nothing.
    std::vector<CquorinDoc*> documents{nullptr, nullptr};
    param.GetChildFrameDocuments(&documents);
    EXPECT_EQ(documents, (std::vector<CquorinDoc*>{document}));
}

TEST(CanOpenMoreFrames, LimitCountsVisibleChildFramesPerDirection) {
    FakeDocParamAppLink link;
    FakeChildFrame a;
    FakeChildFrame b;
    FakeChildFrame hidden;
    // The hidden frame is the only JE child frame, so direction 1 has no frame that counts towards
    // the limit.
    hidden.visible = false;
    FakeChildFrame verify{CquorinFrameWndApi::kVerifyTranWindow};
    CdataAppParam param;
    param.SetDocParam(&a, std::make_unique<CdataDocParamEJ>(link, nullptr));
    param.SetDocParam(&b, std::make_unique<CdataDocParamEJ>(link, nullptr));
    param.SetDocParam(&hidden, std::make_unique<CdataDocParamJE>(link, nullptr));
    param.SetDocParam(&verify, std::make_unique<CdataDocParamJE>(link, nullptr));

    // A limit of -1 means no limit.
    param.Engine().multiBootMax = -1;
    EXPECT_EQ(param.CanOpenMoreFrames(0), 1);
    // With a limit of 2, the frames a and b use up direction 0. Direction 1 counts none, as its
    // frame is hidden and the other window is no child frame. Direction -1 counts both directions
    // together and is full with the same two.
    param.Engine().multiBootMax = 2;
    EXPECT_EQ(param.CanOpenMoreFrames(0), 0);
    EXPECT_EQ(param.CanOpenMoreFrames(1), 1);
    EXPECT_EQ(param.CanOpenMoreFrames(-1), 0);
    // A limit of 0 refuses even a direction in which nothing is counted yet.
    param.Engine().multiBootMax = 0;
    EXPECT_EQ(param.CanOpenMoreFrames(1), 0);
}

// Only translating child frames of the direction count; the reverse-
// translation window never does.
TEST(CanStartTranslation, LimitCountsTranslatingChildFramesPerDirection) {
    FakeDocParamAppLink link;
    FakeChildFrame ej1;
    FakeChildFrame ej2;
    FakeChildFrame je;
    FakeChildFrame verify{CquorinFrameWndApi::kVerifyTranWindow};
    // One child frame in each direction is translating. The idle ej2 and the busy
    // reverse-translation window are there to show that they are not counted.
    ej1.translating = true;
    je.translating = true;
    verify.translating = true;
    CdataAppParam param;
    param.SetDocParam(&ej1, std::make_unique<CdataDocParamEJ>(link, nullptr));
    param.SetDocParam(&ej2, std::make_unique<CdataDocParamEJ>(link, nullptr));
    param.SetDocParam(&je, std::make_unique<CdataDocParamJE>(link, nullptr));
    param.SetDocParam(&verify, std::make_unique<CdataDocParamJE>(link, nullptr));

    param.Engine().multiTranMax = -1;
    EXPECT_EQ(param.CanStartTranslation(0), 1);
    // Each direction already has its one translation, ej1 or je, so a limit of 1 is reached in
    // both.
    param.Engine().multiTranMax = 1;
    EXPECT_EQ(param.CanStartTranslation(0), 0);
    EXPECT_EQ(param.CanStartTranslation(1), 0);
    // Each direction alone has one of two places taken and may start another. Taken together by
    // -1, ej1 and je make two, and the limit is reached. Had the reverse-translation window
    // counted, direction 1 would be full as well.
    param.Engine().multiTranMax = 2;
    EXPECT_EQ(param.CanStartTranslation(0), 1);
    EXPECT_EQ(param.CanStartTranslation(1), 1);
    EXPECT_EQ(param.CanStartTranslation(-1), 0);
    param.Engine().multiTranMax = 0;
    EXPECT_EQ(param.CanStartTranslation(1), 0);
}

}  // namespace
