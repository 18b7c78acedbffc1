/*
 * Checks the grammar checker mainly through its public calls, from start to end. The fixture
 * starts a user with the installed rules, and Check passes one sentence through GCS and copies the
 * findings out for comparison with tables of rule set, type, span and correction. Further tests
 * change the level or switch a rule through the same user, walk a text sentence by sentence, and
 * store words in a personal dictionary under the temporary folder. The last two tests leave the
 * fixture aside, one to drive the speller directly and one to make the start fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "components/gramchk/gramchkApi.h"
#include "components/gramchk/gramchkSpeller.h"
#include "platform/codePage.h"

namespace gramchktest {

const std::string kSys = std::string(TOLVANE_TEST_DATA) + "/../../install/common/sys/";

// Holds copies, so the result of one Check can still be compared after another has run.
struct Found {
    int set;
    int type;
    std::string span;
    // The first proposal, or empty when the finding carries none. Spelling findings are expected
    // empty here, as for "setings", because their alternatives are asked for separately through
    // Gspell.
    std::string correction;
};

class Gramchk : public ::testing::Test {
  protected:
    void SetUp() override {
        init_.files = {kSys + "gen3mjpa.dat"};
        init_.profilePath = kSys + "genpfjpa.dat";
        ASSERT_EQ(Ginit(1, init_, user_), kGcOk);
    }
    void TearDown() override { Gterm(1, 0, nullptr, user_); }

    // Checks from offset 0 and does not go on to a second sentence, so every span indexes straight
    // into the argument. An unexpected result code is reported without stopping the test, and the
    // findings are still returned.
    std::vector<Found> Check(const std::string& sentence, int flags = kGcCheckAll) {
        int consumed = 0;
        const int result = GCS(sentence.c_str(), static_cast<int>(sentence.size()) + 1, flags, 0,
                               &consumed, user_);
        EXPECT_TRUE(result == kGcOk || result == kGcSentenceClean) << result;
        std::vector<Found> found;
        // The first null pointer ends the findings; the entries behind it are not read.
        for (DgcError* error : user_.errors) {
            if (error == nullptr) {
                break;
            }
            found.push_back({error->ruleSet, error->ruleType,
                             sentence.substr(error->spanStart, error->spanLength),
                             error->corrections.empty() ? "" : error->corrections[0]});
        }
        return found;
    }

    DgcInitBlock init_;
    DgcUser user_;
};

// Covers each fault beside correct sentences that resemble it, so a rule made wider shows here at
// once: "faster then" has to be flagged, but "Pour in more water then stir." has to pass.
TEST_F(Gramchk, FindsSpellingGrammarAndStyleFaultsAndPassesCleanSentences) {
    struct Case {
        const char* sentence;
        // An empty list means that the sentence must pass without a finding. The span is the exact
        // text the rule covers, which can start inside a word: for "here ," it is "e ,", from the
        // last letter to the comma.
        std::vector<Found> expected;
    } cases[] = {
        {"Click the button to start the installation.", {}},
        {"If the lamp does not light, check that the cable is connected.", {}},
        {"Enter a user name and an hour value.", {}},
        {"Open the the manual.", {{3, 1, "the the", "the"}}},
        {"Open a error log.", {{3, 2, "a error", "an error"}}},
        {"Read an manual first.", {{3, 3, "an manual", "a manual"}}},
        {"Check the setings now.", {{1, 1, "setings", ""}}},
        {"Click here , then close the window.", {{4, 1, "e ,", "e,"}}},
        {"This disk is faster then that disk.", {{6, 1, "faster then", "faster than"}}},
        {"The ferry is more expensive then the train.",
         {{6, 1, "more expensive then", "more expensive than"}}},
        {"This road is busier then the old one.", {{6, 1, "busier then", "busier than"}}},
        {"Pour in more water then stir.", {}},
        {"You should of saved the file.", {{6, 2, "should of", "should have"}}},
        {"He go to school every day.", {{2, 3, "He go", "He goes"}}},
        {"She rode a unicorn to an hour-long show.", {}},
        // A long word of a trade is no misspelling of the word it looks like.
        {"The photoplethysmography sensor reads the pulse.", {}},
        {"Send the signed form to us, e.g. by secure e-mail.", {}},
        {"Use a hand tool, i.e. a file or a saw.", {}},
        {"Their is a spare key.", {{6, 10, "Their", "There"}}},
        {"I left my bag over their.", {{6, 10, "their", "there"}}},
        {"They parked there car outside.", {{6, 13, "there", "their"}}},
        {"Each team has there own room.", {{6, 13, "there", "their"}}},
        {"They left there early and lived there for years.", {}},
        {"We stayed their for a week.", {{6, 10, "their", "there"}}},
        {"Don't loose it.", {{6, 14, "loose", "lose"}}},
        {"My tooth feels lose.", {{6, 16, "lose", "loose"}}},
        // A lone word the parser cannot link is a gap in its dictionary.
        {"The screw worked loose after a week.", {}},
        {"Take care not to loose the key.", {{6, 14, "loose", "lose"}}},
        {"He is loosing weight.", {{6, 15, "loosing", "losing"}}},
        {"The screw is lose.", {{6, 16, "lose", "loose"}}},
        {"The rope came lose.", {{6, 16, "lose", "loose"}}},
        {"It is a lose-lose deal, and we cannot afford to lose.", {}},
        {"It rained. the roads were wet.", {{4, 5, "the", "The"}}},
        {"Ask them if their coming tonight.", {{6, 17, "their", "they're"}}},
        {"Their team won again.", {}},
        {"I know to who you wrote.", {{6, 18, "who", "whom"}}},
        {"It depends on who wins.", {}},
        {"The design is very unique.", {{6, 19, "very unique", "unique"}}},
        {"We always loose time here.", {{6, 20, "loose", "lose"}}},
        {"Its not my fault.", {{6, 21, "Its", "It's"}}},
        {"The dog wagged its tail.", {}},
        // A unit or code inside a sentence is no word of the parser's, and
        // neither are the words its gap leaves unlinked.
        {"The QX-7 meter reads 12 V DC and shows 3 A at full scale.", {}},
        {"It runs on 24 V DC and draws 60 W at peak load.", {}},
        // The lead-in of a list, cut at its colon, is half a sentence.
        {"To clean the filter, do as follows:", {}},
    };
    for (const Case& c : cases) {
        const std::vector<Found> found = Check(c.sentence);
        // Keeps the indexing below within both lists, and stops the table at the first sentence
        // with a wrong count. Findings are compared in the order in which the checker reports
        // them.
        ASSERT_EQ(found.size(), c.expected.size()) << c.sentence;
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].set, c.expected[i].set) << c.sentence;
            EXPECT_EQ(found[i].type, c.expected[i].type) << c.sentence;
            EXPECT_EQ(found[i].span, c.expected[i].span) << c.sentence;
            EXPECT_EQ(found[i].correction, c.expected[i].correction) << c.sentence;
        }
    }
}

// A document's sentence may end at a colon; the words after it go on the
// same sentence, so a small letter there is right, and only there.
TEST_F(Gramchk, ASentenceAfterAColonMayStartInLowerCase) {
    const std::string text = "the train leaves at six.";
    // The same text is checked with and without the flag, so the pair shows that the flag alone
    // makes the small letter acceptable.
    EXPECT_TRUE(Check(text, kGcCheckAll | kGcAfterClause).empty());
    const std::vector<Found> found = Check(text);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].correction, "The");
    // The flag excuses the small first letter and nothing more: a doubled word at the same place
    // is still reported, and as the single finding.
    const std::vector<Found> doubled = Check("the the train leaves.", kGcCheckAll | kGcAfterClause);
    ASSERT_EQ(doubled.size(), 1u);
    EXPECT_EQ(doubled[0].span, "the the");
}

// What follows a colon that ended a document's sentence is often a list or
// a phrase, not a sentence of its own.
TEST_F(Gramchk, TheHalfAfterAColonIsNotParsedAsASentence) {
    for (const char* half : {"only the first two, not all of them.", "red for stop, green for go.",
                             "first the lid, then the filter."}) {
        EXPECT_TRUE(Check(half, kGcCheckAll | kGcAfterClause).empty()) << half;
    }
    // The counterpart without the flag. If this half sentence passed on its own, the loop above
    // would prove nothing about the flag.
    EXPECT_FALSE(Check("Only the first two, not all of them.").empty());
}

TEST_F(Gramchk, SpellingOnlyLeavesGrammarAndStyleOut) {
    // Holds two faults, "He go" and "the the", that a full check looks for, and no misspelt word,
    // so spelling alone has to stay quiet.
    EXPECT_TRUE(Check("He go to the the school.", kGcCheckSpelling).empty());
    const auto found = Check("He go to the scool.", kGcCheckSpelling);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].span, "scool");
}

// One user is taken from the default level to 1 and then to 3, so the order of the steps matters:
// each check depends on the last Ginit before it.
TEST_F(Gramchk, LevelSwitchesTheFormalRulesOnAndOff) {
    const std::string passive = "The file is opened by the program.";
    EXPECT_TRUE(Check(passive).empty());  // standard level
    EXPECT_TRUE(Check("We didn't see it.").empty());
    init_.level = 1;
    // Code 2 applies the changed init block to a user that is already running, so the new level
    // takes effect without a Gterm in between.
    ASSERT_EQ(Ginit(2, init_, user_), kGcOk);
    // The same two sentences that passed at the default level now give one finding each, which
    // shows that the level and not the text makes the difference.
    const auto found = Check(passive);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].span, "is opened");
    const auto contraction = Check("We didn't see it.");
    ASSERT_EQ(contraction.size(), 1u);
    EXPECT_EQ(contraction[0].span, "didn't");
    // Starts at a value that is not expected back, so the check below passes only if Gprofile has
    // really written the state.
    std::uint8_t state = 99;
    init_.level = 3;
    ASSERT_EQ(Ginit(2, init_, user_), kGcOk);
    EXPECT_EQ(Gprofile(6, 7, kGcProfileRead, &state, 0, user_), kGcOk);
    EXPECT_EQ(state, kGcRuleNotAtLevel);
    // Code 1 is for a first start; on a running user it is refused with a code of its own.
    EXPECT_EQ(Ginit(1, init_, user_), kGcAlreadyStarted);
}

TEST_F(Gramchk, ARuleSwitchedOffReportsNothing) {
    std::uint8_t off = 1;
    // The last argument but two is an in and out pointer: with the switch code Gprofile takes the
    // value from it, and with the read code it writes the state there.
    ASSERT_EQ(Gprofile(4, 1, kGcProfileSwitch, &off, 0, user_), kGcOk);
    // This wording gives a finding in the table of faults above, so the empty result comes from
    // the switch.
    EXPECT_TRUE(Check("Click here , then close the window.").empty());
    std::uint8_t state = 0;
    ASSERT_EQ(Gprofile(4, 1, kGcProfileRead, &state, 0, user_), kGcOk);
    EXPECT_EQ(state, kGcRuleOff);
    // A rule set that does not exist is answered with its own code and not with a state.
    EXPECT_EQ(Gprofile(99, 1, kGcProfileRead, &state, 0, user_), kGcRuleUnknown);
}

TEST_F(Gramchk, SentencesAreConsumedOneByOneWithTheirTrailingBlanks) {
    const std::string text = "The cat sat.  It slept.\r\n";
    int consumed = 0;
    ASSERT_EQ(
        GCS(text.c_str(), static_cast<int>(text.size()) + 1, kGcCheckAll, 0, &consumed, user_),
        kGcSentenceClean);
    // "The cat sat." has 12 characters and two blanks follow, so the next sentence starts at 14. A
    // caller adds this number to its offset and never has to skip blanks itself.
    EXPECT_EQ(consumed, 14);
    ASSERT_EQ(
        GCS(text.c_str(), static_cast<int>(text.size()) + 1, kGcCheckAll, 14, &consumed, user_),
        kGcSentenceClean);
    // "It slept." has 9 characters and the line end adds 2. With the 14 before, that makes 25, the
    // full length of the text.
    EXPECT_EQ(consumed, 11);
    // An offset at the end of the text gives the end code instead of an empty sentence, and this
    // is what ends a caller's loop.
    EXPECT_EQ(
        GCS(text.c_str(), static_cast<int>(text.size()) + 1, kGcCheckAll, 25, &consumed, user_),
        kGcEndOfText);
    // A full stop after an abbreviation does not end the sentence.
    const std::string titled = "Dr. Smith left at 9 a.m. with Mr. Tanner, e.g. today. It rained.";
    ASSERT_EQ(
        GCS(titled.c_str(), static_cast<int>(titled.size()) + 1, kGcCheckAll, 0, &consumed, user_),
        kGcSentenceClean);
    // Several full stops lie before the real end, after "Dr.", "a.m.", "Mr." and "e.g.", and a cut
    // at any of them would make this piece shorter.
    EXPECT_EQ(titled.substr(0, consumed), "Dr. Smith left at 9 a.m. with Mr. Tanner, e.g. today. ");
}

// The sentence has to stay long and tangled enough for the parser to give up on it; a shorter one
// would no longer reach the time limit.
TEST_F(Gramchk, ALongSentenceIsReportedAsNotCheckedInTime) {
    std::string sentence =
        "When the operator presses the start button on the control panel, the system checks the "
        "pressure in the main tank, opens the inlet valve, starts the pump, waits until the flow "
        "rate reaches the value that is set in the configuration file, and then displays a "
        "message that tells the operator that the system is ready for the next step of the "
        "procedure, which is described in the following section of this manual together with "
        "the safety instructions that must be read before the machine is used for the first "
        "time, and after that the operator removes the cover, disconnects the cable, loosens "
        "the four screws that hold the bracket, lifts the unit out of the housing and checks "
        "the seal for damage.";
    const auto found = Check(sentence);
    bool notInTime = false;
    bool tooLong = false;
    for (const Found& f : found) {
        // The finding covers the whole sentence, since no single place in it is at fault. The loop
        // looks for the two expected findings among all those reported, so further ones do not
        // disturb the test.
        notInTime = notInTime || (f.set == 2 && f.type == 2 && f.span == sentence);
        tooLong = tooLong || (f.set == 5 && f.type == 1);
    }
    EXPECT_TRUE(notInTime);
    EXPECT_TRUE(tooLong);
}

TEST_F(Gramchk, SuggestionsAndThePersonalDictionary) {
    std::vector<std::string> alternatives;
    EXPECT_EQ(Gspell("setings", &alternatives, 0, user_), kGcAlternatives);
    // The right word may stand anywhere in the list, so a change in the ranking does not fail the
    // test.
    EXPECT_NE(std::find(alternatives.begin(), alternatives.end(), "settings"), alternatives.end());

    // The process number keeps test runs that go on at the same time from sharing a folder, and
    // the removal that follows clears what a broken run with the same number may have left.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("gramchk-dict-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    DgcDictRequest request;
    request.path = (folder / "personal.dic").string();
    // The folder was just removed and is not made again here, so opening the list has to succeed
    // with neither folder nor file in place.
    ASSERT_EQ(Gadddict(1, request, user_), kGcOk);
    // The same question is asked before and after the word is added, and the answer changes from
    // kGcOk to kGcWordInPersonalDict.
    EXPECT_EQ(Gspell("Tolvane", nullptr, 1, user_), kGcOk);
    // A comma after it shows no name: the word may be a misspelling.
    ASSERT_EQ(Check("Tolvane, the new tool, starts now.").size(), 1u);
    request.word = "Tolvane";
    ASSERT_EQ(Gadddict(2, request, user_), kGcOk);
    // The word counts at once, without a new start of the checker, and the sentence that had one
    // finding above now has none.
    EXPECT_EQ(Gspell("Tolvane", nullptr, 1, user_), kGcWordInPersonalDict);
    EXPECT_TRUE(Check("Tolvane, the new tool, starts now.").empty());
    // Reading the file back shows that the word was written to disk while the checker was still
    // running, and not just kept in memory.
    std::ifstream in(request.path);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "Tolvane");
    std::filesystem::remove_all(folder);
}

// The dictionary is read on a thread of its own: words of the personal list
// read while it loads are accepted once it is there.
TEST(GramchkSpeller, PersonalWordsReadWhileTheDictionaryLoadsCount) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("gramchk-speller-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string list = (folder / "personal.dic").string();
    // The temporary stream closes at the end of this statement, so the list is complete on disk
    // before the speller opens it. The line ends in a carriage return and line feed, which must
    // not become part of the word.
    std::ofstream(list) << "Tolvane\r\n";
    CgcSpeller speller;
    ASSERT_TRUE(speller.Open(DgcInitBlock{}.hunspellFolder));
    // Nothing waits for the dictionary between the two opens, so the personal list can arrive
    // while it is still loading.
    ASSERT_TRUE(speller.OpenPersonal(list));
    // Three answers are needed together: a word from the personal list, one from the dictionary,
    // and a misspelling that is refused, or a speller that accepts everything would pass.
    EXPECT_TRUE(speller.IsCorrect("Tolvane"));
    EXPECT_TRUE(speller.IsCorrect("settings"));
    EXPECT_FALSE(speller.IsCorrect("setings"));
    ASSERT_TRUE(speller.AddPersonal("Quorinx"));
    EXPECT_TRUE(speller.IsCorrect("Quorinx"));
    // The folder holds nothing but the personal list, and Open itself reports that, so a caller
    // learns it before the first word is checked.
    EXPECT_FALSE(CgcSpeller().Open(folder.string() + "/"));
    std::filesystem::remove_all(folder);
}

// One user goes through both failures in turn. The second start has to reach the broken file, so
// the first failure may not leave the user marked as started.
TEST(GramchkStart, MissingOrBrokenRuleFileFailsTheStart) {
    DgcUser user;
    DgcInitBlock init;
    init.files = {kSys + "missing.dat"};
    init.profilePath = kSys + "genpfjpa.dat";
    EXPECT_EQ(Ginit(1, init, user), kGcOpenFailed);
    // The index into init.files of the file that could not be opened, here the first and only
    // entry.
    EXPECT_EQ(init.failedFile, 0);
    const std::filesystem::path broken =
        std::filesystem::temp_directory_path() / ("gramchk-broken-" + std::to_string(getpid()));
    // The group opened in the pattern is not closed, so the file can be opened but its rule cannot
    // be used. That is told apart from a missing file by its own code.
    std::ofstream(broken) << "rule 3 1 3 Bad\npattern (unclosed\n";
    init.files = {broken.string()};
    EXPECT_EQ(Ginit(1, init, user), kGcBadDatabase);
    // A failed start leaves no engine behind, so there is nothing to end with Gterm here.
    EXPECT_FALSE(user.engine);
    std::filesystem::remove(broken);
}

}  // namespace gramchktest
