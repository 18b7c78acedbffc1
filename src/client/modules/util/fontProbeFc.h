// The font probe of the desktop's font configuration (fontconfig). A family
// counts as installed when some font carries the name among its family names
// (fontconfig keeps the localised ones too, so "メイリオ" finds Meiryo); a
// substitute that fontconfig would pick for a missing family does not count.
#pragma once

#include "client/modules/util/fontProbe.h"

class CfontProbeFc : public CfontProbe {
  public:
    bool IsFamilyInstalled(std::string_view family) override;
};
