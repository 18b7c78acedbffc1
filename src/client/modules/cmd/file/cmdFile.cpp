/*
 * Carries out the file commands: new windows, open, insert, save as, properties, page setup, web
 * windows and the browser preview. Execute fixes the frame and dispatches by command id. The
 * dialog commands turn the user's choice into a request and hand it to the same open, insert and
 * save processes that other commands reach through the process ids with a parameter block. The
 * preview is a save to a work file that is then shown in a web window. Windows, dialogs and the
 * web view are reached through services, and the current file kind is shared state kept in the
 * application parameters.
 */
#include "client/modules/cmd/file/cmdFile.h"

#include <array>

#include "client/modules/cmd/cmdDocumentApi.h"
#include "client/modules/cmd/cmdFamily.h"
#include "client/modules/cmd/file/cmdFileHost.h"
#include "client/modules/cmd/file/cmdFileWebApi.h"
#include "client/modules/cmd/file/cmdPageSetupHost.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/file/fileTempFiles.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/seams/quorinCommandIds.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/codePageConverter.h"
#include "platform/fileSystem.h"

namespace {

constexpr unsigned kMsgWindowLimit = 42003;
// Applies only outside multi-server mode and to each direction separately: with four documents
// open a fifth may open, with five the next is refused.
constexpr int kMaxDocumentsPerDirection = 5;

// The place handed to the trace is this helper's own line, the same for all callers, so the
// message text has to name the method it comes from.
template <class... Args>
void Trace(std::string_view format, const Args&... args) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile(format, args...);
}

// The parameter block of a process holds what the command reads.
bool HasFields(const CfileCommandParam& param, size_t words, size_t texts) {
    // The counts are minimums; a longer block passes. This test has to come before the block is
    // indexed.
    return param.words.size() >= words && param.texts.size() >= texts;
}

// The code page of a search engine's keyword encoding (1 Shift-JIS, 2 EUC-JP,
// 3 ISO-2022-JP, anything else UTF-8).
int WebSearchCodePage(int charset) {
    switch (charset) {
        case 1:
            return 932;
        case 2:
            return 51932;
        case 3:
            return 50220;
        default:
            return 65001;
    }
}

// The file an open or an insert reads, chosen in the file dialog of the
// command; false when the user cancels.
bool ChooseFileToRead(CdataAppParam& app, CcmdFileDialogsApi& dialogs, int commandId, int direction,
                      int fileType, DcmdFileDialogChoice* choice) {
    // The filter list is asked for by command and direction, so fileType, which preselects an
    // entry, has to be an index into that command's own list.
    DcmdFileDialogRequest request;
    request.commandId = commandId;
    request.direction = direction;
    request.filter = app.GetFileDialogFilter(commandId, direction);
    request.filterIndex = fileType;
    return dialogs.RunFileDialog(request, choice);
}

// KindShownByContent's answer for a file whose name and content name no kind
// the program reads (a picture chosen under all files).
constexpr int kNoKindRead = -1;
constexpr unsigned kMsgKindNotRead = 40221;

// The kind a chosen file is read as: where its content shows another kind
// than the chosen type (pairs in a .txt), the user's confirmation decides
// (0 when the user cancelled the open); pairs take no filter or script. filterIndex is the open
// dialog's.
int KindShownByContent(CdataAppParam& app, int filterIndex, DcmdFileDialogChoice& choice) {
    // Filled by the detection but not used: the direction chosen in the dialog stands.
    int detectedDirection = -1;
    int contentKind = 0;
    app.DetectFileKind(choice.path, detectedDirection, contentKind);
    // Has to come before the next test, which would return 0 here; the callers take 0 for a cancel
    // and would stop without telling the user why.
    if (contentKind == 0 && choice.kind == 0) {
        return kNoKindRead;
    }
    // Content that tells nothing, or that agrees with the chosen type, needs no question.
    if (contentKind == 0 || contentKind == choice.kind) {
        return choice.kind;
    }
    const int kind = app.ConfirmBilingualFile(filterIndex, choice.path, contentKind);
    // Clears the paths in the caller's choice itself, so the request must be built from the choice
    // after this call, as both callers do.
    if (kind != filekind::kText) {
        choice.filterPath.clear();
        choice.filterScriptPath.clear();
        choice.scriptPath.clear();
    }
    return kind;
}

