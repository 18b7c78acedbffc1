// The main of a bench without one of its own: the benchmark library's, with
// an exit code that says whether every goal its lines printed was met.
#include <benchmark/benchmark.h>

#include "support/goals.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return benchsupport::Goals::ExitCode(0);
}
