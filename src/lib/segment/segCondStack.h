// The start-condition stack of a scanner: at most 100 entries, the top one
// active. A push onto a full stack or a pop that would empty it abandons the
// scan (CSegScanAbort) instead of ending the process.
#pragma once

#include <string>

class CSegScanAbort {
  public:
    explicit CSegScanAbort(std::string message) : m_message(std::move(message)) {}
    const std::string& GetMessage() const { return m_message; }

  private:
    std::string m_message;
};

class CSegCondStack {
  public:
    static constexpr int kMaxDepth = 100;

    // Empties the stack and pushes condition; returns it.
    int Reset(int condition);
    // Returns the condition now active.
    int Push(int condition);
    // Removes the entries down to and including the most recent occurrence
    // of condition (only the top entry for condition 0); returns the
    // condition now on top.
    int Pop(int condition);
    // Replaces the top entry; returns condition.
    int Replace(int condition);
    int Top() const { return m_count > 0 ? m_stack[m_count - 1] : 0; }

  private:
    int m_stack[kMaxDepth] = {};
    int m_count = 0;
};
