#include "platform/progressRun.h"

namespace plat {
namespace {

ProgressRunner* g_runner = nullptr;

// Nobody sees the line of work run without a window.
class UnseenLine : public ProgressLine {
  public:
    void SetText(std::string_view) override {}
};

}  // namespace

void SetProgressRunner(ProgressRunner* runner) {
    g_runner = runner;
}

bool RunWithProgress(std::string_view title, std::string_view message, const ProgressWork& work) {
    return g_runner != nullptr ? g_runner->Run(title, message, work) : RunWithoutWindow(work);
}

bool RunWithoutWindow(const ProgressWork& work) {
    UnseenLine line;
    work(std::stop_token(), line);
    return false;
}

}  // namespace plat
