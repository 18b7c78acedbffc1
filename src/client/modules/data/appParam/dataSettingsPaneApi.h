// What the settings object asks of an editor pane when it applies fonts,
// colours and display switches: repainting, the partner pane, the pane's
// kind and state words, its painter's fonts, its document's colour table and
// its display switches. The editor pane implements it.
#pragma once

#include "platform/winTypes.h"

class CeditNColorTable;

class CdataSettingsPaneApi {
  public:
    virtual ~CdataSettingsPaneApi() = default;

    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    // The other pane of the same view, null when none.
    virtual CdataSettingsPaneApi* GetPartnerPane() = 0;
    // 1 for the pane whose settings are mirrored to its partner.
    virtual int GetPaneKind() const = 0;
    // Bit 0x100 set: the pane holds the translation side.
    virtual int GetPaneState() const = 0;
    // The painter's two fonts, Japanese then European.
    virtual void SetFonts(const LOGFONT& japanese, const LOGFONT& european) = 0;
    virtual CeditNColorTable& GetColorTable() = 0;
    // DispAttr, DispNum, ZeroFormat, RuledLine, DispBookmark, in this order.
    virtual void SetDisplaySwitches(const int switches[5]) = 0;
};
