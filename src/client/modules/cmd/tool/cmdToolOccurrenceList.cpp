// The word-occurrence list (36098): the sources go one sentence a line to a
// work file of their own, the list dialog counts their words and, when the
// user asks, writes "<document>_tallyx.txt" beside the document.
#include <cstring>
#include <string_view>

#include "client/modules/cmd/cmdDocumentApi.h"
#include "client/modules/cmd/tool/cmdTool.h"
#include "client/modules/cmd/tool/cmdToolWindowsApi.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataNTextExport.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/seams/quorinAppServices.h"
#include "components/msgdesk/msgApi.h"
#include "components/tallyx/tallyxList.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace {

// The name without its extension; a leading dot starts a hidden file's
// name, not an extension.
std::string_view Stem(std::string_view name) {
    const size_t dot = name.rfind('.');
    return dot != std::string_view::npos && dot > 0 ? name.substr(0, dot) : name;
}

// Removes the work file on every path.
class WorkFile {
  public:
    explicit WorkFile(std::string path) : path_(std::move(path)) {}
    ~WorkFile() { plat::RemoveFile(path_); }
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace

std::string OccurrenceListName(const std::string& documentPath, const std::string& title,
                               const std::string& workFolder) {
    if (documentPath.empty()) {
        return workFolder + std::string(Stem(title)) + "_tallyx.txt";
    }
    const size_t slash = documentPath.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return documentPath.substr(0, nameStart) +
           std::string(Stem(std::string_view(documentPath).substr(nameStart))) + "_tallyx.txt";
}

int CcmdTool::execToolOccurrenceList() {
    const int result = occurrenceList();
    focusView();
    return result;
}

int CcmdTool::occurrenceList() {
    CeditNEditBase* edit = pane();
    CcmdDocumentApi* document = GetActiveDocument();
    CmsgApi& msg = Msg();
    CcmdToolWindowsApi* windows = Services().toolWindows;
    CquorinAppServices* app = Services().app;
    CdataAppParam* appParam = app != nullptr ? app->GetAppParam() : nullptr;
    if (edit == nullptr || edit->GetStore() == nullptr || document == nullptr ||
        windows == nullptr || appParam == nullptr) {
        return kCmdFailed;
    }
    const std::string workFolder = appParam->GetWorkPath();
    std::string workPath;
    if (const int error = plat::CreateUniqueFile(workFolder, "tallyx", ".frq", &workPath);
        error != 0) {
        msg.Display(kMsgStyleFailure, plat::Sjis("作業ファイルを %s に作成できませんでした。(%s)"),
                    workFolder, plat::Sjis(std::strerror(error)));
        return kCmdFailed;
    }
    const WorkFile work(workPath);
    const std::string output =
        OccurrenceListName(document->GetPathName(), document->GetTitle(), workFolder);
    // The work file is none of the user's business: its "saved" box stays
    // in the trace, and a failure is the list's.
    msg.ControlConfirm(true);
    const short saved = CdataNTextExport(*edit->GetStore(), msg)
                            .SaveSourceLines(work.Path().c_str(), edit->GetSentMode());
    msg.ControlConfirm(false);
    if (saved != 0) {
        msg.Display(kMsgStyleFailure, plat::Sjis("頻度リスト出力に失敗しました。"));
        return kCmdFailed;
    }
    CtallyxList list;
    if (windows->RunOccurrenceList(list, GetEngine(), &msg, work.Path(), output) != 1) {
        return kCmdDone;
    }
    if (list.GetOutputFile().empty()) {
        msg.Display(kMsgStyleFailure, plat::Sjis("頻度リスト出力に失敗しました。"));
        return kCmdFailed;
    }
    offerEditor("頻度リスト出力が終了しました\r\n%s をメモ帳で開きますか?", list.GetOutputFile());
    return kCmdDone;
}
