#include "platform/threadPriority.h"

#include <sys/resource.h>

namespace plat {

namespace {

// A weight of about a tenth of a thread at the default priority.
constexpr int kBackgroundNice = 10;

}  // namespace

void YieldToOtherThreads() {
    // On Linux each thread has its own nice value; 0 names the caller.
    setpriority(PRIO_PROCESS, 0, kBackgroundNice);
}

}  // namespace plat
