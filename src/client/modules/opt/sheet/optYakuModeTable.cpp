/*
 * Builds the renderings table once, turning UTF-8 literals into Shift-JIS strings, and answers
 * questions about it by row number. OptYakuModeTable holds the data for the others:
 * OptYakuRowStartsGroup compares neighbouring rows, and OptYakuCandidateIndex searches the menu of
 * one row. Rows are known by position and candidates by their text, so moving a row or rewording a
 * candidate changes what the lookups return. OptCleanTypedYaku stands apart and tidies a text the
 * user typed.
 */
#include "client/modules/opt/sheet/optYakuModeTable.h"

#include <algorithm>

#include "client/modules/util/uiText.h"
#include "platform/codePage.h"

namespace {

// A row as it is written in the source, in UTF-8. The pointers refer to string literals, so only
// the vectors are temporary.
struct Utf8Row {
    const char* group;
    const char* headword;
    // Set for just the rows that have "<< ユーザ定義 >>" as candidate 1; the flag and that entry belong
    // together and must change together.
    bool editable;
    std::vector<const char*> candidates;
};

}  // namespace

const std::vector<DoptYakuRow>& OptYakuModeTable() {
    // The lambda runs at the first call and its result is kept until the program ends. A local
    // static is initialised once even when threads meet here, so callers may hold on to the
    // reference.
    static const std::vector<DoptYakuRow> table = [] {
        // Rows of one group must stay next to each other, because a group's start is found by
        // comparing neighbours. Counted from 0, the auxiliaries take rows 0 to 8, the conjunctions
        // 9 to 16, the prepositions 17 to 31, articles and pronouns 32 to 36, katakana 37 and 38,
        // and the rest 39 to 44. Candidate 0 of rows 0 to 36 stands for the dictionary's
        // rendering; later rows begin with choices of their own. Blanks count as well: the
        // half-width full stop and comma entries have two after the mark.
        const std::vector<Utf8Row> rows{
            {"助動詞",
             "can",
             false,
             {"<< 辞書の訳 >>", "～できる", "～してもよい", "～可能性がある", "～ことがありえる",
              "～はずである"}},
            {"助動詞",
             "could",
             false,
             {"<< 辞書の訳 >>", "～できる", "～してもよい", "～可能性がある", "～ことがありえる",
              "～はずである", "～できた", "～してもよかった", "～可能性があった",
              "～ことがありえた", "～はずであった"}},
            {"助動詞",
             "will",
             false,
             {"<< 辞書の訳 >>", "～だろう", "～つもりである", "～ことになる", "（訳さない）"}},
            {"助動詞",
             "would",
             false,
             {"<< 辞書の訳 >>", "～だろう", "～つもりだった", "～しようとした", "～したものだ",
              "（訳さない）"}},
            {"助動詞",
             "shall",
             false,
             {"<< 辞書の訳 >>", "～だろう", "～つもりである", "～べきである",
              "～しなければならない", "～ものとする", "（訳さない）"}},
            {"助動詞",
             "should",
             false,
             {"<< 辞書の訳 >>", "～しなければならない", "～べきである", "～はずである",
              "（訳さない）"}},
            {"助動詞",
             "may",
             false,
             {"<< 辞書の訳 >>", "～かもしれない", "～してもよい", "～ことがありえる", "～だろう",
              "～できる", "～場合がある"}},
            {"助動詞",
             "might",
             false,
             {"<< 辞書の訳 >>", "～かもしれない", "～してもよい", "～ことがありえる", "～だろう",
              "～かもしれなかった", "～してもよかった"}},
            {"助動詞",
             "must",
             false,
             {"<< 辞書の訳 >>", "～しなければならない", "～にちがいない", "～必要がある"}},
            {"接続詞",
             "and（文接続）",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "、そして、", "、それで、", "。しかも、"}},
            {"接続詞",
             "and（動詞・形容詞接続）",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "～て", "、そして、", "し、", "、かつ"}},
            {"接続詞",
             "and（名詞接続）",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "と", "および", "及び", "そして", "かつ"}},
            {"接続詞",
             "and（副詞・前置詞接続）",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "、そして、", "、および、", "、及び、"}},
            {"接続詞",
             "or（文接続）",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "、あるいは、", "、または、", "、もしくは、",
              "。そうでなければ、"}},
            {"接続詞",
             "or（動詞・形容詞接続）",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "か、", "、または、", "、あるいは、"}},
            {"接続詞",
             "or（名詞接続）",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "か", "や", "または", "あるいは"}},
            {"接続詞",
             "or（副詞・前置詞接続）",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "、または、", "、あるいは、", "、又は、",
              "、もしくは、"}},
            {"前置詞",
             "for（文修飾）",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "の場合、", "にとって、", "に対して、",
              "については、"}},
            {"前置詞",
             "for（動詞修飾）",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "のために", "に対して"}},
            {"前置詞",
             "for（名詞修飾）",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "のための", "に対する"}},
            {"前置詞",
             "at（文修飾）",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "にて、", "で、"}},
            {"前置詞",
             "at（動詞修飾）",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "にて", "で"}},
            {"前置詞", "at（名詞修飾）", true, {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "の"}},
            {"前置詞",
             "by（文修飾）",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "にて、", "で、", "よって、"}},
            {"前置詞",
             "by（動詞修飾）",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "にて", "で", "よって"}},
            {"前置詞", "by（名詞修飾）", true, {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "による"}},
            {"前置詞",
             "in（文修飾）",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "において、", "の中で、", "にて、", "で、"}},
            {"前置詞",
             "in（動詞修飾）",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "において", "の中で", "にて", "で"}},
            {"前置詞",
             "in（名詞修飾）",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "における", "の中の", "の"}},
            {"前置詞",
             "on（文修飾）",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "において、", "の上で、", "にて、", "で、"}},
            {"前置詞",
             "on（動詞修飾）",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "において", "の上で", "にて", "で"}},
            {"前置詞",
             "on（名詞修飾）",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "における", "の上の", "の"}},
            {"冠詞・代名詞",
             "the",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "その", "この", "（訳さない）"}},
            {"冠詞・代名詞",
             "we",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "我々", "当方", "弊社", "（訳さない）"}},
            {"冠詞・代名詞",
             "you",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "あなた", "ユーザ", "ユーザー", "貴方", "貴社",
              "御社", "（訳さない）"}},
            {"冠詞・代名詞",
             "they",
             true,
             {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "それら", "彼ら", "彼女ら", "彼（女）ら",
              "（訳さない）"}},
            {"冠詞・代名詞", "one", true, {"<< 辞書の訳 >>", "<< ユーザ定義 >>", "（訳さない）"}},
            {"カタカナ", "長音", false, {"辞書登録のまま", "カタカナ語の最後の長音をとる"}},
            {"カタカナ", "連結文字", false, {"・（全角中点）", "半角スペース", "なし"}},
            {"その他",
             "数字",
             false,
             {"<< 自動変換 >>", "12345", "１２３４５", "一二三四五", "一万二千三百四十五",
              "1万2345", "１万２３４５"}},
            {"その他",
             "英文字",
             false,
             {"辞書登録のまま", "半角文字を全角に変換する", "全角文字を半角に変換する"}},
            {"その他",
             "句点",
             false,
             {"。 (句点)", "． (全角ピリオド)", ".  (半角ピリオド＋半角スペース)"}},
            {"その他",
             "読点",
             false,
             {"、 (読点)", "， (全角カンマ)", ",  (半角カンマ＋半角スペース)"}},
            {"その他",
             "略語",
             false,
             {"辞書登録のまま", "略語", "和訳", "フルスペル", "略語＋和訳", "略語＋フルスペル"}},
            {"その他",
             "記号",
             false,
             {"辞書登録のまま", "半角文字を全角に変換する", "全角文字を半角に変換する"}},
        };
        std::vector<DoptYakuRow> sjis;
        sjis.reserve(rows.size());
        for (const Utf8Row& row : rows) {
            // The text is converted here, once, so that the lookups can compare stored strings
            // byte by byte with Shift-JIS values.
            DoptYakuRow entry{plat::Sjis(row.group), plat::Sjis(row.headword), row.editable, {}};
            for (const char* candidate : row.candidates) {
                entry.candidates.push_back(plat::Sjis(candidate));
            }
            // Moved rather than copied, as entry is not used again.
            sjis.push_back(std::move(entry));
        }
        return sjis;
    }();
    return table;
}

