// The two abbreviation lists of the English scanner: words after which a
// period does not end a sentence ("non_end_abbrev.tbl", table 0) and general
// abbreviations ("gen_abbrev.tbl", table 1). They are loaded at most once per
// process and stay loaded until it ends.
#pragma once

#include <string_view>

class CAbbrevMgr {
  public:
    // Loads each table whose path is not null and that was not loaded yet.
    CAbbrevMgr(const char* nonEndPath, const char* generalPath);
    virtual ~CAbbrevMgr() = default;

    // Loads each table not loaded yet whose path is given; a table whose
    // file cannot be read stays empty for the rest of the process.
    virtual void LoadTables(const char* nonEndPath, const char* generalPath);
};

bool IsNonEndAbbrev(std::string_view word);
bool IsGenAbbrev(std::string_view word);
// Whether word is an entry of table 0 or 1; false for any other index.
bool IsAbbrev(std::string_view word, int table);
