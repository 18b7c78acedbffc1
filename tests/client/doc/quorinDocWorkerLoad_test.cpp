// A document's open reads and splits its file on a worker: 中止 (or the
// program's end) stops it, and then nothing opens, nothing changes and
// nothing is said; the read's questions are asked on the window's thread.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>

#include "client/doc/quorinDocOpenRead.h"
#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/data/io/dataNIo.h"
#include "client/modules/file/fileOpenRequest.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "docFixture.h"
#include "support/stoppingProgressRunner.h"

namespace {

using Stop = testsupport::ProgressStop;
using TestRunner = testsupport::StoppingProgressRunner;

class DocWorkerLoad : public DocTest {
  protected:
    // Prose long enough that a sanitized read and split of it takes well
    // over the time a stop needs to land.
    static std::string LongText() {
        std::string text;
        for (int i = 0; text.size() < (4u << 20); ++i) {
            text += "The committee approved item " + std::to_string(i) +
                    " after a short discussion. It was noted in the minutes.";
            text += i % 5 == 4 ? "\r\n" : " ";
        }
        return text;
    }
    static std::string LongPairs() {
        std::string text;
        for (int i = 0; i < 200000; ++i) {
            text += "\"Sentence " + std::to_string(i) + ".\",\"" + plat::Sjis("文。") + "\"\r\n";
        }
        return text;
    }
};

TEST_F(DocWorkerLoad, AStoppedOpenChangesNothingAndSaysNothing) {
    struct Case {
        const char* name;
        int kind;
        Stop when;
    };
    const Case cases[] = {
        {"long.txt", filekind::kText, Stop::BeforeTheWork},
        {"long.txt", filekind::kText, Stop::AtTheFirstNote},
        {"long.csv", filekind::kCsv, Stop::AtTheFirstNote},
    };
    Write("long.txt", LongText());
    Write("long.csv", LongPairs());
    Add("Kept sentence.", plat::Sjis("残る文。"));
    const std::string before = Contents(store());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(static_cast<int>(c.when)));
        messages.Clear();
        TestRunner runner(c.when);
        EXPECT_EQ(doc().OnOpenDocument(OpenOf(File(c.name), c.kind)),
                  CcmdDocumentApi::kDocOpenStopped);
        EXPECT_EQ(runner.Runs(), 1);
        EXPECT_EQ(Contents(store()), before);
        EXPECT_EQ(window->view.cleared, 0);
        EXPECT_EQ(MessageIds(), std::vector<unsigned>{});
        EXPECT_TRUE(doc().GetTitle() == "doc1");
    }
}

// The read's question (the pair text has no pair markers) is shown by the
// window's thread while the worker waits, and its answer goes back to the
// read; the read's last status note reaches the status line at the end.
TEST_F(DocWorkerLoad, TheReadsQuestionIsAskedOnTheWindowsThread) {
    Write("lines.txt", "First line.\r\n" + plat::Sjis("一行目。") + "\r\n");
    const std::thread::id windowThread = std::this_thread::get_id();
    struct ThreadDisplay : CmsgDisplay {
        CmsgDisplay* inner = nullptr;
        std::vector<std::thread::id> threads;
        int Show(const CmsgMessage& message) override {
            threads.push_back(std::this_thread::get_id());
            return inner->Show(message);
        }
    } display;
    display.inner = &messages;
    msgApi.SetDisplay(display);
    messages.ScriptAnswers({kMsgAnswerNo});
    TestRunner runner(Stop::Never);
    EXPECT_EQ(doc().OnOpenDocument(OpenOf(File("lines.txt"), filekind::kPairText)), 1);
    msgApi.SetDisplay(messages);
    EXPECT_EQ(runner.Runs(), 1);
    EXPECT_EQ(store().GetSentCount(), 1) << Contents(store());
    ASSERT_EQ(MessageIds().size(), 2u);
    EXPECT_EQ(MessageIds().front(), 40002u);
    EXPECT_EQ(messages.Messages().back().style, kMsgStyleStatus);
    EXPECT_EQ(messages.UnscriptedQuestions(), 0u);
    EXPECT_EQ(display.threads, std::vector<std::thread::id>(2, windowThread));
}

