// The glossing engine on the dictionary the build stages.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/modules/tool/tdDataJe.h"
#include "components/mtbridge/gloss/glossAlignment.h"
#include "components/mtbridge/gloss/glossDictionary.h"
#include "components/mtbridge/gloss/glossPos.h"
#include "components/mtbridge/gloss/glossUserDict.h"
#include "components/mtbridge/gloss/glossUtf8Translator.h"
#include "components/mtbridge/mtBridgeGlossConnection.h"
#include "components/mtbridge/mtBridgeGlossEngine.h"
#include "components/mtbridge/mtBridgeManage.h"
#include "components/mtbridge/mtBridgeResultCode.h"
#include "platform/codePage.h"
#include "platform/sjisChar.h"
#include "support/countingCompletionSink.h"
#include "support/queuedCommandPoster.h"
#include "support/tempDir.h"

namespace {

using namespace std::chrono_literals;

struct Engine {
    explicit Engine(int direction) : engine(direction) {
        started = engine.Start(TOLVANE_STAGE_DIR "/");
        connection = engine.Open(nullptr, &poster);
    }
    // Translates at once (no completion sink): text and information bytes.
    std::string Translate(std::string_view source, CmtBridgeParam* result = nullptr) {
        CmtBridgeParam block;
        block.SetTranslateOriginalText(0, source);
        EXPECT_EQ(connection->Request(eRequestTypeTranslate, &block), 1);
        CmtBridgeParam local;
        CmtBridgeParam& out = result != nullptr ? *result : local;
        EXPECT_EQ(connection->Request(eRequestTypeTranslateResult, &out), 1);
        return out.GetTranslateText();
    }
    // Loads the translation of source as the pair asked about.
    void LoadPair(std::string_view source) {
        CmtBridgeParam result;
        Translate(source, &result);
        CmtBridgeParam pair;
        pair.SetEquivText(source, result.GetTranslateText());
        pair.SetEquivTranslateInfo(result.GetTranslateInfoBytes().data(),
                                   result.GetTranslateInfoLength());
        ASSERT_EQ(connection->Request(eRequestTypeSetEquiv, &pair), 1);
    }
    CmtBridgeParam Equiv(int side, int position) {
        CmtBridgeParam block;
        block.SetEquivWhichStart(side, position);
        connection->Request(eRequestTypeGetEquiv, &block);
        return block;
    }
    CmtBridgeDataWordList List(int type, int word) {
        CmtBridgeParam block;
        block.SetWord(word, 0);
        EXPECT_EQ(connection->Request(type, &block), 1);
        return block.GetWordList();
    }
    // Request 8 with a translation rule: 1 when taken.
    int Define(std::string_view headword, std::string_view value, std::string_view translation,
               std::string_view code = "DEFINE") {
        CmtBridgeParam block;
        block.SetAttributeModeTranSpec(headword, code, value, translation);
        return connection->Request(eRequestTypeSetTranSpec, &block);
    }
    int SendDicts(const CmtBridgeDataDictList& list) {
        CmtBridgeParam block;
        block.SetDictList(list);
        return connection->Request(eRequestTypeSetDictList, &block);
    }

