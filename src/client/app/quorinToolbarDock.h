// Where a toolbar let go of as a floating window docks. The docking manager
// docks a bar only when the pointer leaves the main window by an edge, and a
// window that fills the screen leaves no room for that: a bar let go with the
// pointer in the band along an edge of the main window's client area, or
// beyond that edge over the window's own border, bars or title, docks at that
// edge, the one the pointer stands furthest out at when two are in reach.
// The pointer decides, not the bar's window: a bar is let go of wherever the
// user grabbed it, and at the right or bottom edge of the screen its window
// hangs off the screen.
#pragma once

enum class EquorinBarEdge { kNone, kTop, kBottom, kLeft, kRight };

struct DquorinBarRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct DquorinBarPoint {
    int x = 0;
    int y = 0;
};

// How far inside the client area's edge, or outside the window, the pointer
// may stand and still dock there.
inline constexpr int kQuorinBarEdgeReach = 12;

// window (the main window with its frame), client and pointer in screen
// coordinates.
EquorinBarEdge QuorinBarDropEdge(const DquorinBarRect& window, const DquorinBarRect& client,
                                 DquorinBarPoint pointer);
