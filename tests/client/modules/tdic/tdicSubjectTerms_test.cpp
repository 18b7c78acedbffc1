/*
 * Checks how subject terms are drawn from EDICT-style dictionary text and how text is turned into
 * keys for finding them. Describe flattens the extracted terms into Japanese, English and subject
 * tag, so one comparison covers their order, pairing and subject.
 */
#include "client/modules/tdic/tdicSubjectTerms.h"

#include <gtest/gtest.h>

#include "platform/codePage.h"

namespace {

std::vector<std::string> Describe(const std::vector<DtdicSubjectTerm>& terms) {
    std::vector<std::string> out;
    for (const DtdicSubjectTerm& term : terms) {
        out.push_back(plat::Utf8FromSjis(term.japanese) + "|" + term.english + "|" +
                      TdicSubjects()[static_cast<size_t>(term.subject)].tag);
    }
    return out;
}

TEST(TdicSubjectTerms, FieldTagsHoldUpToTheNextNumberedSense) {
    const std::string edict = plat::Sjis(
        "　？？？ /EDICT header/\n"
        "演算子 [えんざんし] /(n) (comp) operator/\n"
        "円形脱毛症 [えんけいだつもうしょう] /(n) (med) alopecia areata/spot baldness/\n"
        "契約 [けいやく] /(n,vs) (1) contract/compact/(2) (law) covenant/(3) promise/\n"
        "核 [かく] /(n) (1) (biol,physics) nucleus/(2) core/\n"
        "無印 [むじるし] /(n) unmarked/\n");
    // Glosses without a subject tag yield no term: 契約 gives only covenant, since (law) starts at
    // sense 2 and sense 3 ends it. Two tags in one note, as for 核, give one term per subject.
    EXPECT_EQ(Describe(ExtractSubjectTerms(edict)),
              (std::vector<std::string>{"演算子|operator|comp", "円形脱毛症|alopecia areata|med",
                                        "円形脱毛症|spot baldness|med", "契約|covenant|law",
                                        "核|nucleus|biol", "核|nucleus|physics"}));
}

// A gloss that opens with a note of its own stays in its sense; each
// headword of a line that lists several (with their own notes) is a term.
TEST(TdicSubjectTerms, EveryHeadwordOfASenseIsATerm) {
    const std::string edict = plat::Sjis(
        "凹角 [おうかく] /(n) (math) concave angle/(a) re-entrant/\n"
        "データベース(P);データーベース [データベース] /(n) (comp) database/(P)/\n");
    // The (P) marks are dropped both after a headword and where they stand as a gloss of their
    // own.
    EXPECT_EQ(
        Describe(ExtractSubjectTerms(edict)),
        (std::vector<std::string>{"凹角|concave angle|math", "凹角|re-entrant|math",
                                  "データベース|database|comp", "データーベース|database|comp"}));
}

TEST(TdicSubjectTerms, KeysAsTheScanSeesText) {
    // Parentheses, commas and full stops part words as spaces do, and a run of them shrinks to one
    // space; the hyphen stays.
    EXPECT_EQ(EnglishTermKey("  data-base  (DB), system. "), "data-base DB system");
    EXPECT_EQ(EnglishTermKey("..."), "");
    EXPECT_EQ(EnglishTermKey(std::string(250, 'x')), "");
    EXPECT_TRUE(IsJapaneseTermRun(plat::Sjis("翻訳メモリー・バンク")));
    EXPECT_FALSE(IsJapaneseTermRun(plat::Sjis("翻訳の")));
    EXPECT_FALSE(IsJapaneseTermRun(plat::Sjis("１０進")));
    EXPECT_FALSE(IsJapaneseTermRun(""));
}

}  // namespace
