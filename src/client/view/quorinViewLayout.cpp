/*
 * Computes the pane layout from plain numbers and keeps no state. The change functions return a
 * DviewLayoutChange for the caller to apply; BarTop and ClampDrag return a position. Collapsed
 * panes are recorded as extreme upper heights, which ResizeChange later adds into its fit test.
 */
#include "client/view/quorinViewLayout.h"

#include <algorithm>

DviewLayoutChange ResizeChange(int mode, int clientHeight, int upperHeight,
                               const DviewPaneMetrics& metrics) {
    DviewLayoutChange change;
    change.mode = mode;
    // With margin 4, line height 16 and upper height 200 the split needs 236: a client of 235
    // collapses it, 236 keeps it. A collapsed height of 10000 keeps the upper pane alone at
    // ordinary sizes.
    const int needed = metrics.margin + 2 * metrics.lineHeight + upperHeight;
    if (clientHeight < needed && mode != kViewModeLower) {
        if (mode != kViewModeUpper) {
            change.mode = kViewModeUpper;
            change.activate = 1;
        }
    } else if (mode == kViewModeUpper) {
        change.mode = kViewModeSplit;
    }
    return change;
}

DviewLayoutChange ReleaseChange(int y, int clientHeight, int barThickness,
                                const DviewPaneMetrics& metrics) {
    DviewLayoutChange change;
    change.setUpperHeight = true;
    const int reach = metrics.margin + 2 * metrics.lineHeight;
    // Two text lines plus the margin is the least a pane may keep; a release nearer to either edge
    // collapses that pane.
    if (y < reach) {
        change.mode = kViewModeLower;
        change.upperHeight = kLowerCollapsed;
        change.activate = 2;
        change.barTop = 0;
    } else if (y > clientHeight - reach) {
        change.mode = kViewModeUpper;
        change.upperHeight = kUpperCollapsed;
        change.activate = 1;
        change.barTop = clientHeight - barThickness;
    } else {
        change.mode = kViewModeSplit;
        change.upperHeight = y;
        change.barTop = y;
    }
    return change;
}

DviewLayoutChange DoubleClickChange(int mode, int initialMode, int clientHeight, int barThickness) {
    DviewLayoutChange change;
    change.setUpperHeight = true;
    if (mode == kViewModeSplit) {
        change.mode = initialMode;
        if (initialMode == kViewModeUpper) {
            change.upperHeight = kUpperCollapsed;
            change.activate = 1;
            change.barTop = clientHeight - barThickness;
        } else {
            change.upperHeight = kLowerCollapsed;
            change.activate = 2;
            change.barTop = 0;
        }
        return change;
    }
    change.mode = kViewModeSplit;
    change.upperHeight = clientHeight / 2;
    change.barTop = change.upperHeight;
    return change;
}

int BarTop(int mode, int clientHeight, int barThickness, int upperHeight) {
    switch (mode) {
        case kViewModeSplit:
            // With client 300 and bar 6, an upper height of 298 puts the bar at 294, keeping it
            // visible.
            return upperHeight + barThickness > clientHeight ? clientHeight - barThickness
                                                             : upperHeight;
        case kViewModeLower:
            return 0;
        default:
            return clientHeight - barThickness;
    }
}

int ClampDrag(int y, int clientHeight, int barThickness) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
    return std::clamp(y, 0, std::max(clientHeight - barThickness, 0));
}
