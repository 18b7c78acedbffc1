// Printing of a document window under a display (the test starts Xvfb),
// against a real settings object: a document opened from a file is printed
// into PDF files that pdftotext reads back page by page (header, footer,
// sentence numbers, both columns, one side only); a job that cannot fit the
// page says why and writes nothing; the preview opens from its command with
// the view's printing flag set and clears it when closed; the page setup
// dialog stores an edited copy only when its margins fit.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <memory>
#include <string>

#include "client/doc/fakeDocHost.h"
#include "client/doc/quorinDoc.h"
#include "client/modules/data/appParam/dataAppParamDocLink.h"
#include "client/modules/data/appParamFixture.h"
#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/file/fileOpenRequest.h"
#include "client/quorinCommandIds.h"
#include "client/view/print/printLayout.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinView.h"
#include "client/wx/app/expWorkbook.h"
#include "client/wx/app/quorinCommandPosterWx.h"
#include "client/wx/app/quorinDocuments.h"
#include "client/wx/documentAreaFixture.h"
#include "client/wx/print/filePrintPageSetupDlg.h"
#include "client/wx/print/quorinDocPrinting.h"
#include "client/wx/view/quorinDocPage.h"
#include "client/wx/view/quorinViewWnd.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/wx/commandIdWx.h"
#include "support/fakeViewEnv.h"
#include "support/runProgram.h"
#include "support/windowPicture.h"
#include "support/windowTest.h"

namespace {

class PrintEnv : public FakeViewEnv {
  public:
    CdataAppParam* GetAppParam() override { return app; }
    CdataAppParam* app = nullptr;
};

// The text of one page of the PDF, or of all pages with page 0.
std::string PdfText(const std::string& pdf, int page) {
    std::vector<std::string> args = {"/usr/bin/pdftotext", "-layout"};
    if (page > 0) {
        args.insert(args.end(), {"-f", std::to_string(page), "-l", std::to_string(page)});
    }
    args.insert(args.end(), {pdf, "-"});
    std::string out;
    EXPECT_EQ(testsupport::RunProgram(args, &out), 0) << pdf;
    return out;
}

// The line holding needle, without its leading spaces.
std::string LineWith(const std::string& text, const std::string& needle) {
    const size_t at = text.find(needle);
    if (at == std::string::npos) {
        return {};
    }
    const size_t start = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
    const size_t end = text.find('\n', at);
    std::string line = text.substr(start, end - start);
    return line.substr(std::min(line.find_first_not_of(' '), line.size()));
}

int PdfPages(const std::string& pdf) {
    std::string out;
    EXPECT_EQ(testsupport::RunProgram({"/usr/bin/pdfinfo", pdf}, &out), 0);
    const size_t at = out.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + 6);
}

class PrintTest : public DocumentAreaFixture<PrintEnv> {
  protected:
    void SetUp() override {
        DocumentAreaFixture::SetUp();
        env.app = app.get();

        // Thirty sentences in three paragraphs; every fifth one translated.
        std::string text;
        for (int s = 1; s <= 30; ++s) {
            text += "Sentence " + std::to_string(s) + " talks about printing pairs.";
            text += s % 10 == 0 ? "\n" : " ";
        }
        ASSERT_EQ(plat::ReplaceFileContents(root + "R&D notes.txt", text), 0);
        DfileOpenRequest request;
        request.path = root + "R&D notes.txt";
        request.kind = filekind::kText;
        CquorinDoc* doc = documents->Open(0, &request, true);
        ASSERT_NE(doc, nullptr);
        window = documents->Windows().front();
        CdataNBase* store = Pane().GetStore();
        for (int s = 5; s <= 30; s += 5) {
            const std::string translation =
                plat::Sjis("訳文") + std::to_string(s) + plat::Sjis("です。");
            store->SetText(store->SentNoToIndex(s), nstore::Side::kTarget, translation.c_str(),
                           nstore::ListMode::kElements, 1, 0);
        }
        CdataPrintInfo& print = app->Print();
        print.m_nType = kPrintTwoColumns;
        print.m_nSentNum = 1;
        print.m_nBorder = 1;
        print.m_strHeader = "&p/&P|&T|\\|x\\|";
        print.m_strFooter = "||&f";
        print.m_nMarginTop = print.m_nMarginBottom = 100;
        pdf = root + "out.pdf";
    }
    CquorinEdit& Pane() { return *window->Page().View()->Core().GetActivePane(); }
    CquorinDocPrinting& Printing() { return window->Page().Printing(); }
    bool IsPrinting() { return window->Page().View()->Core().Snapshot().printing; }

    CquorinDocWindow* window = nullptr;
    std::string pdf;
};

TEST_F(PrintTest, TwoColumnsPrintPageByPageWithHeaderFooterAndNumbers) {
    ASSERT_TRUE(Printing().PrintToPdf(pdf));
    EXPECT_FALSE(IsPrinting()) << "the printing flag goes with the job";
    const int pages = PdfPages(pdf);
    ASSERT_GE(pages, 2) << "a hundred millimetres of margins leave a few lines a page";
    const std::string total = "/" + std::to_string(pages);
    const std::string first = PdfText(pdf, 1);
    EXPECT_NE(first.find("1" + total), std::string::npos) << first;
    EXPECT_NE(first.find("R&D notes"), std::string::npos) << "the title, not a date, from &T";
    EXPECT_EQ(first.find("R&D notes.txt  "), std::string::npos);
    EXPECT_NE(first.find("|x|"), std::string::npos) << "escaped bars print as bars";
    EXPECT_NE(first.find("R&D notes.txt"), std::string::npos) << "the footer's &f";
    EXPECT_NE(first.find("Sentence 1 talks"), std::string::npos);
    EXPECT_EQ(LineWith(first, "Sentence 1 talks").rfind("1 ", 0), 0u)
        << "the sentence number starts the line\n"
        << first;
    const std::string last = PdfText(pdf, pages);
    EXPECT_NE(last.find(std::to_string(pages) + total), std::string::npos) << last;
    EXPECT_NE(last.find("Sentence 30 talks"), std::string::npos) << last;
    EXPECT_NE(last.find("訳文30です。"), std::string::npos) << "the translation column";
    // Every sentence printed once, in order.
    const std::string all = PdfText(pdf, 0);
    size_t at = 0;
    for (int s = 1; s <= 30; ++s) {
        const size_t found = all.find("Sentence " + std::to_string(s) + " talks", at);
        ASSERT_NE(found, std::string::npos) << s;
        at = found;
    }
}