    QueuedCommandPoster poster;
    // What asynchronous translations complete to.
    std::shared_ptr<CountingCompletionSink> sink = std::make_shared<CountingCompletionSink>();
    CmtBridgeGlossEngine engine;
    bool started = false;
    std::unique_ptr<CmtBridgeBase> connection;
};

// A user dictionary at path (without its extension, which says the
// direction) holding nouns: pairs of a UTF-8 headword and its equivalent.
void MakeUserDict(const std::string& path,
                  std::initializer_list<std::pair<const char*, const char*>> nouns,
                  const char* extension = ".jdc") {
    gloss::CglossUserDict dict;
    ASSERT_EQ(dict.Open(path + extension, true, 2, true), 0);
    for (const auto& [headword, equivalent] : nouns) {
        ASSERT_EQ(dict.Put(plat::Sjis(headword), plat::Sjis(equivalent), 0x10), 0);
    }
}

CmtBridgeDataDict Dict(const std::string& path, int kind, int id) {
    CmtBridgeDataDict d;
    d.SetPathName(path);
    d.SetKind(kind);
    d.SetID(id);
    d.SetUsed(true);
    d.SetDictName("mine");
    return d;
}

TEST(GlossEngine, TranslatesJapaneseWordByWordInEnglishOrder) {
    Engine je(1);
    ASSERT_TRUE(je.started) << je.engine.GetError();
    const std::pair<const char*, const char*> cases[] = {
        {"私は本を読みました。", "I read a book."},  // は/を: subject, verb, object
        {"猫が魚を食べた。", "The cat ate fish."},   // が; past from た
        {"彼女は手紙を書かなかった。", "She did not write a letter."},  // negation
        {"私は新しい車を買いたい。", "I want to buy a new car."},       // たい
        {"これは私の本です。", "This is my book."},                     // copula, possessive
        {"東京の天気はいい。", "The weather of Tokyo is good."},        // "A の B" -> "B of A"
        {"子供たちは公園で遊んでいます。", "The children play at the park."},  // で; ている joins
    };
    for (const auto& [japanese, english] : cases) {
        EXPECT_EQ(je.Translate(plat::Sjis(japanese)), english) << japanese;
    }
}

// A noun with する says the verb of its sense, or that it is carried out;
// a sense that only describes a word never stands in a translation, and a
// suffix the dictionary translates keeps its word.
TEST(GlossEngine, NoDictionaryNoteOrMadeUpWordReachesATranslation) {
    testsupport::CglossUtf8Translator je(1);
    ASSERT_TRUE(je.Started());
    const struct {
        const char* source;
        const char* kept;
        const char* absent;
    } kCases[] = {
        {"彼は計画を中止した。", "suspended", "suspensioned"},
        {"新しい装置を導入した。", "Introduced", "Introductioned"},
        {"昨日残業した。", "Carried out overtime", "Overtimed"},
        {"昨日帰国した。", "Returned to one's country", "Carried out"},
        {"台が壊れた。", "", "counter for"},
        {"毎朝駅まで歩く。", "station", ""},
        {"彼は会議中です。", "meeting", "medium"},
    };
    for (const auto& c : kCases) {
        const std::string out = je.Translate(c.source);
        EXPECT_NE(out.find(c.kept), std::string::npos) << c.source << " -> " << out;
        EXPECT_TRUE(*c.absent == '\0' || out.find(c.absent) == std::string::npos)
            << c.source << " -> " << out;
    }
}

TEST(GlossEngine, TranslatesEnglishWithParticlesAndTheVerbLast) {
    Engine ej(0);
    ASSERT_TRUE(ej.started) << ej.engine.GetError();
    const std::pair<const char*, const char*> cases[] = {
        {"I read the book.", "私は本を読む。"},
        {"They did not buy the house.", "彼らは家を買わなかった。"},  // did not -> 買わなかった
        // A contraction is the be form or auxiliary it shortens, and denies.
        {"They didn't buy the house.", "彼らは家を買わなかった。"},
        {"The door wasn't open.", "戸は開かなかった。"},
        {"I cannot read the book.", "私は本を読まない。"},
        {"She can't read the book.", "彼女は本を読まない。"},
        {"The cat ate the fish.", "猫は魚を食べた。"},  // irregular past, ichidan past form
        // Common words over correct but unusual ones: no register-marked
        // sense (喰う "(male)"), no rare kanji (云う, 聴く), the plain word of
        // our own table (知る), kana for words usually written so (わかる).
        {"She drinks water.", "彼女は水を飲む。"},
        {"He wrote a letter.", "彼は手紙を書いた。"},
        {"I hear the music.", "私は音楽を聞く。"},
        {"We know the answer.", "私たちは答えを知る。"},
        {"The child plays in the park.", "子供は公園で遊ぶ。"},
        {"I understand the question.", "私は質問をわかる。"},
        {"The teacher reads the book in the house.", "先生は家で本を読む。"},
        {"They sing.", "彼らは歌う。"},
        {"I bought a table and a computer.", "私はテーブルとコンピュータを買った。"},
        // Adverbs stand before the verb, never before a case particle.
        {"The pressure rose quickly.", "圧力は速く上がった。"},
        {"The operator quickly opened the valve.", "オペレーターは弁を速く開いた。"},
        {"He opened the valve slowly.", "彼は弁をゆっくり開いた。"},
        {"He read the book very carefully.", "彼は本を非常に注意深く読んだ。"},
    };
    for (const auto& [english, japanese] : cases) {
        EXPECT_EQ(plat::Utf8FromSjis(ej.Translate(english)), japanese) << english;
    }
}

// Numbers, amounts, percentages, dates and times keep their value in the
// target's usual form; abbreviations come from a table or stay as written,
// and so do names inside a sentence.
TEST(GlossEngine, NumbersDatesAndAbbreviationsPassThroughInBothDirections) {
    Engine ej(0);
    ASSERT_TRUE(ej.started) << ej.engine.GetError();
    const std::pair<const char*, const char*> english[] = {
        {"It is 14.5.", "それは14.5だ。"},
        {"It is 2.3.", "それは2.3だ。"},
        {"It is 1,200.", "それは1,200だ。"},
        {"It is $1.2 million.", "それは120万ドルだ。"},
        {"It is 35%.", "それは35%だ。"},
        {"It is March 3, 2024.", "それは2024年3月3日だ。"},
        {"It is 3:30 p.m.", "それは午後3時30分だ。"},
        {"He is Dr. Smith.", "彼はSmith博士だ。"},
        {"It is big, i.e. large.", "それは大きい、すなわち大だ。"},
        {"It is big, e.g. large.", "それは大きい、例えば大だ。"},
        {"It is the U.N.", "それはU.N.だ。"},
        {"It is 123456789012345678901234567890.", "それは123456789012345678901234567890だ。"},
    };
    for (const auto& [source, japanese] : english) {
        EXPECT_EQ(plat::Utf8FromSjis(ej.Translate(source)), japanese) << source;
    }
    Engine je(1);
    ASSERT_TRUE(je.started) << je.engine.GetError();
    const std::pair<const char*, const char*> japanese[] = {
        {"気温は14.5度だ。", "The air temperature is 14.5 degrees."},
        {"それは2.3だ。", "That is 2.3."},
        {"価格は120万ドルだ。", "The price is $1.2 million."},
        {"それは35%だ。", "That is 35%."},
        {"それは３月３日だ。", "That is March 3."},
        {"それは2024年3月3日だ。", "That is March 3, 2024."},
        {"それは午後3時30分だ。", "That is 3:30 p.m."},
        {"それは99999999999999999999時だ。", "That is 99999999999999999999 time."},
    };
    for (const auto& [source, english] : japanese) {
        EXPECT_EQ(je.Translate(plat::Sjis(source)), english) << source;
    }
}

// A date is one unit whatever its order, ordinal, range, weekday or year,
// and reads back; a day the month cannot have stays as written. Initials
// keep to their name, and the title follows the whole name.
TEST(GlossEngine, DatesAndNamesAreUnitsInBothDirections) {
    Engine ej(0);
    ASSERT_TRUE(ej.started) << ej.engine.GetError();
    const std::pair<const char*, const char*> english[] = {
        {"They met on 12 March 2024.", "彼らは2024年3月12日に会った。"},
        {"They met on 2 March.", "彼らは3月2日に会った。"},
        {"They met on March 12, 2024.", "彼らは2024年3月12日に会った。"},
        {"They met on the 15th of March.", "彼らは3月15日に会った。"},
        {"They met on March 15th.", "彼らは3月15日に会った。"},
        {"They met on 12 May.", "彼らは5月12日に会った。"},
        {"They met on Tuesday, 12 March 2024.", "彼らは2024年3月12日（火）に会った。"},
        {"They met on Friday, March 15, 2024.", "彼らは2024年3月15日（金）に会った。"},
        {"They met on 12-15 March 2024.", "彼らは2024年3月12日～15日に会った。"},
        {"They met on March 12th - 15th.", "彼らは3月12日～15日に会った。"},
        {"They met on 29 February 2024.", "彼らは2024年2月29日に会った。"},
        {"It is March 2024.", "それは2024年3月だ。"},
        // No such day: kept as written.
        {"They met on 97 March.", "彼らは97 Marchに会った。"},
        {"They met on 30 February.", "彼らは30 Februaryに会った。"},
        {"They met on 29 February 2023.", "彼らは29 February 2023に会った。"},
        {"They met on March 32.", "彼らはMarch 32に会った。"},
        {"They met on 15-12 March.", "彼らは15-12 Marchに会った。"},
        // Numbers beside months stay numbers.
        {"In March 100 people came.", "3月100人は来た。"},
        {"He read pages 12-15.", "彼は12～15ページを読んだ。"},
        {"He paid $12 on 3 May.", "彼は5月3日に12ドルを払った。"},
        // Names after their initials.
        {"J. R. Tanner wrote the book.", "J. R. Tannerは本を書いた。"},
        {"I met Mr. J. Smith.", "私はJ. Smith氏を会った。"},
        {"I met Mr. John Smith.", "私はJohn Smith氏を会った。"},
        {"Dr. J. R. Tanner came.", "J. R. Tanner博士は来た。"},
        {"I met John F. Kennedy.", "私はJohn F. Kennedyを会った。"},
        {"I met J.R.R. Tolkien.", "私はJ.R.R. Tolkienを会った。"},
        {"It is the U.S. Army.", "それは米国Armyだ。"},
    };
    for (const auto& [source, japanese] : english) {
        EXPECT_EQ(plat::Utf8FromSjis(ej.Translate(source)), japanese) << source;
    }
    Engine je(1);
    ASSERT_TRUE(je.started) << je.engine.GetError();
    const std::pair<const char*, const char*> japanese[] = {
        {"会議は2024年3月12日だ。", "The meeting is March 12, 2024."},
        {"会議は2024年3月12日（火）だ。", "The meeting is Tuesday, March 12, 2024."},
        {"会議は3月１２日（金曜日）だ。", "The meeting is Friday, March 12."},
        {"会議は3月12日火曜日だ。", "The meeting is Tuesday, March 12."},
        {"会議は3月12日～15日だ。", "The meeting is March 12-15."},
        {"会議は2024年3月12日～15日だ。", "The meeting is March 12-15, 2024."},
        {"会議は2024年3月だ。", "The meeting is March 2024."},
        {"会議は2024年2月29日だ。", "The meeting is February 29, 2024."},
        {"会議は15日だ。", "The meeting is the 15th."},
        {"会議は3日間だ。", "The meeting is 3 days."},
        {"会議は3日後だ。", "The meeting is 3 days later."},
        // No such day or month: kept as written.
        {"会議は3月97日だ。", "The meeting is 3月97日."},
        {"会議は2023年2月29日だ。", "The meeting is 2023年2月29日."},
        {"会議は13月だ。", "The meeting is 13月."},
        {"J. R. Tannerが来た。", "J. R. Tanner came."},
    };
    for (const auto& [source, english] : japanese) {
        EXPECT_EQ(plat::Utf8FromSjis(je.Translate(plat::Sjis(source))), english) << source;
    }
}

// The table the program decodes from a translation's information bytes.
bool DecodeAnalysis(const CmtBridgeParam& result, std::vector<int16_t>* table) {
    const std::string& info = result.GetTranslateInfoBytes();
    table->assign(gloss::kMaxTableBytes / 2 + 1, 0);
    return td_get_data_je(reinterpret_cast<const unsigned char*>(info.data()), info.size(),
                          table->data(), gloss::kMaxTableBytes) == 0;
}

bool IsAsciiWordByte(const std::string& text, size_t at) {
    return at < text.size() && std::isalnum(static_cast<unsigned char>(text[at])) != 0;
}

// Where a range of the table the program reads ends up in the text: true
// when it starts and ends on whole characters and cuts no ASCII word.
bool OnWholeWords(const std::string& text, int start, int length) {
    size_t boundary = 0;
    bool startFound = false;
    bool endFound = false;
    const auto from = static_cast<size_t>(start);
    const auto to = from + static_cast<size_t>(length);
    for (; boundary <= text.size(); boundary += plat::SjisCharLength(text, boundary)) {
        startFound = startFound || boundary == from;
        endFound = endFound || boundary == to;
        if (boundary == text.size()) {
            break;
        }
    }
    const bool cutsStart =
        from > 0 && IsAsciiWordByte(text, from - 1) && IsAsciiWordByte(text, from);
    const bool cutsEnd = to > 0 && IsAsciiWordByte(text, to - 1) && IsAsciiWordByte(text, to);
    return startFound && endFound && !cutsStart && !cutsEnd;
}

// The word links the program colours, read from the engine's information
// bytes by the program's own decoder, lie on the words of both texts, in
// both directions and whatever the mix of single- and double-byte text.
TEST(GlossEngine, WordLinksColourWholeWordsOfBothTexts) {
    struct Case {
        int direction;
        const char* utf8;
    };
    const Case cases[] = {
        {0, "Helen lives with her cats in the northern town of 14.5 houses."},
        {1, "ヘレンは北の町に住んでいます。猫と本を読みました。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        Engine engine(c.direction);
        ASSERT_TRUE(engine.started) << engine.engine.GetError();
        const std::string source = plat::Sjis(c.utf8);
        CmtBridgeParam result;
        const std::string translation = engine.Translate(source, &result);
        std::vector<int16_t> table;
        ASSERT_TRUE(DecodeAnalysis(result, &table));
        const int16_t* nodes = table.data() + table[2] / 2;
        const int16_t* ranges = table.data() + table[3] / 2;
        int checked = 0;
        for (int n = 0; n + 1 < table[0]; ++n) {
            const int16_t* node = nodes + n * 7;
            for (int k = 0; k < node[1] + node[2]; ++k) {
                const std::string& text = k < node[1] ? source : translation;
                const int start = ranges[(node[0] + k) * 2];
                const int length = ranges[(node[0] + k) * 2 + 1];
                EXPECT_TRUE(OnWholeWords(text, start, length))
                    << "word " << n << (k < node[1] ? " source " : " translation ") << start << "+"
                    << length << " of \"" << plat::Utf8FromSjis(text) << "\"";
                ++checked;
            }
        }
        EXPECT_GT(checked, 8);
    }
}

// Each word the analysis of the source's translation shows, with its part
// of speech.
std::vector<std::pair<std::string, int>> ShownPartsOfSpeech(Engine& ej, const std::string& source) {
    CmtBridgeParam result;
    ej.Translate(source, &result);
    std::vector<int16_t> table;
    std::vector<std::pair<std::string, int>> shown;
    EXPECT_TRUE(DecodeAnalysis(result, &table)) << source;
    if (table.empty()) {
        return shown;
    }
    const int16_t* nodes = table.data() + table[2] / 2;
    const int16_t* ranges = table.data() + table[3] / 2;
    for (int n = 0; n + 1 < table[0]; ++n) {
        const int16_t* node = nodes + n * 7;
        if (node[1] > 0) {
            shown.emplace_back(source.substr(static_cast<size_t>(ranges[node[0] * 2]),
                                             static_cast<size_t>(ranges[node[0] * 2 + 1])),
                               node[6]);
        }
    }
    return shown;
}

// The analysis data names each English word's part of speech as its place
// in the sentence makes it, not as the sense the look-up took.
TEST(GlossEngine, AnalysisGivesEnglishWordsThePartOfSpeechOfTheirPlace) {
    Engine ej(0);
    ASSERT_TRUE(ej.started) << ej.engine.GetError();
    const std::vector<std::pair<std::string, int>> shown =
        ShownPartsOfSpeech(ej, "If the price is too high, call me.");
    const std::vector<std::pair<std::string, int>> expected = {{"If", gloss::kCodeConjunction},
                                                               {"price", gloss::kCodeNoun},
                                                               {"too", gloss::kCodeAdverb},
                                                               {"high", gloss::kCodeAdjective},
                                                               {"call", gloss::kCodeVerb}};
    EXPECT_EQ(shown, expected);
}

// The analysis shows a clause's verb as a verb, a past and an order alone
// included.
TEST(GlossEngine, AnalysisShowsAClausesVerbAsAVerb) {
    Engine ej(0);
    ASSERT_TRUE(ej.started) << ej.engine.GetError();
    const std::pair<const char*, const char*> kCases[] = {{"She left her keys.", "left"},
                                                          {"Leave now.", "Leave"},
                                                          {"The price fell.", "fell"},
                                                          {"I saw the film.", "saw"},
                                                          {"He read the book.", "read"}};
    for (const auto& [source, verb] : kCases) {
        int pos = -1;
        for (const auto& [word, shownPos] : ShownPartsOfSpeech(ej, source)) {
            pos = word == verb ? shownPos : pos;
        }
        EXPECT_EQ(pos, gloss::kCodeVerb) << source;
    }
}

// An order's verb is glossed as one, after its object, not as the noun of
// the same spelling at the head of a subject; an order has no subject, and
// an adverb before its verb goes with the verb.
TEST(GlossEngine, AnOrdersVerbIsGlossedAsAVerb) {
    Engine ej(0);
    ASSERT_TRUE(ej.started) << ej.engine.GetError();
    const struct {
        const char* source;
        const char* nounSense;
        int verbAt;
    } kOrders[] = {{"Call the office.", "呼び声", 0}, {"Book a room.", "本", 0},
                   {"Empty the tank.", "空っぽ", 0},  {"Fire the pump.", "火", 0},
                   {"Then book a taxi.", "本", 5},    {"Please call me.", "呼び声", 7}};
    for (const auto& order : kOrders) {
        CmtBridgeParam result;
        const std::string text = plat::Utf8FromSjis(ej.Translate(order.source, &result));
        EXPECT_EQ(text.find(order.nounSense), std::string::npos) << order.source << " -> " << text;
        EXPECT_EQ(text.find("は"), std::string::npos) << order.source << " -> " << text;
        gloss::CglossAlignment alignment;
        ASSERT_TRUE(gloss::DecodeAlignment(result.GetTranslateInfoBytes(), &alignment));
        const auto verb =
            std::find_if(alignment.links.begin(), alignment.links.end(),
                         [&](const gloss::CglossLink& l) { return l.srcStart == order.verbAt; });
        ASSERT_NE(verb, alignment.links.end()) << order.source;
        EXPECT_EQ(verb->pos, gloss::kCodeVerb) << order.source;
        EXPECT_GT(verb->trnStart, 0) << order.source << " -> " << text;
    }
}

// Japanese to English: a noun with する is a verb, glossed by a sense the
// English side knows as a verb; a noun made or become something with にする, になる is glossed
// by its sense as an adjective, not by the reading MeCab gave it.
TEST(GlossEngine, AVerbOfANounAndAComplementAreGlossedByTheSenseTheirPlaceAsksFor) {
    Engine je(1);
    ASSERT_TRUE(je.started) << je.engine.GetError();
    const struct {
        const char* source;
        const char* translation;
        int wordAt;  // a character of the word whose link is checked
        std::int16_t pos;
    } kCases[] = {
        {"昨日電話しました。", "Telephoned yesterday.", 2, gloss::kCodeVerb},
        {"結果を確認しました。", "Confirmed result.", 3, gloss::kCodeVerb},
        {"部屋を掃除した。", "Cleaned room.", 3, gloss::kCodeVerb},
        {"タンクを空にする。", "Make tank empty.", 4, gloss::kCodeAdjNa},
        {"部屋が静かになった。", "The room became quiet.", 3, gloss::kCodeAdjNa},
        {"空が青い。", "The sky is blue.", 0, gloss::kCodeNoun},
    };
    for (const auto& c : kCases) {
        CmtBridgeParam result;
        EXPECT_EQ(je.Translate(plat::Sjis(c.source), &result), c.translation) << c.source;
        gloss::CglossAlignment alignment;
        ASSERT_TRUE(gloss::DecodeAlignment(result.GetTranslateInfoBytes(), &alignment));
        const auto word = std::find_if(
            alignment.links.begin(), alignment.links.end(), [&](const gloss::CglossLink& l) {
                return l.srcStart <= c.wordAt && c.wordAt < l.srcStart + l.srcLength;
            });
        ASSERT_NE(word, alignment.links.end()) << c.source;
        EXPECT_EQ(word->pos, c.pos) << c.source;
    }
}

TEST(GlossEngine, WordLinksPartsOfSpeechAndCandidatesNameTheSameWord) {
    Engine je(1);
    ASSERT_TRUE(je.started) << je.engine.GetError();
    je.LoadPair(plat::Sjis("私は本を読みました。"));  // "I read a book."
    // 本 (source character 2) is "book" (translation characters 9-12).
    CmtBridgeParam atBook = je.Equiv(0, 2);
    EG_TRAN_EQUIV_T equiv;
    int book = -1;
    atBook.GetEquiv(&equiv, &book);
    ASSERT_GE(book, 0);
    EXPECT_EQ(equiv.count, 1);
    EXPECT_EQ(equiv.range[0][0], 2);
    EXPECT_EQ(equiv.range[0][1], 1);
    EXPECT_EQ(equiv.flag, 1);
    EXPECT_EQ(equiv.range[1][0], 9);
    EXPECT_EQ(equiv.range[1][1], 4);
    // The same word asked from the translation side.
    int fromTranslation = -1;
    je.Equiv(1, 10).GetEquiv(&equiv, &fromTranslation);
    EXPECT_EQ(fromTranslation, book);
    // は (character 1) is no word of its own.
    CmtBridgeParam atParticle;
    atParticle.SetEquivWhichStart(0, 1);
    EXPECT_EQ(je.connection->Request(eRequestTypeGetEquiv, &atParticle), 0);
    EXPECT_EQ(je.connection->GetResultCode(), mtcode::kNoWordAt);

    const CmtBridgeDataWordList books = je.List(eRequestTypeGetWordList, book);
    ASSERT_GT(books.GetCount(), 1);
    EXPECT_EQ(books.GetAt(0)->GetWord(), "book");  // the equivalent in use first
    EXPECT_EQ(books.GetAt(0)->GetDictID(), 1);
    // Parts of speech as MeCab found them: 本 a noun, 読み a verb.
    EXPECT_EQ(je.List(eRequestTypeGetHinshiList, book).GetAt(0)->GetWord(), plat::Sjis("名詞"));
    int read = -1;
    je.Equiv(0, 4).GetEquiv(&equiv, &read);
    ASSERT_GE(read, 0);
    EXPECT_EQ(je.List(eRequestTypeGetHinshiList, read).GetAt(0)->GetWord(), plat::Sjis("動詞"));

    // Choosing another candidate rewrites the translation and its links.
    CmtBridgeParam change;
    change.SetEquivChangeData(book, 1);
    ASSERT_EQ(je.connection->Request(eRequestTypeChangeEquiv, &change), 1);
    const std::string chosen = books.GetAt(1)->GetWord();
    EXPECT_EQ(change.GetEquivTranslateText(), "I read a " + chosen + ".");
    gloss::CglossAlignment changed;
    ASSERT_TRUE(gloss::DecodeAlignment(change.GetTranslateInfoBytes(), &changed));
    EXPECT_EQ(changed.translation, change.GetEquivTranslateText());
}

TEST(GlossEngine, AsynchronousTranslationPostsExactlyOneCompletion) {
    Engine je(1);
    ASSERT_TRUE(je.started) << je.engine.GetError();
    CmtBridgeParam block;
    block.SetTranslateOriginalText(0, plat::Sjis("猫が魚を食べた。"));
    block.SetTranslateSink(je.sink);
    ASSERT_EQ(je.connection->Request(eRequestTypeTranslate, &block), 1);
    const std::uint32_t sequence = block.GetTranslateSequence();
    auto posted = je.poster.Take(10s);
    ASSERT_TRUE(posted);
    ASSERT_TRUE(posted->Complete());
    EXPECT_EQ(je.sink->last, sequence);
    CmtBridgeParam result;
    result.SetTranslateBufferSize(2048);
    ASSERT_EQ(je.connection->Request(eRequestTypeTranslateResult, &result), 1);
    EXPECT_EQ(result.GetTranslateText(), "The cat ate fish.");
    EXPECT_EQ(result.GetTranslateSequence(), sequence);
    EXPECT_FALSE(je.poster.Take(50ms));

    // A stop right after the request: either the translation was done
    // first (one completion, a result) or it is dropped (none, no result).
    CmtBridgeParam again = block;
    ASSERT_EQ(je.connection->Request(eRequestTypeTranslate, &again), 1);
    EXPECT_NE(again.GetTranslateSequence(), sequence);
    EXPECT_EQ(je.connection->Request(eRequestTypeBreakTranslate, nullptr), 1);
    je.connection.reset();  // joins the worker
    const bool completed = je.poster.Take().has_value();
    EXPECT_FALSE(je.poster.Take().has_value());
    (void)completed;
}

// The connection's one worker takes every translation in turn, also the one
// asked for right after a stop.
TEST(GlossEngine, EachTranslationOfAConnectionCompletesOnceWithItsOwnResult) {
    Engine ej(0);
    ASSERT_TRUE(ej.started) << ej.engine.GetError();
    const std::string sources[] = {"The cat ate fish.", "A dog runs.", "Birds sing."};
    std::string expected[3];
    for (int k = 0; k < 3; ++k) {
        expected[k] = ej.Translate(sources[k]);
    }
    const auto request = [&](int k) {
        CmtBridgeParam block;
        block.SetTranslateOriginalText(0, sources[k]);
        block.SetTranslateSink(ej.sink);
        EXPECT_EQ(ej.connection->Request(eRequestTypeTranslate, &block), 1);
        return block.GetTranslateSequence();
    };
    const auto result = [&] {
        CmtBridgeParam out;
        out.SetTranslateBufferSize(2048);
        EXPECT_EQ(ej.connection->Request(eRequestTypeTranslateResult, &out), 1);
        return out;
    };
    for (int round = 0; round < 30; ++round) {
        const int k = round % 3;
        const std::uint32_t sequence = request(k);
        auto posted = ej.poster.Take(10s);
        ASSERT_TRUE(posted) << round;
        EXPECT_EQ(posted->sequence, sequence);
        const CmtBridgeParam out = result();
        EXPECT_EQ(out.GetTranslateText(), expected[k]);
        EXPECT_EQ(out.GetTranslateSequence(), sequence);
    }

    request(0);
    ASSERT_EQ(ej.connection->Request(eRequestTypeBreakTranslate, nullptr), 1);
    const std::uint32_t last = request(1);
    std::optional<QueuedCommandPoster::Posted> posted;
    while (auto next = ej.poster.Take(10s)) {
        posted = next;
        if (next->sequence == last) {
            break;
        }
    }
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->sequence, last);
    EXPECT_EQ(result().GetTranslateSequence(), last);
    EXPECT_FALSE(ej.poster.Take(50ms));
}

// A caller that holds the completions waits for the answer and reads it
// itself: nothing is posted for an answer it read, and the completion of one
// that came while held but was left unread is posted when it lets go.
TEST(GlossEngine, AHeldCompletionIsPostedOnlyForAnAnswerLeftUnread) {
    Engine ej(0);
    ASSERT_TRUE(ej.started) << ej.engine.GetError();
    const auto request = [&](const char* source) {
        CmtBridgeParam block;
        block.SetTranslateOriginalText(0, source);
        block.SetTranslateSink(ej.sink);
        EXPECT_EQ(ej.connection->Request(eRequestTypeTranslate, &block), 1);
        return block.GetTranslateSequence();
    };
    CmtBridgeParam out;
    out.SetTranslateBufferSize(2048);

    ej.connection->HoldCompletion();
    request("The cat ate fish.");
    ASSERT_TRUE(ej.connection->WaitForTranslation(10s));
    ASSERT_EQ(ej.connection->Request(eRequestTypeTranslateResult, &out), 1);
    EXPECT_EQ(out.GetTranslateText(), ej.Translate("The cat ate fish."));
    ej.connection->ReleaseCompletion();
    EXPECT_FALSE(ej.poster.Take(50ms));

    ej.connection->HoldCompletion();
    const std::uint32_t unread = request("A dog runs.");
    ASSERT_TRUE(ej.connection->WaitForTranslation(10s));
    EXPECT_FALSE(ej.poster.Take(50ms));
    ej.connection->ReleaseCompletion();
    auto posted = ej.poster.Take(10s);
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->sequence, unread);
    ASSERT_EQ(ej.connection->Request(eRequestTypeTranslateResult, &out), 1);
    EXPECT_EQ(out.GetTranslateText(), ej.Translate("A dog runs."));

