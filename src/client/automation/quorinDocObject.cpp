/*
 * Wraps one open document for scripts: each request looks the document up through a weak lifetime
 * handle, then forwards to the matching trp or trm method of CquorinDoc. The wrapper may outlive
 * its document; Get, Put and Call then answer kAutoErrObjectGone instead of reaching it. Results
 * of the document's methods go back as short values, so a failure inside such a method is not
 * turned into an automation error here.
 */
#include "client/automation/quorinDocObject.h"

#include "client/doc/quorinDoc.h"

namespace {

using namespace automember;

// The dispid, not the position, links a row to its case label: 11 stands before 10 here. A changed
// argument list must be matched by the indexes used in Call.
constexpr DautoMember kDocMembers[] = {
    {1, "trpModified", kProp, T::kShort, {}, 0},
    {2, "trpTitle", kProp, T::kString, {}, 0},
    {3, "trpSentCount", kProp, T::kLong, {}, 0},
    {4, "trmLoad", kMethod, T::kShort, {T::kString, T::kString, T::kShort}, 3},
    {5, "trmSave", kMethod, T::kShort, {T::kString, T::kString}, 2},
    {6, "trmClose", kMethod, T::kVoid, {}, 0},
    {7, "trmTranslate", kMethod, T::kShort, {}, 0},
    {8, "trmLoadPair", kMethod, T::kShort, {T::kString, T::kString}, 2},
    {9, "trmLoadLine", kMethod, T::kShort, {T::kString, T::kShort}, 2},
    {11, "trmCopyFileToClip", kMethod, T::kShort, {T::kString}, 1},
    {10, "trmCopyClipToFile", kMethod, T::kShort, {T::kString}, 1},
    {12, "trmIsEmptyClip", kMethod, T::kShort, {}, 0},
};

DautoResult Gone() {
    return DautoResult::Fail(kAutoErrObjectGone, "the document has been closed");
}

}  // namespace

// Keeping just the lifetime handle means that a script holding this object does not keep the
// document open.
CquorinDocObject::CquorinDocObject(CquorinDoc& document) : document_(document.Lifetime()) {}

CquorinDoc* CquorinDocObject::Document() const {
    std::shared_ptr<CquorinDoc* const> alive = document_.lock();
    return alive ? *alive : nullptr;
}

std::span<const DautoMember> CquorinDocObject::Members() const {
    return kDocMembers;
}

DautoResult CquorinDocObject::Get(int dispid) {
    // The document is looked up before the dispid is examined, so after closing even an unknown
    // dispid gives the "gone" error.
    CquorinDoc* document = Document();
    if (document == nullptr) {
        return Gone();
    }
    switch (dispid) {
        case 1:
            return DautoResult::Short(document->trpGetModified());
        case 2:
            return DautoResult::Of(DautoValue::Text(document->trpGetTitle()));
        case 3:
            return DautoResult::Of(DautoValue::Long(document->trpGetSentCount()));
        default:
            return DautoResult::Fail(kAutoErrUnknownName, "no such property");
    }
}

DautoResult CquorinDocObject::Put(int dispid, const DautoValue& value) {
    CquorinDoc* document = Document();
    if (document == nullptr) {
        return Gone();
    }
    switch (dispid) {
        case 1:
            document->trpSetModified(static_cast<int>(value.number));
            return DautoResult::None();
        case 2:
            // The title follows the file; a script's title is accepted and ignored.
            return DautoResult::None();
        default:
            return DautoResult::Fail(kAutoErrSetNotSupported, "the property is read-only");
    }
}

DautoResult CquorinDocObject::Call(int dispid, std::span<const DautoValue> args) {
    CquorinDoc* document = Document();
    if (document == nullptr) {
        return Gone();
    }
    // Neither helper checks its index; they rely on the server having compared the arguments with
    // kDocMembers. The narrowing to short fits because the numeric arguments are declared kShort.
    const auto text = [&](size_t i) -> const std::string& { return args[i].text; };
    const auto number = [&](size_t i) { return static_cast<short>(args[i].number); };
    switch (dispid) {
        case 4:
            return DautoResult::Short(document->trmLoad(text(0), text(1), number(2)));
        case 5:
            return DautoResult::Short(document->trmSave(text(0), text(1)));
        case 6:
            // Nothing may use document after this call, as closing can end its life. Once the
            // handle has expired, further requests on this wrapper get the "gone" error.
            document->trmClose();
            return DautoResult::None();
        case 7:
            return DautoResult::Short(document->trmTranslate());
        case 8:
            return DautoResult::Short(document->trmLoadPair(text(0), text(1)));
        case 9:
            return DautoResult::Short(document->trmLoadLine(text(0), number(1)));
        case 10:
            return DautoResult::Short(document->trmCopyClipToFile(text(0)));
        case 11:
            return DautoResult::Short(document->trmCopyFileToClip(text(0)));
        case 12:
            return DautoResult::Short(document->trmIsEmptyClip());
        default:
            return DautoResult::Fail(kAutoErrUnknownName, "no such method");
    }
}
