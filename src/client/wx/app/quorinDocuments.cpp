/*
 * Opens, finds, activates and closes the document windows, with the workbook's sheets as the only
 * list of them. Open picks a template by direction and the template calls back into the host
 * methods: CreateNewDocument, then CreateNewFrame, then the new document or the file's read, then
 * InitialUpdate. These steps share the window under construction through pending_, with its
 * direction and visibility beside it, so one open must end before another begins. A finished
 * window leaves through Close or CloseAll, which ask about unsaved changes and then hand it to
 * Discard.
 */
#include "client/wx/app/quorinDocuments.h"

#include <wx/app.h>
#include <wx/utils.h>
#include <algorithm>
#include <memory>
#include <utility>

#include "client/app/quorinSameFile.h"
#include "client/doc/quorinDoc.h"
#include "client/doc/quorinDocOpenRead.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/edit/wx/editNEditWnd.h"
#include "client/modules/file/fileOpenRequest.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/seams/quorinMainFrameServices.h"
#include "client/wx/app/expWorkbook.h"
#include "client/wx/app/quorinCommandPosterWx.h"
#include "client/wx/view/quorinDocPage.h"
#include "client/wx/view/quorinViewWnd.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"

// The position in templates_ is the direction: 0 finds the EJ template and 1 the JE one. Open and
// InitialUpdate index the array by it, so the order here must not change.
CquorinDocuments::CquorinDocuments(const DquorinDocWindowServices& services,
                                   CquorinCommandPosterWx& poster)
    : services_(services),
      poster_(poster),
      templates_{CqnMultiDocTemplate(*this, plat::Sjis("無題-EJ")),
                 CqnMultiDocTemplate(*this, plat::Sjis("無題-JE"))} {}

// Takes back the activation handler, which captured this object and would otherwise be called
// after it is gone. A workbook that dies earlier must have been replaced by null before.
CquorinDocuments::~CquorinDocuments() {
    SetWorkbook(nullptr);
}

void CquorinDocuments::SetWorkbook(CexpWorkbook* workbook) {
    if (workbook_ != nullptr) {
        workbook_->SetActivationHandler(nullptr);
    }
    workbook_ = workbook;
    if (workbook_ != nullptr) {
        workbook_->SetActivationHandler(
            [this](wxWindow* was, wxWindow* now) { OnSheetActivated(was, now); });
    }
}

CquorinDoc* CquorinDocuments::Open(int direction, const DfileOpenRequest* request, bool visible) {
    if (workbook_ == nullptr || (direction != 0 && direction != 1)) {
        return nullptr;
    }
    // The template's callbacks carry neither direction nor visibility, so both are left here for
    // CreateNewDocument, CreateNewFrame and InitialUpdate to pick up.
    pendingDirection_ = direction;
    pendingVisible_ = visible;
    CqnMultiDocTemplate& docTemplate = templates_[static_cast<size_t>(direction)];
    if (request == nullptr) {
        CquorinDoc* document = docTemplate.OpenDocumentFile({}, visible, true, nullptr);
        pending_ = nullptr;
        return document;
    }
    // The file's kind is looked up once for the whole open. Its read starts
    // before the window is built and runs beside it; the document joins it
    // once its window is made, and a window that could not be made drops it
    // here.
    const int kind = KindToOpen(*services_.app, *request);
    std::unique_ptr<CquorinDocOpenRead> read = CquorinDocOpenRead::Start(
        *services_.app, direction, *request, kind, MsgApiOrMainFrame(nullptr));
    CquorinDoc* document = docTemplate.OpenDocumentFile(
        [this, request, kind, &read](CquorinDoc* opening) {
            // The read is captured by reference and moved into the document, so this has to run
            // before Open returns. Only 1 counts as opened; any other answer makes the template
            // give up, and stays in lastOpen_ to tell the caller why.
            lastOpen_ = opening->OnOpenDocument(*request, kind, std::move(read));
            return lastOpen_ == 1;
        },
        visible, false, nullptr);
    pending_ = nullptr;
    return document;
}

// Builds a fresh list from the sheets at each call, in tab order, leaving out sheets that are not
// document windows. Because it is a copy, callers can close windows while they walk through it.
std::vector<CquorinDocWindow*> CquorinDocuments::Windows() const {
    std::vector<CquorinDocWindow*> windows;
    if (workbook_ == nullptr) {
        return windows;
    }
    for (size_t i = 0; i < workbook_->GetSheetCount(); ++i) {
        if (auto* window = dynamic_cast<CquorinDocWindow*>(workbook_->GetSheet(i))) {
            windows.push_back(window);
        }
    }
    return windows;
}

