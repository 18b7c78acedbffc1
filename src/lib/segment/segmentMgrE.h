// English sentence segmentation: the segmenter framework driven by the
// English scanner, with the abbreviation lists.
#pragma once

#include "lib/segment/abbrevMgr.h"
#include "lib/segment/segMgrBase.h"
#include "lib/segment/segScannerE.h"

class CSegmentMgr_E : public virtual CSegMgrBase, public virtual CAbbrevMgr {
  public:
    // The full paths of "non_end_abbrev.tbl" and "gen_abbrev.tbl"; a null
    // path skips that table.
    CSegmentMgr_E(const char* nonEndPath, const char* generalPath);

    void Reset() override;
    int Segment(std::FILE* file, bool finalFlush) override;

  protected:
    bool IsLabelNotText(uint32_t flags) const override;

  private:
    CSegScannerE m_scanner;
};
