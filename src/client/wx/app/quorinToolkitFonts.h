// The desktop's fonts as the program asks about them once the toolkit runs.
// Fontconfig reads its configuration once per process, and two first readings
// at once corrupt its state. The toolkit's text layout (pango) reads it on a
// thread of its own, which this object starts as soon as the toolkit runs, so
// that the reading goes on while the start does other work; the program's
// questions wait for that reading and then ask fontconfig.
#pragma once

#include "client/modules/util/fontProbeFc.h"

class CquorinToolkitFonts : public CfontProbe {
  public:
    // Starts the toolkit's reading of the font configuration.
    CquorinToolkitFonts();

    bool IsFamilyInstalled(std::string_view family) override;

  private:
    CfontProbeFc fontconfig_;
};
