/*
 * Connects the style and defined-word dialogs to whatever document is active at the moment of the
 * call. The helpers look up the view, pane, store or title anew through the application services
 * and yield nothing, or an empty value, when a link in that chain is missing. The settings dialog
 * gets the document as callbacks in a DdefwordDocumentLink, the registration as a RegisterUi.
 * Setup and extraction return the focus to the view themselves, while a registration has
 * RegisterUi's FocusView for that.
 */
#include "client/modules/tool/wx/toolTrsDialogs.h"

#include <wx/defs.h>

#include <string>
#include <vector>

#include "client/modules/cmd/cmdDocumentApi.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/defword/defwordAssignor.h"
#include "client/modules/defword/defwordExtractFlow.h"
#include "client/modules/defword/defwordExtractor.h"
#include "client/modules/defword/defwordProcessing.h"
#include "client/modules/defword/wx/defwordEditDlg.h"
#include "client/modules/defword/wx/defwordMessages.h"
#include "client/modules/defword/wx/defwordProgressDlg.h"
#include "client/modules/defword/wx/defwordSetupDlg.h"
#include "client/modules/edit/pane/editNFindState.h"
#include "client/modules/tool/wx/toolTrsStyleDlg.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/seams/quorinMainFrameServices.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinView.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"

namespace {

// Null without application services or without an active view. The answer is not kept, so two
// calls can give different views if the user changes windows in between.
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
    CcmdDocumentApi* doc = frame != nullptr ? frame->GetCommandDocument() : nullptr;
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
    const nstore::ListMode mode = pane->GetSentMode();
    const nstore::Position caret = pane->Caret();
    // The search needs a caret on the source side. Otherwise the caret is set from a sentence
    // number alone, with the position's other fields at their defaults: a caret in the translation
    // of sentence 7 stays with sentence 7, and an unset caret goes to sentence 1.
    if (!caret.IsSet() || caret.side != nstore::Side::kSource) {
        pane->SetCaretPos({.sentence = caret.IsSet() ? caret.sentence : 1}, mode);
    }
    // Passing kWrap lets the search go on from the top, and only a result above zero counts as
    // found.
    return pane->FindNext(nfind::kForward | nfind::kWrap, text.c_str(), nullptr, 0) > 0;
}

// The source of each sentence of the active document.
std::vector<std::string> ActiveSources() {
    std::vector<std::string> sources;
    CquorinView* view = ActiveView();
    CquorinEdit* pane = view != nullptr ? view->GetActivePane() : nullptr;
    CdataNBase* store = pane != nullptr ? pane->GetStore() : nullptr;
    if (store == nullptr) {
        return sources;
    }
    // Sentences count from 1, so entry 0 holds sentence 1. A null text still adds an empty entry;
    // skipping it would shift the numbering of all later sentences.
    for (int sentence = 1; sentence <= store->GetSentCount(); ++sentence) {
        const char* text =
            store->GetText(sentence, nstore::Side::kSource, nstore::ListMode::kSentences);
        sources.emplace_back(text != nullptr ? text : "");
    }
    return sources;
}

// The settings dialog's view of the active document; extraction only with
// the switch on.
DdefwordDocumentLink ActiveDocumentLink() {
    DdefwordDocumentLink link;
    link.title = ActiveDocumentTitle();
    link.markModified = MarkActiveDocumentModified;
    link.findInDocument = FindInSource;
    CquorinAppServices* app = QuorinAppServices();
    CdataAppParam* appParam = app != nullptr ? app->GetAppParam() : nullptr;
    // Leaving prepareExtraction empty is how the link says that extraction is not available, and
    // ExtractDefinedWords tests exactly that.
    if (appParam != nullptr && appParam->File().extractDefword != 0) {
        // The patterns are loaded when the callback is called, not when the link is built. It
        // holds the bare settings pointer, so the settings must outlive the link and its copies.
        link.prepareExtraction = [appParam] {
            CdefwordExtractor::LoadPatterns(
                {appParam->GetSystemSubPath(0), appParam->GetSystemSubPath(1)});
            return ActiveSources();
        };
    }
    return link;
}