    // A stop right after the request: the wait ends at once, and only an
    // answer that was there before the stop is posted.
    ej.connection->HoldCompletion();
    request("Birds sing.");
    ASSERT_EQ(ej.connection->Request(eRequestTypeBreakTranslate, nullptr), 1);
    const bool answered = ej.connection->WaitForTranslation(10s);
    ej.connection->ReleaseCompletion();
    ej.connection.reset();  // joins the worker
    EXPECT_EQ(ej.poster.Take().has_value(), answered);
}

// The sentences expected next are translated in turn while the worker is
// idle, and each answers its request as a fresh translation would: also
// when those before it were not asked for, when the list is told again
// with a sentence changed (its old text's translation never answers the
// new text), and when a defined word came in between (then each is
// translated again).
TEST(GlossEngine, SentencesTranslatedAheadAnswerAsFreshTranslations) {
    Engine ej(0);
    ASSERT_TRUE(ej.started) << ej.engine.GetError();
    const auto ahead = [&](const std::vector<std::string>& sources) {
        ej.connection->TranslateAhead(sources);
    };
    const auto translated = [&](const std::string& source) {
        CmtBridgeParam block;
        block.SetTranslateOriginalText(0, source);
        block.SetTranslateSink(ej.sink);
        EXPECT_EQ(ej.connection->Request(eRequestTypeTranslate, &block), 1);
        EXPECT_TRUE(ej.poster.Take(10s));
        CmtBridgeParam out;
        out.SetTranslateBufferSize(2048);
        EXPECT_EQ(ej.connection->Request(eRequestTypeTranslateResult, &out), 1);
        EXPECT_EQ(out.GetTranslateSequence(), block.GetTranslateSequence());
        return out.GetTranslateText() + "|" + out.GetTranslateInfoBytes();
    };
    const std::string cat = "The cat ate the fish quickly.";
    const std::string dog = "A dog runs.";
    const std::string bird = "Birds sing quickly.";
    const std::string catFresh = translated(cat);
    const std::string dogFresh = translated(dog);
    const std::string birdFresh = translated(bird);
    for (int round = 0; round < 20; ++round) {
        ahead({cat, dog, bird});
        EXPECT_EQ(translated(cat), catFresh) << round;
        EXPECT_EQ(translated(dog), dogFresh) << round;
        EXPECT_EQ(translated(bird), birdFresh) << round;
        ahead({cat, dog, bird});
        EXPECT_EQ(translated(dog), dogFresh) << round;
        EXPECT_EQ(translated(cat), catFresh) << round;
        EXPECT_EQ(translated(bird), birdFresh) << round;
        ahead({cat, dog, bird});
        EXPECT_EQ(translated(cat), catFresh) << round;
        ahead({bird, dog});
        EXPECT_EQ(translated(bird), birdFresh) << round;
        EXPECT_EQ(translated(dog), dogFresh) << round;
    }
    for (int round = 0; round < 20; ++round) {
        ahead({cat, dog, bird});
        ASSERT_EQ(ej.Define("quickly", "adv", plat::Sjis("迅速に")), 1);
        const std::string catDefined = translated(cat);
        EXPECT_NE(catDefined.find(plat::Sjis("迅速に")), std::string::npos) << round;
        EXPECT_EQ(translated(dog), dogFresh) << round;
        EXPECT_NE(translated(bird).find(plat::Sjis("迅速に")), std::string::npos) << round;
        ahead({cat, bird});
        ASSERT_EQ(ej.Define("", "", "", "-DEFINE"), 1);
        EXPECT_EQ(translated(cat), catFresh) << round;
        EXPECT_EQ(translated(bird), birdFresh) << round;
    }
    ahead({dog, cat});
    ASSERT_EQ(ej.connection->Request(eRequestTypeBreakTranslate, nullptr), 1);
    EXPECT_EQ(translated(dog), dogFresh);
    EXPECT_EQ(translated(cat), catFresh);
    EXPECT_FALSE(ej.poster.Take(50ms));
}

