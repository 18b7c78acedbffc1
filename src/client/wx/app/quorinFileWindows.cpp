/*
 * Answers the file commands from the application's documents, main frame and run slots, keeping
 * nothing but the reference to the application, so each call sees the current windows. What needs
 * the main frame does nothing, or gives null, while there is none.
 */
#include "client/wx/app/quorinFileWindows.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include "client/doc/quorinDoc.h"
#include "client/modules/file/fileOpenRequest.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/wx/app/expWorkbook.h"
#include "client/wx/app/quorinApp.h"
#include "client/wx/app/quorinDocuments.h"
#include "client/wx/app/quorinScriptRun.h"
#include "platform/codePage.h"

CquorinFileWindows::CquorinFileWindows(CquorinApp& app) : app_(app) {}

std::vector<CcmdDocumentApi*> CquorinFileWindows::GetDocuments(int direction) {
    const std::vector<CquorinDoc*> documents = app_.Documents().DocumentsOf(direction);
    return {documents.begin(), documents.end()};
}

// An empty path means no file, so Open gets null in place of the request and opened becomes 1
// whatever comes back. With a path, opened is 1 for a document and otherwise LastOpenResult, read
// directly after the Open it describes.
CcmdDocumentApi* CquorinFileWindows::OpenDocumentWindow(const DfileOpenRequest& request,
                                                        int* opened) {
    CquorinDoc* document =
        app_.Documents().Open(request.direction, request.path.empty() ? nullptr : &request, true);
    *opened = document != nullptr || request.path.empty() ? 1 : app_.Documents().LastOpenResult();
    return document;
}

// Matches by address; a document that no window shows is passed over silently.
void CquorinFileWindows::ActivateDocument(CcmdDocumentApi* document) {
    for (CquorinDocWindow* window : app_.Documents().Windows()) {
        if (&window->Document() == document) {
            app_.Documents().Activate(*window);
            return;
        }
    }
}

bool CquorinFileWindows::IsBatchPending(CquorinChildFrameApi* frame) {
    return frame != nullptr && frame->IsBatchTranslating();
}

bool CquorinFileWindows::HasFreeRunSlot(int direction) {
    return app_.HasFreeRunSlot(direction);
}

void CquorinFileWindows::RelayoutTabs() {
    // The area has no tab row: laying it out places the visible window.
    if (CquorinMainFrame* frame = app_.MainFrame()) {
        frame->GetWorkbook()->SendSizeEvent();
    }
}

bool CquorinFileWindows::OpenWithDesktop(const std::string& path) {
    return wxLaunchDefaultApplication(wxString::FromUTF8(plat::Utf8FromSjis(path)));
}

// The runner belongs to the main frame, so the pointer must not be kept beyond the frame's life.
CfileScriptRunnerApi* CquorinFileWindows::GetScriptRunner() {
    CquorinMainFrame* frame = app_.MainFrame();
    return frame != nullptr ? &frame->Scripts() : nullptr;
}
