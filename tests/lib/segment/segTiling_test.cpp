// Random text through both scanners: tokens cover the input exactly, in
// order and on character boundaries; segments are ordered and do not
// overlap; the hand-written scanning paths give the segments the scanner
// tables give alone. Run under the sanitizers by the test command.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "lib/segment/segFlags.h"
#include "lib/segment/segScanState.h"
#include "lib/segment/segScannerE.h"
#include "lib/segment/segScannerJ.h"
#include "lib/segment/segmentMgrE.h"
#include "lib/segment/segmentMgrJ.h"
#include "platform/codePage.h"
#include "segTestUtil.h"

namespace {

// The pieces random texts are built from. They are joined without separators, so that neighbours
// form shapes no single entry has: a lone lead byte such as "\x81" may take the first byte of the
// next fragment as its trail byte. "\x95\x5c" and "\x83\x5b" are two-byte characters whose second
// byte equals an ASCII backslash or bracket, which a scanner reading byte by byte would mistake
// for one. The NUL is built with a count, because a string made from the literal "\0" would be
// empty.
std::vector<std::string> Fragments() {
    std::vector<std::string> f = {
        "Hello",
        "world",
        "Mr.",
        "e.g.",
        "I",
        "No.",
        " ",
        "  ",
        "    ",
        "\t",
        "\n",
        "\r\n",
        "\n\n",
        ".",
        "...",
        ". .",
        "!",
        "?",
        "\"",
        "'",
        ")",
        "(",
        "]",
        "[",
        ",",
        ";",
        ":",
        "-",
        "--",
        "1",
        "3.14",
        "12:30",
        "1.a",
        "$5",
        "\\",
        "\\|",
        "\\X{",
        "\\}",
        "\\[x\\]",
        "\\_.",
        "<b>",
        "</b>",
        "<a href=\"x>y\">",
        "<",
        ">",
        "&amp;",
        "&#12;",
        "(a)",
        "1)",
        "*",
        "#",
        "www.x.org",
        "A.B.",
        "x\x81",
        "\x81",
        "\xA0",
        "\x7f",
        std::string(1, '\0'),
        "\x95\x5c",
        "\x83\x5b",
    };
    // Written in UTF-8 for the reader and converted, since the scanners work on Shift-JIS bytes.
    for (const char* utf8 :
         {"。", "、", "あいう", "漢字", "カタカナ", "　", "「", "」", "（", "）",
          "①",  "・", "１２",   "．",   "？",       "！", "…",  "ー", "：", "ｱ"}) {
        f.push_back(plat::Sjis(utf8));
    }
    return f;
}

// Joins 0 to 120 fragments, so the empty text comes up as well. The list must not be empty: size()
// - 1 would wrap around to a huge index. The generator is passed by reference and moves on with
// each draw, so a fixed seed repeats the whole series of texts; another standard library may still
// give other texts, as the distributions are not specified exactly.
std::string RandomText(std::mt19937& rng, const std::vector<std::string>& fragments) {
    std::uniform_int_distribution<size_t> pick(0, fragments.size() - 1);
    std::uniform_int_distribution<int> count(0, 120);
    std::string text;
    for (int n = count(rng); n > 0; --n) {
        text += fragments[pick(rng)];
    }
    return text;
}

// Scans text as one buffer and checks the tokens against the character starts found independently
// with SegCharLen. The ASSERT macros return from this helper only, so the caller has to ask for
// fatal failures itself.
void CheckTokens(CSegScanner& scanner, const std::string& text, bool tagAware, bool lineBreak) {
    std::set<int32_t> starts;
    // The remaining length goes along so that a lead byte at the very end is not read past. For
    // "x\x95\x5c" the starts are 0 and 1, and a token ending at 2 would fail.
    for (int32_t i = 0; i < static_cast<int32_t>(text.size());
         i += SegCharLen(text.data() + i, static_cast<int32_t>(text.size()) - i)) {
        starts.insert(i);
    }
    // The loop stops before the end of the text, which is a valid end for the last token. For an
    // empty text it is the only entry.
    starts.insert(static_cast<int32_t>(text.size()));
    CSegScanInput input;
    input.m_bTagAware = tagAware;
    input.m_bLineBreakMode = lineBreak;
    input.m_pBuf = text.data();
    input.m_nLeft = text.size();
    ASSERT_TRUE(scanner.Begin(input));
    CTokenPos token;
    int32_t end = 0;
    while (scanner.Next(token) != 0) {
        // Comparing with the end of the previous token rules out gaps and overlaps in one step.
        // Zero-length tokens pass, as a sentence end may take no bytes.
        ASSERT_EQ(token.m_nOffset, end);
        ASSERT_GE(token.m_nLength, 0);
        end += token.m_nLength;
        ASSERT_TRUE(starts.count(end)) << "token ends inside a character at " << end;
    }
    // Next gives 0 at the end of the input and also when a scan is abandoned, so the loop ending
    // proves little: the message must be empty and the tokens must add up to the whole text.
    ASSERT_EQ(scanner.GetAbortMessage(), "");
    ASSERT_EQ(end, static_cast<int32_t>(text.size()));
}

// Checks only order and bounds of the segments, not which ones are right. The text is placed at
// offset 100 instead of 0, so that a segment whose position was not shifted by the piece offset
// falls below the first expected start.
void CheckSegments(CSegMgrBase& seg, const std::string& text) {
    seg.Clear();
    // Two pieces, so that pending tokens cross a piece boundary.
    size_t half = text.size() / 2;
    // A cut is inside a character only if the byte before it is a lead byte. For "a\x95\x5c"
    // followed by "b", half starts at 2, the byte before it is 0x95, and the cut moves to 1. Trail
    // bytes can have lead values too, so the cut may go back further than needed, even to 0, which
    // makes the first piece empty.
    while (half > 0 && half < text.size() && SegIsLead(text[half - 1])) {
        --half;
    }
    ASSERT_GE(seg.SegmentPiece(100, text.data(), static_cast<int32_t>(half), false), 0);
    // Starts exactly where the first piece stopped and asks for the final flush, so filler held
    // back by the first call comes out here.
    ASSERT_GE(seg.SegmentPiece(100 + static_cast<int32_t>(half), text.data() + half,
                               static_cast<int32_t>(text.size() - half), true),
              0);
    int32_t end = 100;
    for (int i = 0; i < seg.GetSegmentCount(); ++i) {
        const CSegPos* s = seg.GetSegment(i);
        // Not an equality, because dropped tokens and the modes that leave out pieces make gaps
        // between segments.
        ASSERT_GE(s->m_nOffset, end) << i;
        ASSERT_GT(s->m_nLength, 0);
        end = s->m_nOffset + s->m_nLength;
    }
    ASSERT_LE(end, 100 + static_cast<int32_t>(text.size()));
}

}  // namespace

