// Texts opened as their sentences, and translation texts filling the
// translation side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataNIo.h"
#include "ioFixture.h"
#include "lib/segment/segMgrBase.h"
#include "platform/codePage.h"

namespace {

using plat::Sjis;
using Strings = std::vector<std::string>;

class SegmentedTest : public IoTest {
  protected:
    int Load(const std::string& text, int position = 0, int numberingMode = 1) {
        return io->LoadSegmented(static_cast<int>(text.size()), text.c_str(), position,
                                 numberingMode);
    }

    // The sources of all elements put together.
    std::string Joined() {
        std::string joined;
        for (int i = 1; i <= store->GetElementCount(); ++i) {
            joined += Or(store->GetText(i, nstore::Side::kSource, nstore::ListMode::kElements));
        }
        return joined;
    }

    // The sources of the sentence elements.
    Strings Sentences() {
        Strings out;
        for (int i = 1; i <= store->GetElementCount(); ++i) {
            if ((store->GetStatus(i, nstore::ListMode::kElements) & 0x08) == 0) {
                out.push_back(
                    Or(store->GetText(i, nstore::Side::kSource, nstore::ListMode::kElements)));
            }
        }
        return out;
    }

    // Blanks, line breaks and ideographic spaces only.
    static bool IsBlank(std::string text) {
        for (size_t at; (at = text.find(Sjis("　"))) != std::string::npos;) {
            text.erase(at, 2);
        }
        return text.find_first_not_of(" \t\n") == std::string::npos;
    }

