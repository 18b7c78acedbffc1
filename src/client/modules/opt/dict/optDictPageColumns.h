// The columns of the dictionary page's two lists: their headers, first
// widths and how they share a list's width. With sharing available both
// lists have a "共有" column (2) with the sharing picture.
#pragma once

#include <string>
#include <vector>

struct DoptDictColumn {
    std::string header;  // Shift-JIS
    int width = 0;       // pixels, before the list's width is known
    bool centred = false;
};

std::vector<DoptDictColumn> DictPageColumns(bool usedList, bool sharing);

// The column of the terminology mark in the used list.
int DictTerminologyColumn(bool sharing);

// The widths that fill clientWidth: each column its share in per cent of
// the width (rounded down), the last one the rest; the kind column then
// takes from the name column up to kindWidth, the room its longest kind
// needs, while the name keeps three quarters of its share.
std::vector<int> FitDictPageColumns(bool usedList, bool sharing, int clientWidth, int kindWidth);
