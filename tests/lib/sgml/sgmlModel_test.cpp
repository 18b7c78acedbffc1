/*
 * Tests two tables the SGML parser relies on, with no document involved. The keyword table is
 * asked for a spelling together with a context and must give the keyword or kNone. The name pool
 * must give one pointer for spellings that differ only in case, so its tests compare addresses
 * where a shared name matters and text where the stored spelling does.
 */
#include <gtest/gtest.h>

#include <string>

#include "lib/sgml/sgmlNamePool.h"
#include "lib/sgml/sgmlReservedNames.h"

namespace {

struct LookupCase {
    const char* text;
    SgmlReservedContext context;
    SgmlWord expected;
};

TEST(SgmlReservedNames, KeywordsOnlyInTheirContextAndOnlyInUpperCase) {
    // The prefix may be missing: USEMAP counts as a declaration keyword without its opener, and
    // NOTATION needs no hash. The context still decides, since USEMAP as a plain name gives kNone.
    const LookupCase cases[] = {
        {"#PCDATA", SgmlReservedContext::kHash, SgmlWord::kPCDATA},
        {"PCDATA", SgmlReservedContext::kName, SgmlWord::kNone},
        {"pcdata", SgmlReservedContext::kHash, SgmlWord::kNone},
        {"<!ELEMENT", SgmlReservedContext::kDeclOpen, SgmlWord::kELEMENT},
        {"ELEMENT", SgmlReservedContext::kName, SgmlWord::kNone},
        {"EMPTY", SgmlReservedContext::kName, SgmlWord::kEMPTY},
        {"#EMPTY", SgmlReservedContext::kHash, SgmlWord::kEMPTY},
        {"USEMAP", SgmlReservedContext::kDeclOpen, SgmlWord::kUSEMAP},
        {"USEMAP", SgmlReservedContext::kName, SgmlWord::kNone},
        {"NOTATION", SgmlReservedContext::kHash, SgmlWord::kNOTATION},
        {"Cdata", SgmlReservedContext::kName, SgmlWord::kNone},
        {"", SgmlReservedContext::kName, SgmlWord::kNone},
        {"###", SgmlReservedContext::kHash, SgmlWord::kNone},
        {"ZZZ", SgmlReservedContext::kName, SgmlWord::kNone},
    };
    for (const LookupCase& c : cases) {
        EXPECT_EQ(CSgmlReservedNames::Lookup(c.text, c.context), c.expected) << c.text;
    }
    EXPECT_EQ(CSgmlReservedNames::Count(), 52);
}

TEST(SgmlNamePool, SpellingsThatDifferInCaseShareOneName) {
    CSgmlNamePool pool;
    const char* lower = pool.Intern("body");
    // Both arguments are char pointers, so this compares addresses, not letters.
    EXPECT_EQ(pool.Intern("BODY"), lower);
    EXPECT_STREQ(lower, "body");
    EXPECT_NE(pool.Intern("bodyx"), lower);
    EXPECT_EQ(pool.Find("Body"), lower);
    EXPECT_EQ(pool.Find("head"), nullptr);
    // Names of one length with the same first and last letters, met in turn.
    EXPECT_NE(pool.Intern("bxdy"), lower);
    // The near twin just added must not displace the older entry or be returned for it.
    EXPECT_EQ(pool.Intern("body"), lower);
    EXPECT_STREQ(pool.Intern("bxdy"), "bxdy");
    // A cleared pool keeps nothing of the names it had.
    for (int i = 0; i < 100; ++i) {
        pool.Intern("name" + std::to_string(i));
    }
    pool.Clear();
    EXPECT_EQ(pool.Find("name99"), nullptr);
    EXPECT_STREQ(pool.Intern("name99"), "name99");
}

}  // namespace
