/*
 * Sends the frame's translation-memory commands to the active pane or to the memory's manager. The
 * result says only whether the id belongs here: a known command returns true even when no manager
 * was available and nothing happened, and an unknown one returns false.
 */
#include "client/modules/trm/trmFrameCommands.h"

#include "client/modules/trm/trmAccessManage.h"

bool CtrmFrameCommands::OnCommand(int id) {
    switch (id) {
        case kCmdRegisterPair:
            frame_.PostToActivePane(kCmdRegisterCurrent);
            return true;
        case kCmdDeletePair:
        case kCmdTag:
        case kCmdDetag:
            if (CtrmAccessManage* manage = frame_.GetTrmAccessManage(false)) {
                if (id == kCmdDeletePair) {
                    manage->TMDeleteSentencePair();
                } else if (id == kCmdTag) {
                    manage->TagText();
                } else {
                    manage->DetagText();
                }
                frame_.Repaint();
            }
            return true;
        case kCmdPreference:
        case kCmdImport:
        case kCmdExport: {
            // Fetched twice on purpose: true gives the manager before it is ready, so that Init
            // can start it, while false gives null until it is.
            if (CtrmAccessManage* always = frame_.GetTrmAccessManage(true)) {
                always->Init();
            }
            CtrmAccessManage* manage = frame_.GetTrmAccessManage(false);
            if (manage == nullptr) {
                return true;
            }
            if (id == kCmdPreference) {
                manage->PreferenceDialog();
            } else if (id == kCmdImport) {
                manage->ImportDialog();
            } else {
                manage->ExportDialog();
            }
            frame_.RefreshCommandStates();
            return true;
        }
        default:
            return false;
    }
}
