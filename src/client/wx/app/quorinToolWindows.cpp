/*
 * Opens the tool windows that the views and commands ask for, over the right parent window. The
 * analysis window is modeless: the caller gets an object that destroys the dialog with itself and
 * can still tell the window's place after the user has closed it. The word list path and the
 * occurrence list are answered before their calls return.
 */
#include "client/wx/app/quorinToolWindows.h"

#include <wx/weakref.h>

#include "client/modules/file/wx/fileCustomDlg.h"
#include "client/modules/tool/wx/toolAnalyzeDlg.h"
#include "client/seams/quorinCommandIds.h"
#include "client/wx/app/quorinApp.h"
#include "components/tallyx/wx/tallyxListDlg.h"
#include "platform/codePage.h"
#include "platform/wx/sjisWxText.h"

namespace {

// The frame's hold on its analysis window. The window goes when the user
// closes it; the hold then still knows where it stood.
class AnalysisWindow : public CquorinAnalysisWindow {
  public:
    explicit AnalysisWindow(CtoolAnalyzeDlg* dialog) : dialog_(dialog) {
        dialog->Bind(wxEVT_CLOSE_WINDOW, &AnalysisWindow::OnClose, this);
    }
    // The weak reference is null once the user's close has destroyed the dialog. If it still
    // exists, the handler is unbound first, so that no close event reaches this object after it is
    // gone.
    ~AnalysisWindow() override {
        if (dialog_ != nullptr) {
            dialog_->Unbind(wxEVT_CLOSE_WINDOW, &AnalysisWindow::OnClose, this);
            dialog_->Destroy();
        }
    }
    AnalysisWindow(const AnalysisWindow&) = delete;
    AnalysisWindow& operator=(const AnalysisWindow&) = delete;

    // Gives the present place while the dialog exists and the one noted at closing afterwards. An
    // empty rectangle gives false and leaves the caller's rect unchanged.
    bool GetWindowRect(DquorinWindowRect* rect) const override {
        const wxRect r = dialog_ != nullptr ? dialog_->GetDialogRect() : closedAt_;
        if (r.IsEmpty()) {
            return false;
        }
        *rect = DquorinWindowRect{r.x, r.y, r.width, r.height};
        return true;
    }

  private:
    void OnClose(wxCloseEvent& event) {
        // The place is read now, while the dialog still exists; Skip then lets its own close
        // handling go on.
        closedAt_ = dialog_->GetDialogRect();
        event.Skip();
    }

    wxWeakRef<CtoolAnalyzeDlg> dialog_;
    wxRect closedAt_;
};

}  // namespace

CquorinToolWindows::CquorinToolWindows(CquorinApp& app, CdataAppParam& appParam, wxWindow* parent,
                                       std::function<wxWindow*(CquorinViewApi*)> windowOf)
    : app_(app), appParam_(appParam), parent_(parent), windowOf_(std::move(windowOf)) {}

std::unique_ptr<CquorinAnalysisWindow> CquorinToolWindows::OpenAnalysis(
    CquorinViewApi* view, const std::string& data, const DquorinWindowRect& savedRect,
    int engineType) {
    // Without a lookup function, or without a window for this view, the dialog goes over the
    // common parent.
    wxWindow* over = windowOf_ ? windowOf_(view) : nullptr;
    auto* dialog = new CtoolAnalyzeDlg(
        data, wxRect(savedRect.x, savedRect.y, savedRect.width, savedRect.height), engineType);
    if (!dialog->Create(over != nullptr ? over : parent_)) {
        // Creation failed, so no hold has taken the dialog over and it is deleted here.
        delete dialog;
        return nullptr;
    }
    return std::make_unique<AnalysisWindow>(dialog);
}

bool CquorinToolWindows::AskUnknownWordListPath(int kind, const std::string& folder,
                                                std::string* path) {
    // Kind 0 proposes "default.opt" with the English-Japanese filter; any other kind proposes
    // "default.dic" with the Japanese-English one.
    const bool english = kind == 0;
    const std::string extension = english ? ".opt" : ".dic";
    const std::string filter =
        plat::Sjis(english ? "英日辞書ソースファイル (*.opt)|*.opt|全てのファイル (*.*)|*.*||"
                           : "日英辞書ソースファイル (*.dic)|*.dic|全てのファイル (*.*)|*.*||");
    CfileCustomDlg dialog(parent_, appParam_, kCmdToolUnknownWordList, false, "default" + extension,
                          wxFD_OVERWRITE_PROMPT, filter, 1);
    dialog.SetDirectory(plat::WxFromSjis(folder));
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    *path = dialog.GetChosenPath();
    // An OK without a path counts as no choice.
    return !path->empty();
}

int CquorinToolWindows::RunOccurrenceList(CtallyxList& list, CmtBridgeBase* engine, CmsgApi* msg,
                                          const std::string& workFile,
                                          const std::string& outputName) {
    return CtallyxListDlg::Run(parent_, list, engine, msg, workFile, outputName);
}

void CquorinToolWindows::FocusView(CquorinViewApi* view) {
    app_.FocusView(view);
}