// Registering a word from the editor, with the editor and messages as
// windows over the main frame.
class RegisterUi : public CdefwordRegisterUi {
  public:
    RegisterUi(wxWindow* parent, int direction) : parent_(parent), direction_(direction) {}
    bool RunEditor(CdataDefinedWordRecord& record) override {
        CdefwordEditDlg editor(parent_, 0, direction_, record);
        // The record goes in as the editor's starting content and is replaced from the editor only
        // after OK. The return value tells the caller whether the user confirmed.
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
    // A document of another direction is treated like no document. If it has direction 0 and 1 is
    // asked for, docParam becomes null and the dialog opens in select-only mode even when
    // selectOnly is false.
    if (docParam != nullptr && docParam->GetDirection() != direction) {
        docParam = nullptr;
    }
    CtoolTrsStyleDlg dialog(parent_, appParam->GetStyleList(), docParam, MsgApiOrMainFrame(nullptr),
                            direction, selectOnly || docParam == nullptr);
    dialog.ShowModal();
}

void CtoolTrsDialogs::ShowDefinedWordSetup(CdefwordMgr& words) {
    {
        // The inner block destroys the dialog before the focus goes back to the view.
        CdefwordSetupDlg dialog(parent_, words, ActiveDocumentLink());
        dialog.ShowModal();
    }
    FocusActiveView();
}

void CtoolTrsDialogs::ExtractDefinedWords(CdefwordMgr& words) {
    DdefwordDocumentLink link = ActiveDocumentLink();
    if (!link.prepareExtraction) {
        return;
    }
    const int direction = words.GetDirection();
    // The callback runs here, on the calling side, so the patterns are loaded and the source texts
    // collected before either step of the progress dialog starts.
    CdefwordExtractFlow flow(words.GetList(), link.prepareExtraction(), direction);
    // The assignment's worker only reads the tables.
    CdefwordAssignor::LoadWordTable(direction);
    CdefwordAssignor::LoadSemanticTable(direction);
    // Begin and End form a pair around the run and its outcome. A return added between them would
    // leave the processing state open.
    BeginDefinedWordProcessing();
    // The steps are listed in the order they depend on: the extraction finds the words, the
    // assignment gives them translations. Both hold flow by reference, so flow has to be declared
    // before the dialog and outlive it.
    CdefwordProgressDlg progress(
        parent_, plat::Sjis("定義語の抽出"),
        {{plat::Sjis("定義語抽出中："),
          [&flow](CdefwordRunControl& control) { return flow.Extract(control); }},
         {plat::Sjis("訳振り処理中："),
          [&flow](CdefwordRunControl& control) { return flow.Assign(control); }}});
    const DdefwordExtractOutcome outcome = flow.Outcome(progress.Run());
    EndDefinedWordProcessing();
    // Message and offer are independent of each other: an outcome can bring either, both or
    // neither. The message is closed before the offer opens.
    if (!outcome.message.empty()) {
        ShowDefwordMessage(parent_, outcome.message,
                           wxOK | (outcome.warning ? wxICON_WARNING : wxICON_INFORMATION));
    }
    if (outcome.offer) {
        // The link can be moved because this is its last use; its prepareExtraction has already
        // been called above. The extracted list is offered before the dialog is shown, so it opens
        // with the words in place.
        CdefwordSetupDlg dialog(parent_, words, std::move(link));
        dialog.Offer(flow.GetList());
        dialog.ShowModal();
    }
    FocusActiveView();
}

void CtoolTrsDialogs::RegisterDefinedWord(CdefwordMgr& words, const std::string& word,
                                          const std::string& translation) {
    // The callbacks live on this stack frame, so RegisterWord may use ui during the call but must
    // not keep it.
    RegisterUi ui(parent_, words.GetDirection());
    words.RegisterWord(word, translation, ui);
}
