/*
 * Translates phrase kinds into codes and codes into rows, with separate tables for each direction.
 * The same number can mean different kinds: 8 is kPostAdjective in one direction and kNoun in the
 * other, so a code must stay with its direction.
 */
#include "client/modules/cmd/attr/attrPhraseKinds.h"

#include <array>

namespace {

// In the order of EattrPhrase.
constexpr std::array<int, 9> kCodesEJ = {5, 4, 6, 7, 8, 9, 10, 11, 12};
// kAdjective (index 3) gives 10 here and 7 in kCodesEJ.
constexpr std::array<int, 9> kCodesJE = {0, 12, 8, 10, 0, 11, 0, 9, 0};

constexpr DattrKindRow kRowsEJ[] = {
    {5, "自動判定"}, {4, "翻訳しない"}, {6, "名詞句"},  {7, "形容詞句"}, {8, "後置形容詞句"},
    {9, "副詞句"},   {10, "前置詞句"},  {11, "動詞句"}, {12, "節"},
};
constexpr DattrKindRow kRowsJE[] = {
    {0, "自動判定"}, {12, "翻訳しない"}, {8, "名詞句"},
    {9, "動詞句"},   {10, "形容詞句"},   {11, "副詞句"},
};

}  // namespace

int AttrPhraseCode(EattrPhrase phrase, int direction) {
    const auto index = static_cast<size_t>(phrase);
    return direction == 0 ? kCodesEJ[index] : kCodesJE[index];
}

std::span<const DattrKindRow> AttrKindRows(int direction) {
    if (direction == 0) {
        return kRowsEJ;
    }
    return kRowsJE;
}

// Code 11 is row 7 for direction 0 and row 5 for direction 1.
int AttrKindRowOf(int code, int direction) {
    const std::span<const DattrKindRow> rows = AttrKindRows(direction);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].code == code) {
            return static_cast<int>(i);
        }
    }
    return 0;
}