TEST(GlossEngine, UserDictionariesComeFirstAndLearningLastsBeyondARestart) {
    testsupport::TempDir dir;
    const std::string user = dir.File("user");
    MakeUserDict(user, {{"本", "tome"}});
    CmtBridgeDataDictList list;
    list.Add(Dict(dir.File("learn"), 8, 2));
    list.Add(Dict(user, 3, 16));
    const std::string source = plat::Sjis("私は本を読みました。");
    {
        Engine je(1);
        ASSERT_TRUE(je.started) << je.engine.GetError();
        ASSERT_EQ(je.SendDicts(list), 1);
        EXPECT_EQ(je.Translate(source), "I read a tome.");
        // Learn another equivalent for 読む.
        je.LoadPair(source);
        int read = -1;
        EG_TRAN_EQUIV_T equiv;
        je.Equiv(0, 4).GetEquiv(&equiv, &read);
        const CmtBridgeDataWordList candidates = je.List(eRequestTypeGetWordList, read);
        ASSERT_GT(candidates.GetCount(), 1);
        // Each candidate names its dictionary, the engine's own too.
        for (int i = 0; i < candidates.GetCount(); ++i) {
            EXPECT_FALSE(candidates.GetAt(i)->GetDictName().empty()) << i;
        }
        CmtBridgeParam learn;
        learn.SetLearnWord(0, "");
        ASSERT_EQ(je.connection->Request(eRequestTypeLearnWord, &learn), 1);
        CmtBridgeParam change;
        change.SetEquivChangeData(read, 1);
        ASSERT_EQ(je.connection->Request(eRequestTypeChangeEquiv, &change), 1);
        EXPECT_EQ(je.Translate(plat::Sjis("彼は本を読む。")),
                  "He " + candidates.GetAt(1)->GetWord() + "s a tome.");
    }
    Engine restarted(1);
    ASSERT_EQ(restarted.SendDicts(list), 1);
    const std::string learned = restarted.Translate(source);
    EXPECT_NE(learned, "I read a tome.");
    EXPECT_NE(learned.find("tome"), std::string::npos);
    // Forgetting brings the dictionary's equivalent back.
    restarted.LoadPair(source);
    int read = -1;
    EG_TRAN_EQUIV_T equiv;
    restarted.Equiv(0, 4).GetEquiv(&equiv, &read);
    CmtBridgeParam forget;
    forget.SetLearnWord(2, "");
    forget.SetWord(read, -1);
    ASSERT_EQ(restarted.connection->Request(eRequestTypeLearnWord, &forget), 1);
    EXPECT_EQ(restarted.Translate(source), "I read a tome.");
}

