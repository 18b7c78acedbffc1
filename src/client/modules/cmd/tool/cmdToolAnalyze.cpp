// Syntax analysis (36096): the engine's analysis of the caret sentence in
// the frame's analysis window, which replaces the frame's previous one and
// opens where that one stood.
#include "client/modules/cmd/edit/cmdEditEquivBuffers.h"
#include "client/modules/cmd/tool/cmdTool.h"
#include "client/modules/cmd/tool/cmdToolWindowsApi.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/seams/quorinChildFrameApi.h"
#include "components/mtbridge/mtBridgeBase.h"

int CcmdTool::execToolAnalyze() {
    CquorinChildFrameApi* frame = GetFrame();
    CeditNEditBase* edit = pane();
    CmtBridgeBase* engine = GetEngine();
    CcmdToolWindowsApi* windows = Services().toolWindows;
    DquorinAnalysisSlot* slot = frame != nullptr ? frame->GetAnalysisSlot() : nullptr;
    if (edit == nullptr || edit->GetStore() == nullptr || engine == nullptr || windows == nullptr ||
        slot == nullptr) {
        return kCmdFailed;
    }
    const nstore::ListMode mode = edit->GetSentMode();
    const int sentence = edit->Caret().sentence;
    DcmdEditEquivBuffers result;
    if (edit->GetStore()->GetEngineResult(sentence, mode, &result.infoLength, result.info.data(),
                                          DcmdEditEquivBuffers::kInfoCapacity, result.sourceTable,
                                          DcmdEditEquivBuffers::kTableCapacity,
                                          result.translationTable,
                                          DcmdEditEquivBuffers::kTableCapacity) < 0 ||
        result.infoLength < 0 || result.infoLength > DcmdEditEquivBuffers::kInfoCapacity) {
        return kCmdDone;
    }
    if (slot->window != nullptr) {
        DquorinWindowRect rect;
        if (slot->window->GetWindowRect(&rect)) {
            slot->savedRect = rect;
        }
        slot->window.reset();
    }
    slot->window = windows->OpenAnalysis(
        GetView(), std::string(result.info.data(), static_cast<size_t>(result.infoLength)),
        slot->savedRect, engine->GetEngineType());
    return slot->window != nullptr ? kCmdDone : kCmdFailed;
}
