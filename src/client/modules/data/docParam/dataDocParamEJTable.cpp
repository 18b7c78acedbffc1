// The English-to-Japanese translation-rule rows, by group.
#include <initializer_list>

#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/tables/dataStaticTables.h"
#include "platform/codePage.h"

namespace {

// The first choice of the rows in groups 0 to 3; groups 4 and 5 offer neither it nor U.
constexpr const char* D = "<< 辞書の訳 >>";
// Stands second, right after D, in the rows of groups 1 to 3. The rows of group 0 go straight from
// D to their fixed renderings.
constexpr const char* U = "<< ユーザ定義 >>";

// Passes every text through plat::Sjis, so a finished row holds converted text only. Choices are
// appended in the order given, so the first one listed becomes index 0 of m_choices.
DtranSpecItem row(const char* headword, const char* code, const char* label,
                  std::initializer_list<const char*> choices) {
    DtranSpecItem item;
    item.m_strHeadword = plat::Sjis(headword);
    item.m_strCode = plat::Sjis(code);
    item.m_strLabel = plat::Sjis(label);
    for (const char* choice : choices) {
        item.m_choices.push_back(plat::Sjis(choice));
    }
    return item;
}

// The position in the outer list is the group number, and GetTranSpecPrefix finds the group's key
// by that same number, so the groups must stay in the order of ModeEJGroupKeys. The inner lists
// hold 9, 8, 15, 5, 2 and 6 rows, 45 in all. TranSpec keeps one text per row, so moving a row
// changes which text belongs to which rule.
std::vector<std::vector<DtranSpecItem>> buildTable() {
    // These labels tell apart rows that share a headword and a code: "and" has four rows with code
    // C that differ by label and choices.
    const char* sentence = "文接続";
    const char* verb = "動詞・形容詞接続";
    const char* noun = "名詞接続";
    const char* adverb = "副詞・前置詞接続";
    // Fixed renderings under this label end in a comma, while those under the next two do not:
    // "in" gives において、 here but において for vMod.
    const char* sMod = "文修飾";
    const char* vMod = "動詞修飾";
    const char* nMod = "名詞修飾";
    // Where a row offers this choice, it comes last. The rows for can, could, may, might and must
    // leave it out.
    const char* none = "（訳さない）";
    return {
        {
            row("can", "X", "",
                {D, "～できる", "～してもよい", "～可能性がある", "～ことがありえる",
                 "～はずである"}),
            row("could", "X", "",
                {D, "～できる", "～してもよい", "～可能性がある", "～ことがありえる",
                 "～はずである", "～できた", "～してもよかった", "～可能性があった",
                 "～ことがありえた", "～はずであった"}),
            row("will", "X", "", {D, "～だろう", "～つもりである", "～ことになる", none}),
            row("would", "X", "",
                {D, "～だろう", "～つもりだった", "～しようとした", "～したものだ", none}),
            row("shall", "X", "",
                {D, "～だろう", "～つもりである", "～べきである", "～しなければならない",
                 "～ものとする", none}),
            row("should", "X", "",
                {D, "～しなければならない", "～べきである", "～はずである", none}),
            row("may", "X", "",
                {D, "～かもしれない", "～してもよい", "～ことがありえる", "～だろう", "～できる",
                 "～場合がある"}),
            row("might", "X", "",
                {D, "～かもしれない", "～してもよい", "～ことがありえる", "～だろう",
                 "～かもしれなかった", "～してもよかった"}),
            row("must", "X", "", {D, "～しなければならない", "～にちがいない", "～必要がある"}),
        },
        {
            row("and", "C", sentence, {D, U, "、そして、", "、それで、", "。しかも、"}),
            row("and", "C", verb, {D, U, "～て", "、そして、", "し、", "、かつ"}),
            row("and", "C", noun, {D, U, "と", "および", "及び", "そして", "かつ"}),
            row("and", "C", adverb, {D, U, "、そして、", "、および、", "、及び、"}),
            row("or", "C", sentence,
                {D, U, "、あるいは、", "、または、", "、もしくは、", "。そうでなければ、"}),
            row("or", "C", verb, {D, U, "か、", "、または、", "、あるいは、"}),
            row("or", "C", noun, {D, U, "か", "や", "または", "あるいは"}),
            row("or", "C", adverb,
                {D, U, "、または、", "、あるいは、", "、又は、", "、もしくは、"}),
        },
        {
            row("for", "P", sMod, {D, U, "の場合、", "にとって、", "に対して、", "については、"}),
            row("for", "P", vMod, {D, U, "のために", "に対して"}),
            row("for", "P", nMod, {D, U, "のための", "に対する"}),
            row("at", "P", sMod, {D, U, "にて、", "で、"}),
            row("at", "P", vMod, {D, U, "にて", "で"}),
            row("at", "P", nMod, {D, U, "の"}),
            row("by", "P", sMod, {D, U, "にて、", "で、", "よって、"}),
            row("by", "P", vMod, {D, U, "にて", "で", "よって"}),
            row("by", "P", nMod, {D, U, "による"}),
            row("in", "P", sMod, {D, U, "において、", "の中で、", "にて、", "で、"}),
            row("in", "P", vMod, {D, U, "において", "の中で", "にて", "で"}),
            row("in", "P", nMod, {D, U, "における", "の中の", "の"}),
            row("on", "P", sMod, {D, U, "において、", "の上で、", "にて、", "で、"}),
            row("on", "P", vMod, {D, U, "において", "の上で", "にて", "で"}),
            row("on", "P", nMod, {D, U, "における", "の上の", "の"}),
        },
        {
            row("the", "A", "", {D, U, "その", "この", none}),
            row("we", "N", "", {D, U, "我々", "当方", "弊社", none}),
            row("you", "N", "",
                {D, U, "あなた", "ユーザ", "ユーザー", "貴方", "貴社", "御社", none}),
            row("they", "N", "", {D, U, "それら", "彼ら", "彼女ら", "彼（女）ら", none}),
            row("one", "N", "", {D, U, none}),
        },
        {
            row("長音", "", "", {"辞書登録のまま", "カタカナ語の最後の長音をとる"}),
            row("連結文字", "", "", {"・（全角中点）", "半角スペース", "なし"}),
        },
        {
            row("数字", "", "",
                {"<< 自動変換 >>", "12345", "１２３４５", "一二三四五", "一万二千三百四十五",
                 "1万2345", "１万２３４５"}),
            row("英文字", "", "",
                {"辞書登録のまま", "半角文字を全角に変換する", "全角文字を半角に変換する"}),
            row("句点", "", "",
                {"。 (句点)", "． (全角ピリオド)", ".  (半角ピリオド＋半角スペース)"}),
            row("読点", "", "", {"、 (読点)", "， (全角カンマ)", ",  (半角カンマ＋半角スペース)"}),
            row("略語", "", "",
                {"辞書登録のまま", "略語", "和訳", "フルスペル", "略語＋和訳", "略語＋フルスペル"}),
            row("記号", "", "",
                {"辞書登録のまま", "半角文字を全角に変換する", "全角文字を半角に変換する"}),
        },
    };
}

}  // namespace

const std::vector<DtranSpecItem>& CdataDocParamEJ::GetTranSpecRows(int group) {
    // Built on the first call and kept from then on, so references handed out earlier stay valid.
    static const std::vector<std::vector<DtranSpecItem>> table = buildTable();
    // The function returns a reference, so the empty answer also needs storage that outlives the
    // call.
    static const std::vector<DtranSpecItem> empty;
    // A negative number has to be caught before the cast below, which would turn it into a huge
    // index. With six groups, 5 still passes and 6 gets the empty rows.
    if (group < 0 || group >= static_cast<int>(table.size())) {
        return empty;
    }
    return table[static_cast<size_t>(group)];
}

std::string CdataDocParamEJ::GetTranSpecPrefix(int group) {
    // The limit here is the size of the key table, not of the row table.
    if (group < 0 || group >= static_cast<int>(ModeEJGroupKeys().size())) {
        return {};
    }
    return std::string(ModeEJGroupKeys()[static_cast<size_t>(group)]);
}