// A word the user registers is one word to the user, however MeCab splits
// it: the dictionary's equivalent stands for all of it, the longest first.
// A name the user spells is spelt so.
TEST(GlossEngine, AUserWordOfSeveralMorphemesIsTranslatedWhole) {
    testsupport::TempDir dir;
    const std::string user = dir.File("user");
    MakeUserDict(user, {{"高速な処理", "fast processing"},
                        {"高速な", "rapid"},
                        {"翻訳メモリ", "TM"},
                        {"スミス", "Smythe"}});
    CmtBridgeDataDictList list;
    list.Add(Dict(user, 3, 16));
    Engine je(1);
    ASSERT_TRUE(je.started) << je.engine.GetError();
    ASSERT_EQ(je.SendDicts(list), 1);
    const std::pair<const char*, const char*> cases[] = {
        {"高速な処理を備えています。", "Furnish with fast processing."},
        {"高速な処理と使いやすい画面を備えています。",
         "Furnish with use cheap screen with the fast processing."},
        {"翻訳メモリを使う。", "Use TM."},
        // A name's spelling too, before a title.
        {"スミス教授が来た。", "Prof. Smythe came."},
    };
    for (const auto& [source, english] : cases) {
        EXPECT_EQ(je.Translate(plat::Sjis(source)), english) << source;
    }
}

