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
// the width (rounded down), the last one the rest. Then each column after
// the name narrower than it needs (needed, by column: the room of its title
// and its widest cell) takes the room the others have beyond their own
// needs, the last columns' first and the name column's last.
std::vector<int> FitDictPageColumns(bool usedList, bool sharing, int clientWidth,
                                    const std::vector<int>& needed);
