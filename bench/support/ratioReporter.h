// A console reporter for benchmarks measured next to a peer. Every benchmark
// runs with repetitions; the reporter keeps the median throughput of each
// and at the end prints, for every pair, our figure, the peer's figure from
// the same run and their ratio (above 1 means we are faster).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchsupport {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    struct Pair {
        std::string label;
        std::string ours;  // benchmark names as registered
        std::string peer;
        std::string peerName;  // as printed
    };

    explicit RatioReporter(std::vector<Pair> pairs) : pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            failed_ = failed_ || run.error_occurred;
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") {
                continue;
            }
            auto rate = run.counters.find("bytes_per_second");
            if (rate != run.counters.end()) {
                medians_[run.run_name.function_name] = rate->second;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Pair& pair : pairs_) {
            auto ours = medians_.find(pair.ours);
            auto peer = medians_.find(pair.peer);
            if (ours == medians_.end() || peer == medians_.end() || peer->second <= 0) {
                std::printf("%s: no ratio (a run is missing or failed)\n", pair.label.c_str());
                continue;
            }
            std::printf("%s: ours %.1f MiB/s, %s %.1f MiB/s (medians), ratio %.2f\n",
                        pair.label.c_str(), ours->second / kMiB, pair.peerName.c_str(),
                        peer->second / kMiB, ours->second / peer->second);
        }
    }

    // Whether a run stopped with an error (such as outputs that disagree).
    bool Failed() const { return failed_; }

  private:
    // The unit of the rows' M/s.
    static constexpr double kMiB = 1024.0 * 1024.0;

    std::vector<Pair> pairs_;
    std::map<std::string, double> medians_;
    bool failed_ = false;
};

}  // namespace benchsupport
