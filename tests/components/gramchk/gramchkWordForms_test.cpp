// Word forms decided by their neighbours: each fault proposes the one form
// that mends it, and correct sentences that look like the faults are left
// alone.
#include "components/gramchk/gramchkWordForms.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "components/gramchk/gramchkApi.h"
#include "components/gramchk/gramchkSpeller.h"

namespace {

// Makes one UTF-16 unit of each byte, which gives the right text only for ASCII. An accented
// letter or a curly apostrophe in UTF-8 would arrive as several wrong characters, so the sentences
// below keep to plain letters and the straight apostrophe.
std::u16string Wide(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

// googletest builds a new fixture object for every test, so the speller is opened afresh each time
// and nothing done by one test can reach the next.
class GramchkWordForms : public ::testing::Test {
  protected:
    // A failed ASSERT in SetUp makes googletest skip the test body, so no sentence is judged
    // without a dictionary. The folder is the default of a freshly made init block.
    void SetUp() override { ASSERT_TRUE(speller_.Open(DgcInitBlock{}.hunspellFolder)); }
    CgcSpeller speller_;
};

// Calls the search directly, without a started checker or its rule files, so a failure here points
// at the word-form search or the speller and not at the rules.
TEST_F(GramchkWordForms, EachFaultGetsTheFormThatMendsIt) {
    // Some rows pull in opposite directions: "A number of readers was" wants "were", while "The
    // number of entries were" wants "was". With "neither ... nor" the noun nearer the verb
    // decides, so "nor the engineers was" becomes "were" and "nor Mary are" becomes "is". A change
    // that mends one row of such a pair can break the other.
    const struct {
        const char* sentence;
        int type;
        // The flagged text exactly as typed, capital and misspelling included. A doubled
        // comparative takes in both words, while an agreement fault names the verb alone, even
        // when the noun that decides stands further off, as in "The list of items were".
        const char* word;
        // Replaces the flagged text, not the whole sentence. A capital at the start carries over,
        // so "More bigger" gives "Bigger", and a misspelt comparative is mended in the same step,
        // so "more biger" gives "bigger".
        const char* correction;
    } kCases[] = {
        {"More bigger rooms cost extra.", kGcTypeDoubleComparative, "More bigger", "Bigger"},
        {"It was the most happiest day.", kGcTypeDoubleComparative, "most happiest", "happiest"},
        {"The new room is more biger.", kGcTypeDoubleComparative, "more biger", "bigger"},
        {"Most easyest of all.", kGcTypeDoubleComparative, "Most easyest", "Easiest"},
        {"We paid for four ticket.", kGcTypeSingularAfterNumber, "ticket", "tickets"},
        {"She read two story at bedtime.", kGcTypeSingularAfterNumber, "story", "stories"},
        {"Either of the buses go there.", kGcTypeEachOfAgreement, "go", "goes"},
        {"Each of our teachers watch the exam.", kGcTypeEachOfAgreement, "watch", "watches"},
        {"They did not carried the boxes.", kGcTypeFormAfterDo, "carried", "carry"},
        {"He doesn't fixes cars.", kGcTypeFormAfterDo, "fixes", "fix"},
        {"Our cities is crowded.", kGcTypePluralSubject, "is", "are"},
        {"The police was called at once.", kGcTypePluralSubject, "was", "were"},
        {"After lunch, the police has arrived.", kGcTypePluralSubject, "has", "have"},
        {"In the end the police was not needed.", kGcTypePluralSubject, "was", "were"},
        {"One of the boxes are broken.", kGcTypeEachOfAgreement, "are", "is"},
        {"The list of items were on the desk.", kGcTypeHeadNounAgreement, "were", "was"},
        {"The results of the test was clear.", kGcTypeHeadNounAgreement, "was", "were"},
        {"The people in the queue was restless.", kGcTypeHeadNounAgreement, "was", "were"},
        {"Did you saw the castle?", kGcTypeFormAfterDo, "saw", "see"},
        {"Neither the manager nor the engineers was told.", kGcTypePairedSubject, "was", "were"},
        {"Neither John nor Mary are coming.", kGcTypePairedSubject, "are", "is"},
        {"Either the driver or the passengers has the key.", kGcTypePairedSubject, "has", "have"},
        {"The old heating pipes in the cellar is rusty.", kGcTypeHeadNounAgreement, "is", "are"},
        {"The tall glass doors was open.", kGcTypePluralSubject, "was", "were"},
        {"The scanner quickly copy each page.", kGcTypeSubjectVerb, "copy", "copies"},
        {"The new kettle boil the water fast.", kGcTypeSubjectVerb, "boil", "boils"},
        {"When he often watch the news, he sighs.", kGcTypeSubjectVerb, "watch", "watches"},
        {"The nurses usually checks the charts.", kGcTypeSubjectVerb, "checks", "check"},
        {"A number of readers was upset.", kGcTypeNumberOfAgreement, "was", "were"},
        {"The number of entries were small.", kGcTypeNumberOfAgreement, "were", "was"},
        {"You can takes the train.", kGcTypeFormAfterModal, "takes", "take"},
        {"We might not went at all.", kGcTypeFormAfterModal, "went", "go"},
        {"It must has a lid.", kGcTypeFormAfterModal, "has", "have"},
        {"She will always finished first.", kGcTypeFormAfterModal, "finished", "finish"},
        {"Guests should to leave by noon.", kGcTypeToAfterModal, "should to", "should"},
        {"They decided to bought a van.", kGcTypeFormAfterTo, "bought", "buy"},
        {"We hope to making it soon.", kGcTypeFormAfterTo, "making", "make"},
        {"He wants to running home.", kGcTypeFormAfterTo, "running", "run"},
        {"She did not written a word.", kGcTypeFormAfterDo, "written", "write"},
        {"The trip took 3 day in all.", kGcTypeSingularAfterNumber, "day", "days"},
        {"Several room were empty.", kGcTypeSingularAfterNumber, "room", "rooms"},
        {"The letter was wrote in haste.", kGcTypeParticiple, "wrote", "written"},
        {"The cake was ate by the dog.", kGcTypeParticiple, "ate", "eaten"},
        {"The windows were broke by the storm.", kGcTypeParticiple, "broke", "broken"},
        {"The song was never sang again.", kGcTypeParticiple, "sang", "sung"},
        {"The car had been drove into the lake.", kGcTypeParticiple, "drove", "driven"},
        {"He don't eat meat.", kGcTypeSubjectVerb, "don't", "doesn't"},
        {"It don't matter.", kGcTypeSubjectVerb, "don't", "doesn't"},
        {"My sister don't like coffee.", kGcTypeSubjectVerb, "don't", "doesn't"},
        {"The printers doesn't work.", kGcTypeSubjectVerb, "doesn't", "don't"},
        {"They doesn't know the way.", kGcTypeSubjectVerb, "doesn't", "don't"},
    };
    for (const auto& c : kCases) {
        const auto hits = FindWordFormFaults(Wide(c.sentence), speller_);
        // ASSERT because hits[0] is read next; it also ends the loop, so the rows after the first
        // wrong count are not run. Two findings fail as well as none: a fault may not be reported
        // a second time by another rule.
        ASSERT_EQ(hits.size(), 1u) << c.sentence;
        // The type needs its own check because different rules propose the same form: "was" to
        // "were" appears here for a plural subject, a head noun, a paired subject and "a number
        // of".
        EXPECT_EQ(hits[0].type, c.type) << c.sentence;
        EXPECT_EQ(hits[0].word, c.word) << c.sentence;
        EXPECT_EQ(hits[0].correction, c.correction) << c.sentence;
    }
}

// Each sentence would trip a looser rule. "In May prices rose" and "Kick the can to me" hold a
// month and a noun spelled like modals, "Three fish" has a plural that looks singular, and in "It
// is vital that the tenant pay the rent" the bare verb is a correct subjunctive.
TEST_F(GramchkWordForms, SentencesThatOnlyLookLikeFaultsAreLeftAlone) {
    for (const char* sentence : {
             "We need more water than that.",
             "She wants more paper than usual.",
             "Two new cars arrived.",
             "Three fish swam past.",
             "We met at two.",
             "It costs more than two.",
             "Does this work?",
             "He did the work.",
             "Each of the rooms in the hotel has a view.",
             "Each of the students needs a pen.",
             "The news is good.",
             "The bus is late.",
             "The Thames is long.",
             "They didn't need help.",
             "Two of them stayed.",
             "It doesn't focus well.",
             "The number of students is growing.",
             "A number of students are absent.",
             "The rest of the boxes are here.",
             "The price of the shoes is high.",
             "The list of names that were missing is short.",
             "The manager of the stores and the engineers were there.",
             "Neither the manager nor the engineers were told.",
             "Neither of them was there.",
             "The police were called.",
             "He is one of the men who work here.",
             "Did you see the castle?",
             "The woman with the keys is here.",
             "The head of the police was there.",
             "He spoke to the children is what she said.",
             "The sales figures the report shows are high.",
             "It is vital that the tenant pay the rent.",
             "The will to win is strong.",
             "Kick the can to me.",
             "In May prices rose.",
             "I look forward to going home.",
             "We paid 500 yen for it.",
             "Install the Windows 10 update.",
             "They were both present.",
             "The team members manage the account.",
             "He can also help you.",
             "The data show a trend.",
             "The glass case is full.",
             "We need to use the tools.",
             "She tried to hope for the best.",
             "They had to be there.",
             "The letter was written in haste.",
             "She was there when I came.",
             "He was told at once.",
             "What was said was wrong.",
             "I don't know.",
             "She doesn't care.",
             "The kids don't mind.",
             "Him and his brother own the store.",
         }) {
        // EXPECT lets the loop go on, so one run names every sentence that is wrongly flagged.
        EXPECT_TRUE(FindWordFormFaults(Wide(sentence), speller_).empty()) << sentence;
    }
}

}  // namespace
