/*
 * Checks that a rename through the installed factory writes the new name into the user dictionary
 * file that the type selects, and fails without creating a file when there is none.
 */
#include "components/mtbridge/gloss/glossDicRenamer.h"

#include <gtest/gtest.h>

#include "components/mtbridge/gloss/glossUserDict.h"
#include "support/tempDir.h"

namespace {

TEST(GlossDicRenamerTest, StoresTheNameInTheDictionaryOfTheType) {
    testsupport::TempDir dir;
    {
        gloss::CglossUserDict dict;
        ASSERT_EQ(dict.Open(dir.File("je.jdc"), true, 0, true), 0);
    }
    gloss::CglossDicRenamer::Install();
    auto renamer = CsharedFileMgr::DicRenamer::Create("/system/", "/work/");
    // The factory is static, so it is cleared before an assertion can end the test early; the
    // renamer already made stays usable.
    CsharedFileMgr::DicRenamer::SetFactory(nullptr);
    ASSERT_NE(renamer, nullptr);
    ASSERT_EQ(renamer->Rename(CsharedFileMgr::kTypeDictJE, dir.File("je"), "Team"), 0);
    gloss::CglossUserDict dict;
    ASSERT_EQ(dict.Open(dir.File("je.jdc"), false, 0, false), 0);
    EXPECT_EQ(dict.GetName(), "Team");
    // The EJ file of that path does not exist; nothing is made.
    EXPECT_NE(renamer->Rename(CsharedFileMgr::kTypeDictEJ, dir.File("je"), "Team"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "je.udc"));
}

}  // namespace