bool OptYakuRowStartsGroup(int row) {
    const auto& table = OptYakuModeTable();
    // Row 0 is answered before the comparison, which would otherwise reach for row -1. Row 9
    // starts a group because its label differs from that of row 8; row 10 does not. Negative rows
    // and rows past the end give false.
    return row == 0 ||
           (row > 0 && row < static_cast<int>(table.size()) &&
            table[static_cast<size_t>(row)].group != table[static_cast<size_t>(row) - 1].group);
}

int OptYakuCandidateIndex(int row, std::string_view value) {
    const auto& table = OptYakuModeTable();
    // A row outside the table gives the same -1 as an unlisted value, so the caller cannot tell
    // the two apart.
    if (row < 0 || row >= static_cast<int>(table.size())) {
        return -1;
    }
    const auto& candidates = table[static_cast<size_t>(row)].candidates;
    // The whole text must match: in row 9 "、それで、" gives 3, while the same word without its commas
    // gives -1.
    auto found = std::find(candidates.begin(), candidates.end(), value);
    return found != candidates.end() ? static_cast<int>(found - candidates.begin()) : -1;
}

std::string OptCleanTypedYaku(std::string_view typed) {
    std::string value(typed);
    // Control characters go first. Were the blanks trimmed first, a line break at the end could
    // shield the blank before it, which would then stay; in this order both disappear.
    RemoveControlChars(value);
    TrimBlanks(value);
    return value;
}
