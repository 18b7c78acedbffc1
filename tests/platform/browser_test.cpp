// The browser opener gets the address as one argument, never a shell
// line: a stand-in "xdg-open" first on the PATH writes what it was given.
#include "platform/browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/tempDir.h"

namespace {

class OpenInBrowserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        oldPath_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
        dir.Write("xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + dir.File("args.tmp") +
                                  "\"\nmv \"" + dir.File("args.tmp") + "\" \"" + dir.File("args") +
                                  "\"\n");
        chmod(dir.File("xdg-open").c_str(), 0755);
        setenv("PATH", (dir.Path().string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", oldPath_.c_str(), 1); }

    // What the stand-in received, "" when it did not run within two seconds.
    std::string Received() {
        for (int i = 0; i < 200 && !std::filesystem::exists(dir.File("args")); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::filesystem::exists(dir.File("args")) ? dir.Read("args") : "";
    }

    testsupport::TempDir dir;
    std::string oldPath_;
};

TEST_F(OpenInBrowserTest, TheAddressIsOneArgument) {
    const std::string url = "https://example.com/s?q=%E7%BF%BB;$(touch${IFS}x)&`id`|'\"";
    ASSERT_TRUE(plat::OpenInBrowser(url));
    EXPECT_EQ(Received(), "1|" + url + "|");
    EXPECT_FALSE(std::filesystem::exists(dir.File("x")));
}

TEST_F(OpenInBrowserTest, OnlyWebAddressesAreOpened) {
    for (const char* url : {"file:///etc/passwd", "-new-window", "javascript:alert(1)",
                            "https://a b", "http://a\nb", "", "HTTP:/x"}) {
        EXPECT_FALSE(plat::OpenInBrowser(url)) << url;
    }
    EXPECT_TRUE(plat::OpenInBrowser("http://example.com/"));
    EXPECT_EQ(Received(), "1|http://example.com/|");
}

}  // namespace
