// The split view's rules for its two panes, free of any window: which
// display mode a resize, a released boundary drag or a double-click leads
// to, where the boundary bar lies, and how far a drag may go. Display modes:
// 1 the upper pane only, 2 both panes split at the upper-pane height, 3 the
// lower pane only.
#pragma once

inline constexpr int kViewModeUpper = 1;
inline constexpr int kViewModeSplit = 2;
inline constexpr int kViewModeLower = 3;
// Upper-pane heights that keep a collapsed state through later resizes.
inline constexpr int kUpperCollapsed = 10000;
inline constexpr int kLowerCollapsed = -10000;

// What the line metrics of the active pane give the rules.
struct DviewPaneMetrics {
    int lineHeight = 0;
    int margin = 0;
};

// A change the view makes: the new mode, the upper-pane height to set (only
// when setUpperHeight), the pane that is activated (0 none, 1 upper, 2
// lower) and where the bar is drawn afterwards.
struct DviewLayoutChange {
    int mode = kViewModeLower;
    bool setUpperHeight = false;
    int upperHeight = 0;
    int activate = 0;
    int barTop = 0;
};

// A resize to a client height: the view collapses to the upper pane when
// the split no longer fits, and splits again when it does.
DviewLayoutChange ResizeChange(int mode, int clientHeight, int upperHeight,
                               const DviewPaneMetrics& metrics);

// Releasing the boundary at y (already clamped) in a client of the height.
DviewLayoutChange ReleaseChange(int y, int clientHeight, int barThickness,
                                const DviewPaneMetrics& metrics);

// A double-click on the view: a split view returns to its initial mode, a
// single pane splits at half the height.
DviewLayoutChange DoubleClickChange(int mode, int initialMode, int clientHeight, int barThickness);

// The top of the boundary bar in the mode; -1 for the view without pane.
int BarTop(int mode, int clientHeight, int barThickness, int upperHeight);

// A drag position kept inside the client area.
int ClampDrag(int y, int clientHeight, int barThickness);
