#include "platform/progressRun.h"

namespace plat {
namespace {

ProgressRunner* g_runner = nullptr;

}  // namespace

void SetProgressRunner(ProgressRunner* runner) {
    g_runner = runner;
}

bool RunWithProgress(std::string_view title, std::string_view message, const ProgressWork& work,
                     ProgressChannel* channel) {
    return g_runner != nullptr ? g_runner->Run(title, message, work, channel)
                               : RunWithoutWindow(work);
}

bool RunWithoutWindow(const ProgressWork& work) {
    work(std::stop_token());
    return false;
}

}  // namespace plat
