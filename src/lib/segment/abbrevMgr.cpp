/*
 * Keeps two word tables in one process-wide object that all managers and the free lookup functions
 * share. A manager has to load a table before lookups can find anything in it; until then they
 * answer false.
 */
#include "lib/segment/abbrevMgr.h"

#include "lib/segment/abbrevTable.h"

namespace {

struct AbbrevTables {
    CAbbrevTable table[2];
    bool loaded[2] = {false, false};
};

AbbrevTables& Tables() {
    static AbbrevTables tables;
    return tables;
}

}  // namespace

CAbbrevMgr::CAbbrevMgr(const char* nonEndPath, const char* generalPath) {
    // Not the virtual call: a derived class is not constructed yet.
    CAbbrevMgr::LoadTables(nonEndPath, generalPath);
}

void CAbbrevMgr::LoadTables(const char* nonEndPath, const char* generalPath) {
    const char* paths[2] = {nonEndPath, generalPath};
    AbbrevTables& tables = Tables();
    for (int i = 0; i < 2; ++i) {
        if (!tables.loaded[i] && paths[i] != nullptr) {
            tables.table[i].Load(paths[i]);
            // Set whatever Load answered, so a failed file is not tried again and a later manager
            // with another path changes nothing.
            tables.loaded[i] = true;
        }
    }
}

bool IsAbbrev(std::string_view word, int table) {
    if (table != 0 && table != 1) {
        return false;
    }
    return Tables().table[table].Find(word);
}

bool IsNonEndAbbrev(std::string_view word) {
    return IsAbbrev(word, 0);
}
bool IsGenAbbrev(std::string_view word) {
    return IsAbbrev(word, 1);
}
