// The desktop's font families and the sizes each family offers, as the font
// settings list them. fontconfig answers (CfontCatalogFc); tests give their
// own lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The writing a family must cover to be listed.
enum class EfontScript {
    kJapanese,
    kWestern,
};

// One font of a family: a scalable outline, or a bitmap of one height.
struct DfontSizeEntry {
    bool scalable = false;
    int pixelHeight = 0;      // bitmap fonts: the height of a line
    int internalLeading = 0;  // the part of the height above the characters
};

class CfontCatalog {
  public:
    virtual ~CfontCatalog() = default;
    // Family names (UTF-8) of the fonts that cover the script, each once.
    virtual std::vector<std::string> Families(EfontScript script) = 0;
    // The fonts of the family (UTF-8 name) that cover the script.
    virtual std::vector<DfontSizeEntry> Sizes(std::string_view family, EfontScript script) = 0;
};
