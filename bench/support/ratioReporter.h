// A console reporter for benchmarks measured next to a peer. Every benchmark
// runs with repetitions; the reporter keeps the median throughput of each
// and at the end prints, for every pair, our figure, the peer's figure from
// the same run and their ratio (above 1 means we are faster), by wall time
// and by CPU time.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/goals.h"

namespace benchsupport {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    struct Pair {
        std::string label;
        std::string ours;  // benchmark names as registered
        std::string peer;
        std::string peerName;  // as printed
        double atLeast = 0;    // the ratio's goal; none when 0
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
                // The rate by CPU time: the same bytes over the CPU time.
                const double cpu = run.GetAdjustedCPUTime();
                const double wall = run.GetAdjustedRealTime();
                medians_[run.run_name.function_name] = {rate->second,
                                                        cpu > 0 ? rate->second * wall / cpu : 0};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Pair& pair : pairs_) {
            auto ours = medians_.find(pair.ours);
            auto peer = medians_.find(pair.peer);
            std::string label = pair.label;
            if (pair.atLeast > 0) {
                char goal[40];
                std::snprintf(goal, sizeof goal, " (goal at least %.1f)", pair.atLeast);
                label += goal;
            }
            if (ours == medians_.end() || peer == medians_.end() || peer->second.wall <= 0) {
                std::printf("%s: no ratio (a run is missing or failed)\n", label.c_str());
                continue;
            }
            const Rates& o = ours->second;
            const Rates& p = peer->second;
            const double ratio = o.wall / p.wall;
            std::printf(
                "%s: ours %.1f MiB/s, %s %.1f MiB/s (medians), ratio %.2f; by CPU time ours "
                "%.1f MiB/s, the peer %.1f MiB/s, ratio %.2f\n",
                label.c_str(), o.wall / kMiB, pair.peerName.c_str(), p.wall / kMiB, ratio,
                o.cpu / kMiB, p.cpu / kMiB, p.cpu > 0 ? o.cpu / p.cpu : 0);
            if (pair.atLeast > 0) {
                Goals::AtLeast(pair.label + ", ratio", ratio, pair.atLeast);
            }
        }
    }

    // Whether a run stopped with an error (such as outputs that disagree).
    bool Failed() const { return failed_; }

  private:
    // The unit of the rows' M/s.
    static constexpr double kMiB = 1024.0 * 1024.0;

    std::vector<Pair> pairs_;
    struct Rates {
        double wall = 0;
        double cpu = 0;
    };

    std::map<std::string, Rates> medians_;
    bool failed_ = false;
};

}  // namespace benchsupport
