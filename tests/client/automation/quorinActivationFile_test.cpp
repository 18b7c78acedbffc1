/*
 * Checks the D-Bus activation file twice over: its life on disk under a data folder, from
 * registration through replacement to removal, and the text built for it from a name and a program
 * path.
 */
#include "client/automation/quorinActivationFile.h"

#include <gtest/gtest.h>

#include "platform/fileSystem.h"
#include "support/tempDir.h"

namespace {

TEST(ActivationFile, RegisterWritesTheServiceFileAndUnregisterRemovesIt) {
    testsupport::TempDir dir;
    const std::string data = dir.Folder() + "data";
    ASSERT_EQ(RegisterActivation(data, "org.varnel.X", "/opt/tolvane/bin/tolvane"), 0);
    const std::string path = data + "/dbus-1/services/org.varnel.X.service";
    std::string text;
    ASSERT_EQ(plat::ReadWholeFile(path, &text), 0);
    EXPECT_EQ(text,
              "[D-BUS Service]\nName=org.varnel.X\nExec=/opt/tolvane/bin/tolvane --automation\n");
    // Registering again replaces the file; unregistering twice is no failure.
    ASSERT_EQ(RegisterActivation(data + "/", "org.varnel.X", "/other/tolvane"), 0);
    ASSERT_EQ(plat::ReadWholeFile(path, &text), 0);
    EXPECT_NE(text.find("Exec=/other/tolvane --automation"), std::string::npos);
    EXPECT_EQ(UnregisterActivation(data, "org.varnel.X"), 0);
    EXPECT_FALSE(plat::FileExists(path));
    EXPECT_EQ(UnregisterActivation(data, "org.varnel.X"), 0);
    // An empty data folder has to come back as a failure code.
    EXPECT_NE(RegisterActivation("", "org.varnel.X", "/p"), 0);
}

TEST(ActivationFile, AProgramPathWithBlanksIsQuoted) {
    // The blank puts the whole path in quotes and the quote inside it gets a backslash, while
    // --automation stays outside as an argument of its own.
    EXPECT_EQ(ActivationFileText("n", "/my apps/tol\"vane"),
              "[D-BUS Service]\nName=n\nExec=\"/my apps/tol\\\"vane\" --automation\n");
}

}  // namespace
