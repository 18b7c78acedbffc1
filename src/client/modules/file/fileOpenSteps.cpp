/*
 * Takes an open request through conversion, filter and script. Each step reads
 * request_.ReadPath(), and a step that makes a new file puts it in request_.source, so the calls
 * must run in the order Convert, Filter, Script. The kind word, fixed at construction, is passed
 * to the scripts and, when empty, makes the steps skip. The files made belong to temps_, so the
 * object has to live until the load has read them.
 */
#include "client/modules/file/fileOpenSteps.h"

#include <utility>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataDocbridgeWrapper.h"
#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/file/fileScriptRunner.h"
#include "client/modules/file/fileSgmlDocument.h"
#include "platform/codePage.h"

namespace {

using Eoutcome = DfileStepResult::Eoutcome;

// An empty word means the file is left as it is: native kinds, and in one edition also kWord and
// kRtf.
std::string StepKindWordOf(const CdataAppParam& app, int kind) {
    if (filekind::IsNative(kind)) {
        return "";
    }
    if (app.IsEditionCortexa() != 0 && (kind == filekind::kWord || kind == filekind::kRtf)) {
        return "";
    }
    return CdataAppParam::GetFileKindName(kind);
}

}  // namespace

std::string_view FileOpenStepName(EfileOpenStep step) {
    switch (step) {
        case EfileOpenStep::kConvert:
            return "convert";
        case EfileOpenStep::kFilter:
            return "filter";
        case EfileOpenStep::kScript:
            return "script";
        case EfileOpenStep::kLoad:
            return "load";
        case EfileOpenStep::kNone:
            break;
    }
    return "none";
}

// Members initialise in the order they are declared, so request_ must stay ahead of kindWord_,
// which reads the kind from it; the parameter is already moved from by then.
CfileOpenSteps::CfileOpenSteps(CdataAppParam& app, DfileOpenRequest request,
                               CfileScriptRunnerApi* runner)
    : app_(app),
      request_(std::move(request)),
      runner_(runner),
      kindWord_(StepKindWordOf(app, request_.kind)),
      temps_(app.GetWorkPath()) {}

DfileStepResult CfileOpenSteps::Result(EfileOpenStep step, Eoutcome outcome,
                                       std::string message) const {
    DfileStepResult result;
    result.step = step;
    result.outcome = outcome;
    result.message = std::move(message);
    return result;
}

std::string CfileOpenSteps::TempFile(std::string_view extension, std::string* message) {
    // Named after the user's path even when a later step reads a temporary copy. The message is
    // written only on failure.
    std::string name = temps_.Create(request_.path, extension);
    if (name.empty()) {
        *message =
            plat::Sjis("作業フォルダに一時ファイルを作成できません。\n") + app_.GetWorkPath();
    }
    return name;
}

DfileStepResult CfileOpenSteps::Convert() {
    const DfileStepResult converted = ConvertToSjis();
    // A skipped conversion still goes on to the catalogue search, since the file may be usable
    // unconverted. Kinds other than 0 and text leave the catalogue as it was.
    if (converted.Failed() || !(request_.kind == 0 || request_.kind == filekind::kText)) {
        return converted;
    }
    request_.sgmlCatalogue =
        FindSgmlCatalogue(request_.ReadPath(), request_.path, app_.GetCommonPath() + "DTD/");
    return converted;
}

