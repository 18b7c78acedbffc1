// What the dictionary property sheet shows of one dictionary of the
// dictionary page, gathered before the sheet opens: its name, kind, colour
// and use, its file (the network file of a downloaded shared copy) with
// size and times, and for a user dictionary its word counts; and the
// administrators and rights of a shared dictionary for the sharing page.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/winTypes.h"

class CoptDictParam;
struct CoptDictRequest;

class CoptDictPropData {
  public:
    virtual ~CoptDictPropData() = default;

    COLORREF m_color = 0;
    std::string m_strName;
    std::string m_strKind;      // the kind's label, without brackets
    std::string m_strColor;     // "(RRGGBB)"
    std::string m_strUse;       // "使用中" or "未使用"
    std::string m_strFileName;  // name and extension
    std::string m_strLocation;  // the folder, ending with "/"
    std::string m_strSize;      // "%ld バイト"
    std::string m_strCreated;
    std::string m_strModified;
    std::int32_t m_nDirection = 0;  // 0 E->J, 1 J->E
    bool m_bUserDict = false;       // kind 2 or 3
    std::vector<std::string> m_detailLabels;
    std::vector<std::string> m_detailValues;
};

// Asks the options sheet for a user dictionary's counts (request 0x3000);
// the answer, 0 when the counts are in the request's result.
using OptDictCountRequest = std::function<long(CoptDictRequest& request)>;

// Fills data for entry of a page of the direction. The size and times stay
// empty when the file cannot be read, the counts when the sheet gives none.
void FillDictPropData(CoptDictParam& entry, int direction, const OptDictCountRequest& ask,
                      CoptDictPropData& data);

// True when the sheet has a sharing page for data: a user dictionary whose
// file is a registered shared network file while sharing is available.
bool HasDictSharePage(const CoptDictPropData& data);

// The sharing page: the administrators (account, computer) that could be
// read and the text of the user's rights.
struct SoptDictShareView {
    std::vector<std::pair<std::string, std::string>> admins;
    std::string status;
};
SoptDictShareView ReadDictShareView(const CoptDictPropData& data);
