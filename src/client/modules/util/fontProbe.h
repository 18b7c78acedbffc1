// Which font families the desktop has. The window layer may register its own
// probe; until it does, fontconfig answers (CfontProbeFc).
#pragma once

#include <string_view>

class CfontProbe {
  public:
    virtual ~CfontProbe() = default;
    // True when a font of the family (Shift-JIS name) is installed.
    virtual bool IsFamilyInstalled(std::string_view family) = 0;
};

// Makes IsMeiryoFontInstalled ask probe (not owned; null goes back to
// fontconfig) and forgets the answer it remembered.
void SetFontProbe(CfontProbe* probe);

// True when the family "メイリオ" is installed. The probe is asked once; the
// answer is kept for the rest of the process.
bool IsMeiryoFontInstalled();
