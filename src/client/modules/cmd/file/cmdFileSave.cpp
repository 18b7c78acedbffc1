// CcmdFile: the save process. The document is written into a new temporary
// file, carried through the post filter and the output conversion, and only
// then put in place of the destination in one atomic replace; every failure
// before that leaves the destination as it was and is reported.
#include "client/modules/cmd/cmdDocumentApi.h"
#include "client/modules/cmd/file/cmdFile.h"
#include "client/modules/cmd/file/cmdFileHost.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataCodePage.h"
#include "client/modules/data/io/dataDocbridgeWrapper.h"
#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/file/fileScriptRunner.h"
#include "client/modules/file/fileTempFiles.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "platform/saveFailureText.h"

#include "lib/fileio/htmlPairTable.h"
#include "platform/asciiNoCase.h"
#include "platform/codePage.h"
#include "platform/codePageConverter.h"
#include "platform/fileReplace.h"
#include "platform/fileSystem.h"

namespace {

constexpr unsigned kMsgSaveFailed = 40230;

// Kinds without a message of their own share 40009, so a new kind needs a case here only when its
// wording differs.
unsigned SavedMessage(int kind) {
    switch (kind) {
        case filekind::kNative:
            return 40012;
        case filekind::kHtml:
            return 41203;
        case filekind::kTmx:
            return 42105;
        default:
            return 40009;
    }
}

}  // namespace

// Reports a failed save in two places: the status line, then an error that names the destination.
// The reason goes on a second line under the path; an empty reason shows the path alone.
void CcmdFile::showSaveFailed(const std::string& path, const std::string& reason) {
    CmsgApi& msg = Msg();
    // Writing the output to its temporary file may have put "saved" on the
    // status line already.
    msg.Display(kMsgStyleStatus, plat::Sjis("ファイルを保存できませんでした。"));
    msg.Display(kMsgStyleFileError, kMsgSaveFailed, reason.empty() ? path : path + "\n" + reason);
}

// Returns the path of the temporary file that holds the output, or "" once the failure has been
// shown, so the caller only tests for empty and adds no message. A failing post filter does not
// count as a failure here: the result is then the unfiltered file.
std::string CcmdFile::writeOutput(CcmdDocumentApi& doc, CfileTempFiles& temps,
                                  const std::string& destination, const std::string& postFilter,
                                  const std::string& filterScript, const std::string& kindWord,
                                  int codePage) {
    CmsgApi& msg = Msg();
    std::string written = temps.Create(destination);
    if (written.empty()) {
        showSaveFailed(destination, plat::Sjis("作業フォルダに一時ファイルを作成できません: ") +
                                        plat::SaveFailureText(temps.GetLastError()));
        return "";
    }
    // The charset name is set for this one write and cleared before the result is looked at, so a
    // failed save does not leave it on the document. Code page 0 becomes Shift-JIS, the same
    // fallback convertOutput uses, which keeps the declared name and the final encoding in step.
    doc.SetCharsetName(GetCodePageCharsetName(codePage == 0 ? plat::kCodePageSjis : codePage));
    const int saved = doc.SaveByKind(written);
    doc.SetCharsetName("");
    // Only 1 counts as written; any other result ends the save before the destination is touched.
    if (saved != 1) {
        showSaveFailed(destination, "");
        return "";
    }

    if (!postFilter.empty()) {
        // The filter writes to a second file rather than over its input, so the unfiltered output
        // is still intact if the filter fails.
        std::string filtered = temps.Create(destination);
        std::string description;
        DfileScriptRun run = FilterRun(postFilter, filterScript, written, filtered);
        run.outputKind = kindWord;
        // The empty test comes first, so the filter does not run without a file to write to; that
        // case takes the same fallback as a failed run.
        if (!filtered.empty() && runScript(run, &description)) {
            temps.Remove(written);
            written = filtered;
        } else {
            // The unfiltered output is still what the user asked to save.
            CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
            CtraceApi::TraceFile("CcmdFile::execSaveProcess() post filter failed (%s)\n",
                                 description);
            msg.Display(kMsgStyleCaution,
                        plat::Sjis("後処理フィルタの実行に失敗しました。\n%s\n"
                                   "フィルタを適用せずに保存します。"),
                        description);
        }
    }
    return written;
}

// Returns the file to put in place: the input itself for native and TMX kinds, or when the
// conversion returns 0, and otherwise the converted file. An empty result means failed or stopped;
// a failure has been shown by then, so callers just leave.
std::string CcmdFile::convertOutput(CfileTempFiles& temps, const std::string& output,
                                    const std::string& destination, int kind, int codePage) {
    CdataAppParam& app = *App();
    CmsgApi& msg = Msg();
    std::string written = output;
    // Native files keep their own encoding; TMX is written as UTF-8 XML and
    // must not be converted again.
    if (!filekind::IsNative(kind) && kind != filekind::kTmx) {
        std::string converted = temps.Create(destination);
        if (converted.empty()) {
            showSaveFailed(destination, plat::Sjis("作業フォルダに一時ファイルを作成できません: ") +
                                            plat::SaveFailureText(temps.GetLastError()));
            return "";
        }
        // A save that names no encoding keeps the program's Shift-JIS:
        // guessing the encoding of our own output would misread it.
        const int rc = app.ConvertEncoding(written, converted,
                                           codePage == 0 ? plat::kCodePageSjis : codePage, false);
        // Tested ahead of the numeric checks below, so that a stop does not show up as an error or
        // a caution.
        if (IsConversionStopped(rc)) {
            // Stopped on request: nothing saved, nothing to say.
            return "";
        }
        if (rc == -1) {
            showSaveFailed(destination, app.GetErrorText());
            return "";
        }
        // A result below -1 is a warning, not a failure: -2, for example, shows the caution, then
        // passes the nonzero test below, and the converted file is used.
        if (rc < -1) {
            msg.Display(kMsgStyleCaution, "%s", app.GetErrorText());
        }
        if (rc != 0) {
            written = converted;
        }
    }
    return written;
}