std::vector<CquorinDoc*> CquorinDocuments::DocumentsOf(int direction) const {
    std::vector<CquorinDoc*> documents;
    for (CquorinDocWindow* window : Windows()) {
        if (window->GetDirection() == direction) {
            documents.push_back(&window->Document());
        }
    }
    return documents;
}

CquorinDoc* CquorinDocuments::FindOpenDocument(int direction, const std::string& path,
                                               int kind) const {
    for (CquorinDocWindow* window : Windows()) {
        CquorinDoc& document = window->Document();
        // Direction and kind are compared before the paths, so the file comparison runs only for
        // real candidates. The same file open in the other direction, or as another kind, is not a
        // match.
        if (window->GetDirection() == direction && document.GetFileKind() == kind &&
            QuorinIsSameFile(document.GetPathName(), path)) {
            return &document;
        }
    }
    return nullptr;
}

int CquorinDocuments::Count(int direction) const {
    int count = 0;
    for (CquorinDocWindow* window : Windows()) {
        count += window->GetDirection() == direction ? 1 : 0;
    }
    return count;
}

CquorinDocWindow* CquorinDocuments::Active() const {
    return workbook_ != nullptr ? dynamic_cast<CquorinDocWindow*>(workbook_->GetActiveSheet())
                                : nullptr;
}

CquorinDocWindow* CquorinDocuments::WindowOf(const CquorinChildFrameApi* frame) const {
    for (CquorinDocWindow* window : Windows()) {
        if (window->ChildFrame() == frame) {
            return window;
        }
    }
    return nullptr;
}

void CquorinDocuments::Activate(CquorinDocWindow& window) {
    if (workbook_ != nullptr) {
        workbook_->ActivateWindow(&window);
    }
}

bool CquorinDocuments::Close(CquorinDocWindow& window) {
    // A close key pressed again while the save question was up can reach
    // the window after it has left the document area: it is closed already,
    // and its document must not be asked about or closed a second time.
    if (const std::vector<CquorinDocWindow*> open = Windows();
        std::ranges::find(open, &window) == open.end()) {
        return true;
    }
    if (!window.Document().SaveModified()) {
        return false;
    }
    // The document closes while its window is still whole. Discard reaches the document once more
    // through the window, so it must come second.
    window.Document().OnCloseDocument();
    Discard(&window);
    return true;
}

bool CquorinDocuments::CloseAll() {
    // The visible window first, then the others in their order, whether or
    // not a document window is the visible one.
    std::vector<CquorinDocWindow*> windows = Windows();
    // With tabs A, B, C and B visible the order becomes B, A, C; when another kind of sheet is
    // visible, Active gives null and the tab order stands.
    if (CquorinDocWindow* active = Active()) {
        std::erase(windows, active);
        windows.insert(windows.begin(), active);
    }
    // Every question comes first: Cancel on any keeps every window open,
    // also those already answered (a discarded one stays as it is).
    for (CquorinDocWindow* window : windows) {
        Activate(*window);
        if (!window->Document().SaveModified()) {
            return false;
        }
    }
    // Reached only after every question was answered without a Cancel, so from here on nothing
    // asks again and no window is kept.
    for (CquorinDocWindow* window : windows) {
        Activate(*window);
        window->Document().OnCloseDocument();
        Discard(window);
    }
    return true;
}

void CquorinDocuments::ResetBackupTimers() {
    for (CquorinDocWindow* window : Windows()) {
        CquorinDoc& document = window->Document();
        document.SetBackupTimer(document.GetPathName(), false);
    }
}

// The frame being left is told before the one being entered, so two frames are not active at once.
// A sheet that is no document clears the active frame, while a null now leaves it as it was.
void CquorinDocuments::OnSheetActivated(wxWindow* was, wxWindow* now) {
    if (auto* previous = dynamic_cast<CquorinDocWindow*>(was)) {
        previous->Page().Frame().OnActivate(false);
    }
    if (auto* next = dynamic_cast<CquorinDocWindow*>(now)) {
        next->Page().Frame().OnActivate(true);
        // A page may have no view; its frame is still activated, and only the memory step is left
        // out.
        if (CquorinViewWnd* view = next->Page().View()) {
            services_.app->MemoryFollowsDocument(view->UpperWindow()->Pane());
        }
    } else if (now != nullptr) {
        services_.app->SetActiveFrame(nullptr);
    }
}

