/*
 * Exercises the trace log through real files in a temporary folder. A trace takes two calls:
 * TraceInfo stores a source position for the calling thread, and TraceFile formats the text,
 * writes one line with that position and uses it up. StartLogFile opens a run's file, moving older
 * runs to numbered names, and StopLogFile ends the run; without an open file the lines go to
 * standard error. File, limit and echo are static state shared by all tests, so each test has to
 * put back what it changes.
 */
#include "components/msgdesk/traceApi.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/codePage.h"
#include "support/tempDir.h"

namespace {

// A final newline adds no empty entry, so the size of the result is the number of lines written.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Gives each test a fresh folder with a run already started. A test that needs another limit or a
// second run has to stop this one first.
class TraceApiTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(CtraceApi::StartLogFile(dir.Path().string()), 0); }
    // Runs before dir is destroyed, so the log is closed while its folder still exists. Echo is
    // switched off here because it would otherwise carry over into later tests.
    void TearDown() override {
        CtraceApi::StopLogFile();
        CtraceApi::SetEchoToStderr(false);
    }

    std::string LogText() const { return dir.Read("trace.log"); }

    testsupport::TempDir dir;
};

TEST_F(TraceApiTest, WritesOneFormattedLinePerTrace) {
    // Only the file name of the path reaches the line: dataAppParam.cpp:120, then the third
    // argument in brackets.
    CtraceApi::TraceInfo("src/client/modules/data/dataAppParam.cpp", 120, 8);
    CtraceApi::TraceFile("Load(%s) failed: %d", "TolvaneSettings.ini", -2000);
    CtraceApi::TraceInfo("dataNIo.cpp", 7, 4);
    // The carriage return and the newline each become a blank, which gives the two blanks expected
    // below, and the newline at the end is dropped.
    CtraceApi::TraceFile(plat::Sjis("行1\r\n行2\n"));

    EXPECT_EQ(CtraceApi::GetLogFilePath(), (dir.Path() / "trace.log").string());

    std::string text = LogText();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    auto lines = Lines(text);
    ASSERT_EQ(lines.size(), 2u);
    const std::string stamp = R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} )";
    EXPECT_TRUE(std::regex_match(
        lines[0],
        std::regex(stamp +
                   R"(dataAppParam\.cpp:120 \[8\] Load\(TolvaneSettings\.ini\) failed: -2000)")))
        << lines[0];
    // The log is UTF-8, and a multi-line text stays on one line.
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(stamp + "dataNIo\\.cpp:7 \\[4\\] 行1  行2")))
        << lines[1];
}

TEST_F(TraceApiTest, PositionIsUsedOnce) {
    CtraceApi::TraceInfo("a.cpp", 1, 8);
    CtraceApi::TraceFile("first");
    CtraceApi::TraceFile("second");
    auto lines = Lines(LogText());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(" a.cpp:1 [8] first"), std::string::npos);
    // Without a new TraceInfo the line carries the empty position, not the one of the line before.
    EXPECT_NE(lines[1].find(" ?:0 [0] second"), std::string::npos);
}

TEST_F(TraceApiTest, ThreadsWriteWholeLinesWithTheirOwnPositions) {
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    // Each thread puts its number into the file name, the line number and the text. If positions
    // were shared, or lines interleaved, the three would differ or the pattern would fail. The
    // pattern reads one digit for each, so kThreads has to stay below 10.
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            std::string file = "worker" + std::to_string(t) + ".cpp";
            for (int i = 0; i < kLines; ++i) {
                CtraceApi::TraceInfo(file, t, 4);
                CtraceApi::TraceFile("thread %d line %d", t, i);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    auto lines = Lines(LogText());
    // 8 threads with 200 lines each make 1600; a lost or broken line changes the count.
    ASSERT_EQ(lines.size(), size_t{kThreads * kLines});
    const std::regex pattern(R"(.* worker(\d)\.cpp:(\d) \[4\] thread (\d) line \d+)");
    for (const std::string& line : lines) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, pattern)) << line;
        EXPECT_EQ(match[1], match[2]);
        EXPECT_EQ(match[1], match[3]);
    }
}