// Writes the extra HTML file for a pair text. It returns nothing because its failures must not
// stop the main save: they are shown and the caller carries on. pairText is the path of the output
// before convertOutput has changed its encoding.
void CcmdFile::writeHtmlView(CfileTempFiles& temps, const std::string& pairText,
                             const DcmdFileHtmlView& view, int codePage) {
    CmsgApi& msg = Msg();
    const std::string html = temps.Create(view.path, ".html");
    if (html.empty() ||
        ExportPairsAsHtml(view.title, pairText, html, GetCodePageCharsetName(codePage)) != 0) {
        msg.Display(kMsgStyleCaution, plat::Sjis("HTML 表示ファイルを作成できません。\n%s"),
                    view.path);
        return;
    }
    // Passing the HTML kind makes the conversion run whatever kind the document is being saved as.
    // The bare return below is enough, since convertOutput has shown any failure itself.
    const std::string converted = convertOutput(temps, html, view.path, filekind::kHtml, codePage);
    if (converted.empty()) {
        return;
    }
    const int error = plat::ReplaceFileWithFile(view.path, converted);
    if (error != 0) {
        msg.Display(kMsgStyleCaution, plat::Sjis("HTML 表示ファイルを作成できません。\n%s\n%s"),
                    view.path, plat::SaveFailureText(error));
    }
}

// Returns 1 when the save succeeded and 0 otherwise. With a script, the script does the whole
// save; without one, the stages run in turn and each hands the path of its file to the next.
int CcmdFile::execSaveProcess(int, std::string& path, const std::string& postFilter,
                              const std::string& filterScript, const std::string& script,
                              const std::string& kindWord, int codePage,
                              const DcmdFileHtmlView* htmlView) {
    CdataAppParam* app = App();
    CcmdDocumentApi* doc = GetActiveDocument();
    if (app == nullptr || doc == nullptr) {
        return 0;
    }
    const std::string destination = path;
    // Read once at the start, because each exit below sets the application's current kind back to
    // native. Later steps must use this copy to choose the conversion and the message.
    const int kind = app->GetCurrentFileKind();

    // The script gets the destination as its argument, and no temporary file, post filter or
    // conversion of this class is involved.
    if (!script.empty()) {
        DfileScriptRun run;
        run.scriptPath = script;
        run.docType = "Opened";
        run.outputKind = kindWord;
        run.arguments = {destination};
        std::string description;
        const bool ran = runScript(run, &description);
        app->SetCurrentFileKindValue(filekind::kNative);
        if (!ran) {
            CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
            CtraceApi::TraceFile("CcmdFile::execSaveProcess() script failed (%s)\n", script);
            showSaveFailed(destination, description);
            return 0;
        }
        Msg().Display(kMsgStyleStatus, SavedMessage(kind));
        return 1;
    }

    // The HTML view of a pair text is written in Shift-JIS where the chosen
    // page would be plain ASCII, and so is the pair text itself.
    const bool pairView =
        htmlView != nullptr && !htmlView->title.empty() && plat::AsciiEqualNoCase(kindWord, "out");
    // Changed before the first stage so that the charset name, the HTML view and the conversion
    // all see the same page.
    if (pairView && codePage == plat::kCodePageAscii) {
        codePage = plat::kCodePageSjis;
    }
    // One object supplies the temporary files of all stages, and it has to live until the last
    // replace below has used them.
    CfileTempFiles temps(app->GetWorkPath());
    const std::string sjis =
        writeOutput(*doc, temps, destination, postFilter, filterScript, kindWord, codePage);
    if (!sjis.empty() && pairView) {
        writeHtmlView(temps, sjis, *htmlView, codePage);
    }
    // An empty result of the first stage is passed on as it is, so the single test below covers
    // both stages.
    const std::string output =
        sjis.empty() ? sjis : convertOutput(temps, sjis, destination, kind, codePage);
    if (output.empty()) {
        app->SetCurrentFileKindValue(filekind::kNative);
        return 0;
    }
    const int error = plat::ReplaceFileWithFile(destination, output);
    app->SetCurrentFileKindValue(filekind::kNative);
    if (error != 0) {
        showSaveFailed(destination, plat::SaveFailureText(error));
        return 0;
    }
    // Only a native save makes the destination the document's own file and clears its modified
    // flag. After an export such as HTML or TMX the document keeps its path and its unsaved state.
    if (filekind::IsNative(kind)) {
        doc->SetPathName(destination, true);
        doc->SetModifiedFlag(false);
        doc->SetBackupTimer(destination, false);
    }
    Msg().Display(kMsgStyleStatus, SavedMessage(kind));
    path = destination;
    return 1;
}
