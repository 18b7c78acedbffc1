// A call that may wait on a fifo a team member planted (the fault under
// test) runs on a thread of its own; when it has not returned within a
// while, the fifo is opened from both ends and closed again, which lets a
// waiting open go on (a write then fails with EPIPE, a read finds the end),
// and the test fails instead of hanging.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>

namespace testsupport {

template <class Call>
auto ReturnsWithoutWaitingOn(const std::filesystem::path& fifo, Call call) -> decltype(call()) {
    signal(SIGPIPE, SIG_IGN);
    auto done = std::async(std::launch::async, call);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        ADD_FAILURE() << "waited on the fifo " << fifo;
        close(open(fifo.c_str(), O_RDWR | O_NONBLOCK));
    }
    return done.get();
}

}  // namespace testsupport
