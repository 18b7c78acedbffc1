// Which of a page's reports of a right click open the web window's context
// menu. The report comes from a script in the page, and the page's own
// scripts can send it too, as often as they like; so a report opens the
// menu only after the user asked for one (a right press on the view or the
// menu key, which the window system reports), once per request and soon
// after it.
#pragma once

#include <chrono>
#include <optional>

class CquorinWebMenuGate {
  public:
    using Clock = std::chrono::steady_clock;
    // How long after the user's request its report may come.
    static constexpr std::chrono::seconds kReportDelay{5};

    void OnUserRequest(Clock::time_point at) { requestedAt_ = at; }
    // True when the report at that time answers a request of the user's,
    // which it then uses up.
    bool TakeReport(Clock::time_point at);

  private:
    std::optional<Clock::time_point> requestedAt_;
};
