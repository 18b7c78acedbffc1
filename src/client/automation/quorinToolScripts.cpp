/*
 * Carries out the script services, mostly by forwarding to the settings object and turning its
 * results into the codes scripts expect. lastError_ holds a failure text between calls, so it has
 * to be read before the next call overwrites it. The sed step stays outside this: its text travels
 * with its callback. Zero does not mean the same everywhere: ProcessPattern fails with it, while
 * ConvertDocument and CheckFile succeed with it.
 */
#include "client/automation/quorinToolScripts.h"

#include "client/automation/quorinSedStep.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataDocbridgeWrapper.h"
#include "components/moldkit/patManager.h"
#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"

namespace {

constexpr unsigned kMsgKindNotKnown = 40221;

}  // namespace

std::string CquorinToolScripts::FileDialog(int direction, bool open, std::string_view path,
                                           std::string_view title, std::string_view filter) {
    // Without a dialog function the call acts like a cancelled dialog; calling an empty
    // std::function would throw.
    if (!dialog_) {
        return {};
    }
    DquorinScriptDialogChoice choice = dialog_(direction, open, path, title, filter);
    // A cancel keeps the direction and code page of the earlier choice, so those two belong to the
    // latest dialog only when its path is not empty.
    if (!choice.path.empty()) {
        chosenDirection_ = choice.direction;
        chosenCodePage_ = choice.codePage;
    }
    return choice.path;
}

int CquorinToolScripts::ProcessPattern(int direction, bool pre, std::string_view input,
                                       std::string_view output) {
    lastError_.clear();
    std::unique_ptr<varnel::PatManager> patterns;
    if (direction == 0) {
        patterns = std::make_unique<varnel::PatManagerEJ>(app_.GetSystemSubPath(0));
    } else if (direction == 1) {
        patterns = std::make_unique<varnel::PatManagerJE>(app_.GetSystemSubPath(1));
    } else {
        lastError_ = plat::Sjis("翻訳種別が指定されていません");
        return 0;
    }
    if (!patterns->Init("")) {
        lastError_ = patterns->ErrorText();
        return 0;
    }
    patterns->SetCatalogFile(app_.GetCommonPath() + "DTD/html.cat");
    const bool done =
        pre ? patterns->PreProcess(input, output) : patterns->PostProcess(input, output);
    // Copied here because the pattern manager ends with this call.
    lastError_ = patterns->ErrorText();
    return done ? 1 : 0;
}

bool CquorinToolScripts::ExecuteSed(std::string_view input, std::string_view output,
                                    std::string_view script,
                                    std::function<void(int result, std::string errorText)> done) {
    return sed_.Start(std::string(input), std::string(output), std::string(script),
                      std::move(done));
}

int CquorinToolScripts::ConvertDocument(std::string_view document, std::string_view text) {
    lastError_.clear();
    int direction = -1;
    int contentKind = 0;
    const int kind = app_.DetectFileKind(document, direction, contentKind);
    // The edition decides the test: when IsEditionCortexa is non-zero only kind 11 passes,
    // otherwise whatever IsDocbridgeKind accepts. The direction and contentKind that detection
    // fills in play no part.
    const bool convertible =
        app_.IsEditionCortexa() != 0 ? kind == 11 : CdataAppParam::IsDocbridgeKind(kind) != 0;
    if (!convertible) {
        lastError_ = plat::Sjis("変換対象のファイル種別ではありません");
        return -1;
    }
    const int result = app_.ConvertWithDocbridge(document, text);
    if (result != 0) {
        lastError_ = app_.GetConverterText();
    }
    return result;
}

int CquorinToolScripts::EncodeDocument(std::string_view source, std::string_view target,
                                       int codePage, int toSjis) {
    lastError_.clear();
    const int result = app_.ConvertEncoding(source, target, codePage, toSjis != 0);
    // A stop is tested apart from the negative codes, so its text is kept whatever the sign of its
    // code.
    if (result < 0 || IsConversionStopped(result)) {
        lastError_ = app_.GetErrorText();
    }
    // A script reads a stop as the failure it is.
    return IsConversionStopped(result) ? -1 : result;
}

// The error text is not cleared at the start, so after a 0 it may still be that of an earlier
// call; it describes this check only after -1.
int CquorinToolScripts::CheckFile(std::string_view path, int& direction, int& kind, int& codePage) {
    direction = -1;
    kind = 0;
    codePage = 0;
    int contentKind = 0;
    kind = app_.DetectFileKind(path, direction, contentKind);
    if (kind == 0) {
        lastError_ = CmsgApi().LoadStringA(kMsgKindNotKnown);
        return -1;
    }
    // The kind found from the content wins: kind 3 with contentKind 5 goes on as 5, while
    // contentKind 0 or 3 leaves it at 3.
    if (contentKind != 0 && contentKind != kind) {
        kind = contentKind;
    }
    // Non-zero means success here, the reverse of ConvertWithDocbridge above.
    if (app_.PrepareInputFile(path, kind, codePage, direction) != 0) {
        return 0;
    }
    lastError_ = app_.GetErrorText();
    return -1;
}
