/*
 * Checks how command line arguments are split into files and switches, and which shell command
 * results. Each test goes through the Parse helper, which supplies the program name that comes
 * first in a real argument list, then reads the filled CquorinCommandLineInfo.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "client/app/quorinCommandLineInfo.h"

namespace {

CquorinCommandLineInfo Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "tolvane");
    CquorinCommandLineInfo info;
    info.Parse(static_cast<int>(args.size()), args.data());
    return info;
}

TEST(CquorinCommandLineInfo, CollectsOnlyFilePositionsInOrder) {
    // Eight arguments give five files: the two switches and the "--" itself are dropped, while
    // "-e.txt" and "-" after the "--" are taken as names despite their dash.
    CquorinCommandLineInfo info =
        Parse({"a.qej", "--trace", "/abs/b.txt", "-Embedding", "c d.html", "--", "-e.txt", "-"});
    ASSERT_EQ(info.GetFileCount(), 5);
    EXPECT_EQ(info.GetFileNames(),
              (std::vector<std::string>{"a.qej", "/abs/b.txt", "c d.html", "-e.txt", "-"}));
    EXPECT_TRUE(info.m_bTrace);
    EXPECT_TRUE(info.m_bRunEmbedded);
    EXPECT_EQ(info.GetFileName(1), "/abs/b.txt");
    // Valid positions are 0 to 4, so both neighbours of that range must throw.
    EXPECT_THROW(info.GetFileName(5), std::out_of_range);
    EXPECT_THROW(info.GetFileName(-1), std::out_of_range);
}

TEST(CquorinCommandLineInfo, SwitchesSetTheShellCommand) {
    struct Case {
        std::vector<const char*> args;
        int shellCommand;
        bool embedded;
        bool automated;
    };
    // With no arguments a new file is asked for, and a file name turns that into opening.
    // Embedding and automation ask for neither but set their own flags, and an unknown switch is
    // ignored without hiding the file after it.
    const Case cases[] = {
        {{}, CquorinCommandLineInfo::FileNew, false, false},
        {{"x.txt"}, CquorinCommandLineInfo::FileOpen, false, false},
        {{"-embedding"}, CquorinCommandLineInfo::FileNothing, true, false},
        {{"--Automation"}, CquorinCommandLineInfo::FileNothing, false, true},
        {{"-Unregserver"}, CquorinCommandLineInfo::AppUnregister, false, false},
        {{"-regserver"}, CquorinCommandLineInfo::AppRegister, false, false},
        {{"--no-such-switch", "x.txt"}, CquorinCommandLineInfo::FileOpen, false, false},
    };
    for (const Case& c : cases) {
        CquorinCommandLineInfo info = Parse(c.args);
        EXPECT_EQ(info.m_nShellCommand, c.shellCommand) << (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(info.m_bRunEmbedded, c.embedded);
        EXPECT_EQ(info.m_bRunAutomated, c.automated);
    }
}

}  // namespace
