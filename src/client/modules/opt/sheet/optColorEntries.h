// The colours of the colour page: which colour of the record each button
// edits, its label, whether the page shows it, and the three groups. Colour
// 16 (index 15) has no button and travels unchanged.
#pragma once

#include <array>

struct DoptColorEntry {
    int color;          // index into CoptColorData::m_color
    int buttonId;       // the button's window id
    const char* label;  // UTF-8
    bool hidden;        // kept and saved, but not shown
};

struct DoptColorGroup {
    const char* title;  // UTF-8
    int first;          // index into the entries
    int count;
};

inline constexpr std::array<DoptColorEntry, 18> kColorEntries = {{
    {0, 6139, "レベル1(&1):", false},
    {1, 6142, "レベル2(&2):", false},
    {2, 6146, "レベル3(&3):", false},
    {3, 6148, "レベル4(&4):", false},
    {4, 6150, "完全一致(&E):", false},
    {5, 6152, "文型一致(&P):", false},
    {6, 6154, "類似文(&N):", false},
    {7, 6156, "機械翻訳(&H):", false},
    {8, 6160, "編集文番号(&D):", true},
    {9, 6162, "翻訳しない(&S):", false},
    {10, 6164, "学習辞書(&L):", false},
    {11, 6389, "自動辞書選択(&A):", true},
    {12, 6295, "HTMLタグ(&T):", false},
    {13, 6415, "背景1(&B):", true},
    {14, 6393, "背景2(&C):", true},
    {16, 6397, "定義語(&W):", false},
    {17, 6166, "訳振り 原文(&Y):", true},
    {18, 6398, "訳振り 訳語(&Z):", true},
}};

inline constexpr std::array<DoptColorGroup, 3> kColorGroups = {{
    {"フレーズの色", 0, 4},
    {"訳文の色", 4, 4},
    {"その他の色", 8, 10},
}};