// The scanners and segmenters live through all the rounds, so state left over from one text would
// show up in the next. CheckTokens drives the bare scanners, and CheckSegments then runs the same
// text through the segmenters.
TEST(SegTiling, RandomTextTilesAndSegmentsStayOrdered) {
    std::mt19937 rng(20261212);
    std::vector<std::string> fragments = Fragments();
    CSegScannerE scannerE;
    CSegScannerJ scannerJ;
    CSegmentMgr_E segE(nullptr, nullptr);
    CSegmentMgr_J segJ;
    for (int round = 0; round < 1500; ++round) {
        std::string text = RandomText(rng, fragments);
        // The settings follow from the round number and not from the generator. Mode repeats every
        // 4 rounds and line breaks every 3, so 12 rounds bring each of the four modes together
        // with both line-break settings. Round 7, for example, is tag-aware with line breaks on
        // and mode 3.
        bool tagAware = round % 2 == 1;
        bool lineBreak = round % 3 == 1;
        SCOPED_TRACE(testing::Message() << "round " << round);
        CheckTokens(scannerE, text, tagAware, lineBreak);
        CheckTokens(scannerJ, text, tagAware, lineBreak);
        // The casts give the list one element type; a braced list of two different pointer types
        // cannot be deduced.
        for (CSegMgrBase* seg :
             {static_cast<CSegMgrBase*>(&segE), static_cast<CSegMgrBase*>(&segJ)}) {
            seg->m_nMode = static_cast<uint32_t>(round % 4);
            seg->m_nLineBreakMode = lineBreak;
            CheckSegments(*seg, text);
        }
        // A failed ASSERT in the helpers does not end this test, so it is asked for here. Stopping
        // at the first bad round keeps the output to one text, printed with its unprintable bytes
        // escaped so that it can be turned into a test of its own.
        if (HasFatalFailure()) {
            std::cerr << "text: " << testing::PrintToString(text) << "\n";
            return;
        }
    }
}

