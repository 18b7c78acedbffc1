// CquorinApp: opening a file by name (CquorinOpenDocument's steps) against
// the settings object and the document area.
#include <wx/filename.h>

#include "client/app/quorinOpenDocument.h"
#include "client/doc/quorinDoc.h"
#include "client/modules/cmd/file/cmdFile.h"
#include "client/modules/cmd/file/cmdFileHost.h"
#include "client/modules/cmd/trs/cmdTrsRegistry.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/seams/quorinCommandIds.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinView.h"
#include "client/wx/app/expWorkbook.h"
#include "client/wx/app/quorinApp.h"
#include "client/wx/app/quorinWebWindows.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/codePageConverter.h"

namespace {

// The trace always names CquorinApp::OpenDocumentFile and this helper's own source position,
// whichever step calls it, so the text passed in has to say which step failed.
void TraceMissing(const char* what, const std::string& path) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 2);
    CtraceApi::TraceFile("CquorinApp::OpenDocumentFile %s: %s\n", what, path);
}

}  // namespace

// Paths are held in Shift-JIS; this one goes through UTF-8 into the toolkit's string, or a file
// with a Japanese name would not be found.
bool CquorinApp::FileExists(const std::string& path) {
    return wxFileName::FileExists(wxString::FromUTF8(plat::Utf8FromSjis(path)));
}

void CquorinApp::ShowMessage(int style, int messageId) {
    MsgApiOrMainFrame(nullptr).Display(static_cast<unsigned>(style),
                                       static_cast<unsigned>(messageId));
}

// Gives -1 when no child frame is active; HasFreeRunSlot and RunPreOpenDialog likewise read a
// negative direction as none.
int CquorinApp::GetActiveDirection() {
    CquorinChildFrameApi* frame = GetActiveChildFrame();
    return frame != nullptr ? frame->GetTranKind() : -1;
}

bool CquorinApp::IsWebViewActive() {
    CexpWorkbook* book = mainFrame_ != nullptr ? mainFrame_->GetWorkbook() : nullptr;
    if (book == nullptr || book->GetActiveSheet() == nullptr) {
        return false;
    }
    // The workbook tells a sheet's kind only by index, so the active sheet is first looked up
    // among all sheets.
    for (size_t i = 0; i < book->GetSheetCount(); ++i) {
        if (book->GetSheet(i) == book->GetActiveSheet()) {
            return book->GetSheetKind(i) == CexpWorkbook::kWebSheet;
        }
    }
    return false;
}

bool CquorinApp::IsWebViewableFile(const std::string& path) {
    return CdataAppParam::IsWebViewableFile(path) != 0;
}

bool CquorinApp::NavigateActiveWebView(const std::string& path) {
    if (webWindows_ == nullptr || !webWindows_->IsWebWindowActive()) {
        return false;
    }
    webWindows_->NavigateActive(path, "", plat::kCodePageUtf8);
    return true;
}

bool CquorinApp::OpenInNewWebView(const std::string& path) {
    // NavigateActive takes no window and works on the active one, so the new window has to be open
    // first. When it cannot be opened, the page in the window active now is left alone.
    if (webWindows_ == nullptr || !webWindows_->OpenWebWindow()) {
        return false;
    }
    webWindows_->NavigateActive(path, "", plat::kCodePageUtf8);
    return true;
}

int CquorinApp::DetectFileKind(const std::string& path, int* direction, int* contentKind) {
    // Both pointers are dereferenced without a test, so the caller has to pass real variables.
    return appParam_->DetectFileKind(path, *direction, *contentKind);
}

int CquorinApp::ConfirmBilingualFile(const std::string& path, int contentKind) {
    return appParam_->ConfirmBilingualFile(1, path, contentKind);
}

bool CquorinApp::IsSourceTextKind(int kind) {
    return CdataAppParam::IsSourceTextKind(kind) != 0;
}

bool CquorinApp::PrepareInputFile(const std::string& path, int kind, int* codePage) {
    int sourceIsJapanese = 0;
    const bool prepared = appParam_->PrepareInputFile(path, kind, *codePage, sourceIsJapanese) != 0;
    // Stored even when the preparation failed, replacing the previous file's language.
    // RunPreOpenDialog reads it, so this method has to run for the same file before that dialog.
    openSourceJapanese_ = sourceIsJapanese != 0;
    return prepared;
}

