// The script command (36037): the script chooser and a run of the chosen
// script, or with Shift held the script editor.
#include "client/modules/cmd/tool/cmdTool.h"
#include "client/modules/cmd/tool/cmdToolScriptHost.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/modules/tool/script/toolScriptData.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/seams/quorinEditApi.h"
#include "client/seams/quorinViewApi.h"

std::string CcmdTool::ScriptDocType() const {
    CquorinEditApi* edit = GetEdit();
    CeditNEditBase* core = edit != nullptr ? edit->GetEditCore() : nullptr;
    CdataNBase* store = core != nullptr ? core->GetStore() : nullptr;
    return store != nullptr && store->IsEmpty() ? "Opened" : "New";
}

void CcmdTool::execToolScript() {
    CcmdToolScriptHost* host = Services().toolScripts;
    if (host == nullptr) {
        return;
    }
    const std::string docType = ScriptDocType();
    int direction = GetTranKind();
    if (GetFrame() == nullptr || direction < 0) {
        if (!host->ChooseDirection(&direction)) {
            return;
        }
    }
    if (host->IsShiftDown()) {
        host->OpenScriptEditor();
        return;
    }
    std::string path;
    if (!host->ChooseScript(&path) || path.empty()) {
        return;
    }
    CtoolScriptData script;
    script.SetScriptPath(std::move(path));
    script.SetDocType(docType);
    host->RunScript(direction, script.GetRun());
}
