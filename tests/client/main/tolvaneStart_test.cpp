// The program started from the build: the first start creates the user's
// folder tree and settings, the next one reads them back. A plain start
// prints nothing; what it did is in the run's trace file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/tempDir.h"

namespace {

struct ProgramRun {
    // Stays -1 when the pipe cannot be opened; otherwise it holds the wait status from pclose,
    // which is 0 only for a normal exit with code 0.
    int status = -1;
    std::string output;
};

ProgramRun StartTolvane(const testsupport::TempDir& home) {
    // The folder variables point into the test's temporary home, which keeps the run away from the
    // real user's settings. Error output is merged into standard output, so a check for empty
    // output covers both.
    std::string command = "env XDG_DATA_HOME='" + home.File("data") + "' XDG_CONFIG_HOME='" +
                          home.File("config") + "' XDG_STATE_HOME='" + home.File("state") +
                          "' TMPDIR='" + home.File("tmp") + "' '" + std::string(TOLVANE_STAGE_DIR) +
                          "/bin/tolvane' 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[512];
    // Reading to the end before pclose keeps the program from blocking on a full pipe.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        run.output += buffer;
    }
    run.status = pclose(pipe);
    return run;
}

TEST(TolvaneStart, FirstStartCreatesTheUserTreeAndTheNextReadsIt) {
    testsupport::TempDir home;
    // Just the temporary folder is made beforehand; the data and config trees checked below must
    // come from the program.
    std::filesystem::create_directories(home.Path() / "tmp");
    std::string user = home.File("data") + "/Varnel/GENX/";

    const std::string trace = "state/tolvane/trace.log";

    ProgramRun first = StartTolvane(home);
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(first.output, "");
    EXPECT_NE(home.Read(trace).find("user folder " + user), std::string::npos) << home.Read(trace);
    for (const char* sub :
         {"ej/style/tolvane", "je/style/tolvane", "common", "dic", "work", "netshare"}) {
        EXPECT_TRUE(std::filesystem::is_directory(user + sub)) << sub;
    }
    EXPECT_TRUE(std::filesystem::exists(home.File("config") + "/tolvane/UserSettings.db"));

    ProgramRun second = StartTolvane(home);
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(second.output, "");
    EXPECT_NE(home.Read(trace).find("user folder " + user), std::string::npos);
    // Without the set-aside trace, the line found above could be one left by the first start.
    EXPECT_TRUE(std::filesystem::exists(home.File(trace + ".1")));
}

}  // namespace
