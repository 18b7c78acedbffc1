// Opening, inserting and saving by file kind.
#include <cerrno>
#include <cstring>

#include "client/doc/quorinDoc.h"
#include "client/doc/quorinDocHostApi.h"
#include "client/doc/quorinDocOpenRead.h"
#include "client/doc/quorinDocViewApi.h"
#include "client/doc/quorinStoreSnapshot.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/data/io/dataNIo.h"
#include "client/modules/data/io/dataNTextExport.h"
#include "client/modules/data/io/dataNativeFileDocument.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNCharCount.h"
#include "client/modules/data/tables/dataFindHistory.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/modules/file/fileCommandArgs.h"
#include "client/modules/file/fileOpenRefusal.h"
#include "client/modules/file/fileOpenRequest.h"
#include "client/seams/quorinCommandIds.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/freeMemory.h"

namespace {

// A save asked for a kind of file no writer makes.
constexpr std::string_view kKindNotWritable = "この種類のファイルには保存できません。";

// The store of a document's window has no message service of its own (Save
// As reports its failures through its command): a save by the document (Ctrl+S,
// a script's trmSave) lends it the document's for the write, so that a
// refused write says what failed and what to do (to the user in a box, to a
// script as the reason of its failed call), and a done one says so on the
// status line.
class CLentMessages {
  public:
    CLentMessages(CdataNBase* store, CmsgApi& messages)
        : store_(store), own_(store != nullptr ? store->GetMsgApi() : nullptr) {
        if (store_ != nullptr) {
            store_->SetMsgApi(&messages);
        }
    }
    ~CLentMessages() {
        if (store_ != nullptr) {
            store_->SetMsgApi(own_);
        }
    }
    CLentMessages(const CLentMessages&) = delete;
    CLentMessages& operator=(const CLentMessages&) = delete;

  private:
    CdataNBase* store_;
    CmsgApi* own_;
};

}  // namespace

int CquorinDoc::CurrentKind(std::string_view path) {
    if (app_.GetCurrentFileKind() == 0 && !path.empty()) {
        app_.SetCurrentFileKindValue(app_.FileKindToOpen(path));
    }
    return app_.GetCurrentFileKind();
}

void CquorinDoc::ResetCurrentKind() {
    app_.SetCurrentFileKindValue(0);
}

int CquorinDoc::KindOfPath(std::string_view path) {
    if (path.empty()) {
        return 0;
    }
    int direction = -1;
    std::string folder;
    std::string title;
    std::string extension;
    SplitFileTitle(path, folder, title, extension);
    return FileKindOfExtension(extension, direction);
}

bool CquorinDoc::IsBlankSentence(int sentence) {
    CdataNBase* store = GetStore();
    return store != nullptr &&
           store->GetVisibleLength(sentence, nstore::Side::kSource, nstore::ListMode::kElements,
                                   nstore::CharCount::kEveryByte, 0) < 1 &&
           store->GetVisibleLength(sentence, nstore::Side::kTarget, nstore::ListMode::kElements,
                                   nstore::CharCount::kEveryByte, 0) < 1;
}

void CquorinDoc::LoadFindHistory() {
    if (view_ == nullptr) {
        return;
    }
    // The first window of the direction brings the history of the last
    // session; later ones take what this session found.
    std::vector<std::string>& shared = FindHistoryTable(direction_);
    std::vector<std::string> keywords;
    uint16_t mode = 0;
    app_.LoadFindHistory(direction_, &keywords, &mode, nullptr);
    if (app_.CountVisibleFrames(direction_) <= 1 && shared.empty() && !keywords.empty()) {
        shared = keywords;
        FindFlagsTable(direction_) = mode;
    }
    view_->SetFindHistory(shared, FindFlagsTable(direction_));
}

int CquorinDoc::OnNewDocument() {
    LoadFindHistory();
    SetBackupTimer("");
    return 1;
}

