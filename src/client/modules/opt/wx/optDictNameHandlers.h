// The dictionary page's buttons "新規(&N)..." and "名称変更(&O)..." /
// "名称変更(&M)...": they run the dictionary dialogs on the page's copy of
// the dictionary list and tell the page which rows to add or refresh.
#pragma once

#include <cstdint>

class CoptDictData;
class CoptDictParam;
class CoptInfoData;
class wxWindow;

// Runs the new-dictionary dialog of the page's direction (0 E->J, 1 J->E).
// A created dictionary joins copy as an available read dictionary
// (CoptDictData::AddCreated); its entry index comes back, for the row the
// page appends to its available list. -1 when nothing was created.
std::int32_t NewDictionary(wxWindow* sheet, const CoptInfoData& info, CoptDictData& copy);

// Runs the rename dialog for a user dictionary (kind 2 or 3) of copy once
// CheckSharedWrite lets it be written. True when entry has its new name, for
// the page to refresh the entry's row.
bool RenameDictionary(wxWindow* sheet, const CoptInfoData& info, CoptDictData& copy,
                      CoptDictParam* entry);