// So is an English headword of several words, the longest first, whether
// the sentence writes it in capitals or not; a defined word starting at the
// same place comes first, and words apart or across a comma are no match.
TEST(GlossEngine, AUserWordOfSeveralEnglishWordsIsTranslatedWhole) {
    testsupport::TempDir dir;
    const std::string user = dir.File("user");
    MakeUserDict(user,
                 {{"reading room", "閲覧室"},
                  {"reading room rules", "閲覧規則"},
                  {"translation memory", "ＴＭ"}},
                 ".udc");
    CmtBridgeDataDictList list;
    list.Add(Dict(user, 3, 16));
    Engine ej(0);
    ASSERT_TRUE(ej.started) << ej.engine.GetError();
    ASSERT_EQ(ej.SendDicts(list), 1);
    const std::pair<const char*, const char*> cases[] = {
        {"The reading room is quiet.", "閲覧室は落着ける。"},
        {"We use the Reading Room.", "私たちは閲覧室を使う。"},
        {"The reading room rules are strict.", "閲覧規則は厳格だ。"},
        {"Translation memory helps.", "ＴＭは手伝う。"},
        {"He was reading, room was quiet.", ""},
    };
    for (const auto& [source, japanese] : cases) {
        const std::string translated = plat::Utf8FromSjis(ej.Translate(source));
        if (*japanese != '\0') {
            EXPECT_EQ(translated, japanese) << source;
        } else {
            EXPECT_EQ(translated.find("閲覧"), std::string::npos) << source;
        }
    }
    ASSERT_EQ(ej.Define("reading", "n", plat::Sjis("読書")), 1);
    EXPECT_EQ(plat::Utf8FromSjis(ej.Translate("The reading room is quiet.")),
              "読書部屋は落着ける。");
}

// A user's headword of several words takes its own words and no more: the
// words after it, a name after a preposition among them, come through.
TEST(GlossEngine, AUserPhraseCostsNoNeighbouringWord) {
    testsupport::TempDir dir;
    const std::string user = dir.File("user");
    MakeUserDict(
        user, {{"pumping station", "揚水場"}, {"control valve", "制御弁"}, {"water tank", "水槽"}},
        ".udc");
    CmtBridgeDataDictList list;
    list.Add(Dict(user, 3, 16));
    Engine ej(0);
    ASSERT_TRUE(ej.started) << ej.engine.GetError();
    ASSERT_EQ(ej.SendDicts(list), 1);
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"The old pumping station on Mill Lane was closed.", {"揚水場", "Mill Lane"}},
        {"The old station on Mill Lane was closed.", {"Mill Lane"}},
        {"We visited the pumping station on Mill Lane.", {"揚水場", "Mill Lane"}},
        {"A pumping station at Rose Hill stores water.", {"揚水場", "Rose Hill"}},
        // Written after the rule, on other phrases and places.
        {"The new control valve near Oak Street failed.", {"制御弁", "Oak Street"}},
        {"A water tank on Elm Road leaked.", {"水槽", "Elm Road"}},
        {"Check the control valve with Tom.", {"制御弁", "Tom"}},
        {"The water tank in Kent Park is empty.", {"水槽", "Kent Park"}},
    };
    for (const auto& [source, kept] : cases) {
        const std::string translated = plat::Utf8FromSjis(ej.Translate(source));
        for (const char* word : kept) {
            EXPECT_NE(translated.find(word), std::string::npos) << source << " -> " << translated;
        }
    }
}

TEST(GlossEngine, ADamagedDictionaryIsRefusedByItsPlaceAndLeftAsItWas) {
    testsupport::TempDir dir;
    const std::string garbage = "this is not a dictionary at all, not even close..........";
    dir.Write("bad.jdc", garbage);
    Engine je(1);
    ASSERT_TRUE(je.started) << je.engine.GetError();
    CmtBridgeDataDictList good;
    good.Add(Dict(dir.File("mine"), 2, 16));
    ASSERT_EQ(je.SendDicts(good), 1);

    CmtBridgeDataDictList bad = good;
    bad.Add(Dict(dir.File("missing"), 9, 17));
    EXPECT_EQ(je.SendDicts(bad), 0);
    EXPECT_EQ(CmtBridgeBase::RefusedDictIndex(je.connection->GetResultCode()), 1);
    bad = good;
    bad.Add(Dict(dir.File("bad"), 3, 18));
    EXPECT_EQ(je.SendDicts(bad), 0);
    EXPECT_EQ(CmtBridgeBase::RefusedDictIndex(je.connection->GetResultCode()), 1);
    EXPECT_EQ(dir.Read("bad.jdc"), garbage);
    CmtBridgeParam question;
    CmtBridgeDataDict asked = Dict(dir.File("bad"), 3, 18);
    question.SetDictionaryData(asked);
    EXPECT_EQ(je.connection->Request(eRequestTypeGetDictKind, &question), 0);
    EXPECT_EQ(je.connection->GetResultCode(), mtcode::kDamagedDict);
    EXPECT_EQ(dir.Read("bad.jdc"), garbage);
    // The dictionary that was in use still is; its kind and name are kept.
    question.SetDictionaryData(Dict(dir.File("mine"), 2, 16));
    ASSERT_EQ(je.connection->Request(eRequestTypeSetDictInfo, &question), 1);
    question.GetDictionaryData().SetDictName("");
    ASSERT_EQ(je.connection->Request(eRequestTypeGetDictInfo, &question), 1);
    EXPECT_EQ(question.GetDictionaryData().GetDictName(), "mine");
    ASSERT_EQ(je.connection->Request(eRequestTypeGetDictKind, &question), 1);
    EXPECT_EQ(question.GetDictionaryData().GetKind(), 2);
}

