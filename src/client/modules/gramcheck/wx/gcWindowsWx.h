// The English check's windows on wxWidgets: the review dialog over the main
// window, and a pump that lets painting through between sentences.
#pragma once

#include <string>

#include "client/modules/gramcheck/gcWindows.h"

class CgcWindowsWx : public IgcWindows {
  public:
    explicit CgcWindowsWx(std::string helpFolder) : helpFolder_(std::move(helpFolder)) {}
    void PumpOne() override;
    int RunReview(CgcReview& review, MsgOwnerWindow owner) override;

  private:
    std::string helpFolder_;
};