// A read started before the document's window exists runs on its own and
// is joined by the document's open: its question waits for the join and is
// asked by the document's service, not the one the read started with.
TEST_F(DocWorkerLoad, AReadStartedEarlyIsJoinedByTheDocumentsOpen) {
    Write("lines.txt", "First line.\r\n" + plat::Sjis("一行目。") + "\r\n");
    CmsgRecordingDisplay early;
    CmsgApi earlyApi(early);
    messages.ScriptAnswers({kMsgAnswerNo});
    TestRunner runner(Stop::Never);
    const DfileOpenRequest request = OpenOf(File("lines.txt"), filekind::kPairText);
    std::unique_ptr<CquorinDocOpenRead> started = CquorinDocOpenRead::Start(
        doc().GetAppParam(), doc().GetDirection(), request, filekind::kPairText, earlyApi);
    ASSERT_NE(started, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(messages.Messages().size(), 0u);
    EXPECT_EQ(doc().OnOpenDocument(request, filekind::kPairText, std::move(started)), 1);
    EXPECT_EQ(runner.Runs(), 1);
    EXPECT_EQ(store().GetSentCount(), 1) << Contents(store());
    ASSERT_FALSE(MessageIds().empty());
    EXPECT_EQ(MessageIds().front(), 40002u);
    EXPECT_EQ(messages.UnscriptedQuestions(), 0u);
    EXPECT_TRUE(early.Messages().empty());
}

// Files of pairs are read as themselves, texts and Office or PDF documents
// as text; a native file and the kinds the open refuses are not read on the
// worker, and an Office document waits for its conversion.
TEST_F(DocWorkerLoad, TheWorkerReadsPairsAndTextsOnly) {
    const std::pair<int, int> kinds[] = {
        {filekind::kPairText, filekind::kPairText},
        {filekind::kCsv, filekind::kCsv},
        {filekind::kTmx, filekind::kTmx},
        {filekind::kText, filekind::kText},
        {filekind::kWord, filekind::kText},
        {filekind::kPdf, filekind::kText},
        {filekind::kRtf, filekind::kText},
        {filekind::kNative, 0},
        {filekind::kNative3, 0},
        {filekind::kHtml, 0},
        {filekind::kSourceText, 0},
        {filekind::kTranslationText, 0},
        {filekind::kWorkFile, 0},
    };
    for (const auto& [kind, readAs] : kinds) {
        EXPECT_EQ(WorkerReadKind(doc().GetAppParam(), kind), readAs) << kind;
    }
    Write("letter.docx", "not converted yet");
    DfileOpenRequest request = OpenOf(File("letter.docx"), filekind::kWord);
    EXPECT_TRUE(IsStillToConvert(request, filekind::kWord));
    EXPECT_EQ(CquorinDocOpenRead::Start(doc().GetAppParam(), doc().GetDirection(), request,
                                        filekind::kWord, msgApi),
              nullptr);
    EXPECT_EQ(CquorinDocOpenRead::Start(doc().GetAppParam(), doc().GetDirection(),
                                        OpenOf(File("letter.docx"), filekind::kHtml),
                                        filekind::kHtml, msgApi),
              nullptr);
    Write("letter.txt", "Converted text. It has two sentences.\r\n");
    request.source = File("letter.txt");
    EXPECT_FALSE(IsStillToConvert(request, filekind::kWord));
    TestRunner runner(Stop::Never);
    const std::unique_ptr<CquorinDocOpenRead> converted = CquorinDocOpenRead::Start(
        doc().GetAppParam(), doc().GetDirection(), request, filekind::kWord, msgApi);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->Join(msgApi), 2);
}

}  // namespace
