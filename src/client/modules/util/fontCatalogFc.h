// The font catalogue of the desktop's font configuration (fontconfig). A
// family is named by its first (unlocalised) family name; the script is the
// language the fonts must cover ("ja" for Japanese, "en" for Western).
// The configuration is read when the catalogue is made, so fonts installed
// later appear in the next catalogue.
#pragma once

#include "client/modules/util/fontCatalog.h"

struct _FcConfig;

class CfontCatalogFc : public CfontCatalog {
  public:
    CfontCatalogFc();
    ~CfontCatalogFc() override;
    CfontCatalogFc(const CfontCatalogFc&) = delete;
    CfontCatalogFc& operator=(const CfontCatalogFc&) = delete;

    std::vector<std::string> Families(EfontScript script) override;
    std::vector<DfontSizeEntry> Sizes(std::string_view family, EfontScript script) override;

  private:
    // The configuration read once for the catalogue's life; null when
    // fontconfig could not read one (every list is then empty).
    _FcConfig* m_pConfig;
};
