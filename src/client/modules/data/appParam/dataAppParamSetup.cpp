// The set-up record of each direction: its user-store form and the "#SETUP#"
// block every document file carries; and the main window's placement text.
#include <cstdio>

#include "client/modules/data/appParam/dataAppParam.h"
#include "components/msgdesk/traceApi.h"
#include "lib/settings/blockString.h"
#include "platform/codePage.h"

namespace {

// Keeps a style name and an update time for each of two directions and carries them to and from
// the settings store and the document block. Both the store methods and the block methods work on
// the same two arrays, indexed by direction. The rest turns a window placement into one line of
// text and back, and checks a loaded placement against the work area that initFrame recorded.
constexpr const char* kSetupMarker = "#SETUP#";
// Writer and reader share this format, so the order of the ten numbers is part of the stored data:
// flags, show state, minimum point, maximum point, then the normal rectangle.
constexpr const char* kPlacementFormat = "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d";

// Anything other than 1 counts as direction 0, so a stray 5 or -1 still gives a valid index into
// the two-element arrays.
int Dir(int direction) {
    return direction == 1 ? 1 : 0;
}

}  // namespace

std::string CdataAppParam::GetStyleName(int direction) const {
    return m_strStyleName[Dir(direction)];
}

void CdataAppParam::SetStyleName(int direction, std::string_view name) {
    m_strStyleName[Dir(direction)] = std::string(name);
}

std::string CdataAppParam::GetUpdateTime(int direction) const {
    return m_strUpdateTime[Dir(direction)];
}

void CdataAppParam::StampSetupTime(int direction) {
    DdataLocalTime t = host().Now();
    char text[64];
    // The zero padding makes the texts sort in order of time as long as the year has four digits.
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    m_strUpdateTime[Dir(direction)] = text;
}

std::string CdataAppParam::GetSystemStylePath(int direction) const {
    // The parts are joined without a separator, so the sub path has to end in one already.
    return GetSystemSubPath(direction) + "style/";
}

std::string CdataAppParam::GetUserStylePath(int direction) const {
    return GetUserSubPath(direction) + "style/tolvane/";
}

int CdataAppParam::WriteSetupBlock(int direction, std::vector<std::uint8_t>& buffer, int* size) {
    // The buffer may already hold other data. The size reported is the growth alone: from 100 to
    // 140 bytes gives 40.
    size_t start = buffer.size();
    varnel::AppendBlockString(buffer, kSetupMarker);
    varnel::AppendBlockString(buffer, m_strStyleName[Dir(direction)]);
    varnel::AppendBlockString(buffer, m_strUpdateTime[Dir(direction)]);
    *size = static_cast<int>(buffer.size() - start);
    return 1;
}

int CdataAppParam::ReadSetupBlock(int direction, const void* block, size_t size) {
    plat::ByteReader reader(block, size);
    auto next = [&](std::string& text) { return varnel::ReadBlockString(reader, text); };
    std::string marker;
    std::string name;
    std::string time;
    // Each call of next moves the reader on, so the order of these tests is the order of the
    // strings in the block and must match WriteSetupBlock. The first failure ends the reading.
    if (!next(marker) || marker != kSetupMarker || !next(name) || !next(time)) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
        CtraceApi::TraceFile("damaged #SETUP# block of %d bytes", static_cast<int>(size));
        // A damaged block clears the style name, while an intact block with an empty name keeps
        // the current one.
        m_strStyleName[Dir(direction)].clear();
        return 0;
    }
    if (!name.empty()) {
        m_strStyleName[Dir(direction)] = name;
    }
    CtraceApi::TraceInfo(__FILE__, __LINE__, 8);
    // The saved time is only traced. m_strUpdateTime keeps its value.
    CtraceApi::TraceFile(plat::Sjis("セーブされているセットアップ更新時刻=%s"), time);
    return 1;
}

void CdataAppParam::LoadSetup(const char* file) {
    static const char* const kSections[2] = {"SETUP\\EJ", "SETUP\\JE"};
    for (int d = 0; d < 2; ++d) {
        varnel::RegIniAccessor* a = m_secSetup.Use(file, kSections[d]);
        if (a == nullptr) {
            // A direction without an accessor is passed over, so the other one is still loaded.
            continue;
        }
        std::string name = a->GetString("StyleName", m_strStyleName[d]);
        // An empty stored name does not replace the style already set.
        if (!name.empty()) {
            m_strStyleName[d] = name;
        }
        std::string time = a->GetString("UpdateTime", m_strUpdateTime[d]);
        if (!time.empty()) {
            m_strUpdateTime[d] = time;
        } else {
            // If no time is stored and none is held, the present time is taken, so later saves and
            // document blocks carry one.
            StampSetupTime(d);
        }
    }
}

