/*
 * Keeps one process-wide pointer to a caller's flag, which must stay alive while it is set.
 */
#include "client/modules/data/appParam/dataConversionStop.h"

namespace {

const volatile std::sig_atomic_t* g_stop = nullptr;

}  // namespace

void SetDocumentConversionStop(const volatile std::sig_atomic_t* stop) {
    g_stop = stop;
}

const volatile std::sig_atomic_t* DocumentConversionStop() {
    return g_stop;
}
