#include "platform/wx/idlePassWx.h"

namespace platwx {

namespace {

// Idle passes run on the toolkit's thread only.
std::uint64_t g_lastPass = 0;
bool g_inPass = false;

}  // namespace

std::uint64_t IdlePass() {
    return g_inPass ? g_lastPass : 0;
}

IdlePassScope::IdlePassScope() {
    ++g_lastPass;
    g_inPass = true;
}

IdlePassScope::~IdlePassScope() {
    g_inPass = false;
}

}  // namespace platwx
