/*
 * Runs one flex scanner over one input at a time: Begin starts it, Next hands out tokens until it
 * returns 0, and End destroys it.
 */
#include "lib/segment/segFlexScanner.h"

#include <new>
#include <stdexcept>

#include "lib/segment/segCondStack.h"

CSegFlexScanner::~CSegFlexScanner() {
    End();
}

bool CSegFlexScanner::Begin(const CSegScanInput& input) {
    End();
    m_abort.clear();
    m_state.Start(input);
    if (InitFlex(&m_state, &m_scanner) != 0) {
        // Null keeps Next and End from using a scanner that failed to start.
        m_scanner = nullptr;
        m_abort = "out of dynamic memory in yy_create_buffer()";
        return false;
    }
    return true;
}

uint32_t CSegFlexScanner::Next(CTokenPos& token) {
    if (m_scanner == nullptr) {
        return 0;
    }
    int flags = 0;
    try {
        flags = Lex(m_scanner);
    } catch (const CSegScanAbort& abort) {
        m_abort = abort.GetMessage();
    } catch (const std::runtime_error& error) {
        m_abort = error.what();
    } catch (const std::bad_alloc&) {
        m_abort = "out of dynamic memory in yy_create_buffer()";
    }
    // After a throw flags is still 0, so a failure ends the scan as the end of input does; m_abort
    // tells them apart.
    if (flags == 0) {
        End();
        return 0;
    }
    m_state.m_prevFlags = static_cast<uint32_t>(flags);
    token = m_state.m_token;
    m_state.m_token = CTokenPos();
    return static_cast<uint32_t>(flags);
}

void CSegFlexScanner::End() {
    if (m_scanner != nullptr) {
        DestroyFlex(m_scanner);
        m_scanner = nullptr;
    }
}
