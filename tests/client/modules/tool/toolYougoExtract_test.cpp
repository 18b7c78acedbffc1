// The terminology extraction over a small document and an engine that
// answers from a table of terms, its text output and the bookmarks it sets.
#include "client/modules/tool/yougo/toolYougoExtractor.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/tool/yougo/toolYougoBookmark.h"
#include "client/modules/tool/yougo/toolYougoTextOutput.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "components/mtbridge/mtBridgeBase.h"
#include "components/mtbridge/mtBridgeParam.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "support/tempDir.h"

namespace yougo_test {

// One hit of a sentence: the dictionary, the word's place in the source and,
// when the translation holds it, its place there (characters).
struct Hit {
    // Record copies characters 0 and 1 without a length check, so the id must hold at least two
    // characters.
    std::string dictId;
    // Counted in characters from 0: in "The printer works." the word printer starts at 4 and is 7
    // long.
    int start;
    int length;
    const char* text;  // word, part of speech, translation (UTF-8)
    // A negative start means the translation does not hold the word; Record then leaves the
    // translation range unset.
    int trStart = -1;
    int trLength = 0;
};

// Builds one engine record with a single source range in range[0] and, on request, the place in
// the translation in range[1]. The sentence search passes false, so only the later guess tells
// where the translation holds the word.
EG_EQUIV_DIC_T Record(const Hit& h, bool withTranslation) {
    EG_EQUIV_DIC_T r;
    r.dictId[0] = h.dictId[0];
    r.dictId[1] = h.dictId[1];
    r.equiv.count = 1;
    // The record keeps its ranges in 16 bits, so places and lengths must fit there.
    r.equiv.range[0][0] = static_cast<int16_t>(h.start);
    r.equiv.range[0][1] = static_cast<int16_t>(h.length);
    if (withTranslation && h.trStart >= 0) {
        r.equiv.flag = 1;
        r.equiv.range[1][0] = static_cast<int16_t>(h.trStart);
        r.equiv.range[1][1] = static_cast<int16_t>(h.trLength);
    }
    return r;
}

// Plays the engine: each request looks up the block's source sentence in hits and writes the reply
// back into the same block. Request returns 1 when it went well and 0 when it was refused or an
// array could not be set.
class TermEngine : public CmtBridgeBase {
  public:
    int Request(int type, CmtBridgeParam* block) override {
        // Logged before the refusal check, so a refused request is in the list as well.
        requests.push_back(type);
        if (type == refuse) {
            return 0;
        }
        // The key is the sentence as the block gives it, in Shift-JIS, so a Japanese source has to
        // be entered in hits through plat::Sjis.
        const auto found = hits.find(block->GetSearchSource());
        // A named empty list, because the reference below must stay valid until the end of the
        // call. An unknown sentence thus gets an empty array, not an error.
        const std::vector<Hit> none;
        const std::vector<Hit>& list = found != hits.end() ? found->second : none;
        std::vector<EG_EQUIV_DIC_T> records;
        std::string texts;
        switch (type) {
            case eRequestTypeSentenceSearch:
                for (const Hit& h : list) {
                    records.push_back(Record(h, false));
                    // The texts run parallel to the records: the nth text belongs to the nth
                    // record. Each ends in a zero byte, added as a string of length one because a
                    // plain "\0" literal would append nothing.
                    texts += plat::Sjis(h.text) + std::string(1, '\0');
                }
                block->SetDictionaryText(texts);
                return block->SetEquivArray(records) ? 1 : 0;
            case eRequestTypeGuessAllEquiv:
                for (const Hit& h : list) {
                    records.push_back(Record(h, true));
                }
                // The same hit twice must not count twice.
                if (!list.empty()) {
                    // For "A printer, a printer." the reply has the starts 2, 13 and 2, and the
                    // expected frequency is still 2.
                    records.push_back(Record(list.front(), true));
                }
                return block->SetEquivArray(records) ? 1 : 0;
            case eRequestTypeGetEquiv:
                block->SetEquiv(EG_TRAN_EQUIV_T{}, 0);
                return 1;
            case eRequestTypeGetWordList:
            case eRequestTypeGetHinshiList: {
                CmtBridgeDataWordList words;
                // One branch serves both lists, since they differ only in the field that supplies
                // the word. An empty field gives an empty list and still succeeds, which stands
                // for an engine without an opinion of its own.
                const std::string& word = type == eRequestTypeGetWordList ? equivalent : pos;
                if (!word.empty()) {
                    words.Add(CmtBridgeDataWord(word, 16, ""));
                }
                block->SetWordList(words, false, false);
                return 1;
            }
            default:
                return 1;
        }
    }
    // Depends on refuse alone, not on whether a request has already been turned down.
    int GetResultCode() const override { return refuse != 0 ? -4100 : 0; }
    int GetEngineType() const override { return 0; }

