/*
 * Runs the Japanese scanner through the shared base, with kNotText deciding whether a label is
 * text.
 */
#include "lib/segment/segmentMgrJ.h"

#include "lib/segment/segFlags.h"

int CSegmentMgr_J::Segment(std::FILE* file, bool finalFlush) {
    return RunScan(m_scanner, file, finalFlush);
}

bool CSegmentMgr_J::IsLabelNotText(uint32_t flags) const {
    return (flags & segflag::kNotText) != 0;
}
