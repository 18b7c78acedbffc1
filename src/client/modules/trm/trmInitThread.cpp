/*
 * Runs one function on its own std::thread and publishes the result through an atomic; the
 * destructor joins, so the raw pointer the thread holds cannot outlive the object.
 */
#include "client/modules/trm/trmInitThread.h"

#include <system_error>

std::unique_ptr<CtrmInitThread> CtrmInitThread::Start(std::function<int()> work) {
    std::unique_ptr<CtrmInitThread> thread(new CtrmInitThread());
    try {
        thread->thread_ = std::thread(
            [raw = thread.get(), work = std::move(work)] { raw->exitCode_.store(work()); });
    } catch (const std::system_error&) {
        return nullptr;
    }
    return thread;
}

CtrmInitThread::~CtrmInitThread() {
    Wait();
}

void CtrmInitThread::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}
