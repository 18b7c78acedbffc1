// Entry into the generated instance scanner and parser.
#pragma once

#include <cstdio>
#include <string_view>

class CSgmlInstanceReader;

// Parses the file, or the text when file is null, with a fresh scanner: 0
// accepted, 1 aborted, 2 stack overflow.
int SgmlInstanceRun(CSgmlInstanceReader& reader, FILE* file, std::string_view text = {});