bool CquorinApp::CanOpenMoreFrames(int direction) {
    return appParam_->CanOpenMoreFrames(direction) != 0;
}

bool CquorinApp::HasFreeRunSlot(int direction) {
    // A text has no direction before its pre-open dialog; the open command
    // checks the one chosen there.
    if (direction < 0) {
        // One free slot in either direction is enough: with direction 0 full and 1 free, -1 gives
        // true. The calls go one level deep, as neither 0 nor 1 is negative.
        return HasFreeRunSlot(0) || HasFreeRunSlot(1);
    }
    return CcmdTrsRegistry::Instance().AllocRunId(direction) != 0;
}

// Proposes a direction and hands back the user's choice. A source text found to be Japanese
// proposes 1 even when 0 is passed in; another kind with direction 0 keeps 0; a negative direction
// falls back to the language found. The choice is written only when the user accepts.
bool CquorinApp::RunPreOpenDialog(const std::string& path, int kind, int direction, int codePage,
                                  bool encodingSwitch, bool directionSwitch,
                                  DquorinPreOpenChoice* choice) {
    CcmdFileDialogsApi* dialogs = commandServices_.fileDialogs;
    if (dialogs == nullptr) {
        // The kind takes the place of the path in this trace, so kind 3 is logged as "no pre-open
        // dialog: 3".
        TraceMissing("no pre-open dialog", std::to_string(kind));
        return false;
    }
    DcmdPreOpenRequest request;
    request.path = path;
    // A text proposes the direction of its own language.
    request.direction =
        IsSourceTextKind(kind) || direction < 0 ? (openSourceJapanese_ ? 1 : 0) : direction;
    request.codePage = codePage;
    request.encodingSwitch = encodingSwitch;
    request.directionSwitch = directionSwitch;
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile("CquorinApp::RunPreOpenDialog direction=%d code page=%d\n",
                         request.direction, request.codePage);
    DcmdPreOpenChoice answer;
    const bool accepted = dialogs->RunPreOpenDialog(request, &answer);
    // Requests of second instances waited while the dialog was open. They run before the answer is
    // tested, so that a cancelled dialog releases them too.
    ServeHandOvers();
    if (!accepted) {
        return false;
    }
    choice->direction = answer.direction;
    choice->codePage = answer.codePage;
    choice->eightBit = answer.eightBit != 0;
    return true;
}

void CquorinApp::SetEightBitConversion(bool on) {
    appParam_->File().eightBitConv = on ? 1 : 0;
}

void CquorinApp::SwitchToDirection(int direction) {
    CquorinChildFrameApi* frame = GetActiveChildFrame();
    if (frame == nullptr || frame->GetTranKind() == direction || mainFrame_ == nullptr) {
        return;
    }
    CexpWorkbook* book = mainFrame_->GetWorkbook();
    for (size_t i = 0; i < book->GetSheetCount(); ++i) {
        // Sheet kinds and directions share their numbers here: direction 1 activates the first
        // listed sheet of kind 1. When there is none, the active sheet stays.
        if (book->GetSheetKind(i) == direction && book->IsSheetListed(i)) {
            book->ActivateSheet(i);
            return;
        }
    }
}

bool CquorinApp::RunOpenCommand(int direction, int kind, int codePage, const std::string& path,
                                bool offerLeftovers) {
    CfileCommandParam file;
    file.open.path = path;
    file.open.offerLeftovers = offerLeftovers;
    file.open.kind = kind;
    file.open.direction = direction;
    file.open.codePage = codePage;
    DfileCommandArgs args;
    // The arguments hold only a pointer to the local parameter block, so both have to live until
    // Execute has returned.
    args.file = &file;
    CcmdFileFactory(CommandContext()).Execute(kCmdOpenProcess, &args);
    // The command reports through the arguments; only a result of 1 counts as opened.
    return args.result == 1;
}

CquorinDoc* CquorinApp::GetActiveDocument() {
    CquorinChildFrameApi* frame = GetActiveChildFrame();
    return frame != nullptr ? frame->GetActiveDocument() : nullptr;
}

// The kind is not used: whatever was opened, the active view's active pane takes the keyboard, and
// without a view or pane nothing happens.
void CquorinApp::FinishOpen(int) {
    if (CquorinView* view = GetActiveView()) {
        if (CquorinEdit* pane = view->GetActivePane()) {
            pane->ActivatePane();
        }
    }
}
