// Fonts, colours and display switches of the editor: install defaults, the
// user's values, and applying them to an editor pane.
#include <cstdio>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/appParam/dataLogFontText.h"
#include "client/modules/data/appParam/dataSettingsPaneApi.h"
#include "client/modules/data/appParam/dataTrmSettingsApi.h"
#include "client/modules/data/appParam/editNColorTable.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/util/fontProbe.h"
#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"
#include "platform/mulDiv.h"

namespace {

// Pairs an entry name of the COLOR section with the "r,g,b" text used when the install defaults
// lack that entry. The loops below use one index for both kColorKeys and the colors array of the
// record, so moving a row without its DdataColorIndex value would load and save colours under the
// wrong name.
struct ColorKey {
    const char* key;
    const char* installDefault;
};

// In the order of DdataColorIndex.
constexpr ColorKey kColorKeys[kColorCount] = {
    {"F1", "255,255,128"}, {"F2", "128,255,128"},    {"F3", "128,255,255"},
    {"F4", "0,128,255"},   {"HTML", "255,0,0"},      {"NTRN", "0,0,0"},
    {"MTCH", "128,0,0"},   {"PTRN", "128,0,255"},    {"FUZY", "255,0,0"},
    {"MTRN", "0,0,0"},     {"STAY", "0,0,255"},      {"LARN", "128,0,0"},
    {"AUTO", "0,128,128"}, {"EDBK1", "230,255,230"}, {"EDBK2", "210,230,255"},
    {"SCHR", "0,0,160"},   {"DFWD", "240,0,140"},
};

}  // namespace

LOGFONT CdataAppParam::makeScreenFont(int pointSize, std::string_view face, bool japanese) const {
    LOGFONT font;
    // A negative lfHeight asks for a character height instead of a cell height. A point is 1/72
    // inch, so 12 points at 96 pixels per inch give 12 * 96 / 72 = 16, stored as -16.
    font.lfHeight = -plat::MulDiv(pointSize, display().GetLogPixelsY(), 72);
    font.lfWeight = FW_NORMAL;
    if (japanese) {
        font.lfCharSet = SHIFTJIS_CHARSET;
    }
    SetFaceName(font, face);
    return display().RealizeFont(font);
}

// Loads on first use: the install defaults, then the user's values over them. LoadFont, SaveFont
// and ApplyFontSettings reach the record through this call, so they do not work on an unfilled
// one.
DdataFontColorInfo& CdataAppParam::FontColor() {
    if (!m_fontsRead) {
        LoadDefaultFont(nullptr);
        LoadFont(nullptr);
    }
    return m_fontColor;
}

// Null fills the live values in m_fontColor; a caller's record is filled without touching them,
// which gives the defaults for comparison or reset.
void CdataAppParam::LoadDefaultFont(DdataFontColorInfo* record) {
    if (record == nullptr) {
        // Set before anything else because LoadFont calls FontColor again: with the flag still
        // clear, the two would call each other without end. Filling a caller's record leaves it
        // alone, or FontColor would later skip loading the live values.
        m_fontsRead = true;
    }
    DdataFontColorInfo& r = record != nullptr ? *record : m_fontColor;
    varnel::DefaultSettingsAccessor& ini = m_iniDefault;
    // One test picks the whole set of entries, so that size and faces fit together: with Meiryo
    // the names ending in 1 (12 points if absent), without it those ending in 2 (14 points if
    // absent).
    bool meiryo = IsMeiryoFontInstalled();
    r.editorPointSize =
        meiryo ? ini.GetInt("FONT", "PointSize1", 12) : ini.GetInt("FONT", "PointSize2", 14);
    r.condenseLines = ini.GetInt("FONT", "CondenseLines", 1);

    std::string japanese = meiryo
                               ? ini.GetString("FONT.JAPANESE", "FaceName1", plat::Sjis("メイリオ"))
                               : ini.GetString("FONT.JAPANESE", "FaceName2", "System");
    std::string european = meiryo ? ini.GetString("FONT.EUROPEAN", "FaceName1", "Arial")
                                  : ini.GetString("FONT.EUROPEAN", "FaceName2", "Arial");
    r.japaneseFont = makeScreenFont(r.editorPointSize, japanese, true);
    r.europeanFont = makeScreenFont(r.editorPointSize, european, false);

    r.tmListPointSize = ini.GetInt("TRANSMEM", "SRFS", 10);
    std::string tmList = meiryo ? ini.GetString("TRANSMEM", "SRFN1", plat::Sjis("メイリオ"))
                                : ini.GetString("TRANSMEM", "SRFN2", plat::Sjis("ＭＳ Ｐゴシック"));
    r.tmListFont = makeScreenFont(r.tmListPointSize, tmList, true);

    for (int i = 0; i < kColorCount; ++i) {
        r.colors[i] =
            ParseColorText(ini.GetString("COLOR", kColorKeys[i].key, kColorKeys[i].installDefault));
    }
}