// What the file dialog's choice asks to open or insert.
DfileOpenRequest RequestOf(const DcmdFileDialogChoice& choice, int kind) {
    DfileOpenRequest request;
    request.path = choice.path;
    request.kind = kind;
    request.direction = choice.direction;
    request.codePage = choice.codePage;
    request.filter = choice.filterPath;
    request.filterScript = choice.filterScriptPath;
    request.script = choice.scriptPath;
    return request;
}

}  // namespace

// Returns 0 for each command it knows, whether or not the command succeeded; a process reports its
// outcome in args->result instead. Missing arguments count as zeros, and an unknown id goes to
// NotHandled.
int CcmdFile::Execute(int commandId, DfileCommandArgs* args) {
    // A file command works on the frame that was active when it started,
    // whatever window the user activates while its dialogs are open.
    PinFrame();
    const int first = args != nullptr ? args->first : 0;
    switch (commandId) {
        case kCmdFileNew:
            execFileNew(first, args != nullptr ? args->second : 0);
            return 0;
        case kCmdFileOpen:
            execFileOpen(first);
            return 0;
        case kCmdFileSaveAs:
            execFileSaveAs(first);
            return 0;
        case kCmdFileInsert:
            execFileInsert(first);
            return 0;
        case kCmdFileProperty:
            execFileProperty();
            return 0;
        case kCmdNewWindowEJ:
        case kCmdNewWindowJE:
            // Backups are offered only when a window was really made; execNewWindow returns null
            // when the limit is reached.
            if (CcmdDocumentApi* doc =
                    execNewWindow(commandId == kCmdNewWindowEJ ? 0 : 1, nullptr)) {
                doc->OfferLeftoverBackups("");
            }
            return 0;
        case kCmdNewWebWindow:
            execNewWindow(2, args != nullptr ? args->address : nullptr);
            return 0;
        case kCmdBrowserPreview:
            execBrowserPreview();
            return 0;
        case kCmdFilePageSetup:
            execPageSetup();
            return 0;
        case kCmdOpenProcess:
        case kCmdSaveProcess:
        case kCmdInsertProcess:
            return runProcess(commandId, args);
        default:
            return NotHandled(EcmdFamily::kFile, commandId);
    }
}

// Runs a process for a caller that has already settled the file and its options, so none of the
// dialogs of the menu commands appears here.
int CcmdFile::runProcess(int commandId, DfileCommandArgs* args) {
    if (args == nullptr || args->file == nullptr) {
        Trace("CcmdFile::Execute id=%d without a file parameter\n", commandId);
        return 0;
    }
    CfileCommandParam& param = *args->file;
    // Set before anything can fail, so that an early return reads as a failure to the caller.
    args->result = 0;
    // A frame named by the caller takes the place of the one Execute has just pinned, so the
    // process works on the window the caller meant.
    if (param.frame != nullptr) {
        m_pFrame = param.frame;
    }
    // Open and insert both read param.open; save takes its values from the words and texts lists
    // instead, which is why only save checks their sizes.
    if (commandId != kCmdSaveProcess) {
        const DopenOutcome outcome = commandId == kCmdOpenProcess ? execOpenProcess(param.open)
                                                                  : execInsertProcess(param.open);
        args->result = outcome.done ? 1 : 0;
        // The flag is -1 for a file that was already open and 0 otherwise, so test it against zero
        // and not for 1.
        param.alreadyOpen = outcome.alreadyOpen ? -1 : 0;
        return 0;
    }
    if (!HasFields(param, 1, 5)) {
        Trace("CcmdFile::Execute id=%d: the file parameter lacks fields\n", commandId);
        return 0;
    }
    // The last argument is the code page. The block has no field for one, so 0 is passed, while
    // Save As passes the page chosen in its dialog.
    args->result = execSaveProcess(param.words[CfileCommandParam::kWordDirection],
                                   param.texts[CfileCommandParam::kTextPath],
                                   param.texts[CfileCommandParam::kTextFilter],
                                   param.texts[CfileCommandParam::kTextFilterScript],
                                   param.texts[CfileCommandParam::kTextScript],
                                   param.texts[CfileCommandParam::kTextOutputKind], 0);
    return 0;
}

// Null when the services are not there; callers test the result before using it.
CdataAppParam* CcmdFile::App() const {
    CquorinAppServices* app = Services().app;
    return app != nullptr ? app->GetAppParam() : nullptr;
}

