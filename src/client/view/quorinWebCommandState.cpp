/*
 * Maps command ids, click kinds and keys to answers by fixed rules, without touching the view.
 * EvaluateWebCommand works only on the snapshot it is given, so its answer is as fresh as that
 * snapshot.
 */
#include "client/view/quorinWebCommandState.h"

#include "client/seams/quorinCommandIds.h"

namespace {

constexpr int kVkF3 = 0x72;

}  // namespace

int WebTextSizeOf(int commandId) {
    if (commandId < kCmdWebTextSizeLargest || commandId > kCmdWebTextSizeSmallest) {
        return -1;
    }
    // The ids run from largest to smallest while sizes run upwards, so the subtraction reverses
    // them: 36214 gives 4 and 36218 gives 0.
    return kCmdWebTextSizeSmallest - commandId;
}

int WebTextSizeCommand(int size) {
    return kCmdWebTextSizeSmallest - size;
}

DviewCommandState EvaluateWebCommand(int id, const DquorinWebState& s) {
    if (WebTextSizeOf(id) >= 0) {
        // Size commands are always enabled; the second argument marks the one in use.
        return DecidedState(true, WebTextSizeOf(id) == s.textSize);
    }
    if (id >= kCmdWebPageFirst && id <= kCmdWebPageLast) {
        // With three visited pages, offsets 0 to 2 are enabled and offset 3 is not.
        return DecidedState(id - kCmdWebPageFirst < s.visitedPages);
    }
    switch (id) {
        case kCmdWebBack:
            return DecidedState(s.canGoBack);
        case kCmdWebForward:
            return DecidedState(s.canGoForward);
        case kCmdWebRefresh:
        case kCmdWebVisitedPages:
            return DecidedState(!s.busy);
        case kCmdWebStop:
            return DecidedState(s.busy);
        case kCmdWebHome:
        case kCmdSearchEngines:
        case kCmdPrintPreview:
        case kCmdFileProperty:
        case kCmdFind:
        case kCmdWebSearch:
        case kCmdWebOpenUrl:
            return DecidedState(true);
        case kCmdEditSelectAll:
            return DecidedState(s.pageComplete);
        case kCmdFindNext:
        case kCmdFindPrev:
            return DecidedState(s.hasFindStrings);
        case kCmdWebCopyLink:
        case kCmdWebOpenLinkNew:
            return DecidedState(s.hasLink);
        case kCmdWebTranslateSelection:
            // Both are needed, since the text flag can still describe the previous page while a
            // new one loads.
            return DecidedState(s.pageComplete && s.hasText);
        case kCmdWebLookup:
        case kCmdWebRegister:
            return DecidedState(s.pageComplete);
        default:
            return {};
    }
}

EquorinWebPopup WebContextPopup(int contextKind) {
    switch (contextKind) {
        case kWebContextDefault:
        case kWebContextImage:
        case kWebContextTable:
            return kWebPopupDefault;
        case kWebContextControl:
            return kWebPopupControl;
        case kWebContextText:
            return kWebPopupText;
        case kWebContextAnchor:
            return kWebPopupAnchor;
        // An unknown kind shows no popup.
        default:
            return kWebPopupNone;
    }
}

int WebKeyCommand(int virtualKey, bool control, bool shift) {
    // Shift must be up, so Ctrl+Shift+D stays with the page.
    if (control && !shift && virtualKey == 'D') {
        return kCmdWebLookup;
    }
    if (control && !shift && virtualKey == 'F') {
        return kCmdFind;
    }
    // Shift reverses the search direction; with Ctrl held, F3 falls through to 0.
    if (!control && virtualKey == kVkF3) {
        return shift ? kCmdFindPrev : kCmdFindNext;
    }
    return 0;
}
