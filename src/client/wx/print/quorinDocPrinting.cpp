/*
 * Runs printing, printing to a file and preview for one document window. Each job gets a fresh
 * printout from the active pane through MakePrintout and must pass Ready, which lays it out and
 * explains a refusal, before the view's printing flag is set. Print goes through the toolkit, and
 * a job caught on its way to a file is laid out again and written by PrintToFile. Preview gives
 * two printouts to the toolkit's preview; its frame calls back into this object for page setup and
 * on closing.
 */
#include "client/wx/print/quorinDocPrinting.h"

#include <wx/frame.h>
#include <wx/print.h>

#include <optional>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/view/print/printPaneTextSource.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinView.h"
#include "client/wx/print/filePrintPageSetupDlg.h"
#include "client/wx/print/printPreviewFrame.h"
#include "client/wx/print/printToFile.h"
#include "client/wx/print/quorinPrintout.h"
#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"
#include "platform/wx/sjisWxText.h"

namespace {

constexpr unsigned kMsgMarginsTooLarge = 40702;
constexpr unsigned kMsgSaveFailed = 40230;

}  // namespace

wxPrintData& QuorinPrintData() {
    // Built on the first call and handed out by reference, so that a change made by one window is
    // what the next job in another starts from.
    static wxPrintData data = [] {
        wxPrintData d;
        d.SetPaperId(wxPAPER_A4);
        return d;
    }();
    return data;
}

CquorinDocPrinting::CquorinDocPrinting(wxWindow* window, DprintDocumentLink link)
    : window_(window), link_(std::move(link)) {}

CquorinDocPrinting::~CquorinDocPrinting() {
    ClosePreview();
}

std::unique_ptr<CprintTextSourceApi> CquorinDocPrinting::MakeSource() {
    // The active pane is looked up anew for each job, so the text comes from the pane in use at
    // that moment.
    CquorinEdit* pane = link_.view != nullptr ? link_.view->GetActivePane() : nullptr;
    if (pane == nullptr) {
        return nullptr;
    }
    return std::make_unique<CprintPaneTextSource>(*pane);
}

std::unique_ptr<CquorinPrintout> CquorinDocPrinting::MakePrintout(int openAt) {
    std::unique_ptr<CprintTextSourceApi> source = MakeSource();
    // Null means there is no application data or no pane to print; the callers then stop without a
    // message.
    if (link_.app == nullptr || source == nullptr) {
        return nullptr;
    }
    DprintJob job;
    // The job takes its own settings, so a later page setup affects only printouts made after it.
    job.settings = link_.app->Print();
    job.fonts.japanese = link_.app->FontColor().japaneseFont;
    job.fonts.european = link_.app->FontColor().europeanFont;
    job.fonts.header = job.settings.m_lfFont;
    job.direction = link_.direction;
    // Without a names function the title and path stay empty, and the printout then looks up no
    // modification time.
    if (link_.names) {
        link_.names(&job.title, &job.path);
    }
    job.openAtSentence = openAt;
    // previewZoom_ is 0 until a preview has closed and left its zoom.
    job.previewZoomed = previewZoom_ > 0;
    return std::make_unique<CquorinPrintout>(job, std::move(source));
}

bool CquorinDocPrinting::Ready(CquorinPrintout& printout, const wxSize& paperMm) {
    const int margins = printout.Prepare(paperMm);
    // Without a message sink the verdict is the same, only silent.
    if (link_.messages == nullptr) {
        return margins == 0 && printout.LayoutResult() == EprintLayoutResult::kOk;
    }
    // Must be tested before the layout result: on a margin error Prepare skips the layout and sets
    // kNoRoom, which would bring up the other message.
    if (margins != 0) {
        link_.messages->Display(kMsgStyleFailure, kMsgMarginsTooLarge);
        return false;
    }
    switch (printout.LayoutResult()) {
        case EprintLayoutResult::kOk:
            return true;
        case EprintLayoutResult::kNoRoom:
            link_.messages->Display(kMsgStyleFailure,
                                    plat::Sjis("余白、ヘッダーとフッターの間隔、またはフォントが"
                                               "用紙に対して大きすぎるため印刷できません。"
                                               "ページ設定を見直してください。"));
            return false;
        case EprintLayoutResult::kFontTooTall:
            link_.messages->Display(kMsgStyleFailure,
                                    plat::Sjis("フォントが大きすぎて1行も印刷できません。"
                                               "フォントまたは余白を小さくしてください。"));
            return false;
        case EprintLayoutResult::kCharTooWide:
            link_.messages->Display(kMsgStyleFailure,
                                    plat::Sjis("列の幅より広い文字があるため印刷できません。"
                                               "余白またはフォントを小さくしてください。"));
            return false;
        case EprintLayoutResult::kNoText:
            link_.messages->Display(kMsgStyleFailure, plat::Sjis("印刷する文がありません。"));
            return false;
    }
    // Reached only by a value outside the cases above, which counts as a refusal.
    return false;
}

