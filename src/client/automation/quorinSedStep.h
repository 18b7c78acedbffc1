// The stream-edit step of a script ("trmSed") off the user-interface thread:
// sed runs on a worker while the window goes on answering keys, paints and
// other calls, and the step's end is handed back to the user-interface
// thread through the post function. One step runs at a time in the program,
// so that the user's stop names it: a stopped step kills sed and leaves the
// output file as it was.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

class CquorinSedStep {
  public:
    // Runs the callable later on the user-interface thread; called from the
    // worker.
    using Post = std::function<void(std::function<void()>)>;
    // nsview's result and the text of its failure.
    using Done = std::function<void(int result, std::string errorText)>;

    // shown is told when a step starts (true) and when it has ended (false).
    CquorinSedStep(Post post, std::function<void(bool running)> shown);
    // A running step is stopped and waited for; its done is dropped, not
    // called.
    ~CquorinSedStep();
    CquorinSedStep(const CquorinSedStep&) = delete;
    CquorinSedStep& operator=(const CquorinSedStep&) = delete;

    // Starts the step (the texts as nsview takes them); done is called on
    // the user-interface thread once it has ended. False, done not called,
    // while another step runs.
    bool Start(std::string input, std::string output, std::string script, Done done);
    bool IsRunning() const { return done_ != nullptr; }
    // The user's stop: sed is killed and the step ends as stopped, unless it
    // had already ended.
    void Stop();

  private:
    void Ended(int result, std::string errorText);

    Post post_;
    std::function<void(bool)> shown_;
    Done done_;
    // Tells a posted end whether this still exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Last: stopped and joined first when this goes.
    std::jthread worker_;
};