DfileStepResult CfileOpenSteps::ConvertToSjis() {
    constexpr EfileOpenStep kStep = EfileOpenStep::kConvert;
    std::string message;
    if (CdataAppParam::IsDocbridgeKind(request_.kind) != 0) {
        if (kindWord_.empty()) {
            return Result(kStep, Eoutcome::kSkipped);
        }
        std::string text = TempFile(".txt", &message);
        if (text.empty()) {
            return Result(kStep, Eoutcome::kFailed, message);
        }
        const int rc = app_.ConvertDocumentToText(request_.ReadPath(), text);
        if (IsConversionStopped(rc)) {
            // Stopped on request: the open ends with nothing to say.
            return Result(EfileOpenStep::kNone, Eoutcome::kFailed);
        }
        // -2 counts as converted: the text is used and the error text goes along as a caution.
        // Other non-zero codes fail, and request_.source then keeps its old value.
        if (rc != 0 && rc != -2) {
            return Result(kStep, Eoutcome::kFailed, app_.GetErrorText());
        }
        request_.source = text;
        return Result(kStep, Eoutcome::kDone, rc == -2 ? app_.GetErrorText() : "");
    }
    // TMX names its own encoding; native files are the program's bytes.
    if (kindWord_.empty() || kindWord_ == "tmx") {
        return Result(kStep, Eoutcome::kSkipped);
    }
    // Made before it is known whether a conversion is needed, because the converter wants a
    // target; the 0 case below removes it again.
    std::string converted = TempFile("", &message);
    if (converted.empty()) {
        return Result(kStep, Eoutcome::kFailed, message);
    }
    const int rc = app_.ConvertEncoding(request_.ReadPath(), converted, request_.codePage, true);
    // -1 failed; 0 the file is Shift-JIS already; 1 converted; below -1
    // converted with a caution (characters that had no Shift-JIS form).
    if (IsConversionStopped(rc)) {
        // Tested ahead of the other codes so that a stop is not reported as a failure or a
        // caution. The step kNone tells the caller to stay silent.
        return Result(EfileOpenStep::kNone, Eoutcome::kFailed);
    }
    if (rc == -1) {
        return Result(kStep, Eoutcome::kFailed, app_.GetErrorText());
    }
    // request_.source is not touched here, so the next step goes on reading the same file as this
    // one.
    if (rc == 0) {
        temps_.Remove(converted);
        return Result(kStep, Eoutcome::kSkipped);
    }
    request_.source = converted;
    return Result(kStep, Eoutcome::kDone, rc < -1 ? app_.GetErrorText() : "");
}

DfileStepResult CfileOpenSteps::Filter() {
    constexpr EfileOpenStep kStep = EfileOpenStep::kFilter;
    if (request_.filter.empty() || kindWord_.empty()) {
        return Result(kStep, Eoutcome::kSkipped);
    }
    std::string message;
    std::string filtered = TempFile("", &message);
    if (filtered.empty()) {
        return Result(kStep, Eoutcome::kFailed, message);
    }
    DfileScriptRun run =
        FilterRun(request_.filter, request_.filterScript, request_.ReadPath(), filtered);
    run.inputKind = kindWord_;
    if (!RunScriptWith(runner_, run, &message)) {
        DfileStepResult result = Result(kStep, Eoutcome::kFailed, message);
        // request_.source still names the filter's input at this point, so a caller that goes on
        // loads the unfiltered text. This is the one failure that sets mayGoOn.
        result.mayGoOn = true;
        return result;
    }
    request_.source = filtered;
    return Result(kStep, Eoutcome::kDone);
}

DfileStepResult CfileOpenSteps::Script(std::string_view docType) {
    constexpr EfileOpenStep kStep = EfileOpenStep::kScript;
    if (request_.script.empty() || kindWord_.empty()) {
        return Result(kStep, Eoutcome::kSkipped);
    }
    DfileScriptRun run;
    run.scriptPath = request_.script;
    run.docType = docType;
    run.inputKind = kindWord_;
    // The file to read comes first, the user's own path second; they are equal when no step made a
    // copy. No output file is passed and request_.source stays unchanged, as the script does the
    // loading itself.
    run.arguments = {request_.ReadPath(), request_.path};
    std::string description;
    if (!RunScriptWith(runner_, run, &description)) {
        return Result(kStep, Eoutcome::kFailed,
                      plat::Sjis("スクリプトの実行に失敗しました。\n") + description);
    }
    return Result(kStep, Eoutcome::kDone);
}