void CquorinDocPrinting::SetPrinting(bool printing) {
    if (link_.view != nullptr) {
        link_.view->SetPrinting(printing);
    }
}

void CquorinDocPrinting::Print(bool prompt) {
    // Closing the preview clears the printing flag through PreviewClosed, so it has to happen
    // before the flag is set for this job.
    if (preview_ != nullptr) {
        ClosePreview();
    }
    std::unique_ptr<CquorinPrintout> printout = MakePrintout(0);
    // Laid out before the dialog opens, because the dialog's page range needs the page count.
    if (printout == nullptr || !Ready(*printout, PrintPaperMm(QuorinPrintData()))) {
        return;
    }
    SetPrinting(true);
    wxPrintDialogData data(QuorinPrintData());
    data.SetMinPage(1);
    data.SetMaxPage(printout->PageCount());
    data.SetFromPage(1);
    data.SetToPage(printout->PageCount());
    data.EnableSelection(false);
    wxPrinter printer(&data);
    std::optional<platwx::PrintFileChoice> toFile;
    bool printed = false;
    {
        // The dialog's file printer would write by the name the user typed,
        // through whatever a team's member put there: the program takes the
        // job back and writes the file itself, as a save.
        platwx::PrintFileCatch fileCatch;
        // The printout stays owned here; its paper size is still read after the printer is done.
        printed = printer.Print(window_, printout.get(), prompt);
        toFile = fileCatch.Caught();
    }
    if (printed) {
        // Only a job that went through makes its printer and paper the default for the next one.
        QuorinPrintData() = printer.GetPrintDialogData().GetPrintData();
    } else if (!toFile && wxPrinter::GetLastError() == wxPRINTER_ERROR &&
               link_.messages != nullptr) {
        link_.messages->Display(kMsgStyleFailure,
                                plat::Sjis("印刷できませんでした。プリンタの設定を確認するか、"
                                           "印刷ダイアログで「ファイルに出力」を選んでください。"));
    }
    // Cleared before the file is written, since PrintToFile sets and clears the flag itself.
    SetPrinting(false);
    if (toFile) {
        // On the paper the toolkit gave the job it took back.
        int width = 0;
        int height = 0;
        // A size that was not reported comes back as 0 and falls back to the paper of the shared
        // print data.
        printout->GetPageSizeMM(&width, &height);
        PrintToFile(*toFile, width > 0 && height > 0 ? wxSize(width, height)
                                                     : PrintPaperMm(QuorinPrintData()));
    }
}

bool CquorinDocPrinting::PrintToFile(const platwx::PrintFileChoice& choice, const wxSize& paperMm) {
    // A new printout is made even when Print has one already, so that the layout fits paperMm.
    std::unique_ptr<CquorinPrintout> printout = MakePrintout(0);
    if (printout == nullptr || !Ready(*printout, paperMm)) {
        return false;
    }
    SetPrinting(true);
    std::string failure;
    // The leading :: picks the free function; the member of the same name would hide it.
    const bool written = ::PrintToFile(*printout, paperMm, choice, &failure);
    SetPrinting(false);
    if (!written && link_.messages != nullptr) {
        link_.messages->Display(kMsgStyleFileError, kMsgSaveFailed, failure);
    }
    return written;
}

