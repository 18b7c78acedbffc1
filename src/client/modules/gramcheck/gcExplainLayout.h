// The explanation of a finding laid out in lines of a fixed number of
// columns (a double-byte character takes two). Lines end at a carriage
// return or byte 0x01; lines with tabs are table rows whose columns line up
// across the rows of one table; a longer line breaks at its last blank, or,
// in Japanese text, at a character boundary that leaves no closing mark at
// the start of a line and no opening mark at the end of one.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> GcLayoutExplanation(const std::string& sjis, int columns);
