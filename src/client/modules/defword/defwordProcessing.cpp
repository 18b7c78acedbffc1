/*
 * Holds one flag and one refresh callback for the whole process. The flag is stored before the
 * callback runs, so the callback already reads the new value. Begin calls do not nest: one End
 * clears the flag.
 */
#include "client/modules/defword/defwordProcessing.h"

#include <utility>

namespace {

struct ProcessingState {
    bool on = false;
    std::function<void()> refresh;
};

ProcessingState& State() {
    static ProcessingState state;
    return state;
}

void SetProcessing(bool on) {
    State().on = on;
    if (State().refresh) {
        State().refresh();
    }
}

}  // namespace

void BeginDefinedWordProcessing() {
    SetProcessing(true);
}

void EndDefinedWordProcessing() {
    SetProcessing(false);
}

bool IsDefinedWordProcessing() {
    return State().on;
}

void SetDefinedWordProcessingRefresh(std::function<void()> refresh) {
    State().refresh = std::move(refresh);
}
