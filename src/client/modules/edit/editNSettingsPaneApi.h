// What the settings object asks of an editor pane when it applies fonts,
// colours and display switches: repainting, the partner pane, the pane's
// kind and state words, its painter's fonts, its colour table and its display
// switches. The editor pane implements it.
#pragma once

#include "client/modules/data/dataWinTypes.h"

class CeditNColorTableApi {
  public:
    virtual ~CeditNColorTableApi() = default;

    // Writes one entry of the table directly (background and mark colours).
    virtual void SetEntry(int entry, COLORREF colour) = 0;
    // Writes the text colour of a fixed kind directly, touching nothing else.
    virtual void SetTextColorEntry(int kind, COLORREF colour) = 0;
    // Form 0: the text colour of a fixed kind (kinds 2 and 9 also reset every
    // assignable slot to colour 0). Form 1: the assignable slot tagged with
    // a dictionary id; -1 when every slot is taken.
    virtual short SetColor(int form, int indexOrId, COLORREF colour) = 0;
    // The line colour, with its pen and brush.
    virtual void SetLineColor(COLORREF colour) = 0;
    // Releases the assignable slots; with forgetIds also forgets their ids.
    virtual void ClearAssigned(int forgetIds) = 0;
};

class CeditNSettingsPaneApi {
  public:
    virtual ~CeditNSettingsPaneApi() = default;

    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    // The other pane of the same view, null when none.
    virtual CeditNSettingsPaneApi* GetPartnerPane() = 0;
    // 1 for the pane whose settings are mirrored to its partner.
    virtual int GetPaneKind() const = 0;
    // Bit 0x100 set: the pane holds the translation side.
    virtual int GetPaneState() const = 0;
    // The painter's two fonts, Japanese then European.
    virtual void SetFonts(const LOGFONT& japanese, const LOGFONT& european) = 0;
    virtual CeditNColorTableApi& GetColorTable() = 0;
    // DispAttr, DispNum, ZeroFormat, RuledLine, DispBookmark, in this order.
    virtual void SetDisplaySwitches(const int switches[5]) = 0;
};