void CdataAppParam::SaveSetup(const char* file) {
    static const char* const kSections[2] = {"SETUP\\EJ", "SETUP\\JE"};
    for (int d = 0; d < 2; ++d) {
        if (varnel::RegIniAccessor* a = m_secSetup.Use(file, kSections[d])) {
            a->WriteString("StyleName", m_strStyleName[d]);
            a->WriteString("UpdateTime", m_strUpdateTime[d]);
        }
    }
}

std::string FormatPlacementText(const WINDOWPLACEMENT& p) {
    // Two unsigned numbers of up to 10 characters, eight signed ones of up to 11 and nine commas
    // make 117 characters, so 160 leaves room.
    char text[160];
    std::snprintf(text, sizeof text, kPlacementFormat, p.flags, p.showCmd, p.ptMinPosition.x,
                  p.ptMinPosition.y, p.ptMaxPosition.x, p.ptMaxPosition.y, p.rcNormalPosition.left,
                  p.rcNormalPosition.top, p.rcNormalPosition.right, p.rcNormalPosition.bottom);
    return text;
}

int ScanPlacementText(std::string_view text, WINDOWPLACEMENT* p) {
    // sscanf needs a terminating NUL, which a string_view does not promise.
    std::string copy(text);
    // The variables start with the record's own values, so a short text changes just what it
    // contains. "0,3,10" sets the flags, the show state and the minimum x, returns 3 and leaves
    // the other seven numbers alone.
    unsigned flags = p->flags;
    unsigned show = p->showCmd;
    int v[8] = {p->ptMinPosition.x,        p->ptMinPosition.y,        p->ptMaxPosition.x,
                p->ptMaxPosition.y,        p->rcNormalPosition.left,  p->rcNormalPosition.top,
                p->rcNormalPosition.right, p->rcNormalPosition.bottom};
    int count = std::sscanf(copy.c_str(), kPlacementFormat, &flags, &show, &v[0], &v[1], &v[2],
                            &v[3], &v[4], &v[5], &v[6], &v[7]);
    p->flags = flags;
    p->showCmd = show;
    p->ptMinPosition = POINT{v[0], v[1]};
    p->ptMaxPosition = POINT{v[2], v[3]};
    p->rcNormalPosition = RECT{v[4], v[5], v[6], v[7]};
    // sscanf gives a negative result for empty text, which is reported as 0 numbers read.
    return count < 0 ? 0 : count;
}

bool CdataAppParam::HasFramePlacement() {
    varnel::RegIniAccessor* a = m_secFrame.Use(nullptr);
    return a != nullptr && !a->GetString("Placement", "").empty();
}

void CdataAppParam::LoadFramePlacement(WINDOWPLACEMENT* placement,
                                       varnel::RegIniAccessor* accessor) {
    if (placement == nullptr || accessor == nullptr) {
        return;
    }
    accessor->SetSection("FRAME");
    std::string text = accessor->GetString("Placement", "");
    if (!text.empty()) {
        ScanPlacementText(text, placement);
    }
    // Only the normal and maximized states are restored. A window saved as minimized, or one
    // without a saved text, opens in the normal state.
    if (text.empty() ||
        (placement->showCmd != SW_SHOWNORMAL && placement->showCmd != SW_SHOWMAXIMIZED)) {
        placement->showCmd = SW_SHOWNORMAL;
    }
    const RECT& area = m_frame.workArea;
    const RECT& r = placement->rcNormalPosition;
    // One edge outside is enough to replace the whole rectangle: with a work area ending at 1920,
    // a right edge of 2000 brings back the initial frame. initFrame must have run before this.
    if (r.left < area.left || r.top < area.top || r.right > area.right || r.bottom > area.bottom) {
        placement->rcNormalPosition = m_frame.initialFrame;
    }
}

void CdataAppParam::SaveFramePlacement(const WINDOWPLACEMENT& placement,
                                       varnel::RegIniAccessor* accessor) {
    if (accessor == nullptr) {
        return;
    }
    // The section is set here because the accessor may stand elsewhere, and LoadFramePlacement
    // looks for the text under FRAME.
    accessor->SetSection("FRAME");
    accessor->WriteString("Placement", FormatPlacementText(placement));
}
