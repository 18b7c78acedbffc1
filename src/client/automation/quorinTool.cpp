/*
 * Answers a script's calls by dispatch id: Get, Put and Call switch on the id, and Call passes
 * most of the work to the script services. Some results outlive their call as properties: a file
 * dialog sets the direction and character set, and a successful file check sets the file type as
 * well. Failure texts go to the application-wide script state, where trmGetErrMsg finds them. The
 * sed step is the one call that answers later, from its completion callback.
 */
#include "client/automation/quorinTool.h"

#include <cctype>

#include "client/automation/quorinAppDoc.h"
#include "client/automation/quorinAutomationHost.h"
#include "client/automation/quorinScriptState.h"
#include "client/automation/quorinToolScriptsApi.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataCodePage.h"
#include "client/modules/util/uiText.h"
#include "platform/fileSystem.h"

namespace {

using namespace automember;

// The ids must match the case labels in Get, Put and Call, which know the members by number alone.
// The last figure is the parameter count, and Call reads its arguments by position on the strength
// of it.
constexpr DautoMember kToolMembers[] = {
    {1, "trmOpenFileDialog", kMethod, T::kString, {T::kString, T::kString, T::kString}, 3},
    {2, "trmSaveFileDialog", kMethod, T::kString, {T::kString, T::kString, T::kString}, 3},
    {3, "trmPreProcess", kMethod, T::kShort, {T::kString, T::kString}, 2},
    {4, "trmPostProcess", kMethod, T::kShort, {T::kString, T::kString}, 2},
    {5, "trmConvertDocument", kMethod, T::kShort, {T::kString, T::kString}, 2},
    {6, "trmSed", kMethod, T::kShort, {T::kString, T::kString, T::kString}, 3},
    {7, "trmGetTempName", kMethod, T::kString, {T::kString}, 1},
    {8, "trmDeleteFile", kMethod, T::kShort, {T::kString}, 1},
    {9, "trmCreateDirectory", kMethod, T::kShort, {T::kString}, 1},
    {10, "trmGetErrMsg", kMethod, T::kString, {}, 0},
    {11, "trmRenameFile", kMethod, T::kShort, {T::kString, T::kString}, 2},
    {12,
     "trmEncodeDocument",
     kMethod,
     T::kShort,
     {T::kString, T::kString, T::kString, T::kShort},
     4},
    {13, "trmCheckFile", kMethod, T::kShort, {T::kString}, 1},
    {14, "trpKind", kProp, T::kString, {}, 0},
    {15, "trpFileType", kProp, T::kString, {}, 0},
    {16, "trpCharSet", kProp, T::kString, {}, 0},
    {17, "trmIsAvailableDMCTextFilter", kMethod, T::kShort, {}, 0},
};

constexpr int kCodePageUsAscii = 20127;

// 0 for "ej", 1 for "je" (any case), -1 for any other text.
int DirectionOfKind(std::string_view kind) {
    // For example, "EJ" is lowered to "ej" and gives 0, while an empty kind gives -1, no expected
    // direction.
    std::string lower;
    for (char c : kind) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which Shift-JIS lead bytes have where char is signed.
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower == "ej" ? 0 : lower == "je" ? 1 : -1;
}

}  // namespace

CquorinTool::CquorinTool(CquorinAutomationHost& host, std::weak_ptr<CquorinAppDoc> owner,
                         std::unique_ptr<CquorinToolScriptsApi> scripts)
    : host_(host), owner_(std::move(owner)), scripts_(std::move(scripts)) {}

CquorinTool::~CquorinTool() = default;

std::span<const DautoMember> CquorinTool::Members() const {
    return kToolMembers;
}

// With -1, ProcessPattern returns 0 and a text, so a tool that has outlived its application object
// reports a failed filter.
int CquorinTool::OwnerDirection() const {
    std::shared_ptr<CquorinAppDoc> owner = owner_.lock();
    return owner ? owner->GetDirection() : -1;
}

std::string CquorinTool::FileDialog(bool open, const std::string& path, const std::string& title,
                                    const std::string& filter) {
    // Cleared before the dialog opens, so that after a cancel neither an earlier choice nor an
    // earlier document is left for the main frame to act on.
    QuorinScriptState().fileDialogState = 0;
    QuorinScriptState().document.reset();
    // These defaults stay when the dialog is cancelled; a chosen file replaces them below. kind_
    // is left alone until then, because it supplies the expected direction.
    charSet_ = open ? "US-ASCII" : "Shift_JIS";
    std::string chosen = scripts_->FileDialog(DirectionOfKind(kind_), open, path, title, filter);
    if (chosen.empty()) {
        return chosen;
    }
    QuorinScriptState().fileDialogState = open ? 1 : 2;
    const int direction = scripts_->ChosenDirection();
    const int codePage = scripts_->ChosenCodePage();
    kind_ = direction == 0 ? "ej" : direction == 1 ? "je" : "";
    charSet_ = GetCodePageCharsetName(codePage);
    if (open) {
        if (std::shared_ptr<CquorinAppDoc> owner = owner_.lock()) {
            // Only direction 0 with code page 20127 sets the override; direction 1 with 20127
            // gives 0. Writing the 0 also takes back a 1 left by an earlier dialog, while a
            // cancelled dialog or a save changes nothing.
            owner->SetEightBitOverride(direction == 0 && codePage == kCodePageUsAscii ? 1 : 0);
        }
    }
    return chosen;
}

