// Which file type a save-as name is written in. The name's extension and the
// chosen type must agree: a name whose extension belongs to one offered type
// only takes that type, as the desktop's programs do; one that belongs to
// several types but not the chosen one, or to another kind of file the
// program knows, is asked about. No kind is ever written under another
// kind's extension.
#pragma once

#include <string>
#include <vector>

struct DfileSaveAsType {
    enum Verdict {
        kKeep,    // the chosen type stands
        kSwitch,  // the name says filterIndex
        kAsk,     // the name contradicts the chosen type
    };
    Verdict verdict = kKeep;
    // The type to write (1-based).
    int filterIndex = 0;
};

// The extensions (".csv", with the dot) of each file type of a settings
// filter list ("description|*.csv;*.txt|...", Shift-JIS), in list order.
std::vector<std::vector<std::string>> FileTypeExtensions(const std::string& filter);

// The verdict on the name of path for the chosen type (1-based) of the
// save-as filter list.
DfileSaveAsType ResolveSaveAsType(const std::string& filter, int chosenIndex,
                                  const std::string& path);

// The extension a file type's names take (its first pattern's); empty for
// a type out of the list or without one.
std::string FileTypeExtension(const std::string& filter, int filterIndex);
