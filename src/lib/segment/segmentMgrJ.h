// Japanese sentence segmentation: the segmenter framework driven by the
// Japanese scanner.
#pragma once

#include "lib/segment/segMgrBase.h"
#include "lib/segment/segScannerJ.h"

class CSegmentMgr_J : public virtual CSegMgrBase {
  public:
    CSegmentMgr_J() = default;

    int Segment(std::FILE* file, bool finalFlush) override;

  protected:
    bool IsLabelNotText(uint32_t flags) const override;

  private:
    CSegScannerJ m_scanner;
};
