/*
 * Checks the rules that tie style names to file names: which strings may serve as a name, and how
 * a file name is turned into a name and back. Both work on the text alone, so no folder or
 * settings object is needed.
 */
#include "client/modules/data/appParam/dataStyleInfo.h"

#include <gtest/gtest.h>

#include "platform/codePage.h"

namespace {

TEST(CdataStyleInfo, ValidNamesStayInsideTheStyleFolder) {
    struct Case {
        std::string name;
        bool valid;
    };
    const Case cases[] = {
        {std::string(128, 'a'), true},
        {std::string(129, 'a'), false},
        {"", false},
        {"a/b", false},
        {"a\\b", false},
        {"..", false},
        {"a..b", false},
        {"tab\tname", false},
        {"del\x7f", false},
        {plat::Sjis("ソフト"), true},  // trail byte 0x5C is part of a character
        {plat::Sjis("<スタイルなし>"), true},
        {"my style.v2", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CdataStyleInfo::IsValidName(c.name), c.valid) << c.name;
    }
}

TEST(CdataStyleInfo, ParsesFileNames) {
    CdataStyleInfo info;
    int isDefault = 0;
    EXPECT_EQ(info.ParseFileName("plain.txt", &isDefault), 0);

    // Repeated endings are all stripped, so no ".ini" is left in the name.
    EXPECT_EQ(info.ParseFileName("legal.ini.ini", &isDefault), 1);
    EXPECT_EQ(info.m_strName, "legal");
    EXPECT_EQ(isDefault, 0);

    // The reserved file name is swapped for the "no style" label on reading, and GetFileName has
    // to turn that label back into it.
    EXPECT_EQ(info.ParseFileName("#default#.ini", &isDefault), 1);
    EXPECT_EQ(info.m_strName, NoStyleName());
    EXPECT_EQ(isDefault, 1);
    EXPECT_EQ(info.GetFileName(), "#default#.ini");
}

}  // namespace
