// One record's round trip over the word-processor add-in's channel: the
// program's side sends, the add-in's side (the peer program, in a process of
// its own) takes it and sends it back, and the program's side takes the
// answer after its poll thread's notice. The goal is under 200 ms with the
// 100 ms poll; the notices are woken as the flag changes, so a round trip
// costs two wake-ups, not two polls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include "lib/addinChannel/tolvaneCommChannel.h"
#include "support/addinPeerProcess.h"
#include "support/goals.h"

namespace {

void BM_ChannelRoundTrip(benchmark::State& state) {
    addintest::UniqueProductKey key;
    CtolvaneCommChannel program(kCommFromProgram);
    if (program.Open(key.Key()) != 0) {
        state.SkipWithError("the channel does not open");
        return;
    }
    std::mutex mutex;
    std::condition_variable arrived;
    int notices = 0;
    program.StartPolling({[&] {
                              std::lock_guard<std::mutex> guard(mutex);
                              ++notices;
                              arrived.notify_all();
                          },
                          nullptr});
    addintest::AddinPeer peer;
    if (peer.Ask("open " + key.Key()) != "open 0" || peer.Ask("echo") != "echo") {
        state.SkipWithError("the peer does not answer");
        return;
    }
    TolvaneCommData request;
    request.command = kCommTranslation;
    SetCommText(&request, "The quick brown fox jumps over the lazy dog.");
    TolvaneCommData answer;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!program.Send(request)) {
            state.SkipWithError("the channel stayed busy");
            break;
        }
        std::unique_lock<std::mutex> lock(mutex);
        while (!program.Receive(&answer)) {
            const int seen = notices;
            if (!arrived.wait_for(lock, std::chrono::seconds(3), [&] { return notices != seen; })) {
                state.SkipWithError("no answer within 3 s");
                return;
            }
        }
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count() /
        static_cast<double>(state.iterations());
    std::printf("one record's round trip over the add-in's channel: %.2f ms (goal below 200 ms)\n",
                ms);
    benchsupport::Goals::Under("the add-in channel's round trip, ms", ms, 200);
    program.Close();
}
// A set count: the function runs once, and its goal line prints once.
BENCHMARK(BM_ChannelRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2000);

}  // namespace