TEST_F(TraceApiTest, EachRunStartsAFileAndKeepsTheLastRuns) {
    // Ends the fixture's run, which wrote no line; its file is among those pushed out by the loop.
    CtraceApi::StopLogFile();
    for (int run = 0; run < CtraceApi::kKeptRuns + 2; ++run) {
        ASSERT_EQ(CtraceApi::StartLogFile(dir.Path().string()), 0);
        CtraceApi::TraceFile("run %d", run);
    }
    // With kKeptRuns as N, the runs are numbered 0 to N+1. The newest is in trace.log, trace.log.1
    // holds run N, and the oldest kept, trace.log.(N-1), holds run 2. So trace.log itself counts
    // as one of the N kept files.
    const int last = CtraceApi::kKeptRuns + 1;
    EXPECT_NE(LogText().find("run " + std::to_string(last) + "\n"), std::string::npos);
    EXPECT_EQ(Lines(LogText()).size(), 1u);
    for (int age = 1; age < CtraceApi::kKeptRuns; ++age) {
        std::string older = dir.Read("trace.log." + std::to_string(age));
        EXPECT_NE(older.find("run " + std::to_string(last - age) + "\n"), std::string::npos) << age;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() /
                                         ("trace.log." + std::to_string(CtraceApi::kKeptRuns))));
}

// A run started while another writes (a second start that hands its files
// over) must not turn that run's file into trace.log.1 under it.
TEST_F(TraceApiTest, ARunStartedWhileAnotherWritesLeavesItsFilesAlone) {
    CtraceApi::TraceFile("first run");
    CtraceApi::StopLogFile();
    // This start finds the lock free, so it moves "first run" to trace.log.1 and opens a new
    // trace.log.
    ASSERT_EQ(CtraceApi::StartLogFile(dir.Path().string()), 0);
    CtraceApi::TraceFile("running");
    // The running program's lock, as another process holds it.
    const int other = open((dir.Path() / "trace.lock").c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    // The log has to give up its lock first, or the non-blocking flock on the next line would
    // fail.
    CtraceApi::StopLogFile();
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    // The start still succeeds with the lock taken, but it writes to a file of its own and moves
    // nothing, which is why trace.log.2 must not appear.
    ASSERT_EQ(CtraceApi::StartLogFile(dir.Path().string()), 0);
    CtraceApi::TraceFile("second start");
    EXPECT_EQ(CtraceApi::GetLogFilePath(), (dir.Path() / "trace.log.second").string());
    EXPECT_EQ(LogText().find("second start"), std::string::npos);
    EXPECT_NE(LogText().find("running"), std::string::npos);
    EXPECT_NE(dir.Read("trace.log.1").find("first run"), std::string::npos);
    EXPECT_NE(dir.Read("trace.log.second").find("second start"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "trace.log.2"));
    close(other);
}

TEST_F(TraceApiTest, ARunsFileStopsAtItsLimitWithALastLine) {
    CtraceApi::StopLogFile();
    // Set between stop and start, so that the whole run is written under the small limit.
    CtraceApi::SetFileLimit(4000);
    ASSERT_EQ(CtraceApi::StartLogFile(dir.Path().string()), 0);
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 1000; ++i) {
        CtraceApi::TraceFile("call %d of a script in a loop", i);
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The limit outlives the run, so it is put back before the checks; an ASSERT that fails below
    // would otherwise leave it small for later tests.
    CtraceApi::SetFileLimit(CtraceApi::kDefaultFileLimit);
    const std::string text = LogText();
    auto lines = Lines(text);
    ASSERT_GT(lines.size(), 10u);
    EXPECT_NE(lines.back().find("trace log stopped: this run's file reached its limit of 4000"),
              std::string::npos)
        << lines.back();
    // The closing notice may go past the limit, by its own length and its newline.
    EXPECT_LE(text.size(), 4000u + lines.back().size() + 1);
    EXPECT_EQ(text.find("call 999 "), std::string::npos);
    // What does not fit is dropped, not poured onto standard error.
    EXPECT_TRUE(err.empty()) << err;
}

TEST_F(TraceApiTest, AHugeTextIsCutAndTheLinesAfterItAreStillWritten) {
    CtraceApi::StopLogFile();
    CtraceApi::SetFileLimit(64 * 1024);
    ASSERT_EQ(CtraceApi::StartLogFile(dir.Path().string()), 0);
    // A name of a hand-over larger than the whole file, of double-byte
    // characters (full-width b) placed so that the cut falls inside one.
    const std::string name = std::string(200 * 1024, '\x82') + ".txt";
    // The prefix is 17 bytes and the name 204804, together 204821. With 200726 reported as not
    // traced, 4095 are kept: the prefix and 4078 bytes of name, which is 2039 whole characters.
    // One byte more would split the next one.
    CtraceApi::TraceFile("OpenDocumentFile %s", name);
    CtraceApi::TraceFile("the next call");
    CtraceApi::SetFileLimit(CtraceApi::kDefaultFileLimit);
    const auto lines = Lines(LogText());
    ASSERT_EQ(lines.size(), 2u);
    // Each full-width character grows from 2 to 3 bytes in UTF-8, so the written line is longer
    // than the 4095 bytes kept, though still far below the file limit.
    EXPECT_LT(lines[0].size(), 16u * 1024);
    const size_t note = lines[0].find(" ... (");
    ASSERT_NE(note, std::string::npos) << lines[0].substr(0, 200);
    // Steps back 3 bytes, the UTF-8 length of the last character kept.
    EXPECT_EQ(lines[0].substr(note - 3), "ｂ ... (200726 more bytes not traced)")
        << "no character is split";
    EXPECT_NE(lines[1].find("the next call"), std::string::npos);
}

TEST_F(TraceApiTest, EchoWritesTheFileAndStandardError) {
    ::testing::internal::CaptureStderr();
    CtraceApi::TraceFile("quiet");
    CtraceApi::SetEchoToStderr(true);
    CtraceApi::TraceFile("echoed");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("quiet"), std::string::npos) << err;
    EXPECT_NE(err.find("echoed\n"), std::string::npos) << err;
    // Echo adds standard error as a second target; both lines are in the file.
    EXPECT_EQ(Lines(LogText()).size(), 2u);
}

