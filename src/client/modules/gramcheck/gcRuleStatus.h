// The rule-status dialog's work: the rule of a finding with its group and
// description, and switching the rule on or off for the rest of the run.
#pragma once

#include <string>

#include "components/gramchk/gramchkApi.h"

struct DgcRuleStatusView {
    std::string groupName;  // Shift-JIS
    std::string ruleName;   // at most kGcRuleNameBytes, whole characters
    int level = 0;
    int group = 0;
    bool described = false;
    bool on = true;
};

inline constexpr size_t kGcRuleNameBytes = 30;

class CgcRuleStatus {
  public:
    explicit CgcRuleStatus(const DgcError& error) : error_(error) {}
    // False when the rule's state cannot be read (the dialog then closes).
    bool Open(DgcRuleStatusView* view);
    void OnToggled();
    // Writes the state; false when the checker refused it.
    bool Ok(bool on);

  private:
    const DgcError& error_;
};
