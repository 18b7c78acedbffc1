// English to Japanese where a word-by-word gloss turns the meaning round:
// letters the text lost inside a name, denied clauses, and numbers whose
// words around them say what they count. Tables by kind; each case names
// the text the translation must hold and, where a wrong reading is known,
// what it must not hold. Random sentences then check that no character
// comes out that neither the source nor the dictionary's equivalents of its
// words hold, and that every number of the source reaches the translation.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <random>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "components/mtbridge/gloss/glossDictionary.h"
#include "components/mtbridge/gloss/glossEnglishClosedClass.h"
#include "components/mtbridge/gloss/glossEnglishMorphology.h"
#include "components/mtbridge/gloss/glossLexicon.h"
#include "components/mtbridge/gloss/glossUtf8Translator.h"
#include "platform/codePage.h"

namespace english_meaning {

using Case = testsupport::DglossMeaningCase;

// Passes 0 as the direction, the same number the random tests below give their translator, so a
// table and a random sentence go through the engine the same way. The kind is the label the table
// is run under.
void RunKind(const char* kind, std::span<const Case> cases) {
    testsupport::RunMeaningKind(0, kind, cases);
}

// A "?" or geta mark where Shift-JIS had no letter belongs to its word: the
// name stays as written, its pieces are never looked up ("ren" is 仞).
constexpr Case kLostLetters[] = {
    {"(e.g. Mr. S?ren ?berg)", "S?ren ?berg氏", "仞"},
    {"Mr. S〓ren came.", "S〓ren氏", "仞"},
    {"We met Bj?rk in Oslo.", "Bj?rk"},
    {"Send it to M?ller today.", "M?ller"},
    {"Ask Fran?ois about it.", "Fran?ois"},
    {"She lives in Z?rich.", "Z?rich", "金持ち"},
    {"Call Jos? now.", "Jos?"},
    {"Send it to Ms. Dvo??k.", "Dvo??k"},
    {"Is it ready?", "か？"},
};

// The last row is the counterweight: a "?" that closes the sentence must still be read as a
// question and come out as か？, so a mark may be taken for a lost letter inside or at the end of a
// name but not here.
TEST(EnglishMeaning, LettersTheTextLostStayInTheirName) {
    RunKind("lost letters", kLostLetters);
}

// A clause denied from its subject or object, by "fail to", or by "not"
// with "any", stays denied.
constexpr Case kNegations[] = {
    {"Neither party's total liability shall exceed 150%.", "ない。", "party's"},
    {"No employee may leave early.", "ない。"},
    {"Nobody came.", "誰も来なかった。", "もも"},
    {"None of the guests came.", "いずれも来なかった。", "もも"},
    {"None of the files were lost.", "いずれも", "もも"},
    {"Nothing was lost.", "何も", "もも"},
    {"He never called.", "なかった。"},
    {"She did not buy any bread.", "買わなかった。", "何分"},
    {"The tenant failed to pay the rent.", "払わなかった。", "しくじ"},
    {"The supplier fails to deliver the goods.", "ない。"},
    {"Neither the buyer nor the seller may assign this contract.", "買手も売り手も"},
    {"Neither the buyer nor the seller may assign this contract.", "ない。"},
    {"We have no spare parts.", "ない。"},
    {"The seller shall not be liable for any loss.", "ない。", "何分"},
};

// Most rows ask for ない。 or なかった。 with the full stop, which ties the denial to the end of the
// sentence, where Japanese puts it. A ない somewhere in the middle would not satisfy them. The
// banned 何分 and もも are wrong readings of "any" and of the words of denial.
TEST(EnglishMeaning, ADeniedClauseStaysDenied) {
    RunKind("negations", kNegations);
}

// An owner is said with の; a contraction is no owner.
constexpr Case kOwners[] = {
    {"The buyer's rights remain.", "買手の", "buyer's"},
    {"The company's office closed.", "会社の事務所"},
    {"The parties' duties end.", "の業務", "parties'"},
    {"It's late.", "It's"},
};

TEST(EnglishMeaning, AnOwnerIsSaidWithNo) {
    RunKind("owners", kOwners);
}

// Numbers said by what they count, a row per kind. An en dash comes as the
// store holds it, a hyphen, or as a conversion loses it, "?".
constexpr Case kDivisions[] = {
    {"Read Chapter IV first.", "第4章"},        {"Part II covers the theory.", "第2部"},
    {"See Volume III for details.", "第3巻"},   {"Chapter XII ends the book.", "第12章"},
    {"Section 4 explains the rules.", "第4節"}, {"Article 9 forbids war.", "第9条"},
    {"Clause 7(a) applies.", "第7条(a)"},       {"See Section 3(2) now.", "第3節(2)"},
    {"Article 14(c) is void.", "第14条(c)"},    {"Clause 9 ends it.", "第9条"},
    {"Read chapter 7 tonight.", "第7章"},       {"Vol. 2 was printed in 1990.", "第2巻"},
    {"I saw Part I yesterday.", "第1部"},
};
// The noun after the ordinal picks the counter: 3階 for a floor, 5日目 for a day, 2位 for a place.
// With no noun the rest of the clause decides, so "on the 21st" is a date, 21日, while "finished
// 5th" is a rank, 5位 and not 5日. A source that needs two texts checked stands in two rows.
constexpr Case kOrdinals[] = {
    {"It is on the 3rd floor.", "3階", "3rd"},
    {"We met on the 5th day.", "5日目"},
    {"She finished in 2nd place.", "2位"},
    {"This is the 21st century.", "21世紀"},
    {"It is the 4th time.", "4回目"},
    {"It is the 3rd edition.", "第3版"},
    {"He was the 22nd guest.", "第22", "22nd"},
    {"The sale ends on the 21st.", "21日"},
    {"Wait until the 15th.", "15日"},
    {"Pay by the 25th of the month.", "25日"},
    {"She finished 5th.", "5位", "5日"},
    {"He finished 3rd in the race.", "3位"},
    {"Our team came fourth.", "4位", "第4"},
    {"The school ranked 12th in the state.", "12位"},
    {"She ended fifth overall.", "5位"},
    {"It moved from the 3rd to the 10th.", "3日から"},
    {"It moved from the 3rd to the 10th.", "10日"},
};
// An age takes 歳 and must not turn into a span of time, 年間. Months have their own form, 生後3か月. A
// number in words comes out in digits, "ten" as 10歳, and a span of ages names its unit once,
// 6～12歳.
constexpr Case kAges[] = {
    {"A 5-year-old boy came.", "5歳の", "年間"},
    {"She is a 30-year-old engineer.", "30歳の", "年間"},
    {"The 3-month-old baby slept.", "生後3か月の"},
    {"My son is 7 years old.", "7歳"},
    {"He is ten years old.", "10歳", "年間"},
    {"He died at the age of 80.", "80歳"},
    {"Children aged 6 to 12 may join.", "6～12歳"},
};
// "Times" and "twice" have two readings. Before "as" or a comparative they multiply, 3倍; before a
// period, as in "twice a week", they count occasions, 2回. "Three times after lunch" keeps a
// following word that is neither from being taken for a comparison. 断食 is "fast" read as going
// without food.
constexpr Case kMultiples[] = {
    {"It runs three times as fast.", "3倍", "断食"},
    {"It runs three times as fast.", "3倍早く走る", "を"},
    {"It is twice as large.", "2倍", "2回"},
    {"The new one is 10 times faster.", "10倍"},
    {"Prices are 2.5 times higher.", "2.5倍"},
    {"Call me three times a day.", "3回", "倍"},
    {"Rinse the filter twice a week.", "2回", "倍"},
    {"He called three times after lunch.", "3回", "倍"},
};
// The half moves behind the unit, whether English puts it after the unit or before: "an hour and a
// half" is 1時間半 and "two and a half hours" is 2時間半. "Half an hour" has no whole number to lean on
// and is worked out as 30分.
constexpr Case kHalves[] = {
    {"It took an hour and a half.", "1時間半"}, {"Wait two and a half hours.", "2時間半"},
    {"It lasts 3 and a half days.", "3日半"},   {"It took a year and a half.", "1年半"},
    {"It takes half an hour.", "30分"},         {"Boil it for a minute and a half.", "1分半"},
};
// The word of approximation goes straight before the digits and the unit after them, so "approx.
// $40" must move its sign behind the number to give 約40ドル. "Some" before a number belongs here too
// and is not a quantity of its own.
constexpr Case kApproximations[] = {
    {"It costs roughly 300 dollars.", "約300ドル"}, {"Around 50 people came.", "約50人"},
    {"Nearly 40 people left.", "ほぼ40人"},         {"Some 200 guests attended.", "約200"},
    {"It costs approx. $40.", "約40ドル"},          {"It takes about 3 hours.", "約3時間"},
};
// The abbreviation stands before the number in English, but ページ follows it while 図 comes first.
// "Pp. 3-5" and "pages 3 to 7" must end in the same form, 3～5ページ and 3～7ページ. The banned 無花果 is the
// fruit.
constexpr Case kReferences[] = {
    {"See pp. 3-5.", "3～5ページ", "ＰＰ"},
    {"See p. 12.", "12ページ"},
    {"Read pages 10-20.", "10～20ページ"},
    {"See fig. 3.", "図3", "無花果"},
    {"See page 7.", "7ページ"},
    {"Read pages 40 to 52 first.", "40～52ページ"},
    {"Copy pages 3 to 7.", "3～7ページ"},
};
// Japanese says the denominator first, so "three quarters" is 4分の3 and "1 in 5" is 5分の1. Two rows
// guard against reading too much as a fraction: "the second quarter" is a part of a year, and "5
// in 2020" is a count followed by a year.
constexpr Case kFractions[] = {
    {"A quarter of the staff left.", "4分の1"},
    {"Two thirds of the votes were counted.", "3分の2"},
    {"Half of the team agreed.", "半分"},
    {"Three quarters of the land is forest.", "4分の3"},
    {"One third of the budget went to rent.", "3分の1"},
    {"Sales fell in the second quarter.", "四半期", "分の"},
    {"Only 1 in 5 seeds grew.", "5分の1"},
    {"One in ten users pays.", "10分の1"},
    {"They sold 5 in 2020.", "2020", "分の"},
};
// Whether the limit itself is included must survive: "at most 10" is 以下, which takes in 10, while
// "more than 20" is 超 and "under 3" is 未満, which leave their number out. "No more than 5" contains
// the words of 超 but must not be said with it. A unit goes between number and bound, 5分未満.
constexpr Case kBounds[] = {
    {"Bags may weigh at most 10 kilograms.", "10キログラム以下"},
    {"Groups of more than 20 pay less.", "20超"},
    {"Kids under 3 fly free.", "3未満"},
    {"It takes less than 5 minutes.", "5分未満"},
    {"Over 300 people came.", "300人超"},
    {"Up to 4 users may log in.", "4まで"},
    {"We need no more than 5 chairs.", "5", "5超"},
    {"It costs about 40 dollars.", "約40ドル"},
};
// People take the counter 人, which bottles and computers must not get. In "1 in 4 applicants" the
// number next to the noun belongs to a ratio, so 4分の1 is wanted and 1人 would be wrong.
constexpr Case kPeopleCounted[] = {
    {"The firm hired 30 engineers.", "30人の技師"},
    {"We interviewed 8 applicants.", "8人の応募者"},
    {"The bus carried 40 passengers.", "40人の乗客"},
    {"The plant has 250 employees.", "250人の"},
    {"About 600 respondents agreed.", "約600人の"},
    {"Each box holds 24 bottles.", "24", "24人"},
    {"We bought 3 computers.", "3", "3人"},
    {"Only 1 in 4 applicants passed.", "4分の1", "1人"},
};
// The adjective after the measure becomes a noun before it, "2 meters wide" to 幅2メートル. "Deep"
// depends on the thing measured: a shelf goes back, 奥行き, and a pool goes down, 深さ.
constexpr Case kDimensions[] = {
    {"The shelf is 2 meters wide and 40 centimeters deep.", "幅2メートル"},
    {"The shelf is 2 meters wide and 40 centimeters deep.", "奥行き40センチ"},
    {"The desk is 2 meters long.", "長さ2メートル"},
    {"The wall is 3 meters high.", "高さ3メートル"},
    {"The board is 5 cm thick.", "厚さ5cm"},
    {"The pool is 2 meters deep.", "深さ2メートル"},
    {"The road is 5 meters wide.", "幅5メートル"},
};
// A hyphen between two numbers becomes ～, but the same hyphen in a telephone number has to stay,
// so the two telephone rows limit how eagerly a range is recognised. In "$10-$20" the currency is
// said once, after the second number.
constexpr Case kRanges[] = {
    {"We need 10-15 servers.", "10～15"}, {"Ages 18-25 may apply.", "18～25"},
    {"Wait 5 to 10 minutes.", "5～10分"}, {"Dial 1-800-555-0199 now.", "1-800-555-0199"},
    {"Call 555-0123 now.", "555-0123"},   {"It costs $10-$20.", "10～20ドル"},
    {"We need 10–15 servers.", "10～15"},  // the en dash read as "?"
};
// These are strings to be copied and not read: the "x" of a version is no word to look up, and the
// plus sign, brackets and spaces of a telephone number must come through unchanged.
constexpr Case kWritten[] = {
    {"Install 7.9.x now.", "7.9.x", "ばってん"},
    {"Use version 2.x today.", "2.x", "ばってん"},
    {"Call +1 (555) 010-7788 now.", "+1 (555) 010-7788"},
    {"Call +44 20 7946 0958 today.", "+44 20 7946 0958"},
};

// A table is checked through its call here, so a new one needs its own line with a label that
// tells it from the others.
TEST(EnglishMeaning, NumbersAreSaidByWhatTheyCount) {
    RunKind("divisions", kDivisions);
    RunKind("ordinals", kOrdinals);
    RunKind("ages", kAges);
    RunKind("multiples", kMultiples);
    RunKind("halves", kHalves);
    RunKind("approximations", kApproximations);
    RunKind("references", kReferences);
    RunKind("fractions", kFractions);
    RunKind("bounds", kBounds);
    RunKind("people counted", kPeopleCounted);
    RunKind("dimensions", kDimensions);
    RunKind("ranges", kRanges);
    RunKind("versions and telephone numbers", kWritten);
}

// A clause's verb by its sense and tense: an irregular past before the
// verb of the same spelling, a past spelt as its base after one subject,
// and "leave" by what is left.
constexpr Case kVerbs[] = {
    {"She left her keys.", "置き忘れた", "出た"},
    {"I left my bag on the train.", "置き忘れた"},
    {"He left the office at five.", "出た"},
    {"She left early.", "出た"},
    {"I saw the film.", "見た", "挽"},
    {"The price fell.", "落ちた", "倒"},
    {"They found the key.", "見つけた"},
    {"He read the book.", "読んだ"},
    {"He put the box down.", "置いた"},
    {"They leave at noon.", "出る"},
    {"Leave now.", "出る", "帰休"},
};

// Pairs of rows pull against each other: keys or a bag are left behind, 置き忘れた, while an office is
// left by going out, 出た. "Read" and "put" look the same in both tenses, and after "he" the missing
// -s shows that they are past.
TEST(EnglishMeaning, AVerbIsGlossedByTheSenseAndTenseOfItsClause) {
    RunKind("verbs", kVerbs);
}

// The characters of a UTF-8 text, each as its UTF-8 bytes.
std::vector<std::string> Characters(std::string_view utf8) {
    std::vector<std::string> out;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells the length: あ starts with 0xE3, which is below 0xF0, so three bytes
        // are taken. The text must be well-formed UTF-8, since a stray continuation byte would be
        // counted as the start of a two-byte character.
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.emplace_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

bool IsHiragana(std::string_view ch) {
    // Comparing bytes works because UTF-8 keeps the order of the code points and both ends of the
    // range are three bytes long. Katakana and the long mark ー lie above the range and do not
    // pass.
    return ch.size() == 3 && ch >= "ぁ" && ch <= "ゖ";
}

// Random sentences of dictionary words, names that lost letters to a "?" or
// a geta mark, and Japanese text (half-width katakana too, single bytes),
// which comes through whole: every character of the translation other
// than kana endings and punctuation is the source's or stands in an
// equivalent the dictionary or the engine's own words give a word of it.
TEST(EnglishMeaning, NoCharacterComesFromNeitherTheSourceNorTheDictionary) {
    testsupport::CglossUtf8Translator ej(0);
    ASSERT_TRUE(ej.Started());
    std::string error;
    const auto dictionary =
        gloss::CglossDictionary::Shared(TOLVANE_STAGE_DIR "/common/dic/edict.gdx", &error);
    // The null test comes first so that WaitLoaded is not called through an empty pointer, and the
    // wait ends before the lexicon is built and asked for equivalents.
    ASSERT_TRUE(dictionary != nullptr && dictionary->WaitLoaded(&error)) << error;
    const gloss::CglossLexicon lexicon(*dictionary);
    // The sentences draw from this same list that fills the allowed set, so a word added here is
    // covered on both sides.
    static constexpr std::string_view kWords[] = {
        "report", "contract", "party",  "office", "window", "price", "sent", "signed",
        "opened", "read",     "closed", "today",  "the",    "a",     "to",   "in",
        "from",   "with",     "we",     "she",    "they",   "and"};
    static constexpr std::string_view kLetters[] = {"?", "〓"};
    static constexpr std::string_view kJapanese[] = {"東京", "データ", "ｶﾀｶﾅ", "の", "会議室"};
    // One set serves all sentences: a character from the equivalents of one word is accepted in a
    // sentence without that word. The test therefore finds characters from outside the vocabulary,
    // not one listed word said as another.
    std::set<std::string> allowed;
    for (std::string_view word : kWords) {
        // Equivalents are looked up under the base forms, because an inflected word such as "sent"
        // gets its Japanese from its verb.
        for (const gloss::CglossLemma& lemma : gloss::EnglishLemmas(word)) {
            for (const gloss::CglossCandidate& c : lexicon.JapaneseFor(lemma.base, 0xFFFF, 1000)) {
                // The lexicon's text is turned from Shift-JIS into UTF-8 before it is split, so
                // that its characters compare equal to those of the translation.
                for (std::string& ch : Characters(plat::Utf8FromSjis(c.text))) {
                    allowed.insert(std::move(ch));
                }
            }
        }
    }
    // Words such as "we", "the", "from" and "and" can be said from the engine's own tables, so
    // their characters are allowed as well. These tables are split without conversion.
    for (auto table : {std::span<const gloss::CClosedJapanese>(gloss::kJapanesePronouns),
                       std::span<const gloss::CClosedJapanese>(gloss::kJapaneseDeterminers),
                       std::span<const gloss::CClosedJapanese>(gloss::kJapanesePrepositions),
                       std::span<const gloss::CClosedJapanese>(gloss::kJapaneseConjunctions)}) {
        for (const auto& [english, japanese] : table) {
            for (std::string& ch : Characters(japanese)) {
                allowed.insert(std::move(ch));
            }
        }
    }
    // The fixed seed repeats the same sentences from run to run with the same standard library, so
    // a failure can be reproduced.
    std::mt19937 random(111);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    constexpr int kSentences = 300;
    int failed = 0;
    for (int n = 0; n < kSentences; ++n) {
        std::string sentence;
        // Three to eight pieces, since pick(6) gives 0 to 5.
        for (size_t k = 3 + pick(6); k > 0; --k) {
            std::string piece;
            // Cases 0 and 1 take a quarter of the draws each, and the default takes 2 and 3, so
            // about half the pieces are dictionary words.
            switch (pick(4)) {
                case 0: {  // a name that lost a letter: "S?ren", "〓berg"
                    static constexpr std::string_view kStems[] = {"ren", "berg", "ller", "rich",
                                                                  "ois", "son",  "da"};
                    const std::string_view lost = kLetters[pick(2)];
                    const std::string stem(kStems[pick(7)]);
                    // The mark either opens the name or follows a random capital. It is joined as
                    // a string because 〓 takes several bytes.
                    piece = pick(2) == 0 ? std::string(lost) + stem
                                         : std::string(1, static_cast<char>('A' + pick(26))) +
                                               std::string(lost) + stem;
                    break;
                }
                case 1:
                    // The 5 is the size of kJapanese, as 2 and 7 above are the sizes of their
                    // arrays; a longer array needs its number raised or the new entries are not
                    // drawn.
                    piece = kJapanese[pick(5)];
                    break;
                default:
                    piece = kWords[pick(std::size(kWords))];
                    break;
            }
            sentence += (sentence.empty() ? "" : " ") + piece;
        }
        sentence += pick(2) == 0 ? "." : "";
        const std::string out = ej.Translate(sentence);
        for (std::string_view japanese : kJapanese) {
            // A Japanese piece must come out in one run. Finding its characters scattered would
            // not do, which the character check below could not tell.
            if (sentence.find(japanese) != std::string::npos &&
                out.find(japanese) == std::string::npos) {
                ++failed;
                ADD_FAILURE() << sentence << " -> " << out << " loses " << japanese;
            }
        }
        const std::vector<std::string> source = Characters(sentence);
        const std::set<std::string> own(source.begin(), source.end());
        std::string strangers;
        for (const std::string& ch : Characters(out)) {
            // ASCII passes by its length of one byte. Beyond hiragana and the three marks, a
            // character needs to be in this sentence or in the allowed set, so a kanji from a
            // looked-up fragment of a name shows up here.
            if (ch.size() > 1 && !IsHiragana(ch) && ch != "。" && ch != "、" && ch != "？" &&
                !own.contains(ch) && !allowed.contains(ch)) {
                strangers += ch;
            }
        }
        if (!strangers.empty()) {
            ++failed;
            ADD_FAILURE() << sentence << " -> " << out << " holds " << strangers;
        }
    }
    std::printf("no stranger characters: %d of %d sentences hold\n", kSentences - failed,
                kSentences);
}

}  // namespace english_meaning

namespace english_meaning {

// Random sentences with a number in one of the contexts above, its words
// or digits: the number's value reaches the translation in digits.
TEST(EnglishMeaning, EveryNumberInContextReachesTheTranslation) {
    testsupport::CglossUtf8Translator ej(0);
    ASSERT_TRUE(ej.Started());
    static constexpr std::string_view kRomans[] = {"I",    "II", "III", "IV", "V",   "VI",   "VII",
                                                   "VIII", "IX", "X",   "XI", "XII", "XIII", "XIV"};
    static constexpr std::string_view kWords[] = {"one", "two",   "three", "four", "five",
                                                  "six", "seven", "eight", "nine", "ten"};
    static constexpr std::string_view kSuffixes[] = {"th", "st", "nd", "rd"};
    // A frame must contain "{}": without it the find below gives npos and replace throws.
    static constexpr std::string_view kFrames[] = {"We read {} today.", "{} was closed.",
                                                   "They said {} again.", "It is {}."};
    std::mt19937 random(3);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    constexpr int kSentences = 300;
    int failed = 0;
    for (int k = 0; k < kSentences; ++k) {
        const int n = 1 + pick(14);
        const std::string digits = std::to_string(n);
        // m lies 1 to 20 above n, so a range such as "14-15" or "14-34" always rises.
        const int m = n + 1 + pick(20);
        // This rule is enough up to 14, where 11 to 14 take "th"; from 21 on the last digit would
        // have to be looked at.
        const std::string suffix(n == 1 ? "st" : n == 2 ? "nd" : n == 3 ? "rd" : kSuffixes[0]);
        std::string filler;
        // The numbers the translation must show; the two range cases add their upper end.
        std::vector<int> values{n};
        switch (pick(9)) {
            case 0:
                filler = "Chapter " + std::string(kRomans[static_cast<size_t>(n - 1)]);
                break;
            case 1:
                filler = "the " + digits + suffix + (pick(2) == 0 ? " floor" : " day");
                break;
            case 2:
                filler = "a " + digits + "-year-old";
                break;
            case 3:
                // Numbers up to ten are spelt out and larger ones stay in digits, yet the check
                // asks for digits either way: "three times as fast" has to yield a 3.
                filler = (n <= 10 ? std::string(kWords[static_cast<size_t>(n - 1)]) : digits) +
                         " times as fast";
                break;
            case 4:
                filler = (n <= 10 ? std::string(kWords[static_cast<size_t>(n - 1)]) : digits) +
                         " and a half hours";
                break;
            case 5:
                filler = "roughly " + digits + " dollars";
                break;
            case 6:
                filler = "pp. " + digits + "-" + std::to_string(m);
                values.push_back(m);
                break;
            case 7:
                filler = digits + "-" + std::to_string(m) + " servers";
                values.push_back(m);
                break;
            default:
                filler = "Part " + digits;
                break;
        }
        std::string sentence(kFrames[static_cast<size_t>(pick(4))]);
        sentence.replace(sentence.find("{}"), 2, filler);
        const std::string out = ej.Translate(sentence);
        std::string missing;
        for (int value : values) {
            const std::string want = std::to_string(value);
            bool found = false;
            for (size_t at = out.find(want); at != std::string::npos && !found;
                 at = out.find(want, at + 1)) {
                // The number must stand alone, with no digit on either side. Looking for 1 in 第14章
                // finds the 1 but sees the 4 after it, so the search goes on from the next byte.
                // The casts keep the bytes of Japanese characters within what isdigit accepts.
                found = (at == 0 || std::isdigit(static_cast<unsigned char>(out[at - 1])) == 0) &&
                        (at + want.size() == out.size() ||
                         std::isdigit(static_cast<unsigned char>(out[at + want.size()])) == 0);
            }
            missing += found ? "" : " " + want;
        }
        if (!missing.empty()) {
            ++failed;
            ADD_FAILURE() << sentence << " -> " << out << " lacks" << missing;
        }
    }
    std::printf("numbers in context: %d of %d sentences hold\n", kSentences - failed, kSentences);
}

}  // namespace english_meaning