    std::map<std::string, std::vector<Hit>> hits;
    std::vector<int> requests;
    // The request type to turn down; 0 makes GetResultCode report no error. A test may set it
    // between two steps to let a run fail midway.
    int refuse = 0;
    std::string equivalent;  // what the engine itself would use, when set
    std::string pos;
};

// Only dictionary 16 is marked as terminology. The unmarked 17 is there so that the extractor has
// to tell them apart; the expected rows name only the first.
CmtBridgeDataDictList TermDictionaries() {
    CmtBridgeDataDictList list;
    CmtBridgeDataDict terms;
    terms.SetID(16);
    terms.SetYougo(true);
    terms.SetDictName(plat::Sjis("用語集"));
    list.Add(terms);
    CmtBridgeDataDict user;
    user.SetID(17);
    user.SetDictName(plat::Sjis("ユーザー"));
    list.Add(user);
    return list;
}

class YougoExtractTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(store.Init(nullptr, 0x100, "/", dir.Folder().c_str(), 1), 0);
        store.SetMsgApi(&messages);
        Add("The printer works.", "プリンタが動く。");
        Add("A printer, a printer.", "印刷機と印刷機。");
        Add("   ", "");
        Add("Scan it.", "読み取る。");
        // These take the indexes 0 and 1, so a category added by a test gets index 2 and the mark
        // bit 0b100.
        store.SetCategories({{"A", 0xFF}, {"B", 0xFF00}});
        // Clears what the inserts and categories above may have set, so that a later IsModified
        // speaks only of the extraction.
        store.ResetModified();
        // The hits need the id in the text form the library makes from the number 16, the same
        // number TermDictionaries gives its terminology dictionary.
        const std::string id = CmtBridgeDataDict::GetDictIDText(16);
        const char* printer = "printer\t名詞\tプリンタ";
        // Characters 0 to 3 of the translation are プリンタ, the same as the dictionary's word, so
        // this hit agrees.
        engine.hits["The printer works."] = {{id, 4, 7, printer, 0, 4}};
        // Both places in the translation, 0 and 4, hold 印刷機 where the dictionary has プリンタ. The two
        // hits disagree in the same way and share one row with frequency 2.
        engine.hits["A printer, a printer."] = {{id, 2, 7, printer, 0, 3},
                                                {id, 13, 7, printer, 4, 3}};
        // No place in the translation is given, so trStart stays -1 and the row shows <訳語なし>.
        engine.hits["Scan it."] = {{id, 0, 4, "scan\t動詞\t走査"}};
        ids = id;
    }
    // Appends, as the insert position is the current element count. A failed assertion leaves only
    // this helper, not the SetUp that called it.
    void Add(const char* source, const char* translation) {
        ASSERT_EQ(store.InsertSent(store.GetElementCount(), plat::Sjis(source).c_str(),
                                   plat::Sjis(translation).c_str(), 0, 0,
                                   nstore::ListMode::kElements, nullptr, 1, 0),
                  0);
    }
    // Runs the whole document; the number of steps that went on.
    int Run(CtoolYougoExtractor& extractor, int filter) {
        extractor.Start(store.GetSentCount(), filter);
        int steps = 0;
        // Step returns false both at the end and on a failure, so the count alone does not say
        // which it was. Four sentences give four true steps and a fifth call that ends the loop.
        while (extractor.Step(&store, &engine)) {
            ++steps;
        }
        return steps;
    }
    // Every cell is followed by a bar, the last one too, hence the bar at the end of the expected
    // rows. The cells are turned into UTF-8 to compare with the literals here.
    std::string Row(const CyougoExtractRecord& r) {
        std::string row;
        for (const std::string& cell : YougoRowTexts(r)) {
            row += plat::Utf8FromSjis(cell) + "|";
        }
        return row;
    }
    std::vector<std::string> Rows(const CtoolYougoExtractor& extractor) {
        std::vector<std::string> rows;
        for (const CyougoExtractRecord& r : extractor.GetRecords().Records()) {
            rows.push_back(Row(r));
        }
        return rows;
    }

    testsupport::TempDir dir;
    CmsgRecordingDisplay display;
    // Built from display, which therefore has to be declared before it.
    CmsgApi messages{display};
    CdataNBase store;
    TermEngine engine;
    std::string ids;
};