int CquorinDoc::ConvertToText(const std::string& path, std::string* converted) {
    *converted = app_.MakeTempFileName(path, "", ".txt", "");
    const int rc = app_.ConvertDocumentToText(path, *converted);
    if (rc != 0 && rc != -2) {
        plat::RemoveFile(*converted);
        converted->clear();
        if (!IsConversionStopped(rc)) {
            Msg().Display(kMsgStyleFailure, "%s",
                          FileOpenRefusalText(EfileRefused::kOpen, path, {app_.GetErrorText()}));
        }
        return -1;
    }
    if (rc == -2) {
        Msg().Display(kMsgStyleCaution, "%s", app_.GetErrorText());
    }
    return 0;
}

std::unique_ptr<CdataNativeFileDocument> CquorinDoc::NativeFile() const {
    CdataNBase* store = GetStore();
    CdataDocParam* param = GetDocParam();
    if (store == nullptr || store->GetIo() == nullptr || param == nullptr) {
        return nullptr;
    }
    return std::make_unique<CdataNativeFileDocument>(*store, *store->GetIo(),
                                                     store->GetColorTable(), app_, *param);
}

int CquorinDoc::ReadNative(std::string_view path) {
    const std::unique_ptr<CdataNativeFileDocument> file = NativeFile();
    return file != nullptr ? file->ReadNativeFile(std::string(path).c_str()) : -1;
}

int CquorinDoc::WriteNative(std::string_view path, int quiet) {
    const std::unique_ptr<CdataNativeFileDocument> file = NativeFile();
    return file != nullptr ? file->WriteNativeFile(std::string(path).c_str(), quiet) : -1;
}

int CquorinDoc::ExportText(std::string_view path, int mode, bool html) {
    CdataNBase* store = GetStore();
    if (store == nullptr) {
        return -1;
    }
    const std::string file(path);
    const std::string title = title_;
    return CdataNTextExport(*store, Msg())
        .ExportText(file.c_str(), mode, 1, -1, html ? 1 : 0, title.c_str(),
                    charsetName_.empty() ? nullptr : charsetName_.c_str());
}

int CquorinDoc::OnOpenDocument(const DfileOpenRequest& request) {
    return OnOpenDocument(request, KindToOpen(app_, request), nullptr);
}

int CquorinDoc::OnOpenDocument(const DfileOpenRequest& request, int kind,
                               std::unique_ptr<CquorinDocOpenRead> started) {
    if (const int rc = doOpenDocument(request, kind, std::move(started)); rc != 1) {
        return rc;
    }
    SetPathName(request.path, true);
    SetModifiedFlag(false);
    LoadFindHistory();
    CdataDocParam* param = GetDocParam();
    CmtBridgeBase* engine = host_ != nullptr ? host_->GetMainFrameEngine() : nullptr;
    if (param != nullptr && engine != nullptr) {
        param->ApplyToEngine(engine, GetEditPane());
    }
    // A bilingual file brings its own defined words: the engine of the
    // document's window takes them now, not at the next settings change.
    if (param != nullptr) {
        param->ResendDefinedWords();
    }
    // Work on an opened document is backed up from the start, not only
    // after its first native save.
    SetBackupTimer(path_, false);
    return 1;
}

