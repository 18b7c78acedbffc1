/*
 * Runs the INI accessor against real files in a temporary folder, along with the default-settings
 * accessor and the function that builds its path. An accessor is bound to a file and a section:
 * short calls use the bound section, while calls that name a section leave the binding alone.
 * Reads fall back to the caller's default, and writes tell by their result whether they worked.
 */
#include "lib/settings/iniFileAccessor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "lib/settings/defaultSettingsAccessor.h"
#include "lib/settings/makeSettingsFilePath.h"
#include "platform/pathUtil.h"
#include "support/settingsHome.h"
#include "support/tempDir.h"

namespace {

using varnel::DefaultSettingsAccessor;
using varnel::IniFileAccessor;

class IniFileAccessorTest : public testing::Test {
  protected:
    // Tells whether a call replaced the file, which its contents alone cannot show when the same
    // text is written again. Gives 0 when the file cannot be examined.
    ino_t Inode() const {
        struct stat st {};
        return stat(dir_.File("a.ini").c_str(), &st) == 0 ? st.st_ino : 0;
    }

    testsupport::TempDir dir_;
};

TEST_F(IniFileAccessorTest, ReadsFallBackToTheDefault) {
    dir_.Write("a.ini", "[S]\nEmpty=\nText=abc\nNumber=-12\n");
    IniFileAccessor ini(dir_.File("a.ini"), "S");
    EXPECT_EQ(ini.GetString("Empty", "default"), "default");  // an empty value reads as absent
    EXPECT_EQ(ini.GetString("Text", "default"), "abc");
    EXPECT_EQ(ini.GetString("Missing"), "");
    EXPECT_EQ(ini.GetInt("Number"), -12);
    EXPECT_EQ(ini.GetInt("Text", 5), 0);  // present but not a number
    EXPECT_EQ(ini.GetInt("Empty", 5), 5);
    EXPECT_EQ(ini.GetInt("Missing", 5), 5);
    EXPECT_EQ(ini.GetInt(), 0);
    EXPECT_EQ(ini.GetString(), "");

    IniFileAccessor unbound;
    // With no file bound, a read gives the caller's default and a write fails.
    EXPECT_EQ(unbound.GetString("S", "Text", "d"), "d");
    EXPECT_FALSE(unbound.WriteInt("S", "k", 1));
}

TEST_F(IniFileAccessorTest, NamedSectionFormsDoNotRebind) {
    IniFileAccessor ini;
    ini.SetAccessorTarget(dir_.File("a.ini"), "Bound");
    // The file does not exist yet; this first write creates it, which is why "Other" comes before
    // "Bound" in the section list.
    EXPECT_TRUE(ini.WriteInt("Other", "n", -5));
    EXPECT_TRUE(ini.WriteString("s", "text"));
    EXPECT_EQ(ini.GetInt("Other", "n", 0), -5);
    EXPECT_EQ(ini.GetString("s"), "text");
    // An empty section name stands for the bound section here.
    EXPECT_EQ(ini.GetKeyNames(""), std::vector<std::string>{"s"});
    // Section names match without regard to case.
    EXPECT_EQ(ini.GetKeyNames("other"), std::vector<std::string>{"n"});
    EXPECT_EQ(ini.GetSectionNames(), (std::vector<std::string>{"Other", "Bound"}));
    // SetSection returns the section bound until now, and the short calls that follow work on
    // "Other".
    EXPECT_EQ(ini.SetSection("Other"), "Bound");
    EXPECT_TRUE(ini.DeleteValue("n"));
    EXPECT_EQ(ini.GetInt("n", 7), 7);
    EXPECT_TRUE(ini.DeleteSection("Bound"));
    // "Other" has lost its only key but is still listed.
    EXPECT_EQ(ini.GetSectionNames(), std::vector<std::string>{"Other"});
}

TEST_F(IniFileAccessorTest, CreateSectionWritesOnlyASectionWithoutKeys) {
    dir_.Write("a.ini", "[Empty]\n[Full]\nk=1\n");
    IniFileAccessor ini(dir_.File("a.ini"), "Full");
    ino_t before = Inode();
    EXPECT_TRUE(ini.CreateSection());
    EXPECT_EQ(Inode(), before);  // nothing written
    EXPECT_TRUE(ini.CreateSection("Empty"));
    EXPECT_NE(Inode(), before);  // written again
    EXPECT_TRUE(ini.CreateSection("New"));
    EXPECT_EQ(dir_.Read("a.ini"), "[Empty]\n[Full]\nk=1\n[New]\n");
    // The accessor does not create the missing folder "no", so the call fails.
    EXPECT_FALSE(IniFileAccessor(dir_.File("no/a.ini"), "S").CreateSection());
}

TEST_F(IniFileAccessorTest, ReadRegistryKeyNeedsCompanyAndProduct) {
    struct Case {
        const char* contents;
        const char* expected;
    };
    const Case cases[] = {
        {"[RegistryKey]\nCompany=Maker\nProduct=Tolvane\n", "Software\\Maker\\Tolvane"},
        {"[RegistryKey]\nCompany=Maker\nProduct=\n", ""},
        {"[RegistryKey]\nProduct=Tolvane\n", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        dir_.Write("TolvaneSettings.ini", c.contents);
        DefaultSettingsAccessor defaults;
        // The bound section is empty, so ReadRegistryKey has to name the [RegistryKey] section
        // itself.
        defaults.SetAccessorTarget(dir_.File("TolvaneSettings.ini"), "");
        EXPECT_EQ(defaults.ReadRegistryKey(), c.expected) << c.contents;
    }
}

TEST(MakeSettingsFilePath, JoinsTheFolderOrTheProgramFolder) {
    EXPECT_EQ(varnel::MakeSettingsFilePath("/etc/x"), "/etc/x/DefaultSettings.ini");
    EXPECT_EQ(varnel::MakeSettingsFilePath("", "TolvaneSettings.ini"),
              GetModuleDir() + "TolvaneSettings.ini");
    // While this object lives, the program folder is the "bin" folder inside its temporary
    // directory, so it must exist before the accessor is built.
    testsupport::SettingsHome home;
    EXPECT_EQ(DefaultSettingsAccessor().GetFileName(),
              home.Dir().Folder() + "bin/DefaultSettings.ini");
}

}  // namespace
