// The rule-status dialog's work: the rule of a finding with its group and
// description, and switching the rule on or off for the rest of the run.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "components/gramchk/gramchkApi.h"

struct DgcRuleStatusView {
    std::string groupName;  // Shift-JIS
    std::string ruleName;   // at most kGcRuleNameBytes, whole characters
    int level = 0;
    int group = 0;
    bool described = false;
    bool release = true;  // the hold on the rule ends with OK
    bool on = true;
};

struct DgcProfileCall {
    int operation;
    std::uint8_t state;
};

// What OK asks of the checker, in order: the rule switched on or off, then
// its hold released or kept.
std::array<DgcProfileCall, 2> GcRuleStatusOkCalls(bool release, bool on);

inline constexpr size_t kGcRuleNameBytes = 30;

class CgcRuleStatus {
  public:
    explicit CgcRuleStatus(const DgcError& error) : error_(error) {}
    // False when the rule's state cannot be read (the dialog then closes).
    bool Open(DgcRuleStatusView* view);
    void OnToggled();
    // Writes the state; false when the checker refused it.
    bool Ok(bool release, bool on);

  private:
    const DgcError& error_;
};
