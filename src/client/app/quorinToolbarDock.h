// Where a toolbar let go of as a floating window docks. The docking manager
// docks a bar only when the pointer leaves the main window by an edge, and a
// window that fills the screen leaves no room for that at its sides: a bar
// whose window reaches the band along an edge of the main window's client
// area docks at that edge, the nearest when two are in reach.
#pragma once

enum class EquorinBarEdge { kNone, kTop, kBottom, kLeft, kRight };

struct DquorinBarRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// How far outside the client area's edge, or inside it, a bar's window may
// stand and still dock there.
inline constexpr int kQuorinBarEdgeReach = 12;

// client and bar in screen coordinates.
EquorinBarEdge QuorinBarDropEdge(const DquorinBarRect& client, const DquorinBarRect& bar);
