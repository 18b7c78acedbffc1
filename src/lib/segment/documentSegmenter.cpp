/*
 * Picks the segmenter class by language and sets mode, stop token and limit through the base
 * class, so both languages start with the same settings.
 */
#include "lib/segment/documentSegmenter.h"

#include "lib/segment/segFlags.h"
#include "lib/segment/segmentMgrE.h"
#include "lib/segment/segmentMgrJ.h"

std::unique_ptr<CSegMgrBase> MakeDocumentSegmenter(bool english, const char* nonEndPath,
                                                   const char* generalPath, std::stop_token stop,
                                                   int limit) {
    std::unique_ptr<CSegMgrBase> segmenter;
    if (english) {
        segmenter = std::make_unique<CSegmentMgr_E>(nonEndPath, generalPath);
    } else {
        // Takes no abbreviation tables, so both paths are ignored for text that is not English.
        segmenter = std::make_unique<CSegmentMgr_J>();
    }
    segmenter->m_nMode = segflag::kModeBodiesOnly;
    segmenter->SetStopToken(std::move(stop));
    segmenter->SetSegmentLimit(limit);
    return segmenter;
}
