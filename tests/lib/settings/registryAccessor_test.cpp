/*
 * Checks the accessor that keeps typed settings in a tree of keys below a root, using stores that
 * belong to the test. A read gives the caller's default when the value is absent, has another type
 * or cannot be reached, and a write or delete then returns false. Since those results look alike,
 * a recording log is installed around each test to tell real failures, which are reported, from
 * absent values, which are not.
 */
#include "lib/settings/registryAccessor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lib/settings/iniFileAccessor.h"
#include "lib/settings/registryAccessorHKLM.h"
#include "lib/settings/settingsFailureLog.h"
#include "support/settingsHome.h"

namespace {

using varnel::RegistryAccessor;

// Copies each reported text into a string of its own, since the view need not stay valid after the
// call.
class RecordingFailureLog : public varnel::SettingsFailureLog {
  public:
    void Report(std::string_view text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

class RegistryAccessorTest : public testing::Test {
  protected:
    RegistryAccessorTest() { varnel::SetSettingsFailureLog(&log_); }
    // The log is registered by pointer outside the fixture, so it must be unset here, before log_
    // is destroyed.
    ~RegistryAccessorTest() override { varnel::SetSettingsFailureLog(nullptr); }

    testsupport::SettingsHome home_;
    RecordingFailureLog log_;
};

TEST_F(RegistryAccessorTest, ReadsOnlyTheirOwnTypeAndKeepEmptyStrings) {
    RegistryAccessor reg;
    ASSERT_TRUE(reg.Open("HKCU", "Software\\Maker\\Tolvane", "MODE\\EJ"));
    EXPECT_EQ(reg.GetKeyPath(), "Software\\Maker\\Tolvane\\MODE\\EJ");
    ASSERT_TRUE(reg.WriteString("Empty", ""));
    ASSERT_TRUE(reg.WriteString("Text", "abc"));
    ASSERT_TRUE(reg.WriteInt("Number", -3));
    EXPECT_EQ(reg.GetString("Empty", "default"), "");  // unlike an empty INI value
    // Value names match without regard to case, as "text" and "NUMBER" show.
    EXPECT_EQ(reg.GetString("text", "default"), "abc");
    EXPECT_EQ(reg.GetInt("NUMBER", 9), -3);
    EXPECT_EQ(reg.GetInt("Text", 9), 9);           // a string is not an integer
    EXPECT_EQ(reg.GetString("Number", "d"), "d");  // nor an integer a string
    EXPECT_EQ(reg.GetString("Missing"), "");
    EXPECT_EQ(reg.GetInt(), 0);
    // The empty name is a value of its own, and GetString without arguments reads it.
    ASSERT_TRUE(reg.WriteString("", "unnamed"));
    EXPECT_EQ(reg.GetString(), "unnamed");
    EXPECT_TRUE(log_.lines.empty());
}

TEST_F(RegistryAccessorTest, RootNamesAreComparedExactly) {
    RegistryAccessor writer(plat::SettingsRoot::kCurrentUser, "Software", "S");
    // Stored so that reading 1 below proves the root was refused, not that the value was absent.
    ASSERT_TRUE(writer.WriteInt("k", 5));
    // The list mixes wrong case with correctly spelled names of other registry roots; Open refuses
    // both kinds.
    for (const char* root : {"hkcu", "HKEY_current_user", "", "HKCR", "HKEY_USERS",
                             "HKEY_CURRENT_CONFIG", "HKEY_CLASSES_ROOT"}) {
        RegistryAccessor reg;
        EXPECT_FALSE(reg.Open(root, "Software", "S")) << root;
        EXPECT_EQ(reg.GetInt("k", 1), 1) << root;
        EXPECT_FALSE(reg.WriteInt("k", 2)) << root;
        EXPECT_FALSE(reg.CreateSection()) << root;
    }
    RegistryAccessor unopened;
    EXPECT_EQ(unopened.GetString("k", "d"), "d");
    EXPECT_FALSE(unopened.DeleteValue("k"));
    RegistryAccessor reg;
    EXPECT_TRUE(reg.Open("HKEY_CURRENT_USER", "Software", "S"));
    // Still 5, so none of the refused writes of 2 reached the store.
    EXPECT_EQ(reg.GetInt("k", 1), 5);
}

TEST_F(RegistryAccessorTest, SectionsAreKeysBelowTheBase) {
    RegistryAccessor reg(plat::SettingsRoot::kCurrentUser, "", "");
    EXPECT_EQ(reg.SetSection("Top"), "");
    EXPECT_EQ(reg.GetKeyPath(), "Top");  // an empty base leaves the section alone
    ASSERT_TRUE(reg.WriteInt("Sub\\Deeper", "v", 1));
    ASSERT_TRUE(reg.WriteInt("Sub", "v", 2));
    EXPECT_EQ(reg.GetKeyPath(), "Top");  // the named forms do not rebind
    EXPECT_EQ(reg.GetInt("sub\\deeper", "v", 0), 1);
    EXPECT_TRUE(reg.CreateSection("Empty"));
    // A key without values exists in its own right; the store is asked directly because the
    // accessor's reads could not show it.
    EXPECT_EQ(plat::SettingsStore::ForRoot(plat::SettingsRoot::kCurrentUser)->KeyExists("Empty"),
              plat::StoreStatus::kOk);

    RegistryAccessor top(plat::SettingsRoot::kCurrentUser, "", "Sub");
    EXPECT_TRUE(top.DeleteSection());  // with the key below it
    // Named sections count from the base, which is empty here, so this is the key that stood below
    // the deleted "Sub".
    EXPECT_EQ(top.GetInt("Sub\\Deeper", "v", 0), 0);
    EXPECT_FALSE(top.DeleteSection());  // nothing left to delete
    EXPECT_FALSE(top.DeleteValue("v"));
    EXPECT_TRUE(log_.lines.empty());  // absent keys are not failures
}

TEST_F(RegistryAccessorTest, MachineRootIsReadOnly) {
    {
        // The accessor cannot write to the machine root, so the test fills the store's file
        // directly. The block destroys this object before the accessor reads.
        plat::SettingsStore builder(home_.MachineStore(), false);
        plat::SettingsValue value{plat::SettingsValueType::kString, 0, "/opt/dict"};
        ASSERT_EQ(builder.SetValue("Software\\Dict", "Path", value), plat::StoreStatus::kOk);
    }
    varnel::RegistryAccessorHKLM machine("Software", "Dict");
    EXPECT_EQ(machine.GetString("Path", ""), "/opt/dict");
    EXPECT_FALSE(machine.WriteString("Path", "x"));
    EXPECT_FALSE(machine.DeleteSection());
    EXPECT_EQ(machine.GetString("Path", ""), "/opt/dict");
    // One line for the refused write and one for the refused delete; the two reads add none.
    ASSERT_EQ(log_.lines.size(), 2u);
    EXPECT_NE(log_.lines[0].find("read-only"), std::string::npos) << log_.lines[0];
}

TEST_F(RegistryAccessorTest, UnreadableStoreGivesDefaultsAndIsReported) {
    std::filesystem::create_directories(std::filesystem::path(home_.UserStore()).parent_path());
    // 2048 "#" characters are no valid store, so the file exists but cannot be read as one.
    home_.Dir().Write("config/tolvane/UserSettings.db", std::string(2048, '#'));
    RegistryAccessor reg(plat::SettingsRoot::kCurrentUser, "Software", "S");
    EXPECT_EQ(reg.GetInt("k", 4), 4);
    EXPECT_FALSE(reg.WriteInt("k", 1));
    // The read is reported as well as the write, although it still hands back its default.
    ASSERT_EQ(log_.lines.size(), 2u);
    EXPECT_NE(log_.lines[0].find("UserSettings.db"), std::string::npos) << log_.lines[0];
}

TEST_F(RegistryAccessorTest, FailedIniWritesAreReported) {
    // The folder "missing" does not exist, so the write fails; INI accessors report to the same
    // log.
    varnel::IniFileAccessor ini(home_.Dir().File("missing/folder.ini"), "S");
    EXPECT_FALSE(ini.WriteInt("k", 1));
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_NE(log_.lines[0].find("folder.ini"), std::string::npos) << log_.lines[0];
}

}  // namespace
