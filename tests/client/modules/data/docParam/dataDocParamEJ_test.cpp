/*
 * Checks the translation settings of a CdataDocParamEJ on each way they travel: from install
 * defaults, through the binary mode block, through the user store and style files, to the engine,
 * and into the text and HTML reports. A document starts with defaults that files or blocks then
 * overwrite, so several tests first set values that differ from the source and look at which ones
 * changed. The engine test depends on the order of requests, because it picks them by index.
 */
#include "client/modules/data/docParam/dataDocParamEJ.h"

#include <gtest/gtest.h>

#include "client/modules/data/docParam/blockReader.h"
#include "client/modules/data/fakeDocParamAppLink.h"
#include "components/mtbridge/mtBridgeScriptedEngine.h"
#include "platform/codePage.h"

namespace {

using plat::Sjis;

class DocParamEJ : public ::testing::Test {
  protected:
    // The shared list outlives a document, so it is emptied to keep entries of other tests out of
    // this one.
    void SetUp() override { CdataDocParamEJ::SharedDictList()->Clear(); }
    FakeDocParamAppLink app;
};

TEST_F(DocParamEJ, NewDocumentHoldsTheInstallDefaults) {
    CdataDocParamEJ doc(app, nullptr);
    EXPECT_EQ(doc.Mode(), (CdataModeEJInfo{0, 0, 0, 0, 1, 0, 1, 0}));
    // The number of rules in each of the six groups, 45 in all. Stored keys, engine requests and
    // reports refer to rows by position, so a changed count moves them.
    const int rows[] = {9, 8, 15, 5, 2, 6};
    for (int g = 0; g < 6; ++g) {
        EXPECT_EQ(doc.TranSpec(g).size(), static_cast<size_t>(rows[g])) << g;
    }
    EXPECT_EQ(doc.TranSpec(0)[0], Sjis("<< 辞書の訳 >>"));
    EXPECT_EQ(doc.TranSpec(5)[0], Sjis("<< 自動変換 >>"));
    EXPECT_EQ(doc.TmSearch(), (DdataDocParamTmSearch{1, 0, 0, 1, 1}));

    // The install file writes the section with a dot, the user store with a backslash. Keys count
    // from 1, so AUX02 is row 1 of group 0.
    app.Dir().Write("TolvaneSettings.ini", "[MODE.EJ]\nUp=1\nAUX02=x\n");
    CdataDocParamEJ fromFile(app, nullptr);
    EXPECT_EQ(fromFile.Mode().Up, 1);
    EXPECT_EQ(fromFile.TranSpec(0)[1], "x");
}

TEST_F(DocParamEJ, ModeBlockIsThirteenWords) {
    CdataDocParamEJ doc(app, nullptr);
    doc.DictInfo().UseLearnDic = 1;
    std::string block;
    size_t size = 0;
    ASSERT_EQ(doc.WriteModeBlock(block, size), 1);
    // Thirteen words of four bytes each give 52 bytes, the last word being the -1 that closes the
    // block.
    ASSERT_EQ(size, 52u);
    TestBlockReader reader(block);
    for (std::int32_t expected : {0, 0, 0, 0, 1, 1, 0x11, 1, 0, 1, 0, 1, -1}) {
        EXPECT_EQ(reader.Word(), expected);
    }

    CdataDocParamEJ other(app, nullptr);
    // Every switch here is the opposite of what the block holds, so a field that the reader left
    // out would show up when the block is written again.
    other.Mode() = {1, 1, 1, 1, 0, 1, 0, 1};
    other.TmSearch() = {0, 1, 1, 0, 0};
    other.DictInfo().UseLearnDic = 0;
    ASSERT_EQ(other.ReadModeBlock(block.data(), block.size(), 0), 1);
    std::string again;
    other.WriteModeBlock(again, size);
    EXPECT_EQ(again, block);
}

TEST_F(DocParamEJ, OlderShorterAndLongerModeBlocks) {
    CdataDocParamEJ doc(app, nullptr);
    // The 5, 6 and 1 stand in fields the old block does not carry, as does OptTranUseTM, so they
    // must come through the read unchanged.
    doc.Mode() = {0, 0, 0, 0, 0, 5, 6, 1};
    doc.TmSearch().OptTranUseTM = 1;
    // Older versions ended after nine words with -1.
    std::string old = std::string(
        "\1\0\0\0\1\0\0\0\1\0\0\0\1\0\0\0\1\0\0\0\0\0\0\0\x01\0\0\0\0\0\0\0\xFF\xFF\xFF\xFF", 36);
    ASSERT_EQ(doc.ReadModeBlock(old.data(), old.size(), 0), 1);
    EXPECT_EQ(doc.Mode(), (CdataModeEJInfo{1, 1, 1, 1, 1, 5, 6, 1}));
    EXPECT_EQ(doc.TmSearch().Quorin, 0);
    EXPECT_EQ(doc.TmSearch().Exact, 1);
    EXPECT_EQ(doc.TmSearch().OptTranUseTM, 1);

    // With stopBeforeSwitches the switches are left alone.
    std::string block;
    size_t size = 0;
    CdataDocParamEJ source(app, nullptr);
    // All switches in this block are 0 while the document has Exact at 1, so Exact would change if
    // the switches were read.
    source.TmSearch() = {0, 0, 0, 0, 0};
    source.WriteModeBlock(block, size);
    ASSERT_EQ(doc.ReadModeBlock(block.data(), block.size(), 1), 1);
    EXPECT_EQ(doc.TmSearch().Exact, 1);

    // A block of more words than the format has is refused whole.
    CdataDocParamEJ untouched(app, nullptr);
    // One word more makes 56 bytes. The odd value 7 in Up shows that the refusal comes before any
    // field is written.
    std::string longer = block + std::string(4, '\0');
    untouched.Mode().Up = 7;
    EXPECT_EQ(untouched.ReadModeBlock(longer.data(), longer.size(), 0), 0);
    EXPECT_EQ(untouched.Mode().Up, 7);
}

TEST_F(DocParamEJ, StoredRulesLoadWithOlderTextsMapped) {
    // Both keys hold the same text, but it is an outdated one just for ETC02. There it is replaced
    // by the present wording, while row 5 keeps it, so the mapping has to go by row as well as by
    // text.
    app.Dir().Write("user.ini", plat::Sjis("[MODE\\EJ]\nETC02=全角文字を半角文字に変換する\n"
                                           "ETC06=全角文字を半角文字に変換する\nDesumasu=1\n"));
    CdataDocParamEJ doc(app, nullptr);
    doc.Load("");
    EXPECT_EQ(doc.TranSpec(5)[1], Sjis("全角文字を半角に変換する"));
    EXPECT_EQ(doc.TranSpec(5)[5], Sjis("全角文字を半角文字に変換する"));
    EXPECT_EQ(doc.Mode().Desumasu, 1);
}

TEST_F(DocParamEJ, StyleFileRoundTrip) {
    CdataDocParamEJ doc(app, nullptr);
    doc.Mode() = {1, 0, 1, 0, 0, 1, 0, 1};
    // Index 14 is the last of the 15 rows of this group, so a save or load that stops one row
    // early would fail here.
    doc.TranSpec(2)[14] = Sjis("の上の");
    doc.TmSearch() = {0, 1, 0, 1, 0};
    doc.Spell() = {1, 2};
    std::string file = app.StyleFile("mine");
    doc.Save(file, 1, nullptr);
    EXPECT_TRUE(app.calls.empty());  // a file save leaves the set-up record alone

    CdataDocParamEJ other(app, nullptr);
    other.Load(file);
    EXPECT_EQ(other.Mode(), doc.Mode());
    EXPECT_EQ(other.TranSpec(2), doc.TranSpec(2));
    EXPECT_EQ(other.TmSearch(), doc.TmSearch());
    EXPECT_EQ(other.Spell(), doc.Spell());
}

TEST_F(DocParamEJ, EngineReceivesThirtyRequestsWithGroupedRules) {
    CdataDocParamEJ doc(app, nullptr);
    doc.DictInfo().UseLearnDic = 1;
    doc.Mode().Desumasu = 1;
    CmtBridgeScriptedEngine engine;
    ASSERT_EQ(doc.ApplyModeToEngine(&engine), 1);
    const auto& requests = engine.GetRequests();
    // There are 29 requests with rules and one with the mode, which goes last.
    ASSERT_EQ(requests.size(), 30u);
    EXPECT_EQ(engine.GetRequests(eRequestTypeSetTranSpec).size(), 29u);
    // Group 1 goes out as "and" and "or", four rows each.
    const auto& andSpec = requests[9].block.GetAttributeTexts();
    ASSERT_EQ(andSpec.size(), 4u);
    EXPECT_EQ(andSpec[0], "and");
    EXPECT_EQ(andSpec[1], "C");
    EXPECT_EQ(andSpec[2], Sjis("文接続\t動詞・形容詞接続\t名詞接続\t副詞・前置詞接続"));
    // Conditions and translations are joined with tabs in the same order, so the third translation
    // belongs to the third condition.
    EXPECT_EQ(andSpec[3], Sjis("<< 辞書の訳 >>\t<< 辞書の訳 >>\t<< 辞書の訳 >>\t<< 辞書の訳 >>"));
    EXPECT_EQ(requests[10].block.GetAttributeTexts()[0], "or");
    EXPECT_EQ(requests[11].block.GetAttributeTexts()[0], "for");
    EXPECT_EQ(requests[11].block.GetAttributeTexts()[2], Sjis("文修飾\t動詞修飾\t名詞修飾"));
    EXPECT_EQ(requests[0].block.GetAttributeTexts()[2], "");  // a row of its own
    EXPECT_EQ(requests.back().type, eRequestTypeSetAttributeMode);
    EXPECT_EQ(requests.back().block.GetAttributeValues(),
              (std::vector<std::int32_t>{0, 0, 0, 1, 1, 0, 1, 0, 1, 1}));

    CmtBridgeScriptedEngine refusing;
    // Two requests pass and the third is refused, which is why three are recorded below.
    refusing.RefuseRequest(eRequestTypeSetTranSpec, -1, 2);
    EXPECT_EQ(doc.ApplyModeToEngine(&refusing), 0);
    EXPECT_EQ(refusing.GetRequests().size(), 3u);  // nothing after the refusal
    EXPECT_EQ(doc.ApplyModeToEngine(nullptr), 0);
}

TEST_F(DocParamEJ, ReportsShowBracketsAsEntities) {
    CdataDocParamEJ doc(app, nullptr);
    std::string text = doc.GetModeText();
    // The brackets of a rule's text become entities in the plain text report too, while headings
    // such as the one at its start keep theirs.
    EXPECT_NE(text.find(Sjis("　　\"can\" = \"&lt;&lt; 辞書の訳 &gt;&gt;\"\r\n")),
              std::string::npos);
    EXPECT_NE(text.find(Sjis("　　\"and\"(文接続) = \"&lt;&lt; 辞書の訳 &gt;&gt;\"\r\n")),
              std::string::npos);
    EXPECT_EQ(text.find(Sjis("<訳出方法>\r\n　大文字を小文字にして訳す (-)\r\n")), 0u);
    EXPECT_NE(text.find(Sjis("<訳文生成方法>\r\n　完全一致検索 (+)\r\n　類似文検索 (-)\r\n")),
              std::string::npos);

    std::string html = doc.GetTranSpecHtml();
    // The word stands once, in a cell that spans its rows: four for "and", three for "for". A row
    // count that differs from the rules would break the table.
    EXPECT_NE(html.find(Sjis("<tr>\n<td rowspan=4>\nand\n</td>\n<td>\n文接続\n</td>\n<td>\n"
                             "&lt;&lt; 辞書の訳 &gt;&gt;\n</td>\n</tr>\n")),
              std::string::npos);
    EXPECT_NE(html.find(Sjis("<tr>\n<td rowspan=3>\nfor\n</td>\n")), std::string::npos);
    EXPECT_EQ(html.find(Sjis("<< ")), std::string::npos);

    std::string modeHtml = doc.GetModeHtml();
    EXPECT_NE(modeHtml.find(Sjis("<tr>\n<td>\n合成語を分割して訳す\n</td>\n<td align=center>\n■\n"
                                 "</td>\n</tr>\n")),
              std::string::npos);
    // The two search rows are matched as one text, so their order and their direct succession are
    // fixed as well as the mark for the option that is on.
    EXPECT_NE(modeHtml.find(Sjis("<tr>\n<td>\n完全一致検索\n</td>\n<td align=center>\n■\n</td>\n"
                                 "</tr>\n<tr>\n<td>\n文型一致検索\n")),
              std::string::npos);
}

}  // namespace
