/*
 * Implements the root object as a table of members plus three dispatchers, Get, Put and Call, that
 * switch on the table's dispids. Writing trpKind and trpDocType merely stores a direction and a
 * mode; reading trpDoc acts on them, by opening a new document or taking the one SetCreation
 * recorded, and later reads give that same document while it lives. Documents are held through
 * weak lifetime handles locked at each use, whereas the window, tool and document wrappers are
 * cached as shared pointers. When the last client reference goes, OnFinalRelease settles what the
 * user sees.
 */
#include "client/automation/quorinAppDoc.h"

#include "client/automation/quorinAutomationHost.h"
#include "client/automation/quorinDocObject.h"
#include "client/automation/quorinScriptState.h"
#include "client/automation/quorinTool.h"
#include "client/automation/quorinToolScriptsApi.h"
#include "client/automation/quorinWindow.h"
#include "client/doc/quorinDoc.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "components/msgdesk/traceApi.h"
#include "platform/asciiNoCase.h"
#include "platform/codePage.h"

namespace {

using namespace automember;

// The first number ties a row to the case labels in Get, Put and Call, so both must change
// together. The braces and the last number give the argument types and their count, which the
// server checks before Call runs.
constexpr DautoMember kAppMembers[] = {
    {1, "trpKind", kProp, T::kString, {}, 0},
    {2, "trpDocType", kProp, T::kString, {}, 0},
    {3, "trpDoc", kProp, T::kObject, {}, 0},
    {4, "trpWindow", kProp, T::kObject, {}, 0},
    {5, "trpTool", kProp, T::kObject, {}, 0},
    {6, "trpSysDir", kProp, T::kString, {}, 0},
    {7, "trpUsrDir", kProp, T::kString, {}, 0},
    {8, "trpTmpDir", kProp, T::kString, {}, 0},
    {9, "trpLimitDoc", kProp, T::kShort, {}, 0},
    {10, "trmGetVersion", kMethod, T::kUShort, {}, 0},
    {11, "trmExit", kMethod, T::kVoid, {T::kShort}, 1},
    {12, "trpDocCount", kProp, T::kShort, {}, 0},
    {13, "trmGetDoc", kMethod, T::kObject, {T::kShort}, 1},
};

template <class... Args>
void Trace(std::string_view format, const Args&... args) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile(format, args...);
}

}  // namespace

// Reads the leading digits as the whole part and at most two digits after the point. "1.02" gives
// 1 * 100 + 0 * 10 + 2 * 1 = 102, "1.5" gives 150, and a third decimal is ignored. Text that does
// not start with a digit or a point gives 0.
unsigned VersionNumber(std::string_view versionText) {
    unsigned whole = 0;
    size_t i = 0;
    while (i < versionText.size() && std::isdigit(static_cast<unsigned char>(versionText[i]))) {
        whole = whole * 10 + static_cast<unsigned>(versionText[i] - '0');
        ++i;
    }
    unsigned hundredths = 0;
    if (i < versionText.size() && versionText[i] == '.') {
        ++i;
        // The scale runs 10, 1 and then 0 by integer division, which ends the loop after two
        // digits.
        for (unsigned scale = 10; scale > 0; scale /= 10, ++i) {
            if (i >= versionText.size() ||
                !std::isdigit(static_cast<unsigned char>(versionText[i]))) {
                break;
            }
            hundredths += scale * static_cast<unsigned>(versionText[i] - '0');
        }
    }
    return whole * 100 + hundredths;
}

CquorinAppDoc::CquorinAppDoc(CquorinAutomationHost& host) : host_(host) {}

CquorinAppDoc::~CquorinAppDoc() = default;

void CquorinAppDoc::SetCreation(CquorinDoc* activeDocument) {
    // Without an active document the handle is reset to an empty one, so locking it later gives
    // null just as for a document that has closed.
    creation_ =
        activeDocument != nullptr ? activeDocument->Lifetime() : std::weak_ptr<CquorinDoc* const>();
    createdByAutomation_ = true;
}

CquorinDoc* CquorinAppDoc::CurrentDocument() const {
    // The lock lasts only for this call. The raw pointer returned does not keep the document
    // alive, so callers fetch it anew rather than store it.
    std::shared_ptr<CquorinDoc* const> alive = current_.lock();
    return alive ? *alive : nullptr;
}

