// The desktop's fonts as fontconfig lists them; the build machine has the IPA
// fonts (Japanese) and DejaVu (Western only).
#include "client/modules/util/fontCatalogFc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(CfontCatalogFc, ListsTheFamiliesThatCoverTheScript) {
    CfontCatalogFc catalog;
    const std::vector<std::string> japanese = catalog.Families(EfontScript::kJapanese);
    EXPECT_TRUE(Has(japanese, "IPAGothic"));
    EXPECT_FALSE(Has(japanese, "DejaVu Sans"));
    EXPECT_TRUE(std::is_sorted(japanese.begin(), japanese.end()));
    // Looking at neighbours finds every duplicate only because the list was just shown to be
    // sorted.
    EXPECT_EQ(std::adjacent_find(japanese.begin(), japanese.end()), japanese.end());

    const std::vector<std::string> western = catalog.Families(EfontScript::kWestern);
    EXPECT_TRUE(Has(western, "DejaVu Sans"));
    // IPAGothic is in both lists: a family is listed for each script it covers, not for one main
    // script.
    EXPECT_TRUE(Has(western, "IPAGothic"));
}

TEST(CfontCatalogFc, ScalableFamiliesAndUnknownOnes) {
    CfontCatalogFc catalog;
    const std::vector<DfontSizeEntry> sizes = catalog.Sizes("IPAGothic", EfontScript::kJapanese);
    // all_of is true for an empty range, so without this check a family with no sizes would pass
    // the next one.
    ASSERT_FALSE(sizes.empty());
    EXPECT_TRUE(std::all_of(sizes.begin(), sizes.end(),
                            [](const DfontSizeEntry& e) { return e.scalable; }));
    // This family is installed, yet it has no sizes here because it does not cover the script
    // asked for.
    EXPECT_TRUE(catalog.Sizes("DejaVu Sans", EfontScript::kJapanese).empty());
    EXPECT_TRUE(catalog.Sizes("No Such Family", EfontScript::kWestern).empty());
    EXPECT_TRUE(catalog.Sizes("", EfontScript::kWestern).empty());
}

}  // namespace
