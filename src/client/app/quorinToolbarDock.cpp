#include "client/app/quorinToolbarDock.h"

#include <cstdlib>

EquorinBarEdge QuorinBarDropEdge(const DquorinBarRect& client, const DquorinBarRect& bar) {
    // A bar beside the window, not over it, docks nowhere.
    const bool acrossRows = bar.y < client.y + client.height && bar.y + bar.height > client.y;
    const bool acrossColumns = bar.x < client.x + client.width && bar.x + bar.width > client.x;
    struct Candidate {
        EquorinBarEdge edge;
        int distance;
        bool along;
    };
    const Candidate candidates[] = {
        {EquorinBarEdge::kLeft, std::abs(bar.x - client.x), acrossRows},
        {EquorinBarEdge::kRight, std::abs(bar.x + bar.width - (client.x + client.width)),
         acrossRows},
        {EquorinBarEdge::kTop, std::abs(bar.y - client.y), acrossColumns},
        {EquorinBarEdge::kBottom, std::abs(bar.y + bar.height - (client.y + client.height)),
         acrossColumns},
    };
    EquorinBarEdge nearest = EquorinBarEdge::kNone;
    int best = kQuorinBarEdgeReach + 1;
    for (const Candidate& c : candidates) {
        if (c.along && c.distance < best) {
            nearest = c.edge;
            best = c.distance;
        }
    }
    return nearest;
}