int CquorinDoc::doOpenDocument(const DfileOpenRequest& request, int kind,
                               std::unique_ptr<CquorinDocOpenRead> started) {
    CdataNBase* store = GetStore();
    if (store == nullptr) {
        return 0;
    }
    // The kind is settled before anything is emptied.
    const int readKind = WorkerReadKind(app_, kind);
    if (readKind == 0 && !filekind::IsNative(kind)) {
        switch (kind) {
            case filekind::kHtml:
                Msg().Display(kMsgStyleWarning, 42103u);
                break;
            case filekind::kWorkFile:
                Msg().Display(kMsgStyleWarning, 42104u);
                break;
            default:
                Msg().Display(kMsgStyleFailure, 40221u);
                break;
        }
        return 0;
    }
    const std::string& path = request.ReadPath();
    if (!plat::IsRegularFile(path)) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
        CtraceApi::TraceFile("Open Error = %s", std::strerror(errno != 0 ? errno : ENOENT));
        Msg().Display(kMsgStyleFailure, 40220u, request.path);
        return 0;
    }
    int rc = 0;
    if (filekind::IsNative(kind)) {
        // The reader checks the whole file before it replaces the contents.
        rc = ReadNative(path);
        if (rc == 0) {
            view_->ShowFromStart();
        }
    } else {
        // The staging store is filled on a worker; nothing else knows it. A
        // read the window's open started is joined here.
        std::unique_ptr<CquorinDocOpenRead> read = std::move(started);
        std::string converted;
        if (read == nullptr) {
            if (IsStillToConvert(request, kind)) {
                // The conversion has its own progress window, on this thread.
                rc = ConvertToText(path, &converted);
            }
            if (rc == 0) {
                read = std::make_unique<CquorinDocOpenRead>(
                    app_, direction_, request, kind, converted.empty() ? path : converted, Msg());
            }
        }
        if (read != nullptr) {
            rc = read->Join(Msg());
        }
        if (!converted.empty()) {
            plat::RemoveFile(converted);
        }
        if (rc >= 0) {
            view_->ClearDocument();
            // The view leaves a blank sentence to type into; the file's
            // sentences take its place.
            CquorinStoreSnapshot::Empty(*store);
            const short moved = read->MoveInto(*store);
            rc = moved != 0 ? moved : store->GetSentCount();
            store->ClearUndo();
            view_->ShowFromStart();
        }
    }
    // The read buffers, the segments and the staging copy are gone: their
    // pages go back, so the open document costs what it holds.
    plat::ReturnFreeMemory();
    if (IsLoadStopped(rc)) {
        return kDocOpenStopped;
    }
    if (rc < 0) {
        return 0;
    }
    fileKind_ = kind;
    CtraceApi::TraceInfo(__FILE__, __LINE__, 3);
    CtraceApi::TraceFile("CquorinDoc::doOpenDocument() %d sentences", store->GetSentCount());
    return 1;
}

int CquorinDoc::OnInsertDocument(const DfileOpenRequest& request) {
    CeditNEditBase* pane = GetEditPane();
    CdataNBase* store = GetStore();
    if (pane == nullptr || store == nullptr || store->GetIo() == nullptr) {
        return 0;
    }
    const int kind = KindToOpen(app_, request);
    const bool known =
        IsPairsKind(kind) || kind == filekind::kText || kind == filekind::kTranslationText;
    if (!known) {
        Msg().Display(kMsgStyleFailure, 40221u);
        return 0;
    }
    const std::string& path = request.ReadPath();
    CquorinStoreSnapshot snapshot;
    if (snapshot.Take(*store) != 0) {
        return 0;
    }
    const int caretSentence = pane->Caret().sentence;
    int sentence = caretSentence;
    if (kind != filekind::kTranslationText && sentence >= 1 && IsBlankSentence(sentence)) {
        pane->BeginUpdate();
        store->DeleteSent(sentence, nstore::ListMode::kSentences);
        pane->EndUpdate();
        --sentence;
    }
    const std::string& file = path;
    CdataNIo& io = *store->GetIo();
    int rc = 0;
    switch (kind) {
        case filekind::kText:
            // The document's own store, which its window paints and is told
            // of at each insertion: the read stays on this thread.
            rc = request.sgmlCatalogue.empty()
                     ? ReadSegmented(io, path, request.path, sentence)
                     : ReadSgml(io, path, request.sgmlCatalogue, sentence);
            break;
        case filekind::kTranslationText:
            rc = io.LoadText(0, file.c_str(), caretSentence, kDocFileFirstSentence, 1, 0);
            break;
        default:
            rc = ImportPairsFile(io, kind, file, sentence, 1, direction_);
            break;
    }
    if (rc < 0) {
        snapshot.Restore(*store);
        return 0;
    }
    store->ClearUndo();
    store->SetModified();
    CtraceApi::TraceInfo(__FILE__, __LINE__, 3);
    CtraceApi::TraceFile("CquorinDoc::OnInsertDocument() %d", rc);
    return 1;
}