// A dictionary another program holds locked is not damaged: the list names
// it as in use by its place at once, and takes it once the lock is let go.
TEST(GlossEngine, ADictionaryAnotherProgramHoldsIsInUseByItsPlace) {
    testsupport::TempDir dir;
    MakeUserDict(dir.File("theirs"), {{"本", "book"}});
    Engine je(1);
    ASSERT_TRUE(je.started) << je.engine.GetError();
    CmtBridgeDataDictList list;
    list.Add(Dict(dir.File("mine"), 2, 16));
    list.Add(Dict(dir.File("theirs"), 3, 17));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("theirs.jdc").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(je.SendDicts(list), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(CmtBridgeBase::InUseDictIndex(je.connection->GetResultCode()), 1);
    EXPECT_EQ(CmtBridgeBase::RefusedDictIndex(je.connection->GetResultCode()), -1);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(je.SendDicts(list), 1);
}

// A new user dictionary, the settings' or a new user's own, is made by
// asking its kind where none is yet; a plain question makes nothing. Its name
// on disk is the UTF-8 of the Shift-JIS path.
TEST(GlossEngine, AUserDictionaryAskedForWhereNoneIsIsMadeThere) {
    testsupport::TempDir dir;
    Engine ej(0);
    ASSERT_TRUE(ej.started) << ej.engine.GetError();
    auto ask = [&](const std::string& path, int kind) {
        CmtBridgeParam question;
        question.SetDictionaryData(Dict(path, kind, 16));
        const int taken = ej.connection->Request(eRequestTypeGetDictKind, &question);
        return taken == 1 ? question.GetDictionaryData().GetKind() : -1;
    };
    EXPECT_EQ(ask(dir.File("plain"), 0), -1);
    EXPECT_EQ(ej.connection->GetResultCode(), mtcode::kNoSuchDict);
    EXPECT_FALSE(std::filesystem::exists(dir.File("plain.udc")));

    const std::string mine = plat::Sjis(dir.File("マイ辞書"));
    for (int kind : {2, 3}) {
        const std::string path = kind == 2 ? mine : dir.File("beside");
        EXPECT_EQ(ask(path, kind), 2) << kind;
        EXPECT_EQ(ask(path, 0), 2) << kind;  // it is there now
    }
    EXPECT_TRUE(std::filesystem::exists(dir.File("マイ辞書.udc")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("beside.udc")));
    CmtBridgeParam name;
    name.SetDictionaryData(Dict(mine, 0, 16));
    name.GetDictionaryData().SetDictName("");
    ASSERT_EQ(ej.connection->Request(eRequestTypeGetDictInfo, &name), 1);
    EXPECT_EQ(name.GetDictionaryData().GetDictName(), "mine");  // the name asked with

    CmtBridgeDataDictList list;
    list.Add(Dict(mine, 2, 16));
    EXPECT_EQ(ej.SendDicts(list), 1);
}

TEST(GlossEngine, UnknownWordsAreFoundFromTheOffset) {
    Engine je(1);
    ASSERT_TRUE(je.started) << je.engine.GetError();
    CmtBridgeParam block;
    const std::string text = plat::Sjis("私はＸＹＺＷを読む。");
    block.SetFindUnknownWord(text, 0, 10);
    ASSERT_EQ(je.connection->Request(eRequestTypeFindUnknownWord, &block), 1);
    EXPECT_EQ(je.connection->GetResultCode(), 1);
    EXPECT_EQ(block.GetFoundStart(), 2);
    EXPECT_EQ(block.GetFoundLength(), 4);
    block.SetFindUnknownWord(text, 6, 10);
    ASSERT_EQ(je.connection->Request(eRequestTypeFindUnknownWord, &block), 1);
    EXPECT_EQ(je.connection->GetResultCode(), 0);
    // A defined word is known.
    ASSERT_EQ(je.Define(plat::Sjis("ＸＹＺＷ"), "", "xyzw"), 1);
    block.SetFindUnknownWord(text, 0, 10);
    ASSERT_EQ(je.connection->Request(eRequestTypeFindUnknownWord, &block), 1);
    EXPECT_EQ(je.connection->GetResultCode(), 0);
}

// A document's defined words replace the dictionaries' equivalents: English
// headwords match word by word in any case, the longest first; Japanese
// ones match MeCab's words. "-DEFINE" gives the dictionaries back.
TEST(GlossEngine, DefinedWordsTakeThePlaceOfTheDictionaryInBothDirections) {
    Engine ej(0);
    ASSERT_TRUE(ej.started) << ej.engine.GetError();
    const std::pair<const char*, const char*> english[] = {
        {"I like machine translation.", "私は機翻を気に入る。"},    // two words, longest match
        {"The machine is good.", "マシンは良だ。"},                 // defined as "MACHINE"
        {"The Book is on the table.", "書籍はテーブルにだ。"},      // no longer a name
        {"We reboot the server.", "私たちはサーバを再起動する。"},  // "vs": the verb
        {"He reads the book quickly.", "彼は書籍迅速にを読む。"},
    };
    std::vector<std::string> before;
    for (const auto& [source, translation] : english) {
        before.push_back(ej.Translate(source));
    }
    // ア and ヂ differ in a trail byte that reads like "A" and "a".
    const std::string kana = plat::Sjis("I like ヂ.");
    const std::string kanaBefore = ej.Translate(kana);
    ASSERT_EQ(ej.Define(plat::Sjis("ア"), "n", "ah"), 1);
    EXPECT_EQ(ej.Translate(kana), kanaBefore);
    ASSERT_EQ(ej.Define("machine translation", "n", plat::Sjis("機翻")), 1);
    ASSERT_EQ(ej.Define("MACHINE", "", plat::Sjis("マシン")), 1);
    ASSERT_EQ(ej.Define("reboot", "vs", plat::Sjis("再起動")), 1);
    ASSERT_EQ(ej.Define("book", "n", plat::Sjis("本")), 1);
    ASSERT_EQ(ej.Define("Book", "n", plat::Sjis("書籍")), 1);  // the same word: replaced
    ASSERT_EQ(ej.Define("quickly", "adv", plat::Sjis("迅速に")), 1);
    for (const auto& [source, translation] : english) {
        EXPECT_EQ(plat::Utf8FromSjis(ej.Translate(source)), translation) << source;
    }
    ASSERT_EQ(ej.Define("", "", "", "-DEFINE"), 1);
    for (size_t k = 0; k < std::size(english); ++k) {
        EXPECT_EQ(ej.Translate(english[k].first), before[k]) << english[k].first;
    }

    Engine je(1);
    ASSERT_TRUE(je.started) << je.engine.GetError();
    const std::pair<const char*, const char*> japanese[] = {
        {"機械翻訳は難しい。", "MT is difficult."},   // 機械 + 翻訳
        {"機械は古い。", "The contraption is old."},  // 機械 alone: the shorter word
        {"私は本を読みました。", "I read a volume."},
        {"サーバーを再起動した。", "Rebooted server."},
        {"東京の天気はいい。", "The weather of Edo is good."},
    };
    std::vector<std::string> japaneseBefore;
    for (const auto& [source, translation] : japanese) {
        japaneseBefore.push_back(je.Translate(plat::Sjis(source)));
    }
    ASSERT_EQ(je.Define(plat::Sjis("機械翻訳"), "n", "MT"), 1);
    ASSERT_EQ(je.Define(plat::Sjis("機械"), "n", "contraption"), 1);
    ASSERT_EQ(je.Define(plat::Sjis("本"), "", "volume"), 1);
    ASSERT_EQ(je.Define(plat::Sjis("再起動"), "vs", "reboot"), 1);
    ASSERT_EQ(je.Define(plat::Sjis("東京"), "n", "Edo"), 1);
    for (const auto& [source, translation] : japanese) {
        EXPECT_EQ(je.Translate(plat::Sjis(source)), translation) << source;
    }
    ASSERT_EQ(je.Define("", "", "", "-DEFINE"), 1);
    for (size_t k = 0; k < std::size(japanese); ++k) {
        EXPECT_EQ(je.Translate(plat::Sjis(japanese[k].first)), japaneseBefore[k]);
    }
}

// The word link of a defined word covers the whole headword and the whole
// translation; its equivalent comes from the defined words (id 1260) and
// its part of speech from the engine value.
TEST(GlossEngine, ADefinedWordIsLinkedOverItsHeadwordAndTranslation) {
    Engine ej(0);
    ASSERT_TRUE(ej.started) << ej.engine.GetError();
    ASSERT_EQ(ej.Define("Machine Translation", "adj-na", plat::Sjis("機翻")), 1);
    ej.LoadPair("I like machine translation.");  // "私は機翻を気に入る。"
    EG_TRAN_EQUIV_T equiv;
    int word = -1;
    ej.Equiv(0, 12).GetEquiv(&equiv, &word);
    ASSERT_GE(word, 0);
    ASSERT_EQ(equiv.count, 1);
    EXPECT_EQ(equiv.range[0][0], 7);
    EXPECT_EQ(equiv.range[0][1], 19);
    ASSERT_EQ(equiv.flag, 1);
    EXPECT_EQ(equiv.range[1][0], 2);
    EXPECT_EQ(equiv.range[1][1], 2);
    const CmtBridgeDataWordList words = ej.List(eRequestTypeGetWordList, word);
    ASSERT_GE(words.GetCount(), 1);
    EXPECT_EQ(words.GetAt(0)->GetWord(), plat::Sjis("機翻"));
    EXPECT_EQ(words.GetAt(0)->GetDictID(), 1260);
    EXPECT_EQ(ej.List(eRequestTypeGetHinshiList, word).GetAt(0)->GetWord(), plat::Sjis("形容動詞"));

    Engine je(1);
    ASSERT_TRUE(je.started) << je.engine.GetError();
    ASSERT_EQ(je.Define(plat::Sjis("機械翻訳"), "adv", "machine-translated"), 1);
    je.LoadPair(plat::Sjis("機械翻訳は難しい。"));  // "Machine-translated is difficult."
    je.Equiv(0, 3).GetEquiv(&equiv, &word);
    ASSERT_GE(word, 0);
    EXPECT_EQ(equiv.range[0][0], 0);
    EXPECT_EQ(equiv.range[0][1], 4);
    ASSERT_EQ(equiv.flag, 1);
    EXPECT_EQ(equiv.range[1][0], 0);
    EXPECT_EQ(equiv.range[1][1], 18);
    EXPECT_EQ(je.List(eRequestTypeGetHinshiList, word).GetAt(0)->GetWord(), plat::Sjis("副詞"));
}

// What the document's defined-word block cannot hold, a value that names
// no part of speech and a definition without headword or translation are
// refused; the words defined before stay. Other translation rules and the
// defined words' entry of a dictionary list are taken.
TEST(GlossEngine, BadDefinitionsAreRefusedAndTheOthersStay) {
    Engine ej(0);
    ASSERT_TRUE(ej.started) << ej.engine.GetError();
    ASSERT_EQ(ej.Define("book", "n", plat::Sjis("書籍")), 1);
    const std::string nul("a\0b", 3);
    const std::array<std::array<std::string, 3>, 9> bad = {{
        {"bo\nok", "n", "x"},
        {"book", "n", "x\ry"},
        {"book", "n", nul},
        {nul, "n", "x"},
        {"book", "n\n", "x"},
        {"book", "noun", "x"},  // no such tag
        {"book", "n", ""},
        {"", "n", "x"},
        {"   ", "n", "x"},  // blanks only
    }};
    for (const auto& [headword, value, translation] : bad) {
        EXPECT_EQ(ej.Define(headword, value, translation), 0) << headword << "|" << value;
        EXPECT_EQ(ej.connection->GetResultCode(), mtcode::kBadDefinedWord);
    }
    EXPECT_EQ(plat::Utf8FromSjis(ej.Translate("I read the book.")), "私は書籍を読む。");
    EXPECT_EQ(ej.Define("book", "", "whatever", "TSTYLE"), 1);
    CmtBridgeDataDictList list;
    CmtBridgeDataDict defined = Dict("", 10, 1260);
    defined.SetDictName(plat::Sjis("定義語"));
    list.Add(defined);
    EXPECT_EQ(ej.SendDicts(list), 1);
    EXPECT_EQ(plat::Utf8FromSjis(ej.Translate("I read the book.")), "私は書籍を読む。");
    // The equivalent names the entry it came from.
    ej.LoadPair("I read the book.");
    EG_TRAN_EQUIV_T equiv;
    int book = -1;
    ej.Equiv(0, 11).GetEquiv(&equiv, &book);
    ASSERT_GE(book, 0);
    EXPECT_EQ(ej.List(eRequestTypeGetWordList, book).GetAt(0)->GetDictName(), plat::Sjis("定義語"));
}

// Requests 34 and 33 on a user dictionary: each hit names its dictionary
// and the word's place in the source; 34 gives word, part of speech and
// translation as a text, 33 also finds the translation in the given one.
TEST(GlossEngine, DictionaryHitsOfASentenceNameTheirPlaces) {
    testsupport::TempDir dir;
    const std::string user = dir.File("terms");
    MakeUserDict(user, {{"本", "tome"}});
    Engine je(1);
    ASSERT_TRUE(je.started) << je.engine.GetError();
    CmtBridgeDataDictList list;
    list.Add(Dict(user, 3, 16));
    ASSERT_EQ(je.SendDicts(list), 1);
    const std::string ids = CmtBridgeDataDict::GetDictIDText(16);
    const std::string source = plat::Sjis("私は本を読みました。");

    CmtBridgeParam search;
    search.SetSentenceSearchDictionary(source, ids, 0);
    ASSERT_EQ(je.connection->Request(eRequestTypeSentenceSearch, &search), 1);
    ASSERT_EQ(search.GetEquivArray().size(), 1U);
    const EG_EQUIV_DIC_T& hit = search.GetEquivArray()[0];
    EXPECT_EQ(std::string(hit.dictId, 2), ids);
    EXPECT_EQ(hit.equiv.count, 1);
    EXPECT_EQ(hit.equiv.range[0][0], 2);
    EXPECT_EQ(hit.equiv.range[0][1], 1);
    EXPECT_EQ(hit.equiv.flag, 0);
    EXPECT_EQ(search.GetDictionaryText(), plat::Sjis("本\t名詞\ttome") + std::string(1, '\0'));
    // A dictionary that is not asked for gives nothing.
    search.SetSentenceSearchDictionary(source, CmtBridgeDataDict::GetDictIDText(17), 0);
    ASSERT_EQ(je.connection->Request(eRequestTypeSentenceSearch, &search), 1);
    EXPECT_TRUE(search.GetEquivArray().empty());

    const std::pair<const char*, int> guesses[] = {{"I read the tome.", 11},
                                                   {"I read a book.", -1}};
    for (const auto& [translation, at] : guesses) {
        CmtBridgeParam guess;
        guess.SetGuessAllEquiv(source, translation, nullptr, 0, ids, 0);
        ASSERT_EQ(je.connection->Request(eRequestTypeGuessAllEquiv, &guess), 1);
        ASSERT_EQ(guess.GetEquivArray().size(), 1U) << translation;
        const EG_TRAN_EQUIV_T& equiv = guess.GetEquivArray()[0].equiv;
        EXPECT_EQ(equiv.range[0][0], 2);
        EXPECT_EQ(equiv.flag, at >= 0 ? 1 : 0) << translation;
        if (at >= 0) {
            EXPECT_EQ(equiv.range[1][0], at);
            EXPECT_EQ(equiv.range[1][1], 4);
        }
    }
    // A source longer than the engine takes could not be named in 16 bits.
    CmtBridgeParam tooLong;
    tooLong.SetSentenceSearchDictionary(
        std::string(CmtBridgeGlossConnection::kMaxSourceBytes + 1, 'a'), ids, 0);
    EXPECT_EQ(je.connection->Request(eRequestTypeSentenceSearch, &tooLong), 0);
    EXPECT_EQ(je.connection->GetResultCode(), mtcode::kSentenceTooLong);
}

}  // namespace

