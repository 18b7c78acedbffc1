// What work on a worker says to the thread that started it while it runs:
// progress notes, of which the thread shows the latest when it looks (no
// round trip per note), and calls that must run on that thread (a question
// to the user), for which the worker waits. The runner of the work serves
// the calls while it waits for the work; on the starting thread itself (work
// run without a worker) a call runs at once.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace plat {

class ProgressChannel {
  public:
    // Made on the thread that starts the work.
    ProgressChannel() : owner_(std::this_thread::get_id()) {}
    ProgressChannel(const ProgressChannel&) = delete;
    ProgressChannel& operator=(const ProgressChannel&) = delete;

    // From the work: the note (program text) replaces one not yet taken.
    void Note(std::string text);
    // From the work: runs call on the starting thread and returns once it
    // has run there.
    void Call(const std::function<void()>& call);

    // On the starting thread: the note given since the last take, if any.
    std::optional<std::string> TakeNote();
    // On the starting thread: runs the calls waiting.
    void Serve();

  private:
    struct Waiting {
        const std::function<void()>* call;
        bool done = false;
    };

    const std::thread::id owner_;
    std::mutex mutex_;
    std::condition_variable served_;
    std::optional<std::string> note_;
    std::deque<Waiting*> calls_;
};

}  // namespace plat