// Only a reached limit is told to the user; missing services give a silent false.
bool CcmdFile::CanOpenWindow(int direction) {
    CquorinAppServices* services = Services().app;
    CdataAppParam* app = App();
    CcmdFileWindowsApi* windows = Services().fileWindows;
    if (services == nullptr || app == nullptr || windows == nullptr) {
        return false;
    }
    bool may = false;
    // In multi-server mode the application parameters alone decide. Otherwise a run slot must be
    // free and the document count of the direction must be below the limit.
    if (services->IsMultiServer()) {
        may = app->CanOpenMoreFrames(direction) != 0;
    } else {
        may = windows->HasFreeRunSlot(direction) &&
              services->CountDocuments(direction) < kMaxDocumentsPerDirection;
    }
    if (!may) {
        Msg().Display(kMsgStyleCaution, kMsgWindowLimit);
    }
    return may;
}

// Kind 0 or 1 is the direction of a document window, and 2 asks for a web window. The web case
// returns null even when it succeeds, so null means "no document" and not "failed".
CcmdDocumentApi* CcmdFile::execNewWindow(int kind, const char* address) {
    CcmdFileWindowsApi* windows = Services().fileWindows;
    if (kind == 2) {
        execNewWebWindow(address != nullptr ? address : "");
        if (windows != nullptr) {
            windows->RelayoutTabs();
        }
        return nullptr;
    }
    if (windows == nullptr || !CanOpenWindow(kind)) {
        return nullptr;
    }
    // A request with a direction but no path stands for an empty, untitled document.
    DfileOpenRequest untitled;
    untitled.direction = kind;
    int opened = 0;
    CcmdDocumentApi* doc = windows->OpenDocumentWindow(untitled, &opened);
    windows->RelayoutTabs();
    return doc;
}

// Decides whether an existing web window is taken or a new one opened, and leaves the result
// active, since the page is then loaded through NavigateActive. False means there is no window to
// load into.
bool CcmdFile::ShowWebWindow(bool reuseActive) {
    CdataAppParam* app = App();
    CcmdFileWebApi* web = Services().web;
    if (web == nullptr) {
        Msg().Display(kMsgStyleCaution, plat::Sjis("Web ウィンドウを開くことができません。"));
        return false;
    }
    // With a fixed window set, the newest web window is used again even when reuseActive is false;
    // a new one opens only if there is none.
    if (app != nullptr && app->WebSearch().fixedWindow != 0) {
        return web->ActivateNewestWebWindow() || web->OpenWebWindow();
    }
    if (reuseActive && web->IsWebWindowActive()) {
        return true;
    }
    // From a document window (direction 0 or 1) the newest web window is brought up; with another
    // direction value, a new one is opened.
    const int direction = GetTranKind();
    if (reuseActive && (direction == 0 || direction == 1) && web->ActivateNewestWebWindow()) {
        return true;
    }
    return web->OpenWebWindow();
}

// An empty address opens a fresh window with the search engine's string 1. The support page is
// loaded as it is. Other text is treated as a keyword for string 2, in the engine's own encoding:
// for charset 2 it goes out in code page 51932.
void CcmdFile::execNewWebWindow(const std::string& address) {
    CdataAppParam* app = App();
    if (app == nullptr || !ShowWebWindow(!address.empty())) {
        return;
    }
    const int engine = app->WebSearch().engineIndex;
    std::string base;
    std::string keyword;
    int codePage = plat::kCodePageUtf8;
    if (address.empty()) {
        app->GetWebSearchString(&base, 1, engine);
    } else if (address == app->GetSupportPage()) {
        base = address;
    } else {
        app->GetWebSearchString(&base, 2, engine);
        keyword = address;
        codePage = WebSearchCodePage(app->GetWebSearchCharset(engine));
    }
    // The web service needs no test here, because ShowWebWindow returns false without one.
    Services().web->NavigateActive(base, keyword, codePage);
}

