#include "platform/wx/menuLabelWx.h"

#include <gtest/gtest.h>

#include "platform/codePage.h"

namespace {

// Key texts go to the toolkit in its names and come back in ours; a name
// that only ends like a key name, or text without a tab, is left alone.
TEST(MenuLabelWx, KeyNamesTheToolkitSpellsOtherwiseAreRenamedBothWays) {
    struct Case {
        const char* ours;
        const char* toolkit;
    };
    const Case cases[] = {
        {"削除(&D)\tCtrl+Back Space", "削除(&D)\tCtrl+Back"},
        {"次(&N)\tPage Down", "次(&N)\tPgDn"},
        {"拡大\tCtrl+Shift+Num +", "拡大\tCtrl+Shift+KP_Add"},
        {"コピー(&C)\tCtrl+C", "コピー(&C)\tCtrl+C"},
        {"Back Space", "Back Space"},
        {"x\tMyBack Space", "x\tMyBack Space"},
    };
    for (const Case& c : cases) {
        const std::string sjis = plat::Sjis(c.ours);
        EXPECT_EQ(plat::MenuLabelFromSjis(sjis), wxString::FromUTF8(c.toolkit)) << c.ours;
        EXPECT_EQ(plat::SjisFromMenuLabel(wxString::FromUTF8(c.toolkit)), sjis) << c.toolkit;
    }
}

}  // namespace
