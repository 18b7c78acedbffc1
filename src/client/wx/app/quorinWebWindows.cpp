/*
 * Finds the web windows by walking the workbook's sheets on each call instead of keeping a list of
 * its own, so there is no second record to keep in step. While no workbook is set, look-ups give
 * null or an empty list, and opening or activating does nothing or returns false. Opening adds the
 * web window first and then has webDocuments_ make its documents, for which OpenHiddenDocument is
 * the way back into this class.
 */
#include "client/wx/app/quorinWebWindows.h"

#include <wx/app.h>

#include "client/seams/quorinMainFrameServices.h"
#include "client/wx/app/expWorkbook.h"
#include "client/wx/app/quorinDocuments.h"
#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"

// The services are copied, but documents is only referenced and must outlive this object.
CquorinWebWindows::CquorinWebWindows(const DquorinWebWindowServices& services,
                                     CquorinDocuments& documents)
    : services_(services), documents_(documents) {}

std::vector<CquorinWebWindow*> CquorinWebWindows::Windows() const {
    std::vector<CquorinWebWindow*> windows;
    // The null test stands in the loop condition, so without a workbook the list comes back empty.
    for (size_t i = 0; workbook_ != nullptr && i < workbook_->GetSheetCount(); ++i) {
        if (auto* window = dynamic_cast<CquorinWebWindow*>(workbook_->GetSheet(i))) {
            windows.push_back(window);
        }
    }
    return windows;
}

CquorinWebWindow* CquorinWebWindows::Active() const {
    return workbook_ != nullptr ? dynamic_cast<CquorinWebWindow*>(workbook_->GetActiveSheet())
                                : nullptr;
}

void CquorinWebWindows::Activate(CquorinWebWindow& window) {
    if (workbook_ != nullptr) {
        workbook_->ActivateWindow(&window);
    }
}

void CquorinWebWindows::Close(CquorinWebWindow& window) {
    // The sheet leaves the workbook now, while the object itself lives on until the application
    // deletes it later.
    window.Hide();
    if (workbook_ != nullptr) {
        workbook_->RemoveSheet(&window);
    }
    // The window may be running the very command that closes it.
    wxTheApp->ScheduleForDestruction(&window);
}

bool CquorinWebWindows::ActivateNewestWebWindow() {
    auto* newest = workbook_ != nullptr
                       ? dynamic_cast<CquorinWebWindow*>(workbook_->GetLastWebSheet())
                       : nullptr;
    if (newest == nullptr) {
        return false;
    }
    Activate(*newest);
    return true;
}

bool CquorinWebWindows::OpenWebWindow() {
    if (workbook_ == nullptr) {
        return false;
    }
    // The workbook is the parent, so it owns the window. Until AddSheet the window is no sheet,
    // and a failed one needs only Destroy.
    auto* window = new CquorinWebWindow(workbook_, *this, services_);
    if (!window->HasBrowser()) {
        window->Destroy();
        MsgApiOrMainFrame(nullptr).Display(
            kMsgStyleError, plat::Sjis("Web ページを表示する部品 (WebKitGTK) を利用できません。"
                                       "インストールを確認してください。"));
        return false;
    }
    window->SetTitle(plat::Sjis("読み込み中..."));
    workbook_->AddSheet(window, CexpWorkbook::kWebSheet);
    webDocuments_.CreateWebDocuments();
    // The hidden documents' windows were added behind it; the new web
    // window stays the visible one.
    Activate(*window);
    return true;
}

void CquorinWebWindows::NavigateActive(const std::string& base, const std::string& keyword,
                                       int codePage) {
    // When another kind of window is visible the request is dropped without a report;
    // IsWebWindowActive tells beforehand.
    if (CquorinWebWindow* window = Active()) {
        window->Core().NavigateTo(base, keyword, codePage);
    }
}

CquorinDoc* CquorinWebWindows::OpenHiddenDocument(int direction) {
    return documents_.Open(direction, nullptr, false);
}