// Bit 0 of mask asks for a direction 0 window and bit 1 for direction 1. With mask 3 and active 2
// both are made and made[1] comes to the front; with mask 2 only made[1] exists and is taken by
// the fallback.
void CcmdFile::execFileNew(int mask, int active) {
    CcmdFileWindowsApi* windows = Services().fileWindows;
    // The new windows of both directions, in order; null where none opened.
    std::array<CcmdDocumentApi*, 2> made{};
    for (const int direction : {0, 1}) {
        if ((mask & (1 << direction)) == 0) {
            continue;
        }
        made[static_cast<size_t>(direction)] = execNewWindow(direction, nullptr);
        if (made[static_cast<size_t>(direction)] != nullptr) {
            made[static_cast<size_t>(direction)]->OfferLeftoverBackups("");
        }
    }
    // One of the new windows comes to the front, the one the settings name
    // when both were made; the windows already open stay behind them.
    CcmdDocumentApi* front = mask == 3 && (active == 1 || active == 2)
                                 ? made[static_cast<size_t>(active - 1)]
                                 : (made[0] != nullptr ? made[0] : made[1]);
    if (windows != nullptr && front != nullptr) {
        windows->ActivateDocument(front);
    }
}

// The order is dialog, kind check, eight-bit setting, open process; a cancel in the dialog or in
// the confirmation ends it before a setting is touched.
void CcmdFile::execFileOpen(int fileType) {
    CdataAppParam* app = App();
    CcmdFileDialogsApi* dialogs = Services().fileDialogs;
    if (app == nullptr || dialogs == nullptr) {
        return;
    }
    DcmdFileDialogChoice choice;
    if (!ChooseFileToRead(*app, *dialogs, kCmdFileOpen, GetTranKind(), fileType, &choice)) {
        return;
    }
    // Uses the type the dialog returned, not fileType, since the user may have switched it there.
    const int kind = KindShownByContent(*app, choice.filterIndex, choice);
    if (kind == kNoKindRead) {
        Msg().Display(kMsgStyleFailure, kMsgKindNotRead);
    }
    if (kind <= 0) {
        return;
    }
    app->SetEightBitForChosenPage(choice.direction, choice.codePage);
    const DopenOutcome outcome = execOpenProcess(RequestOf(choice, kind));
    // The tabs change only when a window was added; a file that was already open adds none.
    if (outcome.done && !outcome.alreadyOpen) {
        if (Services().fileWindows != nullptr) {
            Services().fileWindows->RelayoutTabs();
        }
    }
}

// Inserting needs a document to insert into, so the command does nothing without an active one,
// before a dialog is shown.
void CcmdFile::execFileInsert(int fileType) {
    CdataAppParam* app = App();
    CcmdFileDialogsApi* dialogs = Services().fileDialogs;
    if (app == nullptr || dialogs == nullptr || GetActiveDocument() == nullptr) {
        return;
    }
    DcmdFileDialogChoice choice;
    if (!ChooseFileToRead(*app, *dialogs, kCmdFileInsert, GetTranKind(), fileType, &choice)) {
        return;
    }
    // The combined type reads a text of pairs as the pairs it holds, as
    // opening it does; every other type says itself what the file is.
    const int kind = choice.filterIndex == 4   ? filekind::kTranslationText
                     : choice.filterIndex == 1 ? KindShownByContent(*app, 1, choice)
                                               : choice.kind;
    if (kind == kNoKindRead) {
        Msg().Display(kMsgStyleFailure, kMsgKindNotRead);
    } else if (kind > 0) {
        execInsertProcess(RequestOf(choice, kind));
    }
}

// The direction comes from the document being saved and decides the filters and the default
// extension.
void CcmdFile::execFileSaveAs(int fileType) {
    CdataAppParam* app = App();
    CcmdFileDialogsApi* dialogs = Services().fileDialogs;
    CcmdDocumentApi* doc = GetActiveDocument();
    if (app == nullptr || dialogs == nullptr || doc == nullptr) {
        return;
    }
    const int direction = doc->GetDirection();
    DcmdFileDialogRequest request;
    request.commandId = kCmdFileSaveAs;
    request.direction = direction;
    request.defaultExtension = app->GetNativeExtension(direction);
    // A document with a path is offered its old name and folder. An untitled one gets its title
    // plus the native extension, but only if the title has no dot; otherwise no name is proposed.
    if (!doc->GetPathName().empty()) {
        std::string folder;
        std::string title;
        std::string extension;
        SplitFileTitle(doc->GetPathName(), folder, title, extension);
        request.fileName = title + extension;
        // A document is saved beside the file it came from.
        request.folder = folder;
    } else if (doc->GetTitle().find('.') == std::string::npos) {
        request.fileName = doc->GetTitle() + request.defaultExtension;
    }
    request.filter = app->GetFileDialogFilter(kCmdFileSaveAs, direction);
    request.filterIndex = fileType;
    DcmdFileDialogChoice choice;
    if (!dialogs->RunFileDialog(request, &choice)) {
        return;
    }
    const std::string kindWord = app->GetFileKindForOutput(choice.filterIndex);
    const int kind = app->GetCurrentFileKind();
    std::string path = choice.path;
    // The saved file is opened on the desktop only after a successful save (1), when the user
    // asked for it and the kind is not the program's own.
    if (execSaveProcess(direction, path, choice.filterPath, choice.filterScriptPath,
                        choice.scriptPath, kindWord, choice.codePage) == 1 &&
        choice.openAfterSave && !filekind::IsNative(kind)) {
        if (!Services().fileWindows->OpenWithDesktop(path)) {
            Msg().Display(
                kMsgStyleCaution,
                plat::Sjis("保存したファイルを開くアプリケーションを起動できません。\n%s"), path);
        }
    }
}