namespace {

// Holds the end mark besides position and attributes, so two segmenters that cut alike but mark
// differently still compare as unequal.
struct SegRecord {
    int32_t offset;
    int32_t length;
    uint32_t attr;
    uint32_t mark;
    bool operator==(const SegRecord&) const = default;
};

// Offset, length, attributes and mark, as in 3+2/0/0 for two bytes at 3 without either.
std::ostream& operator<<(std::ostream& os, const SegRecord& r) {
    return os << r.offset << "+" << r.length << "/" << r.attr << "/" << r.mark;
}

// The segments of text scanned in two pieces.
std::vector<SegRecord> SegmentsOf(CSegMgrBase& seg, const std::string& text, uint32_t mode,
                                  bool lineBreak) {
    // The segmenters are reused for each round, so old segments are cleared and both settings are
    // written again before the first piece is scanned.
    seg.Clear();
    seg.m_nMode = mode;
    seg.m_nLineBreakMode = lineBreak;
    // Unlike in CheckSegments, the cut may fall inside a two-byte character: a text of just
    // "\x95\x5c" is cut at 1. Both segmenters of a pair get the same cut, so their results must
    // agree there as well.
    size_t half = text.size() / 2;
    seg.SegmentPiece(0, text.data(), static_cast<int32_t>(half), false);
    seg.SegmentPiece(static_cast<int32_t>(half), text.data() + half,
                     static_cast<int32_t>(text.size() - half), true);
    std::vector<SegRecord> out;
    for (int i = 0; i < seg.GetSegmentCount(); ++i) {
        const CSegPos* s = seg.GetSegment(i);
        out.push_back({s->m_nOffset, s->m_nLength, s->m_nAttr, s->m_nMark});
    }
    return out;
}

}  // namespace

