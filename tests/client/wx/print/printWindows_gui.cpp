// Printing of a document window under a display (the test starts Xvfb),
// against a real settings object: a document opened from a file is printed
// into PDF files that pdftotext reads back page by page (header, footer,
// sentence numbers, both columns, one side only), as the print dialog's file
// printer would have sent them (its pages and format), never over a link or
// fifo a member of a team's folder planted; a job that cannot fit the page
// says why and writes nothing; the preview opens from its command with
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

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/doc/fakeDocHost.h"
#include "client/doc/quorinDoc.h"
#include "client/modules/data/appParam/dataAppParamDocLink.h"
#include "client/modules/data/appParamFixture.h"
#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/file/fileOpenRequest.h"
#include "client/seams/quorinCommandIds.h"
#include "client/view/print/printLayout.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinView.h"
#include "client/wx/app/expWorkbook.h"
#include "client/wx/app/quorinCommandPosterWx.h"
#include "client/wx/app/quorinDocuments.h"
#include "client/wx/documentAreaFixture.h"
#include "client/wx/print/filePrintPageSetupDlg.h"
#include "client/wx/print/quorinDocPrinting.h"
#include "client/wx/print/quorinPrintout.h"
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
    // What the print dialog's file printer would have sent, written by the
    // program on the program's paper.
    bool PrintFile(const std::string& path,
                   platwx::PrintFileFormat format = platwx::PrintFileFormat::kPdf,
                   std::vector<std::pair<int, int>> pages = {}) {
        platwx::PrintFileChoice choice;
        choice.path = path;
        choice.format = format;
        choice.pages = std::move(pages);
        return PrintFile(choice);
    }
    bool PrintFile(const platwx::PrintFileChoice& choice) {
        return Printing().PrintToFile(choice, PrintPaperMm(QuorinPrintData()));
    }
    CquorinDocPrinting& Printing() { return window->Page().Printing(); }
    bool IsPrinting() { return window->Page().View()->Core().Snapshot().printing; }

    CquorinDocWindow* window = nullptr;
    std::string pdf;
};

TEST_F(PrintTest, TwoColumnsPrintPageByPageWithHeaderFooterAndNumbers) {
    ASSERT_TRUE(PrintFile(pdf));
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
    ASSERT_TRUE(PrintFile(pdf));
    EXPECT_GE(PdfPages(pdf), 2);
    std::string mine;
    ASSERT_EQ(plat::ReadWholeFile(root + "mine.txt", &mine), 0);
    EXPECT_TRUE(mine == "mine") << "the user's file was written through the link";
}

// In a team's folder a member may have put a link to a file of the user's,
// or a fifo nobody reads, at the name the user prints to: the print is
// refused with the failed save's message naming the file and the reason,
// the file the link names keeps its bytes and the fifo holds nothing up.
TEST_F(PrintTest, APrintOverAMembersLinkOrFifoIsRefusedAsASaveIs) {
    const std::string team = root + "team/";
    std::filesystem::create_directory(team);
    // The team's group may write it: a group not the user's own, or, where
    // the test may not give it one, every user.
    std::filesystem::permissions(team, std::filesystem::perms(02775));
    if (::chown(team.c_str(), static_cast<uid_t>(-1), ::getegid() + 1) != 0) {
        std::filesystem::permissions(team, std::filesystem::perms(02777));
    }
    ASSERT_EQ(plat::ReplaceFileContents(root + "important.txt", "mine"), 0);
    struct Case {
        const char* name;
        std::function<void(const std::string&)> plant;
        const char* reason;
    };
    const Case cases[] = {
        {"link.pdf",
         [&](const std::string& at) {
             std::filesystem::create_symlink(root + "important.txt", at);
         },
         "シンボリックリンクなので"},
        {"fifo.pdf", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         "ファイルではありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = team + c.name;
        c.plant(target);
        EXPECT_FALSE(PrintFile(target));
        EXPECT_FALSE(IsPrinting());
        const auto messages = env.messages.Messages();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back().id, 40230u);
        const std::string text = plat::Utf8FromSjis(messages.back().text);
        EXPECT_NE(text.find(target), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    }
    std::string mine;
    ASSERT_EQ(plat::ReadWholeFile(root + "important.txt", &mine), 0);
    EXPECT_TRUE(mine == "mine") << "the user's file was written through the link";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(team), {}), 2)
        << "no temporary file is left beside them";
}

