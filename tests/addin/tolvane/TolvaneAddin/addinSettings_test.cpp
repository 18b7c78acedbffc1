// The switches after a replacement, their dialog's decisions, and the
// editions read from the machine store.
#include <gtest/gtest.h>

#include <filesystem>

#include "addin/tolvane/TolvaneAddin/addinSettings.h"
#include "addin/tolvane/TolvaneAddin/optionDlg.h"
#include "lib/settings/registryAccessor.h"
#include "platform/settingsStore.h"
#include "support/settingsHome.h"

namespace addinsettings {

// home_ is declared before user_, so the test's own settings home exists before the accessor is
// made and outlives it.
class AddinSettingsTest : public ::testing::Test {
  protected:
    testsupport::SettingsHome home_;
    varnel::RegistryAccessor user_{plat::SettingsRoot::kCurrentUser,
                                   "SOFTWARE\\Varnel\\Tolvane\\Addin", "Setting"};
};

// The flag counts as a whole value, not bit by bit: 0x30 contains the 0x10 bit and 0x111 contains
// both known bits, yet each gives both switches off.
TEST_F(AddinSettingsTest, OnlyTheFourKnownValuesMeanSwitches) {
    struct Case {
        int flag;
        DaddinReplaceSwitches switches;
    };
    const Case cases[] = {{0, {false, false}},    {0x01, {false, true}},  {0x10, {true, false}},
                          {0x11, {true, true}},   {0x30, {false, false}}, {-1, {false, false}},
                          {0x111, {false, false}}};
    for (const Case& c : cases) {
        EXPECT_EQ(SwitchesFromFlag(c.flag), c.switches) << c.flag;
    }
    // Only these four values survive the round trip; 0x30 would come back as 0, since its switches
    // are both off.
    for (int flag : {0, 0x01, 0x10, 0x11}) {
        EXPECT_EQ(FlagFromSwitches(SwitchesFromFlag(flag)), flag);
    }
}

TEST_F(AddinSettingsTest, TheDialogStartsFromTheStoreAndOnlyOkChangesAnything) {
    // No key at all: both boxes off, and OK makes the key.
    COptionDlg dialog(user_);
    EXPECT_EQ(dialog.OnInitDialog(), (DaddinReplaceSwitches{}));
    ASSERT_TRUE(dialog.OnOK({true, false}));
    // The default of -1 tells a missing value from a stored 0; the first switch alone is 0x10.
    EXPECT_EQ(user_.GetInt("TrnReplaceFlag", -1), 0x10);
    EXPECT_EQ(dialog.Switches(), (DaddinReplaceSwitches{true, false}));

    // A value nobody knows shows both boxes off; OK then writes 0.
    ASSERT_TRUE(user_.WriteInt("TrnReplaceFlag", 0x30));
    // The dialog still holds the switches of the last OK, so the value written past it has to be
    // loaded and handed over.
    dialog.SetReplaceSwitches(LoadReplaceFlag(user_));
    EXPECT_EQ(dialog.Switches(), (DaddinReplaceSwitches{}));
    const DaddinReplaceSwitches boxes = dialog.OnInitDialog();
    EXPECT_EQ(boxes, (DaddinReplaceSwitches{}));
    ASSERT_TRUE(dialog.OnOK(boxes));
    // OK with untouched boxes still writes: 0x30 was read as both off, and both off is stored as
    // 0.
    EXPECT_EQ(user_.GetInt("TrnReplaceFlag", -1), 0);
}

TEST_F(AddinSettingsTest, EditionsComeFromTheMachineStoreInTheirOrder) {
    // The folder is made before a store is opened for writing, and the block below ends that store
    // before the accessor reads the editions.
    std::filesystem::create_directories(home_.Dir().Path() / "sys");
    {
        plat::SettingsStore store(home_.MachineStore(), false);
        auto text = [](const std::string& value) {
            return plat::SettingsValue{plat::SettingsValueType::kString, 0, value};
        };
        store.SetValue("SOFTWARE\\Varnel\\Tolvane\\BIO-TolvaneV10", "ProductName", text("Bio"));
        store.SetValue("SOFTWARE\\Varnel\\Tolvane\\BIO-TolvaneV10", "TolvanePath", text("/b"));
        // A key without a product name is no edition.
        store.SetValue("SOFTWARE\\Varnel\\Tolvane\\STD-TolvaneV18", "TolvanePath", text("/s"));
    }
    const varnel::RegistryAccessor machine(plat::SettingsRoot::kLocalMachine,
                                           "SOFTWARE\\Varnel\\Tolvane", "");
    const std::vector<DaddinEdition> editions = LoadProductTable(machine);
    // Two keys were written, but the one with just a path is left out.
    ASSERT_EQ(editions.size(), 1u);
    // The product key is the bare name of the subkey, without the path above it.
    EXPECT_EQ(editions[0].productKey, "BIO-TolvaneV10");
    EXPECT_EQ(editions[0].productName, "Bio");
    EXPECT_EQ(editions[0].tolvanePath, "/b");

    // The client name is kept in the user's settings, apart from the editions, and reads as empty
    // until one is saved.
    EXPECT_EQ(LoadClientName(user_), "");
    ASSERT_TRUE(SaveClientName(user_, "Bio"));
    EXPECT_EQ(LoadClientName(user_), "Bio");
}

}  // namespace addinsettings
