// Document conversion (Word, PDF, RTF and the other formats docbridge reads)
// into a text file.
#include <atomic>
#include <stop_token>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/appParam/dataConversionStop.h"
#include "client/modules/data/io/dataConversionReason.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/progressRun.h"

namespace {

// The component is our shared library beside the program.
constexpr const char kDocbridgeName[] = "docbridge.so";

}  // namespace

int CdataAppParam::LoadDocbridge() {
    // A loaded library counts as ready only with both the conversion and its error function
    // present; otherwise it is loaded again.
    if (m_docbridge.IsLoaded() && m_docbridge.GetConvertText() != nullptr &&
        m_docbridge.GetConvertTextError() != nullptr) {
        return 1;
    }
    std::string folder;
    if (plat::GetProgramFolder(&folder) != 0) {
        return 0;
    }
    const int loaded = m_docbridge.Load(folder + kDocbridgeName);
    // The program's flag stops a conversion under way.
    if (auto setStop = m_docbridge.GetSetStopFlag()) {
        // The flag is handed over after every load, because the library can take it only once its
        // functions are resolved.
        setStop(DocumentConversionStop());
    }
    return loaded;
}

// Returns 0 on success, -1 when no converter could be called, else the converter's own code. Both
// texts are cleared first, so a reason left by an earlier run cannot be taken for this one's.
int CdataAppParam::ConvertWithDocbridge(std::string_view source, std::string_view target) {
    m_strLastError.clear();
    m_strConverterText.clear();
    if (!m_docbridge.IsLoaded() && LoadDocbridge() == 0 && !m_docbridge.IsLoaded()) {
        // No converter ran: scripts read the reason too.
        m_strLastError = plat::Sjis("docbridge.dllの読み込みに失敗しました。");
        m_strConverterText = m_strLastError;
        return -1;
    }
    CdocbridgeWrapper::ConvertTextFn convert = m_docbridge.GetConvertText();
    if (convert == nullptr) {
        return -1;
    }
    // A string_view need not end in a null, which the converter's C strings require, hence the
    // copies.
    std::string sourcePath(source);
    std::string targetPath(target);
    int result = 0;
    plat::RunWithProgress(plat::Sjis("文書の変換中"),
                          plat::Sjis("文書をテキストに変換しています..."),
                          [&](std::stop_token stop) {
                              std::atomic<bool> cancel{false};
                              // Declared after cancel, so it is destroyed first and cannot write
                              // to a flag that is gone. If the stop was already requested, the
                              // callback runs at once and the converter starts with the flag set.
                              std::stop_callback cancelling(stop, [&cancel] { cancel = true; });
                              result = convert(sourcePath.c_str(), targetPath.c_str(), &cancel);
                          });
    if (result == 0) {
        return 0;
    }
    CdocbridgeWrapper::GetErrorFn error = m_docbridge.GetConvertTextError();
    const char* text = error != nullptr ? error() : nullptr;
    m_strConverterText = text != nullptr ? text : "";
    CtraceApi::TraceFile("document conversion refused (%d): %s", result, m_strConverterText);
    CdocbridgeWrapper::GetSourceErrorFn sourceError = m_docbridge.GetSourceError();
    m_strLastError = DocumentConversionRefusal(result, m_strConverterText,
                                               sourceError != nullptr ? sourceError() : 0);
    return result;
}

// A kept conversion of the source is used up if there is one; otherwise the converter writes a
// temporary file. Either way the raw text then goes through ConvertEncoding to the target.
int CdataAppParam::ConvertDocumentToText(std::string_view source, std::string_view target) {
    std::string raw = m_keptConversion.Take(source);
    int result = 0;
    if (raw.empty()) {
        raw = MakeTempFileName(source, "", ".txt", "");
        result = ConvertWithDocbridge(source, raw);
    }
    if (result == 0) {
        // The component writes UTF-8 with a mark; the program reads Shift-JIS.
        result = ConvertEncoding(raw, target, 0, true);
        // ConvertEncoding gives 0 when it had nothing to convert and wrote no target, so the raw
        // file itself becomes the target. A 1 means the target was written and turns into this
        // method's 0; -2, for characters lost or changed, goes to the caller as it is.
        if (result == 0 && plat::RenameFile(raw, target) != 0) {
            m_strLastError = plat::Sjis("変換したテキストを作業フォルダに保存できません。");
            result = -1;
        } else if (result == 1) {
            result = 0;
        }
    }
    // Reached on success and failure alike, so no temporary text stays behind; after a rename the
    // name no longer exists.
    RemoveFile(raw);
    return result;
}
