// The goals a bench's lines print: each goal line reports its figure here as
// it prints it, and main's exit code reads whether every one was met, so that
// a missed goal fails the run and scripts/bench says which program missed.
#pragma once

#include <cstdio>
#include <map>
#include <string>

namespace benchsupport {

class Goals {
  public:
    // The figure against a goal of at most (or under, or at least) the
    // bound; what names the figure in the list of misses. A later report of
    // the same figure (another repetition) takes the place of the earlier.
    // Answers whether it was met.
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
        for (const auto& [what, miss] : Misses()) {
            std::fprintf(stderr, "goal missed: %s%s\n", what.c_str(), miss.c_str());
        }
        return Misses().empty() ? code : 1;
    }

  private:
    static bool Report(const std::string& what, double figure, bool met, const char* relation,
                       double bound) {
        if (met) {
            Misses().erase(what);
            return true;
        }
        char line[64];
        std::snprintf(line, sizeof line, ": %.3g (goal %s %.3g)", figure, relation, bound);
        Misses()[what] = line;
        return false;
    }

    static std::map<std::string, std::string>& Misses() {
        static std::map<std::string, std::string> misses;
        return misses;
    }
};

}  // namespace benchsupport
