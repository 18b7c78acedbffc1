// The program's real file chooser answered as a person answers it: the
// chooser is shown with the file already chosen (what the person picked
// before), and once its picture has settled the Return key is pressed with
// real X input (xdotool) on the chooser holding the keyboard. Notes when
// the key went, when the chooser answered the program (its modal run ended)
// and when its window left the screen, as another X client sees it.
// Register it, as a modal dialog hook, before the chooser is shown.
#pragma once

#include <wx/modalhook.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace benchsupport {

class RealChooser : public wxModalDialogHook {
  public:
    using Clock = std::chrono::steady_clock;

    explicit RealChooser(std::string path) : path_(std::move(path)) {}
    ~RealChooser() override;
    RealChooser(const RealChooser&) = delete;
    RealChooser& operator=(const RealChooser&) = delete;

    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

    // Waits for the keys' thread; false when the chooser never took the key
    // or never left the screen (why is on stderr).
    bool Finish();
    // The last Return pressed: the one the chooser answered.
    Clock::time_point KeyPressed() const { return At(keyPressed_); }
    Clock::time_point Answered() const { return At(answered_); }
    Clock::time_point LeftScreen() const { return At(leftScreen_); }

  private:
    static Clock::time_point At(const std::atomic<Clock::rep>& ticks) {
        return Clock::time_point(Clock::duration(ticks.load()));
    }
    static void Note(std::atomic<Clock::rep>& ticks) {
        ticks.store(Clock::now().time_since_epoch().count());
    }
    // The keys' thread: the chooser's window is given the keyboard, and
    // Return is pressed once its picture has settled, again when a
    // completion took it and the chooser stayed.
    void PressReturn(unsigned long window);

    std::string path_;
    bool shown_ = false;
    std::thread keys_;
    std::atomic<bool> failed_{false};
    std::atomic<Clock::rep> keyPressed_{0};
    std::atomic<Clock::rep> answered_{0};
    std::atomic<Clock::rep> leftScreen_{0};
};

}  // namespace benchsupport
