// Paste preprocessed (36166): the clipboard's text goes into a temporary
// file that is inserted at the caret through the insert process, so it gets
// the encoding and filter steps of a file; the pre-open dialog confirms it.
// With the extraction switch on, defined words are extracted after it.
#include "client/modules/cmd/cmdDocumentApi.h"
#include "client/modules/cmd/edit/cmdEdit.h"
#include "client/modules/cmd/file/cmdFile.h"
#include "client/modules/cmd/file/cmdFileHost.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/file/fileTempFiles.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinToolServices.h"
#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"

int CcmdEdit::execEditPastePreprocessed() {
    CquorinAppServices* services = Services().app;
    CdataAppParam* app = services != nullptr ? services->GetAppParam() : nullptr;
    CcmdDocumentApi* doc = GetActiveDocument();
    CcmdFileDialogsApi* dialogs = Services().fileDialogs;
    if (app == nullptr || doc == nullptr || dialogs == nullptr) {
        return kCmdFailed;
    }
    CquorinChildFrameApi* frame = GetFrame();
    const int direction = frame != nullptr ? frame->GetTranKind() : -1;
    CfileTempFiles temps(app->GetWorkPath());
    const std::string path = temps.Create("CLIP", ".txt");
    if (path.empty()) {
        Msg().Display(kMsgStyleFailure,
                      plat::Sjis("作業フォルダに一時ファイルを作成できません。\n%s"),
                      app->GetWorkPath());
        return kCmdFailed;
    }
    if (doc->trmCopyClipToFile(path) != 1) {
        return kCmdFailed;
    }
    DcmdPreOpenRequest request;
    request.direction = direction;
    request.encodingSwitch = false;
    request.directionSwitch = false;
    DcmdPreOpenChoice choice;
    if (!dialogs->RunPreOpenDialog(request, &choice)) {
        return kCmdDone;
    }
    app->SetEightBitForChosenPage(direction, choice.codePage);
    CfileCommandParam file;
    file.open.path = path;
    file.open.kind = filekind::kText;
    file.open.direction = direction;
    file.frame = frame;
    DfileCommandArgs args;
    args.file = &file;
    CcmdFileFactory(ActiveFrameContext()).Execute(kCmdInsertProcess, &args);
    ShowOutcome(args.result <= 0, 40067, 40063);
    if (args.result > 0) {
        if (CquorinToolServices* tools = Services().tools) {
            tools->ExtractDefinedWords();
        }
    }
    return args.result > 0 ? kCmdDone : kCmdFailed;
}
