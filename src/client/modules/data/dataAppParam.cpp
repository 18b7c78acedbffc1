/*
 * Gives the settings object its start values and answers the lookups kept per direction. Direction
 * 1 selects the second element and every other value the first, so an odd direction never reads
 * outside the pairs. The clock is asked through host(), which falls back to the running system.
 */
#include "client/modules/data/dataAppParam.h"

#include <cstdio>
#include <vector>

#include "platform/sjisChar.h"

namespace {

int g_editionIndex = -1;

constexpr const char* kDirectionFolder[2] = {"ej/", "je/"};

}  // namespace

CdataAppParam::CdataAppParam()
    : m_strStyleName{NoStyleName(), NoStyleName()},
      m_file{"./pellum400.so", "common/help/tolvane.chm", 1, 10, 0, "./lexview.so", 0} {
    // The list keeps a plain pointer back to its owner; it is a member, so the two end together.
    m_styleList.SetAppParam(this);
}

CdataAppParam::~CdataAppParam() = default;

int CdataAppParam::GetEditionIndex() {
    return g_editionIndex;
}

const CdataAppParamHost& CdataAppParam::host() const {
    if (m_pHost != nullptr) {
        return *m_pHost;
    }
    // Created on the first call that finds no host set, then kept, so the returned reference stays
    // valid as long as this object.
    if (!m_systemHost) {
        const_cast<CdataAppParam*>(this)->m_systemHost = MakeSystemAppParamHost();
    }
    return *m_systemHost;
}

const CdataDisplayInfo& CdataAppParam::display() const {
    return m_pDisplay != nullptr ? *m_pDisplay : m_headlessDisplay;
}

std::string CdataAppParam::GetSystemSubPath(int direction) const {
    return m_path.m_strSystemSubPath[direction == 1 ? 1 : 0];
}

std::string CdataAppParam::GetUserSubPath(int direction) const {
    return m_path.m_strUserSubPath[direction == 1 ? 1 : 0];
}

std::string CdataAppParam::GetStyleName(int direction) const {
    return m_strStyleName[direction == 1 ? 1 : 0];
}

void CdataAppParam::SetStyleName(int direction, std::string_view name) {
    m_strStyleName[direction == 1 ? 1 : 0] = std::string(name);
}

std::string CdataAppParam::GetUpdateTime(int direction) const {
    return m_strUpdateTime[direction == 1 ? 1 : 0];
}

void CdataAppParam::StampSetupTime(int direction) {
    DdataLocalTime t = host().Now();
    char text[64];
    // Fields are zero-padded to a fixed width: 9:05:03 is written as 09:05:03.
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    m_strUpdateTime[direction == 1 ? 1 : 0] = text;
}

std::string CdataAppParam::GetSystemStylePath(int direction) const {
    // No slash is added between the parts, so the sub-path must end in one.
    return GetSystemSubPath(direction) + "style/";
}

std::string CdataAppParam::GetUserStylePath(int direction) const {
    return GetUserSubPath(direction) + "style/tolvane/";
}
