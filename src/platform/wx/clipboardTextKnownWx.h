// Whether the desktop clipboard holds text, kept so that asking does not
// cost a round trip to the clipboard's owner (a nested event loop) every
// time the menus are brought up to date. An answer stands until GTK reports
// that the clipboard changed owner, or until the program gains focus; on a
// display that reports no owner changes, for a short while only. One per
// process, as the clipboard is.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace plat {

class ClipboardTextKnown {
  public:
    // What an answer was learned against: take it before asking the
    // clipboard, so that a change while asking leaves the answer stale.
    struct Stamp {
        std::uint64_t events = 0;
        std::chrono::steady_clock::time_point at;
    };

    // The one of the process; watches the clipboard from its first use on.
    static ClipboardTextKnown& Get();

    // The answer while it still stands.
    std::optional<bool> Answer() const;
    Stamp Now() const;
    void Learn(bool hasText, Stamp askedAt);
    void Forget();

    // Whether changes of the clipboard's owner are reported here.
    bool SeesOwnerChanges() const { return seesOwnerChanges_; }

  private:
    ClipboardTextKnown();
    static void OnOwnerChange(void* clipboard, void* event, void* self);

    bool seesOwnerChanges_ = false;
    // Owner changes and focus gains so far: each makes earlier answers stale.
    std::uint64_t events_ = 0;
    std::optional<bool> hasText_;
    Stamp learnedAt_;
};

}  // namespace plat