// The pages and the format the dialog's file printer was given.
TEST_F(PrintTest, TheChosenPagesAndFormatAreWhatTheFileHolds) {
    ASSERT_TRUE(PrintFile(pdf));
    const int pages = PdfPages(pdf);
    ASSERT_GE(pages, 3);
    ASSERT_TRUE(PrintFile(pdf, platwx::PrintFileFormat::kPdf, {{2, 3}, {pages, pages + 5}}));
    EXPECT_EQ(PdfPages(pdf), 3);
    const std::string total = "/" + std::to_string(pages);
    EXPECT_NE(PdfText(pdf, 1).find("2" + total), std::string::npos) << PdfText(pdf, 1);
    EXPECT_NE(PdfText(pdf, 3).find(std::to_string(pages) + total), std::string::npos);
    const struct {
        platwx::PrintFileFormat format;
        const char* starts;
    } formats[] = {{platwx::PrintFileFormat::kPostScript, "%!PS"},
                   {platwx::PrintFileFormat::kSvg, "<?xml"}};
    for (const auto& f : formats) {
        const std::string out = root + "out." + (f.starts[0] == '%' ? "ps" : "svg");
        ASSERT_TRUE(PrintFile(out, f.format));
        std::string bytes;
        ASSERT_EQ(plat::ReadWholeFile(out, &bytes), 0);
        EXPECT_EQ(bytes.rfind(f.starts, 0), 0u) << out;
        if (f.format == platwx::PrintFileFormat::kPostScript) {
            EXPECT_NE(bytes.find("%%Pages: " + std::to_string(pages)), std::string::npos);
        }
    }
}

// The dialog's copies, collate, reverse, odd or even sheets and pages per
// sheet shape the file as they would a printer's paper; a choice the file
// cannot take, or one that leaves no sheet, is refused before anything is
// written, in a box that names the choice and what to do.
TEST_F(PrintTest, TheDialogsChoicesShapeTheFile) {
    ASSERT_TRUE(PrintFile(pdf));
    const int pages = PdfPages(pdf);
    ASSERT_GE(pages, 3);
    const std::string total = "/" + std::to_string(pages);
    platwx::PrintFileChoice choice;
    choice.path = pdf;
    choice.copies = 2;
    choice.collate = false;
    choice.reverse = true;
    ASSERT_TRUE(PrintFile(choice));
    ASSERT_EQ(PdfPages(pdf), 2 * pages);
    EXPECT_NE(PdfText(pdf, 1).find(std::to_string(pages) + total), std::string::npos)
        << "the last page first";
    EXPECT_EQ(PdfText(pdf, 1), PdfText(pdf, 2)) << "each page twice in a row";
    EXPECT_NE(PdfText(pdf, 2 * pages).find("1" + total), std::string::npos);

    choice = platwx::PrintFileChoice();
    choice.path = pdf;
    choice.pagesPerSheet = 2;
    choice.sheetSet = 2;  // odd sheets
    ASSERT_TRUE(PrintFile(choice));
    EXPECT_EQ(PdfPages(pdf), ((pages + 1) / 2 + 1) / 2);
    const std::string sheet = PdfText(pdf, 1);
    EXPECT_NE(sheet.find("1" + total), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("2" + total), std::string::npos) << "two pages on the sheet\n" << sheet;
    std::string written;
    ASSERT_EQ(plat::ReadWholeFile(pdf, &written), 0);

    const struct {
        int pagesPerSheet;
        int sheetSet;
        const char* says;
    } refusals[] = {{3, 0, "1枚あたりのページ数"}, {1, 1, "印刷するシートがありません"}};
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.says);
        choice.pagesPerSheet = r.pagesPerSheet;
        choice.sheetSet = r.sheetSet;
        choice.pages = {{1, 1}};
        EXPECT_FALSE(PrintFile(choice));
        const auto messages = env.messages.Messages();
        ASSERT_FALSE(messages.empty());
        const std::string text = plat::Utf8FromSjis(messages.back().text);
        EXPECT_NE(text.find(r.says), std::string::npos) << text;
        EXPECT_NE(text.find(pdf), std::string::npos) << text;
        std::string after;
        ASSERT_EQ(plat::ReadWholeFile(pdf, &after), 0);
        EXPECT_TRUE(after == written) << "the file was written over";
    }
}

TEST_F(PrintTest, SourceOnlyLeavesTheTranslationOut) {
    app->Print().m_nType = kPrintSourceOnly;
    ASSERT_TRUE(PrintFile(pdf));
    const std::string all = PdfText(pdf, 0);
    EXPECT_NE(all.find("Sentence 12 talks"), std::string::npos);
    EXPECT_EQ(all.find("訳文"), std::string::npos);
}

TEST_F(PrintTest, AJobThatCannotFitSaysWhyAndWritesNothing) {
    app->Print().m_nMarginLeft = 80;
    app->Print().m_nMarginRight = 80;
    EXPECT_FALSE(PrintFile(pdf));
    app->Print().m_nMarginLeft = app->Print().m_nMarginRight = 10;
    app->Print().m_lfFont.lfHeight = -900;
    EXPECT_FALSE(PrintFile(pdf));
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
