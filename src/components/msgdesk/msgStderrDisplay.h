// The display used while the program has no windows: each message becomes
// one UTF-8 line on standard error. Nobody can answer there, so a question is
// answered no, the answer that changes nothing (no overwrite, no delete).
#pragma once

#include <cstdio>

#include "components/msgdesk/msgDisplay.h"

class CmsgStderrDisplay : public CmsgDisplay {
  public:
    explicit CmsgStderrDisplay(std::FILE* stream = stderr) : stream_(stream) {}
    int Show(const CmsgMessage& message) override;

  private:
    std::FILE* stream_;
};
