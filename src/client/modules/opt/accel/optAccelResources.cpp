/*
 * Holds the default shortcuts as constant tables and hands them out by resource id. Each window
 * kind has its own table, to which Joined appends the shared file and window keys at compile time.
 * AccelResourceEntries then returns a view of the finished table, so a lookup copies nothing.
 */
#include "client/modules/opt/accel/optAccelResources.h"

#include <array>

#include "client/modules/opt/accel/optAccelData.h"
#include "client/modules/util/keyNames.h"
#include "client/seams/quorinCommandIds.h"

namespace {

// IsAssignableKey demands both of these bits, so each modifier combination below builds on them. A
// key without them would be dropped when a key file is read.
constexpr int kKey = kAccelVirtualKey | kAccelNoHighlight;
constexpr int kCtrl = kKey | kAccelControl;
constexpr int kShift = kKey | kAccelShift;
constexpr int kCtrlShift = kKey | kAccelControl | kAccelShift;
constexpr int kF1 = 0x70;
constexpr int kF3 = 0x72;
constexpr int kF6 = 0x75;
constexpr int kEnter = 0x0D;
constexpr int kBack = 0x08;
constexpr int kInsert = 0x2D;
constexpr int kDelete = 0x2E;
constexpr int kEscape = 0x1B;
constexpr int kContextHelp = 57669;
constexpr int kNextPane = 57680;
constexpr int kPrevPane = 57681;

// The file and window keys that a desktop program's users expect in every
// window.
constexpr std::array<DquorinAccel, 6> kFileAndWindow = {{
    {kCtrl, 'O', kCmdFileOpen},
    {kCtrl, 'W', kCmdFileClose},
    {kCtrl, 'S', kCmdFileSave},
    {kCtrlShift, 'S', kCmdFileSaveAs},
    {kCtrl, kF6, kCmdWindowNext},
    {kCtrlShift, kF6, kCmdWindowPrevious},
}};

// Concatenates in order, the first array's entries before the second's. The result's size follows
// from the arguments, so 9 and 6 entries give an array of 15.
template <size_t N, size_t M>
constexpr std::array<DquorinAccel, N + M> Joined(const std::array<DquorinAccel, N>& first,
                                                 const std::array<DquorinAccel, M>& second) {
    std::array<DquorinAccel, N + M> out{};
    for (size_t i = 0; i < N; ++i) {
        out[i] = first[i];
    }
    for (size_t i = 0; i < M; ++i) {
        out[N + i] = second[i];
    }
    return out;
}

// The document windows' own table, followed by the find, jump and print keys
// that a desktop program's users expect.
constexpr std::array<DquorinAccel, 34> kDocumentOwn = {{
    {kShift, kF1, kContextHelp},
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
    {kKey, kF6, kNextPane},
    {kCtrl, 'K', kCmdPhraseSetFirst},
    {kCtrl, 'E', kCmdPhraseSetFirst + 1},
    {kShift, kF6, kPrevPane},
    {kCtrl, 'M', kCmdEnvironmentSettings},
    {kCtrl, 'R', kCmdTmRegisterCurrent},
    {kCtrl, 'G', kCmdTmSelectToPane},
    {kCtrlShift, 'M', kCmdTmPreference},
    {kCtrl, 'T', kCmdTranslate},
    {kKey, kEscape, kCmdTranslateStop},
    {kShift, kBack, kCmdSideJoinAbove},
    {kShift, kDelete, kCmdSideJoinBelow},
    {kCtrl, 'F', kCmdFind},
    {kKey, kF3, kCmdFindNext},
    {kShift, kF3, kCmdFindPrev},
    {kCtrl, 'H', kCmdReplace},
    {kCtrl, 'J', kCmdJumpSentence},
    {kCtrl, 'P', kCmdPrint},
    {kCtrlShift, 'Z', kCmdEditRedo},
}};

// The main window's own table. F1 opens the contents here as in the
// document windows: the help finder, which no menu names, would lose it to
// them anyway.
constexpr std::array<DquorinAccel, 9> kMainOwn = {{
    {kShift, kF1, kContextHelp},
    {kCtrl, 'C', kCmdEditCopy},
    {kCtrl, 'X', kCmdEditCut},
    {kCtrl, 'V', kCmdEditPaste},
    {kCtrl, 'Z', kCmdEditUndo},
    {kKey, kF1, kCmdHelpContents},
    {kKey, kF6, kNextPane},
    {kShift, kF6, kPrevPane},
    {kCtrl, kInsert, kCmdEditCopy},
}};

// The 34 own entries come first, then the 6 shared ones. The sizes are written by hand: an entry
// too many does not compile, but a size set too high leaves zeroed entries between the two parts.
// No shared key combination occurs in either own table, so a key added to kFileAndWindow has to be
// checked against both.
constexpr auto kDocument = Joined(kDocumentOwn, kFileAndWindow);
// Two entries may carry the same command: here Ctrl+C and Ctrl+Insert both give kCmdEditCopy.
constexpr auto kMain = Joined(kMainOwn, kFileAndWindow);

}  // namespace

// The span views a table with static storage, so it stays valid for the whole run and the caller
// owns nothing. An unknown id gives an empty span, which a caller can loop over without a special
// case.
std::span<const DquorinAccel> AccelResourceEntries(int resourceId) {
    switch (resourceId) {
        // Both document directions share one table, so a default changed there changes in both.
        case kAccelMenuEJ:
        case kAccelMenuJE:
            return kDocument;
        case kAccelMenuMain:
            return kMain;
        default:
            return {};
    }
}
