#include "client/view/quorinWebCommandState.h"

#include "client/quorinCommandIds.h"

namespace {

constexpr int kVkF3 = 0x72;

DviewCommandState Decided(bool enabled, bool checked = false) {
    DviewCommandState state;
    state.kind = DviewCommandState::kDecided;
    state.enabled = enabled;
    state.checked = checked;
    return state;
}

}  // namespace

int WebTextSizeOf(int commandId) {
    if (commandId < kCmdWebTextSizeLargest || commandId > kCmdWebTextSizeSmallest) {
        return -1;
    }
    return kCmdWebTextSizeSmallest - commandId;
}

int WebTextSizeCommand(int size) {
    return kCmdWebTextSizeSmallest - size;
}

DviewCommandState EvaluateWebCommand(int id, const DquorinWebState& s) {
    if (WebTextSizeOf(id) >= 0) {
        return Decided(true, WebTextSizeOf(id) == s.textSize);
    }
    if (id >= kCmdWebPageFirst && id <= kCmdWebPageLast) {
        return Decided(id - kCmdWebPageFirst < s.visitedPages);
    }
    switch (id) {
        case kCmdWebBack:
            return Decided(s.canGoBack);
        case kCmdWebForward:
            return Decided(s.canGoForward);
        case kCmdWebRefresh:
        case kCmdWebVisitedPages:
            return Decided(!s.busy);
        case kCmdWebStop:
            return Decided(s.busy);
        case kCmdWebHome:
        case kCmdSearchEngines:
        case kCmdPrintPreview:
        case kCmdFileProperty:
        case kCmdFind:
        case kCmdWebSearch:
        case kCmdWebOpenUrl:
            return Decided(true);
        case kCmdEditSelectAll:
            return Decided(s.pageComplete);
        case kCmdFindNext:
        case kCmdFindPrev:
            return Decided(s.hasFindStrings);
        case kCmdWebCopyLink:
        case kCmdWebOpenLinkNew:
            return Decided(s.hasLink);
        case kCmdWebTranslateSelection:
            return Decided(s.pageComplete && s.hasText);
        case kCmdWebLookup:
        case kCmdWebRegister:
            return Decided(s.pageComplete);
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
        default:
            return kWebPopupNone;
    }
}

int WebKeyCommand(int virtualKey, bool control, bool shift) {
    if (control && !shift && virtualKey == 'D') {
        return kCmdWebLookup;
    }
    if (control && !shift && virtualKey == 'F') {
        return kCmdFind;
    }
    if (!control && virtualKey == kVkF3) {
        return shift ? kCmdFindPrev : kCmdFindNext;
    }
    return 0;
}
