/*
 * Clears the stored request on each call, so a refused one spends it too.
 */
#include "client/view/quorinWebUserGate.h"

#include <utility>

bool CquorinWebUserGate::TakeRequest(Clock::time_point at) {
    const std::optional<Clock::time_point> requested = std::exchange(requestedAt_, std::nullopt);
    return requested && at >= *requested && at - *requested <= delay_;
}
