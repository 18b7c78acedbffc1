// The renderings table: 45 English function words and text
// features, each with the Japanese renderings the engine may be told to use.
// Row i is text i of CoptPartData; the value of a row is the display text of
// its chosen rendering.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct DoptYakuRow {
    std::string group;                    // Shift-JIS
    std::string headword;                 // Shift-JIS
    bool editable = false;                // the user may type a rendering of its own
    std::vector<std::string> candidates;  // Shift-JIS, in menu order
};

const std::vector<DoptYakuRow>& OptYakuModeTable();

// The list shows a group's label on its first row only.
bool OptYakuRowStartsGroup(int row);
// Index of the row's candidate equal to value; -1 for none.
int OptYakuCandidateIndex(int row, std::string_view value);
// A typed rendering without control characters and without blanks or
// full-width spaces at either end.
std::string OptCleanTypedYaku(std::string_view typed);