    // Every element is a sentence (status 0, memo = source, something to
    // translate), a fixed text (status 0x03, its own translation) or text
    // kept between sentences (status 0x09, the same text on both sides and
    // as memo, blanks only).
    void ExpectWellFormedElements() {
        for (int i = 1; i <= store->GetElementCount(); ++i) {
            std::string source =
                Or(store->GetText(i, nstore::Side::kSource, nstore::ListMode::kElements));
            int status = store->GetStatus(i, nstore::ListMode::kElements);
            EXPECT_EQ(Or(store->GetMemo(i, nstore::ListMode::kElements)), source) << i;
            if (status == 0 || status == 0x03) {
                EXPECT_EQ(Or(store->GetText(i, nstore::Side::kTarget, nstore::ListMode::kElements)),
                          status == 0 ? "" : source)
                    << i;
                EXPECT_FALSE(IsBlank(source)) << i;
            } else {
                EXPECT_EQ(status, 0x09) << i;
                EXPECT_EQ(Or(store->GetText(i, nstore::Side::kTarget, nstore::ListMode::kElements)),
                          source)
                    << i;
                EXPECT_TRUE(IsBlank(source)) << i;
            }
        }
    }
};

// The sentences and the text between them give back the text exactly, in
// both languages, also across the 32767-byte blocks a file is read in.
TEST_F(SegmentedTest, SentencesAndTextBetweenTileTheText) {
    std::string longEnglish;
    for (int i = 0; i < 2500; ++i) {
        longEnglish += "Sentence number " + std::to_string(i) + " ends here.  ";
        longEnglish += i % 7 == 0 ? "\n\n" : "";
    }
    std::string longJapanese;
    for (int i = 0; i < 2000; ++i) {
        longJapanese += Sjis("これは長い文書の") + std::to_string(i) + Sjis("番目の文です。");
        longJapanese += i % 5 == 0 ? "\n" : "";
    }
    ASSERT_GT(longEnglish.size(), 65536u);
    ASSERT_GT(longJapanese.size(), 65536u);
    struct Case {
        uint16_t direction;
        std::string text;
    };
    const Case cases[] = {
        {0x0100, "Mr. Smith came home. He was tired!\n\nThen he slept?  Yes.\n"},
        {0x0100, "  Introduction\n\n1. First point, with e.g. an example.\n2. Second point.\n"},
        {0x0100, "No end mark at all"},
        {0x0100, longEnglish},
        {0, Sjis("今日は晴れです。明日は雨でしょう！\n\n「本当ですか？」と彼は言った。\n")},
        {0, Sjis("　見出し\n\n本文の一行目。本文の二行目。")},
        {0, longJapanese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        Open(c.direction);
        int sentences = Load(c.text);
        EXPECT_GT(sentences, 0);
        EXPECT_EQ(Joined(), c.text);
        EXPECT_EQ(static_cast<int>(Sentences().size()), sentences);
        ExpectWellFormedElements();
    }
}

TEST_F(SegmentedTest, EachLanguageCutsAtItsOwnSentenceEnds) {
    EXPECT_EQ(Load("Mr. Smith came home. He was tired!\n\nThen he slept."), 3);
    EXPECT_EQ(Sentences(), (Strings{"Mr. Smith came home.", "He was tired!", "Then he slept."}));
    EXPECT_EQ(Elements()[1], "9| | | ");
    EXPECT_TRUE(Shown(40008));
    Open(0);
    EXPECT_EQ(Load(Sjis("晴れです。雨です！")), 2);
    EXPECT_EQ(Sentences(), (Strings{Sjis("晴れです。"), Sjis("雨です！")}));
}

// Labels and texts without letters need no translation; a title is marked.
TEST_F(SegmentedTest, LabelsAndNumbersAreTheirOwnTranslationTitlesAreMarked) {
    EXPECT_EQ(Load("1. First point.\n\n2024\n\nThe End\n"), 4);
    EXPECT_EQ(Elements(), (Strings{"3|1.|1.|1.", "9| | | ", "0|First point.||First point.",
                                   "9|\n\n|\n\n|\n\n", "3|2024|2024|2024", "9|\n\n|\n\n|\n\n",
                                   "0|The End||The End", "9|\n|\n|\n"}));
    EXPECT_EQ(store->GetOptionCode(7, nstore::ListMode::kElements), 1);
    EXPECT_EQ(store->GetOptionCode(3, nstore::ListMode::kElements), 0);
}

// A sentence longer than any read buffer loses nothing, and is stored in
// pieces the splitter bounds, each ending at a blank.
TEST_F(SegmentedTest, ASentenceLongerThanAnyBufferIsKeptInBoundedPieces) {
    std::string sentence;
    while (sentence.size() < 40000) {
        sentence += "word ";
    }
    sentence += "end.";
    std::string text = sentence + "\n" + sentence;
    EXPECT_GT(Load(text), 2 * 40000 / CSegMgrBase::kSentenceMost);
    for (const std::string& piece : Sentences()) {
        EXPECT_LE(piece.size(), static_cast<size_t>(CSegMgrBase::kSentenceMost));
        EXPECT_TRUE(piece.ends_with("word") || piece.ends_with("end.")) << piece;
    }
    EXPECT_EQ(Joined(), text);
}

TEST_F(SegmentedTest, FilesAreNormalisedAndLoadsInsertOrAppend) {
    dir.Write("in.TXT", "One.\r\nTwo.\r\n");
    EXPECT_EQ(io->LoadSegmented(-1, dir.File("in.TXT").c_str(), 0, 1), 2);
    EXPECT_EQ(io->GetExtension(), ".TXT");
    EXPECT_EQ(Joined(), "One.\nTwo.\n");
    // After sentence 1, then appended (-1); element numbering counts the
    // elements inserted.
    EXPECT_EQ(Load("Three.", 1, 1), 1);
    EXPECT_EQ(Load("Four. Five.", -1, 0), 3);
    EXPECT_EQ(Sentences(), (Strings{"One.", "Three.", "Two.", "Four.", "Five."}));
}

// A file is read a block of 32767 bytes at a time: a double-byte character
// and a CR LF cut by a block end, and the short last block, read as the
// same text in memory does.
TEST_F(SegmentedTest, AFileReadInBlocksGivesTheTextInMemory) {
    constexpr size_t kBlock = 32767;
    std::string text = std::string(kBlock - 1, 'a') + Sjis("日本語の文です。") + "\r\n";
    text += std::string(2 * kBlock - 1 - text.size(), 'b') + "\r\n" + Sjis("最後の文。");
    ASSERT_EQ(text.substr(kBlock - 1, 2), Sjis("日"));
    ASSERT_EQ(text.substr(2 * kBlock - 1, 2), "\r\n");
    Open(0);
    const int inMemory = Load(text);
    const std::string joined = Joined();
    const Strings sentences = Sentences();
    ASSERT_GT(inMemory, 0);
    Open(0);
    dir.Write("long.txt", text);
    EXPECT_EQ(io->LoadSegmented(-1, dir.File("long.txt").c_str(), 0, 1), inMemory);
    EXPECT_EQ(Joined(), joined);
    EXPECT_EQ(Sentences(), sentences);
    EXPECT_EQ(joined.find('\r'), std::string::npos);
}

TEST_F(SegmentedTest, EmptyAndBlankTextsLeaveADocumentToEdit) {
    ASSERT_EQ(store->InsertSent(0, "", "", 0, 0, nstore::ListMode::kElements, nullptr, 1, 0), 0);
    dir.Write("empty.txt", "");
    EXPECT_EQ(io->LoadSegmented(-1, dir.File("empty.txt").c_str(), 0, 1), 0);
    EXPECT_TRUE(Shown(40013));
    EXPECT_EQ(Elements(), (Strings{"0|||"}));
    // Blanks only: kept as text between sentences, and one empty sentence.
    display.Clear();
    EXPECT_EQ(Load(" \n\n\t \n"), 0);
    EXPECT_EQ(Elements(), (Strings{"9| \n\n\t \n| \n\n\t \n| \n\n\t \n", "0|||"}));
    EXPECT_TRUE(Shown(40093));
}

TEST_F(SegmentedTest, FailuresAreReported) {
    EXPECT_EQ(io->LoadSegmented(-1, dir.File("missing.txt").c_str(), 0, 1), -2000);
    EXPECT_EQ(Ids(), (std::vector<unsigned>{40001, 40019}));
    // Not Shift-JIS, and the question is answered no: nothing changes.
    display.Clear();
    display.ScriptAnswers({kMsgAnswerNo});
    EXPECT_EQ(Load("bad\x81\x20text."), -1);
    EXPECT_EQ(Ids(), (std::vector<unsigned>{40086, 40019}));
    EXPECT_EQ(store->GetElementCount(), 0);
}

// A JIS escape stops the segmenter: that is reported, and the rest of the
// text is kept as it stands.
TEST_F(SegmentedTest, AScanThatBreaksOffLosesNothing) {
    display.ScriptAnswers({kMsgAnswerYes});
    std::string text = "Good sentence. \x1b$B$3$l\x1b(B more.";
    EXPECT_EQ(Load(text), 1);
    EXPECT_EQ(Joined(), text);
    EXPECT_EQ(Sentences(), (Strings{"Good sentence."}));
    bool reported = false;
    for (const CmsgMessage& m : display.Messages()) {
        reported = reported || (m.id == 0 && m.style == 0x101 && !m.text.empty());
    }
    EXPECT_TRUE(reported);
}

// English text read as Western 8-bit text when the setting says so.
TEST_F(SegmentedTest, EightBitConversionFollowsTheSetting) {
    CdataAppParam settings;
    io->SetAppParam(&settings);
    settings.File().eightBitConv = 1;
    EXPECT_EQ(Load("Caf\xE9 au lait."), 1);
    EXPECT_EQ(Sentences(), (Strings{"Cafe au lait."}));
    EXPECT_FALSE(Shown(40086));
    settings.File().eightBitConv = 0;
    display.ScriptAnswers({kMsgAnswerNo});
    EXPECT_EQ(Load("Caf\xE9 au lait.", -1, 1), -1);
    EXPECT_TRUE(Shown(40086));
    // Japanese text is always Shift-JIS.
    Open(0);
    io->SetAppParam(&settings);
    settings.File().eightBitConv = 1;
    EXPECT_EQ(Load(Sjis("日本語です。")), 1);
    EXPECT_EQ(Sentences(), (Strings{Sjis("日本語です。")}));
}

class TranslationTextTest : public SegmentedTest {
  protected:
    int LoadTranslation(const std::string& text, int position, int numberingMode = 1) {
        return io->LoadText(static_cast<int>(text.size()), text.c_str(), position, numberingMode, 1,
                            0);
    }
};

TEST_F(TranslationTextTest, SentencesFillTranslationsAndGoPastTheEnd) {
    ASSERT_EQ(Load("One. Two."), 2);
    // Japanese translation of an English document; its line breaks vanish.
    EXPECT_EQ(LoadTranslation(Sjis("一。\r\n二。三。"), 1), 3);
    EXPECT_EQ(Elements(),
              (Strings{"3|One.|" + Sjis("一。") + "|One.", "9| | | ",
                       "3|Two.|" + Sjis("二。") + "|Two.", "3||" + Sjis("三。") + "|"}));
    EXPECT_TRUE(Shown(40008));
}

TEST_F(TranslationTextTest, PositionsAndEnglishTranslations) {
    Open(0);
    ASSERT_EQ(Load(Sjis("一つ目。二つ目。三つ目。")), 3);
    // From sentence 2; English abbreviations do not end sentences.
    EXPECT_EQ(LoadTranslation("Mr. Brown\r\nsays two. Three.", 2), 2);
    EXPECT_EQ(Or(store->GetText(1, nstore::Side::kTarget, nstore::ListMode::kSentences)), "");
    EXPECT_EQ(Or(store->GetText(2, nstore::Side::kTarget, nstore::ListMode::kSentences)),
              "Mr. Brown says two.");
    EXPECT_EQ(Or(store->GetText(3, nstore::Side::kTarget, nstore::ListMode::kSentences)), "Three.");
    // Element position 1 is sentence 1; element numbering counts the
    // elements filled.
    EXPECT_EQ(LoadTranslation("First.", 1, 0), 1);
    EXPECT_EQ(Or(store->GetText(1, nstore::Side::kTarget, nstore::ListMode::kSentences)), "First.");
    EXPECT_EQ(store->GetStatus(1, nstore::ListMode::kSentences) & 0x03, 0x03);
}

TEST_F(TranslationTextTest, AnEmptyDocumentTakesTheTranslationsAsNewSentences) {
    ASSERT_EQ(store->InsertSent(0, "", "", 0, 0, nstore::ListMode::kElements, nullptr, 1, 0), 0);
    EXPECT_EQ(LoadTranslation(Sjis("甲。乙。"), 1), 2);
    EXPECT_EQ(Elements(), (Strings{"3||" + Sjis("甲。") + "|", "3||" + Sjis("乙。") + "|"}));
    EXPECT_EQ(LoadTranslation(" \r\n ", 1), 0);
    EXPECT_EQ(store->GetElementCount(), 2);
}

// Blanks after the last translation are dropped; text a broken-off scan
// left is kept after the last sentence filled.
TEST_F(TranslationTextTest, TextAfterTheLastSentenceIsKeptUnlessBlank) {
    ASSERT_EQ(Load("One. Two."), 2);
    EXPECT_EQ(LoadTranslation(Sjis("一。") + "\r\n \r\n", 1), 1);
    EXPECT_EQ(store->GetElementCount(), 3);
    display.ScriptAnswers({kMsgAnswerYes});
    std::string rest = "\x1b$B$3$l\x1b(B";
    EXPECT_EQ(LoadTranslation(Sjis("二。") + rest, 2), 1);
    EXPECT_EQ(Elements().back(), "9|" + rest + "|" + rest + "|" + rest);
    EXPECT_EQ(Or(store->GetText(2, nstore::Side::kTarget, nstore::ListMode::kSentences)),
              Sjis("二。"));
}

// The store makes, names and feeds its own import/export object.
TEST_F(SegmentedTest, TheStoreOwnsAnImportExportObject) {
    CdataNIo* own = store->GetIo();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetTempPath(), dir.Folder() + "#ej00001.tmp");
    store->SetMsgApi(&messages);
    display.Clear();
    EXPECT_EQ(own->LoadSegmented(-1, dir.File("missing.txt").c_str(), 0, 1), -2000);
    EXPECT_TRUE(Shown(40001));
    EXPECT_EQ(own->LoadSegmented(10, "One. Two.\n", 0, 1), 2);
    EXPECT_EQ(store->GetSentCount(), 2);
}

}  // namespace
