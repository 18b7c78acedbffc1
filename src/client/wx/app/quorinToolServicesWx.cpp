/*
 * Opens the translator tools for whatever document is active at the moment of the call. The
 * helpers walk from the application services to the frame, view, document or word manager and give
 * null as soon as one step is missing. The defined-word methods then do nothing, while the term
 * extraction still opens with what it could find. The object registers itself as the tool services
 * when made and withdraws when destroyed.
 */
#include "client/wx/app/quorinToolServicesWx.h"

#include <wx/app.h>

#include <string>

#include "client/doc/quorinDoc.h"
#include "client/modules/bookmark/wx/bookmarkCategoryDlg.h"
#include "client/modules/cmd/trs/cmdTrsDialogsApi.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/edit/display/editNDisplayTypes.h"
#include "client/modules/tool/wx/toolYougoExtractDlg.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinView.h"
#include "platform/pathUtil.h"

namespace {

CquorinChildFrameApi* ActiveFrame() {
    CquorinAppServices* app = QuorinAppServices();
    return app != nullptr ? app->GetActiveChildFrame() : nullptr;
}

CquorinEdit* ActivePane() {
    CquorinAppServices* app = QuorinAppServices();
    CquorinView* view = app != nullptr ? app->GetActiveView() : nullptr;
    return view != nullptr ? view->GetActivePane() : nullptr;
}

CdataAppParam* AppParam() {
    CquorinAppServices* app = QuorinAppServices();
    return app != nullptr ? app->GetAppParam() : nullptr;
}

// Follows frame, document and document parameters afresh at each call, so the words are those of
// the document active now.
CdefwordMgr* ActiveDefinedWords() {
    CquorinChildFrameApi* frame = ActiveFrame();
    CquorinDoc* doc = frame != nullptr ? frame->GetActiveDocument() : nullptr;
    CdataDocParam* param = doc != nullptr ? doc->GetDocParam() : nullptr;
    return param != nullptr ? param->GetDefwordMgr() : nullptr;
}

}  // namespace

CquorinToolServicesWx::CquorinToolServicesWx(CcmdTrsDialogsApi& dialogs) : dialogs_(dialogs) {
    SetQuorinToolServices(this);
}

CquorinToolServicesWx::~CquorinToolServicesWx() {
    // Withdraws only its own registration; if another object has registered since, that one stays.
    if (QuorinToolServices() == this) {
        SetQuorinToolServices(nullptr);
    }
}

bool CquorinToolServicesWx::EditBookmarkCategories(CdataNBase& store) {
    CbookmarkCategoryDlg dialog(wxTheApp->GetTopWindow(), store, AppParam());
    // True only when the dialog was closed with OK.
    return dialog.ShowModal() == wxID_OK;
}

void CquorinToolServicesWx::RegisterDefinedWord(std::string_view word,
                                                std::string_view translation) {
    if (CdefwordMgr* words = ActiveDefinedWords()) {
        dialogs_.RegisterDefinedWord(*words, std::string(word), std::string(translation));
    }
}

void CquorinToolServicesWx::ShowDefinedWordSetup() {
    if (CdefwordMgr* words = ActiveDefinedWords()) {
        dialogs_.ShowDefinedWordSetup(*words);
    }
}

void CquorinToolServicesWx::ExtractDefinedWords() {
    if (CdefwordMgr* words = ActiveDefinedWords()) {
        dialogs_.ExtractDefinedWords(*words);
    }
}

// Gathers the active document's data for the dialog. The title, folder, dictionaries and direction
// are taken once, before it opens; the store, engine and redraw are functions that look up the
// active pane or frame each time they are called.
void CquorinToolServicesWx::ShowTermExtraction() {
    CquorinChildFrameApi* frame = ActiveFrame();
    CquorinDoc* doc = frame != nullptr ? frame->GetActiveDocument() : nullptr;
    CdataDocParam* param = doc != nullptr ? doc->GetDocParam() : nullptr;
    CdataAppParam* app = AppParam();
    DtoolYougoDocument document;
    // No pane pointer is captured: if no pane is active when the dialog asks, it gets null and not
    // a pointer to one that has gone.
    document.store = [] {
        CquorinEdit* pane = ActivePane();
        return pane != nullptr ? pane->GetStore() : nullptr;
    };
    document.engine = [] {
        CquorinChildFrameApi* active = ActiveFrame();
        return active != nullptr ? active->GetEngine() : nullptr;
    };
    document.redraw = [] {
        if (CquorinEdit* pane = ActivePane()) {
            pane->RedrawRows(0, 1, -1, nreason::kAll);
        }
    };
    if (doc != nullptr) {
        document.name = doc->GetTitle();
        // An unsaved document's list goes to the work folder.
        std::string name;
        if (!doc->GetPathName().empty()) {
            // Only the folder part is used; the name part is dropped, as the document's title
            // serves as the name.
            SplitPathDirName(doc->GetPathName(), document.folder, name);
        }
    }
    // Also reached when there is no document at all. Without application parameters the folder
    // stays empty.
    if (document.folder.empty() && app != nullptr) {
        document.folder = app->GetWorkPath();
    }
    if (param != nullptr) {
        document.dictionaries = param->GetDictList();
        // Direction 1 is Japanese to English; any other value gives false.
        document.japaneseToEnglish = param->GetDirection() == 1;
    }
    CtoolYougoExtractDlg dialog(wxTheApp->GetTopWindow(), std::move(document), app);
    dialog.ShowModal();
}
