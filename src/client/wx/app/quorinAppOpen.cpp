// CquorinApp: opening a file by name (CquorinOpenDocument's steps) against
// the settings object and the document area.
#include <wx/filename.h>

#include "client/app/quorinOpenDocument.h"
#include "client/doc/quorinDoc.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/quorinChildFrameApi.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinView.h"
#include "client/wx/app/expWorkbook.h"
#include "client/wx/app/quorinApp.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"

namespace {

constexpr int kWebKind = 2;

void TraceMissing(const char* what, const std::string& path) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 2);
    CtraceApi::TraceFile("CquorinApp::OpenDocumentFile %s: %s\n", what, path);
}

}  // namespace

bool CquorinApp::FileExists(const std::string& path) {
    return wxFileName::FileExists(wxString::FromUTF8(plat::Utf8FromSjis(path)));
}

void CquorinApp::ShowMessage(int style, int messageId) {
    MsgApiOrMainFrame(nullptr).Display(static_cast<unsigned>(style),
                                       static_cast<unsigned>(messageId));
}

int CquorinApp::GetActiveDirection() {
    CquorinChildFrameApi* frame = GetActiveChildFrame();
    return frame != nullptr ? frame->GetTranKind() : -1;
}

bool CquorinApp::IsWebViewActive() {
    CexpWorkbook* book = mainFrame_ != nullptr ? mainFrame_->GetWorkbook() : nullptr;
    if (book == nullptr || book->GetActiveSheet() == nullptr) {
        return false;
    }
    for (size_t i = 0; i < book->GetSheetCount(); ++i) {
        if (book->GetSheet(i) == book->GetActiveSheet()) {
            return book->GetSheetKind(i) == kWebKind;
        }
    }
    return false;
}

bool CquorinApp::IsWebViewableFile(const std::string& path) {
    return CdataAppParam::IsWebViewableFile(path) != 0;
}

CquorinDoc* CquorinApp::NavigateActiveWebView(const std::string& path) {
    TraceMissing("no web view to navigate", path);
    return nullptr;
}

CquorinDoc* CquorinApp::OpenInNewWebView(const std::string& path) {
    TraceMissing("no web view window", path);
    return nullptr;
}

int CquorinApp::DetectFileKind(const std::string& path, int* direction, int* contentKind) {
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
    openSourceJapanese_ = sourceIsJapanese != 0;
    return prepared;
}

bool CquorinApp::CanOpenMoreFrames(int direction) {
    return appParam_->CanOpenMoreFrames(direction) != 0;
}

bool CquorinApp::HasFreeRunSlot(int direction) {
    return CountDocuments(direction) < kMaxDocumentsPerDirection;
}

bool CquorinApp::RunPreOpenDialog(int kind, int direction, int codePage, bool,
                                  DquorinPreOpenChoice* choice) {
    // Without the dialog the file opens as detected: a text file in the
    // direction of its language, with the code page found in it.
    TraceMissing("no pre-open dialog, opening as detected", std::to_string(kind));
    choice->direction =
        IsSourceTextKind(kind) || direction < 0 ? (openSourceJapanese_ ? 1 : 0) : direction;
    choice->codePage = codePage;
    choice->eightBit = appParam_->File().eightBitConv == 0;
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
        if (book->GetSheetKind(i) == direction) {
            book->ActivateSheet(i);
            return;
        }
    }
}

bool CquorinApp::RunOpenCommand(int direction, int kind, int codePage, const std::string& path) {
    if (CquorinDoc* open = FindOpenDocument(direction, path, kind)) {
        open->ActivateFrame();
        MsgApiOrMainFrame(nullptr).Display(0x201, plat::Sjis("既に開かれています。"));
        return true;
    }
    // A text in another encoding is read from a Shift-JIS copy; the document
    // keeps the name of the file the user chose.
    std::string source = path;
    std::string converted;
    if (IsSourceTextKind(kind) && !CquorinDoc::IsNativeKind(kind)) {
        converted = appParam_->MakeTempFileName(path, "", ".txt", "");
        const int result = appParam_->ConvertEncoding(path, converted, codePage, true);
        if (result == -1) {
            CdataAppParam::RemoveFile(converted);
            MsgApiOrMainFrame(nullptr).Display(0x202, "%s", appParam_->GetErrorText());
            MsgApiOrMainFrame(nullptr).Display(0x102, plat::Sjis("読み込みに失敗しました。"));
            return false;
        }
        if (result < -1) {
            MsgApiOrMainFrame(nullptr).Display(0x201, "%s", appParam_->GetErrorText());
        }
        if (result != 0) {
            source = converted;
        } else {
            CdataAppParam::RemoveFile(converted);
            converted.clear();
        }
    }
    appParam_->SetCurrentFileKindValue(kind);
    CquorinDoc* document = OpenDocumentFileOfKind(direction, source);
    if (!converted.empty()) {
        CdataAppParam::RemoveFile(converted);
        if (document != nullptr) {
            document->SetPathName(path, true);
        }
    }
    if (document != nullptr) {
        return true;
    }
    MsgApiOrMainFrame(nullptr).Display(0x102, plat::Sjis("読み込みに失敗しました。"));
    return false;
}

CquorinDoc* CquorinApp::GetActiveDocument() {
    CquorinChildFrameApi* frame = GetActiveChildFrame();
    return frame != nullptr ? frame->GetActiveDocument() : nullptr;
}

void CquorinApp::FinishOpen(int) {
    if (CquorinView* view = GetActiveView()) {
        if (CquorinEdit* pane = view->GetActivePane()) {
            pane->ActivatePane();
        }
    }
}