void CquorinAppDoc::SetEightBitOverride(int value) {
    eightBitOverride_ = value;
    if (CquorinDoc* document = CurrentDocument()) {
        // The document consumes it with its next script load.
        document->SetEightBitOverride(value);
        // Back to -1 once handed over, otherwise TakeDocument would give the same override to the
        // next document as well.
        eightBitOverride_ = -1;
    }
}

std::span<const DautoMember> CquorinAppDoc::Members() const {
    return kAppMembers;
}

DautoResult CquorinAppDoc::Get(int dispid) {
    CdataAppParam& app = host_.AppParam();
    switch (dispid) {
        case 1:
            return DautoResult::Text(kind_);
        case 2:
            return DautoResult::Text(docTypeWord_);
        case 3:
            return GetDoc();
        case 4:
            // The window and tool objects are made on first use and then reused. The server
            // numbers objects by address, so repeated reads give the client the same object
            // number.
            if (!window_) {
                window_ = std::make_shared<CquorinWindow>(host_);
            }
            return DautoResult::Of(DautoValue::Object(window_));
        case 5:
            if (!tool_) {
                // The tool gets a weak pointer back to this object, because a shared one would
                // form a cycle with tool_ and neither would be freed. It needs this object to be
                // owned by a shared_ptr already.
                tool_ = std::make_shared<CquorinTool>(host_, weak_from_this(),
                                                      host_.MakeScriptServices());
            }
            return DautoResult::Of(DautoValue::Object(tool_));
        case 6:
            return DautoResult::Text(app.GetSystemPath());
        case 7:
            return DautoResult::Text(app.GetUserPath());
        case 8:
            return DautoResult::Text(app.GetWorkPath());
        case 9:
            return DautoResult::Of(DautoValue::Short(host_.IsDocumentLimitReached(direction_)));
        case 12:
            return DautoResult::Of(
                DautoValue::Short(static_cast<int>(host_.GetOpenDocuments(direction_).size())));
        default:
            return DautoResult::Fail(kAutoErrUnknownName, "no such property");
    }
}

// Words are compared without case but stored as the script wrote them, so "EJ" reads back as "EJ".
// A refused word returns before anything is stored, which keeps each word and its number in step.
DautoResult CquorinAppDoc::Put(int dispid, const DautoValue& value) {
    switch (dispid) {
        case 1:
            if (plat::AsciiEqualNoCase(value.text, "ej")) {
                direction_ = 0;
            } else if (plat::AsciiEqualNoCase(value.text, "je")) {
                direction_ = 1;
            } else {
                return DautoResult::Fail(kAutoErrInvalidKind,
                                         plat::Sjis("指定された翻訳種別は無効です"));
            }
            kind_ = value.text;
            return DautoResult::None();
        case 2:
            if (plat::AsciiEqualNoCase(value.text, "new")) {
                docType_ = 0;
            } else if (plat::AsciiEqualNoCase(value.text, "opened")) {
                docType_ = 1;
            } else {
                return DautoResult::Fail(kAutoErrInvalidDocType,
                                         plat::Sjis("指定されたドキュメント種類は無効です"));
            }
            docTypeWord_ = value.text;
            return DautoResult::None();
        default:
            return DautoResult::Fail(kAutoErrSetNotSupported, "the property is read-only");
    }
}

DautoResult CquorinAppDoc::Call(int dispid, std::span<const DautoValue> args) {
    switch (dispid) {
        case 10:
            return DautoResult::Of(DautoValue::UShort(VersionNumber(kProgramVersionText)));
        case 11:
            // The index needs no check here, since the server has already matched the count and
            // types against kAppMembers.
            Exit(static_cast<int>(args[0].number));
            return DautoResult::None();
        case 13:
            return GetOpenDoc(static_cast<int>(args[0].number));
        default:
            return DautoResult::Fail(kAutoErrUnknownName, "no such method");
    }
}

void CquorinAppDoc::TakeDocument(CquorinDoc& document) {
    current_ = document.Lifetime();
    // Zero is a real override value; only a negative one means that nothing is waiting.
    if (eightBitOverride_ >= 0) {
        document.SetEightBitOverride(eightBitOverride_);
        eightBitOverride_ = -1;
    }
    document.ActivateFrame();
}

