// The check of the style name typed in a translation-settings sheet before
// the user leaves a page: a name that is empty, unusable as a file name or
// taken by another style keeps the user on the page.
#pragma once

#include <string>
#include <string_view>

class CdataStyleInfoList;

struct DoptStyleNameCheck {
    int result = 0;            // below 0 keeps the user on the page
    bool restoreName = false;  // the edit gets the stored name back
    std::string message;       // the refusal to show, empty for none
};

// storedName is the sheet's name; it takes the typed name when that is
// accepted.
DoptStyleNameCheck OptCheckStyleName(const CdataStyleInfoList& styles, int direction,
                                     std::string& storedName, std::string_view typed,
                                     bool nameFixed);

// The caption of the refusal.
std::string OptStyleNameCaption();
