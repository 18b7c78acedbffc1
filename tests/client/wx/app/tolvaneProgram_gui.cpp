// The program started from the build under the test's own Xvfb: the first
// start creates the user's tree and shows the main window; second starts hand
// their absolute names over and exit with the running instance's answer (a
// text asks the pre-open dialog first); SIGTERM closes it like the user, an
// open dialog cancelled, with exit code 0; the window layout saved at the end is restored at the
// next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/addinPeerProcess.h"
#include "support/programHome.h"

extern char** environ;

namespace {

using testsupport::WaitExit;
using Home = testsupport::ProgramHome;

int RunTool(const std::vector<std::string>& args, std::string* output) {
    std::string command;
    for (const std::string& a : args) {
        command += "'" + a + "' ";
    }
    FILE* pipe = popen((command + "2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        *output += buffer;
    }
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

constexpr const char* kStarted = "CquorinApp::InitInstance() End";
constexpr const char* kEnded = "CquorinApp::ExitInstance() End";

TEST(TolvaneProgram, StartsHandsOverKeepsItsLayoutAndQuitsCleanly) {
    Home home;
    const std::string work = home.Dir().File("work");
    home.Dir().Write("work/second.txt", "The second file.\n");

    pid_t first = home.Start({}, work);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(home.WaitForTrace(kStarted, 60)) << home.Trace();
    EXPECT_TRUE(std::filesystem::is_directory(home.Dir().File("data") + "/Varnel/GENX/work"));
    // Without names a second start only brings the window forward, which
    // always works.
    EXPECT_EQ(WaitExit(home.Start({}, work)), 0);

    // A second start with a relative name: the running instance gets the
    // absolute name and, the file being a text, asks its encoding and
    // direction in the pre-open dialog; the second start waits for the answer.
    pid_t second = home.Start({"second.txt"}, work);
    ASSERT_GT(second, 0);
    EXPECT_TRUE(home.WaitForTrace("CquorinApp::OpenDocumentFile " + work + "/second.txt", 30))
        << home.Trace();
    EXPECT_TRUE(home.WaitForTrace("CquorinApp::RunPreOpenDialog", 30)) << home.Trace();

    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const char* shotEnv = std::getenv("TOLVANE_SHOT");
    std::string shot = shotEnv != nullptr ? shotEnv : home.Dir().File("shot.png");
    std::string out;
    ASSERT_EQ(RunTool({"/usr/bin/import", "-window", "root", shot}, &out), 0) << out;
    out.clear();
    ASSERT_EQ(RunTool({"/usr/bin/identify", "-format", "%k", shot}, &out), 0) << out;
    EXPECT_GE(std::stoi(out), 64) << "the screenshot looks blank";

    // Closing from outside (as at logout) cancels the open dialog first: the
    // file is not opened, the waiting start hears so, and the program ends
    // cleanly.
    kill(first, SIGTERM);
    EXPECT_EQ(WaitExit(second), 1);
    EXPECT_EQ(WaitExit(first), 0);
    EXPECT_EQ(home.Trace().find("CquorinDocuments::InitialUpdate second.txt"), std::string::npos);
    EXPECT_NE(home.Trace().find(kEnded), std::string::npos);
    // First start: the target-word pane starts hidden, and the layout saved
    // at the end keeps it so.
    EXPECT_NE(home.Trace().find("CquorinMainFrame::RestoreLayout equivalents pane hidden"),
              std::string::npos);

    // The next start: its trace replaces the others' files one by one, so
    // wait for its own restored layout.
    std::filesystem::remove_all(home.Dir().Path() / "state/tolvane");
    pid_t again = home.Start({}, work);
    ASSERT_TRUE(home.WaitForTrace(kStarted, 60)) << home.Trace();
    EXPECT_NE(home.Trace().find("CquorinMainFrame::RestoreLayout saved layout"), std::string::npos)
        << home.Trace();
    EXPECT_NE(home.Trace().find("CquorinMainFrame::RestoreLayout equivalents pane hidden"),
              std::string::npos);
    kill(again, SIGTERM);
    EXPECT_EQ(WaitExit(again), 0);
    home.RemoveChannelBlock();
}

// The program's own folder is the user's alone, whatever the umask gave the
// files in it.
void ExpectPrivateFolder(const std::filesystem::path& folder) {
    struct stat info {};
    ASSERT_EQ(lstat(folder.c_str(), &info), 0) << folder;
    EXPECT_EQ(info.st_mode & 0777, 0700u) << folder << " has mode " << std::oct << info.st_mode;
}

// A message box open in the running program (a handed-over name that does
// not exist): a further start is answered at once that its file is taken,
// not served inside the box; SIGTERM to the program closes the box as
// Cancel and then the program, without opening the taken file behind the
// closing. Second starts leave the running instance's trace file where it is.
TEST(TolvaneProgram, AMessageBoxTakesOtherStartsAndGivesWayToSigterm) {
    Home home;
    const std::string work = home.Dir().File("work");
    home.Dir().Write("work/other.txt", "Another file.\n");
    // Under a umask that lets others read, a settings folder left open by an
    // earlier run is narrowed.
    const mode_t mask = umask(022);
    const std::filesystem::path settings = home.Dir().Path() / "config/tolvane";
    std::filesystem::create_directories(settings);
    pid_t first = home.Start({}, work);
    umask(mask);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(home.WaitForTrace(kStarted, 60)) << home.Trace();
    for (const char* own : {"data/Varnel", "data/Varnel/GENX/work", "config/tolvane",
                            "state/tolvane", "cache/tolvane"}) {
        ExpectPrivateFolder(home.Dir().Path() / own);
    }
    EXPECT_NE(home.Trace().find(settings.string() + " was open to others"), std::string::npos)
        << home.Trace();

    pid_t missing = home.Start({"missing.txt"}, work);
    ASSERT_GT(missing, 0);
    ASSERT_TRUE(home.WaitForTrace("CquorinModalWatch: modal window 1 open", 30)) << home.Trace();

    const auto started = std::chrono::steady_clock::now();
    pid_t taken = home.Start({"other.txt"}, work);
    ASSERT_GT(taken, 0);
    EXPECT_EQ(WaitExit(taken), 3);
    // Roomy for a loaded sanitized run; a start held until the box closes
    // would not end at all.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));

    kill(first, SIGTERM);
    EXPECT_EQ(WaitExit(missing), 1);
    EXPECT_EQ(WaitExit(first), 0);
    const std::string trace = home.Trace();
    EXPECT_NE(trace.find(kEnded), std::string::npos) << trace;
    // The program closing from outside opens nothing more.
    EXPECT_EQ(trace.find("CquorinApp::OpenDocumentFile " + work + "/other.txt"), std::string::npos)
        << trace;
    EXPECT_FALSE(std::filesystem::exists(home.Dir().Path() / "state/tolvane/trace.log.1"));
    EXPECT_TRUE(std::filesystem::exists(home.Dir().Path() / "state/tolvane/trace.log.second"));
    home.RemoveChannelBlock();
}

// The word processor's add-in (the peer program, in the program's session)
// sends a title and a sentence: the sentence is translated in a document
// window of the add-in's own and the add-in's request for the translation is
// answered.
TEST(TolvaneProgram, TranslatesTheAddinsSentenceInAWindowOfItsOwn) {
    Home home;
    const std::string work = home.Dir().File("work");
    pid_t program = home.Start({}, work);
    ASSERT_GT(program, 0);
    ASSERT_TRUE(home.WaitForTrace(kStarted, 60)) << home.Trace();

    addintest::AddinPeer peer(home.Environment());
    ASSERT_EQ(peer.Ask("open STD-TolvaneV18"), "open 0");
    // Each record waits until the program has taken the one before, which a
    // program kept busy on a loaded machine does late, but does.
    auto send = [&peer](const std::string& line) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (peer.Ask(line) != "send 1") {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    };
    ASSERT_TRUE(send("send 1 0 Report.docx"));
    ASSERT_TRUE(send("send 2 0 The weather is\\r\\nfine  today.\\v"));
    EXPECT_TRUE(home.WaitForTrace("CquorinAddinLink: the add-in's window", 30)) << home.Trace();

    std::string answer;
    for (int i = 0; i < 60 && answer.rfind("recv 3 ", 0) != 0; ++i) {
        ASSERT_TRUE(send("send 3 0 ")) << home.Trace();
        answer = peer.Ask("recv 500");
    }
    EXPECT_EQ(answer.rfind("recv 3 0 ", 0), 0u) << "no translation came back\n" << home.Trace();

    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const char* shotEnv = std::getenv("TOLVANE_ADDIN_SHOT");
    std::string out;
    EXPECT_EQ(RunTool({"/usr/bin/import", "-window", "root",
                       shotEnv != nullptr ? shotEnv : home.Dir().File("addin.png")},
                      &out),
              0)
        << out;

    kill(program, SIGTERM);
    EXPECT_EQ(WaitExit(program), 0);
    home.RemoveChannelBlock();
}

}  // namespace