// Lays stored values over the current ones. Each number is read with the present value as its
// fallback, so an absent entry changes nothing. The fonts come from their own text and are not
// rebuilt from the point size read here.
void CdataAppParam::LoadFont(const char* file) {
    // Must come before Use: the first FontColor call runs LoadFont(nullptr), which works on the
    // same m_secFont and would otherwise come between binding the accessor and reading from it.
    DdataFontColorInfo& r = FontColor();
    varnel::RegIniAccessor* a = m_secFont.Use(file, "FONT");
    if (a == nullptr) {
        return;
    }
    r.editorPointSize = a->GetInt("PointSizeEditor", r.editorPointSize);
    r.condenseLines = a->GetInt("CondenseLines", r.condenseLines);
    a->SetSection("FONT\\JAPANESE");
    ParseLogFont(&r.japaneseFont, a->GetString("FaceName", ""));
    a->SetSection("FONT\\EUROPEAN");
    ParseLogFont(&r.europeanFont, a->GetString("FaceName", ""));
    // Back to FONT, because the list's point size lies there while its face lies in FONT\TMLIST. A
    // SetSection holds for the reads that follow it, so these steps cannot be reordered freely.
    a->SetSection("FONT");
    r.tmListPointSize = a->GetInt("PointSizeTMList", r.tmListPointSize);
    a->SetSection("FONT\\TMLIST");
    ParseLogFont(&r.tmListFont, a->GetString("FaceName", ""));
    a->SetSection("COLOR");
    for (int i = 0; i < kColorCount; ++i) {
        // SCHR keeps its install default: it is neither read here nor written by SaveFont.
        if (i != kColorSchr) {
            // Stored colours are single integers, unlike the "r,g,b" text of the install defaults,
            // so ParseColorText has no part here.
            r.colors[i] =
                static_cast<COLORREF>(a->GetInt(kColorKeys[i].key, static_cast<int>(r.colors[i])));
        }
    }
}

// Mirrors LoadFont entry by entry and section by section; a name changed in one must change in the
// other, or the saved value is not found again.
void CdataAppParam::SaveFont(const char* file) {
    const DdataFontColorInfo& r = FontColor();
    varnel::RegIniAccessor* a = m_secFont.Use(file, "FONT");
    if (a == nullptr) {
        return;
    }
    a->WriteInt("PointSizeEditor", r.editorPointSize);
    a->WriteInt("CondenseLines", r.condenseLines);
    a->SetSection("FONT\\JAPANESE");
    a->WriteString("FaceName", FormatLogFont(r.japaneseFont));
    a->SetSection("FONT\\EUROPEAN");
    a->WriteString("FaceName", FormatLogFont(r.europeanFont));
    a->SetSection("FONT");
    a->WriteInt("PointSizeTMList", r.tmListPointSize);
    a->SetSection("FONT\\TMLIST");
    a->WriteString("FaceName", FormatLogFont(r.tmListFont));
    a->SetSection("COLOR");
    for (int i = 0; i < kColorCount; ++i) {
        if (i != kColorSchr) {
            a->WriteInt(kColorKeys[i].key, static_cast<int>(r.colors[i]));
        }
    }
}