// Works from the document parameters of the frame; without them or the dialogs it leaves only the
// trace line, which is written before the test.
void CcmdFile::execFileProperty() {
    CdataDocParam* param = GetFrameDocParam(GetFrame());
    CcmdFileDialogsApi* dialogs = Services().fileDialogs;
    Trace("CcmdFile::execFileProperty() GetFileDetail=%s\n", param != nullptr ? "present" : "none");
    if (param != nullptr && dialogs != nullptr) {
        dialogs->ShowFileProperties(param->GetFileDetail());
    }
}

// Needs no open document, only the application parameters and the dialog; the message service is
// passed along with them.
void CcmdFile::execPageSetup() {
    CdataAppParam* app = App();
    CcmdPageSetupApi* dialog = Services().pageSetup;
    Trace("CcmdFile::execPageSetup() dialog=%s\n", dialog != nullptr ? "present" : "none");
    if (app == nullptr || dialog == nullptr) {
        Msg().Display(kMsgStyleCaution, plat::Sjis("ページ設定を開けません。"));
        return;
    }
    dialog->RunPageSetup(*app, &Msg());
}

// Saves the document as HTML under a new name in the work folder through the ordinary save
// process, then undoes what that save may change in the document and the settings, so that a
// preview does not count as a save.
void CcmdFile::execBrowserPreview() {
    CdataAppParam* app = App();
    CcmdDocumentApi* doc = GetActiveDocument();
    CcmdFileWebApi* web = Services().web;
    if (app == nullptr || doc == nullptr) {
        return;
    }
    if (web == nullptr) {
        Msg().Display(kMsgStyleCaution, plat::Sjis("Web ウィンドウを開くことができません。"));
        return;
    }
    // Read before the save and put back after it, so a document with unsaved changes still counts
    // as modified.
    const bool modified = doc->IsModified();
    std::string folder;
    std::string title;
    std::string extension;
    // An untitled document has no path, so its title is split instead. A direction 0 document
    // titled report gives the name WEB-EJ-report.
    SplitFileTitle(doc->GetPathName().empty() ? doc->GetTitle() : doc->GetPathName(), folder, title,
                   extension);
    const std::string code = doc->GetDirection() == 0 ? "EJ" : "JE";
    std::string path =
        CdataAppParam::MakeUniqueFileName(app->GetWorkPath(), "WEB-" + code + "-" + title, ".html");
    // Must be read before the output kind is asked for and the save runs, or the preview's kind
    // would be the one restored.
    const int previousKind = app->GetCurrentFileKind();
    const std::string kindWord = app->GetFileKindForOutput(6);
    // The marking is on for this one save and is switched off straight after it, whatever the
    // result, so later saves do not carry it.
    doc->SetHtmlMarking(1);
    const int saved =
        execSaveProcess(doc->GetDirection(), path, "", "", "", kindWord, plat::kCodePageSjis);
    doc->SetHtmlMarking(0);
    doc->SetModifiedFlag(modified);
    app->SetCurrentFileKindValue(previousKind);
    // A failed save opens no window. After a good one the newest web window is preferred to a new
    // one, and the file's path is loaded as the address with no keyword.
    if (saved == 1 && (web->ActivateNewestWebWindow() || web->OpenWebWindow())) {
        web->NavigateActive(path, "", plat::kCodePageUtf8);
    }
}
