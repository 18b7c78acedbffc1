// Which of a page's requests answer a request of the user's. What a page
// asks for (a context menu through its script's report of a right click, a
// download, a print) its own scripts can ask for too, as often as they
// like; so one is let through only after the user asked (a press or a key
// on the view, which the window system reports), once per request of the
// user's and soon after it.
#pragma once

#include <chrono>
#include <optional>

class CquorinWebUserGate {
  public:
    using Clock = std::chrono::steady_clock;

    // delay: how long after the user's request the page's may come.
    explicit CquorinWebUserGate(Clock::duration delay) : delay_(delay) {}

    void OnUserRequest(Clock::time_point at) { requestedAt_ = at; }
    // True when the page's request at that time answers a request of the
    // user's, which it then uses up.
    bool TakeRequest(Clock::time_point at);

  private:
    Clock::duration delay_;
    std::optional<Clock::time_point> requestedAt_;
};
