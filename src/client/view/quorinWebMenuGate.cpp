/*
 * Empties the stored request before judging it, so a late report uses it up too.
 */
#include "client/view/quorinWebMenuGate.h"

#include <utility>

bool CquorinWebMenuGate::TakeReport(Clock::time_point at) {
    const std::optional<Clock::time_point> requested = std::exchange(requestedAt_, std::nullopt);
    return requested && at >= *requested && at - *requested <= kReportDelay;
}
