// Runs a segmenter over UTF-8 test text and shows the segments as text.
#pragma once

#include <string>
#include <vector>

#include "lib/segment/segMgrBase.h"
#include "lib/segment/segmentMgrE.h"
#include "lib/segment/segmentMgrJ.h"
#include "platform/codePage.h"

namespace segtest {

// A file of the English segmenter's data (its abbreviation tables).
inline std::string EjData(const char* name) {
    return std::string(TOLVANE_STAGE_DIR) + "/ej/data/" + name;
}

// Segmenters that scan with the generated tables alone.
class TablesOnlyE : public CSegmentMgr_E {
  public:
    TablesOnlyE(const char* nonEnd, const char* general)
        : CAbbrevMgr(nonEnd, general), CSegmentMgr_E(nonEnd, general) {
        m_input.m_bTablesOnly = true;
    }
};

class TablesOnlyJ : public CSegmentMgr_J {
  public:
    TablesOnlyJ() { m_input.m_bTablesOnly = true; }
};

struct SegText {
    std::string text;  // UTF-8
    uint32_t attr = 0;
    bool operator==(const SegText&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const SegText& s) {
    os << "\"" << s.text << "\"";
    if (s.attr != 0) {
        os << "/0x" << std::hex << s.attr << std::dec;
    }
    return os;
}

// Segments the program's text in one piece.
inline std::vector<SegText> RunSjis(CSegMgrBase& seg, const std::string& sjis) {
    seg.Clear();
    seg.SegmentPiece(0, sjis.data(), static_cast<int32_t>(sjis.size()), true);
    std::vector<SegText> out;
    for (int i = 0; i < seg.GetSegmentCount(); ++i) {
        const CSegPos* s = seg.GetSegment(i);
        out.push_back({plat::Utf8FromSjis(sjis.substr(static_cast<size_t>(s->m_nOffset),
                                                      static_cast<size_t>(s->m_nLength))),
                       s->m_nAttr});
    }
    return out;
}

// Segments the text (UTF-8, converted to Shift-JIS) in one piece.
inline std::vector<SegText> Run(CSegMgrBase& seg, const std::string& utf8) {
    return RunSjis(seg, plat::SjisFromUtf8(utf8));
}

// Only the texts of the segments.
inline std::vector<std::string> Texts(CSegMgrBase& seg, const std::string& utf8) {
    std::vector<std::string> out;
    for (const SegText& s : Run(seg, utf8)) {
        out.push_back(s.text);
    }
    return out;
}

}  // namespace segtest
