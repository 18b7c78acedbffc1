/*
 * Checks how CdataDocParamJE turns its mode settings into a binary block, a report in text and
 * HTML, engine requests and stored settings, and how it gets them back from the block and the
 * store. The tests build their documents on a FakeDocParamAppLink and change its edition code to
 * see which block length and which report sections follow. The dictionary list belongs to the
 * class and not to one document, so the fixture empties it before each test.
 */
#include "client/modules/data/docParam/dataDocParamJE.h"

#include <gtest/gtest.h>

#include "client/modules/data/docParam/blockReader.h"
#include "client/modules/data/fakeDocParamAppLink.h"
#include "components/mtbridge/mtBridgeScriptedEngine.h"
#include "platform/codePage.h"

namespace {

using plat::Sjis;

class DocParamJE : public ::testing::Test {
  protected:
    void SetUp() override { CdataDocParamJE::SharedDictList()->Clear(); }
    FakeDocParamAppLink app;
};

TEST_F(DocParamJE, DefaultModeBlockIsSixtyBytes) {
    CdataDocParamJE doc(app, nullptr);
    EXPECT_EQ(doc.TmSearch().OptTranUseTM, 0);
    doc.DictInfo().UseLearnDic = 1;
    std::string block;
    size_t size = 0;
    ASSERT_EQ(doc.WriteModeBlock(block, size), 1);
    // The 60 bytes are eight words (32), two texts that take 8 bytes each for their three
    // characters (16), and three closing words (12).
    ASSERT_EQ(size, 60u);
    TestBlockReader reader(block);
    for (std::int32_t expected : {0, 1, 1, 1, 1, 1, 1, -1}) {
        EXPECT_EQ(reader.Word(), expected);
    }
    EXPECT_EQ(reader.Text(), "[S]");
    EXPECT_EQ(reader.Text(), "[O]");
    EXPECT_EQ(reader.Word(), -1);
    EXPECT_EQ(reader.Word(), 0);
    EXPECT_EQ(reader.Word(), 0);
    EXPECT_EQ(reader.Left(), 0u);
}

TEST_F(DocParamJE, BioxBlocksCarryTwoMoreWordsAndBothFormsReadBack) {
    CdataDocParamJE source(app, nullptr);
    source.Mode().SyugoStr = Sjis("彼");
    source.Mode().UnknownRoman = 1;
    source.Mode().Article = 1;
    std::string plain;
    size_t size = 0;
    source.WriteModeBlock(plain, size);
    // The edition code is looked up when a block is written, so the same source object gives the
    // shorter form before this line and the longer one after it.
    app.editionCode = "biox";
    std::string biox;
    source.WriteModeBlock(biox, size);
    ASSERT_EQ(biox.size(), plain.size() + 8);

    // Both lengths are read while the edition is still biox, so the reader has to go by the block
    // it is given and not by the edition.
    for (const std::string& block : {plain, biox}) {
        CdataDocParamJE doc(app, nullptr);
        ASSERT_EQ(doc.ReadModeBlock(block.data(), block.size(), 0), 1);
        EXPECT_EQ(doc.Mode(), source.Mode());
        std::string again;
        doc.WriteModeBlock(again, size);
        EXPECT_EQ(again, biox);  // written as the edition writes it
    }
}

TEST_F(DocParamJE, ShortAndDamagedBlocksChangeNothing) {
    CdataDocParamJE source(app, nullptr);
    source.Mode().Syugo = 5;
    source.Mode().Article = 1;
    std::string block;
    size_t size = 0;
    source.WriteModeBlock(block, size);

    CdataDocParamJE doc(app, nullptr);
    const CdataModeJEInfo before = doc.Mode();
    // Everything up to UnknownRoman is needed; Article is optional.
    for (size_t cut = 0; cut < block.size() - 4; ++cut) {
        std::string truncated = block.substr(0, cut);
        EXPECT_EQ(doc.ReadModeBlock(truncated.data(), truncated.size(), 0), 0) << cut;
        // A failed read must not leave half of a block behind: words in front of the cut could be
        // read, yet none of them may reach the mode.
        EXPECT_EQ(doc.Mode(), before) << cut;
    }
    std::string badMarker = block;
    // Byte 28 begins the eighth word (7 * 4), the -1 that stands in front of the two texts. The
    // length is still right, so only the check of that word can refuse the block.
    badMarker[28] = 0;
    EXPECT_EQ(doc.ReadModeBlock(badMarker.data(), badMarker.size(), 0), 0);
    EXPECT_EQ(doc.Mode(), before);

    std::string older = block.substr(0, block.size() - 4);
    ASSERT_EQ(doc.ReadModeBlock(older.data(), older.size(), 0), 1);
    EXPECT_EQ(doc.Mode().Article, 0);  // left as it was
    EXPECT_EQ(doc.Mode().Syugo, 5);
    EXPECT_EQ(doc.Mode().ShugoRyaku, 2);
    EXPECT_NE(doc.GetModeText().find(Sjis("　主語を省略する -> \"Are …/Take …\"\r\n")),
              std::string::npos);
}

TEST_F(DocParamJE, SubjectAndObjectChoices) {
    CdataDocParamJE doc(app, nullptr);
    doc.Mode().SyugoStr = "Someone";
    struct Case {
        int index;
        std::string shown;
    };
    // Indexes 1 to 7 pick from the fixed words, "I" first and "they" last. 0 and 8 lie outside
    // that range, and both show the user's own text.
    for (const Case& c : {Case{0, "Someone"}, Case{8, "Someone"}, Case{7, "they"}, Case{1, "I"}}) {
        doc.Mode().SyugoIndex = c.index;
        EXPECT_EQ(doc.GetSubjectText(), c.shown) << c.index;
        EXPECT_NE(doc.GetModeText().find(Sjis("主語を補う -> \"") + c.shown + "\""),
                  std::string::npos);
        EXPECT_NE(doc.GetModeHtml().find("\n" + c.shown + "\n"), std::string::npos);
    }
}

TEST_F(DocParamJE, EngineReceivesTheRuleThenTheModes) {
    CdataDocParamJE doc(app, nullptr);
    doc.DictInfo().UseLearnDic = 1;
    CmtBridgeScriptedEngine engine;
    ASSERT_EQ(doc.ApplyModeToEngine(&engine), 1);
    const auto& requests = engine.GetRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].block.GetAttributeTexts(),
              (std::vector<std::string>{"NUM", "OTHER", "", "auto"}));
    EXPECT_EQ(requests[1].type, eRequestTypeSetAttributeMode);
    EXPECT_EQ(requests[1].block.GetAttributeValues(),
              (std::vector<std::int32_t>{0, 0, 1, 0, 1, 1, 1, 1}));
    // Each text is a comma-separated list whose positions are the indexes: slot 0 is for the
    // user's text and the fixed words start at 1. The object list keeps its empty slot 0, which is
    // why it begins with a comma and "it" stays at 1.
    EXPECT_EQ(requests[1].block.GetAttributeTexts(),
              (std::vector<std::string>{"[S],I,you,it,he,she,we,they",
                                        ",it,you,them,us,me,him,her,that"}));

    // Without an object to supply the index is 0 and the user's text is left out;
    // a comma of the user's own cannot shift the listed words.
    engine.ClearRequests();
    doc.Mode().Mokuteki = 0;
    doc.Mode().MokutekiIndex = 0;
    doc.Mode().SyugoStr = "a,b";
    ASSERT_EQ(doc.ApplyModeToEngine(&engine), 1);
    const CmtBridgeParam& modes = engine.GetRequests().back().block;
    EXPECT_EQ(modes.GetAttributeValues().back(), 0);
    EXPECT_EQ(modes.GetAttributeTexts()[1], ",it,you,them,us,me,him,her,that");
    // The user's comma is sent as a full-width one. Sent as typed, "b" would take slot 1 and "I"
    // would move to slot 2, so every index would pick the wrong word.
    EXPECT_EQ(modes.GetAttributeTexts()[0], "a" + Sjis("，") + "b,I,you,it,he,she,we,they");

    CmtBridgeScriptedEngine refusing;
    // Refusing the rule ends the transfer: the one request counted below is the refused one, and
    // the modes are not sent after it.
    refusing.RefuseRequest(eRequestTypeSetTranSpec, -1);
    EXPECT_EQ(doc.ApplyModeToEngine(&refusing), 0);
    EXPECT_EQ(refusing.GetRequests().size(), 1u);
}