TEST_F(YougoExtractTest, AgreeingDisagreeingAndRepeatedTermsBecomeOneRowEach) {
    CtoolYougoExtractor extractor(TermDictionaries(), false, &messages);
    EXPECT_EQ(Run(extractor, kYougoAll), 4);  // the blank sentence is counted too
    EXPECT_EQ(Rows(extractor), (std::vector<std::string>{
                                   "printer|プリンタ|名詞|用語集|プリンタ|○|1|",
                                   "printer|プリンタ|名詞|用語集|印刷機|×|2|",
                                   "scan|走査|動詞|用語集|<訳語なし>|--|1|",
                               }));
    // Row 1 is the disagreeing printer. Its sentences are numbered from 1 but its character places
    // from 0, so the second hit is in sentence 2 at place 13.
    const auto& twice = extractor.GetRecords().GetAt(1).occurrences;
    EXPECT_EQ(twice[0].sentence, 2);
    EXPECT_EQ(twice[1].range.range[0][0], 13);
    EXPECT_EQ(extractor.FinishMessage(true),
              std::make_pair(0x200, plat::Sjis("用語の抽出が完了しました。")));
    // Reading the document changes nothing in it.
    EXPECT_FALSE(store.IsModified());
    EXPECT_EQ(engine.requests.front(), eRequestTypeSentenceSearch);
}

TEST_F(YougoExtractTest, FiltersKeepOnlyTheirKindOfHit) {
    // The three filters divide the rows of kYougoAll among them, one row each.
    const std::pair<int, std::vector<std::string>> cases[] = {
        {kYougoAgree, {"printer|プリンタ|名詞|用語集|プリンタ|○|1|"}},
        {kYougoDisagree, {"printer|プリンタ|名詞|用語集|印刷機|×|2|"}},
        {kYougoNoTranslation, {"scan|走査|動詞|用語集|<訳語なし>|--|1|"}},
    };
    for (const auto& [filter, rows] : cases) {
        // A new extractor for each filter, so that no row can come from an earlier pass.
        CtoolYougoExtractor extractor(TermDictionaries(), false, &messages);
        Run(extractor, filter);
        EXPECT_EQ(Rows(extractor), rows) << filter;
    }
}

TEST_F(YougoExtractTest, TheEnginesOwnEquivalentDecidesWhenItHasOne) {
    // Without these two values the first row is marked ○, as the first test shows; they alone turn
    // it into ×.
    engine.equivalent = plat::Sjis("印刷機");
    engine.pos = plat::Sjis("名詞");
    CtoolYougoExtractor extractor(TermDictionaries(), false, &messages);
    Run(extractor, kYougoAll);
    // The dictionary says プリンタ where the engine would say 印刷機.
    EXPECT_EQ(extractor.GetRecords().GetAt(0).mark, plat::Sjis("×"));
}