int CquorinDoc::OnSaveDocument(std::string_view path) {
    const int kind = app_.GetCurrentFileKind();
    int rc = 0;
    {
        const CLentMessages lent(GetStore(), Msg());
        rc = SaveByKind(path);
    }
    if (rc == 1 && filekind::IsNative(kind)) {
        SetPathName(path, true);
        SetModifiedFlag(false);
    }
    return rc;
}

int CquorinDoc::SaveByKind(std::string_view path) {
    const int kind = app_.GetCurrentFileKind();
    CdataNBase* store = GetStore();
    if (store == nullptr || store->GetIo() == nullptr) {
        ResetCurrentKind();
        return 0;
    }
    const std::string file(path);
    int rc = 0;
    switch (kind) {
        case filekind::kPairText:
        case filekind::kCsv:
            rc = store->GetIo()->ExportPairs(file.c_str(), 1, -1, kDocFileFirstSentence,
                                             kind == filekind::kCsv ? 1 : 0);
            break;
        case filekind::kHtml:
        case filekind::kHtmlOut:
            rc = ExportText(path, htmlMarking_ != 0 ? 2 : 1, fileKind_ != filekind::kHtml);
            break;
        case filekind::kSourceText:
            rc = ExportText(path, 0, false);
            break;
        case filekind::kTranslationText:
            rc = ExportText(path, 1, false);
            break;
        case filekind::kNative:
        case filekind::kNative2:
        case filekind::kNative3:
            rc = WriteNative(path, 0);
            if (rc != 0) {
                return 0;
            }
            fileKind_ = kind;
            SetBackupTimer(path, false);
            return 1;
        case filekind::kTmx:
            rc = store->GetIo()->ExportTm(file.c_str(), 1, -1, kDocFileFirstSentence,
                                          direction_ == 0);
            break;
        default:
            Msg().Display(kMsgStyleFailure, plat::Sjis(kKindNotWritable));
            ResetCurrentKind();
            return 0;
    }
    // The writers have shown their own failures.
    return rc < 0 ? 0 : 1;
}

bool CquorinDoc::IsSaveAsEnabled() const {
    return GetEditPane() != nullptr && !view_->IsInSpecialState() && host_ != nullptr &&
           host_->IsEngineUsable() && !view_->IsTranslating();
}

bool CquorinDoc::IsSaveEnabled() const {
    return IsSaveAsEnabled() && IsModified();
}

int CquorinDoc::Save() {
    if (GetStore() == nullptr) {
        return 0;
    }
    // Native bytes go only over a native file; any other document is
    // saved under a name the user chooses, as the bilingual file (the first
    // file type) whatever type Save As last exported, since an export would
    // not keep the document.
    if (path_.empty() || !filekind::IsNative(KindOfPath(path_))) {
        if (host_ != nullptr) {
            DfileCommandArgs args;
            args.first = 1;
            host_->RunFileCommand(kCmdFileSaveAs, &args);
        }
        return IsModified() ? 0 : 1;
    }
    const int previous = app_.GetCurrentFileKind();
    app_.SetCurrentFileKindValue(filekind::kNative);
    const int rc = OnSaveDocument(path_);
    app_.SetCurrentFileKindValue(previous);
    return rc;
}

void CquorinDoc::SaveAs() {
    if (host_ != nullptr) {
        host_->RunFileCommand(kCmdFileSaveAs, nullptr);
    }
}

void CquorinDoc::InsertFile() {
    if (host_ != nullptr) {
        host_->RunFileCommand(kCmdFileInsert, nullptr);
    }
}

void CquorinDoc::ShowProperties() {
    CdataDocParam* param = GetDocParam();
    CdataNBase* store = GetStore();
    if (param == nullptr || store == nullptr || host_ == nullptr) {
        return;
    }
    DdataDocParamFileDetail& detail = param->GetFileDetail();
    detail.m_nFileKind = static_cast<std::uint16_t>(fileKind_);
    detail.m_strPath = path_;
    detail.m_strDocName = title_;
    detail.m_nSentCount = store->GetSentCount();
    host_->RunFileCommand(kCmdFileProperty, nullptr);
}
