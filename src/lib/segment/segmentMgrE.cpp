/*
 * Runs the English scanner through the shared segmenter base; Reset also clears the scanner's mark
 * character, and labels never count as text.
 */
#include "lib/segment/segmentMgrE.h"

CSegmentMgr_E::CSegmentMgr_E(const char* nonEndPath, const char* generalPath)
    : CAbbrevMgr(nonEndPath, generalPath) {}

void CSegmentMgr_E::Reset() {
    CSegMgrBase::Reset();
    m_scanner.ClearMarkChar();
}

int CSegmentMgr_E::Segment(std::FILE* file, bool finalFlush) {
    return RunScan(m_scanner, file, finalFlush);
}

bool CSegmentMgr_E::IsLabelNotText(uint32_t) const {
    return true;
}
