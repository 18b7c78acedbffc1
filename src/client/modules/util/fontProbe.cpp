/*
 * Remembers whether Meiryo is installed, together with the probe to ask; one mutex guards both.
 */
#include "client/modules/util/fontProbe.h"

#include <mutex>
#include <optional>

#include "client/modules/util/fontProbeFc.h"
#include "platform/codePage.h"

namespace {

std::mutex g_mutex;
CfontProbe* g_probe = nullptr;
std::optional<bool> g_meiryoInstalled;

}  // namespace

void SetFontProbe(CfontProbe* probe) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_probe = probe;
    g_meiryoInstalled.reset();
}

bool IsMeiryoFontInstalled() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_meiryoInstalled) {
        static CfontProbeFc fontconfig;
        CfontProbe& probe = g_probe ? *g_probe : fontconfig;
        // The probe runs with the mutex held, so its code must not call SetFontProbe or
        // IsMeiryoFontInstalled, which would lock it again.
        g_meiryoInstalled = probe.IsFamilyInstalled(plat::Sjis("メイリオ"));
    }
    return *g_meiryoInstalled;
}
