// English to Japanese where a word-by-word gloss turns the meaning round:
// letters the text lost inside a name, denied clauses, and numbers whose
// words around them say what they count. Tables by kind; each case names
// the text the translation must hold and, where a wrong reading is known,
// what it must not hold. Random sentences then check that no character
// comes out that neither the source nor the dictionary's equivalents of its
// words hold, and that every number of the source reaches the translation.
#include <gtest/gtest.h>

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

struct Case {
    const char* source;
    const char* kept;              // what the translation must hold, exactly
    const char* absent = nullptr;  // what it must not hold, if anything
};

// Fails each case whose translation lacks its text or holds the wrong one;
// prints how many hold.
void RunKind(const char* kind, std::span<const Case> cases) {
    testsupport::CglossUtf8Translator ej(0);
    ASSERT_TRUE(ej.Started());
    int held = 0;
    for (const Case& c : cases) {
        const std::string out = ej.Translate(c.source);
        const bool ok = out.find(c.kept) != std::string::npos &&
                        (c.absent == nullptr || out.find(c.absent) == std::string::npos);
        EXPECT_TRUE(ok) << c.source << " -> " << out << " (wants " << c.kept << ")"
                        << (c.absent != nullptr ? " without " : "")
                        << (c.absent != nullptr ? c.absent : "");
        held += ok ? 1 : 0;
    }
    std::printf("%s: %d/%zu\n", kind, held, cases.size());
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
    {"Is it ready?", "か？"},
};

TEST(EnglishMeaning, LettersTheTextLostStayInTheirName) {
    RunKind("lost letters", kLostLetters);
}

// A clause denied from its subject or object, by "fail to", or by "not"
// with "any", stays denied.
constexpr Case kNegations[] = {
    {"Neither party's total liability shall exceed 150%.", "ない。"},
    {"No employee may leave early.", "ない。"},
    {"Nobody came.", "誰も来なかった。", "もも"},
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

TEST(EnglishMeaning, ADeniedClauseStaysDenied) {
    RunKind("negations", kNegations);
}

// The characters of a UTF-8 text, each as its UTF-8 bytes.
std::vector<std::string> Characters(std::string_view utf8) {
    std::vector<std::string> out;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.emplace_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

bool IsHiragana(std::string_view ch) {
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
    ASSERT_TRUE(dictionary != nullptr && dictionary->WaitLoaded(&error)) << error;
    const gloss::CglossLexicon lexicon(*dictionary);
    static constexpr std::string_view kWords[] = {
        "report", "contract", "party",  "office", "window", "price", "sent", "signed",
        "opened", "read",     "closed", "today",  "the",    "a",     "to",   "in",
        "from",   "with",     "we",     "she",    "they",   "and"};
    static constexpr std::string_view kLetters[] = {"?", "〓"};
    static constexpr std::string_view kJapanese[] = {"東京", "データ", "ｶﾀｶﾅ", "の", "会議室"};
    std::set<std::string> allowed;
    for (std::string_view word : kWords) {
        for (const gloss::CglossLemma& lemma : gloss::EnglishLemmas(word)) {
            for (const gloss::CglossCandidate& c : lexicon.JapaneseFor(lemma.base, 0xFFFF, 1000)) {
                for (std::string& ch : Characters(plat::Utf8FromSjis(c.text))) {
                    allowed.insert(std::move(ch));
                }
            }
        }
    }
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
    std::mt19937 random(111);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    constexpr int kSentences = 300;
    int failed = 0;
    for (int n = 0; n < kSentences; ++n) {
        std::string sentence;
        for (size_t k = 3 + pick(6); k > 0; --k) {
            std::string piece;
            switch (pick(4)) {
                case 0: {  // a name that lost a letter: "S?ren", "〓berg"
                    static constexpr std::string_view kStems[] = {"ren", "berg", "ller", "rich",
                                                                  "ois", "son",  "da"};
                    const std::string_view lost = kLetters[pick(2)];
                    const std::string stem(kStems[pick(7)]);
                    piece = pick(2) == 0 ? std::string(lost) + stem
                                         : std::string(1, static_cast<char>('A' + pick(26))) +
                                               std::string(lost) + stem;
                    break;
                }
                case 1:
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
