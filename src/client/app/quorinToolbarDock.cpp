#include "client/app/quorinToolbarDock.h"

EquorinBarEdge QuorinBarDropEdge(const DquorinBarRect& window, const DquorinBarRect& client,
                                 DquorinBarPoint pointer) {
    // A pointer beside the window, not over it, docks nowhere.
    if (pointer.x < window.x - kQuorinBarEdgeReach ||
        pointer.x >= window.x + window.width + kQuorinBarEdgeReach ||
        pointer.y < window.y - kQuorinBarEdgeReach ||
        pointer.y >= window.y + window.height + kQuorinBarEdgeReach) {
        return EquorinBarEdge::kNone;
    }
    struct Candidate {
        EquorinBarEdge edge;
        // How far inside the client area the pointer stands from the edge;
        // below 0 outside it.
        int depth;
    };
    const Candidate candidates[] = {
        {EquorinBarEdge::kTop, pointer.y - client.y},
        {EquorinBarEdge::kBottom, client.y + client.height - 1 - pointer.y},
        {EquorinBarEdge::kLeft, pointer.x - client.x},
        {EquorinBarEdge::kRight, client.x + client.width - 1 - pointer.x},
    };
    EquorinBarEdge nearest = EquorinBarEdge::kNone;
    int best = kQuorinBarEdgeReach;
    for (const Candidate& c : candidates) {
        if (c.depth < best) {
            nearest = c.edge;
            best = c.depth;
        }
    }
    return nearest;
}