void CquorinDocPrinting::Preview() {
    // The weak reference turns null when the frame is destroyed, so a preview the user closed does
    // not block a new one.
    if (preview_ != nullptr) {
        preview_->Raise();
        return;
    }
    CquorinEdit* pane = link_.view != nullptr ? link_.view->GetActivePane() : nullptr;
    // The topmost sentence in the pane decides which page the preview opens at.
    const int top = pane != nullptr ? pane->GetTopSentence() : 0;
    std::unique_ptr<CquorinPrintout> shown = MakePrintout(top);
    // The toolkit's preview wants one printout to show and another for its print button, and each
    // carries its own layout.
    std::unique_ptr<CquorinPrintout> printed = MakePrintout(top);
    const wxSize paper = PrintPaperMm(QuorinPrintData());
    // The tests stop at the first failure, so a document that cannot be laid out brings up one
    // message, not two.
    if (shown == nullptr || printed == nullptr || !Ready(*shown, paper) ||
        !Ready(*printed, paper)) {
        return;
    }
    // Read while shown is still owned here; the next statement releases it.
    const int pageToOpen = shown->PageToOpen();
    wxPrintDialogData data(QuorinPrintData());
    // The preview takes over both printouts, so deleting it on failure frees them as well.
    auto* preview = new wxPrintPreview(shown.release(), printed.release(), &data);
    if (!preview->IsOk()) {
        delete preview;
        if (link_.messages != nullptr) {
            link_.messages->Display(kMsgStyleFailure,
                                    plat::Sjis("印刷プレビューを表示できませんでした。"));
        }
        return;
    }
    // At 0 there is no remembered zoom, and the toolkit's default stays.
    if (previewZoom_ > 0) {
        preview->SetZoom(previewZoom_);
    }
    wxWindow* parent = wxGetTopLevelParent(window_);
    auto* frame = new CprintPreviewFrame(
        preview, parent, plat::WxLiteral("印刷プレビュー"),
        [this] {
            if (PageSetup(preview_)) {
                // The preview opens again with the new setup.
                ClosePreview();
                // ClosePreview has emptied preview_, so this later call builds a new window
                // instead of raising the old one.
                window_->CallAfter([this] { Preview(); });
            }
        },
        [this](int, int zoom) { PreviewClosed(0, zoom); });
    // Creates the canvas and the control bar, so it precedes choosing the page and showing the
    // frame.
    frame->Initialize();
    preview->SetCurrentPage(pageToOpen);
    preview_ = frame;
    SetPrinting(true);
    frame->Show();
    // Shown from inside a menu's handler, the window comes up while the menu
    // still holds the keyboard, and the window manager leaves the focus on
    // the main window: ask for it again once the menu has gone.
    frame->CallAfter([frame] { frame->Raise(); });
}

void CquorinDocPrinting::PreviewClosed(int, int zoom) {
    // The zoom outlives the window: the next Preview applies it, and MakePrintout marks its jobs
    // as zoomed.
    previewZoom_ = zoom;
    SetPrinting(false);
    // The keys go back to the editor they left for the preview: the window
    // manager hands the focus to the main window, not to a pane inside it.
    window_->CallAfter([this] {
        if (wxWindow* top = wxGetTopLevelParent(window_)) {
            top->Raise();
        }
        if (link_.view != nullptr) {
            link_.view->ActivatePane(link_.view->GetActivePane());
        }
    });
}

void CquorinDocPrinting::ClosePreview() {
    if (preview_ != nullptr) {
        wxFrame* frame = preview_.get();
        // Emptied before the close event runs, so that code called from it finds no open preview
        // and a repeated call does nothing.
        preview_ = nullptr;
        // Closing by force cannot be vetoed; the frame's close handler calls PreviewClosed before
        // this returns.
        frame->Close(true);
    }
}

bool CquorinDocPrinting::PageSetup(wxWindow* parent) {
    if (link_.app == nullptr) {
        return false;
    }
    CfilePrintPageSetupDlg dialog(*link_.app, link_.messages, QuorinPrintData(),
                                  parent != nullptr ? parent : window_);
    return dialog.ShowModal() == wxID_OK;
}