// Runs each text through two segmenters per language and demands equal segments. It shows that the
// hand-written paths agree with the tables, not that the tables cut correctly, so a change to the
// rules has to be made in both places to keep it passing.
TEST(SegTiling, HandWrittenPathsGiveTheTablesSegments) {
    const std::string data = std::string(TOLVANE_STAGE_DIR) + "/ej/data/";
    const std::string nonEnd = data + "non_end_abbrev.tbl";
    const std::string general = data + "gen_abbrev.tbl";
    // The members of a pair differ in m_bTablesOnly, which the TablesOnly classes set in their
    // constructors. Both English ones are given the same abbreviation files, so that a difference
    // points to the scanning path and not to the data.
    CSegmentMgr_E fastE(nonEnd.c_str(), general.c_str());
    segtest::TablesOnlyE tablesE(nonEnd.c_str(), general.c_str());
    CSegmentMgr_J fastJ;
    segtest::TablesOnlyJ tablesJ;
    // Runs of ordinary words and numbers, the word shapes at their edges,
    // and Japanese runs with their punctuation.
    std::vector<std::string> fragments = Fragments();
    // Many entries come in near pairs that differ in one deciding detail, such as "done?\" The"
    // and "done?\" the", where only the case of the next letter changes. Most end in a blank, a
    // line break or punctuation, so the following fragment supplies the context after it. An entry
    // listed twice, such as "Fig. 3 ", is drawn twice as often.
    for (const char* extra : {"the translation of a document ",
                              "Prof. ",
                              "Corp. ",
                              "approx. ",
                              "stored. ",
                              "the. ",
                              "Mr. 5",
                              "Fig. 3 ",
                              "No. 5 ",
                              "no. x",
                              "word.  The",
                              "1,000 ",
                              "3.14 ",
                              "1-2 ",
                              "12, ",
                              "x ",
                              "Ab ",
                              "word.\n",
                              "word.\t",
                              "  Indented line",
                              "a)",
                              "(1) ",
                              "A. ",
                              "longwordsthatrunpastsixteenletters ",
                              "word, ",
                              "word,\n",
                              "word,\"",
                              "etc., ",
                              "Done? Next",
                              "Done! 5 ",
                              "What? no",
                              "end. 42 ",
                              "end.\r\n",
                              ". The",
                              "Why? ",
                              "so!\n",
                              "was 42. ",
                              "1,200.\n",
                              "\nWords at a line start ",
                              "\nOK. ",
                              "\nA word",
                              "\nAb, ",
                              "\"the ",
                              "said\" ",
                              "\" said",
                              "\" The",
                              "word,\" ",
                              "word,) ",
                              "(mo this by lycondis) ",
                              "(see Unkaul 34). ",
                              "(see 7) ",
                              "(a  b) ",
                              "(ab) ",
                              "(ab)) ",
                              "( ab ) ",
                              "(1 + 2) ",
                              "(12.5% ",
                              "(it's) ",
                              "(a/b) ",
                              "$412.13 ",
                              "$5% ",
                              "747.84% ",
                              "12abc ",
                              "1/2 ",
                              "12:30 ",
                              "p.m. ",
                              "e.g. The ",
                              "i.e. the ",
                              "U.S. The ",
                              "U.S. the ",
                              "No. 12 ",
                              "no. 5x ",
                              "Fig. 3 ",
                              "Fig. 3a ",
                              "v990.50 ",
                              "v1.2. ",
                              "v2(3) ",
                              "done.\" ",
                              "done.\"\n",
                              "done.\" ,",
                              "done?\" The",
                              "done?\" the",
                              "done!\" ",
                              "end\". ",
                              "end). ",
                              "end).\" ",
                              "end).' ",
                              "end.\") ",
                              "end.\"' ",
                              "end.'s ",
                              "by\".\" ",
                              "end.” ",
                              "end).. ",
                              "a. By ",
                              "it. 74 ",
                              "etc.\" ",
                              "what? \"",
                              ". (",
                              ". . ",
                              ") \"x"}) {
        fragments.push_back(extra);
    }
    // Mixes Latin letters, digits and Japanese without blanks, so that a run of one kind stops
    // against another, as in "Kato49の". Here too there are near pairs: "。）の" and "。）ノ" differ only
    // in hiragana or katakana after the closing bracket.
    for (const char* utf8 : {"文書の翻訳は文に分割され、",
                             "「確認」",
                             "（注）",
                             "１２：３０",
                             "「はい。」と",
                             "ＡＢＣ",
                             "ー",
                             "〜",
                             "※",
                             "\t",
                             "１．",
                             "Kato",
                             "Kato49の",
                             "ab12cd",
                             "Kato。",
                             "12。",
                             "Kato氏",
                             "123の",
                             "12：",
                             "Ab12",
                             "ab.cd",
                             "、",
                             "。\n",
                             "\n文書",
                             "\r\n１２：３０",
                             "\n\n　漢字",
                             "です！",
                             "か？",
                             "！？",
                             "……",
                             "。」",
                             "。」が",
                             "。』」と",
                             "！」って",
                             "。）の",
                             "。）ノ",
                             "。）」",
                             "。」）と",
                             "。”",
                             "？’",
                             "。\"",
                             "．",
                             "．５",
                             "：",
                             "；",
                             "12.5倍",
                             "1,000円",
                             "3.5",
                             "39.7MB",
                             "79Senlywaも",
                             "Fipaqua71.0倍",
                             "ab12cd34へ",
                             "ab12.x",
                             "ab12:cd",
                             "12　",
                             "12：",
                             "Nulomenri！",
                             " Microsoft Word 2019 で",
                             "Word ",
                             " 12 ",
                             "12 :",
                             "12 ：",
                             "12 の",
                             " ab",
                             " Ab. ",
                             " No. 5 ",
                             "データ・ベース",
                             "・\n",
                             "・ ",
                             "※注",
                             " 漢字",
                             " １２：３０",
                             "２０２４年３月１５日",
                             "文書の翻訳は文に分割され、それぞれの文が訳文と並べて表示されます",
                             "コンピューターのソフトウェアを（最新版に）更新する",
                             "「注意」、（確認）〜％",
                             "漢字かなカナ交じり文",
                             "ＡＢＣｘｙｚ０１９"}) {
        fragments.push_back(plat::Sjis(utf8));
    }
    // Characters at the edges of the classes the runs are told from, 16 at
    // a time: kanji rows and trail bytes, the kana, full-width letters and
    // digits, the long vowel mark and the lone marks beside bullets and end
    // marks.
    for (const char* sjis :
         {"\x88\x40\x88\x7e\x88\x80\x88\xfc\x9f\x40\xe0\x40\xea\xa4",
          "\x87\x40\xeb\x40\x88\x7f\x88\xfd\x88\x3f",
          "\x82\x4e\x82\x4f\x82\x58\x82\x59\x82\x5f\x82\x60\x82\x79\x82\x7a",
          "\x82\x80\x82\x81\x82\x9a\x82\x9b\x82\x9e\x82\x9f\x82\xf1\x82\xf2",
          "\x83\x3f\x83\x40\x83\x96\x83\x97\x81\x5a\x81\x5b\x81\x5c",
          "\x81\x40\x81\x41\x81\x43\x81\x62\x81\x64\x81\x95\x81\xa7\x81\xac\x81\xad"}) {
        // Given as raw bytes and not through plat::Sjis, because some pairs, such as 88 7f, have a
        // second byte outside the Shift-JIS trail range and so no character to convert from.
        fragments.push_back(sjis);
    }
    std::mt19937 rng(20261213);
    for (int round = 0; round < 600; ++round) {
        std::string text = RandomText(rng, fragments);
        // As in the test above, 12 rounds cover each mode with both line-break settings; 600
        // rounds repeat that 50 times with new texts.
        auto mode = static_cast<uint32_t>(round % 4);
        bool lineBreak = round % 3 == 1;
        // The text goes into the trace because the ASSERT below leaves the test at once, with no
        // later chance to print it.
        SCOPED_TRACE(testing::Message()
                     << "round " << round << " text " << testing::PrintToString(text));
        // The hand-written result stands first and the tables' second, which is the order in which
        // a failure prints them.
        ASSERT_EQ(SegmentsOf(fastE, text, mode, lineBreak),
                  SegmentsOf(tablesE, text, mode, lineBreak));
        ASSERT_EQ(SegmentsOf(fastJ, text, mode, lineBreak),
                  SegmentsOf(tablesJ, text, mode, lineBreak));
    }
}
