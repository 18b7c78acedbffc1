// Where a docking bar places the pane it hosts, from the bar's inside
// rectangle (client area less gripper, caption and borders). A bar not yet
// laid out (left and top negative, or right or bottom negative) places nothing.
#pragma once

#include <optional>

struct DquorinRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct DquorinPanePlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The equivalents pane keeps at least 200 x 80 pixels.
std::optional<DquorinPanePlacement> EquivPanePlacement(const DquorinRect& inside);
// The translation-memory pane gets the real inside size, down to 0.
std::optional<DquorinPanePlacement> TmPanePlacement(const DquorinRect& inside);
