/*
 * Checks that a helper can be created only while scripted helpers are in scope, and that a lookup
 * returns the scripted values or leaves its output alone on a miss.
 */
#include "components/termhelp/termDicHelper.h"

#include <gtest/gtest.h>

#include "support/scriptedTermDicHelpers.h"

namespace {

TEST(TermDicHelperTest, HelperNeedsAnInstalledLibrary) {
    EXPECT_EQ(TermDicHelper::Create("/sys/je/", "/work/"), nullptr);
    {
        // Create finds these scripted helpers while this object lives, so they must exist before
        // it is called.
        testsupport::ScriptedTermDicHelpers helpers;
        helpers.descriptions["/u/a"] = "Desc";
        helpers.properties["/u/a"] = {12, 30};
        auto helper = TermDicHelper::Create("/sys/je/", "/work/");
        ASSERT_NE(helper, nullptr);
        std::string desc = "unchanged";
        EXPECT_FALSE(helper->GetDesc(-1, "/u/b", desc));
        EXPECT_EQ(desc, "unchanged");
        EXPECT_TRUE(helper->GetDesc(-1, "/u/a", desc));
        EXPECT_EQ(desc, "Desc");
        int headwords = 0;
        int translations = 0;
        EXPECT_TRUE(helper->GetProperty(true, "/u/a", headwords, translations));
        EXPECT_EQ(headwords, 12);
        EXPECT_EQ(translations, 30);
        ASSERT_EQ(helpers.created.size(), 1u);
        EXPECT_EQ(helpers.created[0].first, "/sys/je/");
        EXPECT_EQ(helpers.calls[0].direction, -1);
    }
    // The scripted helpers ended with the block above, so creation gives null again.
    EXPECT_EQ(TermDicHelper::Create("/sys/je/", "/work/"), nullptr);
}

}  // namespace