TEST_F(DocParamJE, RegistryRoundTripAndEditionDependentReport) {
    CdataDocParamJE doc(app, nullptr);
    // The braces fill the fields by position, so a member added or moved in the mode structure
    // changes what these values mean.
    doc.Mode() = {3, 0, "me", 0, 2, 0, "x", 2, 1, 1, 1};
    doc.NumberSpec() = "digit";
    doc.Save("", 1, nullptr);
    EXPECT_EQ(app.calls[0], "StampSetupTime 1");

    // A second object on the same link has no memory of the first, so equal values must have come
    // through the store.
    CdataDocParamJE other(app, nullptr);
    other.Load("");
    EXPECT_EQ(other.Mode(), doc.Mode());
    EXPECT_EQ(other.NumberSpec(), "digit");

    std::string text = other.GetModeText();
    EXPECT_NE(text.find(Sjis("<数の訳>\r\n　数字（\"100\"）\r\n")), std::string::npos);
    EXPECT_NE(text.find(Sjis("<冠詞推定>\r\n　無冠詞優先\r\n")), std::string::npos);
    EXPECT_NE(text.find(Sjis("　目的語を補う (-) \r\n")), std::string::npos);
    // The mode still holds its article choice; for this edition only the report leaves the section
    // out.
    app.editionCode = "CORTEXA";
    EXPECT_EQ(other.GetModeText().find(Sjis("<冠詞推定>")), std::string::npos);
    EXPECT_EQ(other.GetModeHtml().find(Sjis("冠詞推定")), std::string::npos);
    // The translation-memory rows follow the mode rows.
    EXPECT_NE(other.GetModeHtml().find(Sjis("<table border=1 width=220 cellspacing=0>\n"
                                            "<tr class=\"TABLE_HEADER\">\n<td colspan=2>\n"
                                            "訳文生成方法\n")),
              std::string::npos);
}

}  // namespace
