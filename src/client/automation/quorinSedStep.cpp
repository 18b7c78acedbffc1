/*
 * Runs one nsview call at a time on a worker thread and brings its outcome back to the
 * user-interface thread. Start launches the worker, which posts a call to Ended; Ended joins it
 * and hands the result and text to done. done_ doubles as the running flag, and the worker never
 * touches it.
 */
#include "client/automation/quorinSedStep.h"

#include <stop_token>
#include <utility>

#include "components/nsview/nsview.h"

CquorinSedStep::CquorinSedStep(Post post, std::function<void(bool running)> shown)
    : post_(std::move(post)), shown_(std::move(shown)) {}

CquorinSedStep::~CquorinSedStep() {
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
}

bool CquorinSedStep::Start(std::string input, std::string output, std::string script, Done done) {
    if (IsRunning()) {
        return false;
    }
    done_ = std::move(done);
    // The posted call may run after the destructor; the weak handle lets it notice that without
    // touching this.
    std::weak_ptr<bool> alive = alive_;
    worker_ = std::jthread([this, alive, post = post_, input = std::move(input),
                            output = std::move(output),
                            script = std::move(script)](std::stop_token stop) {
        std::string error;
        const int result = nsview(input, output, script, &error, stop);
        post([this, alive, result, error = std::move(error)]() mutable {
            if (!alive.expired()) {
                Ended(result, std::move(error));
            }
        });
    });
    if (shown_) {
        shown_(true);
    }
    return true;
}

void CquorinSedStep::Stop() {
    if (IsRunning()) {
        worker_.request_stop();
    }
}

void CquorinSedStep::Ended(int result, std::string errorText) {
    // The worker posted this as its last act.
    worker_.join();
    Done done = std::move(done_);
    // A moved-from std::function has an unspecified state, so this reset makes IsRunning read
    // false before done runs; done can then start the next step.
    done_ = nullptr;
    if (shown_) {
        shown_(false);
    }
    done(result, std::move(errorText));
}
