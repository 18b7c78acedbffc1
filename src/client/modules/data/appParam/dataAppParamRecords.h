// The plain setting groups of the application settings object. Each group is
// read from the install defaults, then from the user's store or a settings
// file, and handed as a whole to the options pages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/winTypes.h"

struct DdataEngineSettings {
    int forcedStart = 0;
    int timeOut = 60000;
    int retryTime = 500;
    int multiBootMax = -1;  // most translation windows open at once; negative: no limit
    int multiTranMax = -1;  // most windows translating at once
};

struct DdataFrameSettings {
    int newType = 3;
    int activeType = 1;
    int restore = 0;
    int maximize = 1;
    int resetLayout = 0;
    int splash = 0;
    RECT workArea;
    RECT initialFrame;
    int left = 0;
    int top = 0;
    int widthPercent = 80;
    int heightPercent = 80;
    LOGFONT toolBarFont;
    int progressBar = 1;
    int tabFlat = 0;
    int tabTop = 1;
    int arrangePattern = 0;
    int arrangeWidth = 270;
    int arrangeHeight = 230;
    int paneDockingLayoutType = 0;
    int tmKeywordSearchDlgVisible = 0;
};

struct DdataOptionSettings {
    int grammarCheckAvailable = 0;
    int mouseOver = 1;
    int onScript = 0;
    int lexview = 0;
};

struct DdataFileSettings {
    std::string tmDllPath;
    std::string helpPath;
    int eightBitConv = 1;
    int backupInterval = 10;
    int documentOpenState = 0;
    std::string lexviewDllPath;
    int extractDefword = 0;
};

// The colours of the editor, in the order of their keys.
enum DdataColorIndex {
    kColorF1,
    kColorF2,
    kColorF3,
    kColorF4,
    kColorHtml,
    kColorNtrn,
    kColorMtch,
    kColorPtrn,
    kColorFuzy,
    kColorMtrn,
    kColorStay,
    kColorLarn,
    kColorAuto,
    kColorEdbk1,
    kColorEdbk2,
    kColorSchr,
    kColorDfwd,
    kColorCount
};

struct DdataFontColorInfo {
    int editorPointSize = 0;
    int condenseLines = 0;
    LOGFONT japaneseFont;
    LOGFONT europeanFont;
    int tmListPointSize = 0;
    LOGFONT tmListFont;
    COLORREF colors[kColorCount] = {};

    bool operator==(const DdataFontColorInfo&) const = default;
};

// The five display switches of the editor, in the order the display holds them.
struct DdataEditorInfo {
    int dispAttr = 0;
    int dispNum = 0;
    int zeroFormat = 0;
    int ruledLine = 0;
    int dispBookmark = 0;

    bool operator==(const DdataEditorInfo&) const = default;
};

struct DdataTransRubiInfo {
    LOGFONT orgFont;
    LOGFONT rubiFont;
    int orgFontSize = 0;
    int orgFontColor = 0;
    int rubiFontSize = 0;
    int rubiFontColor = 0;
    int rubiPos = 0;
    int maxSentNum = 0;

    bool operator==(const DdataTransRubiInfo&) const = default;
};

struct DdataVerifyTranInfo {
    std::string styleEJ;
    std::string styleJE;
    int autoStyle = 0;
    LOGFONT font;
    int fontSize = 0;

    bool operator==(const DdataVerifyTranInfo&) const = default;
};

struct DdataSharedFilesEnv {
    int downloadOnBoot = 1;
    int showMessageOnBoot = 1;
    int writeLog = 1;
};

struct DdataBookmarkCategory {
    std::string name;
    COLORREF color = 0;

    bool operator==(const DdataBookmarkCategory&) const = default;
};

struct DdataWebSearchInfo {
    int engineIndex = 0;
    std::vector<std::string> engineNames;
    std::vector<std::string> engineUrl1;
    std::vector<std::string> engineUrl2;
    std::vector<std::uint8_t> engineEncodings;
    std::vector<std::string> pageNames;
    std::vector<std::string> pageUrls;
    std::vector<std::string> keywords;  // newest first
    std::string preKeyword;
    int historyWebPage = 0;
    int historyKeyword = 0;
    // 0 smallest .. 4 largest; medium until the user chooses.
    int charSize = 2;
    std::string styleEJ;
    std::string styleJE;
    int fixedWindow = 0;
};

// The translation-memory search switches and keyword history.
struct CdataTmSearchInfo {
    int exact = 1;
    int near = 0;
    int pattern = 0;
    int quorin = 1;
    std::vector<std::string> keywords;  // newest first
    std::string preKeyword;
};
