// The progress window of work that runs on a worker thread: the toolkit's
// progress dialog, modal to the application, with the work's line, the time
// it has taken and a 中止 button. It is counted among the program's modal
// windows, so requests from outside wait for it and a request to end the
// program closes it, which stops the work as 中止 does.
#pragma once

#include "platform/progressRun.h"

namespace platwx {

class ProgressRunnerWx : public plat::ProgressRunner {
  public:
    bool Wait(std::string_view title, std::string_view message, plat::StartedWork& work,
              plat::ProgressChannel* channel) override;
};

}  // namespace platwx