TEST_F(YougoExtractTest, EnglishTranslationsForgiveTheCaseOfTheFirstLetter) {
    // A store of its own, because the fixture's document has English sources and this case needs
    // an English translation.
    CdataNBase je;
    ASSERT_EQ(je.Init(nullptr, 0, "/", dir.Folder().c_str(), 2), 0);
    ASSERT_EQ(je.InsertSent(0, plat::Sjis("本を読む。").c_str(), "Books are read.", 0, 0,
                            nstore::ListMode::kElements, nullptr, 1, 0),
              0);
    engine.hits[plat::Sjis("本を読む。")] = {{ids, 0, 1, "本\t名詞\tbooks", 0, 5}};
    // Characters 0 to 4 of the translation are "Books" and the dictionary has "books". The
    // difference is forgiven only when the extractor is told that the target is English.
    for (const bool japaneseToEnglish : {true, false}) {
        CtoolYougoExtractor extractor(TermDictionaries(), japaneseToEnglish, &messages);
        extractor.Start(1, kYougoAll);
        ASSERT_TRUE(extractor.Step(&je, &engine));
        EXPECT_EQ(extractor.GetRecords().GetAt(0).mark, plat::Sjis(japaneseToEnglish ? "○" : "×"));
    }
}

TEST_F(YougoExtractTest, ARefusalEndsTheRunWithItsMessageAndKeepsTheRows) {
    CtoolYougoExtractor extractor(TermDictionaries(), false, &messages);
    extractor.Start(store.GetSentCount(), kYougoAll);
    ASSERT_TRUE(extractor.Step(&store, &engine));
    // Set after the first step, so sentence 1 already has its row. For sentence 2 the search still
    // succeeds and only the guess is refused.
    engine.refuse = eRequestTypeGuessAllEquiv;
    EXPECT_FALSE(extractor.Step(&store, &engine));
    EXPECT_EQ(extractor.GetResult(), -4100);
    EXPECT_EQ(extractor.GetRecords().GetCount(), 1);
    EXPECT_EQ(extractor.FinishMessage(true), std::make_pair(0x201, messages.LoadStringA(41202)));
    // Without an engine the run is interrupted; without a document nothing
    // is said.
    extractor.Start(store.GetSentCount(), kYougoAll);
    // The same extractor is started again after its failure, and the message is now that of an
    // interruption, not of the refusal.
    EXPECT_FALSE(extractor.Step(&store, nullptr));
    EXPECT_EQ(extractor.FinishMessage(true).second, plat::Sjis("用語抽出が中断されました。"));
    EXPECT_EQ(extractor.FinishMessage(false).first, -1);
    // Without a terminology dictionary there is nothing to search.
    CtoolYougoExtractor bare(CmtBridgeDataDictList{}, false, &messages);
    bare.Start(store.GetSentCount(), kYougoAll);
    // The engine still refuses guesses here, yet the message is about the dictionary ids.
    EXPECT_FALSE(bare.Step(&store, &engine));
    EXPECT_EQ(bare.FinishMessage(true).second,
              plat::Sjis("用語週の辞書ID文字列の生成に失敗しました。"));
}