int CquorinTool::CheckFile(const std::string& path) {
    int direction = -1;
    int kind = 0;
    int codePage = 0;
    const int result = scripts_->CheckFile(path, direction, kind, codePage);
    // The three properties change together and only on success, so a failed check leaves their
    // earlier values. The error text is written only on failure, so a good check keeps the older
    // text.
    if (result == 0) {
        kind_ = GetDirectionCode(direction);
        fileType_ = CdataAppParam::GetFileKindName(kind);
        charSet_ = GetCodePageCharsetName(codePage);
    } else {
        QuorinScriptState().lastError = scripts_->LastError();
    }
    return result;
}

DautoResult CquorinTool::ExecuteSed(const std::string& input, const std::string& output,
                                    const std::string& script) {
    // Shared by the callback and the returned result, so the answer lives as long as either needs
    // it. The callback captures nothing of the tool, which the script may release while sed runs.
    auto answer = std::make_shared<CautoLaterAnswer>();
    const bool started =
        scripts_->ExecuteSed(input, output, script, [answer](int result, std::string errorText) {
            // Stored before the answer is delivered, so a script that goes on from the answer can
            // read the text at once.
            QuorinScriptState().lastError = std::move(errorText);
            answer->Answer(DautoResult::Short(result));
        });
    if (!started) {
        // One step at a time: the user's stop then names the step it stops.
        DautoResult refused = DautoResult::Fail(
            kAutoErrServerBusy,
            "a sed step of a script is running in the program: the call was not run; try again "
            "once it has ended");
        // The callback is not called for a refused step, so the text has to be recorded here.
        QuorinScriptState().lastError = refused.error->text;
        return refused;
    }
    return DautoResult::Later(std::move(answer));
}

DautoResult CquorinTool::Get(int dispid) {
    switch (dispid) {
        case 14:
            return DautoResult::Text(kind_);
        case 15:
            return DautoResult::Text(fileType_);
        case 16:
            return DautoResult::Text(charSet_);
        default:
            return DautoResult::Fail(kAutoErrUnknownName, "no such property");
    }
}

DautoResult CquorinTool::Put(int dispid, const DautoValue& value) {
    switch (dispid) {
        case 14:
            kind_ = value.text;
            return DautoResult::None();
        case 16:
            charSet_ = value.text;
            return DautoResult::None();
        // Id 15 ends here too: the file type is written by CheckFile alone.
        default:
            return DautoResult::Fail(kAutoErrSetNotSupported, "the property is read-only");
    }
}

DautoResult CquorinTool::Call(int dispid, std::span<const DautoValue> args) {
    // Gives a reference into args without checking the index, so the caller must have matched the
    // argument count with kToolMembers.
    const auto text = [&](size_t i) -> const std::string& { return args[i].text; };
    CdataAppParam& app = host_.AppParam();
    switch (dispid) {
        case 1:
        case 2:
            return DautoResult::Text(FileDialog(dispid == 1, text(0), text(1), text(2)));
        case 3:
        case 4: {
            const int result =
                scripts_->ProcessPattern(OwnerDirection(), dispid == 3, text(0), text(1));
            // Copied after a success too, so a call that worked replaces the text of an earlier
            // failure.
            QuorinScriptState().lastError = scripts_->LastError();
            return DautoResult::Short(result);
        }
        case 5: {
            const int result = scripts_->ConvertDocument(text(0), text(1));
            QuorinScriptState().lastError = scripts_->LastError();
            return DautoResult::Short(result);
        }
        case 6:
            return ExecuteSed(text(0), text(1), text(2));
        case 7:
            return DautoResult::Text(app.MakeTempFileName("", "SCR", "", text(0)));
        case 8:
            return DautoResult::Short(CdataAppParam::RemoveFile(text(0)));
        case 9:
            return DautoResult::Short(CdataAppParam::CreateFolder(text(0)));
        case 10:
            return DautoResult::Text(QuorinScriptState().lastError);
        case 11:
            // RenameFile gives 0 on success but the script reads 1 for it: 0 becomes 1, and -1
            // becomes 0. The last error text is left as it was.
            return DautoResult::Short(plat::RenameFile(text(0), text(1)) == 0 ? 1 : 0);
        case 12: {
            const int result =
                scripts_->EncodeDocument(text(0), text(1), GetCodePageFromCharsetName(text(2)),
                                         static_cast<int>(args[3].number));
            QuorinScriptState().lastError = scripts_->LastError();
            return DautoResult::Short(result);
        }
        case 13:
            return DautoResult::Short(CheckFile(text(0)));
        case 17:
            return DautoResult::Short(1);
        default:
            return DautoResult::Fail(kAutoErrUnknownName, "no such method");
    }
}