DautoResult CquorinAppDoc::GetDoc() {
    Trace("CquorinAppDoc::_GetDoc() kind=%s,doctype=%s\n", kind_, docTypeWord_);
    // Checked on every read, so trpDoc can fail as busy even while a current document is open.
    if (!host_.IsEngineUsable(direction_)) {
        return DautoResult::Fail(
            kAutoErrServerBusy,
            plat::Sjis("サーバービジーのためドキュメントを開くことは出来ません"));
    }
    host_.RestoreMainWindowIfMinimized();
    CquorinDoc* document = CurrentDocument();
    if (document == nullptr) {
        // Mode 0 opens a document and is therefore subject to the window limit. Mode 1 reuses the
        // document active at creation; if there was none or it has closed, the script gets a null
        // object and no error.
        if (docType_ == 0) {
            if (host_.IsDocumentLimitReached(direction_)) {
                return DautoResult::Fail(kAutoErrCannotCreate,
                                         plat::Sjis("これ以上ウィンドウを開くことはできません"));
            }
            document = host_.OpenDocumentOfKind(direction_);
            if (document == nullptr) {
                return DautoResult::Fail(kAutoErrCannotCreate,
                                         plat::Sjis("ドキュメントを開けませんでした"));
            }
        } else {
            std::shared_ptr<CquorinDoc* const> creation = creation_.lock();
            document = creation ? *creation : nullptr;
            // With trpKind "je" (1) and an EJ document (0) active at creation, the read fails
            // here, before the current document or the script state is touched.
            if (document != nullptr && document->GetDirection() != direction_) {
                return DautoResult::Fail(kAutoErrWrongDocument,
                                         plat::Sjis("指定されたドキュメントの種類が違います"));
            }
        }
        if (document != nullptr) {
            TakeDocument(*document);
        }
    }
    // Set even when there is no document, so the shared script state does not go on naming an
    // earlier one.
    QuorinScriptState().document =
        document != nullptr ? document->Lifetime() : std::weak_ptr<CquorinDoc* const>();
    if (document == nullptr) {
        currentObject_.reset();
        return DautoResult::Of(DautoValue::Object(nullptr));
    }
    // The wrapper is kept while it stands for the same document, which keeps its object number
    // stable. A wrapper whose document has closed returns null from Document() and so is replaced.
    if (!currentObject_ || currentObject_->Document() != document) {
        currentObject_ = std::make_shared<CquorinDocObject>(*document);
    }
    return DautoResult::Of(DautoValue::Object(currentObject_));
}

DautoResult CquorinAppDoc::GetOpenDoc(int index) {
    const std::vector<CquorinDoc*> documents = host_.GetOpenDocuments(direction_);
    // The negative test must come before the cast to size_t below. With two open documents 0 and 1
    // are valid, and 2 fails.
    if (index < 0 || index >= static_cast<int>(documents.size())) {
        return DautoResult::Fail(kAutoErrInvalidArgument,
                                 plat::Sjis("指定された番号のドキュメントはありません"));
    }
    CquorinDoc* document = documents[static_cast<size_t>(index)];
    // The current document comes back as the wrapper trpDoc gave. Any other document gets a fresh
    // wrapper, and so a new object number, on each call; the current document does not change.
    if (currentObject_ && currentObject_->Document() == document) {
        return DautoResult::Of(DautoValue::Object(currentObject_));
    }
    return DautoResult::Of(DautoValue::Object(std::make_shared<CquorinDocObject>(*document)));
}

void CquorinAppDoc::Exit(int keepRunning) {
    // A nonzero value leaves the document open and current.
    if (keepRunning != 0) {
        host_.ResetTrayIcon();
        return;
    }
    if (CquorinDoc* document = CurrentDocument()) {
        // The document's own window closes, whichever window is active now.
        document->trmClose();
    }
    current_.reset();
    // This drops just the share held here: a client that still has the wrapper keeps it through
    // the server's references.
    currentObject_.reset();
}

void CquorinAppDoc::OnFinalRelease() {
    Trace("CquorinAppDoc::OnFinalRelease() kind=%s\n", kind_);
    std::shared_ptr<CquorinDoc* const> creation = creation_.lock();
    // The document from creation time comes forward only when the script leaves no live document
    // of its own, so a result the script opened is not covered.
    if (CurrentDocument() == nullptr && creation) {
        (*creation)->ActivateFrame();
    }
    if (host_.IsAutomationStart()) {
        host_.ResetTrayIcon();
    } else {
        host_.ShowMainWindowRestored();
    }
}
