// The segmenter that opening a text as a document makes: one of the text's
// language, keeping sentence bodies only, stopped by the open's stop token,
// and ending once it has found more sentences than the open takes.
#pragma once

#include <memory>
#include <stop_token>

#include "lib/segment/segMgrBase.h"

// nonEndPath and generalPath: the English abbreviation tables (null skips
// one); limit 0: no limit.
std::unique_ptr<CSegMgrBase> MakeDocumentSegmenter(bool english, const char* nonEndPath,
                                                   const char* generalPath, std::stop_token stop,
                                                   int limit);