void CquorinDocuments::Discard(CquorinDocWindow* window) {
    window->Document().ReleaseRunSlot();
    CquorinChildFrameApi* frame = window->ChildFrame();
    // Cleared only when it is this window's own frame, since a background window can be closed
    // while another document stays active.
    if (services_.app->GetActiveFrame() == frame) {
        services_.app->SetActiveFrame(nullptr);
    }
    // Unregistered before the window goes, so commands posted to this frame from now on find no
    // target and are dropped.
    poster_.SetFrameWindow(frame, nullptr);
    window->Hide();
    if (workbook_ != nullptr) {
        workbook_->RemoveSheet(window);
    }
    // The window may be running the very command that closes it.
    wxTheApp->ScheduleForDestruction(window);
}

// ---- The template's steps ----

CquorinDoc* CquorinDocuments::CreateNewDocument() {
    auto* window = new CquorinDocWindow(workbook_, pendingDirection_, services_);
    // Hidden before it is created, so a half-built window does not flash up in the document area.
    window->Hide();
    if (!window->Create()) {
        // Nothing has registered the window yet, neither the poster nor the workbook, so it is
        // destroyed directly and does not need Discard.
        window->Destroy();
        return nullptr;
    }
    pending_ = window;
    return &window->Document();
}

// Works on pending_ and not on its argument, so CreateNewDocument must have succeeded just before.
// From here on the window is known to the poster and the workbook, and undoing it takes
// DestroyNewFrame.
bool CquorinDocuments::CreateNewFrame(CquorinDoc*) {
    CquorinDocWindow* window = pending_;
    poster_.SetFrameWindow(window->ChildFrame(), window);
    window->SetCloseHandler([this](CquorinDocWindow& closing) { Close(closing); });
    workbook_->AddSheet(window, pendingDirection_, pendingVisible_);
    return true;
}

void CquorinDocuments::DestroyNewFrame() {
    if (pending_ != nullptr) {
        Discard(pending_);
        pending_ = nullptr;
    }
}

// Undoes CreateNewDocument alone, for a window that got no frame; the document goes with its
// window. Since DestroyNewFrame also sets pending_ to null, calling this after it does nothing.
void CquorinDocuments::DeleteDocument(CquorinDoc*) {
    if (pending_ != nullptr) {
        pending_->Destroy();
        pending_ = nullptr;
    }
}

void CquorinDocuments::ShowCreateFailed() {
    MsgApiOrMainFrame(nullptr).Display(kMsgStyleWarning,
                                       plat::Sjis("文書ウィンドウを作成できませんでした。"));
}

CquorinFrameWndApi* CquorinDocuments::GetActiveChildFrame() {
    return services_.app->GetActiveFrame();
}

void CquorinDocuments::SetActiveChildFrame(CquorinFrameWndApi* frame) {
    // Activating the window brings its sheet forward, and OnSheetActivated then tells the frames.
    // Only a frame that belongs to no open window is stored directly.
    if (CquorinDocWindow* window = WindowOf(AsChildFrame(frame))) {
        Activate(*window);
        return;
    }
    services_.app->SetActiveFrame(frame);
}

void CquorinDocuments::BeginWaitCursor() {
    wxBeginBusyCursor();
}

void CquorinDocuments::EndWaitCursor() {
    wxEndBusyCursor();
}

void CquorinDocuments::SetTitle(CquorinDoc* document, const std::string& title) {
    document->SetTitle(title);
}

void CquorinDocuments::SetEmbedded(CquorinDoc*) {
    // An embedded document's window stays out of sight: InitialUpdate is
    // told not to show it.
}

bool CquorinDocuments::NewDocument(CquorinDoc* document) {
    if (document->OnNewDocument() != 1) {
        return false;
    }
    // An opened file's read shows it from the start already; a new
    // document's blank sentence is shown from the start here.
    if (pending_ != nullptr) {
        pending_->ShowFromStart();
    }
    return true;
}

// Last step of an open. Taking pending_ away first marks the window as finished, so a later
// DestroyNewFrame or DeleteDocument cannot remove it.
void CquorinDocuments::InitialUpdate(CquorinDoc* document, bool makeVisible) {
    CquorinDocWindow* window = pending_;
    pending_ = nullptr;
    // A title already set, for instance while a file was read, is kept. An untitled document of
    // direction 1 takes the title of templates_[1].
    if (document->GetTitle().empty()) {
        document->SetTitle(templates_[static_cast<size_t>(pendingDirection_)].UntitledTitle());
    }
    if (window != nullptr && makeVisible) {
        Activate(*window);
        window->SetFocus();
    } else if (window != nullptr) {
        window->Hide();
    }
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile("CquorinDocuments::InitialUpdate %s\n", document->GetTitle());
}
