/*
 * Keeps scanner conditions in a fixed array and checks depth before changing anything, so a call
 * that throws leaves the stack intact.
 */
#include "lib/segment/segCondStack.h"

#include "platform/codePage.h"

namespace {

[[noreturn]] void Underflow() {
    throw CSegScanAbort(plat::Sjis("字句解析条件用スタックアンダーフロー\n"));
}

}  // namespace

int CSegCondStack::Reset(int condition) {
    m_count = 0;
    return Push(condition);
}

int CSegCondStack::Push(int condition) {
    if (m_count >= kMaxDepth) {
        throw CSegScanAbort(plat::Sjis("字句解析条件用スタックオーバーフロー\n"));
    }
    m_stack[m_count++] = condition;
    return condition;
}

int CSegCondStack::Pop(int condition) {
    int n = m_count;
    if (condition == 0) {
        --n;
    } else {
        // With 1, 5, 7 stacked, Pop(5) stops at n = 2, then leaves 1 on top.
        while (n > 0 && m_stack[n - 1] != condition) {
            --n;
        }
        --n;
    }
    // Zero means the bottom entry would go; -1, that the stack was empty or lacked the condition.
    if (n <= 0) {
        Underflow();
    }
    m_count = n;
    return Top();
}

int CSegCondStack::Replace(int condition) {
    if (m_count == 0) {
        Underflow();
    }
    m_stack[m_count - 1] = condition;
    return condition;
}