void CdataAppParam::ApplyMemoryDirection(const CdataSettingsPaneApi& pane) {
    if (m_pTrmAccess != nullptr) {
        // Bit 0x100 of the pane state decides: clear gives kind 1, set gives kind 0. A state of
        // 0x040 thus gives 1, and 0x140 gives 0.
        m_pTrmAccess->TMSetTranKind((pane.GetPaneState() & 0x100) == 0 ? 1 : 0);
    }
}

// Sets the direction and then drops the results. ApplyFontSettings calls ApplyMemoryDirection
// alone, so a mere change of fonts does not clear them.
void CdataAppParam::MemoryFollowsDocument(const CdataSettingsPaneApi& pane) {
    ApplyMemoryDirection(pane);
    if (m_pTrmAccess != nullptr) {
        m_pTrmAccess->TMClearResults();
    }
}

// Returns 0 for a null pane and 1 otherwise. Everything after BeginUpdate runs through to
// EndUpdate without an early return; a new exit in between would have to call EndUpdate too.
int CdataAppParam::ApplyFontSettings(CdataSettingsPaneApi* pane) {
    if (pane == nullptr) {
        return 0;
    }
    const DdataFontColorInfo& r = FontColor();
    pane->BeginUpdate();
    CdataSettingsPaneApi* partner = pane->GetPartnerPane();
    // The fonts pass to the partner from a pane of kind 1 only; applied to a pane of another kind,
    // they leave the partner as it is.
    if (partner != nullptr && pane->GetPaneKind() == 1) {
        partner->SetFonts(r.japaneseFont, r.europeanFont);
    }
    pane->SetFonts(r.japaneseFont, r.europeanFont);

    if (m_pTrmAccess != nullptr) {
        m_pTrmAccess->TMSetFont(0, r.japaneseFont);
        m_pTrmAccess->TMSetFont(1, r.europeanFont);
    }
    ApplyMemoryDirection(*pane);

    // Background colours 1-4, mark colours 0-4, 14 and 15, then the text
    // colours of the fixed kinds (kinds 2 and 9 release the assignable ones).
    CeditNColorTable& table = pane->GetColorTable();
    const COLORREF* c = r.colors;
    table.SetBkColor(1, c[kColorF1]);
    table.SetBkColor(2, c[kColorF2]);
    table.SetBkColor(3, c[kColorF3]);
    table.SetBkColor(4, c[kColorF4]);
    table.SetMarkColor(0, c[kColorNtrn]);
    table.SetMarkColor(2, c[kColorMtch]);
    table.SetMarkColor(3, c[kColorPtrn]);
    table.SetMarkColor(4, c[kColorFuzy]);
    // FUZY serves twice, as mark colour 4 and as text colour 7, and LARN likewise as text colours
    // 2 and 9, so one user setting changes both places.
    table.SetColor(0, 7, c[kColorFuzy]);
    table.SetMarkColor(1, c[kColorMtrn]);
    table.SetMarkColor(14, c[kColorEdbk1]);
    table.SetMarkColor(15, c[kColorEdbk2]);
    table.SetColor(0, 3, c[kColorHtml]);
    table.SetColor(0, 0, c[kColorStay]);
    table.SetColor(0, 2, c[kColorLarn]);
    table.SetColor(0, 127, c[kColorAuto]);
    table.SetColor(0, 9, c[kColorLarn]);
    table.SetColor(0, 8, c[kColorDfwd]);
    table.SetLineColor(c[kColorSchr]);
    table.ClearAssigned(0);

    // Null stands for the active frame, so the dictionaries are those of the active document,
    // whichever pane was passed in. Without such a document this step is skipped.
    if (const CdataDocParam* param = GetDocParam(nullptr)) {
        colorDictionaries(table, param->GetDictList());
    }
    pane->EndUpdate();
    return 1;
}