TEST_F(YougoExtractTest, TheTextOutputHoldsTheRowsAsShown) {
    CtoolYougoExtractor extractor(TermDictionaries(), false, &messages);
    Run(extractor, kYougoAll);
    const std::string path = dir.File("doc_yougo.tsv");
    // An older file is in the way, so the comparison below also shows that the output replaces it
    // and is not appended.
    ASSERT_EQ(plat::ReplaceFileContents(path, "old"), 0);
    ASSERT_EQ(WriteYougoTsv(path, extractor.GetRecords()), 0);
    std::string bytes;
    ASSERT_EQ(plat::ReadWholeFile(path, &bytes), 0);
    EXPECT_EQ(plat::Utf8FromSjis(bytes),
              "単語\t訳語\t品詞\t辞書\t本文中の訳語\t一致\t頻度\r\n"
              "printer\tプリンタ\t名詞\t用語集\tプリンタ\t○\t1\r\n"
              "printer\tプリンタ\t名詞\t用語集\t印刷機\t×\t2\r\n"
              "scan\t走査\t動詞\t用語集\t<訳語なし>\t--\t1\r\n");
    // In UTF-8 the mark ○ starts with the byte E2, which none of the Shift-JIS text of these rows
    // contains.
    EXPECT_EQ(bytes.find("\xE2"), std::string::npos);  // Shift-JIS, not UTF-8
    // A folder that does not exist fails and writes nothing.
    EXPECT_NE(WriteYougoTsv(dir.File("missing/x.tsv"), extractor.GetRecords()), 0);

    // Only the part after the last dot is dropped, so "v1.2.report.xml" keeps "v1.2.report"; a
    // name without a dot is kept whole.
    const std::pair<const char*, const char*> names[] = {
        {"report.txt", "report_yougo.tsv"},
        {"report", "report_yougo.tsv"},
        {"v1.2.report.xml", "v1.2.report_yougo.tsv"},
        {"報告書.txt", "報告書_yougo.tsv"},
    };
    for (const auto& [document, proposed] : names) {
        EXPECT_EQ(plat::Utf8FromSjis(YougoOutputName(plat::Sjis(document))), proposed);
    }
}

TEST_F(YougoExtractTest, BookmarksGoOnEverySentenceWithATermOnce) {
    CtoolYougoExtractor extractor(TermDictionaries(), false, &messages);
    Run(extractor, kYougoAll);
    // A new category becomes current and marks sentences 1, 2 and 4.
    DyougoBookmarkChoice fresh{true, 0, "terms", 0x00FF00};
    ASSERT_EQ(SetYougoBookmarks(store, extractor.GetRecords(), fresh), EyougoBookmarkResult::kDone);
    EXPECT_EQ(store.GetCurrentCategory(), 2u);
    for (int s = 1; s <= 4; ++s) {
        // The mark word has one bit for each category: index 2 gives 0b100. Sentence 2 has two
        // hits and still carries just that bit, and the blank sentence 3 has none.
        EXPECT_EQ(store.GetMarks(s, nstore::ListMode::kSentences), s == 3 ? 0u : 0b100u) << s;
    }
    // Its name is now taken: the store refuses and nothing changes.
    EXPECT_EQ(SetYougoBookmarks(store, extractor.GetRecords(), fresh),
              EyougoBookmarkResult::kRefused);
    EXPECT_EQ(store.GetCategories().size(), 3u);
    // An existing category becomes current and marks the same sentences.
    DyougoBookmarkChoice existing{false, 1, "", 0};
    ASSERT_EQ(SetYougoBookmarks(store, extractor.GetRecords(), existing),
              EyougoBookmarkResult::kDone);
    EXPECT_EQ(store.GetCurrentCategory(), 1u);
    // Bit 1 joins bit 2 from the first call, 0b010 and 0b100 making 0b110: marking in one category
    // leaves the marks of another alone.
    EXPECT_EQ(store.GetMarks(2, nstore::ListMode::kSentences), 0b110u);
    // A document with 32 categories takes no new one.
    std::vector<BOOKMARK_CATEGORY> full(32);
    for (int i = 0; i < 32; ++i) {
        full[i].name = "c" + std::to_string(i);
    }
    // Replaces the three categories from before. The name "more" is not among c0 to c31, so the
    // answer comes from the number of categories and not from a taken name.
    store.SetCategories(full);
    EXPECT_EQ(SetYougoBookmarks(store, extractor.GetRecords(), {true, 0, "more", 0}),
              EyougoBookmarkResult::kTooManyCategories);
}

}  // namespace yougo_test
