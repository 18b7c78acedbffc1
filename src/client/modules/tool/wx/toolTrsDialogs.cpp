#include "client/modules/tool/wx/toolTrsDialogs.h"

#include "client/doc/quorinDoc.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/defword/wx/defwordEditDlg.h"
#include "client/modules/defword/wx/defwordMessages.h"
#include "client/modules/defword/wx/defwordSetupDlg.h"
#include "client/modules/edit/pane/editNFindState.h"
#include "client/modules/tool/wx/toolTrsStyleDlg.h"
#include "client/quorinAppServices.h"
#include "client/quorinChildFrameApi.h"
#include "client/quorinMainFrameServices.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinView.h"
#include "components/msgdesk/traceApi.h"

namespace {

CquorinView* ActiveView() {
    CquorinAppServices* app = QuorinAppServices();
    return app != nullptr ? app->GetActiveView() : nullptr;
}

void MarkActiveDocumentModified() {
    if (CquorinView* view = ActiveView()) {
        view->SetDocModified(true);
    }
}

void FocusActiveView() {
    if (CquorinView* view = ActiveView(); view != nullptr && view->GetActivePane() != nullptr) {
        view->ActivatePane(view->GetActivePane());
    }
}

std::string ActiveDocumentTitle() {
    CquorinAppServices* app = QuorinAppServices();
    CquorinChildFrameApi* frame = app != nullptr ? app->GetActiveChildFrame() : nullptr;
    CquorinDoc* doc = frame != nullptr ? frame->GetActiveDocument() : nullptr;
    return doc != nullptr ? doc->GetTitle() : std::string();
}

// The next occurrence in the source side, from the top when none follows.
bool FindInSource(const std::string& text) {
    CquorinView* view = ActiveView();
    CquorinEdit* pane = view != nullptr ? view->GetActivePane() : nullptr;
    if (pane == nullptr) {
        return false;
    }
    view->ActivatePane(pane);
    const int mode = pane->GetSentMode();
    int sentence = 0;
    int offset = 0;
    int subOffset = 0;
    int side = 0;
    pane->GetCaretPos(mode, &sentence, &offset, &subOffset, &side);
    if (sentence < 1 || side != 0) {
        pane->SetCaretPos(sentence < 1 ? 1 : sentence, 0, 0, 0, mode, 0);
    }
    return pane->FindNext(nfind::kForward | nfind::kWrap, text.c_str(), nullptr, 0) > 0;
}

// Registering a word from the editor, with the editor and messages as
// windows over the main frame.
class RegisterUi : public CdefwordRegisterUi {
  public:
    RegisterUi(wxWindow* parent, int direction) : parent_(parent), direction_(direction) {}
    bool RunEditor(CdataDefinedWordRecord& record) override {
        CdefwordEditDlg editor(parent_, 0, direction_, record);
        if (editor.ShowModal() != wxID_OK) {
            return false;
        }
        record = editor.GetRecord();
        return true;
    }
    bool AskOverwrite(const std::string& headword) override {
        return AskDefwordOverwrite(parent_, headword);
    }
    void ShowLimit() override { ShowDefwordLimitMessage(parent_); }
    void MarkDocumentModified() override { MarkActiveDocumentModified(); }
    void FocusView() override { FocusActiveView(); }

  private:
    wxWindow* parent_;
    int direction_;
};

}  // namespace

void CtoolTrsDialogs::RunStyleDialog(int direction, bool selectOnly) {
    CquorinAppServices* app = QuorinAppServices();
    CdataAppParam* appParam = app != nullptr ? app->GetAppParam() : nullptr;
    if (appParam == nullptr) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
        CtraceApi::TraceFile("CtoolTrsDialogs::RunStyleDialog no settings object");
        return;
    }
    // The style applies to the active document only when it has the
    // direction asked for; otherwise the styles are only listed.
    CdataDocParam* docParam = appParam->GetDocParam(nullptr);
    if (docParam != nullptr && docParam->GetDirection() != direction) {
        docParam = nullptr;
    }
    CtoolTrsStyleDlg dialog(parent_, appParam->GetStyleList(), docParam, MsgApiOrMainFrame(nullptr),
                            direction, selectOnly || docParam == nullptr);
    dialog.ShowModal();
}

void CtoolTrsDialogs::ShowDefinedWordSetup(CdefwordMgr& words) {
    DdefwordDocumentLink link;
    link.title = ActiveDocumentTitle();
    link.markModified = MarkActiveDocumentModified;
    link.findInDocument = FindInSource;
    {
        CdefwordSetupDlg dialog(parent_, words, std::move(link));
        dialog.ShowModal();
    }
    FocusActiveView();
}

void CtoolTrsDialogs::RegisterDefinedWord(CdefwordMgr& words, const std::string& word,
                                          const std::string& translation) {
    RegisterUi ui(parent_, words.GetDirection());
    words.RegisterWord(word, translation, ui);
}