namespace {

TEST(GlossEngine, OneFileIsLoadedAndCheckedOnceForEveryUser) {
    const std::string path = CmtBridgeGlossEngine::IndexPath(TOLVANE_STAGE_DIR "/");
    testsupport::TempDir dir;
    std::filesystem::create_symlink(path, dir.Path() / "other-name.gdx");
    std::string error;
    auto first = gloss::CglossDictionary::Shared(path, &error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(gloss::CglossDictionary::Shared(dir.File("other-name.gdx"), &error), first);
    Engine ej(0);
    Engine je(1);
    ASSERT_TRUE(ej.started && je.started);
    EXPECT_EQ(gloss::CglossDictionary::Shared(path, &error).use_count(), 4);

    dir.Write("damaged.gdx", "not an index");
    EXPECT_EQ(gloss::CglossDictionary::Shared(dir.File("damaged.gdx"), &error), nullptr);
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_EQ(gloss::CglossDictionary::Shared(dir.File("missing.gdx"), &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(GlossEngine, TheManagerRunsItForEachDirection) {
    QueuedCommandPoster poster;
    CmtBridgeManage manage(CmtBridgeGlossEngine::Factory());
    manage.SetCommandPoster(&poster);
    const DengineSet rows[] = {{0, "EJ", "ej"}, {1, "JE", "je"}};
    ASSERT_TRUE(manage.Init(TOLVANE_STAGE_DIR "/", 60000, 0, 2, rows));
    EXPECT_FALSE(manage.IsError(1, nullptr));
    int frame = 0;
    CmtBridgeBase* je = manage.Connect(1, &frame, 60000, 1);
    ASSERT_NE(je, nullptr);
    EXPECT_EQ(je->GetEngineType(), 1);
    ASSERT_EQ(je->Request(eRequestTypeLock, nullptr), 1);
    CmtBridgeParam block;
    block.SetTranslateOriginalText(0, plat::Sjis("私は本を読みました。"));
    const auto sink = std::make_shared<CountingCompletionSink>();
    block.SetTranslateSink(sink);
    ASSERT_EQ(je->Request(eRequestTypeTranslate, &block), 1);
    auto posted = poster.Take(10s);
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->sequence, block.GetTranslateSequence());
    CmtBridgeParam result;
    ASSERT_EQ(je->Request(eRequestTypeTranslateResult, &result), 1);
    EXPECT_EQ(result.GetTranslateText(), "I read a book.");
    EXPECT_EQ(je->Request(eRequestTypeUnLock, nullptr), 1);

    // Without the dictionary the engine cannot start, and says so.
    CmtBridgeManage missing(CmtBridgeGlossEngine::Factory());
    EXPECT_FALSE(missing.Init("/nonexistent/", 60000, 0, 2, rows));
    ASSERT_TRUE(missing.Init("/nonexistent/", 60000, 1, 2, rows));
    EXPECT_TRUE(missing.IsError(0, nullptr));
    EXPECT_EQ(missing.Connect(0, &frame, 60000, 1), nullptr);
}

}  // namespace
