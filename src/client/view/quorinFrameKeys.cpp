#include "client/view/quorinFrameKeys.h"

#include <array>

#include "client/modules/util/keyNames.h"
#include "client/quorinCommandIds.h"

namespace {

constexpr int kKey = kAccelVirtualKey;
constexpr int kCtrl = kAccelVirtualKey | kAccelControl;
constexpr int kShift = kAccelVirtualKey | kAccelShift;
constexpr int kCtrlShift = kAccelVirtualKey | kAccelControl | kAccelShift;
constexpr int kF1 = 0x70;
constexpr int kF6 = 0x75;
constexpr int kEnter = 0x0D;
constexpr int kBack = 0x08;
constexpr int kDelete = 0x2E;
constexpr int kEscape = 0x1B;

constexpr std::array<DquorinAccel, 27> kAccels = {{
    {kShift, kF1, 57669},
    {kCtrl, 'C', kCmdEditCopy},
    {kCtrl, 'X', kCmdEditCut},
    {kCtrl, 'Y', kCmdEditEquivChange},
    {kCtrl, 'B', kCmdEditEquiv},
    {kShift, kEnter, kCmdSideBreak},
    {kCtrl, 'V', kCmdEditPaste},
    {kCtrl, 'A', kCmdEditSelectAll},
    {kCtrl, 'I', kCmdTmTag},
    {kCtrl, 'Z', kCmdEditUndo},
    {kCtrl, 'L', kCmdTmSearch},
    {kCtrlShift, 'L', kCmdTmSimilarSearch},
    {kCtrl, 'Q', kCmdTmStop},
    {kCtrl, 'U', kCmdUnknownWord},
    {kKey, kF1, kCmdHelpContents},
    {kKey, kF6, 57680},
    {kCtrl, 'K', kCmdPhraseSetFirst},
    {kCtrl, 'E', kCmdPhraseSetFirst + 1},
    {kShift, kF6, 57681},
    {kCtrl, 'M', kCmdEnvironmentSettings},
    {kCtrl, 'R', kCmdTmRegisterCurrent},
    {kCtrl, 'G', kCmdTmSelectToPane},
    {kCtrlShift, 'M', kCmdTmPreference},
    {kCtrl, 'T', kCmdTranslate},
    {kKey, kEscape, kCmdTranslateStop},
    {kShift, kBack, kCmdSideJoinAbove},
    {kShift, kDelete, kCmdSideJoinBelow},
}};

int Match(std::span<const DquorinAccel> table, int flags, int key) {
    for (const DquorinAccel& accel : table) {
        if (accel.flags == flags && accel.key == key) {
            return accel.command;
        }
    }
    return 0;
}

}  // namespace

std::span<const DquorinAccel> QuorinFrameAccels() {
    return kAccels;
}

int TranslateFrameKey(int direction, int flags, int key) {
    const int menu = direction == 1 ? kAccelMenuJE : kAccelMenuEJ;
    const CquorinOptionServices* services = QuorinOptionServices();
    if (services != nullptr && services->IsAccelReady() &&
        !services->GetAccelForMenu(menu).empty()) {
        return FindAccelCommand(menu, flags, key);
    }
    return Match(kAccels, flags, key);
}