// Gives every dictionary of the list its colour. When the table runs out of
// slots, the user is told once, the slots are released and one more pass is
// made; what still does not fit stays uncoloured.
void CdataAppParam::colorDictionaries(CeditNColorTable& table, const CmtBridgeDataDictList& list) {
    // The second pass starts again at the head of the list. If the fifth dictionary gets -1 in
    // pass 0, the sixth is not tried; the slots are released and pass 1 begins with the first.
    for (int pass = 0; pass < 2; ++pass) {
        bool full = false;
        for (int i = 0; i < list.GetCount() && !full; ++i) {
            const CmtBridgeDataDict& dict = *list.GetAt(i);
            // Dictionary 1 has a fixed place in group 0, so it takes no assignable slot and its
            // result does not count towards a full table.
            if (dict.GetID() == 1) {
                table.SetColor(0, 1, dict.GetColor());
            } else if (table.SetColor(1, dict.GetID(), dict.GetColor()) == -1) {
                full = true;
            }
        }
        // Leaving here on the second pass keeps the message to one showing. Colours set before the
        // table filled up stay in place.
        if (!full || pass == 1) {
            return;
        }
        msgApi().Display(static_cast<MsgOwnerWindow>(m_pActiveFrame), kMsgStyleCaution, 40325u);
        table.ClearAssigned(1);
    }
}

// Null fills m_editor. Unlike the fonts, these values are not loaded on first use, so this has to
// run before LoadEditor, which falls back on whatever m_editor holds.
void CdataAppParam::LoadDefaultEditor(DdataEditorInfo* record) {
    DdataEditorInfo& e = record != nullptr ? *record : m_editor;
    e.dispAttr = m_iniDefault.GetInt("EDITOR", "DispAttr", 1);
    e.dispNum = m_iniDefault.GetInt("EDITOR", "DispNum", 1);
    e.zeroFormat = m_iniDefault.GetInt("EDITOR", "ZeroFormat", 0);
    e.ruledLine = m_iniDefault.GetInt("EDITOR", "RuledLine", 0);
    e.dispBookmark = m_iniDefault.GetInt("EDITOR", "DispBookmark", 0);
}

void CdataAppParam::LoadEditor(const char* file) {
    varnel::RegIniAccessor* a = m_secEditor.Use(file);
    if (a == nullptr) {
        return;
    }
    DdataEditorInfo& e = m_editor;
    e.dispAttr = a->GetInt("DispAttr", e.dispAttr);
    e.dispNum = a->GetInt("DispNum", e.dispNum);
    e.zeroFormat = a->GetInt("ZeroFormat", e.zeroFormat);
    e.ruledLine = a->GetInt("RuledLine", e.ruledLine);
    e.dispBookmark = a->GetInt("DispBookmark", e.dispBookmark);
}

void CdataAppParam::SaveEditor(const char* file) {
    varnel::RegIniAccessor* a = m_secEditor.Use(file);
    if (a == nullptr) {
        return;
    }
    const DdataEditorInfo& e = m_editor;
    a->WriteInt("DispAttr", e.dispAttr);
    a->WriteInt("DispNum", e.dispNum);
    a->WriteInt("ZeroFormat", e.zeroFormat);
    a->WriteInt("RuledLine", e.ruledLine);
    a->WriteInt("DispBookmark", e.dispBookmark);
}

int CdataAppParam::ApplyEditorSettings(CdataSettingsPaneApi* pane) {
    if (pane == nullptr) {
        return 0;
    }
    // The switches travel as a bare array and are told apart by position alone, so this order must
    // stay.
    const int switches[5] = {m_editor.dispAttr, m_editor.dispNum, m_editor.zeroFormat,
                             m_editor.ruledLine, m_editor.dispBookmark};
    pane->BeginUpdate();
    pane->SetDisplaySwitches(switches);
    // The partner gets the switches whatever the pane's kind, unlike the fonts in
    // ApplyFontSettings.
    if (CdataSettingsPaneApi* partner = pane->GetPartnerPane()) {
        partner->SetDisplaySwitches(switches);
    }
    pane->EndUpdate();
    return 1;
}