// The file is written as a save is, through no name beside it that a
// member of a team's folder could have made a link to a file of the user's.
TEST_F(PrintTest, APdfIsNeverWrittenThroughALinkBesideIt) {
    ASSERT_EQ(plat::ReplaceFileContents(root + "mine.txt", "mine"), 0);
    std::filesystem::create_symlink(root + "mine.txt", pdf + ".part");
    ASSERT_TRUE(Printing().PrintToPdf(pdf));
    EXPECT_GE(PdfPages(pdf), 2);
    std::string mine;
    ASSERT_EQ(plat::ReadWholeFile(root + "mine.txt", &mine), 0);
    EXPECT_TRUE(mine == "mine") << "the user's file was written through the link";
}

TEST_F(PrintTest, SourceOnlyLeavesTheTranslationOut) {
    app->Print().m_nType = kPrintSourceOnly;
    ASSERT_TRUE(Printing().PrintToPdf(pdf));
    const std::string all = PdfText(pdf, 0);
    EXPECT_NE(all.find("Sentence 12 talks"), std::string::npos);
    EXPECT_EQ(all.find("訳文"), std::string::npos);
}

TEST_F(PrintTest, AJobThatCannotFitSaysWhyAndWritesNothing) {
    app->Print().m_nMarginLeft = 80;
    app->Print().m_nMarginRight = 80;
    EXPECT_FALSE(Printing().PrintToPdf(pdf));
    app->Print().m_nMarginLeft = app->Print().m_nMarginRight = 10;
    app->Print().m_lfFont.lfHeight = -900;
    EXPECT_FALSE(Printing().PrintToPdf(pdf));
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_FALSE(IsPrinting());
    const auto messages = env.messages.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].id, 40702u);
    EXPECT_NE(plat::Utf8FromSjis(messages[1].text).find("大きすぎる"), std::string::npos);
}

TEST_F(PrintTest, PreviewOpensFromItsCommandAndClearsTheFlagWhenClosed) {
    wxCommandEvent preview(wxEVT_MENU, platwx::WxIdFromCommand(kCmdPrintPreview));
    preview.SetEventObject(frame);
    window->GetEventHandler()->ProcessEventLocally(preview);
    wxFrame* shown = Printing().PreviewFrame();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(IsPrinting());
    shown->SetSize(800, 900);
    for (int i = 0; i < 20; ++i) {
        wxYield();
    }
    const int ink =
        testsupport::SaveWindowPicture(shown, std::string(PRINT_PICTURES) + "/preview.png");
    EXPECT_GT(ink, 5000) << "the page and its text are drawn";
    Printing().ClosePreview();
    Settle();
    EXPECT_EQ(Printing().PreviewFrame(), nullptr);
    EXPECT_FALSE(IsPrinting());
}

TEST_F(PrintTest, PageSetupStoresOnlyMarginsThatFit) {
    const std::string header = app->Print().m_strHeader;
    CfilePrintPageSetupDlg dialog(*app, &env.msgApi, QuorinPrintData(), frame);
    dialog.Show();
    for (int i = 0; i < 10; ++i) {
        wxYield();
    }
    EXPECT_GT(
        testsupport::SaveWindowPicture(&dialog, std::string(PRINT_PICTURES) + "/pagesetup.png"),
        2000);
    EXPECT_TRUE(dialog.TypeButton(kPrintTwoColumns)->GetValue());
    dialog.TypeButton(kPrintSourceOnly)->SetValue(true);
    wxCommandEvent chosen(wxEVT_RADIOBUTTON, dialog.TypeButton(kPrintSourceOnly)->GetId());
    dialog.TypeButton(kPrintSourceOnly)->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_FALSE(dialog.SentenceNumbers()->IsEnabled()) << "numbers only in two columns";
    dialog.HeaderEdit()->ChangeValue("&p");
    dialog.MarginLeft()->SetValue(150);
    EXPECT_EQ(dialog.ApplyOk(), EprintSetupOutcome::kMarginsWide);
    EXPECT_EQ(app->Print().m_strHeader, header) << "a refused copy changes nothing";
    ASSERT_FALSE(env.messages.Messages().empty());
    EXPECT_EQ(env.messages.Messages().back().id, 40702u);
    dialog.MarginLeft()->SetValue(20);
    dialog.SizeBox()->SetValue("0");
    const int height = app->Print().m_lfFont.lfHeight;
    EXPECT_EQ(dialog.ApplyOk(), EprintSetupOutcome::kStored);
    EXPECT_EQ(app->Print().m_strHeader, "&p");
    EXPECT_EQ(app->Print().m_nMarginLeft, 20);
    EXPECT_EQ(app->Print().m_nType, kPrintSourceOnly);
    EXPECT_EQ(app->Print().m_lfFont.lfHeight, height) << "size 0 keeps the font's height";
    dialog.Hide();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return testsupport::RunWithToolkit(argc, argv, [](int, char**) { return RUN_ALL_TESTS(); });
}
