/*
 * Checks that the Meiryo query asks the installed probe once and keeps the answer until another
 * probe is set, and that the fontconfig probe agrees with the fc-list program. The first part uses
 * a recording probe with a fixed answer; the second runs fc-list in a child process and looks up a
 * family it printed.
 */
#include "client/modules/util/fontProbe.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "client/modules/util/fontProbeFc.h"
#include "platform/codePage.h"

namespace {

class RecordingFontProbe : public CfontProbe {
  public:
    explicit RecordingFontProbe(bool answer) : answer_(answer) {}
    bool IsFamilyInstalled(std::string_view family) override {
        asked.emplace_back(family);
        return answer_;
    }
    std::vector<std::string> asked;

  private:
    bool answer_;
};

TEST(IsMeiryoFontInstalled, AsksTheProbeOnceAndRemembers) {
    RecordingFontProbe installed(true);
    SetFontProbe(&installed);
    EXPECT_TRUE(IsMeiryoFontInstalled());
    EXPECT_TRUE(IsMeiryoFontInstalled());
    EXPECT_EQ(installed.asked, std::vector<std::string>{plat::Sjis("メイリオ")});

    RecordingFontProbe missing(false);
    SetFontProbe(&missing);  // a new probe is asked afresh
    EXPECT_FALSE(IsMeiryoFontInstalled());
    EXPECT_EQ(missing.asked.size(), 1u);
    // The probes live on this test's stack, so the global pointer must be cleared before they go.
    SetFontProbe(nullptr);
}

// The first family that fc-list reports, "" when it reports none.
std::string FirstFamilyOfFcList() {
    int fds[2];
    if (pipe(fds) != 0) {
        return {};
    }
    pid_t child = fork();
    if (child == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        char* const argv[] = {const_cast<char*>("fc-list"), const_cast<char*>(":"),
                              const_cast<char*>("family"), nullptr};
        execvp("fc-list", argv);
        // Reached only when execvp fails; _exit keeps the child from running the test program's
        // exit handlers or flushing its copied buffers.
        _exit(127);
    }
    // The parent must close its own write end, or read would never report the end of the output.
    close(fds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    waitpid(child, nullptr, 0);
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::string family = line.substr(0, line.find(','));
        // A backslash escapes a character in fontconfig's output, so such text is not the plain
        // family name.
        if (!family.empty() && family.find('\\') == std::string::npos) {
            return family;
        }
    }
    return {};
}

TEST(CfontProbeFc, AgreesWithFcList) {
    CfontProbeFc probe;
    EXPECT_FALSE(probe.IsFamilyInstalled("No Such Family Tolvane"));
    EXPECT_FALSE(probe.IsFamilyInstalled(""));
    std::string family = FirstFamilyOfFcList();
    if (family.empty()) {
        GTEST_SKIP() << "fc-list reports no fonts on this machine";
    }
    // fc-list's text is taken as UTF-8, while the probe expects Shift-JIS.
    EXPECT_TRUE(probe.IsFamilyInstalled(plat::SjisFromUtf8(family))) << family;
}

}  // namespace
