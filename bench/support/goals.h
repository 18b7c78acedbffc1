// The goals a bench's lines print: each goal line reports its figure here as
// it prints it, and main's exit code reads whether every one was met, so that
// a missed goal fails the run and scripts/bench says which program missed.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace benchsupport {

class Goals {
  public:
    // The figure against a goal of at most (or under, or at least) the
    // bound; what names the figure in the list of misses. Every report is
    // its own: a miss stays listed whatever is reported after it, so that a
    // later row meeting a goal of the same text does not hide it. Report
    // from rows of a set count of iterations, which run once. Answers
    // whether it was met.
    static bool AtMost(const std::string& what, double figure, double bound) {
        return Report(what, figure, figure <= bound, "at most", bound);
    }
    static bool Under(const std::string& what, double figure, double bound) {
        return Report(what, figure, figure < bound, "below", bound);
    }
    static bool AtLeast(const std::string& what, double figure, double bound) {
        return Report(what, figure, figure >= bound, "at least", bound);
    }

    // main's exit code: code, or 1 when a goal was missed (each named on
    // the standard error).
    static int ExitCode(int code) {
        for (const std::string& miss : Misses()) {
            std::fprintf(stderr, "goal missed: %s\n", miss.c_str());
        }
        return Misses().empty() ? code : 1;
    }

  private:
    static bool Report(const std::string& what, double figure, bool met, const char* relation,
                       double bound) {
        if (met) {
            return true;
        }
        char line[64];
        std::snprintf(line, sizeof line, ": %.3g (goal %s %.3g)", figure, relation, bound);
        Misses().push_back(what + line);
        return false;
    }

    static std::vector<std::string>& Misses() {
        static std::vector<std::string> misses;
        return misses;
    }
};

}  // namespace benchsupport
