// File, print, web-search and dialog-state settings.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/appParam/dataLogFontText.h"
#include "client/modules/data/appParam/dataNumberedKey.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"

namespace {

// Moves settings between the members of CdataAppParam and their stores: the defaults file, the
// user's store or a settings file named by the caller. Each Load and Save obtains an accessor for
// its section and does nothing if there is none. Most reads pass the current value as the
// fallback, so a missing key leaves it alone; defaults therefore have to be loaded before the
// user's values. Web-search settings from both sources go through ReadWebSearch, and print
// settings share one key table. The dialog methods hold no state and go straight to the store.
constexpr int kMaxEngines = 64;
constexpr int kMaxWebPages = 64;
constexpr int kMaxWebKeywords = 20;
// Ten numbers in the order ApplyPrintFontNumbers takes them: height -16, weight 400, pitch and
// family 49. The sixth, 128, is not 0 and so keeps the character set the font has already.
constexpr const char* kUserFontInfo = "-16,0,0,0,400,128,3,2,1,49";

bool IsWebUrl(std::string_view url) {
    auto startsNoCase = [url](std::string_view prefix) {
        return url.size() > prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), url.begin(), [](char a, char b) {
                   // The cast is needed because tolower is undefined for negative values, which
                   // bytes above 127 can be where char is signed.
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    return startsNoCase("http://") || startsNoCase("https://");
}

// The [PRINT] keys that hold one number or one text of the print settings;
// the defaults file and the user's section use the same keys.
struct PrintIntKey {
    const char* key;
    int CdataPrintInfo::*member;
};
// A row added here is read by both LoadDefaultPrint and LoadPrint, with no change to either.
constexpr PrintIntKey kPrintInts[] = {
    {"TYPE", &CdataPrintInfo::m_nType},
    {"MTOP", &CdataPrintInfo::m_nMarginTop},
    {"MBOTTOM", &CdataPrintInfo::m_nMarginBottom},
    {"MLEFT", &CdataPrintInfo::m_nMarginLeft},
    {"MRIGHT", &CdataPrintInfo::m_nMarginRight},
    {"SENTNUM", &CdataPrintInfo::m_nSentNum},
    {"BORDER", &CdataPrintInfo::m_nBorder},
    {"HSP", &CdataPrintInfo::m_nHeaderSpace},
    {"FSP", &CdataPrintInfo::m_nFooterSpace},
};
struct PrintTextKey {
    const char* key;
    std::string CdataPrintInfo::*member;
};
constexpr PrintTextKey kPrintTexts[] = {
    {"HSTR", &CdataPrintInfo::m_strHeader},
    {"FSTR", &CdataPrintInfo::m_strFooter},
};

// Reads every number and text key into p; a missing key gives the value
// fallback holds (fallback may be p itself).
template <class GetInt, class GetString>
void ReadPrintKeys(CdataPrintInfo& p, const CdataPrintInfo& fallback, GetInt getInt,
                   GetString getString) {
    for (const PrintIntKey& k : kPrintInts) {
        // When fallback is p itself, the old value is handed to getInt before the result is
        // stored, so a missing key writes back what was there.
        p.*k.member = getInt(k.key, fallback.*k.member);
    }
    for (const PrintTextKey& k : kPrintTexts) {
        p.*k.member = getString(k.key, fallback.*k.member);
    }
}

// Applies the ten numbers of a print font text to the font; false (font
// unchanged) unless all ten are there. The sixth number is not a character
// set: 0 asks for the Japanese one, anything else keeps the font's own.
bool ApplyPrintFontNumbers(LOGFONT& font, std::string_view text) {
    // sscanf needs a terminated string, which a string_view does not promise.
    std::string copy(text);
    // The numbers are gathered here first, so a text with only nine of them leaves the font as it
    // was.
    int v[10] = {};
    if (std::sscanf(copy.c_str(), "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3],
                    &v[4], &v[5], &v[6], &v[7], &v[8], &v[9]) != 10) {
        return false;
    }
    font.lfHeight = v[0];
    font.lfWidth = v[1];
    font.lfEscapement = v[2];
    font.lfOrientation = v[3];
    font.lfWeight = v[4];
    if (v[5] == 0) {
        font.lfCharSet = SHIFTJIS_CHARSET;
    }
    // These four fields are one byte wide: of a larger number the low eight bits remain, so 300
    // becomes 44.
    font.lfOutPrecision = static_cast<std::uint8_t>(v[6]);
    font.lfClipPrecision = static_cast<std::uint8_t>(v[7]);
    font.lfQuality = static_cast<std::uint8_t>(v[8]);
    font.lfPitchAndFamily = static_cast<std::uint8_t>(v[9]);
    // The text has no numbers for these styles, so they are cleared even if the font came with
    // them.
    font.lfItalic = 0;
    font.lfUnderline = 0;
    font.lfStrikeOut = 0;
    return true;
}

// The web-search keys of a section: the install defaults, the user's store or
// a settings file. Refused engines and pages (not http or https) are left out.
void ReadWebSearch(const varnel::RegIniAccessor& a, DdataWebSearchInfo& w) {
    w.engineIndex = a.GetInt("EngineIndex", w.engineIndex);

    int engines = ClampSettingsCount(a.GetInt("EngineCount", 0), kMaxEngines, "EngineCount");
    // A section without engines keeps the list already loaded; one with engines replaces it as a
    // whole.
    if (engines > 0) {
        w.engineNames.clear();
        w.engineUrl1.clear();
        w.engineUrl2.clear();
        w.engineEncodings.clear();
        // The selection names an engine of the file; it follows that engine
        // past refused ones, and is the first when it names none kept.
        const int selected = w.engineIndex;
        w.engineIndex = 0;
        for (int n = 1; n <= engines; ++n) {
            std::string url1 = a.GetString(NumberedKey("EngineURL1%02d", n), "");
            // An empty address is kept; only one that is present and not http or https drops the
            // engine.
            if (!url1.empty() && !IsWebUrl(url1)) {
                CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
                CtraceApi::TraceFile("web search engine %d refused: not an http(s) address", n);
                continue;
            }
            // Engines are numbered from 1 and the selection from 0. With selection 2 and engine 2
            // refused, engine 3 matches while one name is kept, so the index becomes 1.
            if (n - 1 == selected) {
                w.engineIndex = static_cast<int>(w.engineNames.size());
            }
            // The four lists are filled together, so the same index names one engine in each of
            // them.
            w.engineNames.push_back(a.GetString(NumberedKey("EngineName%02d", n), ""));
            w.engineUrl1.push_back(url1);
            w.engineUrl2.push_back(a.GetString(NumberedKey("EngineURL2%02d", n), ""));
            w.engineEncodings.push_back(
                static_cast<std::uint8_t>(a.GetInt(NumberedKey("EngineKeywordEncode%02d", n), 0)));
        }
    }

    int pages = ClampSettingsCount(a.GetInt("WebPageCount", 0), kMaxWebPages, "WebPageCount");
    // Number 1 is the newest page, so reading from the highest number down puts the oldest first
    // and the newest last. Stored as 01=C, 02=B, 03=A, the pages are appended as A, B, C, the
    // order from which SaveWebSearch numbers them again.
    for (int n = pages; n >= 1; --n) {
        std::string name = a.GetString(NumberedKey("WebPageName%02d", n), "");
        std::string url = a.GetString(NumberedKey("WebPageUrl%02d", n), "");
        if (!name.empty() && IsWebUrl(url)) {
            w.pageNames.push_back(name);
            w.pageUrls.push_back(url);
        }
    }

    int keywords = ClampSettingsCount(a.GetInt("KeywordCount", 0), kMaxWebKeywords, "KeywordCount");
    // The limit counts keywords already in the list as well, so defaults and the user's own
    // together stay within 20. Empty ones and repeats are passed over.
    for (int n = 1; n <= keywords && static_cast<int>(w.keywords.size()) < kMaxWebKeywords; ++n) {
        std::string keyword = a.GetString(NumberedKey("Keyword%02d", n), "");
        if (!keyword.empty() &&
            std::find(w.keywords.begin(), w.keywords.end(), keyword) == w.keywords.end()) {
            w.keywords.push_back(keyword);
        }
    }

    // Falls back to an empty text and not to the current value, unlike the settings below.
    w.preKeyword = a.GetString("PreKeyword", "");
    w.historyWebPage = a.GetInt("HistoryWebPage", w.historyWebPage);
    w.historyKeyword = a.GetInt("HistoryKeyword", w.historyKeyword);
    w.charSize = a.GetInt("CharSize", w.charSize);
    w.styleEJ = a.GetString("StyleEJ", w.styleEJ);
    w.styleJE = a.GetString("StyleJE", w.styleJE);
    w.fixedWindow = a.GetInt("FixedWindow", w.fixedWindow);
}

}  // namespace

void CdataAppParam::LoadFile(const char* file) {
    if (varnel::RegIniAccessor* a = m_secFile.Use(file)) {
        // Going through SetBackupInterval also sets the value that SaveFile writes, so an
        // unchanged setting is saved as it was read.
        SetBackupInterval(a->GetInt("BackupInterval", m_file.backupInterval));
        m_file.extractDefword = a->GetInt("ExtractDefword", m_file.extractDefword);
    }
}

void CdataAppParam::SaveFile(const char* file) {
    if (varnel::RegIniAccessor* a = m_secFile.Use(file)) {
        // Writes the remembered interval and not the one in force, which may hold for this run
        // only.
        a->WriteInt("BackupInterval", m_nBackupIntervalToSave);
        a->WriteInt("ExtractDefword", m_file.extractDefword);
    }
}

void CdataAppParam::SetBackupInterval(int minutes) {
    m_file.backupInterval = minutes;
    m_nBackupIntervalToSave = minutes;
}

// Leaves m_nBackupIntervalToSave alone. After loading 10, a call with 0 makes 0 take effect while
// SaveFile still writes 10.
void CdataAppParam::SetBackupIntervalForThisRun(int minutes) {
    m_file.backupInterval = minutes;
}

void CdataAppParam::LoadDefaultPrint(CdataPrintInfo* record) {
    // Without a record the defaults go into the object's own print settings.
    CdataPrintInfo& p = record != nullptr ? *record : m_print;
    const CdataPrintInfo& d = CdataPrintInfo::Default();
    varnel::DefaultSettingsAccessor& ini = m_iniDefault;
    // The fallback is the built-in default and not p, so values p held before do not survive this
    // call.
    ReadPrintKeys(
        p, d, [&ini](const char* key, int value) { return ini.GetInt("PRINT", key, value); },
        [&ini](const char* key, const std::string& value) {
            return ini.GetString("PRINT", key, value);
        });
    for (int i = 0; i < 4; ++i) {
        // HFDT1 to HFDT4 fill entries 0 to 3. LoadPrint does not read these keys, so the formats
        // set here stay in force.
        p.m_strDateFormat[i] =
            ini.GetString("PRINT", NumberedKey("HFDT%d", i + 1), d.m_strDateFormat[i]);
    }

    LOGFONT font = CdataPrintInfo::DefaultFont();
    std::string info = ini.GetString("PRINT", "FONTINFO", "");
    // The face name is looked up only when FONTINFO is present; without it the built-in font stays
    // whole.
    if (!info.empty()) {
        ApplyPrintFontNumbers(font, info);
        std::string face = ini.GetString("PRINT", "FONTNAME", "");
        if (!face.empty()) {
            SetFaceName(font, face);
        }
    }
    p.m_lfFont = font;
}

void CdataAppParam::LoadPrint(const char* file) {
    varnel::RegIniAccessor* a = m_secPrint.Use(file);
    if (a == nullptr) {
        return;
    }
    CdataPrintInfo& p = m_print;
    // p is its own fallback, so keys the section lacks keep what LoadDefaultPrint or an earlier
    // load put there.
    ReadPrintKeys(
        p, p, [a](const char* key, int value) { return a->GetInt(key, value); },
        [a](const char* key, const std::string& value) { return a->GetString(key, value); });

    // The font is built anew from the system font, so the one LoadDefaultPrint set is replaced and
    // not merged.
    LOGFONT font = display().GetSystemFont();
    // This has to come before the numbers are applied: a sixth number other than 0, as in
    // kUserFontInfo, keeps whatever character set is found here.
    if (font.lfCharSet == 0) {
        font.lfCharSet = SHIFTJIS_CHARSET;
    }
    std::string info = a->GetString("FONTINFO", kUserFontInfo);
    std::string face = a->GetString("FONTNAME", plat::Sjis("ＭＳ ゴシック"));
    if (!info.empty()) {
        ApplyPrintFontNumbers(font, info);
    }
    if (!face.empty()) {
        SetFaceName(font, face);
    }
    p.m_lfFont = font;
}

int CdataAppParam::ValidatePrintMargins() {
    // No printer is known to the settings: the page of a printer without a
    // device context is assumed.
    return ValidatePrintMarginsFor(m_print, DdataPrinterPage{});
}

void CdataAppParam::LoadWebSearch(const char* file) {
    if (varnel::RegIniAccessor* a = m_secWebSearch.Use(file)) {
        ReadWebSearch(*a, m_webSearch);
    }
}

void CdataAppParam::LoadDefaultWebSearch() {
    // ReadWebSearch names no section, so the accessor must point at the right one first. The
    // earlier section is put back because other readers share m_iniDefault.
    const std::string previous = m_iniDefault.SetSection("WEBSRCH");
    ReadWebSearch(m_iniDefault, m_webSearch);
    m_iniDefault.SetSection(previous);
}

void CdataAppParam::SaveWebSearch(const char* file) {
    varnel::RegIniAccessor* a = m_secWebSearch.Use(file);
    if (a == nullptr) {
        return;
    }
    const DdataWebSearchInfo& w = m_webSearch;
    a->WriteInt("EngineIndex", w.engineIndex);
    // The number of names decides how many engines are written; where another list is shorter, an
    // empty text or 0 fills the gap.
    a->WriteInt("EngineCount", static_cast<int>(w.engineNames.size()));
    for (size_t i = 0; i < w.engineNames.size(); ++i) {
        int n = static_cast<int>(i) + 1;
        a->WriteString(NumberedKey("EngineName%02d", n), w.engineNames[i]);
        a->WriteString(NumberedKey("EngineURL1%02d", n),
                       i < w.engineUrl1.size() ? w.engineUrl1[i] : "");
        a->WriteString(NumberedKey("EngineURL2%02d", n),
                       i < w.engineUrl2.size() ? w.engineUrl2[i] : "");
        a->WriteInt(NumberedKey("EngineKeywordEncode%02d", n),
                    i < w.engineEncodings.size() ? w.engineEncodings[i] : 0);
    }
    a->WriteInt("HistoryWebPage", w.historyWebPage);
    a->WriteInt("HistoryKeyword", w.historyKeyword);
    a->WriteInt("CharSize", w.charSize);
    a->WriteString("StyleEJ", w.styleEJ);
    a->WriteString("StyleJE", w.styleJE);
    a->WriteInt("FixedWindow", w.fixedWindow);
    // No file name means the user's own store; with a name, the work ends here.
    if (file != nullptr && file[0] != '\0') {
        return;
    }
    // The user's own store also keeps the visited pages (numbered from the
    // newest) and the keywords, which a settings file leaves out.
    const int pages = static_cast<int>(std::min(w.pageNames.size(), w.pageUrls.size()));
    a->WriteInt("WebPageCount", pages);
    for (int n = 1; n <= pages; ++n) {
        // Number 1 takes the last entry: with three pages, n = 1 reads index 2 and n = 3 reads
        // index 0.
        a->WriteString(NumberedKey("WebPageName%02d", n),
                       w.pageNames[static_cast<size_t>(pages - n)]);
        a->WriteString(NumberedKey("WebPageUrl%02d", n),
                       w.pageUrls[static_cast<size_t>(pages - n)]);
    }
    a->WriteInt("KeywordCount", static_cast<int>(w.keywords.size()));
    for (size_t i = 0; i < w.keywords.size(); ++i) {
        a->WriteString(NumberedKey("Keyword%02d", static_cast<int>(i) + 1), w.keywords[i]);
    }
    a->WriteString("PreKeyword", w.preKeyword);
}

int CdataAppParam::LoadDialogInt(std::string_view dialog, std::string_view key, int* value,
                                 int defaultValue) {
    // Without a store the default is used. The value is both written through the pointer, which
    // must not be null, and returned.
    varnel::RegIniAccessor* a = m_secDialog.Store();
    *value = a != nullptr ? a->GetInt("DIALOG\\" + std::string(dialog), key, defaultValue)
                          : defaultValue;
    return *value;
}

void CdataAppParam::LoadDialogString(std::string_view dialog, std::string_view key,
                                     std::string* text, std::string_view defaultValue) {
    varnel::RegIniAccessor* a = m_secDialog.Store();
    *text = a != nullptr ? a->GetString("DIALOG\\" + std::string(dialog), key, defaultValue)
                         : std::string(defaultValue);
}

bool CdataAppParam::SaveDialogInt(std::string_view dialog, std::string_view key, int value) {
    varnel::RegIniAccessor* a = m_secDialog.Store();
    // Gives false when there is no store as well as when the write fails. The section is built as
    // in the Load methods, so both must keep the same "DIALOG\" prefix.
    return a != nullptr && a->WriteInt("DIALOG\\" + std::string(dialog), key, value);
}

bool CdataAppParam::SaveDialogString(std::string_view dialog, std::string_view key,
                                     std::string_view text) {
    varnel::RegIniAccessor* a = m_secDialog.Store();
    return a != nullptr && a->WriteString("DIALOG\\" + std::string(dialog), key, text);
}
