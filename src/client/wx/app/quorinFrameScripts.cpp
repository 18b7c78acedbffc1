/*
 * Passes a script run's requests on to the main frame and owns that run, giving itself to it as
 * host. It listens for the frame's script-end event from construction to destruction, so the frame
 * must outlive it.
 */
#include "client/wx/app/quorinFrameScripts.h"

#include "client/automation/quorinScriptState.h"
#include "client/wx/app/expWorkbook.h"
#include "client/wx/app/quorinMainFrame.h"
#include "client/wx/messages/quorinMessageEvent.h"
#include "platform/codePage.h"

CquorinFrameScripts::CquorinFrameScripts(CquorinMainFrame& frame, std::function<int()> direction)
    : frame_(frame), direction_(std::move(direction)) {
    run_ = std::make_unique<CquorinScriptRun>(*this);
    frame_.Bind(QUORIN_EVT_SCRIPT_END_NOTIFY, &CquorinFrameScripts::OnScriptEndNotify, this);
}

CquorinFrameScripts::~CquorinFrameScripts() {
    // Needs the same event, method and object as the Bind; left bound, a later event would call a
    // destroyed object.
    frame_.Unbind(QUORIN_EVT_SCRIPT_END_NOTIFY, &CquorinFrameScripts::OnScriptEndNotify, this);
}

wxWindow& CquorinFrameScripts::ScriptWindow() {
    return frame_;
}

CmsgApi& CquorinFrameScripts::ScriptMessages() {
    return frame_.MsgApi();
}

void CquorinFrameScripts::ShowScriptTray(bool show, const std::string& tip) {
    frame_.ShowTrayIcon(show);
    // An empty tip leaves the icon's earlier tip in place.
    if (show && !tip.empty()) {
        frame_.SetTrayTip(tip);
    }
}

void CquorinFrameScripts::AnimateScriptTray(bool run) {
    frame_.AnimateTrayIcon(run);
}

void CquorinFrameScripts::SetScriptStatusText(const std::string& text) {
    frame_.SetStatusText(wxString::FromUTF8(plat::Utf8FromSjis(text)), 0);
}

void CquorinFrameScripts::ShowScriptBar(const std::string& scriptPath) {
    frame_.ShowScriptBar(scriptPath);
}

void CquorinFrameScripts::OnScriptEndNotify(CquorinMessageEvent&) {
    // A file the script opened through the dialog shows in the document area.
    if (QuorinScriptState().fileDialogState == 1 && frame_.GetWorkbook() != nullptr) {
        frame_.GetWorkbook()->Layout();
        frame_.GetWorkbook()->Refresh();
    }
    // Cleared only after fileDialogState was read above; a value of 1 left behind would make the
    // next script's end lay out the document area again.
    QuorinScriptState() = DquorinScriptState{};
}