TEST(TraceApi, WithoutAFileLinesGoToStandardError) {
    // Makes sure no run is open, whatever ran before, since this test has no fixture.
    CtraceApi::StopLogFile();
    EXPECT_EQ(CtraceApi::GetLogFilePath(), "");
    ::testing::internal::CaptureStderr();
    CtraceApi::TraceInfo("x.cpp", 3, 8);
    CtraceApi::TraceFile("early %s", "start");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(" x.cpp:3 [8] early start\n"), std::string::npos) << err;
}

TEST(TraceApi, UnwritableFolderIsReportedAndLinesGoToStandardError) {
    testsupport::TempDir dir;
    // A plain file stands where the folder should be, so no log can be created beneath it.
    dir.Write("occupied", "a file, not a folder");
    EXPECT_NE(CtraceApi::StartLogFile((dir.Path() / "occupied").string()), 0);
    EXPECT_EQ(CtraceApi::GetLogFilePath(), "");
    ::testing::internal::CaptureStderr();
    // The failed start leaves tracing usable: position and text still come out, on standard error.
    CtraceApi::TraceInfo("x.cpp", 4, 8);
    CtraceApi::TraceFile("kept");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(" x.cpp:4 [8] kept\n"), std::string::npos) << err;
}

TEST(TraceApi, AFolderOpenToOthersIsNarrowedAndTheStartSaysSo) {
    testsupport::TempDir dir;
    const std::filesystem::path folder = dir.Path() / "trace";
    std::filesystem::create_directory(folder);
    // Group and others may read and enter at first; the start must reduce this to 0700 and record
    // the change in the new log.
    std::filesystem::permissions(folder, std::filesystem::perms(0755));
    ASSERT_EQ(CtraceApi::StartLogFile(folder.string()), 0);
    CtraceApi::StopLogFile();
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_NE(dir.Read("trace/trace.log").find("now the user's alone"), std::string::npos);
}

TEST(TraceApi, DefaultFolderFollowsXdgStateHome) {
    const char* old = getenv("XDG_STATE_HOME");
    // Copied because setenv may invalidate the pointer from getenv; after this, old only tells
    // whether the variable was set.
    std::string saved = old ? old : "";
    setenv("XDG_STATE_HOME", "/var/state-test", 1);
    EXPECT_EQ(CtraceApi::DefaultLogFolder(), "/var/state-test/tolvane");
    setenv("XDG_STATE_HOME", "relative", 1);  // not absolute: the home default applies
    EXPECT_NE(CtraceApi::DefaultLogFolder().find("/.local/state/tolvane"), std::string::npos);
    // An unset variable is removed again, not set to an empty value, so later code sees the
    // environment as it was.
    if (old) {
        setenv("XDG_STATE_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_STATE_HOME");
    }
}

}  // namespace
